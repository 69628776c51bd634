#pragma once

#include "core/model.h"

#include <cstdint>

namespace vesk {

// The channels of every sensor's strip chart, in the order start-up adds
// them; the live display feeds them by these indexes.
enum class chart_channel : int { tsig_dca, rpm, alarm_line, thermo_mv, teff_dca, teff_aca };

struct chart_channel_design {
    chart_channel channel;
    const char* title;
    std::uint32_t colour;  // &HBBGGRR
};

inline constexpr chart_channel_design kChartChannels[] = {
    {chart_channel::tsig_dca, "Tsig %DCA", 0x0000FF}, {chart_channel::rpm, "RPM /10", 0xFF0000},
    {chart_channel::alarm_line, "TAlm 100%", 0x0080FF}, {chart_channel::thermo_mv, "TmV x50", 0x00C000},
    {chart_channel::teff_dca, "Teff %DCA", 0xC000C0}, {chart_channel::teff_aca, "Teff %ACA", 0xFFFFFF},
};

// The settings flags that show or hide a channel (trace and legend entry),
// in the order start-up applies them.
struct chart_channel_switch {
    std::int16_t model::*flag;
    chart_channel channel;
};

inline constexpr chart_channel_switch kChartChannelSwitches[] = {
    {&model::xy_tmv, chart_channel::thermo_mv},
    {&model::xy_theff, chart_channel::teff_dca},
    {&model::xy_theff_AC, chart_channel::teff_aca},
    {&model::xy_tha, chart_channel::tsig_dca},
};

} // namespace vesk
