/*
 * Decodes checked Evaluator frames into the live record of their sensor. parse_frame drops frames
 * for an unknown sensor, frames without a leading ':' and frames with a bad LRC, then dispatches
 * on the decimal type field to one helper per frame type, with parameter frames going to
 * param_frame. Sink calls run inside a contained_steps, so a throwing sink leaves the rest of the
 * frame to run and its first failure is rethrown at the end. Profile blocks are checked against
 * per-profile, per-sensor counters kept across frames.
 */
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
// Each profile frame carries one quarter of the profile; the assertion fails the build if the
// layout's sample run stops matching that quarter.
constexpr int kBlockSamples = kProfileSamples / kBlocks;
static_assert(profile_frame_fields::sample.count == kBlockSamples);

// Tenths from the Evaluator, rounded halves to even (12.5 gives 12).
std::int32_t tenths(double v) { return to_int32(v / 10.0); }

// Raw values centre on 32768 and only the distance from it is kept: 32668 and 32868 both give 100,
// then 10 tenths.
std::int32_t signed_tenths(std::int32_t h) { return tenths(std::abs(h - 32768.0)); }

// States other than 0, 1 and 2 give an empty note.
QString test_signal_note(std::int32_t state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Testsignal OFF");
    case 1:
        return QStringLiteral("Testsignal1 ON");
    case 2:
        return QStringLiteral("Testsignal2 ON");
    default:
        return {};
    }
}

} // namespace

frame_decoder::frame_decoder(const model& m, live_data& live, const decoder_sinks& sinks, log_requests& requests)
    : m_(m), live_(live), sinks_(sinks), requests_(requests)
{
}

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
    // Cleared for every frame that passes the checks, whatever its type.
    steps.run([&] { sinks_.gauges.clear_status_panel(); });

    const frame_fields f(frame);
    sensor_rec& rec = live_.sensors[sensor];
    // Type numbers not listed below fall to default and change nothing.
    switch (const auto type = static_cast<frame_type>(f.read(frame_header::type))) {
    case frame_type::ident_frame: {
        namespace i = ident_frame_fields;
        rec.ident_text = {f.read(i::ident_text_1), f.read(i::ident_text_2), f.read(i::ident_text_3),
                          f.read(i::ident_text_4)};
        break;
    }
    case frame_type::value_frame:
        value_frame(f, sensor, steps);
        break;
    case frame_type::thermo_frame:
    case frame_type::speed_frame:
        profile_block(f, type, sensor, steps);
        break;
    case frame_type::param_frame:
        param_frame(f, sensor, rec, sinks_, requests_, steps);
        break;
    case frame_type::write_ack_frame:
        if (f.read(write_ack_frame_fields::result) == 1)
            qCDebug(lc_decoder, "write parameter OK");
        else
            qCDebug(lc_decoder, "write parameter Not OK");
        break;
    case frame_type::status_frame:
        status_frame(f, sensor, steps);
        break;
    default:
        break;
    }
    steps.rethrow_first();
}

void frame_decoder::value_frame(const frame_fields& f, int sensor, contained_steps& steps)
{
    namespace v = value_frame_fields;
    sensor_rec& rec = live_.sensors[sensor];
    const qsizetype len = f.length();
    // The length picks the form: a 16-character frame holds tsignal and speed only, and a longer
    // one starts with test_state.
    if (len <= v::kShortFormMax) {
        rec.tsignal = signed_tenths(f.read(v::tsignal));
        rec.speed = tenths(f.read(v::speed));
    } else {
        rec.test_state = f.read(v::test_state);
        // A note is written only on a change of state; an unknown state writes none and leaves
        // test_state_prev at the last noted state.
        if (rec.test_state != rec.test_state_prev) {
            const QString note = test_signal_note(rec.test_state);
            if (!note.isEmpty()) {
                steps.run([&] { sinks_.records.write_log_note(sensor, note); });
                rec.test_state_prev = rec.test_state;
            }
        }
        // While a test signal runs, the thermo values hold unless the operator wants to see it.
        const bool gate = m_.sensor_setup[sensor].tstsig_visible != 0 || rec.test_state == 0;
        if (gate)
            rec.tsignal = signed_tenths(f.read(v::tsignal));
        rec.speed = tenths(f.read(v::speed));
        // Each appended field needs a longer frame: at L = 24, tvoltage is read but teff_dc and
        // teff_ac are not.
        if (len > v::kTvoltageAbove && gate)
            rec.tvoltage = std::abs(f.read(v::tvoltage) - 32768.0);
        if (len > v::kTeffDcAbove)
            rec.teff_dc = tenths(f.read(v::teff_dc));
        if (len > v::kTeffAcAbove)
            rec.teff_ac = tenths(f.read(v::teff_ac));
    }
    steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::measurement); });
}

