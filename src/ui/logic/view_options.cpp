/*
 * Handles the main window's view gestures. It pauses a chart with a per-chart timer that resumes
 * it after kResumeTicks ticks. It sets every chart's time span from an option's caption, and it
 * toggles a panel's thermosignal look, storing the choice through the settings store. The
 * constructor wires each pause timer's timeout to pause_tick with that timer's index. Every entry
 * point ignores an index outside 0..kSensorCount-1.
 */
#include "ui/logic/view_options.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "ui/logic/dialog_texts.h"

#include <QLoggingCategory>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_view_options, "vesk.view", QtInfoMsg)

bool valid_index(int i) { return i >= 0 && i < kSensorCount; }

} // namespace

thermo_look thermo_look_for(std::int16_t th_dig_val)
{
    if (th_dig_val != 0)
        return {0xFF00FF, 0xB900B9, QStringLiteral("Teff %DCA")};
    return {0x0000FF, 0x0000C6, QStringLiteral("Tsig %DCA")};
}

double time_span_days(const QString& caption)
{
    struct span {
        const char* caption;
        double days;
    };
    // The spans are in days, as the chart's time axis takes them: 2 min is 2/1440 = 1/720 of a
    // day.
    static constexpr span kSpans[] = {
        {"2 min", 1.0 / 720},
        {"15 min", 1.0 / 96},
        {"1 h", 1.0 / 24},
        {"24 h", 1.0},
    };
    for (const span& s : kSpans)
        if (caption == QLatin1String(s.caption))
            return s.days;
    return 0;
}

view_options::view_options(settings_data& m, settings_store& settings, view_options_view& view, message_box& boxes)
    : m_(m), settings_(settings), view_(view), boxes_(boxes)
{
    for (int i = 0; i < kSensorCount; ++i)
        QObject::connect(&pause_timers_[i], &interval_timer::timeout, &pause_timers_[i], [this, i] { pause_tick(i); });
}

void view_options::pause_or_resume_chart(int chart)
{
    if (!valid_index(chart))
        return;
    interval_timer& t = pause_timers_[chart];
    // A click on a paused chart resumes it at once and resets the count, so the next pause starts
    // a fresh wait.
    if (view_.chart_paused(chart)) {
        view_.set_chart_paused(chart, false);
        t.set_enabled(false);
        pause_count_[chart] = 0;
        return;
    }
    view_.set_chart_paused(chart, true);
    // 10 ticks of 60000 ms end the pause after ten minutes.
    t.set_interval(kPauseTickMs);
    t.set_enabled(true);
}

void view_options::pause_tick(int chart)
{
    if (!valid_index(chart))
        return;
    // Pre-increment: the tenth tick reaches kResumeTicks and resumes the chart.
    if (++pause_count_[chart] < kResumeTicks)
        return;
    pause_count_[chart] = 0;
    view_.set_chart_paused(chart, false);
    pause_timers_[chart].set_enabled(false);
}

// Every chart, configured or not, gets the span.
void view_options::choose_time_span(int option)
{
    if (!valid_index(option))
        return;
    const double span = time_span_days(view_.time_span_caption(option));
    for (int i = 0; i < kSensorCount; ++i)
        view_.set_chart_time_axis(i, 0, span);
}

// The new choice reaches the displayed value at the next chart-update tick.
void view_options::switch_thermo_look(int panel)
{
    if (!valid_index(panel))
        return;
    sensor_settings& s = m_.sensor_setup[panel];
    // Any value other than 1, including stray values other than 0, becomes 1; only 1 becomes 0.
    s.th_dig_val = s.th_dig_val != 1 ? 1 : 0;
    view_.set_thermo_look(panel, thermo_look_for(s.th_dig_val));
    // The look changes before the save. If the save fails, the new look stays for this run and the
    // user is told.
    if (!save_setting(m_, settings_, keys::th_dig_val, panel)) {
        qCDebug(lc_view_options) << "could not store" << keys::th_dig_val.for_sensor(panel)
                                 << "- the view holds for this run only";
        boxes_.show(not_saved_text(QStringLiteral("The thermosignal display"), settings_.path()), app_title(),
                    box_buttons::ok, box_icon::critical);
    }
}

} // namespace vesk
