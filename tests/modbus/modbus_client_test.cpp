/*
 * Drives modbus_client against a libmodbus server run as a child process, whose answer and listen
 * modes the tests switch with server.command, and against a QTcpServer peer that sends hand-made
 * bytes. Each test follows the client through the statuses collected by test::modbus_client_log
 * and through its query methods. It checks what reached the server through server.requests(). The
 * fixture builds a fresh client and log with the timing a test asks for. The parameterised suites
 * repeat one request against each server mode and each scripted answer.
 */
#include "modbus/modbus_client.h"

#include "core/model.h"
#include "modbus/register_round.h"
#include "support/modbus_client_log.h"
#include "support/modbus_server_process.h"

#include <gtest/gtest.h>

#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace vesk {
namespace {

using namespace std::chrono_literals;
using registers = std::vector<std::uint16_t>;

constexpr int kWaitMs = 20000;

// Deadlines far beyond what a loaded machine needs, for the tests that are not about them.
constexpr modbus_client_timing kPatient{20s, 20s, 40s};

// SetUp fails the test at once if the server process printed no port. Judging by how the tests
// below shorten them, the three timing values act as the connection deadline, the answer time-out
// and the reconnect delay.
class modbus_client_test : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(server.port(), 0) << "the libmodbus test server did not start"; }

    modbus_client& make_client(modbus_client_timing timing = kPatient)
    {
        // The old log is dropped before the client it watches is replaced, so it never refers to a
        // destroyed client.
        log.reset();
        client = std::make_unique<modbus_client>(timing);
        log = std::make_unique<test::modbus_client_log>(*client);
        client->set_remote_host(QStringLiteral("127.0.0.1"));
        client->set_remote_port(server.port());
        return *client;
    }

    // Waits until the log's current status has exactly this text; earlier statuses do not count.
    bool wait_status(const QString& text)
    {
        return QTest::qWaitFor([&] { return log->status() == text; }, kWaitMs);
    }
    bool connect_client()
    {
        client->connect_to_server();
        return wait_status(QStringLiteral("Connected"));
    }
    // Unlike connect_client, this waits for the attempt to end either way and leaves the outcome
    // to be read from the log.
    bool attempt_connection()
    {
        client->connect_to_server();
        return QTest::qWaitFor([&] { return !client->connecting(); }, kWaitMs);
    }
    bool wait_request_end()
    {
        return QTest::qWaitFor([&] { return !client->request_outstanding(); }, kWaitMs);
    }
    // The text the client shows for a failed attempt, with the socket state number it reports,
    // compared as it stands.
    QString failure(int state) const
    {
        return QStringLiteral("Can't connect to 127.0.0.1  State:  ") + QString::number(state);
    }

    test::modbus_server_process server;
    std::unique_ptr<modbus_client> client;
    std::unique_ptr<test::modbus_client_log> log;
};

// --- connection ---

TEST_F(modbus_client_test, connects_to_the_address_and_port_it_is_given)
{
    make_client();
    ASSERT_TRUE(connect_client());
    EXPECT_EQ(log->state(), modbus_status::connected);
    EXPECT_TRUE(client->tcp_connected());
    EXPECT_EQ(client->socket_state(), 7);

    // Connected: nothing changes, the lock is not consulted.
    const std::size_t shown = log->statuses.size();
    client->connect_to_server();
    EXPECT_EQ(log->statuses.size(), shown);

    client->disconnect_from_server();
    EXPECT_EQ(log->status(), QStringLiteral("Disconnected"));
    EXPECT_EQ(log->state(), modbus_status::disconnected);
    EXPECT_EQ(client->status(), modbus_status::disconnected);
    EXPECT_EQ(client->status_text(), QStringLiteral("Disconnected"));
    EXPECT_FALSE(client->tcp_connected());
    EXPECT_EQ(client->socket_state(), 0);
}

