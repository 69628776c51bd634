// The Modbus TCP export in the running program: the link follows the
// start-up and the menu, outlives a refused quit, and the blocks of two simulated
// Evaluators reach a libmodbus server.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "support/modbus_server_process.h"
#include "ui/dialogs/modbus_window.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace {

constexpr int kBase = 1000;
constexpr int kSensorRegisters = 110;

// Points the program at the server, every block group on, the fastest refresh.
QStringList modbus_settings(const modbus_server_process& server, int auto_connect)
{
    return {QStringLiteral("IPAdr=127.0.0.1"),
            QStringLiteral("IPport= ") + server.port_text(),
            QStringLiteral("IPAutoC= %1").arg(auto_connect),
            QStringLiteral("IPenaTRS= 1"),
            QStringLiteral("IPsysstat= 1"),
            QStringLiteral("IPpolar= 1"),
            QStringLiteral("REGBase= %1").arg(kBase),
            QStringLiteral("IPRefresh= 2")};
}

// Deadlines that a loaded machine cannot miss; the program's own are tested on the client.
constexpr modbus_client_timing kPatientTiming{20s, 20s, 40s};
// The same, with the reconnect timer firing soon.
constexpr modbus_client_timing kReconnectSoon{20s, 20s, 200ms};

// A refused quit: logging runs and the operator continues it.
void refuse_quit(program_harness& h)
{
    h.m().logging_active = true;
    when_stop_dialog_opens([](stop_dialog& d) { d.continue_button()->click(); });
    EXPECT_FALSE(h.window().close());
}

class modbus_export_link : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.port(), 0) << "the libmodbus test server did not start"; }

    program& start(int auto_connect, modbus_client_timing timing = kPatientTiming)
    {
        h = std::make_unique<program_harness>(modbus_settings(server, auto_connect));
        h->modbus_timing = timing;
        program& run = h->make();
        EXPECT_TRUE(run.start_up());
        return run;
    }
    QString status() { return h->run->modbus().client().status_text(); }
    bool wait_status(const QString& text)
    {
        return QTest::qWaitFor([&] { return status().startsWith(text); }, kLinkWaitMs);
    }

    modbus_server_process server;
    std::unique_ptr<program_harness> h;
};

TEST_F(modbus_export_link, automatic_connection_connects_at_start_up_without_loading_the_window)
{
    program& run = start(1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Connected"); }, kLinkWaitMs))
        << status().toStdString();
    EXPECT_TRUE(run.modbus_cycle_timer().enabled());
    EXPECT_FALSE(run.modbus().window_loaded()) << "the export needs no window";

    // Loaded later, hidden, it shows the settings and the link as they are.
    EXPECT_FALSE(run.modbus().window().isVisible());
    EXPECT_EQ(run.modbus().window().ip_port_edit()->text(), server.port_text()) << "loaded after the settings";
    EXPECT_EQ(run.modbus().window().status_field()->text(), QStringLiteral("Connected"));

    refuse_quit(*h);
    EXPECT_EQ(status(), QStringLiteral("Connected")) << "a refused quit leaves the export running";
    EXPECT_TRUE(run.modbus().client().tcp_connected());
    EXPECT_EQ(run.modbus().client().socket_state(), modbus_client::kStateConnected);
}

// The blocks go out without a window; one loaded later shows the last of them
// in its manual panel, as if it had been there all along.
TEST_F(modbus_export_link, window_loaded_after_blocks_went_out_shows_the_last_one)
{
    program& run = start(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() >= 3; }, kLinkWaitMs)) << status().toStdString();
    h->m().IPAutoC = 0; // the ticks now send nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return !run.modbus().client().request_outstanding(); }, kLinkWaitMs));
    EXPECT_FALSE(run.modbus().window_loaded());

    modbus_window& w = run.modbus().window();
    const auto shown = [&] {
        return QStringLiteral("16 %1 %2").arg(w.start_register_edit()->text(), w.register_count_edit()->text());
    };
    // The server may report the last request a little after the client has its answer.
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests().last() == shown(); }, kLinkWaitMs))
        << shown().toStdString() << " / " << server.requests().join(u',').toStdString();
    const int sensor = (w.start_register_edit()->text().toInt() - kBase) / kSensorRegisters + 1;
    EXPECT_EQ(w.register_box(0)->text(), QStringLiteral(" %1").arg(sensor));
}

