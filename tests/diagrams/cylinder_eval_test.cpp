/*
 * Tests cylinder_eval, which turns one cycle's sample profile into a value per cylinder position
 * and that value's difference from the cycle mean. The quantity is either speed, derived from
 * counter ticks, or thermosignal, scaled by an alarm-level divisor. Results come in firing order
 * or by cylinder number. Each position reads a window of samples around the index of its firing
 * angle. Helpers build sensor records and tables prefilled with sentinels, so entries the call
 * leaves alone can be told from written ones. Parameterised suites pin down which sample each
 * position reads and what untrusted inputs may change; two hand-worked cases trace every window,
 * rounding and the mean.
 */
#include "diagrams/cylinder_eval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

using namespace vesk;

namespace {

// Sentinels chosen away from every result the tests expect; an entry still holding them was not
// written.
constexpr std::int32_t kSentinel = 7777;
constexpr double kSentinelDiff = 0.25;

struct tables {
    cylinder_value_table values;
    cylinder_diff_table diffs;
    tables()
    {
        values.fill(kSentinel);
        diffs.fill(kSentinelDiff);
    }
};

// The two vectors must have the same length, since angles is indexed by the firing positions. Each
// angle is the step from the previous firing, and the first is added too.
sensor_rec engine(std::int32_t typ, std::int32_t layout, std::vector<std::int32_t> firing,
                  std::vector<std::int32_t> angles)
{
    sensor_rec r;
    r.engine_typ = typ;
    r.engine_layout = layout;
    r.num_cyl = std::int32_t(firing.size());
    for (std::size_t k = 0; k < firing.size(); ++k) {
        r.firing_order[k] = firing[k];
        r.firing_angle[k] = angles[k];
    }
    r.eva_ver = QStringLiteral("V2.10"); // 0.4 us ticks
    r.alarmlevel = 3;                    // 100 counts are 100 %
    return r;
}

// The worked example: four-stroke in-line, six cylinders.
sensor_rec six_in_line(std::int32_t first_angle = 0)
{
    // Firings fall at 0, 120, ... 600 of 720 degrees. With index angle * 255 / 720, rounded to
    // even, that gives 0, 42.5→42, 85, 127.5→128, 170, 212.5→212.
    return engine(4, 4, {1, 5, 3, 6, 2, 4}, {first_angle, 120, 120, 120, 120, 120});
}

// The first firing gets first and each later one the same step, so n firings cover (n - 1) * step
// degrees after the first.
std::vector<std::int32_t> every(std::int32_t step, int n, std::int32_t first = 0)
{
    std::vector<std::int32_t> v(n, step);
    v[0] = first;
    return v;
}

// The sample index of each position, observed from outside: with a window of
// one sample, sample i reading i % and an offset of 0, a position's difference
// is its index minus the cycle mean 128 (32640 / 256 = 127.5, rounded to even).
std::vector<int> sample_indexes(const sensor_rec& rec, result_order order)
{
    profile ramp{};
    // Sample i holds i, so a position's value reveals which sample it read.
    for (int i = 0; i < kProfileSamples; ++i)
        ramp[i] = i;
    tables t;
    cylinder_eval(rec, cylinder_quantity::thermosignal, order, ramp, 0, 0, t.values, t.diffs);
    std::vector<int> idx;
    for (int k = 0; k < std::clamp(rec.num_cyl, 0, kMaxCylinders); ++k)
        idx.push_back(int(t.diffs[k]) + 128);
    return idx;
}

struct index_case {
    std::string name;
    sensor_rec rec;
    result_order order;
    std::vector<int> indexes;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const index_case& c, std::ostream* os) { *os << c.name; }

class positions : public testing::TestWithParam<index_case> {};

} // namespace

TEST_P(positions, each_position_reads_the_sample_of_its_firing_angle)
{
    EXPECT_EQ(sample_indexes(GetParam().rec, GetParam().order), GetParam().indexes);
}

