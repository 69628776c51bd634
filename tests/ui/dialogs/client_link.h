#pragma once

#include "modbus/modbus_client.h"
#include "ui/logic/modbus_connection.h"

namespace vesk::test {

// The client as the program hands it to the Modbus window for a save.
class client_link final : public modbus_connection {
public:
    explicit client_link(modbus_client& client) : client_(client) {}

    void close_socket() override { client_.close_socket(); }
    void reconnect() override { client_.connect_to_server(); }
    void end_start_up_retries() override { client_.end_start_up_retries(); }

private:
    modbus_client& client_;
};

} // namespace vesk::test