TEST_F(modbus_client_test, three_refused_attempts_lock_until_disconnect)
{
    make_client();
    // Refuse closes the server's listener, so each attempt is rejected at once, with state 9.
    ASSERT_TRUE(server.command(QStringLiteral("refuse")));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        ASSERT_TRUE(attempt_connection());
        ASSERT_EQ(log->status(), failure(9)) << "attempt " << attempt;
        EXPECT_EQ(log->state(), modbus_status::connect_failed);
        EXPECT_FALSE(client->tcp_connected());
    }
    // The third failure locks the client and, as expected below, resets the failure count to zero.
    EXPECT_TRUE(client->tcp_locked());
    EXPECT_EQ(client->tcp_fail_count(), 0);

    ASSERT_TRUE(server.command(QStringLiteral("accept")));
    // While locked, even a server that accepts again is not tried: the client reports the lock and
    // leaves its socket as it was.
    client->connect_to_server();
    EXPECT_EQ(log->status(), QStringLiteral("Connection locked"));
    EXPECT_EQ(log->state(), modbus_status::locked);
    EXPECT_FALSE(client->connecting());
    EXPECT_EQ(client->socket_state(), 9); // the socket was not touched

    // Only disconnect_and_unlock clears the lock; after it the next attempt connects normally.
    client->disconnect_and_unlock();
    EXPECT_FALSE(client->tcp_locked());
    EXPECT_TRUE(connect_client());
}

// Refused is failed: the attempt does not wait for its deadline.
TEST_F(modbus_client_test, refused_attempt_fails_at_once_not_at_the_deadline)
{
    // If the client waited for the one-hour deadline, the test would fail at kWaitMs, so passing
    // shows the refusal ends the attempt at once.
    make_client({std::chrono::hours(1), 20s, 40s});
    ASSERT_TRUE(server.command(QStringLiteral("refuse")));
    ASSERT_TRUE(attempt_connection());
    EXPECT_EQ(log->status(), failure(9));
    EXPECT_FALSE(client->tcp_connected());
}

TEST_F(modbus_client_test, failures_count_across_successes)
{
    make_client();
    // A success between refusals does not reset the count: the third refusal locks even though the
    // client connected twice in between.
    for (int failure_no = 1; failure_no <= 3; ++failure_no) {
        ASSERT_TRUE(server.command(QStringLiteral("refuse")));
        ASSERT_TRUE(attempt_connection());
        ASSERT_EQ(log->status(), failure(9));
        EXPECT_EQ(client->tcp_locked(), failure_no == 3);
        if (failure_no < 3) {
            ASSERT_TRUE(server.command(QStringLiteral("accept")));
            ASSERT_TRUE(connect_client());
            client->disconnect_from_server();
        }
    }
}

TEST_F(modbus_client_test, attempt_still_connecting_at_the_deadline_fails_with_state_6_and_is_dropped)
{
    // With a 500 ms deadline and a stalled listener the attempt is neither accepted nor refused,
    // so only the deadline ends it.
    make_client({500ms, 20s, 40s});
    ASSERT_TRUE(server.command(QStringLiteral("stall")));
    client->connect_to_server();
    // Checked right after the call: the attempt is still in progress.
    EXPECT_TRUE(client->connecting());
    ASSERT_TRUE(wait_status(failure(6))) << log->status().toStdString();
    EXPECT_FALSE(client->tcp_connected());
    // Dropped, so a late connection cannot disagree with tcp_connected.
    EXPECT_EQ(client->socket_state(), 0);
}

TEST_F(modbus_client_test, port_outside_1_to_65535_fails_without_reaching_the_socket)
{
    make_client();
    // 70000 lies well above the range, 65536 just above it, and 0 and -1 below it; each is refused
    // before any socket is used, so connecting stays false.
    for (const std::int32_t port : {70000, 65536, 0, -1}) {
        client->set_remote_port(port);
        client->connect_to_server();
        EXPECT_EQ(log->status(), failure(0)) << port; // 70000 would be refused at 4464: state 9
        EXPECT_FALSE(client->connecting()) << port;
        // Resetting between ports keeps each port's check independent of the failures before it.
        client->disconnect_and_unlock();
    }
}

// --- requests ---

