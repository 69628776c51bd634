#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace vesk {

// The fields of one checked frame by their positions (1-based, ":" is 1).
// Only the payload is read: the checksum and CR LF are never taken for data,
// so a number that reaches into them is a conversion error and a text there
// comes out shorter or empty.
class frame_fields {
public:
    // frame: the whole text with checksum and CR LF, at least 4 bytes.
    explicit frame_fields(QByteArrayView frame)
        : length_(frame.size()), payload_(frame.first(frame.size() - 4))
    {
    }

    // L: the length of the whole frame text.
    qsizetype length() const { return length_; }

    // The unsigned hex number at pos..pos+width-1; throws conversion_error.
    std::int32_t hex(qsizetype pos, qsizetype width) const;

    // The hex digits at the start of pos..pos+width-1 as 16 bits; never throws.
    std::int16_t leading_hex(qsizetype pos, qsizetype width) const;

    // The characters at pos..pos+width-1 as far as the payload goes, one per byte.
    QString text(qsizetype pos, qsizetype width) const;

private:
    QByteArrayView clipped(qsizetype pos, qsizetype width) const;

    qsizetype length_;
    QByteArrayView payload_;
};

} // namespace vesk
