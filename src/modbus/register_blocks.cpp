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
        block_.values.push_back(register_value(v));
        block_.texts << str_number(v);
    }
    template <typename Table>
    void add_all(const Table& t)
    {
        for (const auto v : t)
            add(v);
    }
    template <typename Table>
    void add_all_rounded(const Table& t)
    {
        for (const double v : t)
            add_rounded(v);
    }
    register_block take() { return std::move(block_); }

private:
    register_block block_;
};

} // namespace

std::optional<register_block> make_register_block(const model& m, int sensor, int kind)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return std::nullopt;
    const sensor_rec& r = m.sensors[sensor];
    const std::int32_t number = sensor + 1;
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
    case mb_speed_block: {
        block_filler b(base + kSpeedOffset);
        b.add(number);
        b.add(r.num_cyl);
        b.add_all(r.mb_zyl_speed);
        b.add_all_rounded(r.mb_zyl_speed_diff);
        return b.take();
    }
    case mb_thermo_block: {
        block_filler b(base + kThermoOffset);
        b.add(number);
        b.add(r.num_cyl);
        b.add_all(r.mb_zyl_thermo);
        b.add_all_rounded(r.mb_zyl_thermo_diff);
        return b.take();
    }
    default:
        return std::nullopt;
    }
}

} // namespace vesk
