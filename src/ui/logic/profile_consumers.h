#pragma once

#include "diagrams/detail_engine.h"

namespace vesk {

// Where a completed profile goes after the polar plot. Any call may throw; the
// polar routines contain it.

// The detailed display detail_diagram_window.
class detailed_display {
public:
    virtual ~detailed_display() = default;
    virtual void detail_clear() = 0;
    virtual void detail_draw_scale() = 0;
    virtual void detail_draw_engine(engine_drawing mode) = 0;
    virtual void detail_draw_refcircle() = 0;
    // The shown sensor's new profile of this kind is in its diagram buffer:
    // the window takes its own copy, which its plots draw from.
    virtual void detail_take_thermo_profile() = 0;
    virtual void detail_take_speed_profile() = 0;
    virtual bool detail_tsrel_ticked() = 0; // thermo_relative_box
    virtual bool detail_tsabs_ticked() = 0; // thermo_absolute_box
    virtual bool detail_aa_ticked() = 0;    // acceleration_box
    virtual void detail_draw_thermo() = 0;
    virtual void detail_draw_thermo_abs() = 0;
    virtual void detail_draw_angle() = 0;
};

// The bar diagrams speed_bar_window (speed) and thermo_bar_window (thermosignal).
class bar_diagrams {
public:
    virtual ~bar_diagrams() = default;
    virtual void refresh_speed_bar_window() = 0;
    virtual void refresh_thermo_bar_window() = 0;
};

// The per-cylinder Modbus values.
class cylinder_values {
public:
    virtual ~cylinder_values() = default;
    virtual void evaluate_speed_for_modbus(int sensor) = 0;
    virtual void evaluate_thermo_for_modbus(int sensor) = 0;
};

struct profile_consumers {
    detailed_display& detail;
    bar_diagrams& bars;
    cylinder_values& cylinders;
};

} // namespace vesk
