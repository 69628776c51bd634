/*
 * Turns a sensor's readings in the model into the register blocks the client writes. Each block
 * kind sits at a fixed offset inside the sensor's 110 registers. A filler appends every field
 * twice: once as its register value and once as the text its manual-panel box shows. The linear,
 * status and two per-cylinder blocks differ only in their fields and offset.
 */
#include "modbus/register_blocks.h"

#include "core/model.h"
#include "core/number_text.h"
#include "modbus/modbus_frame.h"

namespace vesk {

namespace {

// Offsets of the blocks inside a sensor's 110 registers; register 9 is never written.
constexpr int kLinearOffset = 0;
constexpr int kStatusOffset = 6;
constexpr int kSpeedOffset = 10;
constexpr int kThermoOffset = 60;

class block_filler {
public:
    explicit block_filler(std::int64_t start) { block_.start = start; }

    void add(std::int32_t v)
    {
        block_.values.push_back(v);
        block_.texts << str_number(v);
    }
    // Fields that are rounded for the register; the box shows them unrounded.
    void add_rounded(double v)
    {
        // register_value saturates and rounds half to even, so 2.5 goes out as 2 while the box
        // shows 2.5.
        block_.values.push_back(register_value(v));
        block_.texts << str_number(v);
    }
    register_block take() { return std::move(block_); }

private:
    register_block block_;
};

// All 24 cylinders go out, whatever the engine has.
register_block cylinder_block(std::int64_t start, std::int32_t number, std::int32_t num_cyl,
                              const std::array<std::int32_t, kMaxCylinders>& values,
                              const std::array<double, kMaxCylinders>& diffs)
{
    // Two leading registers, then two per cylinder: with 24 cylinders that makes 50 registers,
    // exactly the gap from offset 10 to 60 and from 60 to 110.
    block_filler b(start);
    b.add(number);
    b.add(num_cyl);
    for (const std::int32_t v : values)
        b.add(v);
    for (const double d : diffs)
        b.add_rounded(d);
    return b.take();
}

} // namespace

std::optional<register_block> make_register_block(const model& m, int sensor, int kind)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return std::nullopt;
    const sensor_rec& r = m.sensors[sensor];
    const cylinder_table& t = m.export_cylinders[sensor];
    // Sensors are numbered from 1 inside the block.
    const std::int32_t number = sensor + 1;
    // Computed in 64 bits: sensor 2 with REGBase 1000 starts at 1220.
    const std::int64_t base = std::int64_t{kRegistersPerSensor} * sensor + m.REGBase;

    switch (kind) {
    case mb_linear_block: {
        block_filler b(base + kLinearOffset);
        b.add(number);
        b.add(r.tsignal);
        b.add(r.speed);
        b.add_rounded(r.tvoltage);
        b.add(r.teff_dc);
        b.add(r.teff_ac);
        return b.take();
    }
    case mb_status_block: {
        block_filler b(base + kStatusOffset);
        b.add(number);
        b.add(r.alarm_word);
        b.add(r.error_word);
        return b.take();
    }
    case mb_speed_block:
        return cylinder_block(base + kSpeedOffset, number, r.num_cyl, t.cylinder_speed, t.cylinder_speed_diff);
    case mb_thermo_block:
        return cylinder_block(base + kThermoOffset, number, r.num_cyl, t.cylinder_thermo, t.cylinder_thermo_diff);
    default:
        return std::nullopt;
    }
}

} // namespace vesk
