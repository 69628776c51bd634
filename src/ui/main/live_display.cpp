/*
 * Refreshes each running sensor's panel from the shared model on every chart-update tick. Each
 * tick adds a new strip-chart time point with its channel values, then updates the thermo gauge
 * and the digit and caption displays. Every display call runs inside guarded, which logs and
 * swallows exceptions, so one failing widget leaves the other sensors updating. The th_dig_val
 * field chooses which thermosignal is shown. The eva_mode table decides whether the XY plot and
 * diagram buttons or the message frame is visible.
 */
#include "ui/main/live_display.h"

#include "core/model.h"
#include "core/number_text.h"
#include "ui/main/panel_display.h"

#include <QLoggingCategory>

#include <algorithm>
#include <exception>
#include <optional>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_display, "vesk.display", QtInfoMsg)

constexpr std::uint32_t kImpulseLit = 0x0080FF;   // orange
constexpr std::uint32_t kImpulseDark = 0x000055;  // dark red
constexpr double kAlarmLine = 100;

const QString kNoDamageData = QStringLiteral("Data for damage localisation not available !");

// The panel view for one evaluator mode; an empty dama_caption leaves the damage caption as it is.
struct mode_view {
    std::int32_t eva_mode;
    bool plot_and_buttons;
    std::optional<QString> dama_caption;
};

const mode_view kModeViews[] = {
    {0, false, QStringLiteral("Advanced Evaluator detected ! Logger runs in advanced mode for this evaluator !")},
    {1, true, kNoDamageData},
    {kEvaModeUnseen, false, std::nullopt},
};

// One failing display call must cost only itself, never the other sensors.
template <typename F>
bool guarded(const char* what, int sensor, F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        qCDebug(lc_display) << what << "sensor" << sensor + 1 << "failed:" << e.what();
    } catch (...) {
        qCDebug(lc_display) << what << "sensor" << sensor + 1 << "failed";
    }
    return false;
}

// A nonzero th_dig_val shows teff_dc, which matches the Teff caption that thermo_look_for picks
// for the same value.
double thermo_shown(const sensor_rec& s)
{
    return s.th_dig_val != 0 ? s.teff_dc : s.tsignal;
}

} // namespace

live_display::live_display(const model& m, const std::array<panel_display*, kSensorCount>& panels)
    : m_(m), panels_(panels)
{
}

void live_display::Timer_chart_upd_Timer()
{
    // Clamped so a bad max_sensors can never index past the panel array.
    const int configured = std::clamp<int>(m_.max_sensors, 0, kSensorCount);
    for (int i = 0; i < configured; ++i) {
        if (!m_.channel_running[i] || panels_[i] == nullptr)
            continue;
        panel_display& p = *panels_[i];
        chart_point(i, p);
        guarded("thermo gauge", i, [&] { p.set_thermo_gauge(thermo_shown(m_.sensors[i])); });
        guarded("display_values", i, [&] { display_values(i); });
    }
}

void live_display::chart_point(int sensor, panel_display& p)
{
    const sensor_rec& s = m_.sensors[sensor];
    int index = 0;
    // Without its own index a value would land on some other time point.
    if (!guarded("time point", sensor, [&] { index = p.chart_add_time_point(); }))
        return;
    // Begin and end are guarded separately, so chart_end_update still runs when a channel write
    // throws.
    guarded("begin update", sensor, [&] { p.chart_begin_update(); });
    guarded("channel 0", sensor, [&] { p.chart_write(chart_channel::tsig_dca, index, s.tsignal); });
    if (s.params_valid) {
        // The speed is scaled by the range's divisor and the channel renamed to match. Without
        // valid parameters, channel 1 gets no value at this index.
        const speed_range r = speed_range_for(s.overspeed);
        guarded("channel 1", sensor, [&] { p.chart_write(chart_channel::rpm, index, s.speed / r.divisor); });
        guarded("channel 1 name", sensor, [&] { p.chart_set_channel_name(chart_channel::rpm, r.name); });
    }
    guarded("channel 2", sensor, [&] { p.chart_write(chart_channel::alarm_line, index, kAlarmLine); });
    guarded("channel 3", sensor, [&] { p.chart_write(chart_channel::thermo_mv, index, s.tvoltage / 2); });
    guarded("channel 4", sensor, [&] { p.chart_write(chart_channel::teff_dca, index, s.teff_dc); });
    guarded("channel 5", sensor, [&] { p.chart_write(chart_channel::teff_aca, index, s.teff_ac); });
    guarded("end update", sensor, [&] { p.chart_end_update(); });
}

// A failure ends this sensor's refresh; the tick goes on with the next one.
void live_display::display_values(int sensor)
{
    // Bounds and null check before panels_ and sensors are indexed.
    if (sensor < 0 || sensor >= kSensorCount || panels_[sensor] == nullptr)
        return;
    const sensor_rec& s = m_.sensors[sensor];
    panel_display& p = *panels_[sensor];

    p.set_speed_gauge(s.speed);
    p.set_speed_digits(s.speed);
    p.set_thermo_gauge(thermo_shown(s));
    p.set_thermo_digits(thermo_shown(s));
    p.set_thermo_voltage(s.tvoltage / 100);
    p.set_alarm_level_digits(s.alarmlevel);

    // Without AC parameters the impulse digits are only darkened: their last value and the aimp
    // caption stay as they were.
    if (s.ac_params) {
        p.set_impulse_digits_colour(kImpulseLit);
        p.set_impulse_digits(s.impulse_value);
        if (s.aimp_params)
            p.set_aimp_level_caption(str_number(s.aimp_level) + QStringLiteral("% of"));
    } else {
        p.set_impulse_digits_colour(kImpulseDark);
    }
    if (s.dc_percent_valid)
        p.set_dc_percent_caption(str_number(s.dc_percent) + QStringLiteral("% of"));

    // A mode missing from kModeViews leaves the plot, the buttons, the message frame and the
    // caption as they were.
    const auto view = std::find_if(std::begin(kModeViews), std::end(kModeViews),
                                   [&](const mode_view& v) { return v.eva_mode == s.eva_mode; });
    if (view == std::end(kModeViews))
        return;
    // The message frame is shown exactly when the plot and buttons are hidden.
    p.set_xy_plot_visible(view->plot_and_buttons);
    p.set_diagram_buttons_visible(view->plot_and_buttons);
    p.set_message_frame_visible(!view->plot_and_buttons);
    if (view->dama_caption)
        p.set_dama_caption(*view->dama_caption);
}

} // namespace vesk