TEST_F(modbus_client_test, manual_requests_need_a_connection)
{
    make_client();
    // Without a connection nothing is sent: the status gives the reason, the server's list stays
    // empty and no reconnect is started.
    client->read_registers(0, 10);
    EXPECT_EQ(log->status(), QStringLiteral("Device not connected via TCP/IP"));
    log->clear();
    EXPECT_FALSE(client->check_manual_request());
    EXPECT_EQ(log->status(), QStringLiteral("Device not connected via TCP/IP"));
    EXPECT_EQ(log->state(), modbus_status::not_connected);
    EXPECT_FALSE(client->reconnect_running());
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(modbus_client_test, manual_write_then_read)
{
    make_client();
    ASSERT_TRUE(connect_client());
    EXPECT_TRUE(client->check_manual_request());

    // 65535 is the largest register value, so the test sees values reach the server as full 16-bit
    // words.
    const std::vector<std::int32_t> values{7, 65535, 12, 65535};
    client->write_registers(100, values);
    ASSERT_TRUE(wait_request_end());
    EXPECT_EQ(log->status(), QStringLiteral("Registers written"));
    EXPECT_EQ(log->state(), modbus_status::written);

    // Reading 101 and 102 returns the middle two values just written.
    client->read_registers(101, 2);
    ASSERT_TRUE(wait_request_end());
    EXPECT_EQ(log->status(), QStringLiteral("Registers read"));
    EXPECT_EQ(log->state(), modbus_status::registers_read);
    EXPECT_EQ(log->reads, std::vector<registers>{(registers{65535, 12})});

    // 123 registers from 0 include register 100, written above as 7, and register 122, never
    // written, which reads as 0.
    client->read_registers(0, 123);
    ASSERT_TRUE(wait_request_end());
    ASSERT_EQ(log->reads.size(), 2u);
    ASSERT_EQ(log->reads[1].size(), 123u);
    EXPECT_EQ(log->reads[1][100], 7);
    EXPECT_EQ(log->reads[1][122], 0);
    // Function code 16 for the write and 3 for the reads, each with start and count, as the server
    // prints them.
    EXPECT_EQ(server.requests(), (QStringList{"16 100 4", "3 101 2", "3 0 123"}));
    EXPECT_EQ(server.read_registers(100, 5), (registers{7, 65535, 12, 65535, 0}));
}

TEST_F(modbus_client_test, refuses_a_range_that_no_request_carries)
{
    make_client();
    ASSERT_TRUE(connect_client());

    // 65410 plus 123 ends at register 65532, inside the register space, so this read goes out and
    // is the one request the server sees.
    client->read_registers(65410, 123);
    ASSERT_TRUE(wait_request_end());
    EXPECT_EQ(server.requests(), QStringList{"3 65410 123"});

    struct refused {
        std::int32_t start;
        std::int32_t count;
    };
    // Each refused pair breaks one rule: a negative start, a negative count, 65414 plus 123 ending
    // past 65535, or 124 registers, one more than a read may carry.
    for (const refused r : {refused{-1, 2}, refused{5, -2}, refused{65414, 123}, refused{0, 124}}) {
        log->clear();
        client->read_registers(r.start, r.count);
        EXPECT_EQ(log->status(), QStringLiteral("Start register or count out of range")) << r.start << " " << r.count;
        log->clear();
        EXPECT_FALSE(client->check_range(r.start, r.count));
        EXPECT_EQ(log->status(), QStringLiteral("Start register or count out of range")) << r.start << " " << r.count;
        EXPECT_EQ(log->state(), modbus_status::out_of_range);
    }
    log->clear();
    // 65413 plus 123 ends exactly at register 65535, the last one, so the range is accepted and no
    // status is shown.
    EXPECT_TRUE(client->check_range(65413, 123));
    EXPECT_TRUE(log->statuses.empty());
    const std::vector<std::int32_t> one{1};
    // Writes are range-checked the same way; neither refused write is sent, so the server's list
    // still holds only the read.
    client->write_registers(-110, one);
    EXPECT_EQ(log->status(), QStringLiteral("Start register or count out of range"));
    client->write_registers(65536, one);
    EXPECT_EQ(log->status(), QStringLiteral("Start register or count out of range"));
    EXPECT_FALSE(client->request_outstanding());
    EXPECT_EQ(server.requests().size(), 1);
}

// Each request kind against each way the server can answer.
struct answer_case {
    const char* name;
    const char* server_mode;
    // Short only in the rows where no valid answer comes, so those rows end soon after the
    // time-out.
    std::chrono::milliseconds answer_timeout;
    QStringList read_statuses;        // from the request on
    std::vector<registers> read_back; // the read answers shown
    QStringList write_statuses;       // from the request on
};

class modbus_answers : public modbus_client_test, public ::testing::WithParamInterface<answer_case> {
protected:
    // Registers 200 and 201 hold 7 and 8; then the server answers as the case says.
    void prepare()
    {
        make_client({20s, GetParam().answer_timeout, 40s});
        ASSERT_TRUE(connect_client());
        const std::vector<std::int32_t> values{7, 8};
        client->write_registers(200, values);
        ASSERT_TRUE(wait_request_end());
        ASSERT_EQ(log->status(), QStringLiteral("Registers written"));
        // The mode changes only after the setup write was answered, so the setup itself is never
        // affected by it.
        ASSERT_TRUE(server.command(QString::fromLatin1(GetParam().server_mode)));
        // Clearing the log makes the compared statuses start at the request under test.
        log->clear();
    }
};

TEST_P(modbus_answers, to_a_manual_read)
{
    prepare();
    client->read_registers(200, 2);
    ASSERT_TRUE(wait_request_end());
    EXPECT_EQ(log->status_texts(), GetParam().read_statuses);
    EXPECT_EQ(log->reads, GetParam().read_back);
}

TEST_P(modbus_answers, to_a_write)
{
    prepare();
    const std::vector<std::int32_t> values{9};
    client->write_registers(201, values);
    ASSERT_TRUE(wait_request_end());
    EXPECT_EQ(log->status_texts(), GetParam().write_statuses);
    // A write succeeded when its last status is "Registers written"; every other row must leave
    // the client timed out with its reconnect timer running.
    const bool written = GetParam().write_statuses.endsWith(QStringLiteral("Registers written"));
    EXPECT_EQ(client->modbus_timeout(), !written);
    EXPECT_EQ(client->reconnect_running(), !written);
    // The server answers normally again before its registers are checked.
    ASSERT_TRUE(server.command(QStringLiteral("normal")));
    // Register 201 holds 9 only when the write was reported as written; otherwise it still holds
    // the 8 from prepare.
    EXPECT_EQ(server.read_registers(200, 2), (registers{7, static_cast<std::uint16_t>(written ? 9 : 8)}));
}

const QStringList kReadOk{"Registers read"};
const std::vector<registers> kReadValues{{7, 8}};
const std::vector<registers> kNothingRead{};
const QStringList kWritten{"Registers written"};
const QStringList kTimeOut{"Modbus Time Out"};

// The rows with a 300 ms time-out end without a valid answer. With "exception 4" a read ends at
// once with its error, while a write first reports the exception answer and then still times out.
// "split 300", "delay 800" and "flood 200000" must succeed within the patient deadlines.
INSTANTIATE_TEST_SUITE_P(
    modbus, modbus_answers,
    ::testing::Values(answer_case{"normal", "normal", 20s, kReadOk, kReadValues, kWritten},
                      answer_case{"in_two_pieces", "split 300", 20s, kReadOk, kReadValues, kWritten},
                      answer_case{"slowly", "delay 800", 20s, kReadOk, kReadValues, kWritten},
                      answer_case{"exception",
                                  "exception 4",
                                  300ms,
                                  {"Error reading registers"},
                                  kNothingRead,
                                  {"Error writting registers feedback", "Modbus Time Out"}},
                      answer_case{"never", "silent", 300ms, kTimeOut, kNothingRead, kTimeOut},
                      answer_case{"garbage", "garbage", 300ms, kTimeOut, kNothingRead, kTimeOut},
                      answer_case{"after_a_flood_of_garbage", "flood 200000", 20s, kReadOk, kReadValues, kWritten}),
    [](const auto& info) { return std::string(info.param.name); });

// The silent server leaves the first block's request outstanding, so every call after it meets a
// pending request.
TEST_F(modbus_client_test, one_request_at_a_time)
{
    make_client();
    ASSERT_TRUE(connect_client());
    ASSERT_TRUE(server.command(QStringLiteral("silent")));
    model m;
    m.IPAutoC = 1;
    m.IPenaTRS = 1;
    m.max_sensors = 2;
    register_round round(m, m.REGNumber, *client);

    round.send_next_block();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, kWaitMs));
    ASSERT_TRUE(client->request_outstanding());
    EXPECT_EQ(round.tcp_sensor(), 1);

    log->clear();
    round.send_next_block();
    // The round neither advances nor reports anything while its client has a request outstanding.
    EXPECT_EQ(round.tcp_sensor(), 1);
    EXPECT_TRUE(log->statuses.empty());
    client->read_registers(0, 10);
    EXPECT_EQ(log->status(), QStringLiteral("Modbus request pending"));
    log->clear();
    EXPECT_FALSE(client->check_manual_request());
    EXPECT_EQ(log->status(), QStringLiteral("Modbus request pending"));
    EXPECT_EQ(log->state(), modbus_status::request_pending);
    log->clear();
    const std::vector<std::int32_t> one{1};
    client->write_registers(0, one);
    EXPECT_EQ(log->status(), QStringLiteral("Modbus request pending"));
    // None of the refused requests replaces or ends the pending one.
    EXPECT_TRUE(client->request_outstanding());
}

