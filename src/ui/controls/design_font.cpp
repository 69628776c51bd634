#include "ui/controls/design_font.h"

#include "ui/controls/palette.h"

#include <QStringList>

#include <cmath>

namespace vesk {

QFont design_font(double points, bool bold, const QString& family)
{
    // The fallback keeps the design's texts fitting where Arial itself is
    // missing and no alias leads to it.
    QFont f;
    f.setFamilies(QStringList{family, kDesignFontFamily});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(int(std::lround(points * 96.0 / 72.0)));
    f.setBold(bold);
    return f;
}

} // namespace vesk
