#pragma once

#include <QFont>
#include <QString>

namespace vesk {

// A font of a window's design, sized in points at the design's 96 pixels
// per inch, so it keeps its size in pixels whatever the screen reports.
QFont design_font(double points, bool bold = false, const QString& family = QStringLiteral("Arial"));

} // namespace vesk
