#pragma once

#include "core/model.h"
#include "core/settings_keys.h"

#include <cstdint>

namespace vesk {

// The channels of every sensor's strip chart, in the order start-up adds
// them; the live display feeds them by these indexes.
enum class chart_channel : int { tsig_dca, rpm, alarm_line, thermo_mv, teff_dca, teff_aca };

struct chart_channel_design {
    chart_channel channel;
    const char* title;
    std::uint32_t colour; // &HBBGGRR
};

inline constexpr chart_channel_design kChartChannels[] = {
    {chart_channel::tsig_dca, "Tsig %DCA", 0x0000FF},   {chart_channel::rpm, "RPM /10", 0xFF0000},
    {chart_channel::alarm_line, "TAlm 100%", 0x0080FF}, {chart_channel::thermo_mv, "TmV x50", 0x00C000},
    {chart_channel::teff_dca, "Teff %DCA", 0xC000C0},   {chart_channel::teff_aca, "Teff %ACA", 0xFFFFFF},
};

// A channel's index is its place in the table: each entry names the channel of its place.
constexpr bool chart_channels_in_place()
{
    int i = 0;
    for (const chart_channel_design& c : kChartChannels)
        if (c.channel != chart_channel(i++))
            return false;
    return i == int(chart_channel::teff_aca) + 1;
}
static_assert(chart_channels_in_place());

// The channels that a settings flag shows or hides (trace and legend entry),
// in the order start-up applies them, which is also the order of the setup
// dialog's chart-channel menu: the menu item's name and caption, the settings
// key of the flag and its channel. Speed and the alarm line always show.
struct chart_channel_switch {
    const char* name;
    const char* caption;
    const settings_key* key;
    chart_channel channel;

    constexpr std::int16_t settings_data::*flag() const { return std::get<std::int16_t settings_data::*>(key->field); }
};

inline constexpr chart_channel_switch kChartChannelSwitches[] = {
    {"TvmV", "Thermovoltage in mV", &keys::xy_tmv, chart_channel::thermo_mv},
    {"th_eff", "Thermosignal eff. (%A_DC)", &keys::xy_theff, chart_channel::teff_dca},
    {"th_eff_AC", "Thermosignal eff. (%A_AC)", &keys::xy_theff_AC, chart_channel::teff_aca},
    {"th_a", "Thermosignal (%A_DC)", &keys::xy_tha, chart_channel::tsig_dca},
};

} // namespace vesk
