#include "acquisition/frame_decoder.h"

#include "acquisition/decoder_test_support.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vesk;
using namespace vesk::testing;

namespace {

class decoder : public ::testing::Test {
protected:
    void feed(const QByteArray& body, int sensor = 0) { dec.parse_frame(framed(body), sensor); }

    // A profile block whose sample k holds base + k.
    static QByteArray block(int type, int b, int base = 0)
    {
        QByteArray body = ":0" + QByteArray::number(type) + hex2(static_cast<std::int16_t>(b));
        for (int k = 0; k < 64; ++k)
            body += hex4(base + k);
        return body;
    }

    model m;
    recording_hooks hooks;
    frame_decoder dec{m, hooks};
};

// Complete long value frame: tsignal 7F79 (-135), speed 04D5 (1237), test state,
// tvoltage 80C8 (+200), teff_dc 00E1 (225), teff_ac 00EB (235).
QByteArray long_value(const char* state = "0000")
{
    return QByteArray(":017F7904D5") + state + "80C800E100EB";
}

TEST_F(decoder, value_frames_round_halves_to_even_and_follow_their_length_and_the_test_signal_gate)
{
    const struct {
        const char* name;
        QByteArray body;
        std::int16_t tstsig_visible;
        std::int32_t tsignal, speed;
        double tvoltage;
        std::int32_t teff_dc, teff_ac;
    } cases[] = {
        {"short form", ":01807D04D5", 0, 12, 124, 77, 77, 77},
        {"long, complete", long_value(), 0, 14, 124, 200, 22, 24},
        {"long, through test state", long_value().left(15), 0, 14, 124, 77, 77, 77},
        {"long, through tvoltage", long_value().left(19), 0, 14, 124, 200, 77, 77},
        {"long, through teff_dc", long_value().left(23), 0, 14, 124, 200, 22, 77},
        {"test signal 1 holds the thermo values", long_value("0001"), 0, 77, 124, 77, 22, 24},
        {"unknown test state holds them too", long_value("0003"), 0, 77, 124, 77, 22, 24},
        {"visible test signal", long_value("0001"), 1, 14, 124, 200, 22, 24},
    };
    for (const auto& c : cases) {
        sensor_rec& r = m.sensors[2];
        r.tsignal = r.speed = r.teff_dc = r.teff_ac = 77;
        r.tvoltage = 77;
        r.tstsig_visible = c.tstsig_visible;
        hooks.calls.clear();

        feed(c.body, 2);

        EXPECT_EQ(r.tsignal, c.tsignal) << c.name;
        EXPECT_EQ(r.speed, c.speed) << c.name;
        EXPECT_EQ(r.tvoltage, c.tvoltage) << c.name;
        EXPECT_EQ(r.teff_dc, c.teff_dc) << c.name;
        EXPECT_EQ(r.teff_ac, c.teff_ac) << c.name;
        EXPECT_EQ(hooks.calls.last(), "write_log_record 2: 1") << c.name;
    }
}

TEST_F(decoder, test_signal_changes_are_noted_once_and_unknown_states_never)
{
    const struct {
        std::vector<const char*> states;
        QStringList notes;
    } cases[] = {
        {{"0000", "0001", "0001", "0000"}, {"Testsignal1 ON", "Testsignal OFF"}},
        {{"0002", "0000"}, {"Testsignal2 ON", "Testsignal OFF"}},
        {{"0003", "0003", "0000"}, {}},
        {{"0001", "0003", "0001"}, {"Testsignal1 ON"}},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        for (const char* state : c.states)
            d.parse_frame(framed(long_value(state)), 0);
        QStringList notes;
        for (const QString& call : h.calls)
            if (call.startsWith("write_log_note 0:"))
                notes << call.mid(17);
        EXPECT_EQ(notes, c.notes) << c.states.size();
    }
}

TEST_F(decoder, a_profile_completes_only_with_blocks_one_to_four_in_order)
{
    struct step {
        int type, b, sensor = 0;
    };
    const struct {
        const char* name;
        std::vector<step> steps;
        QStringList calls;
    } cases[] = {
        {"thermo 1-2-3-4", {{3, 1}, {3, 2}, {3, 3}, {3, 4}}, {"disp_thermosignal 0", "write_log_record 0: 3"}},
        {"speed 1-2-3-4", {{4, 1}, {4, 2}, {4, 3}, {4, 4}}, {"disp_angle_acc 0", "write_log_record 0: 4"}},
        {"1-2-4 is refused, the next cycle completes",
         {{3, 1}, {3, 2}, {3, 4}, {3, 1}, {3, 2}, {3, 3}, {3, 4}},
         {"disp_thermosignal 0", "write_log_record 0: 3"}},
        {"2 while expecting 1", {{3, 2}, {3, 3}, {3, 4}}, {}},
        {"a restarted sequence loses the cycle", {{3, 1}, {3, 2}, {3, 1}, {3, 2}, {3, 3}, {3, 4}}, {}},
        {"blocks 0 and 5 leave the counter", {{3, 1}, {3, 0}, {3, 5}, {3, 2}, {3, 3}, {3, 4}},
         {"disp_thermosignal 0", "write_log_record 0: 3"}},
        {"types count apart", {{3, 1}, {4, 1}, {3, 2}, {4, 2}, {3, 3}, {4, 3}, {4, 4}, {3, 4}},
         {"disp_angle_acc 0", "write_log_record 0: 4", "disp_thermosignal 0", "write_log_record 0: 3"}},
        {"sensors count apart", {{3, 1, 0}, {3, 2, 1}, {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}},
         {"disp_thermosignal 1", "write_log_record 1: 3"}},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        for (const step& s : c.steps)
            d.parse_frame(framed(block(s.type, s.b)), s.sensor);
        EXPECT_EQ(h.calls, c.calls) << c.name;
    }
}

TEST_F(decoder, profile_blocks_fill_their_quarter_and_refused_blocks_store_nothing)
{
    for (int b = 1; b <= 4; ++b)
        feed(block(4, b, 1000 * b));
    feed(block(4, 3, 9000));  // out of sequence

    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(m.sensors[0].speed_profile[i], 1000 * (i / 64 + 1) + i % 64) << i;
    EXPECT_EQ(m.sensors[0].thermo_profile, profile{});
}

TEST_F(decoder, block_number_errors_are_reported)
{
    debug_capture debug;
    feed(block(3, 2));
    EXPECT_EQ(debug.lines, QStringList{"blocknummerfehler thermospannung"});
}

TEST_F(decoder, a_failing_display_or_log_write_never_costs_the_next_cycle)
{
    const struct {
        int type;
        const char* failing;
    } cases[] = {
        {3, "disp_thermosignal"}, {3, "write_log_record"}, {4, "disp_angle_acc"}, {4, "write_log_record"},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        h.failing = c.failing;
        for (int b = 1; b <= 3; ++b)
            d.parse_frame(framed(block(c.type, b)), 0);
        EXPECT_THROW(d.parse_frame(framed(block(c.type, 4)), 0), std::runtime_error) << c.failing;
        EXPECT_EQ(h.calls.size(), 2) << c.failing << ": the log record is written after a failed display";

        h.failing.clear();
        h.calls.clear();
        for (int b = 1; b <= 4; ++b)
            d.parse_frame(framed(block(c.type, b)), 0);
        EXPECT_EQ(h.calls.size(), 2) << c.failing;
    }
}

TEST_F(decoder, a_garbled_block_four_never_costs_the_next_cycle)
{
    for (int b = 1; b <= 3; ++b)
        feed(block(3, b));
    QByteArray garbled = block(3, 4);
    garbled[100] = 'x';
    EXPECT_THROW(feed(garbled), conversion_error);
    EXPECT_TRUE(hooks.calls.isEmpty());

    for (int b = 1; b <= 4; ++b)
        feed(block(3, b));
    EXPECT_EQ(hooks.calls, QStringList({"disp_thermosignal 0", "write_log_record 0: 3"}));
}

TEST_F(decoder, status_frames_short_and_long)
{
    const struct {
        QByteArray body;
        std::int32_t eva_mode, inhibit_state, inhibit_time_left, status_spare;
    } cases[] = {
        {":08V2.1000038001ABCD", 1, 0, 55, 66},
        {":08V2.1000038001ABCD000001012C7F", 0, 1, 300, 127},
    };
    for (const auto& c : cases) {
        sensor_rec& r = m.sensors[3];
        r = sensor_rec{};
        r.eva_mode = 99;
        r.inhibit_state = 5;
        r.inhibit_time_left = 55;
        r.status_spare = 66;
        hooks.calls.clear();

        feed(c.body, 3);

        EXPECT_EQ(r.eva_ver, "V2.10");
        EXPECT_EQ(r.alarm_word, 3);
        EXPECT_EQ(r.error_word, 0x8001);
        EXPECT_TRUE(r.status_valid);
        EXPECT_EQ(r.eva_mode, c.eva_mode) << c.body.size();
        EXPECT_EQ(r.inhibit_state, c.inhibit_state) << c.body.constData();
        EXPECT_EQ(r.inhibit_time_left, c.inhibit_time_left) << c.body.constData();
        EXPECT_EQ(r.status_spare, c.status_spare) << c.body.constData();
        EXPECT_EQ(hooks.calls, QStringList{"eval_sensor_status 3"}) << c.body.constData();
    }
}

TEST_F(decoder, ident_texts_are_taken_as_sent_and_never_include_the_checksum)
{
    feed(":00EVA 4  SN-0001RevB  2025-01-15");
    EXPECT_EQ(m.sensors[0].ident_text, (std::array<QString, 4>{"EVA 4  ", "SN-0001", "RevB  ", "2025-01-15"}));
    feed(":00EVA");
    EXPECT_EQ(m.sensors[0].ident_text, (std::array<QString, 4>{"EVA", "", "", ""}));
}

TEST_F(decoder, write_acknowledges_are_reported)
{
    const struct {
        QByteArray body;
        const char* line;
    } cases[] = {
        {":0701", "write parameter OK"},
        {":0700", "write parameter Not OK"},
        {":0711", "write parameter Not OK"},
        {":071z", "write parameter OK"},
        {":07", "write parameter Not OK"},
    };
    for (const auto& c : cases) {
        debug_capture debug;
        feed(c.body);
        EXPECT_EQ(debug.lines, QStringList{c.line}) << c.body.constData();
    }
}

TEST_F(decoder, frames_are_checked_before_anything_is_stored)
{
    const QByteArray good = framed(":01807D04D5");  // checksum "df"
    const struct {
        const char* name;
        QByteArray frame;
        int sensor;
        int panel_clears;
        QStringList debug;
        bool decoded;
    } cases[] = {
        {"good", good, 0, 1, {}, true},
        {"text after CR LF is dropped", good + "01FFFF", 0, 1, {}, true},
        {"upper-case checksum", ":01807D04D5DF\r\n", 0, 0, {"LRC Error"}, false},
        {"wrong checksum", ":01807D04D5de\r\n", 0, 0, {"LRC Error"}, false},
        {"no colon", good.mid(1), 0, 0, {}, false},
        {"empty", "", 0, 0, {}, false},
        {"ignored type 2", framed(":02807D04D5"), 0, 1, {}, false},
        {"ignored type 5", framed(":05807D04D5"), 0, 1, {}, false},
        {"ignored type 9", framed(":09807D04D5"), 0, 1, {}, false},
        {"unknown sensor", good, 4, 0, {"frame for unknown sensor 4 dropped"}, false},
        {"negative sensor", good, -1, 0, {"frame for unknown sensor -1 dropped"}, false},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        debug_capture debug;
        d.parse_frame(c.frame, c.sensor);
        EXPECT_EQ(h.panel_clears, c.panel_clears) << c.name;
        EXPECT_EQ(debug.lines, c.debug) << c.name;
        EXPECT_EQ(fresh.sensors[0].speed == 124, c.decoded) << c.name;
        EXPECT_EQ(h.calls.isEmpty(), !c.decoded) << c.name;
    }
}

TEST_F(decoder, a_frame_too_short_for_a_checksum_is_a_conversion_error)
{
    debug_capture debug;
    EXPECT_THROW(dec.parse_frame(":\r\n", 0), conversion_error);
    EXPECT_TRUE(debug.lines.isEmpty());
}

TEST_F(decoder, a_conversion_error_stops_the_frame_at_its_field)
{
    const struct {
        const char* name;
        QByteArray body;
        std::int32_t sensor_rec::*written;
        std::int32_t value;
        std::int32_t sensor_rec::*kept;
    } cases[] = {
        {"bad speed digits", ":01807D04ZZ", &sensor_rec::tsignal, 12, &sensor_rec::speed},
        {"teff_ac reaching into the checksum", long_value().left(25), &sensor_rec::teff_dc, 22,
         &sensor_rec::teff_ac},
        {"bad error word", ":08V2.100003800GABCD", &sensor_rec::alarm_word, 3, &sensor_rec::error_word},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        sensor_rec& r = fresh.sensors[0];
        r.*c.kept = 77;

        EXPECT_THROW(d.parse_frame(framed(c.body), 0), conversion_error) << c.name;

        EXPECT_EQ(r.*c.written, c.value) << c.name;
        EXPECT_EQ(r.*c.kept, 77) << c.name;
        EXPECT_FALSE(r.status_valid) << c.name;
        EXPECT_TRUE(h.calls.isEmpty()) << c.name << ": no record, no status evaluation";
    }
}

TEST_F(decoder, a_failing_status_panel_still_decodes_the_frame)
{
    hooks.failing = "clear_status_panel";
    EXPECT_THROW(feed(":01807D04D5"), std::runtime_error);
    EXPECT_EQ(m.sensors[0].speed, 124);
    EXPECT_EQ(hooks.calls, QStringList{"write_log_record 0: 1"});
}

} // namespace
