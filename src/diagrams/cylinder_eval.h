#pragma once

#include "core/sensor_rec.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vesk {

// Per-cylinder evaluation of one working cycle: a value per cylinder and its
// deviation from the mean of the whole cycle. Pure: everything it reads is
// passed in, everything it writes is the two result tables.

enum class cylinder_quantity {
    speed,        // rpm, from a speed profile (counter ticks per 1/256 of the cycle)
    thermosignal, // % of the DC alarm level, from a thermosignal profile (ADC counts)
};

enum class result_order {
    firing,          // result position k is the k-th firing
    cylinder_number, // result position c - 1 is cylinder position c (V engines: A m = 2m - 1, B m = 2m)
};

using cylinder_value_table = std::array<std::int32_t, kMaxCylinders>; // rpm, or % clipped to 200
using cylinder_diff_table = std::array<double, kMaxCylinders>;        // rpm in steps of 0.01, or whole %

// Speeds above this are shown as this and have no difference of their own.
constexpr std::int32_t kCylinderSpeedLimit = 4000;
// Thermosignal values above this are shown as this; the difference keeps the true value.
constexpr std::int32_t kCylinderThermoLimit = 200;

// Inputs:
//   rec      the engine parameters of a sensor record: num_cyl (n), engine_typ
//            (4 = four-stroke, 720 degrees; else 360), engine_layout (2 = V, 4 = in-line),
//            firing_order, firing_angle, eva_ver (counter tick, speed only), and for the
//            thermosignal alarmlevel, dc_percent and dc_percent_valid;
//   samples  the 256 samples of one cycle;
//   cylinder_speed_range  half-width w of the window around each cylinder's sample;
//   adc_offset       ADC count of a zero thermosignal.
// Outputs: entries 0..n-1 of `values` and `diffs`; entries n..23 keep what they hold.
//
// Untrusted parameters never leave a broken table: n is limited to 0..24, w to
// 0..127; a position whose sample index is outside 0..255 keeps its entries; a
// speed window average of 0 or below counts as a speed above the limit; a speed
// cycle mean of 0 or below keeps the differences; for the thermosignal, an
// alarm-level code outside the table or a divisor of 0 or below keeps both tables.
void cylinder_eval(const sensor_rec& rec, cylinder_quantity quantity, result_order order, const profile& samples,
                   std::int16_t cylinder_speed_range, std::int16_t adc_offset, cylinder_value_table& values,
                   cylinder_diff_table& diffs);

// Seconds per Evaluator counter tick: 0.4 us when the firmware version's second
// character is 2, else 0.333 us.
double counter_tick(const QString& eva_ver);

// The window around sample idx (0..255) with half-width w (0..127), as the two
// window values use it: idx - w .. idx + w; wrapped over the cycle's start when
// idx < w; the single sample idx when the window would pass the end.
struct sample_window {
    int first = 0;      // first sample, 0..255
    int count = 1;      // samples from first on, wrapping past 255 to 0
    bool divide = true; // false: the single sample at the end, undivided
};
sample_window window_at(int idx, int w);

// Speed over the window in rpm (the speed diagram's per-cylinder value); infinity
// when its average is 0 or below.
double speed_window_value(const profile& samples, int idx, int w, double tick);

// Percentage of the alarm level over the window, a whole number (the
// thermosignal diagram's per-cylinder value); divisor > 0.
double thermo_window_value(const profile& samples, int idx, int w, std::int16_t adc_offset, double divisor);

// 100 % of the DC alarm level in counts from the zero thermosignal, as far as
// the record tells it: none for an alarm-level code outside the table or a
// level that is not positive.
std::optional<double> alarm_divisor(const sensor_rec& r);

// ADC count x in percent of the alarm level: |x - adc_offset| * 100 / divisor; divisor > 0.
double alarm_percent(std::int32_t x, std::int16_t adc_offset, double divisor);

} // namespace vesk
