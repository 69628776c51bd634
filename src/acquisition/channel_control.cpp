/*
 * Starts and stops the acquisition channels, either every configured sensor at once or one at a
 * time, and keeps run_state's logging_active and channel_running marks, the chart timer and the
 * view's captions in step. A start marks the channel running, requests its log, starts its
 * watchdog and only then opens its port, so a failed open finds that state already set and can
 * undo it. Port failures are handled in two ways: an automatic start defers its box, schedules a
 * reopen and keeps the channel, while an operator's start stops the channel. Failing view or
 * event-line steps are gathered and logged under vesk.channels.
 */
#include "acquisition/channel_control.h"

#include "acquisition/channel_ports.h"
#include "acquisition/channel_view.h"
#include "acquisition/channel_watchdogs.h"
#include "acquisition/log_requests.h"
#include "core/event_sink.h"
#include "core/log_sinks.h"
#include "core/model.h"
#include "platform/clock.h"
#include "platform/message_box.h"

#include <QLoggingCategory>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_channels, "vesk.channels", QtInfoMsg)

const QString kStartAll = QStringLiteral("Start all channels");
const QString kStopAll = QStringLiteral("Stop all channels");

QString channel_caption(bool running, int sensor)
{
    return (running ? QStringLiteral("Stop channel ") : QStringLiteral("Start channel ")) + QString::number(sensor + 1);
}

} // namespace

channel_control::channel_control(const model& m, run_state& run, channel_ports& ports, channel_watchdogs& watchdogs,
                                 log_closer& logs, log_requests& requests, channel_view& view, event_sink& events,
                                 message_box& boxes, message_box& later_boxes, const clock& clk)
    : m_(m)
    , run_(run)
    , ports_(ports)
    , watchdogs_(watchdogs)
    , logs_(logs)
    , requests_(requests)
    , view_(view)
    , events_(events)
    , boxes_(boxes)
    , later_boxes_(later_boxes)
    , clock_(clk)
    , failures_(lc_channels)
{
}

bool channel_control::any_channel_running() const
{
    // Only the first configured_sensors(m_) marks are looked at, so a stale mark beyond them does
    // not count as running.
    for (int i = 0; i < configured_sensors(m_); ++i)
        if (run_.channel_running[i])
            return true;
    return false;
}

// The box is taken as a parameter so that start_all can send it to the deferred boxes during
// autostart.
void channel_control::no_sensor_box(message_box& boxes)
{
    boxes.show(QStringLiteral("No sensor configurated\r\nPlease setup first"), app_title(), box_buttons::ok,
               box_icon::critical);
}

void channel_control::start_or_stop_logging() { start_all(start_by::operator_choice); }

void channel_control::autostart() { start_all(start_by::autostart); }

// Acts as a toggle: with no sensors configured it only shows the box, with logging off it starts
// every configured channel, and with logging on it stops them all only after the operator
// confirms.
void channel_control::start_all(start_by by)
{
    if (configured_sensors(m_) == 0) {
        no_sensor_box(by == start_by::autostart ? later_boxes_ : boxes_);
        return;
    }
    if (!run_.logging_active) {
        run_.logging_active = true;
        start_all_channels(by);
        return;
    }
    if (view_.confirm_stop()) {
        run_.logging_active = false;
        stop_log();
    }
}

void channel_control::start_or_stop_channel(int index)
{
    // For example, with two sensors configured, index 2 fails the test 2 + 1 > 2 and only the box
    // appears.
    if (index < 0 || index + 1 > configured_sensors(m_)) {
        no_sensor_box(boxes_);
        return;
    }
    if (!run_.channel_running[index]) {
        run_.channel_running[index] = true;
        // The first channel started on its own turns logging on as a whole and switches the
        // all-channels caption to its stop form.
        if (!run_.logging_active) {
            run_.logging_active = true;
            view_.set_startstop_caption(kStopAll);
        }
        start_log_ch(index);
        return;
    }
    if (!view_.confirm_stop())
        return;
    // The mark is cleared before the check, so this channel no longer counts and stopping the last
    // running one turns logging off.
    run_.channel_running[index] = false;
    if (!any_channel_running()) {
        run_.logging_active = false;
        view_.set_startstop_caption(kStartAll);
    }
    stop_log_ch(index);
}