// Cylinder order places each cylinder's firing index at its number. In the worked engine, cylinder
// 2 fires fifth (480 degrees, 170) and cylinder 5 second (42). With a first angle of 90, the first
// firing lands on 90 * 255 / 720 = 31.9→32. In the two-stroke case the cycle is 360 degrees, so B2
// at 270 reads 191.25→191. Names double as test names, so they must stay valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    cylinder_eval, positions,
    testing::Values(
        index_case{"worked_example_firing_order", six_in_line(), result_order::firing, {0, 42, 85, 128, 170, 212}},
        index_case{
            "worked_example_cylinder_order", six_in_line(), result_order::cylinder_number, {0, 170, 85, 212, 42, 128}},
        // the sum of angles includes firing_angle(0): the last firing lies at 690 degrees
        index_case{
            "first_angle_90_shifts_every_firing", six_in_line(90), result_order::firing, {32, 74, 117, 159, 202, 244}},
        // A m has position 2m - 1 and B m position 2m
        index_case{"v16_bank_codes_cylinder_order",
                   engine(4, 2, {101, 208, 104, 202, 103, 207, 105, 201, 108, 203, 106, 204, 102, 205, 107, 206},
                          every(45, 16)),
                   result_order::cylinder_number,
                   {0, 112, 191, 48, 64, 143, 32, 175, 96, 207, 159, 239, 223, 80, 128, 16}},
        // codes 100 and 200 name no cylinder: B1 and A2 keep angle 0 (two-stroke, 360 degrees)
        index_case{"v_bank_codes_100_and_200_fill_no_position",
                   engine(2, 2, {101, 100, 200, 202}, every(90, 4)),
                   result_order::cylinder_number,
                   {0, 0, 0, 191}},
        index_case{"v_plain_numbers_as_in_line",
                   engine(4, 2, {1, 5, 3, 6, 2, 4}, every(120, 6)),
                   result_order::cylinder_number,
                   {0, 170, 85, 212, 42, 128}},
        index_case{"other_arrangement_cylinder_order_all_at_zero",
                   engine(4, 3, {1, 5, 3, 6, 2, 4}, every(120, 6)),
                   result_order::cylinder_number,
                   {0, 0, 0, 0, 0, 0}},
        index_case{"other_arrangement_firing_order_still_by_angle",
                   engine(4, 3, {1, 5, 3, 6, 2, 4}, every(120, 6)),
                   result_order::firing,
                   {0, 42, 85, 128, 170, 212}},
        // cylinder 1 fired twice: the later firing counts; cylinder 3 by none
        index_case{"last_of_two_firings_counts",
                   engine(4, 4, {1, 1, 2}, every(120, 3)),
                   result_order::cylinder_number,
                   {42, 85, 0}}),
    [](const testing::TestParamInfo<index_case>& info) { return info.param.name; });

TEST(cylinder_eval, window_wraps_at_the_start_and_is_one_undivided_sample_at_the_end)
{
    // Samples of the expected window read 600 ticks, all others far more: a
    // missing sample or an extra one moves the average away from 600.
    const struct {
        const char* name;
        std::int32_t angle; // one cylinder, four-stroke: index angle * 255 / 720
        std::int16_t w;
        std::vector<int> window;
        std::int32_t speed;
    } cases[] = {
        {"wrap at the start", 3, 2, {255, 0, 1, 2, 3}, 977},                // idx 1
        {"full window at the end", 714, 2, {251, 252, 253, 254, 255}, 977}, // idx 253
        {"single sample at the end", 717, 2, {254}, 977},                   // idx 254
        {"half-width 0", 360, 0, {128}, 977},
    };
    for (const auto& c : cases) {
        // One cylinder at the given angle; only its window decides the speed.
        sensor_rec rec = engine(4, 4, {1}, {c.angle});
        profile x;
        // Every sample outside the expected window reads 100000 ticks, far from 600.
        x.fill(100000);
        for (int i : c.window)
            x[i] = 600;
        tables t;
        cylinder_eval(rec, cylinder_quantity::speed, result_order::firing, x, c.w, 479, t.values, t.diffs);
        EXPECT_EQ(t.values[0], c.speed) << c.name; // 60 / (600 * 256 * 0.4 us) = 976.6
    }
}

TEST(cylinder_eval, counter_tick_is_0_4_us_only_for_a_2_in_second_place)
{
    const struct {
        const char* eva_ver;
        double tick;
    } cases[] = {
        {"V2.10", 4.0E-7}, {"12", 4.0E-7}, {"V3.10", 3.33E-7}, {"V", 3.33E-7}, {"", 3.33E-7}, {"Vx2", 3.33E-7},
    };
    for (const auto& c : cases)
        EXPECT_EQ(counter_tick(QString::fromLatin1(c.eva_ver)), c.tick) << c.eva_ver;
}

