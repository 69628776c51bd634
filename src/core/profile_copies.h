#pragma once

#include "core/sensor_rec.h"

#include <array>

namespace vesk {

// The last profiles handed on by the live display, its only writer: one
// buffer per kind for the diagram windows, one per sensor for the export.
struct profile_copies {
    profile diag_thermo_profile{};
    profile diag_speed_profile{};
    std::array<profile, 7> mb_thermo_profiles{};
    std::array<profile, 7> mb_speed_profiles{};
};

} // namespace vesk
