#pragma once

#include "core/cylinder_results.h"
#include "core/profile_copies.h"
#include "core/run_state.h"
#include "core/sensor_rec.h"
#include "core/settings_data.h"

#include <array>
#include <cstdint>

namespace vesk {

// DC alarm levels in converter counts, indexed by a sensor's alarm-level code 0..5.
constexpr std::array<std::int16_t, 6> alarm_level_tab{999, 25, 50, 100, 225, 450};

// The whole run's shared state, in parts that each have one writer: the
// program holds it and hands each writer its part and every other module a
// read-only view. Tests build their own.
struct model : settings_data, live_data, run_state, profile_copies, diagram_results, export_results {};

} // namespace vesk
