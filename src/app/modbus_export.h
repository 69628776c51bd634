#pragma once

#include "modbus/modbus_client.h"
#include "modbus/register_round.h"

#include <memory>

class QWidget;

namespace vesk {

struct model;
class FrmSetupTCP;
class interval_timer;
class message_box;
class settings_store;

// The Modbus TCP export as the program runs it: the client, its settings
// window and the round of the cyclic register blocks. The window is loaded
// hidden by the first use of the client (not with the program), so its load
// shows the settings that the start-up has read by then; it stays loaded for
// the rest of the run.
class modbus_export {
public:
    modbus_export(model& m, settings_store& settings, message_box& boxes, interval_timer& Timer_TCP, QWidget& owner,
                  modbus_client_timing timing = {});
    ~modbus_export();

    // The client, with its window loaded.
    modbus_client& client();
    FrmSetupTCP& window();
    bool window_loaded() const { return window_ != nullptr; }

    // Setup > Setup Modbus TCP/IP: shows the window and returns at once.
    void setup_tcp_Click();
    // A tick of the Modbus cycle timer.
    void Timer_TCP_Timer() { round_.Timer_TCP_Timer(); }

private:
    model& m_;
    settings_store& settings_;
    message_box& boxes_;
    interval_timer& Timer_TCP_;
    QWidget& owner_;
    modbus_client client_;
    std::unique_ptr<FrmSetupTCP> window_;  // detaches itself from the client when it goes
    register_round round_;
};

} // namespace vesk
