// mainfrm.Form_Load: the start-up, in its order.

#include "ui/main/mainfrm.h"

#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/seven_segment.h"
#include "ui/controls/strip_chart.h"
#include "ui/main/caption_button.h"
#include "ui/logic/chart_channels.h"
#include "ui/main/click_label.h"
#include "ui/main/mainfrm_log.h"

#include <QAction>
#include <QGroupBox>

#include <algorithm>

namespace vesk {

namespace {

// The capacity given to each configured chart in prepare_configured_panel.
constexpr int kChartCapacity = 500000;
// The colour of the darkened digit displays and of the impulse digits.
constexpr std::uint32_t kDarkDigits = 0x000055;
const QString kNotInstalled = QStringLiteral("not installed");

} // namespace

// Returns true when the window is ready. Returns false when the start-up has gone through the
// close handling instead.
bool mainfrm::Form_Load()
{
    qCDebug(lc_mainfrm) << "Programmstart";
    // Loads the settings into the model before anything below reads them, and reports them back to
    // this window as settings_view.
    var_load(m_, settings_, *this);

    // A cancelled screen warning still opens the event file and writes the started line. It then
    // runs the normal close handling, so the stopped line follows in the file.
    if (!screen_check()) {
        events_.init_eventfile();
        write_program_started();
        bool cancel = false;
        Form_QueryUnload(cancel);
        return false;
    }

    prepare_panels();

    // The serial ports are looked up before the autostart below may open a channel.
    ports_.get_serial_port();
    // Fixed comm settings: 38400 baud, no parity, 8 data bits, 1 stop bit. They replace whatever
    // the settings held.
    m_.comsettings = QStringLiteral("38400,n,8,1");
    // Cleared before the autostart, so start/stop sees logging as off.
    m_.logging_active = false;
    // The event file is opened only after the screen check, on both paths.
    events_.init_eventfile();
    write_program_started();

    // With autostart set, this runs the same start/stop handler as the menu.
    if (m_.autostart)
        channels_.startstop_Click();

    setWindowTitle(kTitle);
    start_modbus_cycle();
    return true;
}

// Both start-up paths write this line right after opening the event file.
void mainfrm::write_program_started()
{
    write_event(events_.event_body(QStringLiteral("Vesk Logger software started !")));
}

// The client size of the window's design, not the 1280 x 1024 the text names.
bool mainfrm::screen_check()
{
    const QSize s = screen_.pixels();
    // Clamped to the int16 range before narrowing, so a reading such as 40000 is stored as 32767
    // instead of wrapping.
    m_.screen_px_width = std::int16_t(std::clamp(s.width(), -32768, 32767));
    m_.screen_px_height = std::int16_t(std::clamp(s.height(), -32768, 32767));
    // Both sides must reach their minimum. A 1920 x 900 screen fails on its height alone.
    if (s.width() >= kMinScreenWidth && s.height() >= kMinScreenHeight)
        return true;
    // The message shows the stored, clamped sizes.
    const QString text = QStringLiteral("Resolution is actual ") + QString::number(m_.screen_px_width) +
                         QStringLiteral(" x ") + QString::number(m_.screen_px_height) + QStringLiteral("dots\r\n") +
                         QStringLiteral("Screen does not fulfil the minimum requirements !\r\n\r\n") +
                         QStringLiteral("It must have at least 1280 x 1024 dots !");
    // The box's boolean answer becomes this function's result; Form_Load goes on only when it is
    // true.
    return boxes_.show(text, QStringLiteral("WARNING !"), box_buttons::ok_cancel, box_icon::information);
}

// The order matters. The traces must exist before hide_switched_off_channels can hide them, and
// the unconfigured panels are handled last.
void mainfrm::prepare_panels()
{
    const int configured = std::clamp<int>(m_.max_sensors, 0, kSensorCount);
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
        // Every sensor's evaluation mode is reset, including sensors beyond the configured count.
        m_.sensors[i].eva_mode = kEvaModeUnseen;
    }
    for (int i = 0; i < configured; ++i) {
        panels_[i]->Lbl_alm1->setText(m_.sensors[i].text_almrel1);
        panels_[i]->lbl_alm2->setText(m_.sensors[i].text_almrel2);
    }
    const strip_chart_look design = design_chart_look();
    for (int i = 0; i < configured; ++i) {
        sensor_panel& p = *panels_[i];
        p.chart->remove_all_channels();
        p.chart->set_y_axis_min(design.y_axis_min);
        p.chart->set_y_axis_max(design.y_axis_min + design.y_axis_span);
        p.chart->set_x_axis_date_time_format(design.x_axis_datetime_format);
        p.XYplot->remove_all_channels();
        for (int c = 0; c < 3; ++c)
            p.XYplot->add_channel();
        p.XYplot->set_channel_name(polar_profiles::kRefChannel, QStringLiteral("zero"));
        p.XYplot->set_channel_color(polar_profiles::kRefChannel, 0xFFFFFF);
        p.XYplot->set_channel_color(polar_profiles::kThermoChannel, 0x0000FF);
        p.XYplot->set_channel_color(polar_profiles::kAngleChannel, 0xFF0000);
        p.XYplot->set_frame_color(0xFF0000);
        set_axes(i, polar_profiles::kAxisMin, polar_profiles::kAxisSpan);
        // Configured sensors count as connected from the start.
        m_.sensors[i].connected = true;
        // Called once per configured sensor, after that sensor's polar axes are set.
        polar_.draw_ref_circles();
        p.set_thermo_look(thermo_look_for(m_.sensors[i].th_dig_val));
    }
    for (int i = 0; i < configured; ++i)
        prepare_configured_panel(i);
    hide_switched_off_channels();
    for (int i = configured; i < kSensorCount; ++i)
        prepare_unconfigured_panel(i);
}

