#pragma once

namespace vesk {

// Where a completed profile goes after the polar plot: the detailed display
// (frmdetailedpic), the bar diagrams (frmbarpic: speed, Frmbarpic2: thermosignal)
// and the per-cylinder Modbus values. Any of them may throw; the caller contains it.
class profile_consumers {
public:
    virtual ~profile_consumers() = default;

    // frmdetailedpic
    virtual void detail_clear() = 0;
    virtual void detail_draw_scale() = 0;
    virtual void detail_draw_engine(int mode) = 0;
    virtual void detail_draw_refcircle() = 0;
    virtual bool detail_tsrel_ticked() = 0;  // Chck_tsrel
    virtual bool detail_tsabs_ticked() = 0;  // Chck_tsabs
    virtual bool detail_aa_ticked() = 0;     // Chck_aa
    virtual void detail_draw_thermo() = 0;
    virtual void detail_draw_thermo_abs() = 0;
    virtual void detail_draw_angle() = 0;

    virtual void frmbarpic_refresh_bargraph() = 0;
    virtual void Frmbarpic2_refresh_bargraph() = 0;

    virtual void Mb_calc_speed(int sensor) = 0;
    virtual void Mb_calc_thermo(int sensor) = 0;
};

} // namespace vesk
