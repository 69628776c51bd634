#pragma once

#include "core/sensor_rec.h"
#include "diagrams/engine_codes.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

// What the bar diagrams write beside their bars: the speed axis of a sensor,
// the cylinder names under the bars and the engine-type texts. No widgets.

struct speed_axis {
    double span;
    double increment;
};
// The speed axis from 0 for a sensor's overspeed (rpm).
speed_axis speed_axis_for(std::int32_t overspeed);

// Bars in cylinder-number order when 0, in firing order otherwise.
inline bool firing_order(std::int16_t speedbar_mode) { return speedbar_mode != 0; }

using bar_captions = std::array<QString, kMaxCylinders>;

// The cylinder names of bars 0..n-1 (and, for bank pairs with an odd n, of bar
// n). Names the rule leaves out (codes 100 and 200) keep their earlier text.
void name_bars(const sensor_rec& rec, std::int16_t speedbar_mode, bar_captions& captions);

// Left edge in pixels of the name of bar i - 1 (i = 1..n): the X range
// 0..n + 1 mapped onto `width` pixels from 142 on.
int bar_label_left(int i, int n, int width);
constexpr int kBarLabelOrigin = 142;

// "2 stroke engine" / "4 stroke engine"; empty (keep the earlier text) otherwise.
QString engine_stroke_text(std::int32_t engine_typ);

} // namespace vesk