TEST_F(modbus_client_test, time_out_refuses_writes_until_the_reconnect_timer_has_reset_the_link)
{
    // A 300 ms answer time-out and a 300 ms reconnect delay let the whole cycle of time-out,
    // refusal and reset happen within the test.
    make_client({20s, 300ms, 300ms});
    ASSERT_TRUE(connect_client());
    ASSERT_TRUE(server.command(QStringLiteral("silent")));
    const std::vector<std::int32_t> values{42};
    client->write_registers(300, values);
    ASSERT_TRUE(wait_status(QStringLiteral("Modbus Time Out")));
    EXPECT_TRUE(client->reconnect_running());

    // Refused at once, still connected; manual reads go out.
    client->write_registers(300, values);
    EXPECT_EQ(log->status(), QStringLiteral("Error writting registers"));
    EXPECT_EQ(log->state(), modbus_status::write_refused);
    EXPECT_FALSE(client->request_outstanding());
    // The same socket state as right after connecting: the refusal leaves the link up until the
    // reconnect timer resets it.
    EXPECT_EQ(client->socket_state(), 7);

    ASSERT_TRUE(server.command(QStringLiteral("normal")));
    log->clear();
    // No call is made here; the reconnect timer alone leads to the new connection.
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    EXPECT_EQ(log->status_texts(), (QStringList{"TCP IP connection auto reset!", "Connected"}));
    EXPECT_EQ(log->statuses.front().first, modbus_status::auto_reset);
    EXPECT_FALSE(client->modbus_timeout());
    EXPECT_FALSE(client->reconnect_running());

    client->write_registers(300, values);
    ASSERT_TRUE(wait_status(QStringLiteral("Registers written")));
    // Two writes reached the server, the one that timed out and the last one; the refused write in
    // between never went out.
    EXPECT_EQ(server.requests(), (QStringList{"16 300 1", "16 300 1"}));
    EXPECT_EQ(server.read_registers(300, 1), registers{42});
}

