#pragma once

#include "modbus/modbus_calc.h"
#include "ui/logic/profile_consumers.h"

namespace vesk {

// The per-cylinder Modbus values of each completed profile, for every sensor
// whether or not a diagram window shows it.
class modbus_cylinder_values final : public cylinder_values {
public:
    explicit modbus_cylinder_values(model& m) : m_(m) {}

    void Mb_calc_speed(int sensor) override { vesk::Mb_calc_speed(m_, sensor); }
    void Mb_calc_thermo(int sensor) override { vesk::Mb_calc_thermo(m_, sensor); }

private:
    model& m_;
};

} // namespace vesk
