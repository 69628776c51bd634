/*
 * Hex text for the frames: the LRC checksum, padded hex numbers, and the parsing of hex fields,
 * which throws conversion_error on bad input for the receiver to catch per frame.
 */
#include "core/hex.h"

namespace vesk {

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

QByteArray padded_hex(std::uint32_t bits, int width)
{
    QByteArray digits = QByteArray::number(bits, 16).toUpper();
    if (digits.size() < width)
        digits.prepend(QByteArray(width - digits.size(), '0'));
    return digits;
}

} // namespace

QByteArray calc_lrc(QByteArrayView s)
{
    unsigned sum = 0;
    // Starts at 1 to skip the ':'. For example, ":01" sums 0x30 + 0x31 = 97, so the LRC is 256 -
    // 97 = 159, written "9f".
    for (qsizetype i = 1; i < s.size(); ++i)
        sum = (sum + static_cast<unsigned char>(s[i])) % 256;
    const unsigned lrc = (256 - sum) % 256;
    return padded_hex(lrc, 2).toLower();
}

bool check_lrc(QByteArrayView frame)
{
    const qsizetype len = frame.size();
    if (len < 4)
        throw conversion_error("frame too short for a checksum");
    // A frame ends with its checksum, CR and LF: the body is everything before the last four
    // bytes, and the digits are the two bytes after it.
    const QByteArrayView body = frame.first(len - 4);
    const QByteArrayView digits = frame.sliced(len - 4, 2);
    return digits == calc_lrc(body);
}

// The value is cast to 16 bits unsigned, so hex2(-1) gives FFFF, four digits, and hex2(10) gives
// 0A.
QByteArray hex2(std::int16_t v) { return padded_hex(static_cast<std::uint16_t>(v), 2); }

QByteArray hex4(std::int32_t v) { return padded_hex(static_cast<std::uint32_t>(v), 4); }

std::int32_t hex_to_long(QByteArrayView s)
{
    if (s.isEmpty() || s.size() > 8)
        throw conversion_error("not a hex number");
    std::uint32_t value = 0;
    for (char c : s) {
        const int d = hex_digit(c);
        if (d < 0)
            throw conversion_error("not a hex number");
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(value);
}

std::int16_t hex_to_int(QByteArrayView s)
{
    std::uint32_t value = 0;
    qsizetype n = 0;
    for (; n < s.size() && hex_digit(s[n]) >= 0; ++n) {
        // Reached only when a fifth digit follows four, as in "12345". "FFFF" gives -1, and "12G"
        // gives 18.
        if (n == 4)
            throw conversion_error("hex number too large");
        value = value * 16 + static_cast<std::uint32_t>(hex_digit(s[n]));
    }
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

QByteArray cut_at_crlf(const QByteArray& s)
{
    const qsizetype at = s.indexOf("\r\n");
    return at < 0 ? s : s.left(at + 2);
}

} // namespace vesk
