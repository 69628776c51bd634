/*
 * Keeps one interval_timer per sensor. The constructor ties each timer's timeout to
 * report_silent_sensor for that index. Every complete frame calls restart, so a timer only ticks
 * once the interval has passed without a frame. A tick zeroes thermosignal and speed and clears
 * the sensor's displays through link_view. It asks the status sink to evaluate the sensor only
 * while connected is still set, and connected stays cleared until a received chunk sets it again.
 */
#include "acquisition/link_watchdog.h"

#include "platform/serial_log.h"

namespace vesk {

namespace {

// Every public method ignores a sensor index outside 0..kSensorCount-1 instead of indexing the
// timer array with it.
bool valid(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

} // namespace

link_watchdog::link_watchdog(live_data& m, link_view& view, status_sink& status, std::chrono::milliseconds interval,
                             QObject* parent)
    : QObject(parent), m_(m), view_(view), status_(status), interval_ms_(int(interval.count())), failures_(lc_serial)
{
    // The lambda captures i by value, so each timer reports its own sensor. With this as the
    // context object, Qt drops the connection when the watchdog is destroyed.
    for (int i = 0; i < kSensorCount; ++i)
        connect(&silence_timers_[i], &interval_timer::timeout, this, [this, i] { report_silent_sensor(i); });
}

void link_watchdog::start_timeout_timer(int sensor)
{
    if (!valid(sensor))
        return;
    // The interval is set again on each start, so a timer always runs with the interval given to
    // the constructor (3000 ms by default).
    silence_timers_[sensor].set_interval(interval_ms_);
    silence_timers_[sensor].set_enabled(true);
}

void link_watchdog::stop_timeout_timer(int sensor)
{
    if (valid(sensor))
        silence_timers_[sensor].set_enabled(false);
}

void link_watchdog::restart(int sensor)
{
    // Stopping first makes the full interval count from now, even when the timer was already
    // running.
    stop_timeout_timer(sensor);
    start_timeout_timer(sensor);
}

bool link_watchdog::running(int sensor) const { return valid(sensor) && silence_timers_[sensor].ticking(); }

void link_watchdog::assume_connected(int configured)
{
    // eva_mode is reset for every sensor, but connected is set only for the first configured ones,
    // capped at kSensorCount; for example, configured = 2 marks sensors 0 and 1.
    for (sensor_rec& s : m_.sensors)
        s.eva_mode = kEvaModeUnseen;
    for (int i = 0; i < configured && i < kSensorCount; ++i)
        m_.sensors[i].connected = true;
}

void link_watchdog::report_silent_sensor(int sensor)
{
    if (!valid(sensor))
        return;
    const QString n = QString::number(sensor + 1);
    // A failing display must not keep the rest of the tick from running.
    contained_steps steps;
    steps.run([&] { view_.set_status_panel_text(QStringLiteral("Sensor ") + n + QStringLiteral(" not connected")); });
    sensor_rec& s = m_.sensors[sensor];
    s.tsignal = 0;
    s.speed = 0;
    // Only a tick that finds the sensor still connected reports the loss. Later ticks of the same
    // silence only repeat the zeroing and the display calls.
    if (s.connected) {
        s.connected = false;
        steps.run([&] { status_.eval_sensor_status(sensor); });
    }
    steps.run([&] { view_.hide_polar_channels(sensor); });
    steps.run([&] { view_.zero_value_displays(sensor); });
    steps.run([&] { view_.status_leds_off(sensor); });
    steps.report(failures_, "Timer_timeout: ");
}

} // namespace vesk
