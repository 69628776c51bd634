#pragma once

namespace vesk {

// The Modbus client as saving the Modbus TCP settings drives it.
class modbus_connection {
public:
    virtual ~modbus_connection() = default;
    // Drops the connection to the server saved before; whether the link
    // counts as connected stays as it is.
    virtual void close_socket() = 0;
    // Connects anew, to where the settings window's boxes aim the client.
    virtual void reconnect() = 0;
    // Automatic connection is off: a failed start-up connection is not tried again.
    virtual void end_start_up_retries() = 0;
};

} // namespace vesk
