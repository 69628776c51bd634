/*
 * Builds the two request frames and takes answers apart. Each request gets a fixed MBAP header
 * (transaction 0, protocol 0, unit 1) followed by big-endian words. answer_splitter buffers
 * received bytes, drops any byte that cannot begin a valid header, and cuts whole answers by the
 * length field. answers_request then matches an answer against the request sent, and the read
 * helpers pull the function code and register words out of an accepted answer. The length field
 * counts from the unit byte onward, so a frame is 6 + length bytes.
 */
#include "modbus/modbus_frame.h"

#include <algorithm>
#include <cmath>

namespace vesk {

namespace {

constexpr std::uint8_t kUnitId = 0x01;
constexpr int kTransactionOffset = 0;
constexpr int kProtocolOffset = 2;
constexpr int kLengthOffset = 4;
constexpr int kUnitOffset = 6;
constexpr int kFunctionOffset = 7;
constexpr int kStartOffset = 8;
constexpr int kCountOffset = 10;
constexpr int kByteCountOffset = 8;
constexpr int kWriteAnswerSize = 12; // header, function code, start and count
constexpr int kMinAnswerLength = 2;  // unit id and function code
// 260 - 6 = 254: the length field may claim no more than one maximal answer holds.
constexpr int kMaxAnswerLength = kMaxAnswerBytes - (kLengthOffset + 2);

std::uint8_t byte_at(QByteArrayView a, qsizetype i) { return static_cast<std::uint8_t>(a.at(i)); }

void put_word(QByteArray& frame, std::uint16_t w)
{
    frame.append(static_cast<char>(w >> 8));
    frame.append(static_cast<char>(w & 0xFF));
}

int answer_length(QByteArrayView b, qsizetype at)
{
    // Big-endian length at bytes 4..5; the caller must already hold at least 6 bytes from at.
    return byte_at(b, at + kLengthOffset) << 8 | byte_at(b, at + kLengthOffset + 1);
}

// Whether an answer can start at `at`, as far as the bytes there tell:
// protocol identifier 0 and a length within bounds.
bool could_start_answer(QByteArrayView b, qsizetype at)
{
    // Only the bytes present are judged, so a short prefix that is still consistent stays and
    // waits for more; a length is checked only once both of its bytes are there.
    const qsizetype known = b.size() - at;
    for (qsizetype i = kProtocolOffset; i < kProtocolOffset + 2 && i < known; ++i)
        if (b.at(at + i) != 0)
            return false;
    if (known <= kLengthOffset + 1)
        return true;
    const int length = answer_length(b, at);
    return length >= kMinAnswerLength && length <= kMaxAnswerLength;
}

QByteArray header(std::uint16_t length)
{
    QByteArray frame;
    put_word(frame, 0); // transaction identifier
    put_word(frame, 0); // protocol identifier
    put_word(frame, length);
    frame.append(static_cast<char>(kUnitId));
    return frame;
}

} // namespace

std::uint16_t register_word(std::int64_t v)
{
    // Saturate first, then keep the low 16 bits: -1 becomes 0xFFFF, -40000 becomes 0x8000 and
    // 70000 becomes 65535.
    const std::int64_t s = std::clamp<std::int64_t>(v, kRegisterMin, kRegisterMax);
    return static_cast<std::uint16_t>(s & 0xFFFF);
}

std::int32_t register_value(double v)
{
    if (std::isnan(v))
        return 0;
    // Worked values: 2.5 gives 2, 3.5 gives 4, and 1e9 gives 65535.
    const double s = std::clamp(v, static_cast<double>(kRegisterMin), static_cast<double>(kRegisterMax));
    return static_cast<std::int32_t>(std::nearbyint(s)); // the default rounding mode: halves to even
}

QByteArray fc3_request(std::uint16_t start, std::uint16_t count)
{
    // Length 6 covers the unit id, the function code and the start and count words.
    QByteArray frame = header(6);
    frame.append(static_cast<char>(kFcReadHolding));
    put_word(frame, start);
    put_word(frame, count);
    return frame;
}

QByteArray fc16_request(std::uint16_t start, std::span<const std::int32_t> values)
{
    // Values past 123 are not sent. The length counts unit, function, start, count, byte count and
    // two bytes per value, so 6 values give 19.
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

qsizetype answer_splitter::append(QByteArrayView bytes)
{
    // Whatever does not fit is left to the caller, who can offer it again once take() has made
    // room.
    const qsizetype taken = std::min(bytes.size(), room());
    buffer_.append(bytes.first(taken));
    drop_garbage();
    return taken;
}

// The buffer starts with an answer, or with what can still become one.
void answer_splitter::drop_garbage()
{
    qsizetype at = 0;
    // Scans one byte at a time; a buffer holding only garbage ends empty.
    while (at < buffer_.size() && !could_start_answer(buffer_, at))
        ++at;
    buffer_.remove(0, at);
}

std::optional<QByteArray> answer_splitter::take()
{
    // Six bytes are needed before the length field can be read.
    if (buffer_.size() <= kLengthOffset + 1)
        return std::nullopt;
    // A write answer (length 6) is 12 bytes; a read answer for 2 registers (length 7) is 13.
    const qsizetype total = kLengthOffset + 2 + answer_length(buffer_, 0);
    if (buffer_.size() < total)
        return std::nullopt;
    QByteArray answer = buffer_.left(total);
    buffer_.remove(0, total);
    // The next answer may already follow, so its front is checked again.
    drop_garbage();
    return answer;
}

bool answers_request(const QByteArray& request, const QByteArray& answer)
{
    // Both frames must reach the function code at byte 7.
    if (request.size() <= kFunctionOffset || answer.size() <= kFunctionOffset)
        return false;
    const QByteArrayView a(answer);
    const QByteArrayView r(request);
    const bool same_transaction = a.sliced(kTransactionOffset, 2) == r.sliced(kTransactionOffset, 2);
    const bool protocol_0 = a.at(kProtocolOffset) == 0 && a.at(kProtocolOffset + 1) == 0;
    const bool same_unit = a.at(kUnitOffset) == r.at(kUnitOffset);
    if (!same_transaction || !protocol_0 || !same_unit)
        return false;
    const std::uint8_t function = answer_function(answer);
    if (function == kFcReadHolding) {
        // Exactly the registers asked for: a short or long answer is another request's.
        // One without any byte count is this request's failure.
        if (answer.size() <= kByteCountOffset)
            return true;
        if (request.size() < kCountOffset + 2)
            return false;
        // Example: a request for 2 registers needs a byte count of 4 and an answer of 9 + 4 = 13
        // bytes.
        const int asked = byte_at(r, kCountOffset) << 8 | byte_at(r, kCountOffset + 1);
        const int bytes = byte_at(a, kByteCountOffset);
        return bytes == 2 * asked && answer.size() == kByteCountOffset + 1 + bytes;
    }
    // Any other function code, an exception answer among them, counts as this request's.
    if (function != kFcWriteMultiple)
        return true;
    // The start and count at bytes 8..11 must echo the request's.
    return answer.size() == kWriteAnswerSize && request.size() >= kWriteAnswerSize &&
           a.sliced(kStartOffset, 4) == r.sliced(kStartOffset, 4);
}

std::uint8_t answer_function(const QByteArray& answer)
{
    // 0 matches neither function code.
    return answer.size() > kFunctionOffset ? byte_at(answer, kFunctionOffset) : 0;
}

bool read_answer_has_byte_count(const QByteArray& answer) { return answer.size() > kByteCountOffset; }

std::vector<std::uint16_t> read_answer_registers(const QByteArray& answer)
{
    if (!read_answer_has_byte_count(answer))
        return {};
    const qsizetype data = answer.size() - (kByteCountOffset + 1);
    // The byte count holds only as far as the bytes present: a count of 10 with 4 data bytes gives
    // 2 registers, and an odd leftover byte is ignored.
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
