#include "platform/serial_line.h"
#include "support/pty_peer.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>

using namespace vesk;
using vesk::test::pty_peer;

namespace {

constexpr int kWaitMs = 30000; // generous: a loaded machine must not fail these

// Writes until the device, whose peer reads nothing, takes no more and
// output stays queued in the line; returns how much was written.
qint64 fill(serial_line& line)
{
    const QByteArray block(4096, 'x');
    qint64 written = 0;
    for (int i = 0; i < 1024 && line.pending_output() < 4 * block.size(); ++i) {
        EXPECT_TRUE(line.write(block)) << line.error_text().toStdString();
        written += block.size();
    }
    EXPECT_GE(line.pending_output(), 4 * block.size()) << "the device took everything";
    return written;
}

// What arrives at the peer until `expected` bytes are there (or the wait ends).
QByteArray receive(pty_peer& peer, qint64 expected)
{
    QByteArray got;
    (void)QTest::qWaitFor(
        [&] {
            got += peer.read();
            return got.size() >= expected;
        },
        kWaitMs);
    return got;
}

// A full output buffer makes the write "would block": that is no lost
// device, and the line must stay open.
TEST(serial_line, full_output_buffer_keeps_the_line_open_and_sends_the_rest_later)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick;
    serial_line line(tick);
    QSignalSpy gone(&line, &serial_line::closed_by_error);
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();

    // Written on until some blocks wait: the writes after the first that
    // waits meet a full buffer.
    const QByteArray block(4096, 'x');
    qint64 written = 0;
    for (int i = 0; i < 1024 && line.is_open() && line.pending_output() < 4 * block.size(); ++i) {
        ASSERT_TRUE(line.write(block)) << line.error_text().toStdString();
        written += block.size();
    }
    ASSERT_GE(line.pending_output(), 4 * block.size()) << "the buffer never filled";
    EXPECT_TRUE(line.is_open());
    EXPECT_EQ(gone.count(), 0);

    qint64 received = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            received += peer.drain();
            return received == written;
        },
        kWaitMs))
        << received << " of " << written;
    EXPECT_TRUE(line.is_open());
    EXPECT_EQ(gone.count(), 0);
}

TEST(serial_line, vanished_device_closes_the_line_and_says_so)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick;
    serial_line line(tick);
    QSignalSpy gone(&line, &serial_line::closed_by_error);
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    peer.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !line.is_open(); }, kWaitMs));
    EXPECT_EQ(gone.count(), 1);
}

// The program wakes once per tick for everything that came in, not for every
// piece a driver hands over: between two ticks a line reads nothing.
TEST(serial_line, input_waits_for_the_tick_and_comes_as_one_piece)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick(std::chrono::hours(1)); // only the test ticks
    serial_line line(tick);
    QSignalSpy received(&line, &serial_line::data_received);
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();

    const QByteArray pieces[] = {":0102", "0304", "AB\r\n"};
    qint64 written = 0;
    for (const QByteArray& piece : pieces) {
        peer.write(piece);
        written += piece.size();
        ASSERT_TRUE(QTest::qWaitFor([&] { return line.bytes_available() == written; }, kWaitMs));
        QCoreApplication::processEvents(); // a read notification would come now
    }
    EXPECT_EQ(received.count(), 0);

    emit tick.tick();
    EXPECT_EQ(received.count(), 1);
    EXPECT_EQ(line.read_all(), ":01020304AB\r\n");
    EXPECT_EQ(line.bytes_available(), 0);
}

// One timer serves all lines, and only while one is open: an idle program
// does not wake for its ports.
TEST(serial_line, the_tick_runs_while_any_line_is_open)
{
    pty_peer a;
    pty_peer b;
    ASSERT_FALSE(a.device().isEmpty());
    ASSERT_FALSE(b.device().isEmpty());
    serial_tick tick;
    serial_line first(tick);
    serial_line second(tick);
    EXPECT_FALSE(tick.running());

    ASSERT_TRUE(first.open(a.device())) << first.error_text().toStdString();
    ASSERT_TRUE(second.open(b.device())) << second.error_text().toStdString();
    EXPECT_TRUE(tick.running());
    first.close();
    EXPECT_TRUE(tick.running()) << "the second line is still open";
    EXPECT_FALSE(second.open(QStringLiteral("/nonexistent/ttyS0")));
    EXPECT_FALSE(tick.running());

    ASSERT_TRUE(first.open(a.device())) << first.error_text().toStdString();
    EXPECT_TRUE(tick.running());
    a.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first.is_open(); }, kWaitMs));
    EXPECT_FALSE(tick.running()) << "a line closed by a lost device";
}