// Case A, worked out by hand: the worked-example engine in firing order, 0.4 us
// ticks, half-width 2. Windows (average -> speed -> value, hundredths):
//   0: idx 0, samples 254..2 = 1200,1200,1000,1000,1000: 1080 -> 542.53 -> 543, 54253
//   1: idx 42, 40..44 = 1250: 468.75 -> 469, 46875
//   2: idx 85, 83..87 = 800: 732.42 -> 732, 73242
//   3: idx 128, 126..130 = 146: 4013.27 -> above 4000: 4000, 0
//   4: idx 170, 168..172 = 1000,1000,1001,1000,1000: 5001 / 5 = 1000.2 -> 1000 -> 585.94 -> 586, 58594
//   5: idx 212, 210..214 = 2000: 292.97 -> 293, 29297
// Cycle: every other sample 1000, and x(100) = 259, so S = 256640 and
// S / 256 = 1002.5, rounded to even 1002 (1003 would give 58418 below);
// mean100 = 60 / (1002 * 256 * 0.4 us) * 100 = 58476.8 -> 58477.
// Differences (value100 - 58477) / 100.
TEST(cylinder_eval, speed_case_worked_by_hand)
{
    profile x;
    x.fill(1000);
    x[254] = x[255] = 1200;
    auto fill = [&](int from, int to, std::int32_t v) {
        for (int i = from; i <= to; ++i)
            x[i] = v;
    };
    fill(40, 44, 1250);
    fill(83, 87, 800);
    fill(126, 130, 146);
    // The single 1001 makes the window sum 5001, so the average is a fraction and is rounded
    // before the speed is computed.
    x[170] = 1001;
    fill(210, 214, 2000);
    x[100] = 259;

    tables t;
    cylinder_eval(six_in_line(), cylinder_quantity::speed, result_order::firing, x, 2, 479, t.values, t.diffs);

    const std::int32_t values[] = {543, 469, 732, 4000, 586, 293};
    const double diffs[] = {-42.24, -116.02, 147.65, -584.77, 1.17, -291.8};
    // Only the six positions of this engine are written; all later entries keep their sentinels.
    for (int k = 0; k < kMaxCylinders; ++k) {
        EXPECT_EQ(t.values[k], k < 6 ? values[k] : kSentinel) << k;
        EXPECT_DOUBLE_EQ(t.diffs[k], k < 6 ? diffs[k] : kSentinelDiff) << k;
    }
}

// Case B, worked out by hand: a four-stroke V8 with bank codes in cylinder
// order; firing A1 B2 A3 B4 A2 B1 A4 B3 every 90 degrees. Position (cylinder),
// its angle and index: 0 (A1) 0 -> 0; 1 (B1) 450 -> 159; 2 (A2) 360 -> 128;
// 3 (B2) 90 -> 32; 4 (A3) 180 -> 64; 5 (B3) 630 -> 223; 6 (A4) 540 -> 191;
// 7 (B4) 270 -> 96. Offset 479, code 2 at a valid 80 %: D = 50 * 80 / 100 = 40,
// so t = |x - 479| * 2.5, rounded to even. Half-width 1:
//   0: 255,0,1 = 519 x3: 100,100,100 -> 100
//   1: 158..160 = 578,579,580: 247.5 -> 248, 250, 252.5 -> 252; 750 / 3 = 250 -> value 200
//   2: 127..129 = 480,481,479: 2.5 -> 2, 5, 0; 7 / 3 -> 2
//   3: 31..33 = 439,459,479: 100, 50, 0 -> 50
//   4: 63..65 = 523,523,524: 110, 110, 112.5 -> 112; 332 / 3 -> 111
//   5: 222..224 = 559,559,560: 200, 200, 202.5 -> 202; 602 / 3 -> 201 -> value 200
//   6: 190..192 = 499,500,501: 50, 52.5 -> 52, 55; 157 / 3 -> 52
//   7: 95..97 = 479: 0
// All other samples 479, except x(10) = 634 (387.5) and x(11) = 480 (2.5).
// Running total in sample order, rounded to even after each addition:
// 100, 200, 587.5 -> 588, 590.5 -> 590, 690, 740, 850, 960, 1072.5 -> 1072,
// 1074.5 -> 1074, 1079, 1326.5 -> 1326, 1576, 1828.5 -> 1828, 1878,
// 1930.5 -> 1930, 1985, 2185, 2385, 2587.5 -> 2588, 2688; 2688 / 256 = 10.5 -> 10
// (without the rounding at each step the total would be 2690, mean 11).
TEST(cylinder_eval, thermosignal_case_worked_by_hand)
{
    // Firing order A1 B2 A3 B4 A2 B1 A4 B3, 90 degrees apart, read back by cylinder number.
    sensor_rec rec = engine(4, 2, {101, 202, 103, 204, 102, 201, 104, 203}, every(90, 8));
    rec.alarmlevel = 2;
    rec.dc_percent = 80;
    rec.dc_percent_valid = true;
    profile x;
    x.fill(479);
    // The start index wraps modulo the profile length, so put(255, …) also fills samples 0 and 1.
    auto put = [&](int from, std::vector<std::int32_t> v) {
        for (std::size_t j = 0; j < v.size(); ++j)
            x[(from + j) % kProfileSamples] = v[j];
    };
    put(255, {519, 519, 519});
    put(158, {578, 579, 580});
    put(127, {480, 481, 479});
    put(31, {439, 459, 479});
    put(63, {523, 523, 524});
    put(222, {559, 559, 560});
    put(190, {499, 500, 501});
    put(10, {634, 480});

    tables t;
    cylinder_eval(rec, cylinder_quantity::thermosignal, result_order::cylinder_number, x, 1, 479, t.values, t.diffs);

    const std::int32_t values[] = {100, 200, 2, 50, 111, 200, 52, 0};
    const double diffs[] = {90, 240, -8, 40, 101, 191, 42, -10};
    for (int k = 0; k < kMaxCylinders; ++k) {
        EXPECT_EQ(t.values[k], k < 8 ? values[k] : kSentinel) << k;
        // The expected differences are whole numbers, so exact equality holds.
        EXPECT_EQ(t.diffs[k], k < 8 ? diffs[k] : kSentinelDiff) << k;
    }
}

