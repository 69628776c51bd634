#include "sim_port.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

bool make_raw(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    ::cfsetispeed(&t, B38400);
    ::cfsetospeed(&t, B38400);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

short poll_events(int fd)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0 ? p.revents : 0;
}

} // namespace

sim_port::~sim_port() { close(); }

bool sim_port::fail(const QString& what)
{
    error_text_ = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    close();
    return false;
}

bool sim_port::open_device(const QString& path)
{
    close();
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return fail(path);
    if (!make_raw(fd_))
        return fail(path);
    ::tcflush(fd_, TCIFLUSH);
    return true;
}

bool sim_port::open_pty(const QString& link)
{
    close();
    pty_ = true;
    fd_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (fd_ < 0 || ::grantpt(fd_) != 0 || ::unlockpt(fd_) != 0)
        return fail(QStringLiteral("pseudo-terminal"));
    const char* far_end = ::ptsname(fd_);
    if (!far_end)
        return fail(QStringLiteral("pseudo-terminal"));
    const QByteArray far = far_end;
    ::fcntl(fd_, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    // Raw from the start, so nothing is echoed back before the logger sets it up.
    // Opening and closing the far end once also makes "nobody there" show as a
    // hang-up on our end, as after every later close.
    const int far_fd = ::open(far.constData(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (far_fd < 0)
        return fail(QString::fromLocal8Bit(far));
    const bool raw = make_raw(far_fd);
    ::close(far_fd);
    if (!raw)
        return fail(QString::fromLocal8Bit(far));
    const QByteArray link_name = QFile::encodeName(link);
    ::unlink(link_name.constData()); // a link left by an earlier run
    if (::symlink(far.constData(), link_name.constData()) != 0)
        return fail(link);
    link_ = link;
    return true;
}

void sim_port::close()
{
    if (!link_.isEmpty()) {
        QFile::remove(link_);
        link_.clear();
    }
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    pty_ = false;
}

bool sim_port::peer_open() const { return fd_ >= 0 && (!pty_ || !(poll_events(fd_) & POLLHUP)); }

qint64 sim_port::write_some(const QByteArray& data)
{
    if (fd_ < 0 || gone_)
        return -1;
    if (!peer_open())
        return 0;
    const ssize_t n = ::write(fd_, data.constData(), size_t(data.size()));
    if (n >= 0)
        return n;
    if (errno == EAGAIN || errno == EINTR || (pty_ && errno == EIO))
        return 0;
    error_text_ = QString::fromLocal8Bit(std::strerror(errno));
    gone_ = true;
    return -1;
}

QByteArray sim_port::read_available()
{
    QByteArray out;
    if (fd_ < 0 || gone_)
        return out;
    const short ev = poll_events(fd_);
    if ((ev & POLLHUP) && !pty_) {
        // a device whose other end closed is gone; a pseudo-terminal of our
        // own just has nobody at its far end, and still holds what that end
        // wrote before it closed (a command sent on a stopped channel)
        error_text_ = QStringLiteral("hang-up");
        gone_ = true;
        return out;
    }
    if (!(ev & POLLIN))
        return out;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            out.append(buf, n);
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            break;
        error_text_ = n == 0 ? QStringLiteral("end of file") : QString::fromLocal8Bit(std::strerror(errno));
        gone_ = !pty_;
        break;
    }
    return out;
}

} // namespace sim
