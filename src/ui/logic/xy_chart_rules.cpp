/*
 * Turns a chart-channel menu click into a written key, a flag and visible traces, in that order,
 * so nothing changes unless the key was written.
 */
#include "ui/logic/xy_chart_rules.h"

#include "core/settings_store.h"
#include "ui/logic/setup_view.h"

namespace vesk {

xy_chart_switch switch_chart_channel(const chart_channel_switch& item, bool checked, settings_data& m,
                                     settings_store& s, setup_view& view)
{
    // The click inverts the check mark: an item that was checked now hides the channel.
    const bool show = !checked;
    if (!s.write(*item.key, show ? 1 : 0))
        return {checked, false};
    m.*item.flag() = show ? 1 : 0;
    const int configured = configured_sensors(m);
    for (int i = 0; i < configured; ++i)
        view.set_strip_chart_channel_visible(i, item.channel, show);
    return {show, true};
}

} // namespace vesk
