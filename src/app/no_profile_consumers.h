#pragma once

#include "ui/logic/profile_consumers.h"

namespace vesk {

// Stands in for the profile consumers that do not exist yet (the detailed
// display, the bar diagrams, the per-cylinder Modbus values): a completed
// profile goes to the polar plot only. Each real one takes its place in the
// program's profile_consumers.
class no_profile_consumers final : public detailed_display, public bar_diagrams, public cylinder_values {
public:
    void detail_clear() override {}
    void detail_draw_scale() override {}
    void detail_draw_engine(int) override {}
    void detail_draw_refcircle() override {}
    void detail_take_thermo_profile() override {}
    void detail_take_speed_profile() override {}
    bool detail_tsrel_ticked() override { return false; }
    bool detail_tsabs_ticked() override { return false; }
    bool detail_aa_ticked() override { return false; }
    void detail_draw_thermo() override {}
    void detail_draw_thermo_abs() override {}
    void detail_draw_angle() override {}
    void frmbarpic_refresh_bargraph() override {}
    void Frmbarpic2_refresh_bargraph() override {}
    void Mb_calc_speed(int) override {}
    void Mb_calc_thermo(int) override {}
};

} // namespace vesk
