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

// What the settings tab holds until OK. A row the tab has not shown since it
// was loaded holds nothing: OK leaves that sensor as it is.
struct setup_edits {
    std::int16_t num_sensors = 0;
    std::array<std::int16_t, kSensorCount> sel_comport{};
    std::array<std::optional<setup_row>, kSensorCount> rows;
    QString evtpath;
    bool autostart = false;
};

// A port list entry: "COM" and the number (3 gives COM3).
QString port_entry_text(std::int16_t port);

// The port a list's text names: the leading number from its fourth character
// on, halves to even (COM12 gives 12; empty or typed text without a number
// gives 0). Nothing for a number beyond the 16-bit range.
std::optional<std::int16_t> port_from_list_text(const QString& text);

// A folder as the log names need it, ending with "/"; empty stays empty.
QString with_folder_slash(const QString& folder);

// A folder typed or picked in the dialog as OK saves it: a leading "~" for
// the home folder, ending with "/".
QString saved_folder(const QString& folder);

// Why a folder cannot be saved, as the box tells it: a control character, or
// longer as saved than the settings file keeps. Nothing when it fits.
std::optional<QString> folder_refusal(const QString& what, const QString& folder);

// Why OK cannot save the tab's texts, as the box tells it: the first text with
// a control character or a folder the settings file would cut. Nothing when
// all of them fit.
std::optional<QString> setup_refusal(const setup_edits& edits);

// OK of the settings tab: the count, every shown row (configured or not), the
// main window's channel items and relay labels, the all-events folder and the
// automatic start; the folders as saved_folder gives them. A changed count
// tells the status bar that it waits for the next start. Every setting is
// saved first; when the settings file cannot take all of them, false, and
// neither the shared data nor the main window changes.
[[nodiscard]] bool apply_setup(settings_data& m, const setup_edits& edits, setup_view& view, settings_store& s);

} // namespace vesk
