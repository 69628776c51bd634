#pragma once

#include "app/modbus_client_connection.h"
#include "modbus/modbus_client.h"
#include "modbus/register_round.h"

#include <memory>

class QWidget;

namespace vesk {

struct model;
struct settings_data;
class modbus_window;
class interval_timer;
class manual_panel;
class message_box;
class settings_store;

// The Modbus TCP export as the program runs it: the client, the round of the
// cyclic register blocks, the manual panel that shows each block, and the
// settings window. The export needs no window: the window is loaded by the
// menu (not with the program), so its load shows the settings that the
// start-up has read by then, and it stays loaded for the rest of the run. The
// manual panel lives from its first use on, so the window shows the blocks
// that went out before it was loaded.
class modbus_export {
public:
    modbus_export(const model& m, settings_data& values, settings_store& settings, message_box& boxes,
                  interval_timer& modbus_cycle_timer, QWidget& owner, modbus_client_timing timing = {});
    ~modbus_export();

    modbus_client& client() { return client_; }
    // The window, loaded hidden by the first call.
    modbus_window& window();
    bool window_loaded() const { return window_ != nullptr; }

    // The start-up's connection under automatic connection, to the server
    // that the settings name.
    void connect_at_start_up();
    // Setup > Setup Modbus TCP/IP: shows the window and returns at once.
    void show_modbus_window();
    // A tick of the Modbus cycle timer.
    void send_next_block() { round_.send_next_block(); }

private:
    manual_panel& panel();

    const model& m_;
    settings_data& values_;
    settings_store& settings_;
    message_box& boxes_;
    interval_timer& modbus_cycle_timer_;
    QWidget& owner_;
    modbus_client client_;
    modbus_client_connection link_{client_};
    std::unique_ptr<manual_panel> panel_;
    std::unique_ptr<modbus_window> window_; // detaches itself from the client and the panel when it goes
    register_round round_;
};

} // namespace vesk
