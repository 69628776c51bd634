/*
 * Turns the Modbus TCP window's boxes into a saved setup. modbus_setup_refusal screens the
 * address, and bounded_modbus_edits bounds the port and register base. apply_modbus_setup writes
 * every key to the settings store in one batch before it touches the shared data or the link.
 * Nothing outside the store changes unless all writes and the commit succeed.
 */
#include "ui/logic/modbus_setup_rules.h"

#include "core/control_characters.h"
#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_store.h"
#include "ui/logic/dialog_texts.h"
#include "ui/logic/manual_panel.h"
#include "ui/logic/modbus_connection.h"

namespace vesk {

std::optional<QString> modbus_setup_refusal(const modbus_edits& edits)
{
    if (holds_control_character(edits.address))
        return control_character_text(QStringLiteral("Target IP address"));
    return std::nullopt;
}

modbus_edits bounded_modbus_edits(modbus_edits edits)
{
    edits.port = bounded_box_text(edits.port, kSavedPortMax);
    edits.regbase = bounded_box_text(edits.regbase, kRegBaseMax);
    return edits;
}

bool apply_modbus_setup(settings_data& m, const modbus_edits& edits, settings_store& s, modbus_connection& link)
{
    const modbus_edits e = bounded_modbus_edits(edits);
    // Converted once from the bounded text, so the stored key and the shared data hold the same
    // number.
    const std::int32_t regbase = to_int32(val(e.regbase));

    // Every key first: the link keeps running as it is unless all of them are saved.
    s.begin_batch();
    bool saved = s.write(keys::IPAdr, e.address);
    // Each write runs before it is combined with the running result, so one failed key does not
    // skip the remaining writes.
    saved = s.write(keys::IPport, e.port) && saved;
    saved = s.write(keys::REGBase, regbase) && saved;
    saved = s.write(keys::REGNumber, e.regnumber) && saved;
    saved = s.write(keys::IPAutoC, m.IPAutoC) && saved;
    saved = s.write(keys::IPenaTRS, m.IPenaTRS) && saved;
    saved = s.write(keys::IPpolar, m.IPpolar) && saved;
    saved = s.write(keys::IPsysstat, m.IPsysstat) && saved;
    // Stored for the next start; the manual transfers read the box itself.
    saved = s.write(keys::Sendbase, e.sendbase) && saved;
    saved = s.commit_batch() && saved;
    if (!saved)
        return false;

    m.IPAdr = e.address;
    // The old connection is dropped on every successful save, whatever IPAutoC holds.
    link.close_socket();
    m.IPport = to_uint16(val(e.port));
    m.REGBase = regbase;
    m.REGNumber = to_int16(val(e.regnumber));
    // IPAutoC comes from the shared data, set when its switch was clicked, not from the boxes.
    if (m.IPAutoC == 1)
        link.reconnect();
    else
        link.end_start_up_retries();
    return true;
}

} // namespace vesk
