#pragma once

#include "acquisition/frame_layout.h"

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace vesk {

// The fields of one checked frame, read by their entries in the frame
// layout. Only the payload is read: the checksum and CR LF are never taken
// for data, so a number that reaches into them is a conversion error and a
// text there comes out shorter or empty.
class frame_fields {
public:
    // frame: the whole text with checksum and CR LF, at least 4 bytes.
    explicit frame_fields(QByteArrayView frame) : length_(frame.size()), payload_(frame.first(frame.size() - 4)) {}

    // L: the length of the whole frame text.
    qsizetype length() const { return length_; }

    // 0..65535; throws conversion_error, naming the field.
    std::int32_t read(const hex_field& f) const;
    // Never throws.
    std::int16_t read(const leading_hex_field& f) const;
    std::int16_t read(const decimal_field& f) const;
    // One character per byte.
    QString read(const text_field& f) const;

private:
    QByteArrayView clipped(qsizetype pos, qsizetype width) const;

    qsizetype length_;
    QByteArrayView payload_;
};

} // namespace vesk
