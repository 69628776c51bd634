/*
 * Converts an &HBBGGRR colour number to a QColor, taking red from the low byte.
 */
#include "ui/controls/vb_color.h"

namespace vesk {

QColor vb_color(std::uint32_t bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

} // namespace vesk
