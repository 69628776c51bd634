#pragma once

#include <QString>

namespace vesk {

// The texts that the settings dialogs show in boxes and in the status bar.

// what: the thing that was not saved ("Settings", "New password").
QString not_saved_text(const QString& what, const QString& settings_path);
QString port_out_of_range_text(const QString& typed);
QString path_too_long_text(const QString& path);
// what: the field as the window names it ("Sensor location of Sensor 2").
QString control_character_text(const QString& what);
// After OK changed the number of sensors: the panels are set up at start-up only.
QString sensor_count_at_next_start_text();

} // namespace vesk
