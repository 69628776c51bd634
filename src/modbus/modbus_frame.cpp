#include "modbus/modbus_frame.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr std::uint8_t kUnitId = 0x01;
constexpr int kProtocolOffset = 2;
constexpr int kLengthOffset = 4;
constexpr int kUnitOffset = 6;
constexpr int kFunctionOffset = 7;
constexpr int kStartOffset = 8;
constexpr int kByteCountOffset = 8;
constexpr int kWriteAnswerSize = 12;  // header, function code, start and count
constexpr int kMinAnswerLength = 2;    // unit id and function code
constexpr int kMaxAnswerLength = 254;  // an ADU holds at most 260 bytes

std::uint8_t byte_at(const QByteArray& a, qsizetype i) { return static_cast<std::uint8_t>(a.at(i)); }

void put_word(QByteArray& frame, std::uint16_t w)
{
    frame.append(static_cast<char>(w >> 8));
    frame.append(static_cast<char>(w & 0xFF));
}

QByteArray header(std::uint16_t length)
{
    QByteArray frame;
    put_word(frame, 0);  // transaction identifier
    put_word(frame, 0);  // protocol identifier
    put_word(frame, length);
    frame.append(static_cast<char>(kUnitId));
    return frame;
}

} // namespace

std::uint16_t register_word(std::int64_t v)
{
    const std::int64_t s = std::clamp<std::int64_t>(v, kRegisterMin, kRegisterMax);
    return static_cast<std::uint16_t>(s & 0xFFFF);
}

std::int32_t register_value(double v)
{
    if (std::isnan(v))
        return 0;
    const double s = std::clamp(v, static_cast<double>(kRegisterMin), static_cast<double>(kRegisterMax));
    return static_cast<std::int32_t>(std::nearbyint(s));  // the default rounding mode: halves to even
}

QByteArray fc3_request(std::uint16_t start, std::uint16_t count)
{
    QByteArray frame = header(6);
    frame.append(static_cast<char>(kFcReadHolding));
    put_word(frame, start);
    put_word(frame, count);
    return frame;
}

QByteArray fc16_request(std::uint16_t start, std::span<const std::int32_t> values)
{
    const auto n = static_cast<std::uint16_t>(std::min<std::size_t>(values.size(), kMaxFrameRegisters));
    QByteArray frame = header(static_cast<std::uint16_t>(2 * n + 7));
    frame.append(static_cast<char>(kFcWriteMultiple));
    put_word(frame, start);
    put_word(frame, n);
    frame.append(static_cast<char>(2 * n));
    for (std::size_t k = 0; k < n; ++k)
        put_word(frame, register_word(values[k]));
    return frame;
}

std::optional<QByteArray> answer_splitter::take()
{
    while (buffer_.size() > kLengthOffset + 1) {
        const int length = byte_at(buffer_, kLengthOffset) << 8 | byte_at(buffer_, kLengthOffset + 1);
        if (length < kMinAnswerLength || length > kMaxAnswerLength) {
            buffer_.remove(0, 1);
            continue;
        }
        const qsizetype total = kLengthOffset + 2 + length;
        if (buffer_.size() < total)
            return std::nullopt;
        QByteArray answer = buffer_.left(total);
        buffer_.remove(0, total);
        return answer;
    }
    return std::nullopt;
}

bool answers_request(const QByteArray& request, const QByteArray& answer)
{
    if (request.size() <= kFunctionOffset || answer.size() <= kFunctionOffset)
        return false;
    const QByteArrayView a(answer);
    const QByteArrayView r(request);
    if (a.first(kProtocolOffset) != r.first(kProtocolOffset) || a.sliced(kProtocolOffset, 2) != QByteArrayView("\0\0", 2) ||
        a.at(kUnitOffset) != r.at(kUnitOffset))
        return false;
    if (answer_function(answer) != kFcWriteMultiple)
        return true;
    return answer.size() == kWriteAnswerSize && request.size() >= kWriteAnswerSize &&
           a.sliced(kStartOffset, 4) == r.sliced(kStartOffset, 4);
}

std::uint8_t answer_function(const QByteArray& answer)
{
    return answer.size() > kFunctionOffset ? byte_at(answer, kFunctionOffset) : 0;
}

bool read_answer_has_byte_count(const QByteArray& answer) { return answer.size() > kByteCountOffset; }

std::vector<std::uint16_t> read_answer_registers(const QByteArray& answer)
{
    if (!read_answer_has_byte_count(answer))
        return {};
    const qsizetype data = answer.size() - (kByteCountOffset + 1);
    const qsizetype bytes = std::min<qsizetype>(byte_at(answer, kByteCountOffset), data);
    const qsizetype count = std::min<qsizetype>(bytes / 2, kMaxFrameRegisters);
    std::vector<std::uint16_t> registers;
    registers.reserve(static_cast<std::size_t>(count));
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype at = kByteCountOffset + 1 + 2 * k;
        registers.push_back(static_cast<std::uint16_t>(byte_at(answer, at) << 8 | byte_at(answer, at + 1)));
    }
    return registers;
}

} // namespace vesk
