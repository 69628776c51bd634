#pragma once

#include "core/model.h"
#include "ui/logic/chart_channels.h"

namespace vesk {

class settings_store;
class setup_view;

struct xy_chart_switch {
    bool checked; // the item's check mark after the click
    bool saved;   // the key reached the settings file
};

// A click on the item of the setup dialog's chart-channel menu: its check
// mark, not the flag, tells the direction. Writes the key; once it is saved,
// sets the flag and switches the channel on every configured sensor's chart.
[[nodiscard]] xy_chart_switch switch_chart_channel(const chart_channel_switch& item, bool checked, settings_data& m,
                                                   settings_store& s, setup_view& view);

} // namespace vesk
