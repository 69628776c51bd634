#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vesk {

// Modbus TCP frames as the client sends and reads them: the 7-byte MBAP header
// with fixed values, function 3 (read holding registers) and function 16 (write
// multiple registers), registers as big-endian 16-bit words.

constexpr int kMaxFrameRegisters = 123; // the most registers one request carries
constexpr std::int64_t kRegisterAddressMax = 65535;
constexpr std::uint8_t kFcReadHolding = 0x03;
constexpr std::uint8_t kFcWriteMultiple = 0x10;
constexpr std::uint8_t kFcExceptionBit = 0x80;

// The lowest and highest number a register can carry: negative numbers go out
// as two's complement, larger ones as unsigned words.
constexpr std::int32_t kRegisterMin = -32768;
constexpr std::int32_t kRegisterMax = 65535;

// A number as one register word; numbers outside the range saturate.
std::uint16_t register_word(std::int64_t v);
// A field value rounded half to even for a register, saturated to the range;
// NaN gives 0.
std::int32_t register_value(double v);

// Requests. The caller keeps start within 0..65535 and at most 123 values.
QByteArray fc3_request(std::uint16_t start, std::uint16_t count);
QByteArray fc16_request(std::uint16_t start, std::span<const std::int32_t> values);

// The most bytes one answer takes: the 6 header bytes up to the length field
// and a length of at most 254.
constexpr qsizetype kMaxAnswerBytes = 260;

// Cuts the received byte stream into answers by the MBAP length field: an
// answer is 6 + length bytes, with protocol identifier 0 and a length of
// 2..254. Bytes that cannot start such an answer are dropped as they arrive,
// and the buffer holds at most a few answers: append() takes only what there
// is room for, and take() makes room again. An incomplete answer waits for the rest.
class answer_splitter {
public:
    static constexpr qsizetype kCapacity = 4 * kMaxAnswerBytes;

    // Takes as much of bytes as there is room for; returns how many it took.
    qsizetype append(QByteArrayView bytes);
    std::optional<QByteArray> take();
    void clear() { buffer_.clear(); }
    qsizetype pending() const { return buffer_.size(); }

private:
    qsizetype room() const { return kCapacity - buffer_.size(); }
    void drop_garbage();

    QByteArray buffer_;
};

// Whether a complete answer from take() belongs to the request sent: the same
// transaction and unit, protocol 0, a function 16 answer carries the start
// and count of the request and nothing more, and a function 3 answer exactly
// the registers asked for. Anything else is garbage.
bool answers_request(const QByteArray& request, const QByteArray& answer);

// Reading a complete answer from take(): its function code, and for function 3
// the register values that the byte count and the length both cover (at most 123).
std::uint8_t answer_function(const QByteArray& answer);
bool read_answer_has_byte_count(const QByteArray& answer);
std::vector<std::uint16_t> read_answer_registers(const QByteArray& answer);

} // namespace vesk