// Two sensors set to one port: the second open is refused, as for a port
// another program holds, also for root.
TEST(serial_line, a_device_another_line_holds_does_not_open)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick;
    serial_line first(tick);
    serial_line second(tick);
    ASSERT_TRUE(first.open(peer.device())) << first.error_text().toStdString();

    EXPECT_FALSE(second.open(peer.device()));
    EXPECT_FALSE(second.error_text().isEmpty());
    EXPECT_TRUE(first.is_open());

    first.close();
    EXPECT_TRUE(second.open(peer.device())) << second.error_text().toStdString();
}

// Stopping a channel must not hold up the other sensors while a device
// takes its time with the output.
TEST(serial_line, close_returns_at_once_and_the_queued_output_still_goes_out)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick;
    serial_line line(tick, nullptr, std::chrono::milliseconds(kWaitMs));
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    const qint64 written = fill(line);

    line.close();
    EXPECT_FALSE(line.is_open());
    EXPECT_TRUE(line.releasing());

    EXPECT_EQ(receive(peer, written).size(), written);
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.let_go(); }, kWaitMs)) << "the device is let go once written";
    EXPECT_FALSE(line.releasing());
}

// A command to a stopped channel opens, writes and closes its port, and the
// channel may start on that port right after: nothing queued is lost, the
// command goes out after what was queued before it, and the first close's
// deadline does not close the line in use again.
TEST(serial_line, reopening_a_closing_line_keeps_its_queued_output_and_the_line_open)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    constexpr std::chrono::milliseconds drain{100};
    serial_tick tick;
    serial_line line(tick, nullptr, drain);
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    const qint64 written = fill(line);
    const QByteArray command(":80092f\r\n");

    line.close();
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    ASSERT_TRUE(line.write(command));
    line.close();
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();

    // Timers fire in the order they fall due: this one after every deadline the line started.
    bool past_deadline = false;
    QTimer::singleShot(3 * drain, [&] { past_deadline = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return past_deadline; }, kWaitMs));
    EXPECT_TRUE(line.is_open());

    const QByteArray got = receive(peer, written + command.size());
    EXPECT_EQ(got.size(), written + command.size());
    EXPECT_TRUE(got.endsWith(command));
    EXPECT_TRUE(line.is_open());
    EXPECT_FALSE(peer.let_go());
}

// A channel started on another port while its last port still sends.
TEST(serial_line, opening_another_device_meanwhile_still_lets_the_first_go_once_written)
{
    pty_peer first;
    pty_peer second;
    ASSERT_FALSE(first.device().isEmpty());
    ASSERT_FALSE(second.device().isEmpty());
    serial_tick tick;
    serial_line line(tick, nullptr, std::chrono::milliseconds(kWaitMs));
    ASSERT_TRUE(line.open(first.device())) << line.error_text().toStdString();
    const qint64 written = fill(line);

    line.close();
    ASSERT_TRUE(line.open(second.device())) << line.error_text().toStdString();
    ASSERT_TRUE(line.write("on the second"));

    EXPECT_EQ(receive(first, written).size(), written);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.let_go(); }, kWaitMs));
    EXPECT_EQ(receive(second, 13), "on the second");
    EXPECT_TRUE(line.is_open());
    EXPECT_FALSE(second.let_go());
}

TEST(serial_line, output_a_device_never_takes_is_dropped_at_the_deadline)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_tick tick;
    serial_line line(tick, nullptr, std::chrono::milliseconds(100));
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    fill(line);

    line.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.let_go(); }, kWaitMs));
    EXPECT_FALSE(line.releasing());

    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    EXPECT_EQ(line.pending_output(), 0) << "dropped output does not come back with the next open";
}

} // namespace
