/*
 * Drives frame_decoder::parse_frame with framed bodies and checks what lands in the model's sensor
 * records and which hooks and debug lines follow. Value frames are checked for rounding, for how
 * their length decides which fields are written, and for the gate that keeps tsignal and tvoltage
 * while a test signal is hidden. Test signal states are checked for the notes they log. Profile
 * blocks must arrive numbered 1 to 4 per sensor and type before a cycle is displayed and logged.
 * Status, ident and acknowledge frames, the checks made before anything is stored, and conversion
 * errors that stop a frame at its bad field complete the suite.
 */
#include "acquisition/frame_decoder.h"

#include "acquisition/decoder_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vesk;
using namespace vesk::testing;

namespace {

class decoder : public ::testing::Test {
protected:
    // Wraps a body with framed, which the check cases show appends the lower-case two-character
    // checksum and CR LF. It then decodes the body for one sensor, sensor 0 unless another is
    // given.
    void feed(const QByteArray& body, int sensor = 0) { dec.parse_frame(framed(body), sensor); }

    // A profile block whose sample k holds base + k.
    static QByteArray block(int type, int b, int base = 0)
    {
        // Layout: a colon, 0 and the type digit, two hex digits of block number b, then 64
        // four-digit samples. A block body therefore has 5 + 256 = 261 characters, and four blocks
        // fill one 256-sample profile.
        QByteArray body = ":0" + QByteArray::number(type) + hex2(static_cast<std::int16_t>(b));
        for (int k = 0; k < 64; ++k)
            body += hex4(base + k);
        return body;
    }

