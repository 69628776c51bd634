#include "app/modbus_export.h"

#include "ui/dialogs/FrmSetupTCP.h"

namespace vesk {

modbus_export::modbus_export(model& m, settings_store& settings, message_box& boxes, interval_timer& Timer_TCP,
                             QWidget& owner, modbus_client_timing timing)
    : m_(m), settings_(settings), boxes_(boxes), Timer_TCP_(Timer_TCP), owner_(owner), client_(timing), round_(m, client_)
{
}

modbus_export::~modbus_export() = default;

FrmSetupTCP& modbus_export::window()
{
    if (!window_)
        window_ = std::make_unique<FrmSetupTCP>(FrmSetupTCP_deps{m_, settings_, client_, boxes_, Timer_TCP_}, &owner_);
    return *window_;
}

modbus_client& modbus_export::client()
{
    window();
    return client_;
}

void modbus_export::setup_tcp_Click() { window().present(); }

} // namespace vesk
