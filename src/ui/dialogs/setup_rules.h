#pragma once

#include "core/model.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vesk {

class settings_store;
class setup_view;

// One row of the settings tab as typed: the texts that reach the sensor's
// record only with OK.
struct setup_row {
    QString location;
    QString typecode;
    QString logpath;
    QString almrel1;
    QString almrel2;
};

// What the settings tab holds until OK.
struct setup_edits {
    std::int16_t num_sensors = 0;
    std::array<std::int16_t, kSensorCount> sel_comport{};
    std::array<setup_row, kSensorCount> rows;
    QString evtpath;
};

// A port list entry: "COM" and the number (3 gives COM3).
QString port_entry_text(std::int16_t port);

// The port a list's text names: the leading number from its fourth character
// on, halves to even (COM12 gives 12; empty or typed text without a number
// gives 0). Nothing for a number beyond the 16-bit range.
std::optional<std::int16_t> port_from_list_text(const QString& text);

// OK of the settings tab: the count, every row (configured or not), the main
// window's channel items and relay labels and the all-events folder, in this
// order; then every setting is saved. False when the settings file could not
// be written; the shared data holds the edits all the same.
bool apply_setup(model& m, const setup_edits& edits, setup_view& view, settings_store& s);

} // namespace vesk
