/*
 * Draws each sensor's thermosignal or angular-acceleration profile as a curve around its reference
 * circle on the polar plot. It also hands the same samples to the detail window, the bar diagrams
 * and the Modbus cylinder evaluation. disp_thermosignal and disp_angle_acc differ only in a
 * profile_kind of member pointers, which display follows to find the samples, channel, scale, copy
 * buffers and consumer calls. Each plot or consumer call goes through contained_steps, and the
 * outcome is reported once per call under the kind's text.
 */
#include "ui/logic/polar_profiles.h"

#include "diagrams/detail_engine.h"

#include <QLoggingCategory>
#include <QString>

#include <cmath>

// debug lines only when QT_LOGGING_RULES asks for them
Q_LOGGING_CATEGORY(lc_polar, "vesk.polar", QtInfoMsg)

namespace vesk {

namespace {

// The curve starts at the top (with the historic 3.1415) and runs clockwise;
// the step puts sample 255 a full 6.283 rad after sample 0.
constexpr double kStartAngle = 3.1415 / 2;
constexpr double kStep = 0.024639215686274512;

} // namespace

// Member pointers let one display routine serve both profiles; e.g. samples selects thermo_profile
// or speed_profile from the sensor record, and mb_buffer selects the per-sensor Modbus copies.
struct polar_profiles::profile_kind {
    const char* failure_kind; // the debug line of a failed step
    profile sensor_rec::*samples;
    int channel;
    double model::*scale;
    profile profile_copies::*diag_buffer;
    void (detailed_display::*detail_take)();
    std::int16_t window_state::*bar_selection;
    void (bar_diagrams::*refresh_bargraph)();
    void (cylinder_values::*mb_calc)(int);
    std::array<profile, 7> profile_copies::*mb_buffer;
};

polar_profiles::polar_profiles(const model& m, profile_copies& copies, const window_state& w, polar_plots& plots,
                               const profile_consumers& consumers)
    : m_(m), copies_(copies), w_(w), plots_(plots), consumers_(consumers), failures_(lc_polar)
{
}

void polar_profiles::disp_thermosignal(int sensor)
{
    // A function-local static, built on the first call and reused by every later one.
    static const profile_kind thermo{"error: disp thermosignal ",
                                     &sensor_rec::thermo_profile,
                                     kThermoChannel,
                                     &model::scale_polar_t,
                                     &profile_copies::diag_thermo_profile,
                                     &detailed_display::detail_take_thermo_profile,
                                     &window_state::barpic2_sensor,
                                     &bar_diagrams::refresh_thermo_bar_window,
                                     &cylinder_values::evaluate_thermo_for_modbus,
                                     &profile_copies::mb_thermo_profiles};
    display(sensor, thermo);
}

void polar_profiles::disp_angle_acc(int sensor)
{
    static const profile_kind angle{"error: disp angle acc ",
                                    &sensor_rec::speed_profile,
                                    kAngleChannel,
                                    &model::scale_polar_a,
                                    &profile_copies::diag_speed_profile,
                                    &detailed_display::detail_take_speed_profile,
                                    &window_state::barpic_sensor,
                                    &bar_diagrams::refresh_speed_bar_window,
                                    &cylinder_values::evaluate_speed_for_modbus,
                                    &profile_copies::mb_speed_profiles};
    display(sensor, angle);
}

void polar_profiles::display(int sensor, const profile_kind& kind)
{
    // An out-of-range sensor only logs a debug line; no channel is cleared and no failure is
    // reported.
    if (sensor < 0 || sensor >= kSensorCount) {
        qCDebug(lc_polar) << "no sensor" << sensor;
        return;
    }
    contained_steps steps;
    const profile& v = m_.sensors[sensor].*kind.samples;
    const int number = sensor + 1;
    // The detail window and the bar selections name sensors by number starting at 1, so index 0
    // matches 1.
    const bool detailed = w_.detail_sensor == number;

    steps.run([&] { plots_.clear_channel(sensor, kind.channel); });
    if (detailed) {
        steps.run([&] { consumers_.detail.detail_clear(); });
        steps.run([&] { consumers_.detail.detail_draw_scale(); });
        steps.run([&] { consumers_.detail.detail_draw_engine(engine_drawing::cylinders); });
        steps.run([&] { consumers_.detail.detail_draw_refcircle(); });
    }
    steps.run([&] { plots_.set_channel_visible(sensor, kind.channel, true); });

    double sum = 0;
    for (const std::int32_t x : v)
        sum += x;
    const double mean = sum / kProfileSamples;
    // The curve is drawn around the mean. A zero or negative mean, or a NaN (since the test is
    // negated), stops here, after the channel was cleared and shown, and reports the steps so far.
    if (!(mean > 0)) {
        steps.report(failures_, kind.failure_kind);
        return;
    }

    const double scale = m_.*kind.scale;
    const bool to_bar = w_.*kind.bar_selection == number;
    profile& diag = copies_.*kind.diag_buffer;
    for (int k = 0; k < kProfileSamples; ++k) {
        const double a = kStartAngle - k * kStep;
        // The radius is the sample's deviation from the mean times the kind's scale, added to
        // kRefRadius; e.g. a sample 10 above the mean with scale 2 lands 20 outside the reference
        // circle.
        const double r = (v[k] - mean) * scale + kRefRadius;
        steps.run([&] { plots_.add_point(sensor, kind.channel, r * std::cos(a), r * std::sin(a)); });
        // The diagram copy is filled only when the detail window or this kind's bar window shows
        // this sensor; the Modbus copy below takes every profile.
        if (detailed || to_bar)
            diag[k] = v[k];
    }
    (copies_.*kind.mb_buffer)[sensor] = v;
    // detail_take runs only after the diagram copy is complete, so the detail window takes the
    // whole profile.
    if (detailed)
        steps.run([&] { (consumers_.detail.*kind.detail_take)(); });

    steps.run([&] { plots_.set_axes(sensor, kAxisMin, kAxisSpan); });
    if (detailed) {
        // Each plot redraws from the window's copy, so both show their latest profile.
        steps.run([&] {
            if (consumers_.detail.detail_tsrel_ticked())
                consumers_.detail.detail_draw_thermo();
        });
        steps.run([&] {
            if (consumers_.detail.detail_tsabs_ticked())
                consumers_.detail.detail_draw_thermo_abs();
        });
        steps.run([&] {
            if (consumers_.detail.detail_aa_ticked())
                consumers_.detail.detail_draw_angle();
        });
    }
    if (to_bar)
        steps.run([&] { (consumers_.bars.*kind.refresh_bargraph)(); });
    // The Modbus evaluation runs after this sensor's mb_buffer entry was replaced, so it sees the
    // new samples.
    steps.run([&] { (consumers_.cylinders.*kind.mb_calc)(sensor); });
    steps.report(failures_, kind.failure_kind);
}

void polar_profiles::draw_ref_circles()
{
    contained_steps steps;
    // Only configured sensors get a circle; the reference channels of the others are left
    // untouched.
    const int count = configured_sensors(m_);
    for (int s = 0; s < count; ++s) {
        steps.run([&] { plots_.clear_channel(s, kRefChannel); });
        for (int k = 0; k < kProfileSamples; ++k) {
            // Starts at angle 0 and grows with k, so this circle runs counter-clockwise from the
            // right, unlike the profiles.
            const double a = k * kStep;
            // y rounded half to even, x not (as the circle always was drawn)
            const double y = std::nearbyint(kRefRadius * std::sin(a));
            steps.run([&] { plots_.add_point(s, kRefChannel, kRefRadius * std::cos(a), y); });
        }
    }
    steps.report(failures_, "error: draw ref circles ");
}

} // namespace vesk
