/*
 * Writes the cyclic register blocks, one per tick. A step counter picks the block kind, a sensor
 * counter walks the configured sensors within it, and switches in the model skip kinds.
 */
#include "modbus/register_round.h"

#include "core/model.h"
#include "modbus/block_link.h"
#include "modbus/register_blocks.h"

namespace vesk {

namespace {

constexpr std::array<std::int16_t, 4> kStepKinds{mb_linear_block, mb_status_block, mb_speed_block, mb_thermo_block};

} // namespace

// IPRefresh 0 gives 600 ms and 2 gives 300 ms; a negative or too-large setting gives none.
std::optional<int> modbus_cycle_ms(int IPRefresh)
{
    if (IPRefresh < 0 || IPRefresh >= static_cast<int>(kModbusCycleMs.size()))
        return std::nullopt;
    return kModbusCycleMs[static_cast<std::size_t>(IPRefresh)];
}

void register_round::send_next_block()
{
    if (m_.IPAutoC != 1)
        return;
    // One request at a time: the tick that finds one waiting leaves the round where it is.
    if (link_.request_outstanding())
        return;
    // Steps 0..3 map to the linear, status, speed and thermosignal blocks.
    const int kind = kStepKinds[static_cast<std::size_t>(tcp_step_ & 3)];
    // A disabled step moves on even without a link; an enabled one waits for the link.
    if (!step_enabled()) {
        next_step_when_disabled();
        return;
    }
    if (!link_.tcp_connected())
        return;
    send_block(tcp_sensor_, kind);
    next_step_after_sent();
}

bool register_round::step_enabled() const
{
    switch (tcp_step_) {
    case 0:
        return m_.IPenaTRS == 1;
    case 1:
        return m_.IPsysstat == 1;
    default:
        return m_.IPpolar == 1;
    }
}

void register_round::next_step_after_sent()
{
    // With 2 sensors the order runs step 0 for sensors 0 and 1, then step 1 for sensors 0 and 1,
    // and so on.
    ++tcp_sensor_;
    if (tcp_sensor_ >= m_.max_sensors) {
        tcp_sensor_ = 0;
        tcp_step_ = static_cast<std::int16_t>((tcp_step_ + 1) % 4);
    }
}

// A disabled speed step also skips the thermosignal step, which has the same switch.
void register_round::next_step_when_disabled()
{
    tcp_step_ = tcp_step_ < 2 ? static_cast<std::int16_t>(tcp_step_ + 1) : 0;
}

void register_round::send_block(int s, int kind)
{
    const std::optional<register_block> block = make_register_block(m_, s, kind);
    if (!block)
        return;
    // Set before the echo so the panel shows the new size: 6 for a linear block, 3 for a status
    // block.
    register_count_ = static_cast<std::int16_t>(block->values.size());
    if (echo_)
        echo_(*block);
    link_.write_registers(block->start, block->values);
}

} // namespace vesk
