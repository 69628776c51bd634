#pragma once

#include <cstdint>
#include <span>

namespace vesk {

// What the cyclic register blocks need of the Modbus client.
class block_link {
public:
    virtual ~block_link() = default;

    // The last connection attempt succeeded (tcp_connected).
    virtual bool tcp_connected() const = 0;
    // A request waits for its answer or its time-out.
    virtual bool request_outstanding() const = 0;
    // Sends one function 16 request, or refuses it with a status text.
    virtual void write_registers(std::int64_t start, std::span<const std::int32_t> values) = 0;
};

} // namespace vesk
