#pragma once

#include "core/sensor_rec.h"
#include "diagrams/detail_labels.h"
#include "diagrams/detail_surface.h"
#include "diagrams/engine_codes.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vesk {

// What draw_engine and draw_xygraph draw: the engine frame only, or with its cylinders.
enum class engine_drawing { frame = 1, cylinders = 2 };

// Display angle of each firing position (degrees clockwise from straight up,
// one turn being one working cycle); position 0 stands at 0. A running sum
// of firing angles of a whole cycle or more is shown modulo the cycle.
std::array<double, kMaxCylinders> spoke_angles(const sensor_rec& r);

// Offset of each firing position's marker from the start of the linear
// diagram, for a diagram span of `span` units. Each step is rounded and the
// rounding carried on; an offset of a whole span or more wraps around.
std::array<int, kMaxCylinders> marker_offsets(const sensor_rec& r, int span);

// The engine frame: the ring of radius 45 and, in mode 2, the spokes, cylinder
// names and engine texts of the polar diagram; then draw_xygraph.
void draw_engine(detail_surface& s, detail_labels& labels, const sensor_rec& r, engine_drawing mode);
// The linear diagram's axes; in mode 2 also the cylinder markers and names and
// the degree labels.
void draw_xygraph(detail_surface& s, detail_labels& labels, const sensor_rec& r, engine_drawing mode);

} // namespace vesk
