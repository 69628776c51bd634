/*
 * Builds and drives one sensor's widgets on the shared canvas: a strip chart, a polar plot, the
 * sensor frame with its gauges, LEDs and digit displays, an info frame and three caption buttons.
 * The constructor creates everything. It places the frame's children in design twips relative to
 * the frame, while apply later positions the canvas-level widgets from a panel_geometry. The
 * start-up methods set scales, traces and captions. The many one-line setters are what the
 * window's hooks call, and clicks on the chart, plot, labels and buttons are forwarded as the
 * panel's own signals.
 */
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
#include "ui/dialogs/print_strip_chart.h"
#include "ui/logic/polar_profiles.h"
#include "ui/main/caption_button.h"
#include "ui/main/click_label.h"

#include <QGroupBox>
#include <QLabel>

namespace vesk {

namespace {

// The point capacity set on the chart in prepare_configured.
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
    // The widget's parent is its frame, so the converted rectangle is relative to that frame. The
    // pointer is returned so that creating and placing a widget fit in one expression.
    w->setGeometry(twips_to_pixels(left, top, width, height));
    return w;
}

// Creates a frame legend at kLegendPoints. Callers that keep no pointer leave the label owned by
// its parent.
QLabel* label(const QString& text, QWidget* parent, double left, double top, double width, double height)
{
    auto* l = placed(new QLabel(text, parent), left, top, width, height);
    l->setFont(design_font(kLegendPoints));
    return l;
}

} // namespace

