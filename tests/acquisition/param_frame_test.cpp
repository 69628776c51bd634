/*
 * Feeds type 06 parameter frames for sensor index 1 and checks what frame_decoder stores in its
 * record and which hooks it calls. param_body builds a full frame body and cuts it to a chosen
 * whole-frame length, so each optional group is either present or missing. preset puts 7777 into
 * the fields that a short frame may leave alone. The suites cover the fixed part, the groups each
 * length brings, the gauge and log scale derived from rated speed and overspeed, the answer to a
 * log request, and conversion errors partway through a frame.
 */
#include "acquisition/frame_decoder.h"

#include "acquisition/decoder_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;
using namespace vesk::testing;

namespace {

QByteArray h4(int v) { return hex4(v); }
// Two hex digits, with the value passed on as a 16-bit integer.
QByteArray h2(int v) { return hex2(static_cast<std::int16_t>(v)); }

// Firing order of a V12: A1 B1 A2 B2 ... coded 100 + n and 200 + n; angles 0, 30, 60, ...
int firing(int k) { return (k % 2 ? 200 : 100) + k / 2 + 1; }
int angle(int k) { return 30 * k; }

// The body of a complete parameter frame with every group, cut so that the
// whole frame has `length` characters.
QByteArray param_body(int length, int rated_speed = 1000, int overspeed = 1150, int bad_at = 0)
{
    // The fixed part opens with seven four-digit words, which the fixed-part test reads as alarm
    // and prealarm level, rated speed, overspeed, engine type, cylinder count and layout.
    QByteArray b = ":06" + h4(9) + h4(0x50) + h4(rated_speed) + h4(overspeed) + h4(4) + h4(0xFFFF) + h4(2);
    for (int k = 0; k < 24; ++k)
        b += h2(firing(k));
    for (int k = 0; k < 24; ++k)
        b += h4(angle(k));
    b += h4(0x123);                                                 // impoffset, through 179
    b += h4(0xA) + h4(0xB);                                         // test signal, through 187
    b += h2(0x5A) + h4(0x64) + h4(0x96) + h4(0x1F4) + "AC-FW 1.23"; // AC group, through 211
    b += h4(0x11) + h4(0x22) + h4(0x33);                            // alarm impulse, through 223
    b += h4(0x44) + h4(0x55);                                       // effective thermosignal, through 231
    b += h4(0x258) + "SN123456";                                    // inhibit and serial, through 243
    b += h4(0x46);                                                  // DC percentage, through 247
    // framed adds two checksum characters and CR LF, hence length - 4. Length 183 gives a
    // 179-character body that ends with impoffset.
    b.truncate(length - 4);
    if (bad_at)
        b[bad_at - 1] = 'g';
    return b;
}

class param : public ::testing::Test {
protected:
    // Every field a frame may leave alone holds a value no frame here sends.
    void preset(sensor_rec& r)
    {
        r.tst_time = r.tst_len = r.impulse_value = r.ialmlevel1 = r.ialmlevel2 = r.ialmrpm = 7777;
        r.aimp_del = r.aimp_len = r.aimp_level = r.dc_percent = 7777;
        r.eva_ver_ac = "old";
        r.tst_params = r.ac_params = r.aimp_params = r.dc_percent_valid = true;
    }
    void feed(const QByteArray& body) { dec.parse_frame(framed(body), 1); }
    // The way a channel start and an earlier parameter frame leave sensor 2's log.
    void bring_to(log_request state)
    {
        // none needs no call. request(1) makes the state requested, and parameters_arrived(1)
        // moves it on to open.
        if (state == log_request::none)
            return;
        requests.request(1);
        if (state == log_request::open)
            requests.parameters_arrived(1);
    }

    model m;
    recording_hooks hooks;
    log_requests requests;
    frame_decoder dec{m, m, hooks, requests};
    // Bound after m is built, since members initialise in declaration order.
    sensor_rec& r = m.sensors[1];
};

TEST_F(param, the_fixed_part_is_stored_as_sent_even_where_readers_must_bound_it)
{
    feed(param_body(183));
    EXPECT_EQ(r.alarmlevel, 9);
    EXPECT_EQ(r.prealarmlevel, 0x50);
    EXPECT_EQ(r.rated_speed, 1000);
    EXPECT_EQ(r.overspeed, 1150);
    EXPECT_EQ(r.engine_typ, 4);
    // 0xFFFF is kept as 65535; the decoder applies no bound.
    EXPECT_EQ(r.num_cyl, 65535);
    EXPECT_EQ(r.engine_layout, 2);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(r.firing_order[k], firing(k)) << k;
        EXPECT_EQ(r.firing_angle[k], angle(k)) << k;
    }
    EXPECT_EQ(r.impoffset, 0x123);
    EXPECT_TRUE(r.params_valid);
}

