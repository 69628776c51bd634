#pragma once

#include "ui/logic/profile_consumers.h"

namespace vesk {

// Stands in for the profile consumers that do not exist yet (the detailed
// display, the bar diagrams): a completed profile goes to the polar plot and
// the Modbus values only. Each real one takes its place in the program's
// profile_consumers.
class no_profile_consumers final : public detailed_display, public bar_diagrams {
public:
    void detail_clear() override {}
    void detail_draw_scale() override {}
    void detail_draw_engine(int) override {}
    void detail_draw_refcircle() override {}
    bool detail_tsrel_ticked() override { return false; }
    bool detail_tsabs_ticked() override { return false; }
    bool detail_aa_ticked() override { return false; }
    void detail_draw_thermo() override {}
    void detail_draw_thermo_abs() override {}
    void detail_draw_angle() override {}
    void frmbarpic_refresh_bargraph() override {}
    void Frmbarpic2_refresh_bargraph() override {}
};

} // namespace vesk
