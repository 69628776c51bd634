#include "core/model.h"
#include "modbus/hand_profile.h"
#include "modbus/modbus_calc.h"
#include "modbus/modbus_client.h"
#include "modbus/register_round.h"
#include "support/modbus_client_log.h"
#include "support/modbus_server_process.h"

#include <gtest/gtest.h>

#include <QTest>

#include <vector>

namespace vesk {
namespace {

using namespace std::chrono_literals;

constexpr int kWaitMs = 20000;
constexpr int kBase = 1000;
constexpr std::uint16_t kUntouched = 0xBEEF;

// A client connected to a libmodbus server of its own.
class cyclic_export : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_GT(server.port(), 0) << "the libmodbus test server did not start";
        client.set_remote_host(QStringLiteral("127.0.0.1"));
        client.set_remote_port(server.port());
        client.connect_to_server();
        ASSERT_TRUE(QTest::qWaitFor([&] { return client.tcp_connected(); }, kWaitMs)) << log.status().toStdString();
    }

    test::modbus_server_process server;
    modbus_client client{{20s, 20s, 40s}};
    test::modbus_client_log log{client};
};

// Two sensors as the decoder leaves them, the second with one profile; a full
// round of the cyclic blocks goes to a libmodbus server, whose registers are
// then compared with the register map worked out by hand.
TEST_F(cyclic_export, writes_every_block_of_two_sensors_to_the_server)
{
    // Registers 9 of each sensor are never written.
    for (const int unused : {kBase + 9, kBase + 110 + 9}) {
        const std::vector<std::int32_t> marker{kUntouched};
        client.write_registers(unused, marker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.request_outstanding(); }, kWaitMs));
    }

    model m;
    m.REGBase = kBase;
    m.max_sensors = 2;
    m.IPAutoC = 1;
    m.IPenaTRS = 1;
    m.IPsysstat = 1;
    m.IPpolar = 1;
    sensor_rec& s1 = m.sensors[0];
    s1.tsignal = 87;
    s1.speed = 750;
    s1.tvoltage = 1234.5;
    s1.teff_dc = 40;
    s1.teff_ac = 55;
    s1.alarm_word = 0x8001;
    sensor_rec& s2 = m.sensors[1];
    s2.tsignal = -3;
    s2.speed = 1499;
    s2.tvoltage = 2345.5;
    s2.teff_dc = 95;
    s2.teff_ac = 101;
    s2.error_word = 4;
    test::set_hand_profile(m, 1);
    evaluate_speed_for_modbus(m, m, 1);
    evaluate_thermo_for_modbus(m, m, 1);

    register_round round(m, m.REGNumber, client);
    for (int tick = 0; tick < 8; ++tick) {
        round.send_next_block();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.request_outstanding(); }, kWaitMs));
        ASSERT_EQ(log.status(), QStringLiteral("Registers written")) << "tick " << tick;
    }
    EXPECT_EQ(server.requests(), (QStringList{"16 1009 1", "16 1119 1", "16 1000 6", "16 1110 6", "16 1006 3",
                                              "16 1116 3", "16 1010 50", "16 1120 50", "16 1060 50", "16 1170 50"}));

    std::vector<std::uint16_t> expected(220, 0);
    auto put = [&](int reg, std::vector<std::uint16_t> values) {
        std::copy(values.begin(), values.end(), expected.begin() + (reg - kBase));
    };
    // sensor 1: live values (1234.5 rounds to the even 1234), status words, no profile yet
    put(1000, {1, 87, 750, 1234, 40, 55});
    put(1006, {1, 0x8001, 0, kUntouched});
    put(1010, {1, 0});
    put(1060, {1, 0});
    // sensor 2: -3 in two's complement, 2345.5 to the even 2346
    put(1110, {2, 0xFFFD, 1499, 2346, 95, 101});
    put(1116, {2, 0, 4, kUntouched});
    // speeds of cylinders 1..6, then their differences 1.17 and -96.49 rounded
    put(1120, {2, 6, 586, 586, 488, 586, 586, 586});
    put(1146, {1, 1, 0xFFA0, 1, 1, 1});
    // thermosignals (250 % clipped to 200), then the unclipped differences
    put(1170, {2, 6, 100, 200, 100, 100, 100, 100});
    put(1196, {0xFFFE, 148, 0xFFFE, 0xFFFE, 0xFFFE, 0xFFFE});

    const auto registers = server.read_registers(kBase, 220);
    ASSERT_TRUE(registers);
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ((*registers)[i], expected[i]) << "register " << kBase + static_cast<int>(i);
}

// A hand-edited register base near the top: the blocks that would end beyond
// register 65535 are refused before they go out, and the others still go out
// round after round.
TEST_F(cyclic_export, blocks_ending_beyond_register_65535_are_refused_and_the_others_go_on)
{
    model m;
    m.REGBase = 65500;
    m.max_sensors = 1;
    m.IPAutoC = 1;
    m.IPenaTRS = 1;
    m.IPsysstat = 1;
    m.IPpolar = 1;
    register_round round(m, m.REGNumber, client);
    QStringList shown;
    for (int tick = 0; tick < 6; ++tick) {
        round.send_next_block();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.request_outstanding(); }, kWaitMs));
        shown << log.status();
        if (log.status() != QStringLiteral("Registers written")) {
            EXPECT_EQ(log.state(), modbus_status::out_of_range) << "tick " << tick;
        }
    }
    EXPECT_EQ(shown, (QStringList{"Registers written", "Registers written", "Start register or count out of range",
                                  "Start register or count out of range", "Registers written", "Registers written"}));
    EXPECT_EQ(server.requests(), (QStringList{"16 65500 6", "16 65506 3", "16 65500 6", "16 65506 3"}));
    EXPECT_FALSE(client.modbus_timeout());
}

} // namespace
} // namespace vesk
