/*
 * Builds the ASCII frames a simulated Evaluator sends: ':' and a two-digit frame type, then
 * fixed-width hex and text fields, then a checksum and CR LF added by finish. The h4, h2 and text
 * helpers fix each field's width, so a field's position in a frame depends only on the fields
 * before it. default_firing fills an engine's firing order and angles for param_frame to encode.
 */
#include "evaluator_frames.h"

#include "core/hex.h"
#include "diagrams/engine_codes.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Rounds, then saturates to 0..65535, so negative or oversized values turn into the nearest end of
// the range.
QByteArray h4(double v) { return vesk::hex4(static_cast<std::int32_t>(std::clamp(std::lround(v), 0L, 65535L))); }

// Saturates to 0..255.
QByteArray h2(int v) { return vesk::hex2(static_cast<std::int16_t>(std::clamp(v, 0, 255))); }

// A text field of exactly width characters.
QByteArray text(const QString& s, int width) { return s.toLatin1().leftJustified(width, ' ', true); }

} // namespace

QByteArray finish(QByteArrayView body, bool bad_lrc)
{
    QByteArray lrc = vesk::calc_lrc(body);
    // The bad checksum is one more modulo 256, lowercased, so a checksum of FF becomes 00.
    if (bad_lrc)
        lrc = vesk::hex2(static_cast<std::int16_t>((lrc.toInt(nullptr, 16) + 1) % 256)).toLower();
    return body.toByteArray() + lrc + "\r\n";
}

QByteArray ident_frame(const std::array<QString, 4>& texts)
{
    // The four texts take 7 + 7 + 6 + 10 = 30 characters, each padded with spaces or cut.
    return finish(":00" + text(texts[0], 7) + text(texts[1], 7) + text(texts[2], 6) + text(texts[3], 10));
}

QByteArray value_frame(const live_values& v, bool long_form)
{
    // The temperature signal is offset by 32768 so that negative values encode: 20 gives 32768 +
    // 200 = 32968. Speed 750 rpm gives 7500.
    QByteArray body = ":01" + h4(32768 + v.tsignal * 10) + h4(v.speed * 10);
    if (long_form)
        body += h4(v.test_state) + h4(32768 + v.tvoltage) + h4(v.teff_dc * 10) + h4(v.teff_ac * 10);
    return finish(body);
}

QByteArray profile_frame(int type, int block, const std::array<int, 256>& samples)
{
    // The type is appended as a single digit, which gives ":03" or ":04" for the two types the
    // header names.
    QByteArray body = ":0" + QByteArray::number(type) + h2(block);
    // Block b carries samples (b - 1) * 64 to b * 64 - 1, so block 4 carries samples 192 to 255.
    for (int k = 0; k < 64; ++k)
        body += h4(samples[(block - 1) * 64 + k]);
    return finish(body);
}

QByteArray param_frame(const engine_params& p, int length)
{
    // The length counts the whole frame. With four characters per h4 field and two per h2 field,
    // the base is 3 + 28 + 48 + 96 + 4 = 179 characters, plus 2 for the checksum and 2 for CR LF,
    // which makes 183. Each group below adds exactly the step to the next entry of kParamLengths.
    // A length between two entries gets the groups of the smaller one.
    QByteArray body = ":06" + h4(p.alarmlevel) + h4(p.prealarmlevel) + h4(p.rated_speed) + h4(p.overspeed) +
                      h4(p.engine_typ) + h4(p.num_cyl) + h4(p.engine_layout);
    for (int z : p.firing_order)
        body += h2(z);
    for (int w : p.firing_angle)
        body += h4(w);
    body += h4(p.impoffset);
    if (length >= 191)
        body += h4(p.tst_time) + h4(p.tst_len);
    if (length >= 215)
        body += h2(p.impulse_value) + h4(p.ialmlevel1) + h4(p.ialmlevel2) + h4(p.ialmrpm) + text(p.eva_ver_ac, 10);
    if (length >= 227)
        body += h4(p.aimp_del) + h4(p.aimp_len) + h4(p.aimp_level);
    if (length >= 235)
        body += h4(p.theff_alm) + h4(p.theff_cnt);
    if (length >= 247)
        body += h4(p.alminhibit) + text(p.eva_snr, 8);
    if (length >= 251)
        body += h4(p.dc_percent);
    return finish(body);
}

QByteArray status_frame(const status_words& s, bool long_form)
{
    // The "0000" is a fixed field between the error word and the long-form fields.
    QByteArray body = ":08" + text(s.eva_ver, 5) + h4(s.alarm_word) + h4(s.error_word) + "0000";
    if (long_form)
        body += h2(s.eva_mode) + h4(s.inhibit_state) + h4(s.inhibit_time_left) + h2(s.status_spare);
    return finish(body);
}

void default_firing(engine_params& p)
{
    p.firing_order.fill(0);
    p.firing_angle.fill(0);
    // All 24 slots are cleared first, so slots at and beyond n stay zero, and a cylinder count of
    // zero or less leaves nothing filled.
    const int n = std::clamp(p.num_cyl, 0, 24);
    const int cycle = int(vesk::working_cycle_degrees(p.engine_typ));
    for (int k = 0; k < n; ++k) {
        // Alternates the banks in a V engine: k = 0, 1, 2, 3 give A1, B1, A2, B2.
        if (p.engine_layout == vesk::kVEngine)
            p.firing_order[k] = (k % 2 == 0 ? vesk::kBankA : vesk::kBankB) + k / 2 + 1;
        else
            p.firing_order[k] = k + 1;
        // Every firing after the first gets the same integer cycle / n; for a cycle of 720 over 6
        // cylinders, that is 120.
        p.firing_angle[k] = k == 0 ? 0 : cycle / n;
    }
}

} // namespace sim
