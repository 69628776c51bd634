/*
 * Checks and applies the settings tab's edits. setup_refusal walks every shown row's texts and
 * folders and returns the first refusal it finds. apply_setup then saves a copy of the shared data
 * with the edits applied. Only when var_save succeeds does it change the shared data and the main
 * window, so a failed save leaves both untouched. Folders pass through saved_folder both when
 * checked and when taken, so the length that is checked is the length that is stored.
 */
#include "ui/logic/setup_rules.h"

#include "core/control_characters.h"
#include "core/number_text.h"
#include "core/settings_store.h"
#include "ui/logic/dialog_texts.h"
#include "ui/logic/home_folder.h"
#include "ui/logic/setup_view.h"

#include <cmath>
#include <limits>
#include <utility>

namespace vesk {

QString port_entry_text(std::int16_t port) { return QStringLiteral("COM") + QString::number(port); }

std::optional<std::int16_t> port_from_list_text(const QString& text)
{
    // mid(3) skips the three-character "COM" prefix that port_entry_text writes, so "COM12" is
    // read from "12".
    const double port = std::nearbyint(val(text.mid(3))); // the default rounding: halves to even
    // The range test is negated, so any value failing either bound yields nothing instead of an
    // out-of-range cast; a NaN fails both comparisons and is refused as well.
    if (!(port >= std::numeric_limits<std::int16_t>::min() && port <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(port);
}

QString with_folder_slash(const QString& folder)
{
    // Empty stays empty so an unset folder does not turn into "/".
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString saved_folder(const QString& folder) { return with_folder_slash(expand_home(folder)); }

namespace {

std::optional<QString> text_refusal(const QString& what, const QString& text)
{
    if (holds_control_character(text))
        return control_character_text(what);
    return std::nullopt;
}

// The settings tab's edits in the shared data, in the order OK takes them.
void take_edits(settings_data& m, const setup_edits& edits)
{
    // The count is taken even when no row was shown.
    m.max_sensors = edits.num_sensors;
    for (int i = 0; i < kSensorCount; ++i) {
        const std::optional<setup_row>& row = edits.rows[i];
        // An unshown row keeps both its port and its texts as they were; only shown rows take
        // their COM port selection.
        if (!row)
            continue;
        m.comport[i] = edits.sel_comport[i];
        sensor_settings& r = m.sensor_setup[i];
        r.location = row->location;
        r.typecode = row->typecode;
        r.logpath = saved_folder(row->logpath);
        r.text_almrel1 = row->almrel1;
        r.text_almrel2 = row->almrel2;
    }
    m.evtpath = saved_folder(edits.evtpath);
    m.autostart = edits.autostart;
}

} // namespace

std::optional<QString> folder_refusal(const QString& what, const QString& folder)
{
    // Checked in the form it will be saved, so the added slash and the expanded home folder count
    // toward kProfileValueMaxChars.
    const QString saved = saved_folder(folder);
    if (auto refused = text_refusal(what, saved))
        return refused;
    if (saved.size() > kProfileValueMaxChars)
        return path_too_long_text(saved);
    return std::nullopt;
}

std::optional<QString> setup_refusal(const setup_edits& edits)
{
    for (int i = 0; i < kSensorCount; ++i) {
        const std::optional<setup_row>& row = edits.rows[i];
        if (!row)
            continue;
        // For example, i = 0 gives " of Sensor 1", so a bad location is reported as "Sensor
        // location of Sensor 1".
        const QString of_sensor = QStringLiteral(" of Sensor %1").arg(i + 1);
        // The list order decides which refusal the box shows when several texts fail. A row's four
        // texts come before its log path, and the all-events path is checked last of all.
        for (const auto& [what, text] :
             {std::pair{"Alarmrel 1", &row->almrel1}, std::pair{"Alarmrel 2", &row->almrel2},
              std::pair{"Sensor location", &row->location}, std::pair{"engine type code", &row->typecode}})
            if (auto refused = text_refusal(QLatin1String(what) + of_sensor, *text))
                return refused;
        if (auto refused = folder_refusal(QStringLiteral("Logfile path") + of_sensor, row->logpath))
            return refused;
    }
    return folder_refusal(QStringLiteral("All events logfile path"), edits.evtpath);
}

bool apply_setup(settings_data& m, const setup_edits& edits, setup_view& view, settings_store& s)
{
    // The edits are taken into a copy and saved from it, so m changes only after the settings file
    // has accepted everything.
    settings_data saved = m;
    take_edits(saved, edits);
    if (!var_save(saved, s))
        return false;
    // Read before take_edits overwrites max_sensors; afterwards the two would always be equal.
    const bool count_changed = m.max_sensors != edits.num_sensors;
    take_edits(m, edits);
    // Only sensors below configured_sensors get a visible start item and relay labels; the rest
    // are hidden and their labels are left alone.
    const int configured = configured_sensors(m);
    for (int i = 0; i < kSensorCount; ++i) {
        view.set_start_channel_visible(i, i < configured);
        if (i < configured)
            view.set_relay_labels(i, m.sensor_setup[i].text_almrel1, m.sensor_setup[i].text_almrel2);
    }
    if (count_changed)
        view.set_status_panel_text(sensor_count_at_next_start_text());
    return true;
}

} // namespace vesk
