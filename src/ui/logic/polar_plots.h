#pragma once

namespace vesk {

// The polar plot xy_plot(sensor) of each sensor panel. Channel 0 is the
// reference circle, 1 the thermosignal, 2 the angular acceleration; y points up.
class polar_plots {
public:
    virtual ~polar_plots() = default;
    virtual void clear_channel(int sensor, int channel) = 0;
    virtual void add_point(int sensor, int channel, double x, double y) = 0;
    virtual void set_channel_visible(int sensor, int channel, bool visible) = 0;
    // both axes
    virtual void set_axes(int sensor, double min, double span) = 0;
};

} // namespace vesk
