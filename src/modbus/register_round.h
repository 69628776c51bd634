#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace vesk {

struct model;
class block_link;
struct register_block;

// The tick period of the Modbus cycle for IPRefresh 0 (slow), 1 (medium) and
// 2 (fast); other values name no period.
constexpr std::array<int, 3> kModbusCycleMs{600, 450, 300};
std::optional<int> modbus_cycle_ms(int IPRefresh);

// The round of the cyclic register blocks: each tick of the Modbus cycle timer
// writes at most one block, stepping through the block kinds and, within each,
// through the configured sensors. The round never resets itself.
class register_round {
public:
    // Where each block is shown as it goes out (the manual panel's boxes).
    using block_echo = std::function<void(const register_block&)>;

    // register_count: the REGNumber setting, which each block sent sets to its
    // size (the manual panel shows it); the round writes nothing else.
    register_round(const model& m, std::int16_t& register_count, block_link& link)
        : m_(m), register_count_(register_count), link_(link)
    {
    }

    void set_echo(block_echo echo) { echo_ = std::move(echo); }

    void send_next_block();
    // Fills one block of sensor index s, echoes it and writes it; kinds other
    // than 1, 3, 4 and 8 do nothing.
    void send_block(int s, int kind);

    int tcp_step() const { return tcp_step_; }
    int tcp_sensor() const { return tcp_sensor_; }

private:
    bool step_enabled() const;
    void next_step_after_sent();
    void next_step_when_disabled();

    const model& m_;
    std::int16_t& register_count_;
    block_link& link_;
    block_echo echo_;
    std::int16_t tcp_step_ = 0;
    std::int16_t tcp_sensor_ = 0;
};

} // namespace vesk
