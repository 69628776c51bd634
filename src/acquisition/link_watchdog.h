#pragma once

#include "acquisition/channel_watchdogs.h"
#include "acquisition/link_view.h"
#include "acquisition/status_sink.h"
#include "core/contained_steps.h"
#include "core/model.h"
#include "platform/interval_timer.h"

#include <QObject>

#include <array>
#include <chrono>

namespace vesk {

// One timer per sensor that fires when no complete frame arrived for a while:
// it shows the loss, zeroes thermosignal and speed, clears the displays and
// reports the connection loss once per silence.
class link_watchdog : public QObject, public channel_watchdogs {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kWatchdog{3000};

    link_watchdog(live_data& m, link_view& view, status_sink& status, std::chrono::milliseconds interval = kWatchdog,
                  QObject* parent = nullptr);

    void start_timeout_timer(int sensor) override;
    void stop_timeout_timer(int sensor) override;
    // stop, then start: the count begins anew
    void restart(int sensor);
    bool running(int sensor) const;

    // At start-up every configured sensor counts as connected until its
    // watchdog says otherwise, and every sensor as not heard from until its
    // first status frame.
    void assume_connected(int configured);

    // The tick of a sensor's timer.
    void report_silent_sensor(int sensor);

private:
    live_data& m_;
    link_view& view_;
    status_sink& status_;
    int interval_ms_;
    std::array<interval_timer, kSensorCount> silence_timers_;
    failure_log failures_;
};

} // namespace vesk
