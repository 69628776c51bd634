/*
 * Turns settings and header text into numbers and back. val reads a leading decimal or "&H" hex
 * number the way the settings file holds them, the to_ functions round such a double into a
 * fixed-width integer, and str_number writes a number in the file's own form. hex_val and rounded
 * are the helpers behind val and the four conversions.
 */
#include "core/number_text.h"

#include <cmath>
#include <limits>

namespace vesk {

namespace {

// Reads at most 16 hex digits from index i and stops at the first other character. The digit count
// picks the width, so "&HFFFF" gives -1 while "&H0FFFF" (five digits) gives 65535, and no digits
// give 0.
double hex_val(const QString& t, qsizetype i)
{
    std::uint64_t v = 0;
    qsizetype digits = 0;
    for (; i < t.size() && digits < 16; ++i, ++digits) {
        bool ok = false;
        const int d = QString(t.at(i)).toInt(&ok, 16);
        if (!ok)
            break;
        v = v * 16 + static_cast<std::uint64_t>(d);
    }
    // Up to four digits are a 16-bit number, up to eight a 32-bit one.
    if (digits <= 4)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(v));
    if (digits <= 8)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return static_cast<double>(v);
}

template <typename T>
T rounded(double v)
{
    // NaN gives 0 and an infinity the nearest limit. For example, to_int16(2.5) is 2,
    // to_int16(3.5) is 4 and to_int16(40000) is 32767.
    if (!std::isfinite(v))
        return std::isnan(v) ? T(0) : (v > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min());
    const double r = std::nearbyint(v); // the default rounding mode: halves to even
    if (r < static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    if (r > static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    return static_cast<T>(r);
}

} // namespace

double val(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    // The hex prefix matches in either letter case, right after the blanks and before any sign.
    if (text.mid(i, 2).compare(QLatin1String("&H"), Qt::CaseInsensitive) == 0)
        return hex_val(text, i + 2);

    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number += text.at(i++);
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits = true;
            number += c;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            number += c;
        } else {
            break;
        }
    }
    // A sign or a point alone, as in "-" or ".", counts as no number and gives 0; "1.2.3" stops at
    // the second point and gives 1.2.
    if (!digits)
        return 0;
    const double v = number.toDouble();
    return std::isfinite(v) ? v : 0;
}

std::int16_t to_int16(double v) { return rounded<std::int16_t>(v); }
std::int32_t to_int32(double v) { return rounded<std::int32_t>(v); }
std::uint16_t to_uint16(double v) { return rounded<std::uint16_t>(v); }
std::uint8_t to_uint8(double v) { return rounded<std::uint8_t>(v); }

QString str_number(double v)
{
    // Uses fifteen significant digits with an upper-case exponent. For example, 0.5 becomes ".5"
    // and then " .5", and -0.25 becomes "-.25".
    QString t = QString::number(v, 'g', 15).toUpper();
    if (t.startsWith(QLatin1String("0.")))
        t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
        t.remove(1, 1);
    return v >= 0 ? QLatin1Char(' ') + t : t;
}

} // namespace vesk
