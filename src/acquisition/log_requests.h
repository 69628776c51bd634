#pragma once

#include "core/log_gate.h"
#include "core/sensor_rec.h"

#include <array>

namespace vesk {

enum class log_request {
    none,      // the channel is stopped, or its start failed
    requested, // the channel started; the log opens with its next parameter frame
    open,      // that frame arrived and the log was created
};

// The log request of each sensor, changed only here: a channel start requests
// the log, a failed start withdraws it, the parameter frame opens it. The log
// writer only asks whether it is open. Sensors outside 0..3 are ignored.
class log_requests final : public log_gate {
public:
    void request(int sensor);
    void withdraw(int sensor);
    // The log waits for this parameter frame to be created.
    bool awaiting_parameters(int sensor) const { return state(sensor) == log_request::requested; }
    // A requested log counts as open from now on, whether or not its file
    // could be created, so later parameter frames do not create it again.
    void parameters_arrived(int sensor);

    log_request state(int sensor) const;
    bool log_open(int sensor) const override { return state(sensor) == log_request::open; }

private:
    std::array<log_request, kSensorCount> states_{};
};

} // namespace vesk
