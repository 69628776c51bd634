/*
 * Builds the texts that the bar diagrams show: the speed axis of a sensor, chosen by the band of
 * its overspeed limit, the cylinder captions under the bars, and the stroke text of the engine.
 */
#include "diagrams/bar_labels.h"

#include "core/speed_bands.h"

#include <array>
#include <cmath>
#include <optional>

namespace vesk {

namespace {

// One per speed band.
constexpr std::array<speed_axis, kSpeedBandCount> speed_axis_table{{
    {267, 50},
    {1330, 100},
    {2000, 250},
    {6650, 500},
    {8000, 500},
}};

// A number "written with a blank": a leading blank unless it is negative.
QString with_blank(std::int64_t v) { return (v < 0 ? QString() : QStringLiteral(" ")) + QString::number(v); }

} // namespace

// speed_band returns 0..4, which indexes the five-entry table. Example: overspeed 1000 passes 120
// and 400 but not 1400, so band 2 gives span 2000 and increment 250.
speed_axis speed_axis_for(std::int32_t overspeed) { return speed_axis_table[speed_band(overspeed)]; }

void name_bars(const sensor_rec& rec, std::int16_t speedbar_mode, bar_captions& captions)
{
    const int n = cylinder_count(rec);
    const bool in_line = rec.engine_layout == kInLine;
    if (!firing_order(speedbar_mode)) {
        if (!in_line && rec.firing_order[0] > kBankA) {
            // i walks the odd bars while j counts pairs; for n = 5 this writes A 1, B 1, A 2, B 2,
            // A 3 and B 3 into captions 0..5.
            for (int i = 1, j = 1; i <= n; i += 2, ++j) {
                captions[i - 1] = QStringLiteral("A") + with_blank(j);
                // When i is the last index of the array, captions[i] would fall past its end, so
                // the B name is skipped.
                if (i < kMaxCylinders)
                    captions[i] = QStringLiteral("B") + with_blank(j);
            }
        } else {
            for (int i = 1; i <= n; ++i)
                captions[i - 1] = with_blank(i);
        }
        return;
    }
    for (int i = 1; i <= n; ++i) {
        const std::int32_t z = rec.firing_order[i - 1];
        if (in_line)
            captions[i - 1] = QString::number(z);
        else if (const std::optional<QString> caption = cylinder_caption(z))
            captions[i - 1] = *caption;
    }
}

int bar_label_left(int i, int n, int width)
{
    const double s = double(width) / ((n + 1) * 2);
    // This works out to i * width / (n + 1) + 142, rounded to nearest. Example: width 500 and n =
    // 4 give s = 50, so bar 1 sits at 100 + 142 = 242.
    return int(std::nearbyint(i * s + i * s + kBarLabelOrigin));
}

QString engine_stroke_text(std::int32_t engine_typ)
{
    if (engine_typ == kTwoStroke)
        return QStringLiteral("2 stroke engine");
    if (engine_typ == kFourStroke)
        return QStringLiteral("4 stroke engine");
    return {};
}

} // namespace vesk
