#pragma once

namespace vesk {

// What the frame decoder shows itself: it clears the first panel of the
// status bar with every frame, and a parameter frame scales the sensor's
// speed gauge.
class gauge_sink {
public:
    virtual ~gauge_sink() = default;
    virtual void clear_status_panel() = 0;
    // The ends of the gauge's first (green) and second (yellow) colour section.
    virtual void set_speed_gauge_first_section_end(int sensor, double end) = 0;
    virtual void set_speed_gauge_second_section_end(int sensor, double end) = 0;
    virtual void set_speed_gauge_range(int sensor, double maximum, int major_ticks) = 0;
};

} // namespace vesk