TEST_F(modbus_client_test, disconnect_while_a_request_is_pending_ends_it_without_time_out_or_reconnect)
{
    make_client({20s, 300ms, 40s});
    ASSERT_TRUE(connect_client());
    ASSERT_TRUE(server.command(QStringLiteral("silent")));
    const std::vector<std::int32_t> values{42};
    client->write_registers(300, values);
    // Checked right after sending, before any time-out could have fired.
    ASSERT_TRUE(client->request_outstanding());

    log->clear();
    client->disconnect_from_server();
    // The disconnect ends the pending request at once.
    EXPECT_FALSE(client->request_outstanding());
    // Due after the request's time-out would have been: a time-out still running fires first.
    bool passed = false;
    QTimer::singleShot(300ms, Qt::PreciseTimer, [&] { passed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return passed; }, kWaitMs));
    // Only the disconnect is shown: no time-out status followed and no reconnect started.
    EXPECT_EQ(log->status_texts(), QStringList{"Disconnected"});
    EXPECT_FALSE(client->modbus_timeout());
    EXPECT_FALSE(client->reconnect_running());

    ASSERT_TRUE(server.command(QStringLiteral("normal")));
    // A fresh connection and write afterwards work, so nothing of the dropped request is left
    // behind.
    ASSERT_TRUE(connect_client());
    client->write_registers(300, values);
    ASSERT_TRUE(wait_status(QStringLiteral("Registers written")));
    EXPECT_EQ(server.read_registers(300, 1), registers{42});
}

TEST_F(modbus_client_test, reset_connection_unlocks_and_reconnects)
{
    make_client();
    ASSERT_TRUE(server.command(QStringLiteral("refuse")));
    for (int attempt = 0; attempt < 3; ++attempt) {
        ASSERT_TRUE(attempt_connection());
        ASSERT_EQ(log->status(), failure(9));
    }
    // Locked after three refusals, as in the lock test above.
    ASSERT_TRUE(client->tcp_locked());
    ASSERT_TRUE(server.command(QStringLiteral("accept")));
    log->clear();
    // One call both unlocks and reconnects, and the log shows the reset status before the new
    // connection.
    client->reset_by_operator();
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    EXPECT_EQ(log->status_texts(), (QStringList{"TCP IP connection reset!", "Connected"}));
    EXPECT_EQ(log->statuses.front().first, modbus_status::reset);
}

