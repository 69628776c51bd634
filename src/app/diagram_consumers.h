/*
 * Adapts the detailed display window and the bar diagram windows to three interfaces at once, so
 * the profile distribution and the alarm window reach both through one object. Every override
 * forwards unchanged to detail_ or bars_ and keeps no state of its own. The hide calls are split
 * between the two windows.
 */
#pragma once

#include "ui/diagrams/bar_diagram_windows.h"
#include "ui/diagrams/detail_display.h"
#include "ui/dialogs/diagram_windows.h"
#include "ui/logic/profile_consumers.h"

namespace vesk {

// The detailed display and the two bar diagrams as the profile distribution
// and the alarm window reach them: each call goes to the window's own
// procedure of that name.
class diagram_consumers final : public detailed_display, public bar_diagrams, public diagram_windows {
public:
    // Holds references only, so both windows must outlive this object; in program they are built
    // before it and destroyed after it.
    diagram_consumers(detail_display& detail, bar_diagram_windows& bars) : detail_(detail), bars_(bars) {}

    // detailed_display
    void detail_clear() override { detail_.clear(); }
    void detail_draw_scale() override { detail_.draw_scale(); }
    void detail_draw_engine(engine_drawing mode) override { detail_.draw_engine(mode); }
    void detail_draw_refcircle() override { detail_.draw_refcircle(); }
    void detail_take_thermo_profile() override { detail_.take_thermo(); }
    void detail_take_speed_profile() override { detail_.take_speed(); }
    bool detail_tsrel_ticked() override { return detail_.tsrel_ticked(); }
    bool detail_tsabs_ticked() override { return detail_.tsabs_ticked(); }
    bool detail_aa_ticked() override { return detail_.aa_ticked(); }
    void detail_draw_thermo() override { detail_.draw_thermo(); }
    void detail_draw_thermo_abs() override { detail_.draw_thermo_abs(); }
    void detail_draw_angle() override { detail_.draw_angle(); }

    // bar_diagrams
    void refresh_speed_bar_window() override { bars_.refresh_speed_bar_window(); }
    void refresh_thermo_bar_window() override { bars_.refresh_thermo_bar_window(); }

    // diagram_windows
    void hide_speed_diagram() override { bars_.hide_speed_diagram(); }
    void hide_thermo_diagram() override { bars_.hide_thermo_diagram(); }
    // The detail diagram is hidden through the window's general hide, while the bar diagrams have
    // a named hide for each.
    void hide_detail_diagram() override { detail_.hide(); }

private:
    detail_display& detail_;
    bar_diagram_windows& bars_;
};

} // namespace vesk
