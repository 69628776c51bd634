/*
 * On each chart tick, handles every configured sensor whose channel runs and whose panel exists.
 * It adds one chart time point carrying all channel values, then refreshes the gauges, digits and
 * mode-dependent frames. Each display call in update_charts goes through contained_steps, and the
 * failures it collects are reported once with the Timer_chart_upd prefix. The model is only read;
 * apply_update_period passes upd_periode to every existing panel.
 */
#include "ui/logic/live_display.h"

#include "core/model.h"
#include "core/number_text.h"
#include "ui/logic/panel_display.h"

#include <QLoggingCategory>

#include <algorithm>
#include <optional>

namespace vesk {

namespace {

// debug lines only when QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_display, "vesk.display", QtInfoMsg)

constexpr std::uint32_t kImpulseLit = 0x0080FF;  // orange
constexpr std::uint32_t kImpulseDark = 0x000055; // dark red
constexpr double kAlarmLine = 100;

const QString kNoDamageData = QStringLiteral("Data for damage localisation not available !");

// How a panel looks in one evaluator mode: whether the xy plot and the diagram buttons show (the
// message frame shows otherwise), and an optional damage caption.
struct mode_view {
    std::int32_t eva_mode;
    bool plot_and_buttons;
    std::optional<QString> dama_caption;
};

// kEvaModeUnseen switches the frames but leaves the caption as it was. Any mode not in this table
// changes nothing.
const mode_view kModeViews[] = {
    {0, false, QStringLiteral("Advanced Evaluator detected ! Logger runs in advanced mode for this evaluator !")},
    {1, true, kNoDamageData},
    {kEvaModeUnseen, false, std::nullopt},
};

double thermo_shown(const sensor_rec& s, const sensor_settings& set)
{
    // A non-zero th_dig_val shows the effective DC thermosignal; otherwise the raw thermosignal is
    // shown.
    return set.th_dig_val != 0 ? s.teff_dc : s.tsignal;
}

} // namespace

live_display::live_display(const model& m, const std::array<panel_display*, kSensorCount>& panels)
    : m_(m), panels_(panels), failures_(lc_display)
{
}

void live_display::update_charts()
{
    // One failing display call costs only itself, never the other sensors.
    contained_steps steps;
    const int configured = configured_sensors(m_);
    for (int i = 0; i < configured; ++i) {
        if (!m_.channel_running[i] || panels_[i] == nullptr)
            continue;
        panel_display& p = *panels_[i];
        chart_point(steps, i, p);
        steps.run([&] { p.set_thermo_gauge(thermo_shown(m_.sensors[i], m_.sensor_setup[i])); });
        // display_values runs as a single step, so its first failing call ends the rest of that
        // sensor's values.
        steps.run([&] { display_values(i); });
    }
    steps.report(failures_, "Timer_chart_upd: ");
}

void live_display::apply_update_period()
{
    for (panel_display* p : panels_)
        if (p != nullptr)
            p->chart_set_update_period(m_.upd_periode);
}

void live_display::chart_point(contained_steps& steps, int sensor, panel_display& p)
{
    const sensor_rec& s = m_.sensors[sensor];
    int index = 0;
    // Without its own index a value would land on some other time point.
    if (!steps.run([&] { index = p.chart_add_time_point(); }))
        return;
    steps.run([&] { p.chart_begin_update(); });
    steps.run([&] { p.chart_write(chart_channel::tsig_dca, index, s.tsignal); });
    if (s.params_valid) {
        // Only when the parameters are valid is the speed divided by the divisor of the range
        // chosen from overspeed, and the channel renamed to that range's name.
        const speed_range r = speed_range_for(s.overspeed);
        steps.run([&] { p.chart_write(chart_channel::rpm, index, s.speed / r.divisor); });
        steps.run([&] { p.chart_set_channel_name(chart_channel::rpm, r.name); });
    }
    steps.run([&] { p.chart_write(chart_channel::alarm_line, index, kAlarmLine); });
    // The chart gets tvoltage halved, while the digits in display_values show it divided by 100.
    steps.run([&] { p.chart_write(chart_channel::thermo_mv, index, s.tvoltage / 2); });
    steps.run([&] { p.chart_write(chart_channel::teff_dca, index, s.teff_dc); });
    steps.run([&] { p.chart_write(chart_channel::teff_aca, index, s.teff_ac); });
    steps.run([&] { p.chart_end_update(); });
}

// A failure ends this sensor's refresh; the tick goes on with the next one.
void live_display::display_values(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount || panels_[sensor] == nullptr)
        return;
    const sensor_rec& s = m_.sensors[sensor];
    panel_display& p = *panels_[sensor];

    p.set_speed_gauge(s.speed);
    p.set_speed_digits(s.speed);
    p.set_thermo_gauge(thermo_shown(s, m_.sensor_setup[sensor]));
    p.set_thermo_digits(thermo_shown(s, m_.sensor_setup[sensor]));
    p.set_thermo_voltage(s.tvoltage / 100);
    p.set_alarm_level_digits(s.alarmlevel);

    // With AC parameters the impulse digits light up and show the value. Without them they only
    // turn dark and are not rewritten.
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

    // The view is chosen by the sensor's eva_mode; an unmatched mode returns early and leaves the
    // frames as they were.
    const auto view = std::find_if(std::begin(kModeViews), std::end(kModeViews),
                                   [&](const mode_view& v) { return v.eva_mode == s.eva_mode; });
    if (view == std::end(kModeViews))
        return;
    p.set_xy_plot_visible(view->plot_and_buttons);
    p.set_diagram_buttons_visible(view->plot_and_buttons);
    p.set_message_frame_visible(!view->plot_and_buttons);
    if (view->dama_caption)
        p.set_dama_caption(*view->dama_caption);
}

} // namespace vesk
