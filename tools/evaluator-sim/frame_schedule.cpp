#include "frame_schedule.h"

#include "diagrams/cylinder_eval.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sim {

namespace {

constexpr int kParamEvery = 20; // cycles between two ident and parameter frames
// main alarm, pre-alarm LED, main alarm DC, pre-alarm DC
constexpr int kAlarmBits = 0x0080 | 0x0040 | 0x0002 | 0x0001;
constexpr double kAlarmRise = 95; // % of the DC alarm level added while alarmed

bool alarmed(const sim_options& o, double t)
{
    if (o.alarm_every_s <= 0)
        return false;
    const double length = std::min(kAlarmSeconds, o.alarm_every_s / 2);
    return std::fmod(t, o.alarm_every_s) >= o.alarm_every_s - length;
}

// The cylinders differ a little, as real ones do: each its own share of the
// signal around the firings, so the per-cylinder diagrams show differences.
double cylinder_share(int cylinder) { return 1 + 0.15 * std::sin(2.1 * cylinder + 0.5); }

// Where sample k lies in the cycle: the cylinder whose firing is nearest
// (evenly spaced firings, the first at sample 0) and how far from it, in
// firing intervals (-0.5..0.5).
struct firing_phase {
    int cylinder;
    double offset;
};
firing_phase phase_of(int k, int n)
{
    const double at = k * n / 256.0;
    const double nearest = std::round(at);
    return {int(nearest) % n, at - nearest};
}

std::array<int, 256> thermo_profile(const sim_options& o, double t, double rise)
{
    // a bump per firing around the converter's zero
    std::array<int, 256> s{};
    const int n = std::max(1, o.engine.num_cyl);
    for (int k = 0; k < 256; ++k) {
        const firing_phase f = phase_of(k, n);
        const double peak = (o.values.tsignal + rise + 2 * std::sin(t)) * cylinder_share(f.cylinder);
        s[k] = int(479 + peak * std::exp(-40 * f.offset * f.offset));
    }
    return s;
}

std::array<int, 256> speed_profile(const sim_options& o, double t)
{
    // Counter ticks per sample at the announced speed, as the logger turns
    // them back into rpm; a little shorter around each firing. A standing
    // engine gives none.
    std::array<int, 256> s{};
    const double rpm = o.values.speed + 5 * std::sin(t / 3);
    if (rpm <= 0)
        return s;
    const double ticks = 60 / (rpm * 256 * vesk::counter_tick(o.status.eva_ver));
    const int n = std::max(1, o.engine.num_cyl);
    for (int k = 0; k < 256; ++k) {
        const firing_phase f = phase_of(k, n);
        const double swing = -0.01 * cylinder_share(f.cylinder) * std::cos(2 * std::numbers::pi * f.offset);
        s[k] = int(std::lround(ticks * (1 + swing)));
    }
    return s;
}

} // namespace

frame_schedule::frame_schedule(const sim_options& o) : o_(o) {}

void frame_schedule::add(QList<QByteArray>& out, QByteArray frame)
{
    ++frame_no_;
    if (o_.bad_lrc_every > 0 && frame_no_ % o_.bad_lrc_every == 0)
        frame = finish(QByteArrayView(frame).first(frame.size() - 4), true);
    out.append(std::move(frame));
}

void frame_schedule::restart_inhibit(double t)
{
    o_.status.inhibit_state = 1;
    inhibit_started_ = t;
    update_inhibit(t);
}

void frame_schedule::update_inhibit(double t)
{
    if (o_.status.inhibit_state == 0)
        return;
    const int left = o_.engine.alminhibit - int(t - inhibit_started_);
    o_.status.inhibit_time_left = std::max(0, left);
    if (left <= 0)
        o_.status.inhibit_state = 0;
}

QList<QByteArray> frame_schedule::next_cycle(double t)
{
    QList<QByteArray> out;
    const auto on = [&](const char* kind) { return o_.kinds.contains(QLatin1StringView(kind)); };
    const bool periodic_only = !on("status") && !on("value") && !on("profile");
    if (periodic_only || cycle_ % kParamEvery == 0) {
        if (on("ident"))
            add(out, ident_frame({QStringLiteral("EVA-SIM"), QStringLiteral("THERMO"), QStringLiteral("SN0001"),
                                  QStringLiteral("2.10 SIM")}));
        if (on("param"))
            add(out, param_frame(o_.engine, o_.param_length));
    }
    const bool alarm = alarmed(o_, t);
    const double rise = alarm ? kAlarmRise : 0;
    if (on("status")) {
        update_inhibit(t);
        status_words s = o_.status;
        if (alarm)
            s.alarm_word |= kAlarmBits;
        add(out, status_frame(s, o_.status_long));
    }
    if (on("value")) {
        for (int i = 0; i < o_.values_per_cycle; ++i) {
            live_values v = o_.values;
            const double u = t + 0.05 * i;
            v.tsignal += rise + 2 * std::sin(u);
            v.speed += 5 * std::sin(u / 3);
            v.teff_dc += std::sin(u / 2);
            add(out, value_frame(v, o_.value_long));
        }
    }
    if (on("profile")) {
        const std::array<int, 256> thermo = thermo_profile(o_, t, rise);
        const std::array<int, 256> speed = speed_profile(o_, t);
        for (int b = 1; b <= 4; ++b)
            add(out, profile_frame(3, b, thermo));
        for (int b = 1; b <= 4; ++b)
            add(out, profile_frame(4, b, speed));
    }
    ++cycle_;
    return out;
}

} // namespace sim
