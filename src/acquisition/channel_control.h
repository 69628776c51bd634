#pragma once

#include "core/contained_steps.h"
#include "platform/interval_timer.h"

namespace vesk {

struct model;
struct run_state;
class channel_ports;
class channel_watchdogs;
class channel_view;
class clock;
class event_sink;
class log_closer;
class log_requests;
class message_box;

// Starting and stopping data logging, for all channels or one. Stopping goes
// through the stop dialog. Owns the chart-update timer; whoever shows the
// live values connects to its timeout.
//
// A port that fails on the operator's start shows its box and stops that
// channel, and no later channel is started. The automatic start has nobody to
// click: its boxes go to later_boxes, which must not hold the caller, and a
// channel whose port fails runs on and opens its port once it can.
class channel_control {
public:
    channel_control(const model& m, run_state& run, channel_ports& ports, channel_watchdogs& watchdogs,
                    log_closer& logs, log_requests& requests, channel_view& view, event_sink& events,
                    message_box& boxes, message_box& later_boxes, const clock& clk);

    // Menu "Start/Stop all channels".
    void start_or_stop_logging();
    // The same at start-up, when the settings ask for it.
    void autostart();
    // Menu "Start/Stop channel n", index = sensor index 0..3.
    void start_or_stop_channel(int index);

    void start_log();
    void start_log_ch(int sensor);
    void stop_log();
    void stop_log_ch(int sensor);

    void start_chart_timer();
    void stop_chart_timer();
    bool chart_running() const { return chart_running_; }
    interval_timer& chart_timer() { return chart_timer_; }

private:
    enum class start_by { operator_choice, autostart };

    void start_all(start_by by);
    void start_all_channels(start_by by);
    bool any_channel_running() const;
    bool port_ready(int sensor, start_by by);
    void announce(int sensor, bool started);
    void no_sensor_box(message_box& boxes);

    const model& m_;
    run_state& run_;
    channel_ports& ports_;
    channel_watchdogs& watchdogs_;
    log_closer& logs_;
    log_requests& requests_;
    channel_view& view_;
    event_sink& events_;
    message_box& boxes_;
    message_box& later_boxes_;
    const clock& clock_;
    interval_timer chart_timer_;
    bool chart_running_ = false;
    failure_log failures_;
};

} // namespace vesk
