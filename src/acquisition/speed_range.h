#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

struct speed_gauge_range {
    double maximum;
    int major_ticks;
};

// The speed band of an Evaluator's overspeed limit (rpm): the strip chart
// shows the speed divided by divisor under name, the log scales it by
// 1 / divisor and calls that unit.
struct speed_range {
    double divisor;
    QString name;
    QString unit;
};

struct speed_log_scale {
    double rpm_factor;
    QString rpm_unit;
};

// The speed gauge's scale for an overspeed limit; its bands differ from the
// others (300..399 rpm shows up to 700 but logs at /5).
speed_gauge_range gauge_range_for(std::int32_t overspeed);

speed_range speed_range_for(std::int32_t overspeed);

// The scale of the log's speed column.
speed_log_scale log_scale_for(std::int32_t overspeed);

} // namespace vesk
