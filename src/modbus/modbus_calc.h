#pragma once

namespace vesk {

struct export_results;
struct model;

// The per-cylinder values of the Modbus export: after each complete profile
// with a positive mean, the per-cylinder evaluation of sensor index 0..3 on its
// own copy of the profile (mb_speed_profiles, mb_thermo_profiles), always in
// cylinder-number order, into the sensor's export table. Other indexes do nothing.
void evaluate_speed_for_modbus(const model& m, export_results& out, int sensor);
void evaluate_thermo_for_modbus(const model& m, export_results& out, int sensor);

} // namespace vesk