TEST(cylinder_eval, alarm_level_divisor_uses_dc_percent_only_when_received)
{
    // 520 - 479 = 41 counts: 4100 / (50 * 80 / 100) = 102.5 -> 102; 4100 / 50 = 82
    for (const bool valid : {true, false}) {
        sensor_rec rec = engine(4, 4, {1}, {0});
        rec.alarmlevel = 2;
        rec.dc_percent = 80;
        rec.dc_percent_valid = valid;
        profile x;
        x.fill(520);
        tables t;
        cylinder_eval(rec, cylinder_quantity::thermosignal, result_order::firing, x, 2, 479, t.values, t.diffs);
        EXPECT_EQ(t.values[0], valid ? 102 : 82) << valid;
        EXPECT_EQ(t.diffs[0], 0) << valid; // every sample alike: the value is the mean
    }
}

namespace {

// Which entries a limit case may change for positions below the clamped cylinder count.
enum class outcome {
    both_kept,  // nothing written
    diffs_kept, // values written, differences kept
    written,    // every position written
};

struct limit_case {
    std::string name;
    cylinder_quantity quantity;
    // Changes the worked-example record, the profile of 1000s and the half-width of 2 to set up
    // one limit case.
    std::function<void(sensor_rec&, profile&, std::int16_t& w)> setup;
    outcome expect;
    std::vector<int> kept = {}; // positions that keep both entries when the rest is written
};

void PrintTo(const limit_case& c, std::ostream* os) { *os << c.name; }

class limits : public testing::TestWithParam<limit_case> {};

} // namespace

