#pragma once

#include "core/sensor_rec.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace vesk {

// The chart and display period when the settings give none (or zero or less,
// which would stop the display while the logs go on).
inline constexpr std::int16_t kDefaultUpdPeriodeMs = 250;
// The polar plots' scale factors when the settings give none (or zero or
// less, which would leave the plots empty); also Setup scales' "default settings".
inline constexpr double kDefaultScalePolarA = 0.5;
inline constexpr double kDefaultScalePolarT = 3.0;

// One sensor's settings (keys of the same name, numbered by sensor).
struct sensor_settings {
    QString typecode;
    QString location;
    QString text_almrel1;
    QString text_almrel2;
    std::int16_t tstsig_visible = 0;
    std::int16_t th_dig_val = 0;
    QString logpath;
};

// What the settings file holds, as loaded: written only by the load at
// start-up and by the windows that edit and save settings.
struct settings_data {
    // keys of the same name
    std::int16_t max_sensors = 0;
    bool autostart = false;
    std::array<std::int16_t, kSensorCount> comport{};
    // Sensors whose per-sensor keys the start-up left unread (those beyond
    // max_sensors): their records and ports hold nothing of the file yet.
    std::array<bool, kSensorCount> sensor_keys_unread{};
    std::int16_t upd_periode = kDefaultUpdPeriodeMs;
    std::int32_t cmd_periode = 0;
    double scale_polar_a = kDefaultScalePolarA;
    double scale_polar_t = kDefaultScalePolarT;
    std::int16_t adc_offset = 0;
    std::int16_t cylinder_speed_range = 0; // key "zyl_speed_range"
    std::int16_t speedbar_mode = 0;
    std::int16_t log_mode = 0;
    std::int16_t eventfile_ena = 0;
    std::int16_t eventfile_ena_new = 0;
    QString evtpath;
    std::int16_t xy_tha = 0;
    std::int16_t xy_tmv = 0;
    std::int16_t xy_theff = 0;
    std::int16_t xy_theff_AC = 0;

    // Modbus TCP settings
    QString IPAdr;
    std::uint16_t IPport = 0;
    std::int32_t REGBase = 0;
    std::int16_t REGNumber = 0;
    std::int32_t Sendbase = 0;
    std::uint8_t IPAutoC = 0;
    std::uint8_t IPenaTRS = 0;
    std::int16_t IPpolar = 0;
    std::int16_t IPsysstat = 0;
    std::uint8_t REGView = 0;
    std::uint8_t IPRefresh = 0;

    std::array<sensor_settings, kSensorCount> sensor_setup{};
};

// The sensors in use: a hand-edited settings file may hold any count, the
// arrays have four.
inline int configured_sensors(const settings_data& s) { return std::clamp<int>(s.max_sensors, 0, kSensorCount); }

} // namespace vesk
