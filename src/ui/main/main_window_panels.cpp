// The start-up's part on the screen: the four sensor panels as the settings
// configure them.

#include "ui/main/main_window.h"

#include "core/model.h"
#include "ui/logic/chart_channels.h"
#include "ui/logic/polar_profiles.h"
#include "ui/logic/view_options.h"

#include <QAction>

namespace vesk {

// Every panel is reset first, then only the first configured_sensors(m) panels get relay names,
// plots, thermo look and a caption. For index 1 at location "Hall" the caption is "2: Hall".
// Panels from configured up to kSensorCount are marked not installed and lose their start-channel
// menu item. The loops index panels_ directly, so configured must not exceed kSensorCount.
void main_window::prepare_panels(const model& m)
{
    const int configured = configured_sensors(m);
    for (auto& p : panels_)
        p->prepare();
    for (int i = 0; i < configured; ++i)
        panels_[i]->set_relay_names(m.sensor_setup[i].text_almrel1, m.sensor_setup[i].text_almrel2);
    for (int i = 0; i < configured; ++i) {
        // Every configured plot starts from the design chart look and the polar profiles' fixed
        // axis minimum and span, whatever it showed before.
        panels_[i]->prepare_plots(design_chart_look(), polar_profiles::kAxisMin, polar_profiles::kAxisSpan);
        panels_[i]->set_thermo_look(thermo_look_for(m.sensor_setup[i].th_dig_val));
    }
    for (int i = 0; i < configured; ++i)
        panels_[i]->prepare_configured(QString::number(i + 1) + QStringLiteral(": ") + m.sensor_setup[i].location);
    // switched off in the settings
    for (const chart_channel_switch& s : kChartChannelSwitches)
        if (m.*s.flag() == 0)
            for (int i = 0; i < configured; ++i)
                panels_[i]->set_chart_channel_visible(s.channel, false);
    // Unconfigured panels get no relay names, plots or thermo look, only the "not installed"
    // state.
    for (int i = configured; i < kSensorCount; ++i) {
        panels_[i]->prepare_unconfigured(QStringLiteral("not installed"));
        start_channel_items_[i]->setVisible(false);
    }
}

} // namespace vesk