TEST_F(modbus_client_test, server_that_goes_away_and_comes_back)
{
    // A 300 ms reconnect delay brings the link back soon after the server returns.
    make_client({20s, 20s, 300ms});
    ASSERT_TRUE(connect_client());
    model m;
    m.IPAutoC = 1;
    m.IPsysstat = 1;
    m.max_sensors = 2;
    m.sensors[0].alarm_word = 11;
    m.sensors[1].alarm_word = 22;
    register_round round(m, m.REGNumber, *client);
    round.send_next_block(); // step 0 is off
    round.send_next_block(); // sensor 1's status block
    ASSERT_TRUE(wait_request_end());
    ASSERT_EQ(log->status(), QStringLiteral("Registers written"));

    server.stop();
    // Stopping the server process closes the link; the client sees its socket in state 9 but, as
    // the next line checks, still counts itself connected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client->socket_state() == 9; }, kWaitMs));
    EXPECT_TRUE(client->tcp_connected()); // noticed only by the next write
    round.send_next_block();
    // The failed write is what starts the reconnect timer.
    EXPECT_EQ(log->status(), QStringLiteral("Error writting registers"));
    EXPECT_TRUE(client->reconnect_running());
    // The refused block counts as done: the round has moved on to the next kind.
    EXPECT_EQ(round.tcp_sensor(), 0);
    EXPECT_EQ(round.tcp_step(), 2);

    // The client reconnects to the restarted server with no call made here.
    ASSERT_TRUE(server.restart());
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    for (int tick = 0; tick < 3; ++tick) { // the disabled steps 2 and 0, then sensor 1's status block
        round.send_next_block();
        ASSERT_TRUE(wait_request_end());
    }
    EXPECT_EQ(log->status(), QStringLiteral("Registers written"));
    // The restarted server's list starts empty, so it holds only the write made after the
    // reconnect.
    EXPECT_EQ(server.requests(), QStringList{"16 6 3"});
    // Register 6 holds the sensor number 1, and registers 7 and 8 hold sensor 1's alarm word 11
    // and error word 0.
    EXPECT_EQ(server.read_registers(6, 3), (registers{1, 11, 0}));
}

// --- answers no real server sends ---

// A peer that answers each request with exactly the bytes a case gives it, all
// in one piece, and then closes: late answers, several answers, garbage.
struct scripted_case {
    const char* name;
    bool read; // a manual read of registers 10 and 11, else a write of one register at 10
    // Written back in a single write, so it may hold several frames or junk between them.
    QByteArray answer_bytes;
    QStringList statuses;
    std::vector<registers> read_back; // the read answers shown
    bool still_waiting = false;       // the request still waits for its answer afterwards
    bool after_time_out = false;      // the peer answers only once the request has timed out
};

// A plain fixture: each case sets up its own listener and client instead of the libmodbus server.
class scripted_answers : public ::testing::TestWithParam<scripted_case> {};

TEST_P(scripted_answers, are_taken_one_by_one_and_only_as_answers_to_the_request)
{
    const scripted_case& c = GetParam();
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    // Only cases whose answer comes after the time-out shorten it to 300 ms; the others keep 20 s,
    // so a request still waiting cannot time out before the checks.
    modbus_client client({20s, c.after_time_out ? 300ms : 20s, 40s});
    test::modbus_client_log log(client);
    client.set_remote_host(QStringLiteral("127.0.0.1"));
    client.set_remote_port(listener.serverPort());
    client.connect_to_server();
    // Both conditions are needed: the client must see itself connected, and the listener must hold
    // the accepted socket before the peer can be taken.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.tcp_connected() && listener.hasPendingConnections(); }, kWaitMs));
    QTcpSocket* peer = listener.nextPendingConnection();

    log.clear();
    const std::vector<std::int32_t> one{1};
    if (c.read)
        client.read_registers(10, 2);
    else
        client.write_registers(10, one);
    // A Modbus TCP read request is 12 bytes; a write of one register with function code 16 adds a
    // byte count and two data bytes, making 15.
    const qsizetype request_size = c.read ? 12 : 15;
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer->bytesAvailable() >= request_size; }, kWaitMs));
    // The peer answers only once the complete request has arrived and been consumed.
    peer->readAll();
    if (c.after_time_out) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.status() == QStringLiteral("Modbus Time Out"); }, kWaitMs));
    }
    peer->write(c.answer_bytes);
    // Closing right after the write makes the close the last thing the client reads.
    peer->disconnectFromHost();

    // The close comes after the bytes: once the client has seen it, it has looked at them all.
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.socket_state() == modbus_client::kStateError; }, kWaitMs));
    EXPECT_EQ(log.status_texts(), c.statuses);
    // A still_waiting case expects the request to remain outstanding with no status at all, since
    // a frame that fails any match is passed over like junk.
    EXPECT_EQ(client.request_outstanding(), c.still_waiting);
    EXPECT_EQ(log.reads, c.read_back);
}

