// The start-up's part on the screen: the four sensor panels as the settings
// configure them.

#include "ui/main/mainfrm.h"

#include "core/model.h"
#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/seven_segment.h"
#include "ui/controls/strip_chart.h"
#include "ui/logic/chart_channels.h"
#include "ui/logic/polar_profiles.h"
#include "ui/logic/view_options.h"
#include "ui/main/caption_button.h"
#include "ui/main/click_label.h"

#include <QAction>
#include <QGroupBox>

#include <algorithm>

namespace vesk {

namespace {

// The point capacity given to every configured panel's strip chart.
constexpr int kChartCapacity = 500000;
// The colour of the darkened digit displays and of the impulse digits.
constexpr std::uint32_t kDarkDigits = 0x000055;
const QString kNotInstalled = QStringLiteral("not installed");

} // namespace

// Reads the settings from m. The model is const here, so no sensor state changes.
void mainfrm::prepare_panels(const model& m)
{
    // Bounds the loops below. A max_sensors above kSensorCount gives kSensorCount, and a negative
    // value gives 0, so no loop indexes past panels_.
    const int configured = std::clamp<int>(m.max_sensors, 0, kSensorCount);
    // Every panel, configured or not, gets the thermo gauge scale and starts with its polar plot,
    // diagram buttons and inhibit labels hidden.
    for (int i = 0; i < kSensorCount; ++i) {
        sensor_panel& p = *panels_[i];
        p.Gauge_thermo->set_maximum(125);
        p.Gauge_thermo->set_section_count(2);
        p.Gauge_thermo->set_section_color(0, 0xC0C0C0);
        p.Gauge_thermo->set_section_color(1, 0x3778FF);
        p.Gauge_thermo->set_pointer_color(0x0000C6);
        p.XYplot->setVisible(false);
        p.Cmd_diagramm->setVisible(false);
        p.Cmd_diagramm2->setVisible(false);
        p.Lbl_alminhibit->setVisible(false);
        p.Lbl_inhtime->setVisible(false);
    }
    // The relay captions come from the settings, for the configured sensors only.
    for (int i = 0; i < configured; ++i) {
        panels_[i]->Lbl_alm1->setText(m.sensors[i].text_almrel1);
        panels_[i]->lbl_alm2->setText(m.sensors[i].text_almrel2);
    }
    // Each configured chart starts empty, on the design look's value range and time format.
    const strip_chart_look design = design_chart_look();
    for (int i = 0; i < configured; ++i) {
        sensor_panel& p = *panels_[i];
        p.chart->remove_all_channels();
        p.chart->set_y_axis_min(design.y_axis_min);
        p.chart->set_y_axis_max(design.y_axis_min + design.y_axis_span);
        p.chart->set_x_axis_date_time_format(design.x_axis_datetime_format);
        p.XYplot->remove_all_channels();
        // Three polar channels; the polar_profiles indices below name the reference, thermo and
        // angle ones.
        for (int c = 0; c < 3; ++c)
            p.XYplot->add_channel();
        p.XYplot->set_channel_name(polar_profiles::kRefChannel, QStringLiteral("zero"));
        p.XYplot->set_channel_color(polar_profiles::kRefChannel, 0xFFFFFF);
        p.XYplot->set_channel_color(polar_profiles::kThermoChannel, 0x0000FF);
        p.XYplot->set_channel_color(polar_profiles::kAngleChannel, 0xFF0000);
        p.XYplot->set_frame_color(0xFF0000);
        // Goes through the window's polar_plots override for sensor i, with the profile module's
        // fixed axis range.
        set_axes(i, polar_profiles::kAxisMin, polar_profiles::kAxisSpan);
        // The thermo look is chosen by the sensor's th_dig_val setting.
        p.set_thermo_look(thermo_look_for(m.sensors[i].th_dig_val));
    }
    // The traces are added in kChartChannels order, so each trace's index is its position in that
    // table.
    for (int i = 0; i < configured; ++i) {
        sensor_panel& p = *panels_[i];
        for (const chart_channel_design& c : kChartChannels)
            p.chart->add_channel(QLatin1String(c.title), c.colour);
        p.chart->set_capacity(kChartCapacity);
        // Numbered from one; for example, sensor 0 at location "Pump" gives "1: Pump".
        const QString caption = QString::number(i + 1) + QStringLiteral(": ") + m.sensors[i].location;
        p.Frame_sensor->setTitle(caption);
        p.Frame_sensor->setEnabled(true);
        p.chart->set_title(caption);
        p.drehzahl->set_section_count(3);
        p.drehzahl->set_section_color(0, 0x00FF00);
        p.drehzahl->set_section_color(1, 0x00FFFF);
        p.drehzahl->set_section_color(2, 0x0000FF);
        p.drehzahl->set_section_end(0, 1000);
        p.dig_sens2->set_color(kDarkDigits);
    }
    // Switched off in the settings: the trace and its legend entry.
    for (const chart_channel_switch& s : kChartChannelSwitches)
        if (m.*s.flag == 0)
            for (int i = 0; i < configured; ++i)
                panels_[i]->chart->set_channel_visible(int(s.channel), false);
    // The remaining panels, from the configured count up to kSensorCount, become disabled "not
    // installed" panels with no traces.
    for (int i = configured; i < kSensorCount; ++i) {
        sensor_panel& p = *panels_[i];
        p.Frame_sensor->setTitle(kNotInstalled);
        p.Frame_sensor->setEnabled(false);
        p.Frame_message->setEnabled(false);
        p.chart->set_title(kNotInstalled);
        p.chart->remove_all_channels();
        p.dig_drehzahl->set_color(0x800000);
        p.digi_Thermo->set_color(kDarkDigits);
        p.dig_sens->set_color(kDarkDigits);
        p.dig_sens2->set_color(kDarkDigits);
        p.t_mv->set_color(0x004000);
        // The Start channel menu entry of an uninstalled sensor is hidden.
        start_channel_[i]->setVisible(false);
    }
}

} // namespace vesk
