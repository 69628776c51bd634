/*
 * Checks the Modbus framing helpers through parameterized GoogleTest suites: building read and
 * write request frames, turning numbers into register values and 16-bit words, splitting a byte
 * stream into complete answers, and reading the function code and registers out of an answer. Each
 * suite pairs a struct of cases with a short test that compares a helper's result to the case's
 * expected field. Frames are written as hex text. The splitter suites feed bytes in pieces and
 * drain take() after each append, as a client would.
 */
#include "modbus/modbus_frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vesk {
namespace {

QByteArray hex(const char* text) { return QByteArray::fromHex(text); }

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& info)
{
    // GoogleTest uses the returned string as the instance name, so each case's name must be unique
    // in its suite and hold only letters, digits and underscores.
    return info.param.name;
}

// --- requests ---

struct request_case {
    const char* name;
    QByteArray frame;
    QByteArray expected;
};

class request_frames : public ::testing::TestWithParam<request_case> {};

TEST_P(request_frames, are_the_bytes_on_the_wire)
{
    // Both sides are compared as space-separated hex, so a failing case prints the two frames byte
    // by byte instead of as raw bytes.
    EXPECT_EQ(GetParam().frame.toHex(' '), GetParam().expected.toHex(' '));
}

const std::vector<std::int32_t> kSixValues{1, 45, 1200, 600, 30, 25};
// Built through register_value, so the halves_round_to_even frame also depends on 12.5 becoming
// 12, 13.5 becoming 14 and -12.5 becoming -12.
const std::vector<std::int32_t> kHalves{register_value(12.5), register_value(13.5), register_value(-12.5)};

INSTANTIATE_TEST_SUITE_P(
    modbus, request_frames,
    ::testing::Values(request_case{"write_six_values_at_1000", fc16_request(1000, kSixValues),
                                   hex("00000000001301100 3E800060C0001002D04B00258001E0019")},
                      request_case{"read_ten_from_1000", fc3_request(1000, 10), hex("000000000006010303E8000A")},
                      request_case{"halves_round_to_even", fc16_request(0, kHalves),
                                   hex("00000000000d01100000000306000C000EFFF4")},
                      request_case{"write_nothing", fc16_request(65535, {}), hex("0000000000070110FFFF000000")}),
    case_name<request_case>);

struct word_case {
    const char* name;
    std::int64_t value;
    std::uint16_t word;
};

class register_words : public ::testing::TestWithParam<word_case> {};

TEST_P(register_words, carry_the_value_or_its_nearest_bound)
{
    EXPECT_EQ(register_word(GetParam().value), GetParam().word);
}

// Values from -32768 to 65535 keep their low 16 bits, so -200 becomes 65536 - 200 = 65336 =
// 0xFF38. Values outside that range clamp to the nearer end: 70000 gives 0xFFFF and -40000 gives
// 0x8000.
INSTANTIATE_TEST_SUITE_P(modbus, register_words,
                         ::testing::Values(word_case{"minus_1", -1, 0xFFFF}, word_case{"minus_200", -200, 0xFF38},
                                           word_case{"minus_32768", -32768, 0x8000},
                                           word_case{"max_65535", 65535, 0xFFFF}, word_case{"v256", 256, 0x0100},
                                           word_case{"v4000", 4000, 0x0FA0},
                                           word_case{"above_65535_saturates", 70000, 0xFFFF},
                                           word_case{"below_minus_32768_saturates", -40000, 0x8000}),
                         case_name<word_case>);

struct value_case {
    const char* name;
    double field;
    std::int32_t value;
};

class register_values : public ::testing::TestWithParam<value_case> {};

TEST_P(register_values, round_halves_to_even_and_never_convert_what_no_word_holds)
{
    EXPECT_EQ(register_value(GetParam().field), GetParam().value);
}