// Adds the chart traces in kChartChannels order, so each trace index matches its table position.
// It also sets the caption and the speed gauge sections.
void mainfrm::prepare_configured_panel(int i)
{
    sensor_panel& p = *panels_[i];
    for (const chart_channel_design& c : kChartChannels)
        p.chart->add_channel(QLatin1String(c.title), c.colour);
    p.chart->set_capacity(kChartCapacity);
    // Numbered from one; for example, i = 1 at location "Mill" gives "2: Mill".
    const QString caption = QString::number(i + 1) + QStringLiteral(": ") + m_.sensors[i].location;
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
void mainfrm::hide_switched_off_channels()
{
    // The same bound as in prepare_panels, so only panels that have traces are touched.
    const int configured = std::clamp<int>(m_.max_sensors, 0, kSensorCount);
    for (const chart_channel_switch& s : kChartChannelSwitches)
        if (m_.*s.flag == 0)
            for (int i = 0; i < configured; ++i)
                panels_[i]->chart->set_channel_visible(int(s.channel), false);
}

// Disables the panel, removes its traces, darkens its displays and hides its Start channel menu
// entry.
void mainfrm::prepare_unconfigured_panel(int i)
{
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
    start_channel_[i]->setVisible(false);
}

// The Modbus client is not part of the program yet: the cycle timer gets its
// interval and ticks into nothing, or is switched off.
void mainfrm::start_modbus_cycle()
{
    // Indexed by IPRefresh: 0 gives 600 ms, 1 gives 450 ms and 2 gives 300 ms.
    static constexpr int kCycleMs[] = {600, 450, 300};
    // A value of 3 or more leaves the timer's interval as it was.
    if (m_.IPRefresh < std::size(kCycleMs))
        Timer_TCP_.set_interval(kCycleMs[m_.IPRefresh]);
    // Only the exact value 1 leaves the timer's enabled state untouched; any other value switches
    // the timer off.
    if (m_.IPAutoC != 1)
        Timer_TCP_.set_enabled(false);
}

} // namespace vesk
