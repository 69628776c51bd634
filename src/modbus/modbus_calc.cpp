#include "modbus/modbus_calc.h"

#include "core/model.h"
#include "diagrams/cylinder_eval.h"

namespace vesk {

namespace {

bool is_sensor(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

} // namespace

void Mb_calc_speed(model& m, int sensor)
{
    if (!is_sensor(sensor))
        return;
    sensor_rec& r = m.sensors[static_cast<std::size_t>(sensor)];
    cylinder_eval(r, cylinder_quantity::speed, result_order::cylinder_number,
                  m.mb_speed_profiles[static_cast<std::size_t>(sensor)], m.cylinder_speed_range, m.adc_offset,
                  r.mb_cylinder_speed, r.mb_cylinder_speed_diff);
}

void Mb_calc_thermo(model& m, int sensor)
{
    if (!is_sensor(sensor))
        return;
    sensor_rec& r = m.sensors[static_cast<std::size_t>(sensor)];
    cylinder_eval(r, cylinder_quantity::thermosignal, result_order::cylinder_number,
                  m.mb_thermo_profiles[static_cast<std::size_t>(sensor)], m.cylinder_speed_range, m.adc_offset,
                  r.mb_cylinder_thermo, r.mb_cylinder_thermo_diff);
}

} // namespace vesk
