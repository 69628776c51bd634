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
    const polar_plot* xy_plot;
    const QGroupBox* sensor_frame;
    const QGroupBox* message_frame;
    const QLabel* damage_label;
    const caption_button* speed_bars_button;
    const caption_button* thermo_bars_button;
    const caption_button* zoom_button;
    const angular_gauge* speed;
    const linear_gauge* thermo_gauge;
    const led_round* ready_led;
    const led_round* prealarm_led;
    const led_round* alarm_led;
    const QLabel* relay2_label;
    const click_label* inhibit_label;
    const QLabel* relay1_label;
    const QLabel* inhibit_time_label;
    const click_label* thermo_caption; // Label4
    const analog_display* thermo_digits;
    const analog_display* thermo_voltage_display;
    const QLabel* aimp_level_label;
    const QLabel* dc_percent_label;
    const seven_segment* impulse_digits;
    const seven_segment* alarm_level_digits;
    const seven_segment* speed_digits;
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
    void inhibit_label_double_clicked();
    void zoom_button_clicked();
    void speed_bars_button_clicked();
    void thermo_bars_button_clicked();
    void xy_plot_clicked();

private:
    strip_chart* chart;
    polar_plot* xy_plot;
    QGroupBox* sensor_frame;
    QGroupBox* message_frame;
    QLabel* damage_label;
    caption_button* speed_bars_button;
    caption_button* thermo_bars_button;
    caption_button* zoom_button;

    // inside sensor_frame
    angular_gauge* speed;
    linear_gauge* thermo_gauge;
    led_round* ready_led;
    led_round* prealarm_led;
    led_round* alarm_led;
    QLabel* relay2_label;
    click_label* inhibit_label;
    QLabel* relay1_label;
    QLabel* inhibit_time_label;
    click_label* thermo_caption; // Label4: "Tsig %DCA" or "Teff %DCA"
    analog_display* thermo_digits;
    analog_display* thermo_voltage_display;
    QLabel* aimp_level_label;
    QLabel* dc_percent_label;
    seven_segment* impulse_digits;
    seven_segment* alarm_level_digits;
    seven_segment* speed_digits;
};

} // namespace vesk
