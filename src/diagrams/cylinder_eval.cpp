/*
 * Evaluates one 256-sample cycle per cylinder. angles maps each result position to the crank angle
 * of its firing, sample_index turns that angle into a sample, and a window around the sample gives
 * the value: a speed from the averaged counter ticks, or a thermosignal percentage of the alarm
 * level. cylinder_eval then takes the mean of the whole cycle in the same units and stores each
 * evaluated position's difference from it. Intermediate results are rounded half to even via
 * round_half_even.
 */
#include "diagrams/cylinder_eval.h"

#include "core/model.h"
#include "diagrams/engine_codes.h"
#include "diagrams/rounding.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace vesk {

namespace {

constexpr int kLastSample = kProfileSamples - 1;
constexpr int kMaxHalfWidth = 127; // a wider window would cover the cycle more than once

// Crank angle of each result position (0 where no firing names it).
std::array<std::int64_t, kMaxCylinders> angles(const sensor_rec& rec, result_order order, int n)
{
    // fired[k] is the running sum of firing_angle[0..k]; for example, angles 0, 180, 180, 180 give
    // 0, 180, 360, 540.
    std::array<std::int64_t, kMaxCylinders> fired{}; // angle of the k-th firing
    std::int64_t sum = 0;
    for (int k = 0; k < n; ++k) {
        sum += rec.firing_angle[k];
        fired[k] = sum;
    }
    if (order == result_order::firing)
        return fired;

    // Cylinder position of each firing; 0 fills no position.
    std::array<std::int64_t, kMaxCylinders> pos{};
    // Bank codes are read only for a V engine whose first code lies above kBankA.
    const bool bank_codes = rec.engine_layout == kVEngine && rec.firing_order[0] > kBankA;
    for (int k = 0; k < n; ++k) {
        const std::int64_t code = rec.firing_order[k];
        if (bank_codes) {
            // A m goes to position 2m - 1 and B m to 2m, so the A and B banks alternate.
            if (code > kBankA && code < kBankB)
                pos[k] = 2 * (code - kBankA) - 1;
            else if (code > kBankB)
                pos[k] = 2 * (code - kBankB);
        } else if (rec.engine_layout == kVEngine || rec.engine_layout == kInLine) {
            pos[k] = code;
        }
    }
    std::array<std::int64_t, kMaxCylinders> ang{};
    for (int c = 1; c <= n; ++c)
        for (int k = 0; k < n; ++k)
            if (pos[k] == c)
                ang[c - 1] = fired[k]; // the last firing naming c counts
    return ang;
}

// Sample index of a crank angle; outside 0..255 when the angle is outside the cycle.
double sample_index(std::int64_t angle, std::int32_t engine_typ)
{
    // Example for a four-stroke engine (720 degrees): angle 360 gives 127.5, which rounds half to
    // even to 128, and angle 720 gives 255.
    return round_half_even(double(angle * 255) / working_cycle_degrees(engine_typ));
}

template <typename F>
void for_each_in(const sample_window& win, F&& f)
{
    for (int j = 0; j < win.count; ++j)
        f((win.first + j) % kProfileSamples);
}

} // namespace

// A text shorter than two characters gets the 0.333 us tick.
double counter_tick(const QString& eva_ver) { return eva_ver.size() >= 2 && eva_ver[1] == u'2' ? 4.0E-7 : 3.33E-7; }

sample_window window_at(int idx, int w)
{
    // Example: idx 3 with w 5 starts at -2 + 256 = 254 and covers 254, 255 and 0..8; idx 252 with
    // w 5 would reach 257, so it takes sample 252 alone.
    if (idx - w >= 0 && idx + w <= kLastSample)
        return {idx - w, 2 * w + 1, true};
    if (idx - w < 0)
        return {idx - w + kProfileSamples, 2 * w + 1, true};
    return {idx, 1, false};
}

double speed_window_value(const profile& samples, int idx, int w, double tick)
{
    const sample_window win = window_at(idx, w);
    std::int64_t sum = 0;
    for_each_in(win, [&](int i) { sum += samples[i]; });
    // A window's sum is averaged and rounded; the single end sample is taken as it is.
    const double average = win.divide ? round_half_even(double(sum) / win.count) : double(sum);
    if (!(average > 0))
        return std::numeric_limits<double>::infinity();
    // The average ticks per sample, times 256 samples and the tick length, give the seconds of a
    // whole cycle; 60 divided by that gives the value per minute.
    return 60 / (average * kProfileSamples * tick);
}

