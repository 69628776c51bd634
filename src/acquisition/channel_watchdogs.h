#pragma once

namespace vesk {

// The link watchdog of a channel, running while the channel runs.
class channel_watchdogs {
public:
    virtual ~channel_watchdogs() = default;
    virtual void start_timeout_timer(int sensor) = 0;
    virtual void stop_timeout_timer(int sensor) = 0;
};

} // namespace vesk
