#pragma once

#include <QByteArray>
#include <QString>

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vesk::test {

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
    pty_peer(const pty_peer&) = delete;
    pty_peer& operator=(const pty_peer&) = delete;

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
    void write(const QByteArray& data) { ASSERT_EQ(::write(fd_, data.constData(), size_t(data.size())), data.size()); }
    // True once no one holds the device open any more.
    bool let_go() const
    {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, 0) == 1 && (p.revents & POLLHUP) != 0;
    }
    // The device hangs up for whoever has it open.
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

} // namespace vesk::test
