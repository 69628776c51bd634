#include "acquisition/frame_decoder.h"

#include "acquisition/decoder_test_support.h"

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::testing;

namespace {

QByteArray h4(int v) { return hex4(v); }
QByteArray h2(int v) { return hex2(static_cast<std::int16_t>(v)); }

// Firing order of a V12: A1 B1 A2 B2 ... coded 100 + n and 200 + n; angles 0, 30, 60, ...
int firing(int k) { return (k % 2 ? 200 : 100) + k / 2 + 1; }
int angle(int k) { return 30 * k; }

// The body of a complete parameter frame with every group, cut so that the
// whole frame has `length` characters.
QByteArray param_body(int length, int nendehzahl = 1000, int overspeed = 1150, int bad_at = 0)
{
    QByteArray b = ":06" + h4(9) + h4(0x50) + h4(nendehzahl) + h4(overspeed) + h4(4) + h4(0xFFFF) + h4(2);
    for (int k = 0; k < 24; ++k)
        b += h2(firing(k));
    for (int k = 0; k < 24; ++k)
        b += h4(angle(k));
    b += h4(0x123);                                                    // impoffset, through 179
    b += h4(0xA) + h4(0xB);                                            // test signal, through 187
    b += h2(0x5A) + h4(0x64) + h4(0x96) + h4(0x1F4) + "AC-FW 1.23";    // AC group, through 211
    b += h4(0x11) + h4(0x22) + h4(0x33);                               // alarm impulse, through 223
    b += h4(0x44) + h4(0x55);                                          // effective thermosignal, through 231
    b += h4(0x258) + "SN123456";                                       // inhibit and serial, through 243
    b += h4(0x46);                                                     // DC percentage, through 247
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

    model m;
    recording_hooks hooks;
    frame_decoder dec{m, hooks};
    sensor_rec& r = m.sensors[1];
};

TEST_F(param, the_fixed_part_is_stored_as_sent_even_where_readers_must_bound_it)
{
    feed(param_body(183));
    EXPECT_EQ(r.alarmlevel, 9);
    EXPECT_EQ(r.prealarmlevel, 0x50);
    EXPECT_EQ(r.nendehzahl, 1000);
    EXPECT_EQ(r.overspeed, 1150);
    EXPECT_EQ(r.engine_typ, 4);
    EXPECT_EQ(r.num_cyl, 65535);
    EXPECT_EQ(r.engine_anord, 2);
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(r.zundfolge[k], firing(k)) << k;
        EXPECT_EQ(r.zuendw[k], angle(k)) << k;
    }
    EXPECT_EQ(r.impoffset, 0x123);
    EXPECT_TRUE(r.params_valid);
}

TEST_F(param, each_length_reads_its_groups_and_marks_the_missing_ones)
{
    const struct {
        int length;
        bool tst, ac, aimp, theff, inhibit, dc;
    } cases[] = {
        {183, false, false, false, false, false, false},
        {191, true, false, false, false, false, false},
        {215, true, true, false, false, false, false},
        {227, true, true, true, false, false, false},
        {235, true, true, true, true, false, false},
        {247, true, true, true, true, true, false},
        {251, true, true, true, true, true, true},
    };
    for (const auto& c : cases) {
        preset(r);
        feed(param_body(c.length));

        EXPECT_EQ(r.tst_params, c.tst) << c.length;
        EXPECT_EQ(r.tst_time, c.tst ? 0xA : 7777) << c.length;
        EXPECT_EQ(r.tst_len, c.tst ? 0xB : 7777) << c.length;

        EXPECT_EQ(r.ac_params, c.ac) << c.length;
        EXPECT_EQ(r.impulse_value, c.ac ? 0x5A : 7777) << c.length;
        EXPECT_EQ(r.ialmlevel1, c.ac ? 0x64 : 7777) << c.length;
        EXPECT_EQ(r.ialmlevel2, c.ac ? 0x96 : 7777) << c.length;
        EXPECT_EQ(r.ialmrpm, c.ac ? 0x1F4 : 7777) << c.length;
        EXPECT_EQ(r.eva_ver_ac, c.ac ? "AC-FW 1.23" : "old") << c.length;

        EXPECT_EQ(r.aimp_params, c.aimp) << c.length;
        EXPECT_EQ(r.aimp_del, c.aimp ? 0x11 : 7777) << c.length;
        EXPECT_EQ(r.aimp_len, c.aimp ? 0x22 : 7777) << c.length;
        EXPECT_EQ(r.aimp_level, c.aimp ? 0x33 : 7777) << c.length;

        EXPECT_EQ(r.theff_alm, c.theff ? 0x44 : 9999) << c.length;
        EXPECT_EQ(r.theff_cnt, c.theff ? 0x55 : 9999) << c.length;

        EXPECT_EQ(r.alminhibit, c.inhibit ? 0x258 : 99999) << c.length;
        EXPECT_EQ(r.eva_snr, c.inhibit ? "SN123456" : "inactive") << c.length;

        EXPECT_EQ(r.dc_percent_valid, c.dc) << c.length;
        EXPECT_EQ(r.dc_percent, c.dc ? 0x46 : 7777) << c.length;
    }
}

