#pragma once

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace vesk {

constexpr int kSensorCount = 4;
constexpr int kProfileSamples = 256;
constexpr int kMaxCylinders = 24;
constexpr int kStatusConditions = 18;

using profile = std::array<std::int32_t, kProfileSamples>;

// eva_mode until the sensor's first status frame
constexpr std::int32_t kEvaModeUnseen = 99;

// Markers of parameter values an older Evaluator does not send: theff_alm and
// theff_cnt, alminhibit, eva_snr.
constexpr std::int32_t kTheffNotSent = 9999;
constexpr std::int32_t kAlminhibitNotSent = 99999;
inline constexpr char kEvaSnrNotSent[] = "inactive";

// One Evaluator's record: live values, cycle profiles, parameter set, status
// and the connection flag, as its frames and its link left them.
// Numbers from frames are untrusted: num_cyl may be 65535, alarmlevel 9.
struct sensor_rec {
    std::array<QString, 4> ident_text;

    // live values (type 1)
    std::int32_t tsignal = 0;
    std::int32_t teff_dc = 0;
    std::int32_t teff_ac = 0;
    double tvoltage = 0;
    std::int32_t speed = 0;
    std::int32_t test_state = 0;
    std::int32_t test_state_prev = 0;

    // cycle profiles (types 3 and 4)
    profile thermo_profile{};
    profile speed_profile{};

    // parameter set (type 6)
    std::int32_t alarmlevel = 0;
    std::int32_t rated_speed = 0;
    std::int32_t overspeed = 0;
    std::int32_t engine_typ = 0;
    std::int32_t num_cyl = 0;
    std::int32_t engine_layout = 0;
    std::array<std::int32_t, kMaxCylinders> firing_order{};
    std::array<std::int32_t, kMaxCylinders> firing_angle{};
    std::int32_t prealarmlevel = 0;
    std::int32_t impoffset = 0;
    bool params_valid = false;
    std::int32_t tst_time = 0;
    std::int32_t tst_len = 0;
    std::int32_t impulse_value = 0;
    std::int32_t ialmlevel1 = 0;
    std::int32_t ialmlevel2 = 0;
    std::int32_t ialmrpm = 0;
    QString eva_ver_ac;
    std::int32_t aimp_del = 0;
    std::int32_t aimp_len = 0;
    std::int32_t aimp_level = 0;
    std::int32_t theff_cnt = 0;
    std::int32_t theff_alm = 0;
    std::int32_t alminhibit = 0;
    std::int32_t dc_percent = 0;

    // status (type 8)
    QString eva_ver;
    std::int32_t alarm_word = 0;
    std::int32_t error_word = 0;
    bool status_valid = false;
    std::int32_t status_spare = 0;
    std::int32_t inhibit_time_left = 0;
    std::int32_t inhibit_state = 0;
    std::int32_t eva_mode = 0;

    bool connected = false;
    bool tst_params = false;
    double rpm_factor = 0;
    QString rpm_unit;
    bool ac_params = false;
    bool aimp_params = false;
    bool dc_percent_valid = false;
    QString eva_snr;
};

// The four sensors' records, written only by acquisition: the decoder, and the
// receive handler and link watchdog for the connection flag and the watchdog's zeros.
struct live_data {
    std::array<sensor_rec, kSensorCount> sensors{};
};

// The cylinders the per-cylinder tables hold for a record: num_cyl limited to 0..24.
inline int cylinder_count(const sensor_rec& r) { return std::clamp(r.num_cyl, 0, kMaxCylinders); }

} // namespace vesk
