/*
 * Builds the Modbus export's parts and creates its panel and settings window lazily. The register
 * round echoes each sent block into the manual panel, and panel() creates that panel on first use.
 * Blocks sent before the window loads are therefore already shown when it does. window() creates
 * the window hidden and wires in that same panel, the client and its connection.
 */
#include "app/modbus_export.h"

#include "core/model.h"
#include "modbus/register_blocks.h"
#include "ui/dialogs/modbus_window.h"
#include "ui/logic/manual_panel.h"

namespace vesk {

modbus_export::modbus_export(const model& m, settings_data& values, settings_store& settings, message_box& boxes,
                             interval_timer& modbus_cycle_timer, QWidget& owner, modbus_client_timing timing)
    : m_(m)
    , values_(values)
    , settings_(settings)
    , boxes_(boxes)
    , modbus_cycle_timer_(modbus_cycle_timer)
    , owner_(owner)
    , client_(timing)
    , round_(m, values.REGNumber, client_)
{
    round_.set_echo([this](const register_block& b) { panel().show_block(b.start, b.texts); });
}

modbus_export::~modbus_export() = default;

manual_panel& modbus_export::panel()
{
    // Created by whichever needs it first, the round's echo or the window; after that both share
    // this one panel.
    if (!panel_)
        panel_ = std::make_unique<manual_panel>(values_);
    return *panel_;
}

modbus_window& modbus_export::window()
{
    if (!window_)
        window_ = std::make_unique<modbus_window>(
            modbus_window_deps{values_, settings_, client_, link_, panel(), boxes_, modbus_cycle_timer_}, &owner_);
    return *window_;
}

// The server the settings name, as the window would show it in its boxes if loaded now.
void modbus_export::connect_at_start_up()
{
    client_.set_remote_host(m_.IPAdr);
    client_.set_remote_port(m_.IPport);
    client_.connect_at_start_up();
}

void modbus_export::show_modbus_window() { window().present(); }

} // namespace vesk
