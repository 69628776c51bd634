#include "ui/controls/design_font.h"

#include <cmath>

namespace vesk {

QFont design_font(double points, bool bold, const QString& family)
{
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace vesk
