#pragma once

#include "ui/logic/main_layout.h"
#include "ui/logic/panel_display.h"
#include "ui/logic/view_options_view.h"

#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QWidget;

namespace vesk {

class AnalogDisplay;
class AngularGauge;
class LedRound;
class LinearGauge;
class PolarPlot;
class SevenSegment;
class StripChart;
class caption_button;
class click_label;
class clock;

// The controls of one sensor panel, made on the main window's client area:
// the strip chart, the sensor frame with gauges, displays and status lights,
// the polar plot, the message frame and the three buttons. It is what the
// live display feeds; the window places it through apply().
class sensor_panel final : public panel_display {
public:
    static inline const QString kEnlarge = QStringLiteral("Enlarge XY graph");
    static inline const QString kReduce = QStringLiteral("Reduce XY graph");
    static inline const QString kInitialDama = QStringLiteral("Data for damage localisation not available !");

    sensor_panel(int index, const clock& clk, QWidget* canvas);

    // Positions and sizes, the chart's visibility and the zoom button's caption.
    void apply(const panel_geometry& g);

    void set_thermo_look(const thermo_look& look);
    void zero_value_displays();
    void status_leds_off();
    void show_inhibit_display(const QString& time_left);
    void show_relay_names();

    // panel_display
    int chart_add_time_point() override;
    void chart_begin_update() override;
    void chart_write(chart_channel channel, int index, double value) override;
    void chart_end_update() override;
    void chart_set_channel_name(chart_channel channel, const QString& name) override;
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

    const int index;

    StripChart* chart;
    PolarPlot* XYplot;
    QGroupBox* Frame_sensor;
    QGroupBox* Frame_message;
    QLabel* Lbl_dama;
    caption_button* Cmd_diagramm;
    caption_button* Cmd_diagramm2;
    caption_button* cmd_zoom_xy;

    // inside Frame_sensor
    AngularGauge* drehzahl;
    LinearGauge* Gauge_thermo;
    LedRound* LED_Rdy;
    LedRound* LED_prealarm;
    LedRound* LED_Alarm;
    QLabel* lbl_alm2;
    click_label* Lbl_alminhibit;
    QLabel* Lbl_alm1;
    QLabel* Lbl_inhtime;
    click_label* Label4;
    AnalogDisplay* digi_Thermo;
    AnalogDisplay* t_mv;
    QLabel* lbl_aimplevel;
    QLabel* Lbl_dc_percent;
    SevenSegment* dig_sens2;
    SevenSegment* dig_sens;
    SevenSegment* dig_drehzahl;
};

} // namespace vesk
