#pragma once

namespace vesk {

// The serial side of a channel: its port and its link watchdog.
class channel_links {
public:
    virtual ~channel_links() = default;
    // 0 when the port is open.
    virtual int open_comport(int sensor, int port) = 0;
    virtual void close_comport(int sensor) = 0;
    virtual void start_timeout_timer(int sensor) = 0;
    virtual void stop_timeout_timer(int sensor) = 0;
};

} // namespace vesk
