#pragma once

#include "core/chart_look.h"
#include "ui/logic/chart_channels.h"
#include "ui/logic/main_layout.h"
#include "ui/logic/panel_display.h"
#include "ui/logic/view_options_view.h"

#include <QObject>
#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QWidget;

namespace vesk {

class analog_display;
class angular_gauge;
class led_round;
class linear_gauge;
class polar_plot;
class seven_segment;
class strip_chart;
class caption_button;
class click_label;
class clock;
class message_box;
class printer_chooser;

// The controls of one sensor panel, as seen from outside it: read only.
struct panel_probe {
    const strip_chart* chart;
    const polar_plot* XYplot;
    const QGroupBox* Frame_sensor;
    const QGroupBox* Frame_message;
    const QLabel* Lbl_dama;
    const caption_button* Cmd_diagramm;
    const caption_button* Cmd_diagramm2;
    const caption_button* cmd_zoom_xy;
    const angular_gauge* speed;
    const linear_gauge* Gauge_thermo;
    const led_round* LED_Rdy;
    const led_round* LED_prealarm;
    const led_round* LED_Alarm;
    const QLabel* lbl_alm2;
    const click_label* Lbl_alminhibit;
    const QLabel* Lbl_alm1;
    const QLabel* Lbl_inhtime;
    const click_label* thermo_caption; // Label4
    const analog_display* digi_Thermo;
    const analog_display* t_mv;
    const QLabel* lbl_aimplevel;
    const QLabel* Lbl_dc_percent;
    const seven_segment* dig_sens2;
    const seven_segment* dig_sens;
    const seven_segment* dig_speed;
};

// One sensor panel, made on the main window's client area: the strip chart,
// the sensor frame with gauges, displays and status lights, the polar plot,
// the message frame and the three buttons. Its controls are its own; the
// window sets them through the operations below, the live display through
// panel_display, and the operator's clicks come out as signals.
class sensor_panel final : public QObject, public panel_display {
    Q_OBJECT
public:
    static inline const QString kEnlarge = QStringLiteral("Enlarge XY graph");
    static inline const QString kReduce = QStringLiteral("Reduce XY graph");
    static inline const QString kInitialDama = QStringLiteral("Data for damage localisation not available !");

    sensor_panel(int index, const clock& clk, QWidget* canvas);

    // Positions and sizes, the chart's visibility and the zoom button's caption.
    void apply(const panel_geometry& g);

    // start-up, in its order
    void prepare(); // every panel: thermo bar, hidden plot, buttons and inhibit labels
    void set_relay_names(const QString& relay1, const QString& relay2);
    void prepare_plots(const strip_chart_look& design, double polar_axis_min, double polar_axis_span);
    void prepare_configured(const QString& caption);
    void set_chart_channel_visible(chart_channel channel, bool visible);
    void prepare_unconfigured(const QString& caption);

    // speed gauge
    void set_speed_section_end(int section, double end);
    void set_speed_range(double maximum, int major_ticks);

    // status lights and relay labels
    void set_led_alarm(bool on);
    void set_led_prealarm(bool on);
    void set_led_ready(bool on);
    void status_leds_off();
    void show_inhibit_display(const QString& time_left);
    void show_relay_names();

    void set_thermo_look(const thermo_look& look);
    void zero_value_displays();

    // polar plot
    void clear_polar_channel(int channel);
    void add_polar_point(int channel, double x, double y);
    void set_polar_channel_visible(int channel, bool visible);
    void set_polar_axes(double min, double span);

    // strip chart
    bool chart_paused() const;
    void set_chart_paused(bool on);
    void set_chart_time_axis(double min_days, double max_days);
    strip_chart_look chart_look() const;
    // The strip chart's printout, sensor index and location in its comment lines.
    bool print_chart(int index, const QString& location, printer_chooser& chooser, message_box& box);

    // panel_display
    int chart_add_time_point() override;
    void chart_begin_update() override;
    void chart_write(chart_channel channel, int index, double value) override;
    void chart_end_update() override;
    void chart_set_channel_name(chart_channel channel, const QString& name) override;
    void chart_set_update_period(int period_ms) override;
    void set_speed_gauge(double value) override;
    void set_speed_digits(double value) override;
    void set_thermo_gauge(double value) override;
    void set_thermo_digits(double value) override;
    void set_thermo_voltage(double value) override;
    void set_alarm_level_digits(double value) override;
    void set_impulse_digits(double value) override;
    void set_impulse_digits_colour(std::uint32_t bbggrr) override;
    void set_aimp_level_caption(const QString& text) override;
    void set_dc_percent_caption(const QString& text) override;
    void set_xy_plot_visible(bool on) override;
    void set_diagram_buttons_visible(bool on) override;
    void set_message_frame_visible(bool on) override;
    void set_dama_caption(const QString& text) override;

    // For tests: the controls, read only.
    panel_probe probe() const;

signals:
    void chart_clicked();
    void thermo_caption_double_clicked();
    void Lbl_alminhibit_double_clicked();
    void cmd_zoom_xy_clicked();
    void Cmd_diagramm_clicked();
    void Cmd_diagramm2_clicked();
    void XYplot_clicked();

private:
    strip_chart* chart;
    polar_plot* XYplot;
    QGroupBox* Frame_sensor;
    QGroupBox* Frame_message;
    QLabel* Lbl_dama;
    caption_button* Cmd_diagramm;
    caption_button* Cmd_diagramm2;
    caption_button* cmd_zoom_xy;

    // inside Frame_sensor
    angular_gauge* speed;
    linear_gauge* Gauge_thermo;
    led_round* LED_Rdy;
    led_round* LED_prealarm;
    led_round* LED_Alarm;
    QLabel* lbl_alm2;
    click_label* Lbl_alminhibit;
    QLabel* Lbl_alm1;
    QLabel* Lbl_inhtime;
    click_label* thermo_caption; // Label4: "Tsig %DCA" or "Teff %DCA"
    analog_display* digi_Thermo;
    analog_display* t_mv;
    QLabel* lbl_aimplevel;
    QLabel* Lbl_dc_percent;
    seven_segment* dig_sens2;
    seven_segment* dig_sens;
    seven_segment* dig_speed;
};

} // namespace vesk