// Values from frames are untrusted; whatever they are, the tables keep whole entries.
TEST_P(limits, untrusted_parameters_leave_whole_entries)
{
    const limit_case& c = GetParam();
    sensor_rec rec = six_in_line();
    profile x;
    x.fill(1000);
    std::int16_t w = 2;
    c.setup(rec, x, w);
    tables t;
    cylinder_eval(rec, c.quantity, result_order::cylinder_number, x, w, 479, t.values, t.diffs);

    // Positions from the clamped count on must always keep both sentinels; a negative count clamps
    // to 0.
    const int n = std::clamp(rec.num_cyl, 0, kMaxCylinders);
    for (int k = 0; k < kMaxCylinders; ++k) {
        // Whatever the inputs, no difference may be NaN or infinite, neither a sentinel nor a
        // written entry.
        ASSERT_TRUE(std::isfinite(t.diffs[k])) << k;
        const bool kept =
            k >= n || c.expect == outcome::both_kept || std::find(c.kept.begin(), c.kept.end(), k) != c.kept.end();
        if (kept) {
            EXPECT_EQ(t.values[k], kSentinel) << k;
            EXPECT_EQ(t.diffs[k], kSentinelDiff) << k;
            continue;
        }
        EXPECT_NE(t.values[k], kSentinel) << k;
        // Each written value must differ from the sentinel. In diffs_kept cases the difference
        // must keep its sentinel; otherwise it must be overwritten too.
        if (c.expect == outcome::diffs_kept)
            EXPECT_EQ(t.diffs[k], kSentinelDiff) << k;
        else
            EXPECT_NE(t.diffs[k], kSentinelDiff) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    cylinder_eval, limits,
    testing::Values(limit_case{"cylinders_65535_limited_to_24", cylinder_quantity::speed,
                               [](sensor_rec& r, profile&, std::int16_t&) { r.num_cyl = 65535; }, outcome::written},
                    limit_case{"negative_cylinder_count_writes_nothing", cylinder_quantity::speed,
                               [](sensor_rec& r, profile&, std::int16_t&) { r.num_cyl = -3; }, outcome::both_kept},
                    limit_case{"alarm_level_code_9", cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile&, std::int16_t&) { r.alarmlevel = 9; }, outcome::both_kept},
                    limit_case{"alarm_level_code_negative", cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile&, std::int16_t&) { r.alarmlevel = -1; }, outcome::both_kept},
                    limit_case{"dc_percent_0", cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile&, std::int16_t&) {
                                   r.dc_percent = 0;
                                   r.dc_percent_valid = true;
                               },
                               outcome::both_kept},
                    limit_case{"dc_percent_negative", cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile&, std::int16_t&) {
                                   r.dc_percent = -80;
                                   r.dc_percent_valid = true;
                               },
                               outcome::both_kept},
                    limit_case{"smallest_divisor_and_extreme_samples", cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile& x, std::int16_t&) {
                                   r.alarmlevel = 1;
                                   r.dc_percent = 1;
                                   r.dc_percent_valid = true;
                                   for (int i = 0; i < kProfileSamples; ++i)
                                       x[i] = i % 2 ? std::numeric_limits<std::int32_t>::max()
                                                    : std::numeric_limits<std::int32_t>::min();
                               },
                               outcome::written},
                    limit_case{"speed_samples_all_zero", cylinder_quantity::speed,
                               [](sensor_rec&, profile& x, std::int16_t&) { x.fill(0); }, outcome::diffs_kept},
                    limit_case{"speed_samples_negative", cylinder_quantity::speed,
                               [](sensor_rec&, profile& x, std::int16_t&) { x.fill(-1000); }, outcome::diffs_kept},
                    limit_case{"speed_samples_at_the_32_bit_limits", cylinder_quantity::speed,
                               [](sensor_rec&, profile& x, std::int16_t&) {
                                   x.fill(std::numeric_limits<std::int32_t>::max());
                                   x[0] = std::numeric_limits<std::int32_t>::min();
                               },
                               outcome::written},
                    // cylinder 5 fires at 800 degrees and cylinder 2 at -760: their
                    // positions keep their entries
                    limit_case{"angles_outside_the_cycle",
                               cylinder_quantity::speed,
                               [](sensor_rec& r, profile&, std::int16_t&) {
                                   // Summed, the firings fall at 0, 800, 120, 240, -760 and 240
                                   // degrees. In order 1 5 3 6 2 4, cylinder 5 gets 800 and
                                   // cylinder 2 gets -760, outside 0..720, so positions 4 and 1
                                   // are left alone.
                                   r.firing_angle = {0, 800, -680, 120, -1000, 1000};
                               },
                               outcome::written,
                               {1, 4}},
                    limit_case{"angles_at_the_32_bit_limit",
                               cylinder_quantity::thermosignal,
                               [](sensor_rec& r, profile&, std::int16_t&) {
                                   // With every later step at the 32-bit maximum, only the first
                                   // firing, at 0, lies in the cycle; positions 1..5 keep their
                                   // entries.
                                   r.firing_angle.fill(std::numeric_limits<std::int32_t>::max());
                                   r.firing_angle[0] = 0;
                               },
                               outcome::written,
                               {1, 2, 3, 4, 5}},
                    limit_case{"bank_codes_at_the_32_bit_limit", cylinder_quantity::speed,
                               [](sensor_rec& r, profile&, std::int16_t&) {
                                   // Codes at the maximum name no bank cylinder. Every position is
                                   // still written, as the positions of codes 100 and 200 are in
                                   // the index cases.
                                   r.engine_layout = 2;
                                   r.firing_order.fill(std::numeric_limits<std::int32_t>::max());
                                   r.firing_order[0] = 101;
                               },
                               outcome::written},
                    limit_case{"half_width_negative", cylinder_quantity::speed,
                               [](sensor_rec&, profile&, std::int16_t& w) { w = -5; }, outcome::written},
                    limit_case{"half_width_32767", cylinder_quantity::thermosignal,
                               [](sensor_rec&, profile&, std::int16_t& w) { w = 32767; }, outcome::written}),
    [](const testing::TestParamInfo<limit_case>& info) { return info.param.name; });
