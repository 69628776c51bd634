#pragma once

namespace vesk {

// The status evaluation as the decoder, the receiver and the watchdog call it:
// after a status frame, when a silent sensor is heard again and when a
// connected one falls silent.
class status_sink {
public:
    virtual ~status_sink() = default;
    virtual void eval_sensor_status(int sensor) = 0;
};

} // namespace vesk
