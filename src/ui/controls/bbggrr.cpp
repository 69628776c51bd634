/*
 * Packs colours into 0xBBGGRR numbers and unpacks them, red in the low byte; alpha is dropped, and
 * the top byte is ignored when reading.
 */
#include "ui/controls/bbggrr.h"

namespace vesk {

QColor colour_from_bbggrr(std::uint32_t bbggrr)
{
    return QColor(int(bbggrr & 0xFF), int((bbggrr >> 8) & 0xFF), int((bbggrr >> 16) & 0xFF));
}

std::uint32_t bbggrr_from_colour(const QColor& colour)
{
    return std::uint32_t(colour.red()) | std::uint32_t(colour.green()) << 8 | std::uint32_t(colour.blue()) << 16;
}

} // namespace vesk