// The reason goes to the status bar before the box, so the operator reads
// it while the box is up. An operator's failed start stops the channel again
// and withdraws its log request; the automatic start keeps it running.
bool channel_control::port_ready(int sensor, start_by by)
{
    // A return of 0 means the port opened; open_failure then gives the reason for any other
    // result, and an empty reason is logged as no device.
    if (ports_.open_comport(sensor, m_.comport[sensor]) == 0)
        return true;
    const QString why = ports_.open_failure(sensor);
    qCDebug(lc_channels).noquote() << "sensor" << sensor + 1 << "COM" << m_.comport[sensor]
                                   << "failed:" << (why.isEmpty() ? QStringLiteral("no device") : why);
    if (!why.isEmpty()) {
        contained_steps steps;
        steps.run([&] { view_.set_status_panel_text(why); });
        steps.report(failures_, "port failure: ");
    }
    const QString box = QStringLiteral("no Comport configurated for sensor nr. ") + QString::number(sensor + 1);
    // Returns true so that the caller goes on to set captions and announce the start, as it would
    // for an opened port.
    if (by == start_by::autostart) {
        later_boxes_.show(box, app_title(), box_buttons::ok, box_icon::critical);
        ports_.reopen_later(sensor);
        return true;
    }
    boxes_.show(box, app_title(), box_buttons::ok, box_icon::critical);
    stop_log_ch(sensor);
    requests_.withdraw(sensor);
    return false;
}

void channel_control::start_log() { start_all_channels(start_by::operator_choice); }

void channel_control::start_all_channels(start_by by)
{
    start_chart_timer();
    for (int i = 0; i < configured_sensors(m_); ++i) {
        // The mark and the log request come before the port opens; port_ready's failure path for
        // the operator undoes both.
        run_.channel_running[i] = true;
        requests_.request(i); // the log opens with the next parameter frame
        watchdogs_.start_timeout_timer(i);
        if (!port_ready(i, by))
            return; // later channels stay stopped
        view_.set_startstop_caption(kStopAll);
        view_.set_start_channel_caption(i, channel_caption(true, i));
        announce(i, true);
    }
}

void channel_control::start_log_ch(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    run_.channel_running[sensor] = true;
    // A chart timer that is already running is left alone rather than started again.
    if (!chart_running_)
        start_chart_timer();
    requests_.request(sensor);
    watchdogs_.start_timeout_timer(sensor);
    if (!port_ready(sensor, start_by::operator_choice))
        return;
    view_.set_start_channel_caption(sensor, channel_caption(true, sensor));
    announce(sensor, true);
}

void channel_control::stop_log()
{
    // Stops every configured channel whatever its mark, so watchdogs, ports and logs are closed
    // even for channels that never started.
    stop_chart_timer();
    for (int i = 0; i < configured_sensors(m_); ++i) {
        watchdogs_.stop_timeout_timer(i);
        ports_.close_comport(i);
        logs_.closelog(i);
        run_.channel_running[i] = false;
        view_.set_start_channel_caption(i, channel_caption(false, i));
        announce(i, false);
    }
    view_.set_startstop_caption(kStartAll);
}

// The caller's mark of this channel still counts here: a failed start has
// not cleared it, so the chart timer keeps running after a port failure.
void channel_control::stop_log_ch(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    if (!any_channel_running())
        stop_chart_timer();
    watchdogs_.stop_timeout_timer(sensor);
    ports_.close_comport(sensor);
    logs_.closelog(sensor);
    run_.channel_running[sensor] = false;
    view_.set_start_channel_caption(sensor, channel_caption(false, sensor));
    announce(sensor, false);
}

void channel_control::start_chart_timer()
{
    // The interval is read from upd_periode at each start, so a changed period only takes effect
    // the next time the timer starts.
    chart_running_ = true;
    chart_timer_.set_interval(m_.upd_periode);
    chart_timer_.set_enabled(true);
}

void channel_control::stop_chart_timer()
{
    chart_running_ = false;
    chart_timer_.set_enabled(false);
}

void channel_control::announce(int sensor, bool started)
{
    // For example, location "Pump" and a start give "ZEQ Pump ## Measure started " with the
    // trailing space kept.
    const QString text = QStringLiteral("ZEQ ") + m_.sensor_setup[sensor].location +
                         (started ? QStringLiteral(" ## Measure started ") : QStringLiteral(" ## Measure stopped "));
    contained_steps steps;
    write_event_lines(events_, clock_, steps, text);
    steps.report(failures_, "announce: ");
}

} // namespace vesk
