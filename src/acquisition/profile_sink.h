#pragma once

namespace vesk {

// Where the frame decoder hands a completed cycle profile (type 3: the
// thermosignal, type 4: the angular acceleration) of sensor index 0..3.
class profile_sink {
public:
    virtual ~profile_sink() = default;
    virtual void disp_thermosignal(int sensor) = 0;
    virtual void disp_angle_acc(int sensor) = 0;
};

} // namespace vesk
