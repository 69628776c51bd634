#pragma once

#include "core/model.h"

#include <array>
#include <cstdint>

namespace vesk {

class settings_store;
class setup_view;

// The strip chart's channels, in the order the live display feeds them.
namespace chart_channel {
constexpr int thermosignal = 0;
constexpr int speed = 1;
constexpr int alarm_line = 2;
constexpr int thermovoltage = 3;
constexpr int teff_dc = 4;
constexpr int teff_ac = 5;
} // namespace chart_channel

// An item of the setup dialog's chart-channel menu: a flag that is also a
// settings key, and the channel it shows or hides.
struct xy_chart_item {
    const char* name;
    const char* caption;
    const char* key;
    std::int16_t model::*flag;
    int channel;
};

// In menu order. Speed and the alarm line have no item: they always show.
inline constexpr std::array<xy_chart_item, 4> kXyChartItems{{
    {"TvmV", "Thermovoltage in mV", "xy_tmv", &model::xy_tmv, chart_channel::thermovoltage},
    {"th_eff", "Thermosignal eff. (%A_DC)", "xy_theff", &model::xy_theff, chart_channel::teff_dc},
    {"th_eff_AC", "Thermosignal eff. (%A_AC)", "xy_theff_AC", &model::xy_theff_AC, chart_channel::teff_ac},
    {"th_a", "Thermosignal (%A_DC)", "xy_tha", &model::xy_tha, chart_channel::thermosignal},
}};

struct xy_chart_switch {
    bool checked;  // the item's check mark after the click
    bool saved;    // the key reached the settings file
};

// A click on the item: its check mark, not the flag, tells the direction.
// Sets the flag, writes the key and switches the channel on every configured
// sensor's chart.
xy_chart_switch switch_chart_channel(const xy_chart_item& item, bool checked, model& m, settings_store& s,
                                     setup_view& view);

} // namespace vesk
