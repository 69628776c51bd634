#pragma once

#include "core/sensor_rec.h"

#include <QList>

#include <array>
#include <cstdint>

namespace vesk {

// Which channels run and whether logging is on, written only by the channel
// control, and the ports the machine offers, written only by the port control.
struct run_state {
    // Locks the port, path and display-scale settings and gates stopping and quitting.
    bool logging_active = false;
    std::array<bool, kSensorCount> channel_running{};
    QList<std::int16_t> serial_ports;
};

} // namespace vesk
