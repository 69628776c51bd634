#pragma once

#include "core/model.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>

namespace vesk {

// The field a key loads into. Its type says how the text is read: a text as
// it stands; a flag, true only for a number that reads back as exactly "1";
// any other type the leading number, rounded half to even and clamped to the
// type. None: the value is not kept in the model.
using model_field =
    std::variant<std::monostate, QString settings_data::*, bool settings_data::*, std::int16_t settings_data::*,
                 std::int32_t settings_data::*, std::uint16_t settings_data::*, std::uint8_t settings_data::*,
                 double settings_data::*>;

// How the key's writer puts the value into the file.
enum class key_written {
    text,        // as it stands; for a number, the text its box holds
    number,      // a leading blank when not negative: " 500", "-1", " .5"
    bare_number, // no blank: "479", "-1"; a flag as "1" or "0"
};

// A loaded number outside [low, high] becomes `outside`, which is then written
// back at once when `written_back`; without `outside` it is clamped.
struct key_range {
    double low;
    double high;
    std::optional<double> outside = std::nullopt;
    bool written_back = false;
};

struct settings_key {
    const char* name; // as the start-up reads it; the file's keys match in any letter case
    model_field field;
    key_written written;
    const char* written_as = nullptr; // a writer's own spelling of a new entry, when it is not `name`
    std::optional<key_range> range = std::nullopt;
    // The copy that the setup dialog edits and the save writes, loaded with the
    // field: a change that takes effect at the next start.
    std::int16_t settings_data::*saved_from = nullptr;

    QString spelling() const { return QLatin1String(written_as ? written_as : name); }
};

// A key of each sensor: the name, a blank and the sensor's number 1..4.
using sensor_field = std::variant<QString sensor_settings::*, std::int16_t sensor_settings::*,
                                  std::array<std::int16_t, kSensorCount> settings_data::*>;

struct sensor_key {
    const char* name;
    sensor_field field; // in the sensor's record, or the sensor's place of a model array
    key_written written;
    const char* empty_gives = nullptr; // what an empty or missing text loads as