// Halves go to the even neighbour (12.5 to 12, 13.5 to 14), and other fractions go to the nearest
// integer (1234.56 to 1235). NaN yields 0, and values past the word range, infinities included,
// yield -32768 or 65535.
INSTANTIATE_TEST_SUITE_P(modbus, register_values,
                         ::testing::Values(value_case{"v12_5", 12.5, 12}, value_case{"v13_5", 13.5, 14},
                                           value_case{"minus_12_5", -12.5, -12}, value_case{"v1234_56", 1234.56, 1235},
                                           value_case{"nan", std::nan(""), 0},
                                           value_case{"infinity", std::numeric_limits<double>::infinity(), 65535},
                                           value_case{"minus_infinity", -std::numeric_limits<double>::infinity(),
                                                      -32768},
                                           value_case{"huge", 1e300, 65535}),
                         case_name<value_case>);

// --- answers ---

const QByteArray kWriteAnswer = hex("000000000006011003E80006");
const QByteArray kReadAnswer = hex("00000000000701030400 01FFFF");
const QByteArray kReadException = hex("000000000003018302");

struct split_case {
    const char* name;
    std::vector<QByteArray> arrivals;
    std::vector<QByteArray> answers;
    // Bytes the splitter still holds once every arrival has been fed and drained.
    qsizetype left;
};

class answer_split : public ::testing::TestWithParam<split_case> {};

TEST_P(answer_split, yields_each_complete_answer_once)
{
    answer_splitter splitter;
    std::vector<QByteArray> answers;
    // take() is drained after each arrival until it returns an empty optional. One arrival holding
    // two answers therefore yields both, and a partial answer stays pending until later bytes
    // complete it.
    for (const QByteArray& a : GetParam().arrivals) {
        splitter.append(a);
        while (const auto answer = splitter.take())
            answers.push_back(*answer);
    }
    EXPECT_EQ(answers, GetParam().answers);
    // In answer_and_a_half the first 9 bytes of kReadAnswer stay held, and 40 bytes of 0xFF alone
    // leave 2.
    EXPECT_EQ(splitter.pending(), GetParam().left);
}

INSTANTIATE_TEST_SUITE_P(
    modbus, answer_split,
    ::testing::Values(
        split_case{"one_answer_in_two_pieces", {kWriteAnswer.left(5), kWriteAnswer.mid(5)}, {kWriteAnswer}, 0},
        split_case{"header_split_inside_the_length",
                   {kReadAnswer.left(5), kReadAnswer.mid(5, 1), kReadAnswer.mid(6)},
                   {kReadAnswer},
                   0},
        split_case{"two_answers_in_one_arrival", {kWriteAnswer + kReadAnswer}, {kWriteAnswer, kReadAnswer}, 0},
        split_case{"answer_and_a_half", {kWriteAnswer + kReadAnswer.left(9)}, {kWriteAnswer}, 9},
        split_case{"short_answer_waits_for_the_rest", {kReadAnswer.left(10)}, {}, 10},
        split_case{"garbage_before_an_answer_is_dropped", {QByteArray(8, 'Z') + kWriteAnswer}, {kWriteAnswer}, 0},
        split_case{"garbage_alone_leaves_at_most_a_header_start", {QByteArray(40, '\xFF')}, {}, 2},
        split_case{
            "length_above_254_cannot_start_an_answer", {hex("0000000000FF01") + kReadException}, {kReadException}, 0},
        split_case{"exception_answer", {kReadException}, {kReadException}, 0}),
    case_name<split_case>);

// A flood fed as the client feeds it: what the splitter takes, then every
// answer out; a valid answer follows it.
struct flood_case {
    const char* name;
    QByteArray flood;
    qsizetype answers_in_flood;
    qsizetype most_held; // the most bytes held after any append
};

class answer_flood : public ::testing::TestWithParam<flood_case> {};