// index is zero-based. Object names use index + 1, so panel 0 gets "chart1", "XYplot1" and
// "Frame_sensor1".
sensor_panel::sensor_panel(int index, const clock& clk, QWidget* canvas)
{
    const QString n = QString::number(index + 1);
    // The chart is given the clock it takes at construction.
    chart = new strip_chart(clk, canvas);
    chart->setObjectName(QStringLiteral("chart") + n);
    xy_plot = new polar_plot(canvas);
    xy_plot->setObjectName(QStringLiteral("XYplot") + n);

    // The canvas-level widgets get no geometry here; apply sets their positions.
    sensor_frame = new QGroupBox(QStringLiteral("Sensor ") + n, canvas);
    sensor_frame->setObjectName(QStringLiteral("Frame_sensor") + n);
    sensor_frame->setFont(design_font(8.25, true));
    fill_background(sensor_frame, Qt::white);

    message_frame = new QGroupBox(QStringLiteral("Info"), canvas);
    message_frame->setObjectName(QStringLiteral("Frame_message") + n);
    message_frame->setFont(design_font(8.25));
    fill_background(message_frame, Qt::white);
    // Placed inside the info frame, word-wrapped and centred, starting with kInitialDama.
    damage_label = placed(new QLabel(kInitialDama, message_frame), 120, 240, 2655, 735);
    damage_label->setFont(design_font(8.25));
    damage_label->setWordWrap(true);
    damage_label->setAlignment(Qt::AlignCenter);

    speed_bars_button = new caption_button(QStringLiteral("Speed difference"), canvas);
    thermo_bars_button = new caption_button(QStringLiteral("Thermosignal difference"), canvas);
    zoom_button = new caption_button(kEnlarge, canvas);
    // The three buttons use the same 7.5 pt as the frame legends.
    for (caption_button* b : {speed_bars_button, thermo_bars_button, zoom_button})
        b->setFont(design_font(7.5));

    // Every widget placed below is relative to the sensor frame.
    QWidget* f = sensor_frame;
    speed = placed(new angular_gauge(f), 120, 120, 1815, 1755);
    thermo_gauge = placed(new linear_gauge(f), 2040, 210, 855, 1695);
    ready_led = placed(new led_round(kGreen, f), 2880, 240, 375, 375);
    // No pointer is kept for fixed legends like this one; the frame owns them.
    label(QStringLiteral("System Ready"), f, 3360, 240, 1095, 255);
    prealarm_led = placed(new led_round(kYellow, f), 3120, 600, 375, 375);
    // Shares its top-left corner with the inhibit label below. show_inhibit_display and
    // show_relay_names make sure only one of them is visible.
    relay2_label = label(QStringLiteral("Alarmrel 2"), f, 3600, 600, 1335, 255);
    // 1500 twips wide, not 1365: "Alarm inhibit!" needs 97 px at its 11.25 pt bold.
    inhibit_label = placed(new click_label(QStringLiteral("Alarm inhibit!"), f), 3600, 600, 1500, 270);
    alarm_led = placed(new led_round(kAlarmRed, f), 3360, 960, 375, 375);
    // Overlaps the inhibit time label at the same spot, swapped by the same pair of methods.
    relay1_label = label(QStringLiteral("Alarmrel 1"), f, 3840, 960, 1335, 255);
    inhibit_time_label = label(QString(), f, 3840, 960, 975, 255);
    // A clickable caption; set_thermo_look replaces its text later.
    thermo_caption = placed(new click_label(QStringLiteral("Tsig %DCA"), f), 2880, 960, 495, 495);
    thermo_caption->setFont(design_font(kLegendPoints));
    thermo_caption->setWordWrap(true);
    thermo_digits = placed(new analog_display(1, f), 2760, 1440, 1185, 450);
    label(QStringLiteral("Thermovoltage"), f, 3960, 1370, 1095, 255);
    thermo_voltage_display = placed(new analog_display(2, f), 3960, 1590, 1065, 285);
    aimp_level_label = label(QString(), f, 4680, 240, 735, 255);
    dc_percent_label = label(QString(), f, 4680, 960, 735, 255);
    label(QStringLiteral("AC"), f, 5520, 240, 240, 210);
    label(QStringLiteral("DC"), f, 5520, 960, 240, 225);
    label(QStringLiteral("Alarm Level:"), f, 5400, 480, 495, 375)->setWordWrap(true);
    impulse_digits = placed(new seven_segment(1, f), 5880, 240, 330, 420);
    alarm_level_digits = placed(new seven_segment(1, f), 5880, 720, 330, 420);
    label(QStringLiteral("RPM"), f, 5070, 1200, 375, 255);
    speed_digits = placed(new seven_segment(4, f), 5070, 1440, 1140, 420);

    // The two level captions are right-aligned in the alarm red.
    for (QLabel* l : {aimp_level_label, dc_percent_label}) {
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        set_palette_colour(l, QPalette::WindowText, kAlarmRed);
    }
    // The cast gives the list one element type. Both inhibit labels get the larger bold font and
    // the alarm red.
    for (QLabel* l : {static_cast<QLabel*>(inhibit_label), inhibit_time_label}) {
        l->setFont(design_font(11.25, true));
        set_palette_colour(l, QPalette::WindowText, kAlarmRed);
    }
    inhibit_time_label->setAlignment(Qt::AlignCenter);
    // These paint every pixel of their rectangle, or stand on the frame's own
    // white: their frequent repaints need not repaint the frame behind them.
    // The speed gauge stays see-through: its corner lies on the frame's caption.
    for (QWidget* w : std::initializer_list<QWidget*>{chart, xy_plot, thermo_digits, thermo_voltage_display,
                                                      impulse_digits, alarm_level_digits, speed_digits})
        w->setAttribute(Qt::WA_OpaquePaintEvent);
    // These four paint on a filled white background.
    for (QWidget* w : std::initializer_list<QWidget*>{thermo_gauge, ready_led, prealarm_led, alarm_led})
        fill_background(w, Qt::white);
    // Set after construction. Index 2, for example, gives "Lbl_alminhibit3" and "cmd_zoom_xy3".
    inhibit_label->setObjectName(QStringLiteral("Lbl_alminhibit") + n);
    thermo_caption->setObjectName(QStringLiteral("thermo_caption_") + n);
    zoom_button->setObjectName(QStringLiteral("cmd_zoom_xy") + n);
    speed_bars_button->setObjectName(QStringLiteral("Cmd_diagramm_") + n);
    thermo_bars_button->setObjectName(QStringLiteral("Cmd_diagramm2_") + n);

    // Each widget signal is passed on through the matching signal of this panel, so the window
    // connects only to the panel.
    connect(chart, &strip_chart::clicked, this, &sensor_panel::chart_clicked);
    connect(thermo_caption, &click_label::double_clicked, this, &sensor_panel::thermo_caption_double_clicked);
    connect(inhibit_label, &click_label::double_clicked, this, &sensor_panel::inhibit_label_double_clicked);
    connect(zoom_button, &QPushButton::clicked, this, &sensor_panel::zoom_button_clicked);
    connect(speed_bars_button, &QPushButton::clicked, this, &sensor_panel::speed_bars_button_clicked);
    connect(thermo_bars_button, &QPushButton::clicked, this, &sensor_panel::thermo_bars_button_clicked);
    connect(xy_plot, &polar_plot::clicked, this, &sensor_panel::xy_plot_clicked);
}

