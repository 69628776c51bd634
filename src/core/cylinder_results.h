#pragma once

#include "core/sensor_rec.h"

#include <array>
#include <cstdint>

namespace vesk {

// One sensor's per-cylinder values and their differences from the cycle mean,
// as one evaluation of a profile leaves them.
struct cylinder_table {
    std::array<std::int32_t, kMaxCylinders> cylinder_speed{};
    std::array<double, kMaxCylinders> cylinder_speed_diff{};
    std::array<std::int32_t, kMaxCylinders> cylinder_thermo{};
    std::array<double, kMaxCylinders> cylinder_thermo_diff{};
};

// Written only by the bar diagram windows, for the sensor each shows.
struct diagram_results {
    std::array<cylinder_table, kSensorCount> diagram_cylinders{};
};

// Written only by the Modbus export's calculation, for every sensor.
struct export_results {
    std::array<cylinder_table, kSensorCount> export_cylinders{};
};

} // namespace vesk
