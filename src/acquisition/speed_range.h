#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

struct speed_gauge_range {
    double maximum;
    int major_ticks;
};

struct speed_log_scale {
    double rpm_factor;
    QString rpm_unit;
};

// The speed gauge's scale for an overspeed limit (rpm).
speed_gauge_range gauge_range_for(std::int32_t overspeed);

// The scale of the log's speed column; its bands differ from the gauge's
// (300..399 rpm shows up to 700 but logs at /5).
speed_log_scale log_scale_for(std::int32_t overspeed);

} // namespace vesk
