/*
 * Reads typed fields from a frame's payload, with positions counting from 1 at the ':'. Hex fields
 * must lie wholly in the payload and convert fully, or they throw conversion_error with the
 * field's name in front; the other kinds read a slice clipped at the payload's end.
 */
#include "acquisition/frame_fields.h"

#include "core/hex.h"
#include "core/number_text.h"

#include <string>

namespace vesk {

namespace {

[[noreturn]] void field_error(const hex_field& f, const char* what)
{
    throw conversion_error(std::string(f.name) + ": " + what);
}

} // namespace

QByteArrayView frame_fields::clipped(qsizetype pos, qsizetype width) const
{
    // With a 10-byte payload, pos 9 width 4 gives bytes 8 and 9 only, and pos 12 gives an empty
    // view.
    const qsizetype from = pos - 1;
    if (from >= payload_.size())
        return {};
    return payload_.sliced(from, std::min(width, payload_.size() - from));
}

std::int32_t frame_fields::read(const hex_field& f) const
{
    if (f.pos - 1 + f.width > payload_.size())
        field_error(f, "field beyond the end of the frame");
    try {
        return hex_to_long(payload_.sliced(f.pos - 1, f.width));
    } catch (const conversion_error& e) {
        field_error(f, e.what());
    }
}

std::int16_t frame_fields::read(const leading_hex_field& f) const { return hex_to_int(clipped(f.pos, f.width)); }

std::int16_t frame_fields::read(const decimal_field& f) const
{
    return to_int16(val(QString::fromLatin1(clipped(f.pos, f.width))));
}

QString frame_fields::read(const text_field& f) const { return QString::fromLatin1(clipped(f.pos, f.width)); }

} // namespace vesk