// Converts each design rectangle to pixels and applies it, then takes the chart's visibility from
// the geometry.
void sensor_panel::apply(const panel_geometry& g)
{
    chart->setGeometry(to_pixels(g.chart));
    sensor_frame->setGeometry(to_pixels(g.sensor_frame));
    xy_plot->setGeometry(to_pixels(g.xy_plot));
    message_frame->setGeometry(to_pixels(g.message_frame));
    speed_bars_button->setGeometry(to_pixels(g.speed_bars_button));
    thermo_bars_button->setGeometry(to_pixels(g.thermo_bars_button));
    zoom_button->setGeometry(to_pixels(g.zoom_button));
    chart->setVisible(g.chart_visible);
    // An enlarged chart lies over the top of its panel.
    if (g.zoomed)
        chart->raise();
    // The caption offers the opposite action: kReduce while zoomed and kEnlarge otherwise.
    zoom_button->set_caption(g.zoomed ? kReduce : kEnlarge);
}

// Gives the thermo gauge a maximum of 125 and two coloured sections. It starts the polar plot,
// diagram buttons and inhibit labels hidden.
void sensor_panel::prepare()
{
    thermo_gauge->set_maximum(125);
    thermo_gauge->set_section_count(2);
    thermo_gauge->set_section_color(0, kWindowGrey);
    thermo_gauge->set_section_color(1, kAlarmOrange);
    thermo_gauge->set_pointer_color(kPointerRed);
    xy_plot->setVisible(false);
    speed_bars_button->setVisible(false);
    thermo_bars_button->setVisible(false);
    inhibit_label->setVisible(false);
    inhibit_time_label->setVisible(false);
}

// Sets the texts of both relay labels, including one that is currently hidden behind the inhibit
// display.
void sensor_panel::set_relay_names(const QString& relay1, const QString& relay2)
{
    relay1_label->setText(relay1);
    relay2_label->setText(relay2);
}

// The strip chart empty on the design's value axis and time labels; the polar
// plot with its reference circle, thermosignal and acceleration channels.
void sensor_panel::prepare_plots(const strip_chart_look& design, double polar_axis_min, double polar_axis_span)
{
    chart->remove_all_channels();
    chart->set_y_axis_min(design.y_axis_min);
    chart->set_y_axis_max(design.y_axis_min + design.y_axis_span);
    chart->set_x_axis_date_time_format(design.x_axis_datetime_format);
    xy_plot->remove_all_channels();
    // Names and colours can be set only after the three channels exist at the polar_profiles
    // indices.
    for (int c = 0; c < 3; ++c)
        xy_plot->add_channel();
    xy_plot->set_channel_name(polar_profiles::kRefChannel, QStringLiteral("zero"));
    xy_plot->set_channel_color(polar_profiles::kRefChannel, kWhite);
    xy_plot->set_channel_color(polar_profiles::kThermoChannel, kAlarmRed);
    xy_plot->set_channel_color(polar_profiles::kAngleChannel, kBlue);
    xy_plot->set_frame_color(kBlue);
    // Both axes get the same minimum and span.
    set_polar_axes(polar_axis_min, polar_axis_span);
}

