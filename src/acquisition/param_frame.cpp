#include "acquisition/param_frame.h"

#include "acquisition/frame_fields.h"
#include "acquisition/hook_failures.h"
#include "acquisition/speed_range.h"

namespace vesk {

namespace {

// The gauge's colour sections keep their start-up ends for limits this small.
constexpr std::int32_t kMinSectionEnd = 10;

// Newer Evaluators append groups; a group is read when the frame reaches
// these lengths.
constexpr qsizetype kTestSignalGroup = 186;
constexpr qsizetype kAcGroup = 192;
constexpr qsizetype kAlarmImpulseGroup = 221;
constexpr qsizetype kEffectiveGroup = 231;
constexpr qsizetype kInhibitGroup = 237;
constexpr qsizetype kDcPercentGroup = 248;

} // namespace

void param_frame(const frame_fields& f, int sensor, sensor_rec& rec, decoder_hooks& hooks,
                 hook_failures& failures)
{
    const qsizetype len = f.length();

    rec.alarmlevel = f.hex(4, 4);
    rec.prealarmlevel = f.hex(8, 4);
    rec.nendehzahl = f.hex(12, 4);
    if (rec.nendehzahl > kMinSectionEnd)
        failures.run("set_speed_gauge_first_section_end",
                     [&] { hooks.set_speed_gauge_first_section_end(sensor, rec.nendehzahl); });
    rec.overspeed = f.hex(16, 4);
    if (rec.overspeed > kMinSectionEnd)
        failures.run("set_speed_gauge_second_section_end",
                     [&] { hooks.set_speed_gauge_second_section_end(sensor, rec.overspeed); });
    const speed_gauge_range range = gauge_range_for(rec.overspeed);
    failures.run("set_speed_gauge_range",
                 [&] { hooks.set_speed_gauge_range(sensor, range.maximum, range.major_ticks); });

    rec.engine_typ = f.hex(20, 4);
    rec.num_cyl = f.hex(24, 4);
    rec.engine_anord = f.hex(28, 4);
    for (int k = 0; k < kMaxCylinders; ++k)
        rec.zundfolge[k] = f.hex(32 + 2 * k, 2);
    for (int k = 0; k < kMaxCylinders; ++k)
        rec.zuendw[k] = f.hex(80 + 4 * k, 4);
    rec.impoffset = f.hex(176, 4);

    // A group flag is cleared while its group is read, so a frame that breaks
    // off inside a group never vouches for values it did not deliver.
    rec.tst_params = false;
    if (len >= kTestSignalGroup) {
        rec.tst_time = f.hex(180, 4);
        rec.tst_len = f.hex(184, 4);
        rec.tst_params = true;
    }

    rec.ac_params = false;
    if (len >= kAcGroup) {
        rec.impulse_value = f.hex(188, 2);
        rec.ialmlevel1 = f.hex(190, 4);
        rec.ialmlevel2 = f.hex(194, 4);
        rec.ialmrpm = f.hex(198, 4);
        rec.eva_ver_ac = f.text(202, 10);
        rec.ac_params = true;
    }

    rec.aimp_params = false;
    if (len >= kAlarmImpulseGroup) {
        rec.aimp_del = f.hex(212, 4);
        rec.aimp_len = f.hex(216, 4);
        rec.aimp_level = f.hex(220, 4);
        rec.aimp_params = true;
    }

    if (len >= kEffectiveGroup) {
        rec.theff_alm = f.hex(224, 4);
        rec.theff_cnt = f.hex(228, 4);
    } else {
        rec.theff_alm = kTheffNotSent;
        rec.theff_cnt = kTheffNotSent;
    }

    if (len >= kInhibitGroup) {
        rec.alminhibit = f.hex(232, 4);
        rec.eva_snr = f.text(236, 8);
    } else {
        rec.alminhibit = kInhibitNotSent;
        rec.eva_snr = QStringLiteral("inactive");
    }

    rec.dc_percent_valid = false;
    if (len >= kDcPercentGroup) {
        rec.dc_percent = f.hex(244, 4);
        rec.dc_percent_valid = true;
    }

    speed_log_scale scale = log_scale_for(rec.overspeed);
    rec.rpm_factor = scale.rpm_factor;
    rec.rpm_unit = std::move(scale.rpm_unit);

    // The header is written with this frame's parameters. A log that cannot be
    // created is not requested again by every later parameter frame.
    if (rec.log_state == 1) {
        failures.run("createlog", [&] { hooks.createlog(sensor); });
        rec.log_state = 2;
    }
    rec.params_valid = true;
}

} // namespace vesk
