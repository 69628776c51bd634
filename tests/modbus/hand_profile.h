#pragma once

#include "core/model.h"

namespace vesk::test {

// One profile worked by hand. A four-stroke in-line six, firing order
// 1 5 3 6 2 4 at 120-degree steps: in cylinder-number order cylinders 1..6 sit
// at samples 0, 170, 85, 212, 42, 128. Window half-width 1, 0.4 us ticks.
// Speed profile: 1000 ticks, 1200 at samples 84..86 (cylinder 3).
// Thermosignal profile: 529 counts, 604 at samples 169..171 (cylinder 2);
// offset 479 and alarm level 50 counts make them 100 % and 250 %.
inline void set_hand_profile(model& m, int sensor)
{
    m.cylinder_speed_range = 1;
    m.adc_offset = 479;
    sensor_rec& r = m.sensors[static_cast<std::size_t>(sensor)];
    r.engine_typ = 4;
    r.engine_layout = 4;
    r.num_cyl = 6;
    const std::int32_t firing[] = {1, 5, 3, 6, 2, 4};
    for (int k = 0; k < 6; ++k) {
        r.firing_order[static_cast<std::size_t>(k)] = firing[k];
        r.firing_angle[static_cast<std::size_t>(k)] = k == 0 ? 0 : 120;
    }
    r.eva_ver = QStringLiteral("V2.10");
    r.alarmlevel = 2;
    r.dc_percent_valid = false;

    profile& speed = m.mb_speed_profiles[static_cast<std::size_t>(sensor)];
    speed.fill(1000);
    speed[84] = speed[85] = speed[86] = 1200;
    profile& thermo = m.mb_thermo_profiles[static_cast<std::size_t>(sensor)];
    thermo.fill(529);
    thermo[169] = thermo[170] = thermo[171] = 604;
}

// What the hand gives, cylinders 1..6:
// speed: 60 / (1000 x 256 x 0.4 us) = 585.9375 rpm, 586 (x 100: 58594); around
//   cylinder 3, 60 / (1200 x 256 x 0.4 us) = 488.28 rpm, 488 (48828); cycle mean
//   256600 / 256 = 1002.34, 1002 ticks, 58476.8, 58477; differences
//   (58594 - 58477) / 100 = 1.17 and (48828 - 58477) / 100 = -96.49.
// thermosignal: (529 - 479) x 100 / 50 = 100 %, around cylinder 2 (604) 250 %,
//   clipped to 200; cycle mean (253 x 100 + 3 x 250) / 256 = 101.76, 102;
//   differences -2 and 250 - 102 = 148.
inline constexpr std::int32_t kHandSpeeds[] = {586, 586, 488, 586, 586, 586};
inline constexpr double kHandSpeedDiffs[] = {1.17, 1.17, -96.49, 1.17, 1.17, 1.17};
inline constexpr std::int32_t kHandThermos[] = {100, 200, 100, 100, 100, 100};
inline constexpr double kHandThermoDiffs[] = {-2, 148, -2, -2, -2, -2};

} // namespace vesk::test