void sensor_panel::prepare_configured(const QString& caption)
{
    // The trace colours are stored in BBGGRR order and converted here. The traces are added in
    // table order, so a chart_channel value is a trace index.
    for (const chart_channel_design& c : kChartChannels)
        chart->add_channel(QLatin1String(c.title), colour_from_bbggrr(c.colour));
    chart->set_capacity(kChartCapacity);
    sensor_frame->setTitle(caption);
    sensor_frame->setEnabled(true);
    chart->set_title(caption);
    speed->set_section_count(3);
    speed->set_section_color(0, kGreen);
    speed->set_section_color(1, kYellow);
    speed->set_section_color(2, kAlarmRed);
    // Only the first section's end is fixed here; set_speed_section_end sets the others later.
    speed->set_section_end(0, 1000);
    impulse_digits->set_color(kDarkDigits);
}

// The trace and its legend entry.
void sensor_panel::set_chart_channel_visible(chart_channel channel, bool visible)
{
    // The enum value is used directly as the chart's trace index.
    chart->set_channel_visible(int(channel), visible);
}

// Disabled, without channels, the displays darkened.
void sensor_panel::prepare_unconfigured(const QString& caption)
{
    sensor_frame->setTitle(caption);
    sensor_frame->setEnabled(false);
    message_frame->setEnabled(false);
    chart->set_title(caption);
    chart->remove_all_channels();
    // Every digit display is darkened so that an uninstalled sensor reads as inactive.
    speed_digits->set_color(kNavy);
    thermo_digits->set_color(kDarkDigits);
    alarm_level_digits->set_color(kDarkDigits);
    impulse_digits->set_color(kDarkDigits);
    thermo_voltage_display->set_color(kDarkGreen);
}

// Passes the section index and end straight to the speed gauge.
void sensor_panel::set_speed_section_end(int section, double end) { speed->set_section_end(section, end); }

// Sets both the scale's top and its number of major ticks.
void sensor_panel::set_speed_range(double maximum, int major_ticks)
{
    speed->set_maximum(maximum);
    speed->set_major_tick_count(major_ticks);
}

void sensor_panel::set_led_alarm(bool on) { alarm_led->set_on(on); }
void sensor_panel::set_led_prealarm(bool on) { prealarm_led->set_on(on); }
void sensor_panel::set_led_ready(bool on) { ready_led->set_on(on); }

void sensor_panel::clear_polar_channel(int channel) { xy_plot->clear_channel(channel); }
void sensor_panel::add_polar_point(int channel, double x, double y) { xy_plot->add_point(channel, x, y); }
void sensor_panel::set_polar_channel_visible(int channel, bool visible)
{
    xy_plot->set_channel_visible(channel, visible);
}

// The same range on both axes keeps the polar plot's scales equal.
void sensor_panel::set_polar_axes(double min, double span)
{
    xy_plot->set_x_axis(min, span);
    xy_plot->set_y_axis(min, span);
}

// The pause state lives in the chart itself.
bool sensor_panel::chart_paused() const { return chart->paused(); }
void sensor_panel::set_chart_paused(bool on) { chart->set_paused(on); }

// Sets the visible time window from its two ends.
void sensor_panel::set_chart_time_axis(double min_days, double max_days)
{
    chart->set_x_axis_min(min_days);
    chart->set_x_axis_max(max_days);
}

// Returns the chart's current look as the chart reports it.
strip_chart_look sensor_panel::chart_look() const { return chart->look(); }

// Prints this panel's chart with its index and location, and returns the printing routine's
// result.
bool sensor_panel::print_chart(int index, const QString& location, printer_chooser& chooser, message_box& box)
{
    return print_strip_chart(*chart, index, location, chooser, box);
}

void sensor_panel::set_thermo_look(const thermo_look& look)
{
    // Both colours are converted from BBGGRR, and the caption is replaced by the look's text.
    thermo_digits->set_color(colour_from_bbggrr(look.digits_colour));
    thermo_gauge->set_pointer_color(colour_from_bbggrr(look.pointer_colour));
    thermo_caption->setText(look.caption);
}

