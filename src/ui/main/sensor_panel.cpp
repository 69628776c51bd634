#include "ui/main/sensor_panel.h"

#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/design_font.h"
#include "ui/controls/led_round.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/controls/polar_plot.h"
#include "ui/controls/seven_segment.h"
#include "ui/controls/strip_chart.h"
#include "ui/dialogs/printplot.h"
#include "ui/logic/polar_profiles.h"
#include "ui/main/caption_button.h"
#include "ui/main/click_label.h"

#include <QGroupBox>
#include <QLabel>

namespace vesk {

namespace {

constexpr int kChartCapacity = 500000;

// The sensor frame's legends. Their boxes were drawn for a narrower font than
// Arial: at the window's 8.25 pt, "Tsig %DCA", "Alarm Level:" and
// "Thermovoltage" need more room than their boxes give, so the frame's legends
// are all set at 7.5 pt, like the panel's buttons.
constexpr double kLegendPoints = 7.5;

// Place a control inside its frame: the design gives twips relative to the frame.
template <class W>
W* placed(W* w, double left, double top, double width, double height)
{
    w->setGeometry(twips_to_pixels(left, top, width, height));
    return w;
}

QLabel* label(const QString& text, QWidget* parent, double left, double top, double width, double height)
{
    auto* l = placed(new QLabel(text, parent), left, top, width, height);
    l->setFont(design_font(kLegendPoints));
    return l;
}

} // namespace

sensor_panel::sensor_panel(int index, const clock& clk, QWidget* canvas)
{
    const QString n = QString::number(index + 1);
    chart = new strip_chart(clk, canvas);
    chart->setObjectName(QStringLiteral("chart") + n);
    XYplot = new polar_plot(canvas);
    XYplot->setObjectName(QStringLiteral("XYplot") + n);

    Frame_sensor = new QGroupBox(QStringLiteral("Sensor ") + n, canvas);
    Frame_sensor->setObjectName(QStringLiteral("Frame_sensor") + n);
    Frame_sensor->setFont(design_font(8.25, true));
    fill_background(Frame_sensor, Qt::white);

    Frame_message = new QGroupBox(QStringLiteral("Info"), canvas);
    Frame_message->setObjectName(QStringLiteral("Frame_message") + n);
    Frame_message->setFont(design_font(8.25));
    fill_background(Frame_message, Qt::white);
    Lbl_dama = placed(new QLabel(kInitialDama, Frame_message), 120, 240, 2655, 735);
    Lbl_dama->setFont(design_font(8.25));
    Lbl_dama->setWordWrap(true);
    Lbl_dama->setAlignment(Qt::AlignCenter);

    Cmd_diagramm = new caption_button(QStringLiteral("Speed difference"), canvas);
    Cmd_diagramm2 = new caption_button(QStringLiteral("Thermosignal difference"), canvas);
    cmd_zoom_xy = new caption_button(kEnlarge, canvas);
    for (caption_button* b : {Cmd_diagramm, Cmd_diagramm2, cmd_zoom_xy})
        b->setFont(design_font(7.5));

    QWidget* f = Frame_sensor;
    speed = placed(new angular_gauge(f), 120, 120, 1815, 1755);
    Gauge_thermo = placed(new linear_gauge(f), 2040, 210, 855, 1695);
    LED_Rdy = placed(new led_round(kGreen, f), 2880, 240, 375, 375);
    label(QStringLiteral("System Ready"), f, 3360, 240, 1095, 255);
    LED_prealarm = placed(new led_round(kYellow, f), 3120, 600, 375, 375);
    lbl_alm2 = label(QStringLiteral("Alarmrel 2"), f, 3600, 600, 1335, 255);
    // 1500 twips wide, not 1365: "Alarm inhibit!" needs 97 px at its 11.25 pt bold.
    Lbl_alminhibit = placed(new click_label(QStringLiteral("Alarm inhibit!"), f), 3600, 600, 1500, 270);
    LED_Alarm = placed(new led_round(kAlarmRed, f), 3360, 960, 375, 375);
    Lbl_alm1 = label(QStringLiteral("Alarmrel 1"), f, 3840, 960, 1335, 255);
    Lbl_inhtime = label(QString(), f, 3840, 960, 975, 255);
    thermo_caption = placed(new click_label(QStringLiteral("Tsig %DCA"), f), 2880, 960, 495, 495);
    thermo_caption->setFont(design_font(kLegendPoints));
    thermo_caption->setWordWrap(true);
    digi_Thermo = placed(new analog_display(1, f), 2760, 1440, 1185, 450);
    label(QStringLiteral("Thermovoltage"), f, 3960, 1370, 1095, 255);
    t_mv = placed(new analog_display(2, f), 3960, 1590, 1065, 285);
    lbl_aimplevel = label(QString(), f, 4680, 240, 735, 255);
    Lbl_dc_percent = label(QString(), f, 4680, 960, 735, 255);
    label(QStringLiteral("AC"), f, 5520, 240, 240, 210);
    label(QStringLiteral("DC"), f, 5520, 960, 240, 225);
    label(QStringLiteral("Alarm Level:"), f, 5400, 480, 495, 375)->setWordWrap(true);
    dig_sens2 = placed(new seven_segment(1, f), 5880, 240, 330, 420);
    dig_sens = placed(new seven_segment(1, f), 5880, 720, 330, 420);
    label(QStringLiteral("RPM"), f, 5070, 1200, 375, 255);
    dig_speed = placed(new seven_segment(4, f), 5070, 1440, 1140, 420);

    for (QLabel* l : {lbl_aimplevel, Lbl_dc_percent}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        set_palette_colour(l, QPalette::WindowText, kAlarmRed);
    }
    for (QLabel* l : {static_cast<QLabel*>(Lbl_alminhibit), Lbl_inhtime}) {
        l->setFont(design_font(11.25, true));
        set_palette_colour(l, QPalette::WindowText, kAlarmRed);
    }
    Lbl_inhtime->setAlignment(Qt::AlignCenter);
    // These paint every pixel of their rectangle, or stand on the frame's own
    // white: their frequent repaints need not repaint the frame behind them.
    // The speed gauge stays see-through: its corner lies on the frame's caption.
    for (QWidget* w : std::initializer_list<QWidget*>{chart, XYplot, digi_Thermo, t_mv, dig_sens2, dig_sens, dig_speed})
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    for (QWidget* w : std::initializer_list<QWidget*>{Gauge_thermo, LED_Rdy, LED_prealarm, LED_Alarm})
        fill_background(w, Qt::white);
    Lbl_alminhibit->setObjectName(QStringLiteral("Lbl_alminhibit") + n);
    thermo_caption->setObjectName(QStringLiteral("thermo_caption_") + n);
    cmd_zoom_xy->setObjectName(QStringLiteral("cmd_zoom_xy") + n);
    Cmd_diagramm->setObjectName(QStringLiteral("Cmd_diagramm_") + n);
    Cmd_diagramm2->setObjectName(QStringLiteral("Cmd_diagramm2_") + n);

    connect(chart, &strip_chart::clicked, this, &sensor_panel::chart_clicked);
    connect(thermo_caption, &click_label::double_clicked, this, &sensor_panel::thermo_caption_double_clicked);
    connect(Lbl_alminhibit, &click_label::double_clicked, this, &sensor_panel::Lbl_alminhibit_double_clicked);
    connect(cmd_zoom_xy, &QPushButton::clicked, this, &sensor_panel::cmd_zoom_xy_clicked);
    connect(Cmd_diagramm, &QPushButton::clicked, this, &sensor_panel::Cmd_diagramm_clicked);
    connect(Cmd_diagramm2, &QPushButton::clicked, this, &sensor_panel::Cmd_diagramm2_clicked);
    connect(XYplot, &polar_plot::clicked, this, &sensor_panel::XYplot_clicked);
}

void sensor_panel::apply(const panel_geometry& g)
{
    chart->setGeometry(to_pixels(g.chart));
    Frame_sensor->setGeometry(to_pixels(g.sensor_frame));
    XYplot->setGeometry(to_pixels(g.xy_plot));
    Frame_message->setGeometry(to_pixels(g.message_frame));
    Cmd_diagramm->setGeometry(to_pixels(g.speed_bars_button));
    Cmd_diagramm2->setGeometry(to_pixels(g.thermo_bars_button));
    cmd_zoom_xy->setGeometry(to_pixels(g.cmd_zoom_xy));
    chart->setVisible(g.chart_visible);
    // An enlarged chart lies over the top of its panel.
    if (g.zoomed)
        chart->raise();
    cmd_zoom_xy->set_caption(g.zoomed ? kReduce : kEnlarge);
}

void sensor_panel::prepare()
{
    Gauge_thermo->set_maximum(125);
    Gauge_thermo->set_section_count(2);
    Gauge_thermo->set_section_color(0, kWindowGrey);
    Gauge_thermo->set_section_color(1, kAlarmOrange);
    Gauge_thermo->set_pointer_color(kPointerRed);
    XYplot->setVisible(false);
    Cmd_diagramm->setVisible(false);
    Cmd_diagramm2->setVisible(false);
    Lbl_alminhibit->setVisible(false);
    Lbl_inhtime->setVisible(false);
}

void sensor_panel::set_relay_names(const QString& relay1, const QString& relay2)
{
    Lbl_alm1->setText(relay1);
    lbl_alm2->setText(relay2);
}

// The strip chart empty on the design's value axis and time labels; the polar
// plot with its reference circle, thermosignal and acceleration channels.
void sensor_panel::prepare_plots(const strip_chart_look& design, double polar_axis_min, double polar_axis_span)
{
    chart->remove_all_channels();
    chart->set_y_axis_min(design.y_axis_min);
    chart->set_y_axis_max(design.y_axis_min + design.y_axis_span);
    chart->set_x_axis_date_time_format(design.x_axis_datetime_format);
    XYplot->remove_all_channels();
    for (int c = 0; c < 3; ++c)
        XYplot->add_channel();
    XYplot->set_channel_name(polar_profiles::kRefChannel, QStringLiteral("zero"));
    XYplot->set_channel_color(polar_profiles::kRefChannel, kWhite);
    XYplot->set_channel_color(polar_profiles::kThermoChannel, kAlarmRed);
    XYplot->set_channel_color(polar_profiles::kAngleChannel, kBlue);
    XYplot->set_frame_color(kBlue);
    set_polar_axes(polar_axis_min, polar_axis_span);
}

void sensor_panel::prepare_configured(const QString& caption)
{
    for (const chart_channel_design& c : kChartChannels)
        chart->add_channel(QLatin1String(c.title), colour_from_bbggrr(c.colour));
    chart->set_capacity(kChartCapacity);
    Frame_sensor->setTitle(caption);
    Frame_sensor->setEnabled(true);
    chart->set_title(caption);
    speed->set_section_count(3);
    speed->set_section_color(0, kGreen);
    speed->set_section_color(1, kYellow);
    speed->set_section_color(2, kAlarmRed);
    speed->set_section_end(0, 1000);
    dig_sens2->set_color(kDarkDigits);
}

// The trace and its legend entry.
void sensor_panel::set_chart_channel_visible(chart_channel channel, bool visible)
{
    chart->set_channel_visible(int(channel), visible);
}

// Disabled, without channels, the displays darkened.
void sensor_panel::prepare_unconfigured(const QString& caption)
{
    Frame_sensor->setTitle(caption);
    Frame_sensor->setEnabled(false);
    Frame_message->setEnabled(false);
    chart->set_title(caption);
    chart->remove_all_channels();
    dig_speed->set_color(kNavy);
    digi_Thermo->set_color(kDarkDigits);
    dig_sens->set_color(kDarkDigits);
    dig_sens2->set_color(kDarkDigits);
    t_mv->set_color(kDarkGreen);
}

void sensor_panel::set_speed_section_end(int section, double end) { speed->set_section_end(section, end); }

void sensor_panel::set_speed_range(double maximum, int major_ticks)
{
    speed->set_maximum(maximum);
    speed->set_major_tick_count(major_ticks);
}

void sensor_panel::set_led_alarm(bool on) { LED_Alarm->set_on(on); }
void sensor_panel::set_led_prealarm(bool on) { LED_prealarm->set_on(on); }
void sensor_panel::set_led_ready(bool on) { LED_Rdy->set_on(on); }

void sensor_panel::clear_polar_channel(int channel) { XYplot->clear_channel(channel); }
void sensor_panel::add_polar_point(int channel, double x, double y) { XYplot->add_point(channel, x, y); }
void sensor_panel::set_polar_channel_visible(int channel, bool visible)
{
    XYplot->set_channel_visible(channel, visible);
}

void sensor_panel::set_polar_axes(double min, double span)
{
    XYplot->set_x_axis(min, span);
    XYplot->set_y_axis(min, span);
}

bool sensor_panel::chart_paused() const { return chart->paused(); }
void sensor_panel::set_chart_paused(bool on) { chart->set_paused(on); }

void sensor_panel::set_chart_time_axis(double min_days, double max_days)
{
    chart->set_x_axis_min(min_days);
    chart->set_x_axis_max(max_days);
}

strip_chart_look sensor_panel::chart_look() const { return chart->look(); }

bool sensor_panel::print_chart(int index, const QString& location, printer_chooser& chooser, message_box& box)
{
    return printplot(*chart, index, location, chooser, box);
}

void sensor_panel::set_thermo_look(const thermo_look& look)
{
    digi_Thermo->set_color(colour_from_bbggrr(look.digits_colour));
    Gauge_thermo->set_pointer_color(colour_from_bbggrr(look.pointer_colour));
    thermo_caption->setText(look.caption);
}

void sensor_panel::zero_value_displays()
{
    speed->set_value(0);
    dig_speed->set_value(0);
    digi_Thermo->set_value(0);
    t_mv->set_value(0);
}

void sensor_panel::status_leds_off()
{
    LED_Alarm->set_on(false);
    LED_prealarm->set_on(false);
    LED_Rdy->set_on(false);
}

void sensor_panel::show_inhibit_display(const QString& time_left)
{
    Lbl_alm1->setVisible(false);
    lbl_alm2->setVisible(false);
    Lbl_alminhibit->setVisible(true);
    Lbl_inhtime->setVisible(true);
    Lbl_inhtime->setText(time_left);
}

void sensor_panel::show_relay_names()
{
    Lbl_alm1->setVisible(true);
    lbl_alm2->setVisible(true);
    Lbl_alminhibit->setVisible(false);
    Lbl_inhtime->setVisible(false);
}

int sensor_panel::chart_add_time_point() { return int(chart->add_time_point()); }

void sensor_panel::chart_begin_update() { chart->begin_update(); }
void sensor_panel::chart_write(chart_channel channel, int index_, double value)
{
    chart->set_value(int(channel), index_, value);
}
void sensor_panel::chart_end_update() { chart->end_update(); }
void sensor_panel::chart_set_channel_name(chart_channel channel, const QString& name)
{
    chart->set_channel_name(int(channel), name);
}
void sensor_panel::chart_set_update_period(int period_ms) { chart->set_update_period(period_ms); }
void sensor_panel::set_speed_gauge(double value) { speed->set_value(value); }
void sensor_panel::set_speed_digits(double value) { dig_speed->set_value(value); }
void sensor_panel::set_thermo_gauge(double value) { Gauge_thermo->set_value(value); }
void sensor_panel::set_thermo_digits(double value) { digi_Thermo->set_value(value); }
void sensor_panel::set_thermo_voltage(double value) { t_mv->set_value(value); }
void sensor_panel::set_alarm_level_digits(double value) { dig_sens->set_value(value); }
void sensor_panel::set_impulse_digits(double value) { dig_sens2->set_value(value); }
void sensor_panel::set_impulse_digits_colour(std::uint32_t bbggrr) { dig_sens2->set_color(colour_from_bbggrr(bbggrr)); }
void sensor_panel::set_aimp_level_caption(const QString& text) { lbl_aimplevel->setText(text); }
void sensor_panel::set_dc_percent_caption(const QString& text) { Lbl_dc_percent->setText(text); }
void sensor_panel::set_xy_plot_visible(bool on) { XYplot->setVisible(on); }

void sensor_panel::set_diagram_buttons_visible(bool on)
{
    Cmd_diagramm->setVisible(on);
    Cmd_diagramm2->setVisible(on);
}

void sensor_panel::set_message_frame_visible(bool on) { Frame_message->setVisible(on); }
void sensor_panel::set_dama_caption(const QString& text) { Lbl_dama->setText(text); }

panel_probe sensor_panel::probe() const
{
    return {chart,          XYplot,    Frame_sensor, Frame_message,  Lbl_dama,     Cmd_diagramm, Cmd_diagramm2,
            cmd_zoom_xy,    speed,     Gauge_thermo, LED_Rdy,        LED_prealarm, LED_Alarm,    lbl_alm2,
            Lbl_alminhibit, Lbl_alm1,  Lbl_inhtime,  thermo_caption, digi_Thermo,  t_mv,         lbl_aimplevel,
            Lbl_dc_percent, dig_sens2, dig_sens,     dig_speed};
}

} // namespace vesk
