#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace vesk {

// Sets one colour role of a widget's palette, in every colour group; the
// widget's other roles stay as they are.
void set_palette_colour(QWidget* w, QPalette::ColorRole role, const QColor& colour);

// The widget paints its whole background in this colour (its Window role).
void fill_background(QWidget* w, const QColor& colour);

} // namespace vesk
