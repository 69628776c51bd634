#include "platform/tty_port.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace vesk {

namespace {

// Raw bytes both ways. VMIN 1 keeps "nothing there yet" (EAGAIN) apart from
// "hung up" (end of file): with VMIN 0 both read as 0 bytes.
bool set_up(int fd)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_iflag &= ~(IXOFF | IXANY);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (::cfsetispeed(&t, B38400) != 0 || ::cfsetospeed(&t, B38400) != 0)
        return false;
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

} // namespace

bool tty_port::fail()
{
    error_text_ = qt_error_string(errno);
    close();
    return false;
}

bool tty_port::open(const QString& path)
{
    close();
    error_text_.clear();
    fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0)
        return fail();
    // Another program's port is refused: TIOCEXCL keeps out further opens,
    // the lock programs that share a device check for (root passes TIOCEXCL).
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || !claim() || !set_up(fd_))
        return fail();
    discard_input();
    return true;
}

bool tty_port::claim()
{
    exclusive_ = ::ioctl(fd_, TIOCEXCL) == 0;
    return exclusive_;
}

// The claim is on the device, not on this descriptor: a pseudo-terminal
// keeps it after the close for as long as its other end is open, and every
// later open but root's is refused. Only a claim made here is dropped: an
// open refused by another holder's lock leaves that holder's claim alone.
void tty_port::let_go_claim()
{
    if (exclusive_)
        ::ioctl(fd_, TIOCNXCL);
    exclusive_ = false;
}

void tty_port::close()
{
    if (fd_ < 0)
        return;
    let_go_claim();
    ::close(fd_);
    fd_ = -1;
}

bool tty_port::read_available(QByteArray& to)
{
    if (fd_ < 0)
        return false;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            to.append(buf, n);
            if (size_t(n) < sizeof buf)
                return true; // all there was
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        error_text_ = n == 0 ? QStringLiteral("the device hung up") : qt_error_string(errno);
        return false;
    }
}

qint64 tty_port::input_waiting() const
{
    int n = 0;
    return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &n) == 0 ? n : 0;
}

void tty_port::discard_input()
{
    if (fd_ >= 0)
        ::tcflush(fd_, TCIFLUSH);
}

qint64 tty_port::write_some(const char* data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    for (;;) {
        const ssize_t n = ::write(fd_, data, size_t(size));
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        error_text_ = qt_error_string(errno);
        return -1;
    }
}

bool tty_port::rts_off()
{
    if (fd_ < 0)
        return false;
    int rts = TIOCM_RTS;
    if (::ioctl(fd_, TIOCMBIC, &rts) == 0)
        return true;
    error_text_ = qt_error_string(errno);
    return false;
}

} // namespace vesk
