#pragma once

#include "modbus/modbus_client.h"
#include "ui/logic/modbus_connection.h"
#include "ui/logic/modbus_setup_rules.h"

namespace vesk {

static_assert(kSavedPortMax == kPortMax, "a saved port is one the client connects to");

// The program's Modbus client as a save of the settings window drives it.
class modbus_client_connection final : public modbus_connection {
public:
    explicit modbus_client_connection(modbus_client& client) : client_(client) {}

    void close_socket() override { client_.close_socket(); }
    void reconnect() override { client_.connect_to_server(); }
    void end_start_up_retries() override { client_.end_start_up_retries(); }

private:
    modbus_client& client_;
};

} // namespace vesk
