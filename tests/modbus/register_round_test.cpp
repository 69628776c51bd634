/*
 * Checks how register_round picks and sends register blocks over a block_link, and how
 * make_register_block lays out a sensor's registers. recording_link stands in for the link: the
 * test sets its connected and outstanding flags, and each write is turned back into an "s<sensor>
 * <kind>" label from its start register. The parameterised rounds call send_next_block one tick at
 * a time against a model and compare the labels tick by tick. The hold cases show that a held
 * round keeps its place, and the block tests check start registers, counts, values and texts.
 */
#include "modbus/register_round.h"

#include "core/model.h"
#include "modbus/block_link.h"
#include "modbus/register_blocks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vesk {
namespace {

constexpr std::int32_t kBase = 1000;

// Records each block as "s<sensor> <kind>", read back from its first register.
class recording_link : public block_link {
public:
    bool tcp_connected() const override { return connected; }
    bool request_outstanding() const override { return outstanding; }
    void write_registers(std::int64_t start, std::span<const std::int32_t> values) override
    {
        // The offset inside one sensor's span names the kind. For example, start 1006 gives offset
        // 6, so status, and sensor 6 / kRegistersPerSensor + 1 = 1.
        const std::int64_t offset = (start - kBase) % kRegistersPerSensor;
        const char* kind = offset == 0 ? "linear" : offset == 6 ? "status" : offset == 10 ? "speed" : "thermo";
        sent = "s" + std::to_string((start - kBase) / kRegistersPerSensor + 1) + " " + kind;
        // Kept so tests can compare the written registers; it stays empty until the first write,
        // which the echo test relies on.
        last_values.assign(values.begin(), values.end());
    }

