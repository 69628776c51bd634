#pragma once

namespace vesk {

// Whether a sensor's log takes lines: only once its channel was started and
// the parameter frame that heads the file has arrived. Sensors are indexes 0..3.
class log_gate {
public:
    virtual ~log_gate() = default;
    virtual bool log_open(int sensor) const = 0;
};

} // namespace vesk
