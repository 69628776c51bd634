#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// The leading decimal number of a text: blanks skipped, optional sign, digits
// with an optional fraction, ended by the first other character; "&H" reads
// hex. No digits give 0.
double val(const QString& text);

// Halves to even, then clamped to the type's range.
std::int16_t to_int16(double v);
std::int32_t to_int32(double v);
std::uint16_t to_uint16(double v);
std::uint8_t to_uint8(double v);

// A number as the settings file and the log header hold it: a leading blank
// when not negative, no zero before the decimal point (" 500", "-1", " .5").
QString str_number(double v);

} // namespace vesk
