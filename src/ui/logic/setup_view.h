#pragma once

#include "ui/logic/chart_channels.h"

#include <QString>

namespace vesk {

// What the setup dialog changes on the main window.
class setup_view {
public:
    virtual ~setup_view() = default;
    // The "Start channel n" menu item of sensor index 0..3.
    virtual void set_start_channel_visible(int sensor, bool visible) = 0;
    // The sensor panel's two relay labels.
    virtual void set_relay_labels(int sensor, const QString& almrel1, const QString& almrel2) = 0;
    // One strip-chart channel of the sensor: its trace and its legend entry.
    virtual void set_strip_chart_channel_visible(int sensor, chart_channel channel, bool visible) = 0;
    // The first panel of the status bar.
    virtual void set_status_panel_text(const QString& text) = 0;
};

} // namespace vesk