double thermo_window_value(const profile& samples, int idx, int w, std::int16_t adc_offset, double divisor)
{
    const sample_window win = window_at(idx, w);
    double sum = 0; // whole numbers, exact far beyond 32 bits
    // Each sample's percentage is rounded before it is added, so the sum stays a whole number.
    for_each_in(win, [&](int i) { sum += round_half_even(alarm_percent(samples[i], adc_offset, divisor)); });
    return win.divide ? round_half_even(sum / win.count) : sum;
}

std::optional<double> alarm_divisor(const sensor_rec& r)
{
    // An alarm-level code outside the table gives no divisor, so the table is never indexed out of
    // range.
    if (r.alarmlevel < 0 || r.alarmlevel >= std::int32_t(alarm_level_tab.size()))
        return std::nullopt;
    const std::int64_t level = alarm_level_tab[std::size_t(r.alarmlevel)];
    // The integer product is divided by 100; for example, dc_percent 80 with a level of 500 gives
    // 400 counts.
    const double L = r.dc_percent_valid ? double(r.dc_percent * level) / 100 : double(level);
    if (!(L > 0))
        return std::nullopt;
    return L;
}

double alarm_percent(std::int32_t x, std::int16_t adc_offset, double divisor)
{
    // The subtraction is done in 64 bits, so it cannot overflow before the absolute value is
    // taken.
    return double(std::llabs(std::int64_t(x) - adc_offset) * 100) / divisor;
}

void cylinder_eval(const sensor_rec& rec, cylinder_quantity quantity, result_order order, const profile& samples,
                   std::int16_t cylinder_speed_range, std::int16_t adc_offset, cylinder_value_table& values,
                   cylinder_diff_table& diffs)
{
    const bool speed = quantity == cylinder_quantity::speed;
    const double tick = counter_tick(rec.eva_ver);
    const double divisor = speed ? 0 : alarm_divisor(rec).value_or(0);
    // Without a usable divisor, a thermosignal evaluation returns before touching either table.
    if (!speed && !(divisor > 0))
        return;
    const int n = cylinder_count(rec);
    const int w = std::clamp<int>(cylinder_speed_range, 0, kMaxHalfWidth);
    const auto ang = angles(rec, order, n);

    // The value each difference is taken from; speeds in hundredths of an rpm.
    std::array<double, kMaxCylinders> base{};
    std::array<bool, kMaxCylinders> evaluated{};
    for (int k = 0; k < n; ++k) {
        const double idx = sample_index(ang[k], rec.engine_typ);
        // A position whose sample lies outside 0..255 is skipped and keeps both entries; the
        // comparison also rejects NaN.
        if (!(idx >= 0 && idx <= kLastSample))
            continue;
        evaluated[k] = true;
        if (speed) {
            const double v = speed_window_value(samples, int(idx), w, tick);
            if (v <= kCylinderSpeedLimit) {
                values[k] = std::int32_t(round_half_even(v));
                // The difference base is kept in hundredths: v = 1234.567 shows as 1235 and gives
                // a base of 123457.
                base[k] = round_half_even(v * 100);
            } else {
                values[k] = kCylinderSpeedLimit;
            }
        } else {
            const double v = thermo_window_value(samples, int(idx), w, adc_offset, divisor);
            // Only the shown value is clipped to 200; the base keeps the true percentage.
            values[k] = v > kCylinderThermoLimit ? kCylinderThermoLimit : std::int32_t(v);
            base[k] = v;
        }
    }

    double mean = 0; // speed: hundredths of an rpm
    if (speed) {
        std::int64_t sum = 0;
        // The mean covers all 256 samples, not just the windows.
        for (const std::int32_t x : samples)
            sum += x;
        const double m = round_half_even(double(sum) / kProfileSamples);
        if (!(m > 0))
            return;
        // This is the same speed formula as the windows, kept in hundredths so that it matches
        // base.
        mean = round_half_even(60 / (m * kProfileSamples * tick) * 100);
    } else {
        double a = 0;
        for (const std::int32_t x : samples)
            a = round_half_even(a + alarm_percent(x, adc_offset, divisor));
        mean = round_half_even(a / kProfileSamples);
    }

    for (int k = 0; k < n; ++k) {
        if (evaluated[k])
            diffs[k] = speed ? (base[k] - mean) / 100 : base[k] - mean;
    }
}

} // namespace vesk
