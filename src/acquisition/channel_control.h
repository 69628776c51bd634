#pragma once

#include "core/contained_steps.h"
#include "platform/interval_timer.h"

namespace vesk {

struct model;
class channel_ports;
class channel_watchdogs;
class channel_view;
class clock;
class event_sink;
class log_closer;
class message_box;

// Starting and stopping data logging, for all channels or one. Stopping goes
// through the stop dialog. Owns the chart-update timer; whoever shows the
// live values connects to its timeout.
class channel_control {
public:
    channel_control(model& m, channel_ports& ports, channel_watchdogs& watchdogs, log_closer& logs, channel_view& view,
                    event_sink& events, message_box& boxes, const clock& clk);

    // Menu "Start/Stop all channels"; also the autostart at start-up.
    void startstop_Click();
    // Menu "Start/Stop channel n", index = sensor index 0..3.
    void start_channel_Click(int index);

    void start_log();
    void start_log_ch(int sensor);
    void stop_log();
    void stop_log_ch(int sensor);

    void start_chart_timer();
    void stop_chart_timer();
    bool chart_running() const { return chart_running_; }
    interval_timer& chart_timer() { return Timer_chart_upd_; }

private:
    bool any_channel_running() const;
    bool port_opened(int sensor);
    void announce(int sensor, bool started);
    void no_sensor_box();

    model& m_;
    channel_ports& ports_;
    channel_watchdogs& watchdogs_;
    log_closer& logs_;
    channel_view& view_;
    event_sink& events_;
    message_box& boxes_;
    const clock& clock_;
    interval_timer Timer_chart_upd_;
    bool chart_running_ = false;
    failure_log failures_;
};

} // namespace vesk