void frame_decoder::profile_block(const frame_fields& f, frame_type type, int sensor, contained_steps& steps)
{
    namespace p = profile_frame_fields;
    // Frames that are too short and block numbers outside 1..4 are dropped without touching the
    // counter.
    if (f.length() <= p::kIgnoredMax)
        return;
    const std::int32_t b = f.read(p::block);
    if (b < 1 || b > kBlocks)
        return;
    const bool thermo = type == frame_type::thermo_frame;
    std::int16_t& last_blk = last_blk_[thermo ? 0 : 1][sensor];
    // An out-of-order block resets the counter: after block 2, a block 4 is logged and discarded,
    // and only a block 1 is accepted next.
    if (b != last_blk + 1) {
        qCDebug(lc_decoder, "block number error in %s profile: got %d, expected %d", thermo ? "thermosignal" : "speed",
                int(b), last_blk + 1);
        last_blk = 0;
        return;
    }
    // Until this block is through, the next one expected is a block 1: a garbled
    // or undisplayable block must not cost the next cycle too.
    last_blk = 0;

    sensor_rec& rec = live_.sensors[sensor];
    profile& samples = thermo ? rec.thermo_profile : rec.speed_profile;
    // Block b fills samples from (b-1)*kBlockSamples on, so block 3 fills 128..191.
    const int first = (b - 1) * kBlockSamples;
    for (int k = 0; k < kBlockSamples; ++k)
        samples[first + k] = f.read(p::sample.at(k));

    // Blocks 1..3 only advance the counter; block 4 leaves it at 0 and passes the full profile on,
    // display before log record.
    if (b < kBlocks) {
        last_blk = static_cast<std::int16_t>(b);
        return;
    }
    if (thermo) {
        steps.run([&] { sinks_.profiles.disp_thermosignal(sensor); });
        steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::thermo_profile); });
    } else {
        steps.run([&] { sinks_.profiles.disp_angle_acc(sensor); });
        steps.run([&] { sinks_.records.write_log_record(sensor, record_kind::speed_profile); });
    }
}

void frame_decoder::status_frame(const frame_fields& f, int sensor, contained_steps& steps)
{
    namespace s = status_frame_fields;
    sensor_rec& rec = live_.sensors[sensor];
    rec.eva_ver = f.read(s::eva_ver);
    rec.alarm_word = f.read(s::alarm_word);
    rec.error_word = f.read(s::error_word);
    rec.status_valid = true;
    // Short frames set mode and inhibit state but leave inhibit_time_left and status_spare as the
    // last long frame set them.
    if (f.length() < s::kLongFormFrom) {
        // A standard Evaluator: short frame, no inhibit.
        rec.eva_mode = 1;
        rec.inhibit_state = 0;
    } else {
        rec.eva_mode = f.read(s::eva_mode);
        rec.inhibit_state = f.read(s::inhibit_state);
        rec.inhibit_time_left = f.read(s::inhibit_time_left);
        rec.status_spare = f.read(s::status_spare);
    }
    steps.run([&] { sinks_.status.eval_sensor_status(sensor); });
}

} // namespace vesk