TEST_F(modbus_export_link, without_automatic_connection_nothing_loads_the_window_not_even_a_refused_quit)
{
    program& run = start(0);
    EXPECT_FALSE(run.modbus().window_loaded()) << "no use of the link yet";
    EXPECT_FALSE(run.modbus_cycle_timer().enabled());

    refuse_quit(*h);
    EXPECT_FALSE(run.modbus().window_loaded());
}

// The computer is up before the server (after a power cut): the start-up's
// attempt fails and is retried on the reconnect timer until the server answers.
TEST_F(modbus_export_link, automatic_connection_that_fails_at_start_up_is_retried_until_it_succeeds)
{
    ASSERT_TRUE(server.command(QStringLiteral("refuse")));
    program& run = start(1, kReconnectSoon);
    ASSERT_TRUE(wait_status(QStringLiteral("Can't connect to 127.0.0.1"))) << status().toStdString();
    EXPECT_TRUE(run.modbus().client().reconnect_running());

    ASSERT_TRUE(server.command(QStringLiteral("accept")));
    EXPECT_TRUE(wait_status(QStringLiteral("Connected"))) << status().toStdString();
    EXPECT_TRUE(run.modbus().client().tcp_connected());
    EXPECT_FALSE(run.modbus().client().reconnect_running());
}

// Disconnect, or automatic connection switched off and saved, ends the
// retries; a refused quit leaves the export as it was.
TEST_F(modbus_export_link, retrying_a_failed_start_up_connection_ends_when_the_link_is_disconnected)
{
    ASSERT_TRUE(server.command(QStringLiteral("refuse")));
    struct gesture {
        const char* name;
        void (*act)(program_harness&);
        bool retries_after;
        const char* status_after = nullptr; // unless it stays as it was
    };
    const gesture gestures[] = {
        {"Disconnect", [](program_harness& p) { p.run->modbus().client().disconnect_and_unlock(); }, false,
         "Disconnected"},
        {"automatic connection off",
         [](program_harness& p) {
             modbus_window& w = p.run->modbus().window();
             w.auto_connection_check()->click();
             w.save_button()->click();
         },
         false},
        {"a refused quit", refuse_quit, true},
    };
    for (const gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        program& run = start(1, kReconnectSoon);
        ASSERT_TRUE(wait_status(QStringLiteral("Can't connect to 127.0.0.1"))) << status().toStdString();
        ASSERT_TRUE(run.modbus().client().reconnect_running());
        g.act(*h);
        EXPECT_EQ(run.modbus().client().reconnect_running(), g.retries_after);
        if (g.status_after) {
            EXPECT_EQ(status(), QLatin1String(g.status_after));
        }
    }
}

TEST_F(modbus_export_link, the_setup_menu_shows_the_one_window_without_blocking_the_main_window)
{
    program& run = start(0);
    h->window().show();
    QAction* item = h->window().menu_item(QStringLiteral("setup_tcp"));
    item->trigger();
    ASSERT_TRUE(run.modbus().window_loaded());
    modbus_window& shown = run.modbus().window();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&shown));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Its reset reaches the server named in the settings.
    shown.reset_connection_action()->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return status() == QStringLiteral("Connected"); }, kLinkWaitMs))
        << status().toStdString();

    shown.close_button()->click();
    EXPECT_FALSE(shown.isVisible());
    EXPECT_TRUE(run.modbus().client().tcp_connected()) << "closing only hides it";
    item->trigger();
    EXPECT_EQ(&run.modbus().window(), &shown);
    EXPECT_TRUE(shown.isVisible());
}

// --- two simulated Evaluators and the server ---

std::uint16_t word(double v) { return static_cast<std::uint16_t>(static_cast<std::int16_t>(std::nearbyint(v))); }

struct sensor_case {
    QStringList sim_args;
    int tsignal, speed, num_cyl;
    std::uint16_t alarm_word, error_word;
};

const sensor_case kSensors[] = {
    {kQuietEvaluator + QStringList{QStringLiteral("--cylinders"), QStringLiteral("6")}, 20, 750, 6, 0x20, 0},
    {QStringList{QStringLiteral("--alarm-word"), QStringLiteral("20"), QStringLiteral("--error-word"),
                 QStringLiteral("4000"), QStringLiteral("--speed"), QStringLiteral("1500"),
                 QStringLiteral("--overspeed"), QStringLiteral("1800"), QStringLiteral("--tsignal"),
                 QStringLiteral("60"), QStringLiteral("--cylinders"), QStringLiteral("8")},
     60, 1500, 8, 0x20, 0x4000},
};