TEST_P(answer_flood, is_held_a_few_answers_at_a_time_and_the_answer_after_it_comes_out)
{
    answer_splitter splitter;
    std::vector<QByteArray> answers;
    qsizetype most_held = 0;
    // append may take only part of what it is offered and returns how many bytes it took, so the
    // loop slices those off and offers the rest.
    const auto feed = [&](QByteArrayView bytes) {
        while (!bytes.isEmpty()) {
            const qsizetype taken = splitter.append(bytes);
            // A count of zero would leave the bytes unchanged and loop forever, so the test stops
            // instead.
            ASSERT_GT(taken, 0);
            bytes = bytes.sliced(taken);
            // Sampled after append and before draining, so most_held is the peak number of bytes
            // the splitter buffers.
            most_held = std::max(most_held, splitter.pending());
            while (const auto answer = splitter.take())
                answers.push_back(*answer);
        }
    };
    feed(GetParam().flood);
    EXPECT_EQ(most_held, GetParam().most_held);
    // A valid answer after the flood must still come out whole, which shows the flood left nothing
    // behind that would misalign it.
    feed(kReadAnswer);
    ASSERT_EQ(static_cast<qsizetype>(answers.size()), GetParam().answers_in_flood + 1);
    EXPECT_EQ(answers.back(), kReadAnswer);
    EXPECT_EQ(splitter.pending(), 0);
}

QByteArray repeated(const QByteArray& piece, qsizetype times) { return piece.repeated(times); }

constexpr qsizetype kMegabyte = 1 << 20;

// For the flood of answers, the held bytes must peak at exactly answer_splitter::kCapacity, which
// shows append stops taking once the buffer is full instead of growing with the input.
INSTANTIATE_TEST_SUITE_P(modbus, answer_flood,
                         ::testing::Values(
                             // Dropped as it arrives: only the last two bytes could still start a header.
                             flood_case{"a_megabyte_of_ff", QByteArray(kMegabyte, '\xFF'), 0, 2},
                             // Zeros are a header start until the length shows 0.
                             flood_case{"a_megabyte_of_zeros", QByteArray(kMegabyte, '\0'), 0, 5},
                             flood_case{"a_megabyte_of_answers",
                                        repeated(kWriteAnswer, kMegabyte / kWriteAnswer.size()),
                                        kMegabyte / kWriteAnswer.size(), answer_splitter::kCapacity}),
                         case_name<flood_case>);

struct read_case {
    const char* name;
    QByteArray answer;
    std::uint8_t function;
    std::vector<std::uint16_t> registers;
};

class read_answers : public ::testing::TestWithParam<read_case> {};

TEST_P(read_answers, give_only_the_registers_both_counts_cover)
{
    // For exception answers the expected function is the request's code with the high bit set:
    // 0x03 gives 0x83 and 0x10 gives 0x90.
    EXPECT_EQ(answer_function(GetParam().answer), GetParam().function);
    // Registers come out only in whole pairs and only as far as both the byte count and the bytes
    // present reach. A byte count past the frame's end or an odd count gives {7}, and a missing
    // byte count or an exception answer gives none.
    EXPECT_EQ(read_answer_registers(GetParam().answer), GetParam().registers);
}

// A read answer of 251 data bytes whose byte count announces 125 registers 0, 1, 2, ...
QByteArray oversized_read_answer()
{
    QByteArray a = hex("0000000000FE0103FA");
    // Appends until the frame is 6 + 254 = 260 bytes, which is 251 bytes after the 9-byte header.
    // Bytes alternate 0 and k/2 on odd k, so each pair reads big-endian as 0, 1, 2, and so on,
    // with 125 whole pairs.
    for (int k = 0; a.size() < 6 + 254; ++k)
        a.append(static_cast<char>(k & 1 ? k / 2 : 0));
    return a;
}

// The expected result requires the reader to stop at 123 registers even though 125 whole pairs are
// present.
std::vector<std::uint16_t> first_123_registers()
{
    std::vector<std::uint16_t> r;
    for (std::uint16_t k = 0; k < 123; ++k)
        r.push_back(k);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    modbus, read_answers,
    ::testing::Values(read_case{"two_registers", kReadAnswer, 0x03, {1, 65535}},
                      read_case{"byte_count_beyond_the_length", hex("0000000000050103080007"), 0x03, {7}},
                      read_case{"odd_byte_count", hex("000000000006010303000700"), 0x03, {7}},
                      read_case{"byte_count_above_123_registers", oversized_read_answer(), 0x03, first_123_registers()},
                      read_case{"no_byte_count", hex("0000000000020103"), 0x03, {}},
                      read_case{"exception_to_a_read", kReadException, 0x83, {}},
                      read_case{"exception_to_a_write", hex("000000000003019002"), 0x90, {}}),
    case_name<read_case>);

} // namespace
} // namespace vesk