    // The key of the sensor with this index (0..3): "comport 1" for the first.
    QString for_sensor(int index) const { return QLatin1String(name) + QLatin1Char(' ') + QString::number(index + 1); }
};

namespace keys {

using w = key_written; // short, for the table

// Every key, in the order the start-up reads them.
inline constexpr settings_key upd_periode{
    .name = "upd_periode",
    .field = &settings_data::upd_periode,
    .written = w::number,
    .range = key_range{1, std::numeric_limits<std::int16_t>::max(), kDefaultUpdPeriodeMs}};
inline constexpr settings_key cmd_periode{
    .name = "cmd_periode", .field = &settings_data::cmd_periode, .written = w::number};
inline constexpr settings_key max_sensors{.name = "max_sensors",
                                          .field = &settings_data::max_sensors,
                                          .written = w::number,
                                          .range = key_range{0, kSensorCount}};
inline constexpr settings_key scale_polar_a{
    .name = "scale_polar_a",
    .field = &settings_data::scale_polar_a,
    .written = w::number,
    .range = key_range{std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), kDefaultScalePolarA}};
inline constexpr settings_key scale_polar_t{
    .name = "scale_polar_t",
    .field = &settings_data::scale_polar_t,
    .written = w::number,
    .range = key_range{std::numeric_limits<double>::min(), std::numeric_limits<double>::max(), kDefaultScalePolarT}};
inline constexpr settings_key adc_offset{.name = "adc_offset",
                                         .field = &settings_data::adc_offset,
                                         .written = w::bare_number,
                                         .range = key_range{460, 520, 479, true}};
inline constexpr settings_key cylinder_speed_range{.name = "zyl_speed_range",
                                                   .field = &settings_data::cylinder_speed_range,
                                                   .written = w::bare_number,
                                                   .range = key_range{1, 20, 1, true}};
inline constexpr settings_key log_mode{.name = "log_mode", .field = &settings_data::log_mode, .written = w::number};
inline constexpr settings_key xy_tmv{.name = "xy_tmv", .field = &settings_data::xy_tmv, .written = w::number};
inline constexpr settings_key xy_theff{.name = "xy_theff", .field = &settings_data::xy_theff, .written = w::number};
inline constexpr settings_key xy_theff_AC{
    .name = "xy_theff_AC", .field = &settings_data::xy_theff_AC, .written = w::number};
inline constexpr settings_key xy_tha{.name = "xy_tha", .field = &settings_data::xy_tha, .written = w::number};
// The stored form goes to the stop dialog as read; the model never holds it.
inline constexpr settings_key passwd{.name = "passwd", .field = {}, .written = w::text};
inline constexpr settings_key autostart{
    .name = "autostart", .field = &settings_data::autostart, .written = w::bare_number};

// per sensor, read for the configured sensors between autostart and speedbar_mode
inline constexpr sensor_key comport{.name = "comport", .field = &settings_data::comport, .written = w::number};
inline constexpr sensor_key location{.name = "location", .field = &sensor_settings::location, .written = w::text};
inline constexpr sensor_key typecode{
    .name = "typecode", .field = &sensor_settings::typecode, .written = w::text, .empty_gives = "unknown"};
inline constexpr sensor_key logpath{.name = "logpath", .field = &sensor_settings::logpath, .written = w::text};
inline constexpr sensor_key text_almrel1{
    .name = "text_almrel1", .field = &sensor_settings::text_almrel1, .written = w::text, .empty_gives = "Alarmrel 1"};
inline constexpr sensor_key text_almrel2{
    .name = "text_almrel2", .field = &sensor_settings::text_almrel2, .written = w::text, .empty_gives = "Alarmrel 2"};
inline constexpr sensor_key tstsig_visible{
    .name = "tstsig_visible", .field = &sensor_settings::tstsig_visible, .written = w::number};
inline constexpr sensor_key th_dig_val{
    .name = "th_dig_val", .field = &sensor_settings::th_dig_val, .written = w::number};

inline constexpr settings_key speedbar_mode{
    .name = "speedbar_mode", .field = &settings_data::speedbar_mode, .written = w::number};
inline constexpr settings_key eventfile_ena{.name = "eventfile_ena",
                                            .field = &settings_data::eventfile_ena,
                                            .written = w::number,
                                            .saved_from = &settings_data::eventfile_ena_new};
inline constexpr settings_key evtpath{.name = "evtpath", .field = &settings_data::evtpath, .written = w::text};

// The Modbus window writes some of its keys in another letter case.
inline constexpr settings_key IPAdr{.name = "IPAdr", .field = &settings_data::IPAdr, .written = w::text};
inline constexpr settings_key IPport{
    .name = "IPport", .field = &settings_data::IPport, .written = w::text, .written_as = "IPPort"};
inline constexpr settings_key REGBase{.name = "REGBase", .field = &settings_data::REGBase, .written = w::number};
inline constexpr settings_key REGNumber{.name = "REGNumber", .field = &settings_data::REGNumber, .written = w::text};
inline constexpr settings_key IPAutoC{.name = "IPAutoC", .field = &settings_data::IPAutoC, .written = w::number};
inline constexpr settings_key IPenaTRS{
    .name = "IPenaTRS", .field = &settings_data::IPenaTRS, .written = w::number, .written_as = "IpenaTRS"};
inline constexpr settings_key IPpolar{
    .name = "IPpolar", .field = &settings_data::IPpolar, .written = w::number, .written_as = "Ippolar"};
inline constexpr settings_key IPsysstat{
    .name = "IPsysstat", .field = &settings_data::IPsysstat, .written = w::number, .written_as = "Ipsysstat"};
inline constexpr settings_key Sendbase{.name = "Sendbase", .field = &settings_data::Sendbase, .written = w::text};
inline constexpr settings_key REGView{.name = "REGView", .field = &settings_data::REGView, .written = w::number};
inline constexpr settings_key IPRefresh{.name = "IPRefresh", .field = &settings_data::IPRefresh, .written = w::number};

} // namespace keys

// The keys of the whole program and of each sensor, each in load order.
inline constexpr const settings_key* kSettingsKeys[] = {
    &keys::upd_periode,
    &keys::cmd_periode,
    &keys::max_sensors,
    &keys::scale_polar_a,
    &keys::scale_polar_t,
    &keys::adc_offset,
    &keys::cylinder_speed_range,
    &keys::log_mode,
    &keys::xy_tmv,
    &keys::xy_theff,
    &keys::xy_theff_AC,
    &keys::xy_tha,
    &keys::passwd,
    &keys::autostart,
    &keys::speedbar_mode,
    &keys::eventfile_ena,
    &keys::evtpath,
    &keys::IPAdr,
    &keys::IPport,
    &keys::REGBase,
    &keys::REGNumber,
    &keys::IPAutoC,
    &keys::IPenaTRS,
    &keys::IPpolar,
    &keys::IPsysstat,
    &keys::Sendbase,
    &keys::REGView,
    &keys::IPRefresh,
};

inline constexpr const sensor_key* kSensorKeys[] = {
    &keys::comport,      &keys::location,     &keys::typecode,       &keys::logpath,
    &keys::text_almrel1, &keys::text_almrel2, &keys::tstsig_visible, &keys::th_dig_val,
};

} // namespace vesk
