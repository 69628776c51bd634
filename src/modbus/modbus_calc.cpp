/*
 * Fills a sensor's Modbus export table with per-cylinder speed or thermosignal values. It runs
 * cylinder_eval on that sensor's Modbus profile copy, using the model's speed range and ADC
 * offset.
 */
#include "modbus/modbus_calc.h"

#include "core/model.h"
#include "diagrams/cylinder_eval.h"

namespace vesk {

namespace {

// Sensor indexes here are 0-based, 0..kSensorCount−1, unlike the 1-based numbers of the detailed
// display.
bool is_sensor(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

} // namespace

void evaluate_speed_for_modbus(const model& m, export_results& out, int sensor)
{
    if (!is_sensor(sensor))
        return;
    const auto i = static_cast<std::size_t>(sensor);
    // Only this sensor's table is written, so the other sensors' exported values stay as they
    // were.
    cylinder_table& t = out.export_cylinders[i];
    cylinder_eval(m.sensors[i], cylinder_quantity::speed, result_order::cylinder_number, m.mb_speed_profiles[i],
                  m.cylinder_speed_range, m.adc_offset, t.cylinder_speed, t.cylinder_speed_diff);
}

void evaluate_thermo_for_modbus(const model& m, export_results& out, int sensor)
{
    if (!is_sensor(sensor))
        return;
    const auto i = static_cast<std::size_t>(sensor);
    cylinder_table& t = out.export_cylinders[i];
    cylinder_eval(m.sensors[i], cylinder_quantity::thermosignal, result_order::cylinder_number, m.mb_thermo_profiles[i],
                  m.cylinder_speed_range, m.adc_offset, t.cylinder_thermo, t.cylinder_thermo_diff);
}

} // namespace vesk
