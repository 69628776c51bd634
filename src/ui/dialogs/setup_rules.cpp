/*
 * Converts between port numbers and the "COM" list texts, and applies the settings tab on OK. The
 * edits are written into the model, then the main window's channel items and relay labels are
 * updated from the new configured count, and finally every setting is saved.
 */
#include "ui/dialogs/setup_rules.h"

#include "core/number_text.h"
#include "core/settings_store.h"
#include "ui/dialogs/setup_view.h"

#include <cmath>
#include <limits>

namespace vesk {

QString port_entry_text(std::int16_t port)
{
    return QStringLiteral("COM") + QString::number(port);
}

std::optional<std::int16_t> port_from_list_text(const QString& text)
{
    // mid(3) skips the three-letter prefix before the number is read; for example, "COM12" gives
    // 12.
    const double port = std::nearbyint(val(text.mid(3)));  // the default rounding: halves to even
    // The negated range test also turns down NaN, which fails both comparisons.
    if (!(port >= std::numeric_limits<std::int16_t>::min() && port <= std::numeric_limits<std::int16_t>::max()))
        return std::nullopt;
    return static_cast<std::int16_t>(port);
}

bool apply_setup(model& m, const setup_edits& edits, setup_view& view, settings_store& s)
{
    m.max_sensors = edits.num_sensors;
    for (int i = 0; i < kSensorCount; ++i) {
        m.comport[i] = edits.sel_comport[i];
        sensor_rec& r = m.sensors[i];
        const setup_row& row = edits.rows[i];
        r.location = row.location;
        r.typecode = row.typecode;
        r.logpath = row.logpath;
        r.text_almrel1 = row.almrel1;
        r.text_almrel2 = row.almrel2;
    }
    // Counted only after the new sensor count and rows are written, so the channel items follow
    // the edits just applied.
    const int configured = configured_sensors(m);
    for (int i = 0; i < kSensorCount; ++i) {
        view.set_start_channel_visible(i, i < configured);
        if (i < configured)
            view.set_relay_labels(i, m.sensors[i].text_almrel1, m.sensors[i].text_almrel2);
    }
    m.evtpath = edits.evtpath;
    return var_save(m, s);
}

} // namespace vesk