struct length_case {
    const char* name;
    int length;
    bool tst, ac, aimp, theff, inhibit, dc;
};

void PrintTo(const length_case& c, std::ostream* os) { *os << c.name; }

// Each length is 183 plus the groups that fit whole: 8 characters for the test signal, 24 for the
// AC group, 12 for the alarm impulse, 8 for the effective thermosignal, 12 for inhibit time and
// serial, and 4 for the DC percentage.
const length_case kLengthCases[] = {
    {"183_fixed_part_only", 183, false, false, false, false, false, false},
    {"191_with_the_test_signal", 191, true, false, false, false, false, false},
    {"215_with_the_ac_group", 215, true, true, false, false, false, false},
    {"227_with_the_alarm_impulse", 227, true, true, true, false, false, false},
    {"235_with_the_effective_thermosignal", 235, true, true, true, true, false, false},
    {"247_with_inhibit_time_and_serial_number", 247, true, true, true, true, true, false},
    {"251_with_the_dc_percentage", 251, true, true, true, true, true, true},
};

class param_lengths : public param, public ::testing::WithParamInterface<length_case> {};

TEST_P(param_lengths, read_their_groups_and_mark_the_missing_ones)
{
    const length_case& c = GetParam();
    preset(r);
    feed(param_body(c.length));

    // A missing flagged group clears its flag and leaves its fields at the preset 7777.
    EXPECT_EQ(r.tst_params, c.tst);
    EXPECT_EQ(r.tst_time, c.tst ? 0xA : 7777);
    EXPECT_EQ(r.tst_len, c.tst ? 0xB : 7777);

    EXPECT_EQ(r.ac_params, c.ac);
    EXPECT_EQ(r.impulse_value, c.ac ? 0x5A : 7777);
    EXPECT_EQ(r.ialmlevel1, c.ac ? 0x64 : 7777);
    EXPECT_EQ(r.ialmlevel2, c.ac ? 0x96 : 7777);
    EXPECT_EQ(r.ialmrpm, c.ac ? 0x1F4 : 7777);
    EXPECT_EQ(r.eva_ver_ac, c.ac ? "AC-FW 1.23" : "old");

    EXPECT_EQ(r.aimp_params, c.aimp);
    EXPECT_EQ(r.aimp_del, c.aimp ? 0x11 : 7777);
    EXPECT_EQ(r.aimp_len, c.aimp ? 0x22 : 7777);
    EXPECT_EQ(r.aimp_level, c.aimp ? 0x33 : 7777);

    // Groups without a flag are filled in when missing: theff_alm and theff_cnt become 9999,
    // alminhibit 99999 and eva_snr inactive, none of which preset sets.
    EXPECT_EQ(r.theff_alm, c.theff ? 0x44 : 9999);
    EXPECT_EQ(r.theff_cnt, c.theff ? 0x55 : 9999);

    EXPECT_EQ(r.alminhibit, c.inhibit ? 0x258 : 99999);
    EXPECT_EQ(r.eva_snr, c.inhibit ? "SN123456" : "inactive");

    EXPECT_EQ(r.dc_percent_valid, c.dc);
    EXPECT_EQ(r.dc_percent, c.dc ? 0x46 : 7777);
}