TEST_F(param, speed_limits_set_the_gauge_and_the_log_scale)
{
    const struct {
        int nendehzahl, overspeed;
        QStringList calls;
        double rpm_factor;
        const char* rpm_unit;
    } cases[] = {
        {10, 10, {"gauge_range 1:120/13"}, 1, "RPM"},
        {11, 11, {"first_section_end 1:11", "second_section_end 1:11", "gauge_range 1:120/13"}, 1, "RPM"},
        {1000, 1150, {"first_section_end 1:1000", "second_section_end 1:1150", "gauge_range 1:1400/9"}, 0.1,
         "RPM /10"},
        {300, 350, {"first_section_end 1:300", "second_section_end 1:350", "gauge_range 1:700/8"}, 0.2, "RPM /5"},
    };
    for (const auto& c : cases) {
        hooks.calls.clear();
        feed(param_body(183, c.nendehzahl, c.overspeed));
        EXPECT_EQ(hooks.calls, c.calls) << c.overspeed;
        EXPECT_EQ(r.rpm_factor, c.rpm_factor) << c.overspeed;
        EXPECT_EQ(r.rpm_unit, c.rpm_unit) << c.overspeed;
    }
}

TEST_F(param, a_requested_log_is_created_once_with_the_first_parameter_frame)
{
    const struct {
        std::int16_t log_state;
        int createlogs;
        std::int16_t after;
    } cases[] = {{0, 0, 0}, {1, 1, 2}, {2, 0, 2}};
    for (const auto& c : cases) {
        r.log_state = c.log_state;
        hooks.calls.clear();
        feed(param_body(251));
        feed(param_body(251));
        EXPECT_EQ(hooks.calls.count("createlog 1"), c.createlogs) << c.log_state;
        EXPECT_EQ(r.log_state, c.after) << c.log_state;
    }
}

TEST_F(param, a_failing_createlog_still_marks_the_log_open_and_the_parameters_valid)
{
    r.log_state = 1;
    hooks.failing = "createlog";
    EXPECT_THROW(feed(param_body(251)), std::runtime_error);
    EXPECT_EQ(r.log_state, 2);
    EXPECT_TRUE(r.params_valid);

    hooks.failing.clear();
    hooks.calls.clear();
    feed(param_body(251));
    EXPECT_EQ(hooks.calls.count("createlog 1"), 0);
}

TEST_F(param, a_conversion_error_keeps_what_was_read_and_skips_the_rest)
{
    const struct {
        const char* name;
        int bad_at;
        bool tst_params, ac_params, params_valid;
        std::int32_t overspeed;
    } cases[] = {
        {"bad overspeed", 17, false, true, false, 0},
        {"bad AC level 2", 195, true, false, false, 1150},
    };
    for (const auto& c : cases) {
        model fresh;
        recording_hooks h;
        frame_decoder d(fresh, h);
        sensor_rec& s = fresh.sensors[1];
        s.log_state = 1;
        s.ac_params = true;

        EXPECT_THROW(d.parse_frame(framed(param_body(251, 1000, 1150, c.bad_at)), 1), conversion_error) << c.name;

        EXPECT_EQ(s.nendehzahl, 1000) << c.name;
        EXPECT_EQ(s.overspeed, c.overspeed) << c.name;
        EXPECT_EQ(s.tst_params, c.tst_params) << c.name;
        EXPECT_EQ(s.ac_params, c.ac_params) << c.name;
        EXPECT_EQ(s.params_valid, c.params_valid) << c.name;
        EXPECT_EQ(s.rpm_unit, "") << c.name;
        EXPECT_EQ(s.log_state, 1) << c.name;
        EXPECT_EQ(h.calls.count("createlog 1"), 0) << c.name;
    }
}

} // namespace