// QByteArray::fromHex skips characters that are not hex digits, so the spaces in these strings
// change nothing.
const QByteArray kWriteAnswer = QByteArray::fromHex("000000000006011000 0A0001");
const QByteArray kReadAnswer = QByteArray::fromHex("00000000000701030400050006");
const std::vector<registers> kNoneRead{};

// The first cases mix valid frames with junk in one write. The later cases each send a single
// frame that differs from the awaited answer in the one field its name gives, and expect the
// client to keep waiting.
INSTANTIATE_TEST_SUITE_P(
    modbus, scripted_answers,
    ::testing::Values(scripted_case{"read_passes_a_late_write_answer_and_garbage",
                                    true,
                                    kWriteAnswer + "ZZZ" + kReadAnswer,
                                    {"Registers read"},
                                    {{5, 6}}},
                      scripted_case{"second_answer_to_one_write_is_dropped",
                                    false,
                                    kWriteAnswer + kWriteAnswer,
                                    {"Registers written"},
                                    kNoneRead},
                      scripted_case{"write_passes_an_exception_then_takes_its_answer",
                                    false,
                                    QByteArray::fromHex("000000000003019004") + kWriteAnswer,
                                    {"Error writting registers feedback", "Registers written"},
                                    kNoneRead},
                      scripted_case{"read_answer_without_byte_count_is_no_success",
                                    true,
                                    QByteArray::fromHex("0000000000020103"),
                                    {"Error reading registers"},
                                    kNoneRead},
                      scripted_case{"read_answer_after_the_time_out_is_dropped",
                                    true,
                                    kReadAnswer,
                                    {"Modbus Time Out"},
                                    kNoneRead,
                                    false,
                                    true},
                      // Garbage that looks like an answer: the request goes on waiting.
                      scripted_case{"write_answer_of_another_transaction",
                                    false,
                                    QByteArray::fromHex("000100000006011000 0A0001"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"write_answer_of_another_protocol",
                                    false,
                                    QByteArray::fromHex("000000010006011000 0A0001"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"write_answer_from_another_unit",
                                    false,
                                    QByteArray::fromHex("000000000006021000 0A0001"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"write_answer_for_another_start",
                                    false,
                                    QByteArray::fromHex("000000000006011000 0B0001"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"write_answer_for_another_count",
                                    false,
                                    QByteArray::fromHex("000000000006011000 0A0002"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"write_answer_with_bytes_beyond_the_count",
                                    false,
                                    QByteArray::fromHex("000000000008011000 0A00010000"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"read_answer_of_another_transaction",
                                    true,
                                    QByteArray::fromHex("00070000000701030400050006"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"read_answer_from_another_unit",
                                    true,
                                    QByteArray::fromHex("00000000000711030400050006"),
                                    {},
                                    kNoneRead,
                                    true},
                      // Registers 10 and 11 were asked for: an answer with one or three is another read's.
                      scripted_case{"read_answer_with_fewer_registers",
                                    true,
                                    QByteArray::fromHex("000000000005010302 0005"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"read_answer_with_more_registers",
                                    true,
                                    QByteArray::fromHex("000000000009010306 000500060007"),
                                    {},
                                    kNoneRead,
                                    true},
                      scripted_case{"read_answer_longer_than_its_byte_count",
                                    true,
                                    QByteArray::fromHex("0000000000090103040005000600 07"),
                                    {},
                                    kNoneRead,
                                    true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vesk
