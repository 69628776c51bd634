#pragma once

#include "core/cylinder_results.h"
#include "core/run_state.h"
#include "core/sensor_rec.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>

namespace vesk {

// DC alarm levels in converter counts, indexed by a sensor's alarm-level code 0..5.
constexpr std::array<std::int16_t, 6> alarm_level_tab{999, 25, 50, 100, 225, 450};

// The chart and display period when the settings give none (or zero or less,
// which would stop the display while the logs go on).
inline constexpr std::int16_t kDefaultUpdPeriodeMs = 250;
// The polar plots' scale factors when the settings give none (or zero or
// less, which would leave the plots empty); also Setup scales' "default settings".
inline constexpr double kDefaultScalePolarA = 0.5;
inline constexpr double kDefaultScalePolarT = 3.0;

// The whole run's shared state: the four sensor records and the globals.
// main() creates one and hands it on by reference; tests build their own.
struct model : run_state, profile_copies, diagram_results, export_results {
    std::array<sensor_rec, kSensorCount> sensors{};

    // settings (keys of the same name)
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
};

// The sensors in use: a hand-edited settings file may hold any count, the
// arrays have four.
inline int configured_sensors(const model& m) { return std::clamp<int>(m.max_sensors, 0, kSensorCount); }

} // namespace vesk
