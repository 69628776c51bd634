#include "platform/serial_line.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace vesk;

namespace {

constexpr int kWaitMs = 30000; // generous: a loaded machine must not fail these

// The far end of a serial line: a pseudo-terminal whose master the test holds.
class pty_peer {
public:
    pty_peer()
    {
        fd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
            if (const char* name = ::ptsname(fd_))
                device_ = QString::fromLocal8Bit(name);
    }
    ~pty_peer() { close(); }

    const QString& device() const { return device_; }
    // What has arrived from the line; nothing is read until asked.
    QByteArray read()
    {
        QByteArray got;
        char buf[4096];
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0)
            got.append(buf, n);
        return got;
    }
    qint64 drain() { return read().size(); }
    // True once no one holds the device open any more.
    bool let_go() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
    }
    void close()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    QString device_;
};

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

// A full output buffer makes the write "would block", which Qt reports as a
// resource error: that is no lost device, and the line must stay open.
TEST(serial_line, full_output_buffer_keeps_the_line_open_and_sends_the_rest_later)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_line line;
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
    serial_line line;
    QSignalSpy gone(&line, &serial_line::closed_by_error);
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    peer.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !line.is_open(); }, kWaitMs));
    EXPECT_EQ(gone.count(), 1);
}

// Stopping a channel must not hold up the other sensors while a device
// takes its time with the output.
TEST(serial_line, close_returns_at_once_and_the_queued_output_still_goes_out)
{
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    serial_line line(nullptr, std::chrono::milliseconds(kWaitMs));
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
    serial_line line(nullptr, drain);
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
    serial_line line(nullptr, std::chrono::milliseconds(kWaitMs));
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
    serial_line line(nullptr, std::chrono::milliseconds(100));
    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    fill(line);

    line.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.let_go(); }, kWaitMs));
    EXPECT_FALSE(line.releasing());

    ASSERT_TRUE(line.open(peer.device())) << line.error_text().toStdString();
    EXPECT_EQ(line.pending_output(), 0) << "dropped output does not come back with the next open";
}

} // namespace
