#include "acquisition/frame_fields.h"

#include "core/hex.h"

namespace vesk {

QByteArrayView frame_fields::clipped(qsizetype pos, qsizetype width) const
{
    const qsizetype from = pos - 1;
    if (from >= payload_.size())
        return {};
    return payload_.sliced(from, std::min(width, payload_.size() - from));
}

std::int32_t frame_fields::hex(qsizetype pos, qsizetype width) const
{
    if (pos - 1 + width > payload_.size())
        throw conversion_error("field beyond the end of the frame");
    return hex_to_long(payload_.sliced(pos - 1, width));
}

std::int16_t frame_fields::leading_hex(qsizetype pos, qsizetype width) const
{
    return hex_to_int(clipped(pos, width));
}

QString frame_fields::text(qsizetype pos, qsizetype width) const
{
    return QString::fromLatin1(clipped(pos, width));
}

} // namespace vesk