// Zeroes the speed gauge and three digit displays. The thermo gauge, alarm level digits and
// impulse digits keep their values.
void sensor_panel::zero_value_displays()
{
    speed->set_value(0);
    speed_digits->set_value(0);
    thermo_digits->set_value(0);
    thermo_voltage_display->set_value(0);
}

// Turns all three status LEDs off.
void sensor_panel::status_leds_off()
{
    alarm_led->set_on(false);
    prealarm_led->set_on(false);
    ready_led->set_on(false);
}

// Hides the relay names that share the inhibit labels' positions, then shows the inhibit labels
// with the remaining time.
void sensor_panel::show_inhibit_display(const QString& time_left)
{
    relay1_label->setVisible(false);
    relay2_label->setVisible(false);
    inhibit_label->setVisible(true);
    inhibit_time_label->setVisible(true);
    inhibit_time_label->setText(time_left);
}

// The reverse of show_inhibit_display.
void sensor_panel::show_relay_names()
{
    relay1_label->setVisible(true);
    relay2_label->setVisible(true);
    inhibit_label->setVisible(false);
    inhibit_time_label->setVisible(false);
}

// The chart's new time-point index is narrowed to int for the callers.
int sensor_panel::chart_add_time_point() { return int(chart->add_time_point()); }

// Opens a batch of chart_write calls; chart_end_update closes it.
void sensor_panel::chart_begin_update() { chart->begin_update(); }
void sensor_panel::chart_write(chart_channel channel, int index_, double value)
{
    // Writes a value by trace index and time-point index.
    chart->set_value(int(channel), index_, value);
}
void sensor_panel::chart_end_update() { chart->end_update(); }
void sensor_panel::chart_set_channel_name(chart_channel channel, const QString& name)
{
    chart->set_channel_name(int(channel), name);
}
void sensor_panel::chart_set_update_period(int period_ms) { chart->set_update_period(period_ms); }
void sensor_panel::set_speed_gauge(double value) { speed->set_value(value); }
void sensor_panel::set_speed_digits(double value) { speed_digits->set_value(value); }
void sensor_panel::set_thermo_gauge(double value) { thermo_gauge->set_value(value); }
void sensor_panel::set_thermo_digits(double value) { thermo_digits->set_value(value); }
void sensor_panel::set_thermo_voltage(double value) { thermo_voltage_display->set_value(value); }
void sensor_panel::set_alarm_level_digits(double value) { alarm_level_digits->set_value(value); }
void sensor_panel::set_impulse_digits(double value) { impulse_digits->set_value(value); }
// The colour arrives in BBGGRR order and is converted here.
void sensor_panel::set_impulse_digits_colour(std::uint32_t bbggrr)
{
    impulse_digits->set_color(colour_from_bbggrr(bbggrr));
}
void sensor_panel::set_aimp_level_caption(const QString& text) { aimp_level_label->setText(text); }
void sensor_panel::set_dc_percent_caption(const QString& text) { dc_percent_label->setText(text); }
void sensor_panel::set_xy_plot_visible(bool on) { xy_plot->setVisible(on); }

// The two diagram buttons are always shown or hidden together.
void sensor_panel::set_diagram_buttons_visible(bool on)
{
    speed_bars_button->setVisible(on);
    thermo_bars_button->setVisible(on);
}

void sensor_panel::set_message_frame_visible(bool on) { message_frame->setVisible(on); }
void sensor_panel::set_dama_caption(const QString& text) { damage_label->setText(text); }

// Hands out every widget pointer the panel holds. The Qt parents still own the widgets.
panel_probe sensor_panel::probe() const
{
    return {chart,
            xy_plot,
            sensor_frame,
            message_frame,
            damage_label,
            speed_bars_button,
            thermo_bars_button,
            zoom_button,
            speed,
            thermo_gauge,
            ready_led,
            prealarm_led,
            alarm_led,
            relay2_label,
            inhibit_label,
            relay1_label,
            inhibit_time_label,
            thermo_caption,
            thermo_digits,
            thermo_voltage_display,
            aimp_level_label,
            dc_percent_label,
            impulse_digits,
            alarm_level_digits,
            speed_digits};
}

} // namespace vesk
