/*
 * Defines the two fixed bar window configurations as function-local statics, built once on the
 * first call, so windows and slots can keep references to them. The fields follow
 * bar_window_config's order. The speed window scales its value axis by overspeed. The thermosignal
 * window uses a fixed span of 400 with an increment of 20 and a label area of 604 pixels instead
 * of 602.
 */
#include "ui/diagrams/bar_window_config.h"

#include "ui/controls/palette.h"

namespace vesk {

const bar_window_config& speed_bar_window_config()
{
    static const bar_window_config c{
        "frmbarpic",
        QStringLiteral("Speed difference diagram "),
        &window_state::barpic_sensor,
        &window_state::barpic_open,
        &model::diag_speed_profile,
        cylinder_quantity::speed,
        &cylinder_table::cylinder_speed,
        &cylinder_table::cylinder_speed_diff,
        QStringLiteral("Cylinder speed difference diagram"),
        kBlue,
        QStringLiteral("Speed absolut"),
        QStringLiteral("RPM"),
        true,
        0,
        0,
        QStringLiteral("Speed difference"),
        QStringLiteral("RPM"),
        602,
    };
    return c;
}

const bar_window_config& thermo_bar_window_config()
{
    static const bar_window_config c{
        "Frmbarpic2",
        QStringLiteral("Thermosignal difference diagram "),
        &window_state::barpic2_sensor,
        &window_state::barpic2_open,
        &model::diag_thermo_profile,
        cylinder_quantity::thermosignal,
        &cylinder_table::cylinder_thermo,
        &cylinder_table::cylinder_thermo_diff,
        QStringLiteral("Cylinder thermosignal difference diagram"),
        kAlarmRed,
        QStringLiteral("Signal absolut"),
        QStringLiteral("Thermosignal in % Alarmlevel"),
        false,
        400,
        20,
        QStringLiteral("Signal difference"),
        QStringLiteral("Thermosignal difference in % to meanvalue"),
        604,
    };
    return c;
}

} // namespace vesk
