#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <stdexcept>

namespace vesk {

// A frame field that is not a hex number, or a frame too short to hold a checksum.
// It ends the handling of one frame; the receiver catches it per frame.
class conversion_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checksum of a frame from ":" to its last payload byte: the bytes after the
// first summed, negated modulo 256, as two lower-case hex digits.
QByteArray calc_lrc(QByteArrayView s);

// True when the two digits before CR LF equal calc_lrc of what precedes them
// (case-sensitive). Throws conversion_error for a text shorter than 4 bytes.
bool check_lrc(QByteArrayView frame);

// Upper-case hex digits, padded to 2 (hex2) or 4 (hex4); negative values in
// two's complement of 16 (hex2) or 32 (hex4) bits; never cut.
QByteArray hex2(std::int16_t v);
QByteArray hex4(std::int32_t v);

// The whole text as an unsigned hex number (either case): 1 to 4 digits give
// 0..65535. Empty or non-hex text throws conversion_error.
std::int32_t hex_to_long(QByteArrayView s);

// The hex digits at the start of the text, as a 16-bit two's-complement
// number; no digits give 0.
std::int16_t hex_to_int(QByteArrayView s);

// The text up to and including its first CR LF; the whole text when it has none.
QByteArray cut_at_crlf(const QByteArray& s);

} // namespace vesk
