#include "platform/serial_line.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

using namespace vesk;

namespace {

constexpr int kWaitMs = 30000;  // generous: a loaded machine must not fail these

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
    qint64 drain()
    {
        char buf[4096];
        qint64 total = 0;
        ssize_t n;
        while ((n = ::read(fd_, buf, sizeof buf)) > 0)
            total += n;
        return total;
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

} // namespace
