/*
 * Copies a parameter frame into the sensor record in fixed order: alarm and speed limits (with
 * gauge updates), engine layout and firing tables, then optional groups, each read only if the
 * frame length reaches that group. Gauge and log calls run through steps, so a failing sink still
 * leaves the record filled. The log speed scale is then derived from overspeed, a requested log is
 * created, and params_valid is set.
 */
#include "acquisition/param_frame.h"

#include "acquisition/frame_fields.h"
#include "acquisition/log_requests.h"
#include "acquisition/speed_range.h"
#include "core/contained_steps.h"

namespace vesk {

namespace {

// The gauge's colour sections keep their start-up ends for limits this small.
constexpr std::int32_t kMinSectionEnd = 10;

// Both firing loops below read exactly kMaxCylinders entries; these checks tie the field layout to
// that count.
static_assert(param_frame_fields::firing_order.count == kMaxCylinders);
static_assert(param_frame_fields::firing_angle.count == kMaxCylinders);

} // namespace

void param_frame(const frame_fields& f, int sensor, sensor_rec& rec, const decoder_sinks& sinks, log_requests& requests,
                 contained_steps& steps)
{
    namespace p = param_frame_fields;
    const qsizetype len = f.length();

    rec.alarmlevel = f.read(p::alarmlevel);
    rec.prealarmlevel = f.read(p::prealarmlevel);
    rec.rated_speed = f.read(p::rated_speed);
    // Limits of kMinSectionEnd or less skip the call: rated_speed 10 leaves the green end
    // unchanged, while 11 moves it.
    if (rec.rated_speed > kMinSectionEnd)
        steps.run([&] { sinks.gauges.set_speed_gauge_first_section_end(sensor, rec.rated_speed); });
    rec.overspeed = f.read(p::overspeed);
    if (rec.overspeed > kMinSectionEnd)
        steps.run([&] { sinks.gauges.set_speed_gauge_second_section_end(sensor, rec.overspeed); });
    // The gauge range is set from overspeed on every frame, even when both section calls were
    // skipped.
    const speed_gauge_range range = gauge_range_for(rec.overspeed);
    steps.run([&] { sinks.gauges.set_speed_gauge_range(sensor, range.maximum, range.major_ticks); });

    rec.engine_typ = f.read(p::engine_typ);
    rec.num_cyl = f.read(p::num_cyl);
    rec.engine_layout = f.read(p::engine_layout);
    for (int k = 0; k < kMaxCylinders; ++k)
        rec.firing_order[k] = f.read(p::firing_order.at(k));
    for (int k = 0; k < kMaxCylinders; ++k)
        rec.firing_angle[k] = f.read(p::firing_angle.at(k));
    rec.impoffset = f.read(p::impoffset);

    // A group flag is cleared while its group is read, so a frame that breaks
    // off inside a group never vouches for values it did not deliver.
    rec.tst_params = false;
    // Each group constant is compared with the frame length. A shorter frame skips the group,
    // keeps the record's previous values for it and leaves the flag false.
    if (len >= p::kTestSignalGroup) {
        rec.tst_time = f.read(p::tst_time);
        rec.tst_len = f.read(p::tst_len);
        rec.tst_params = true;
    }

    rec.ac_params = false;
    if (len >= p::kAcGroup) {
        rec.impulse_value = f.read(p::impulse_value);
        rec.ialmlevel1 = f.read(p::ialmlevel1);
        rec.ialmlevel2 = f.read(p::ialmlevel2);
        rec.ialmrpm = f.read(p::ialmrpm);
        rec.eva_ver_ac = f.read(p::eva_ver_ac);
        rec.ac_params = true;
    }

    rec.aimp_params = false;
    if (len >= p::kAlarmImpulseGroup) {
        rec.aimp_del = f.read(p::aimp_del);
        rec.aimp_len = f.read(p::aimp_len);
        rec.aimp_level = f.read(p::aimp_level);
        rec.aimp_params = true;
    }

    // Groups without a validity flag get sentinel values when absent, so a reader can tell a
    // missing group from the value itself.
    if (len >= p::kEffectiveGroup) {
        rec.theff_alm = f.read(p::theff_alm);
        rec.theff_cnt = f.read(p::theff_cnt);
    } else {
        rec.theff_alm = kTheffNotSent;
        rec.theff_cnt = kTheffNotSent;
    }

    if (len >= p::kInhibitGroup) {
        rec.alminhibit = f.read(p::alminhibit);
        rec.eva_snr = f.read(p::eva_snr);
    } else {
        rec.alminhibit = kAlminhibitNotSent;
        rec.eva_snr = QLatin1String(kEvaSnrNotSent);
    }

    rec.dc_percent_valid = false;
    if (len >= p::kDcPercentGroup) {
        rec.dc_percent = f.read(p::dc_percent);
        rec.dc_percent_valid = true;
    }

    // rpm_factor is 1 / the band's divisor: a divisor of 5 gives 0.2 with the unit "RPM /5".
    speed_log_scale scale = log_scale_for(rec.overspeed);
    rec.rpm_factor = scale.rpm_factor;
    rec.rpm_unit = std::move(scale.rpm_unit);

    // The header is written with this frame's parameters. A log that cannot be
    // created is not requested again by every later parameter frame.
    if (requests.awaiting_parameters(sensor)) {
        steps.run([&] { sinks.records.createlog(sensor); });
        requests.parameters_arrived(sensor);
    }
    // Set last, after every field of this frame has been written, whatever the sinks did.
    rec.params_valid = true;
}

} // namespace vesk
