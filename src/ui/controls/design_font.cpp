#include "ui/controls/design_font.h"

#include <QStringList>

#include <cmath>

namespace vesk {

QFont design_font(double points, bool bold, const QString& family)
{
    // Liberation Sans has Arial's metrics: the design's texts fit as drawn
    // where Arial itself is missing and no alias leads to it.
    QFont f;
    f.setFamilies(QStringList{family, QStringLiteral("Liberation Sans")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace vesk
