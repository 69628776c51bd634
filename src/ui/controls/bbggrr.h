#pragma once

#include <QColor>

#include <cstdint>

namespace vesk {

// Colour numbers as the measurement log's header and the Qt Core layers keep
// them: &HBBGGRR, red in the low byte. The top byte is ignored.
QColor colour_from_bbggrr(std::uint32_t bbggrr);
std::uint32_t bbggrr_from_colour(const QColor& colour);

} // namespace vesk
