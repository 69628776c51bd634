#include "acquisition/frame_decoder.h"

#include "acquisition/decoder_log.h"
#include "acquisition/frame_fields.h"
#include "acquisition/param_frame.h"
#include "core/contained_steps.h"
#include "core/hex.h"
#include "core/number_text.h"

#include <cmath>

// Off unless QT_LOGGING_RULES turns it on ("vesk.decoder.debug=true").
Q_LOGGING_CATEGORY(lc_decoder, "vesk.decoder", QtWarningMsg)

namespace vesk {

namespace {

constexpr int kBlocks = 4;
constexpr int kBlockSamples = kProfileSamples / kBlocks;

// Positions 2-3 as a decimal number; blanks before it are skipped, no digits give 0.
int frame_type(const frame_fields& f)
{
    return to_int16(val(f.text(2, 2)));
}

// Tenths from the Evaluator, rounded halves to even (12.5 gives 12).
std::int32_t tenths(double v)
{
    return to_int32(v / 10.0);
}

std::int32_t signed_tenths(std::int32_t h)
{
    return tenths(std::abs(h - 32768.0));
}

QString test_signal_note(std::int32_t state)
{
    switch (state) {
    case 0: return QStringLiteral("Testsignal OFF");
    case 1: return QStringLiteral("Testsignal1 ON");
    case 2: return QStringLiteral("Testsignal2 ON");
    default: return {};
    }
}

} // namespace

frame_decoder::frame_decoder(model& m, const decoder_sinks& sinks) : m_(m), sinks_(sinks) {}

void frame_decoder::parse_frame(const QByteArray& frame_text, int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount) {
        qCDebug(lc_decoder, "frame for unknown sensor %d dropped", sensor);
        return;
    }
    const QByteArray frame = cut_at_crlf(frame_text);
    if (!frame.startsWith(':'))
        return;
    if (!check_lrc(frame)) {
        qCDebug(lc_decoder, "LRC Error");
        return;
    }

    contained_steps steps;
    steps.run([&] { sinks_.gauges.clear_status_panel(); });

    const frame_fields f(frame);
    sensor_rec& rec = m_.sensors[sensor];
    switch (const int type = frame_type(f)) {
    case 0:
        rec.ident_text = {f.text(4, 7), f.text(11, 7), f.text(18, 6), f.text(24, 10)};
        break;
    case 1:
        value_frame(f, sensor, steps);
        break;
    case 3:
    case 4:
        profile_block(f, type, sensor, steps);
        break;
    case 6:
        param_frame(f, sensor, rec, sinks_, steps);
        break;
    case 7:
        if (f.leading_hex(4, 2) == 1)
            qCDebug(lc_decoder, "write parameter OK");
        else
            qCDebug(lc_decoder, "write parameter Not OK");
        break;
    case 8:
        status_frame(f, sensor, steps);
        break;
    default:
        break;
    }
    steps.rethrow_first();
}

void frame_decoder::value_frame(const frame_fields& f, int sensor, contained_steps& steps)
{
    sensor_rec& rec = m_.sensors[sensor];
    const qsizetype len = f.length();
    if (len <= 16) {
        rec.tsignal = signed_tenths(f.hex(4, 4));
        rec.speed = tenths(f.hex(8, 4));
    } else {
        rec.test_state = f.hex(12, 4);
        if (rec.test_state != rec.test_state_prev) {
            const QString note = test_signal_note(rec.test_state);
            if (!note.isEmpty()) {
                steps.run([&] { sinks_.records.write_log_note(sensor, note); });
                rec.test_state_prev = rec.test_state;
            }
        }
        // While a test signal runs, the thermo values hold unless the operator wants to see it.
        const bool gate = rec.tstsig_visible != 0 || rec.test_state == 0;
        if (gate)
            rec.tsignal = signed_tenths(f.hex(4, 4));
        rec.speed = tenths(f.hex(8, 4));
        if (len > 20 && gate)
            rec.tvoltage = std::abs(f.hex(16, 4) - 32768.0);
        if (len > 24)
            rec.teff_dc = tenths(f.hex(20, 4));
        if (len > 28)
            rec.teff_ac = tenths(f.hex(24, 4));
    }
    steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::measurement); });
}

void frame_decoder::profile_block(const frame_fields& f, int type, int sensor, contained_steps& steps)
{
    if (f.length() <= 10)
        return;
    const std::int32_t b = f.hex(4, 2);
    if (b < 1 || b > kBlocks)
        return;
    std::int16_t& last_blk = last_blk_[type - 3][sensor];
    if (b != last_blk + 1) {
        qCDebug(lc_decoder, "blocknummerfehler thermospannung");
        last_blk = 0;
        return;
    }
    // Until this block is through, the next one expected is a block 1: a garbled
    // or undisplayable block must not cost the next cycle too.
    last_blk = 0;

    sensor_rec& rec = m_.sensors[sensor];
    profile& samples = type == 3 ? rec.thermo_profile : rec.speed_profile;
    const int first = (b - 1) * kBlockSamples;
    for (int k = 0; k < kBlockSamples; ++k)
        samples[first + k] = f.hex(6 + 4 * k, 4);

    if (b < kBlocks) {
        last_blk = static_cast<std::int16_t>(b);
        return;
    }
    if (type == 3) {
        steps.run([&] { sinks_.profiles.disp_thermosignal(sensor); });
        steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::thermo_profile); });
    } else {
        steps.run([&] { sinks_.profiles.disp_angle_acc(sensor); });
        steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::speed_profile); });
    }
}

void frame_decoder::status_frame(const frame_fields& f, int sensor, contained_steps& steps)
{
    sensor_rec& rec = m_.sensors[sensor];
    rec.eva_ver = f.text(4, 5);
    rec.alarm_word = f.hex(9, 4);
    rec.error_word = f.hex(13, 4);
    rec.status_valid = true;
    if (f.length() < 31) {
        // A standard Evaluator: short frame, no inhibit.
        rec.eva_mode = 1;
        rec.inhibit_state = 0;
    } else {
        rec.eva_mode = f.hex(21, 2);
        rec.inhibit_state = f.hex(23, 4);
        rec.inhibit_time_left = f.hex(27, 4);
        rec.status_spare = f.hex(31, 2);
    }
    steps.run([&] { sinks_.status.eval_sensor_status(sensor); });
}

} // namespace vesk
