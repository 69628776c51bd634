#pragma once

#include "ui/logic/profile_consumers.h"

namespace vesk {

// Stands in for the per-cylinder Modbus values until they exist: a completed
// profile gives no Modbus values. The real one takes its place in the
// program's profile_consumers.
class no_profile_consumers final : public cylinder_values {
public:
    void Mb_calc_speed(int) override {}
    void Mb_calc_thermo(int) override {}
};

} // namespace vesk