INSTANTIATE_TEST_SUITE_P(param, param_lengths, ::testing::ValuesIn(kLengthCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct speed_limit_case {
    const char* name;
    int rated_speed, overspeed;
    QStringList calls;
    double rpm_factor;
    const char* rpm_unit;
};

void PrintTo(const speed_limit_case& c, std::ostream* os) { *os << c.name; }

// Limits of 10 make no section end calls, while limits of 11 make both. Every row sets the gauge
// range, and the rpm factor and unit follow the overspeed.
const speed_limit_case kSpeedLimitCases[] = {
    {"limits_of_10_keep_the_section_ends", 10, 10, {"gauge_range 1:120/13"}, 1, "RPM"},
    {"limits_of_11_set_them",
     11,
     11,
     {"first_section_end 1:11", "second_section_end 1:11", "gauge_range 1:120/13"},
     1,
     "RPM"},
    {"overspeed_1150",
     1000,
     1150,
     {"first_section_end 1:1000", "second_section_end 1:1150", "gauge_range 1:1400/9"},
     0.1,
     "RPM /10"},
    {"overspeed_350",
     300,
     350,
     {"first_section_end 1:300", "second_section_end 1:350", "gauge_range 1:700/8"},
     0.2,
     "RPM /5"},
};

class param_speed_limits : public param, public ::testing::WithParamInterface<speed_limit_case> {};

TEST_P(param_speed_limits, set_the_gauge_and_the_log_scale)
{
    const speed_limit_case& c = GetParam();
    feed(param_body(183, c.rated_speed, c.overspeed));
    EXPECT_EQ(hooks.calls, c.calls);
    EXPECT_EQ(r.rpm_factor, c.rpm_factor);
    EXPECT_EQ(r.rpm_unit, c.rpm_unit);
}

INSTANTIATE_TEST_SUITE_P(param, param_speed_limits, ::testing::ValuesIn(kSpeedLimitCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct log_request_case {
    const char* name;
    log_request before;
    int createlogs;
    log_request after;
};

void PrintTo(const log_request_case& c, std::ostream* os) { *os << c.name; }

const log_request_case kLogRequestCases[] = {
    {"none_requested", log_request::none, 0, log_request::none},
    {"requested", log_request::requested, 1, log_request::open},
    {"already_open", log_request::open, 0, log_request::open},
};

class param_log_requests : public param, public ::testing::WithParamInterface<log_request_case> {};

TEST_P(param_log_requests, are_answered_once_with_the_first_parameter_frame)
{
    const log_request_case& c = GetParam();
    // Two identical frames are sent. Only a requested log is created, and only by the first frame,
    // which leaves the log open.
    bring_to(c.before);
    feed(param_body(251));
    feed(param_body(251));
    EXPECT_EQ(hooks.calls.count("createlog 1"), c.createlogs);
    EXPECT_EQ(requests.state(1), c.after);
}

INSTANTIATE_TEST_SUITE_P(param, param_log_requests, ::testing::ValuesIn(kLogRequestCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(param, a_failing_createlog_still_marks_the_log_open_and_the_parameters_valid)
{
    requests.request(1);
    hooks.failing = "createlog";
    // The failure reaches the caller after the log was marked open and the parameters valid, so
    // the next frame does not retry createlog.
    EXPECT_THROW(feed(param_body(251)), std::runtime_error);
    EXPECT_EQ(requests.state(1), log_request::open);
    EXPECT_TRUE(r.params_valid);

    hooks.failing.clear();
    hooks.calls.clear();
    feed(param_body(251));
    EXPECT_EQ(hooks.calls.count("createlog 1"), 0);
}

struct bad_field_case {
    const char* name;
    int bad_at;
    bool tst_params, ac_params, params_valid;
    std::int32_t overspeed;
};

void PrintTo(const bad_field_case& c, std::ostream* os) { *os << c.name; }

const bad_field_case kBadFieldCases[] = {
    {"bad_overspeed", 17, false, true, false, 0},
    {"bad_ac_level_2", 195, true, false, false, 1150},
};

class param_conversion_errors : public param, public ::testing::WithParamInterface<bad_field_case> {};

TEST_P(param_conversion_errors, keep_what_was_read_and_skip_the_rest)
{
    const bad_field_case& c = GetParam();
    requests.request(1);
    // A pending log request and a set ac_params show what an aborted frame leaves behind.
    r.ac_params = true;

    EXPECT_THROW(feed(param_body(251, 1000, 1150, c.bad_at)), conversion_error);

    EXPECT_EQ(r.rated_speed, 1000);
    // Fields before the bad one are stored: rated speed always, and overspeed only when the error
    // lies further on. The group holding the error clears its flag, while a group never reached
    // keeps its old flag. params_valid, the rpm unit and the log answer stay unset, so they follow
    // only after every present group was read.
    EXPECT_EQ(r.overspeed, c.overspeed);
    EXPECT_EQ(r.tst_params, c.tst_params);
    EXPECT_EQ(r.ac_params, c.ac_params);
    EXPECT_EQ(r.params_valid, c.params_valid);
    EXPECT_EQ(r.rpm_unit, "");
    EXPECT_EQ(requests.state(1), log_request::requested);
    EXPECT_EQ(hooks.calls.count("createlog 1"), 0);
}

INSTANTIATE_TEST_SUITE_P(param, param_conversion_errors, ::testing::ValuesIn(kBadFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
