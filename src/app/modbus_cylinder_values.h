#pragma once

#include "core/model.h"
#include "modbus/modbus_calc.h"
#include "ui/logic/profile_consumers.h"

namespace vesk {

// The per-cylinder Modbus values of each completed profile, for every sensor
// whether or not a diagram window shows it.
class modbus_cylinder_values final : public cylinder_values {
public:
    modbus_cylinder_values(const model& m, export_results& out) : m_(m), out_(out) {}

    void evaluate_speed_for_modbus(int sensor) override { vesk::evaluate_speed_for_modbus(m_, out_, sensor); }
    void evaluate_thermo_for_modbus(int sensor) override { vesk::evaluate_thermo_for_modbus(m_, out_, sensor); }

private:
    const model& m_;
    export_results& out_;
};

} // namespace vesk
