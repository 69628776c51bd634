#pragma once

#include <QColor>

#include <cstdint>

namespace vesk {

// A colour number in the form &HBBGGRR: red is the low byte. The top byte is ignored.
QColor vb_color(std::uint32_t bbggrr);

} // namespace vesk