    model m;
    recording_hooks hooks;
    log_requests requests;
    // Declared after the model, hooks and log requests it refers to, since members are built in
    // declaration order.
    frame_decoder dec{m, m, hooks, requests};
};

// Complete long value frame: tsignal 7F79 (-135), speed 04D5 (1237), test state,
// tvoltage 80C8 (+200), teff_dc 00E1 (225), teff_ac 00EB (235).
QByteArray long_value(const char* state = "0000") { return QByteArray(":017F7904D5") + state + "80C800E100EB"; }

// One value frame on sensor 2. The fields give what the record must hold afterwards, and 77 means
// the preset value was kept.
struct value_case {
    const char* name;
    QByteArray body;
    std::int16_t tstsig_visible;
    std::int32_t tsignal, speed;
    double tvoltage;
    std::int32_t teff_dc, teff_ac;
};

void PrintTo(const value_case& c, std::ostream* os) { *os << c.name; }

// Speed 1237 becomes 124, while teff_dc 225 and teff_ac 235 become 22 and 24, so a half goes to
// the even neighbour. The long body's fields end at characters 11, 15, 19, 23 and 27, so each cut
// by left stops right after one field and every later field keeps 77.
const value_case kValueCases[] = {
    {"short_form", ":01807D04D5", 0, 12, 124, 77, 77, 77},
    {"long_complete", long_value(), 0, 14, 124, 200, 22, 24},
    {"long_through_test_state", long_value().left(15), 0, 14, 124, 77, 77, 77},
    {"long_through_tvoltage", long_value().left(19), 0, 14, 124, 200, 77, 77},
    {"long_through_teff_dc", long_value().left(23), 0, 14, 124, 200, 22, 77},
    {"test_signal_1_holds_the_thermo_values", long_value("0001"), 0, 77, 124, 77, 22, 24},
    {"unknown_test_state_holds_them_too", long_value("0003"), 0, 77, 124, 77, 22, 24},
    {"visible_test_signal", long_value("0001"), 1, 14, 124, 200, 22, 24},
};

class value_frames : public decoder, public ::testing::WithParamInterface<value_case> {};

TEST_P(value_frames, round_halves_to_even_and_follow_their_length_and_the_test_signal_gate)
{
    const value_case& c = GetParam();
    sensor_rec& r = m.sensors[2];
    r.tsignal = r.speed = r.teff_dc = r.teff_ac = 77;
    r.tvoltage = 77;
    // With test state 0001 or 0003 and tstsig_visible 0, tsignal and tvoltage keep 77 while speed
    // and both teff values are still written. With tstsig_visible 1, every field is written.
    m.sensor_setup[2].tstsig_visible = c.tstsig_visible;

    feed(c.body, 2);

    EXPECT_EQ(r.tsignal, c.tsignal);
    EXPECT_EQ(r.speed, c.speed);
    EXPECT_EQ(r.tvoltage, c.tvoltage);
    EXPECT_EQ(r.teff_dc, c.teff_dc);
    EXPECT_EQ(r.teff_ac, c.teff_ac);
    // Every value frame, short or long, ends with a log record of type 1 for its sensor.
    EXPECT_EQ(hooks.calls.last(), "write_log_record 2: 1");
}

INSTANTIATE_TEST_SUITE_P(decoder, value_frames, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct note_case {
    const char* name;
    std::vector<const char*> states;
    QStringList notes;
};

void PrintTo(const note_case& c, std::ostream* os) { *os << c.name; }

// The states are sent in order as long value frames on sensor 0. ON is noted when 0001 or 0002
// first appears and OFF when 0000 follows, and repeats add nothing. An unknown state is neither
// noted nor remembered. So 0001, 0003, 0001 notes ON only once, and 0003 followed by 0000 gives no
// OFF.
const note_case kNoteCases[] = {
    {"signal_1_on_and_off_once_each", {"0000", "0001", "0001", "0000"}, {"Testsignal1 ON", "Testsignal OFF"}},
    {"signal_2_on_and_off", {"0002", "0000"}, {"Testsignal2 ON", "Testsignal OFF"}},
    {"unknown_state_is_never_announced", {"0003", "0003", "0000"}, {}},
    {"unknown_state_between_two_ons", {"0001", "0003", "0001"}, {"Testsignal1 ON"}},
};

class test_signal_notes : public ::testing::TestWithParam<note_case> {};

TEST_P(test_signal_notes, note_each_change_once_and_unknown_states_never)
{
    const note_case& c = GetParam();
    // This suite does not derive from the decoder fixture, so it builds its own model, hooks and
    // decoder.
    model fresh;
    recording_hooks h;
    log_requests requests;
    frame_decoder d(fresh, fresh, h, requests);
    for (const char* state : c.states)
        d.parse_frame(framed(long_value(state)), 0);
    QStringList notes;
    for (const QString& call : h.calls)
        if (call.startsWith("write_log_note 0:"))
            notes << call.mid(17);
    EXPECT_EQ(notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(decoder, test_signal_notes, ::testing::ValuesIn(kNoteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One profile block: its type, its block number and its sensor. The error texts below show type 3
// as the thermosignal profile and type 4 as the speed profile.
struct block_step {
    int type, b, sensor = 0;
};

struct profile_case {
    const char* name;
    std::vector<block_step> steps;
    QStringList calls;
};

void PrintTo(const profile_case& c, std::ostream* os) { *os << c.name; }

// The decoder keeps one expected block number per sensor and type, starting at 1. A matching block
// is stored and advances it, and after block 4 the display hook and write_log_record with the type
// follow. A non-matching block from 1 to 4 is refused and resets the expectation to 1 without
// counting itself. So 1, 2, 1, 2, 3, 4 never completes: the second 1 is refused while 3 is
// expected, and the next 2 while 1 is. Block numbers 0 and 5 neither advance nor reset it.
const profile_case kProfileCases[] = {
    {"thermo_1_2_3_4", {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, {"disp_thermosignal 0", "write_log_record 0: 3"}},
    {"speed_1_2_3_4", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, {"disp_angle_acc 0", "write_log_record 0: 4"}},
    {"1_2_4_is_refused_and_the_next_cycle_completes",
     {{3, 1}, {3, 2}, {3, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}},
     {"disp_thermosignal 0", "write_log_record 0: 3"}},
    {"2_while_expecting_1", {{3, 2}, {3, 3}, {3, 4}}, {}},
    {"a_restarted_sequence_loses_the_cycle", {{3, 1}, {3, 2}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}, {}},
    {"blocks_0_and_5_leave_the_counter",
     {{3, 1}, {3, 0}, {3, 5}, {3, 2}, {3, 3}, {3, 4}},
     {"disp_thermosignal 0", "write_log_record 0: 3"}},
    {"types_count_apart",
     {{3, 1}, {4, 1}, {3, 2}, {4, 2}, {3, 3}, {4, 3}, {4, 4}, {3, 4}},
     {"disp_angle_acc 0", "write_log_record 0: 4", "disp_thermosignal 0", "write_log_record 0: 3"}},
    {"sensors_count_apart",
     {{3, 1, 0}, {3, 2, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}},
     {"disp_thermosignal 1", "write_log_record 1: 3"}},
};

class profile_sequences : public decoder, public ::testing::WithParamInterface<profile_case> {};

TEST_P(profile_sequences, complete_only_with_blocks_one_to_four_in_order)
{
    const profile_case& c = GetParam();
    for (const block_step& s : c.steps)
        dec.parse_frame(framed(block(s.type, s.b)), s.sensor);
    // Blocks 1 to 3 and refused blocks call no hook at all.
    EXPECT_EQ(hooks.calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(decoder, profile_sequences, ::testing::ValuesIn(kProfileCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(decoder, profile_blocks_fill_their_quarter_and_refused_blocks_store_nothing)
{
    // Block b carries samples 1000·b + k. Sample 130 therefore lies in block 3 (130 / 64 = 2) at
    // offset 2 and must read 3002. The refused block with base 9000 must change none of them.
    for (int b = 1; b <= 4; ++b)
        feed(block(4, b, 1000 * b));
    feed(block(4, 3, 9000)); // out of sequence

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(m.sensors[0].speed_profile[i], 1000 * (i / 64 + 1) + i % 64) << i;
    // Speed blocks never touch the thermosignal profile.
    EXPECT_EQ(m.sensors[0].thermo_profile, profile{});
}

TEST_F(decoder, block_number_errors_name_the_profile_and_the_blocks)
{
    // Only refused blocks produce a debug line. The speed block 1 in between is accepted and
    // starts that profile's count, so block 3 is reported against an expected 2.
    debug_capture debug;
    feed(block(3, 2));
    feed(block(4, 1));
    feed(block(4, 3));
    EXPECT_EQ(debug.lines, (QStringList{"block number error in thermosignal profile: got 2, expected 1",
                                        "block number error in speed profile: got 3, expected 2"}));
}

struct failing_hook_case {
    const char* name;
    int type;
    const char* failing;
};

void PrintTo(const failing_hook_case& c, std::ostream* os) { *os << c.name; }

// Each row names the hook that is made to throw std::runtime_error when block 4 completes a cycle.
const failing_hook_case kFailingHookCases[] = {
    {"thermo_display", 3, "disp_thermosignal"},
    {"thermo_log_record", 3, "write_log_record"},
    {"speed_display", 4, "disp_angle_acc"},
    {"speed_log_record", 4, "write_log_record"},
};

class failing_profile_hooks : public decoder, public ::testing::WithParamInterface<failing_hook_case> {};

TEST_P(failing_profile_hooks, never_cost_the_next_cycle)
{
    const failing_hook_case& c = GetParam();
    hooks.failing = c.failing;
    for (int b = 1; b <= 3; ++b)
        feed(block(c.type, b));
    EXPECT_THROW(feed(block(c.type, 4)), std::runtime_error);
    EXPECT_EQ(hooks.calls.size(), 2) << "the log record is written after a failed display";

    hooks.failing.clear();
    hooks.calls.clear();
    for (int b = 1; b <= 4; ++b)
        feed(block(c.type, b));
    // A full second cycle completes, so the thrown exception still left the block count back at 1.
    EXPECT_EQ(hooks.calls.size(), 2);
}

INSTANTIATE_TEST_SUITE_P(decoder, failing_profile_hooks, ::testing::ValuesIn(kFailingHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(decoder, a_garbled_block_four_never_costs_the_next_cycle)
{
    for (int b = 1; b <= 3; ++b)
        feed(block(3, b));
    QByteArray garbled = block(3, 4);
    // Samples occupy body characters 5 to 260, four each, so index 100 lies in sample 23.
    garbled[100] = 'x';
    EXPECT_THROW(feed(garbled), conversion_error);
    // Nothing is displayed or logged for the cycle whose last block failed.
    EXPECT_TRUE(hooks.calls.isEmpty());

    for (int b = 1; b <= 4; ++b)
        feed(block(3, b));
    // The next cycle completes, so the conversion error also sent the count back to 1.
    EXPECT_EQ(hooks.calls, QStringList({"disp_thermosignal 0", "write_log_record 0: 3"}));
}

struct status_case {
    const char* name;
    QByteArray body;
    std::int32_t eva_mode, inhibit_state, inhibit_time_left, status_spare;
};

void PrintTo(const status_case& c, std::ostream* os) { *os << c.name; }

// With checksum and CR LF, the short form is 24 characters and the long form 36. Both carry V2.10,
// alarm word 0003 and error word 8001. The short form sets eva_mode 1 and inhibit_state 0 and
// leaves time left and spare alone. In the long form, 012C and 7F are the hex forms of the
// expected 300 and 127.
const status_case kStatusCases[] = {
    {"short_of_24_characters", ":08V2.1000038001ABCD", 1, 0, 55, 66},
    {"long_of_36_characters", ":08V2.1000038001ABCD000001012C7F", 0, 1, 300, 127},
};

class status_frames : public decoder, public ::testing::WithParamInterface<status_case> {};

TEST_P(status_frames, set_the_status_words_and_modes_of_their_form)
{
    const status_case& c = GetParam();
    sensor_rec& r = m.sensors[3];
    r.eva_mode = 99;
    r.inhibit_state = 5;
    r.inhibit_time_left = 55;
    r.status_spare = 66;

    feed(c.body, 3);

    EXPECT_EQ(r.eva_ver, "V2.10");
    EXPECT_EQ(r.alarm_word, 3);
    EXPECT_EQ(r.error_word, 0x8001);
    EXPECT_TRUE(r.status_valid);
    EXPECT_EQ(r.eva_mode, c.eva_mode);
    EXPECT_EQ(r.inhibit_state, c.inhibit_state);
    EXPECT_EQ(r.inhibit_time_left, c.inhibit_time_left);
    EXPECT_EQ(r.status_spare, c.status_spare);
    EXPECT_EQ(hooks.calls, QStringList{"eval_sensor_status 3"});
}

INSTANTIATE_TEST_SUITE_P(decoder, status_frames, ::testing::ValuesIn(kStatusCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(decoder, ident_texts_are_taken_as_sent_and_never_include_the_checksum)
{
    // The four texts shown are 7, 7, 6 and 10 characters wide, trailing spaces kept. A body that
    // ends early fills the first text with what is there and leaves the rest empty.
    feed(":00EVA 4  SN-0001RevB  2025-01-15");
    EXPECT_EQ(m.sensors[0].ident_text, (std::array<QString, 4>{"EVA 4  ", "SN-0001", "RevB  ", "2025-01-15"}));
    feed(":00EVA");
    EXPECT_EQ(m.sensors[0].ident_text, (std::array<QString, 4>{"EVA", "", "", ""}));
}

struct ack_case {
    const char* name;
    QByteArray body;
    const char* line;
};

void PrintTo(const ack_case& c, std::ostream* os) { *os << c.name; }

// The value is read as hex up to the first non-hex character, so 1z reads as 1. Only 1 counts as
// OK, and a missing value counts as Not OK.
const ack_case kAckCases[] = {
    {"one_is_ok", ":0701", "write parameter OK"},
    {"zero_is_not_ok", ":0700", "write parameter Not OK"},
    {"any_other_value_is_not_ok", ":0711", "write parameter Not OK"},
    {"digits_up_to_a_non_hex_character_count", ":071z", "write parameter OK"},
    {"no_value_is_not_ok", ":07", "write parameter Not OK"},
};

class write_acknowledges : public decoder, public ::testing::WithParamInterface<ack_case> {};

TEST_P(write_acknowledges, are_reported)
{
    const ack_case& c = GetParam();
    debug_capture debug;
    feed(c.body);
    EXPECT_EQ(debug.lines, QStringList{c.line});
}

INSTANTIATE_TEST_SUITE_P(decoder, write_acknowledges, ::testing::ValuesIn(kAckCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct check_case {
    const char* name;
    QByteArray frame;
    int sensor;
    int panel_clears;
    QStringList debug;
    bool decoded;
};

void PrintTo(const check_case& c, std::ostream* os) { *os << c.name; }

const QByteArray kGoodFrame = framed(":01807D04D5"); // checksum "df"

// A frame for an unknown sensor or with a wrong checksum clears no panel. Types 2, 5 and 9 clear
// the panel and then store nothing. The checksum is compared as lower-case text, so DF fails where
// df passes. A frame without a leading colon, or an empty one, leaves no trace and no debug line.
const check_case kCheckCases[] = {
    {"good", kGoodFrame, 0, 1, {}, true},
    {"text_after_cr_lf_is_dropped", kGoodFrame + "01FFFF", 0, 1, {}, true},
    {"upper_case_checksum", ":01807D04D5DF\r\n", 0, 0, {"LRC Error"}, false},
    {"wrong_checksum", ":01807D04D5de\r\n", 0, 0, {"LRC Error"}, false},
    {"no_colon", kGoodFrame.mid(1), 0, 0, {}, false},
    {"empty", "", 0, 0, {}, false},
    {"ignored_type_2", framed(":02807D04D5"), 0, 1, {}, false},
    {"ignored_type_5", framed(":05807D04D5"), 0, 1, {}, false},
    {"ignored_type_9", framed(":09807D04D5"), 0, 1, {}, false},
    {"unknown_sensor", kGoodFrame, 4, 0, {"frame for unknown sensor 4 dropped"}, false},
    {"negative_sensor", kGoodFrame, -1, 0, {"frame for unknown sensor -1 dropped"}, false},
};

class frame_checks : public decoder, public ::testing::WithParamInterface<check_case> {};

TEST_P(frame_checks, come_before_anything_is_stored)
{
    const check_case& c = GetParam();
    debug_capture debug;
    dec.parse_frame(c.frame, c.sensor);
    EXPECT_EQ(hooks.panel_clears, c.panel_clears);
    EXPECT_EQ(debug.lines, c.debug);
    // Speed 124 comes only from the good frame's 04D5, so it shows whether the frame was decoded.
    EXPECT_EQ(m.sensors[0].speed == 124, c.decoded);
    EXPECT_EQ(hooks.calls.isEmpty(), !c.decoded);
}

INSTANTIATE_TEST_SUITE_P(decoder, frame_checks, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(decoder, a_frame_too_short_for_a_checksum_is_a_conversion_error)
{
    debug_capture debug;
    // Without room for the two checksum characters, the frame throws a conversion error instead of
    // reporting an LRC error.
    EXPECT_THROW(dec.parse_frame(":\r\n", 0), conversion_error);
    EXPECT_TRUE(debug.lines.isEmpty());
}

struct conversion_case {
    const char* name;
    QByteArray body;
    // Member pointers to the field stored just before the bad one and to the bad field, which must
    // keep its preset 77.
    std::int32_t sensor_rec::*written;
    std::int32_t value;
    std::int32_t sensor_rec::*kept;
};

void PrintTo(const conversion_case& c, std::ostream* os) { *os << c.name; }

// In bad_error_word, the G stops the frame after the alarm word was stored. In the long value, the
// 25-character body leaves only two teff_ac digits before the checksum, and the decoder throws
// rather than take checksum characters as digits.
const conversion_case kConversionCases[] = {
    {"bad_speed_digits", ":01807D04ZZ", &sensor_rec::tsignal, 12, &sensor_rec::speed},
    {"teff_ac_reaching_into_the_checksum", long_value().left(25), &sensor_rec::teff_dc, 22, &sensor_rec::teff_ac},
    {"bad_error_word", ":08V2.100003800GABCD", &sensor_rec::alarm_word, 3, &sensor_rec::error_word},
};

class conversion_errors : public decoder, public ::testing::WithParamInterface<conversion_case> {};

TEST_P(conversion_errors, stop_the_frame_at_their_field)
{
    const conversion_case& c = GetParam();
    sensor_rec& r = m.sensors[0];
    r.*c.kept = 77;

    EXPECT_THROW(feed(c.body), conversion_error);

    EXPECT_EQ(r.*c.written, c.value);
    EXPECT_EQ(r.*c.kept, 77);
    // A failed frame neither marks the status valid nor writes a log record.
    EXPECT_FALSE(r.status_valid);
    EXPECT_TRUE(hooks.calls.isEmpty()) << "no record, no status evaluation";
}

INSTANTIATE_TEST_SUITE_P(decoder, conversion_errors, ::testing::ValuesIn(kConversionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(decoder, a_failing_status_panel_still_decodes_the_frame)
{
    // The panel hook throws, yet the values are stored and the log record is written. The
    // exception still reaches the caller.
    hooks.failing = "clear_status_panel";
    EXPECT_THROW(feed(":01807D04D5"), std::runtime_error);
    EXPECT_EQ(m.sensors[0].speed, 124);
    EXPECT_EQ(hooks.calls, QStringList{"write_log_record 0: 1"});
}

} // namespace