// The simulators' live values wobble a little around what they were given.
bool live_and_status_blocks_shown(const std::vector<std::uint16_t>& r)
{
    for (int s = 0; s < 2; ++s) {
        const sensor_case& c = kSensors[s];
        const auto at = [&](int offset) {
            return static_cast<int>(r[static_cast<std::size_t>(s * kSensorRegisters + offset)]);
        };
        if (at(0) != s + 1 || std::abs(at(1) - c.tsignal) > 3 || std::abs(at(2) - c.speed) > 6 || at(3) != 250 ||
            std::abs(at(4) - 18) > 2 || at(5) != 12 || at(6) != s + 1 || at(7) != c.alarm_word || at(8) != c.error_word)
            return false;
    }
    return true;
}

TEST(modbus_export_run, blocks_of_two_simulated_evaluators_reach_the_server)
{
    modbus_server_process server;
    ASSERT_GT(server.port(), 0) << "the libmodbus test server did not start";
    program_harness h(two_evaluator_settings(QStringLiteral("{dir}"), QString()) + modbus_settings(server, 1));
    h.modbus_timing = kPatientTiming;
    evaluator_link first(h.dir.path(), 1);
    evaluator_link second(h.dir.path(), 2);
    ASSERT_TRUE(first.start_sim_on_own_pty(kSensors[0].sim_args)) << first.sim_output().toStdString();
    ASSERT_TRUE(second.start_sim_on_own_pty(kSensors[1].sim_args)) << second.sim_output().toStdString();

    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    ASSERT_TRUE(h.m().logging_active);
    ASSERT_TRUE(QTest::qWaitFor([&] { return run.modbus().client().tcp_connected(); }, kLinkWaitMs))
        << run.modbus().client().status_text().toStdString();

    std::optional<std::vector<std::uint16_t>> r;
    const auto read_back = [&] {
        r = server.read_registers(kBase, 2 * kSensorRegisters);
        return r.has_value();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return read_back() && live_and_status_blocks_shown(*r); }, kLinkWaitMs))
        << "live values and status words";

    // Profiles give every sensor its per-cylinder values, windows or not.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return h.m().export_cylinders[0].cylinder_speed[0] > 0 && h.m().export_cylinders[1].cylinder_speed[0] > 0;
        },
        kLinkWaitMs));

    // With the Evaluators gone the values hold still; the blocks written after
    // that must carry them.
    first.end_sim();
    second.end_sim();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !h.m().sensors[0].connected && !h.m().sensors[1].connected; }, kLinkWaitMs));
    const qsizetype before = server.requests().size();
    const QStringList blocks{QStringLiteral("16 1000 6"),  QStringLiteral("16 1110 6"),  QStringLiteral("16 1010 50"),
                             QStringLiteral("16 1060 50"), QStringLiteral("16 1120 50"), QStringLiteral("16 1170 50")};
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QStringList since = server.requests().mid(before);
            return std::all_of(blocks.begin(), blocks.end(), [&](const QString& b) { return since.contains(b); });
        },
        kLinkWaitMs))
        << server.requests().mid(before).join(u' ').toStdString();
    ASSERT_TRUE(read_back());

    for (int s = 0; s < 2; ++s) {
        const cylinder_table& rec = h.m().export_cylinders[static_cast<std::size_t>(s)];
        const int n = kSensors[s].num_cyl;
        const auto at = [&](int offset) { return (*r)[static_cast<std::size_t>(s * kSensorRegisters + offset)]; };
        SCOPED_TRACE(s + 1);
        EXPECT_EQ(at(1), 0) << "the watchdog's zero thermosignal";
        EXPECT_EQ(at(2), 0) << "the watchdog's zero speed";
        for (const int block : {10, 60}) {
            EXPECT_EQ(at(block), s + 1);
            EXPECT_EQ(at(block + 1), n);
        }
        for (int c = 0; c < kMaxCylinders; ++c) {
            const auto k = static_cast<std::size_t>(c);
            SCOPED_TRACE(c + 1);
            EXPECT_EQ(at(12 + c), word(rec.cylinder_speed[k]));
            EXPECT_EQ(at(36 + c), word(rec.cylinder_speed_diff[k]));
            EXPECT_EQ(at(62 + c), word(rec.cylinder_thermo[k]));
            EXPECT_EQ(at(86 + c), word(rec.cylinder_thermo_diff[k]));
            // A cylinder of the engine has a speed; the rest were never evaluated.
            EXPECT_EQ(at(12 + c) > 0, c < n);
        }
    }
}

} // namespace