    bool connected = true;
    bool outstanding = false;
    std::string sent;
    std::vector<std::int32_t> last_values;
};

struct round_case {
    const char* name;
    std::int16_t max_sensors;
    // Enable flags. In the cases below, IPenaTRS turns on the linear step, IPsysstat the status
    // step, and IPpolar the speed and thermo steps.
    std::uint8_t IPenaTRS, IPsysstat, IPpolar;
    // what each tick sends ("-": nothing)
    std::vector<std::string> ticks;
    // before this tick (0-based), max_sensors becomes lowered_to
    int lower_before = -1;
    std::int16_t lowered_to = 0;
};

class register_round_ticks : public ::testing::TestWithParam<round_case> {};

TEST_P(register_round_ticks, send_at_most_one_block_each)
{
    const round_case& c = GetParam();
    model m;
    m.REGBase = kBase;
    m.IPAutoC = 1;
    m.max_sensors = c.max_sensors;
    m.IPenaTRS = c.IPenaTRS;
    m.IPsysstat = c.IPsysstat;
    m.IPpolar = c.IPpolar;
    recording_link link;
    // The round also gets m.REGNumber; the echo test shows it is set to the register count of each
    // block sent.
    register_round round(m, m.REGNumber, link);

    std::vector<std::string> sent;
    for (std::size_t t = 0; t < c.ticks.size(); ++t) {
        if (static_cast<int>(t) == c.lower_before)
            m.max_sensors = c.lowered_to;
        // Reset before each tick so a tick that writes nothing is recorded as "-".
        link.sent = "-";
        round.send_next_block();
        sent.push_back(link.sent);
    }
    EXPECT_EQ(sent, c.ticks);
}

// The cases show the order. One kind goes through every sensor before the next kind starts, and a
// disabled status or speed step costs one silent tick, with thermo going together with speed. A
// count of 0 still sends sensor 1. Lowering the count to 2 before tick 3 still lets s4 linear go,
// and status then covers only s1 and s2.
INSTANTIATE_TEST_SUITE_P(
    modbus, register_round_ticks,
    ::testing::Values(
        round_case{"two_sensors_every_kind",
                   2,
                   1,
                   1,
                   1,
                   {"s1 linear", "s2 linear", "s1 status", "s2 status", "s1 speed", "s2 speed", "s1 thermo",
                    "s2 thermo", "s1 linear"}},
        round_case{"only_linear_with_four_sensors_pauses_two_ticks",
                   4,
                   1,
                   0,
                   0,
                   {"s1 linear", "s2 linear", "s3 linear", "s4 linear", "-", "-", "s1 linear"}},
        round_case{"no_sensor_configured_still_sends_sensor_1",
                   0,
                   1,
                   1,
                   1,
                   {"s1 linear", "s1 status", "s1 speed", "s1 thermo", "s1 linear"}},
        round_case{"sensor_count_lowered_at_sensor_4_sends_it_then_moves_on",
                   4,
                   1,
                   1,
                   0,
                   {"s1 linear", "s2 linear", "s3 linear", "s4 linear", "s1 status", "s2 status", "-", "s1 linear"},
                   3,
                   2},
        round_case{
            "disabled_speed_step_skips_the_thermo_step", 1, 1, 1, 0, {"s1 linear", "s1 status", "-", "s1 linear"}},
        round_case{"nothing_enabled_sends_nothing", 2, 0, 0, 0, {"-", "-", "-", "-"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One way for the round to be held: automatic sending off, no TCP connection, or a request still
// outstanding.
struct hold_case {
    const char* name;
    std::uint8_t IPAutoC;
    bool connected;
    bool outstanding;
};

class register_round_holds : public ::testing::TestWithParam<hold_case> {};

TEST_P(register_round_holds, its_place_and_sends_nothing)
{
    model m;
    m.REGBase = kBase;
    m.max_sensors = 2;
    m.IPAutoC = 1;
    m.IPenaTRS = m.IPsysstat = m.IPpolar = 1;
    recording_link link;
    register_round round(m, m.REGNumber, link);
    int echoed = 0;
    round.set_echo([&](const register_block&) { ++echoed; });
    round.send_next_block(); // s1 linear
    ASSERT_EQ(echoed, 1);

    m.IPAutoC = GetParam().IPAutoC;
    link.connected = GetParam().connected;
    link.outstanding = GetParam().outstanding;
    link.sent = "-";
    // Five held ticks must neither write nor echo.
    for (int t = 0; t < 5; ++t)
        round.send_next_block();
    EXPECT_EQ(link.sent, "-");
    EXPECT_EQ(echoed, 1) << "nothing shown in the manual panel";

    // Once released, the next block is s2 linear: the round neither restarted at s1 nor moved on
    // during the hold.
    m.IPAutoC = 1;
    link.connected = true;
    link.outstanding = false;
    round.send_next_block();
    EXPECT_EQ(link.sent, "s2 linear");
}

INSTANTIATE_TEST_SUITE_P(modbus, register_round_holds,
                         ::testing::Values(hold_case{"automatic_transmission_off", 0, true, false},
                                           hold_case{"not_connected", 1, false, false},
                                           hold_case{"request_outstanding", 1, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the blocks ---

TEST(register_blocks, of_sensor_3_at_base_1000_cover_1220_to_1329_except_1229)
{
    model m;
    m.REGBase = kBase;
    struct expected {
        int kind;
        std::int64_t start;
        std::size_t count;
    };
    // insert().second is false for a register already seen, so no two blocks may share a register.
    std::set<std::int64_t> written;
    for (const expected e : {expected{mb_linear_block, 1220, 6}, expected{mb_status_block, 1226, 3},
                             expected{mb_speed_block, 1230, 50}, expected{mb_thermo_block, 1280, 50}}) {
        const auto block = make_register_block(m, 2, e.kind);
        ASSERT_TRUE(block) << e.kind;
        EXPECT_EQ(block->start, e.start) << e.kind;
        EXPECT_EQ(block->values.size(), e.count) << e.kind;
        for (std::size_t k = 0; k < block->values.size(); ++k)
            EXPECT_TRUE(written.insert(block->start + static_cast<std::int64_t>(k)).second);
    }
    // 6 + 3 + 50 + 50 = 109 registers from 1220 to 1329. 1229, between status (1226 to 1228) and
    // speed (1230 on), is left out.
    EXPECT_EQ(written.size(), 109u);
    EXPECT_EQ(*written.begin(), 1220);
    EXPECT_EQ(*written.rbegin(), 1329);
    EXPECT_FALSE(written.count(1229));

    // Kind value 2 and sensor indexes 4 and -1 yield no block.
    EXPECT_FALSE(make_register_block(m, 2, 2));
    EXPECT_FALSE(make_register_block(m, 4, mb_linear_block));
    EXPECT_FALSE(make_register_block(m, -1, mb_linear_block));
}

// The first value of each block is the 1-based sensor number, 2 for index 1. Values are whole
// numbers rounded half to even (1234.5 to 1234, 12.5 to 12, 13.5 to 14, -12.5 to -12). Texts keep
// the unrounded number with a leading blank or minus sign.
TEST(register_blocks, carry_the_record_with_rounded_fields_shown_unrounded)
{
    model m;
    sensor_rec& r = m.sensors[1];
    r.tsignal = 87;
    r.speed = 750;
    r.tvoltage = 1234.5;
    r.teff_dc = 40;
    r.teff_ac = 70000; // saturates on the wire, not here
    r.alarm_word = 0x8001;
    r.error_word = 3;
    r.num_cyl = 6;
    m.export_cylinders[1].cylinder_speed = {741, 752, 760};
    m.export_cylinders[1].cylinder_speed_diff = {12.5, 13.5, -12.5};
    m.export_cylinders[1].cylinder_thermo[23] = 200;
    m.export_cylinders[1].cylinder_thermo_diff[23] = 57;

    const auto linear = make_register_block(m, 1, mb_linear_block);
    ASSERT_TRUE(linear);
    EXPECT_EQ(linear->values, (std::vector<std::int32_t>{2, 87, 750, 1234, 40, 70000}));
    EXPECT_EQ(linear->texts, (QStringList{" 2", " 87", " 750", " 1234.5", " 40", " 70000"}));

    const auto status = make_register_block(m, 1, mb_status_block);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->values, (std::vector<std::int32_t>{2, 0x8001, 3}));

    // The speed block holds the sensor number, num_cyl, 24 speeds at 2 to 25 and 24 differences at
    // 26 to 49. Thermo values 25 and 49 are cylinder 24's reading and difference.
    const auto speed = make_register_block(m, 1, mb_speed_block);
    ASSERT_TRUE(speed);
    EXPECT_EQ(speed->values[0], 2);
    EXPECT_EQ(speed->values[1], 6);
    EXPECT_EQ(speed->values[2], 741);
    EXPECT_EQ(speed->values[25], 0); // all 24 cylinders go out, whatever num_cyl is
    EXPECT_EQ(std::vector<std::int32_t>(speed->values.begin() + 26, speed->values.begin() + 29),
              (std::vector<std::int32_t>{12, 14, -12}));
    EXPECT_EQ(speed->texts.mid(26, 3), (QStringList{" 12.5", " 13.5", "-12.5"}));

    const auto thermo = make_register_block(m, 1, mb_thermo_block);
    ASSERT_TRUE(thermo);
    EXPECT_EQ(thermo->values[25], 200);
    EXPECT_EQ(thermo->values[49], 57);
}

// Sends sensor index 0's status block directly. It lands at 1006 with values 1 (sensor number), 5
// (alarm_word) and 0 (error_word), and m.REGNumber becomes the count, 3.
TEST(register_round, echoes_each_block_before_it_goes_out_and_sets_the_register_count)
{
    model m;
    m.REGBase = kBase;
    m.sensors[0].alarm_word = 5;
    recording_link link;
    register_round round(m, m.REGNumber, link);
    std::vector<register_block> echoed;
    // Checking last_values here proves the echo runs before write_registers.
    round.set_echo([&](const register_block& b) {
        EXPECT_TRUE(link.last_values.empty()) << "shown before it is written";
        echoed.push_back(b);
    });

    round.send_block(0, mb_status_block);

    EXPECT_EQ(link.last_values, (std::vector<std::int32_t>{1, 5, 0}));
    EXPECT_EQ(m.REGNumber, 3);
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0].start, 1006);
    EXPECT_EQ(echoed[0].values, link.last_values);
    EXPECT_EQ(echoed[0].texts, (QStringList{" 1", " 5", " 0"}));

    link.sent = "-";
    // Kind 2 makes send_block write nothing and echo nothing.
    round.send_block(0, 2);
    EXPECT_EQ(link.sent, "-");
    EXPECT_EQ(echoed.size(), 1u);
}

} // namespace
} // namespace vesk
