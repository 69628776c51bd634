/*
 * Runs the Modbus speed and thermosignal evaluation on sensor 1's hand profile and compares the
 * six cylinder values and differences with the hand-worked tables. It then checks that only that
 * sensor's export table changed: entries past cylinder 6, the diagrams' tables and sensor 0's
 * export table keep their contents. A second test passes sensor indexes outside 0 to 3.
 */
#include "modbus/modbus_calc.h"

#include "core/model.h"
#include "modbus/hand_profile.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(Mb_calc, evaluates_a_sensor_in_cylinder_number_order_into_its_own_tables_only)
{
    model m;
    m.speedbar_mode = 1; // the bar diagrams' firing order does not apply here
    test::set_hand_profile(m, 1);
    cylinder_table& r = m.export_cylinders[1];
    r.cylinder_speed.fill(77); // a former engine's cylinders 7..24 keep what they had
    r.cylinder_thermo_diff.fill(-7);

    evaluate_speed_for_modbus(m, m, 1);
    evaluate_thermo_for_modbus(m, m, 1);

    for (int c = 0; c < 6; ++c) {
        const auto i = static_cast<std::size_t>(c);
        EXPECT_EQ(r.cylinder_speed[i], test::kHandSpeeds[c]) << "cylinder " << c + 1;
        // The speed differences are doubles, so they are compared within a tolerance.
        EXPECT_NEAR(r.cylinder_speed_diff[i], test::kHandSpeedDiffs[c], 1e-9) << "cylinder " << c + 1;
        EXPECT_EQ(r.cylinder_thermo[i], test::kHandThermos[c]) << "cylinder " << c + 1;
        EXPECT_EQ(r.cylinder_thermo_diff[i], test::kHandThermoDiffs[c]) << "cylinder " << c + 1;
    }
    EXPECT_EQ(r.cylinder_speed[6], 77);
    EXPECT_EQ(r.cylinder_speed[23], 77);
    EXPECT_EQ(r.cylinder_thermo_diff[6], -7);
    EXPECT_EQ(m.diagram_cylinders[1].cylinder_speed,
              (std::array<std::int32_t, kMaxCylinders>{})); // the diagrams' tables
    EXPECT_EQ(m.diagram_cylinders[1].cylinder_thermo_diff, (std::array<double, kMaxCylinders>{}));
    EXPECT_EQ(m.export_cylinders[0].cylinder_speed, (std::array<std::int32_t, kMaxCylinders>{}));
}

TEST(Mb_calc, ignores_indexes_beyond_the_four_sensors)
{
    model m;
    // -1 and 4 lie just outside the four sensors and 6 further beyond; none of them may write any
    // export table.
    for (int s : {-1, 4, 6}) {
        evaluate_speed_for_modbus(m, m, s);
        evaluate_thermo_for_modbus(m, m, s);
    }
    for (const cylinder_table& r : m.export_cylinders)
        EXPECT_EQ(r.cylinder_speed, (std::array<std::int32_t, kMaxCylinders>{}));
}

} // namespace
} // namespace vesk
