#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// The serial line of a channel as its start and stop switch it.
class channel_ports {
public:
    virtual ~channel_ports() = default;
    // 0 when the sensor's line is open on COM<port>.
    virtual std::int16_t open_comport(int sensor, std::int16_t port) = 0;
    virtual void close_comport(int sensor) = 0;
    // A running channel whose line did not open tries its device again every
    // few seconds, until it opens or the channel stops.
    virtual void reopen_later(int sensor) = 0;
    // Why the sensor's last open failed: the system's reason, ": " and the
    // device; empty when there was no device to open.
    virtual QString open_failure(int sensor) const = 0;
};

} // namespace vesk
