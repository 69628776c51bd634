#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace vesk::test {

// A serial device that another program holds: a pseudo-terminal whose device
// is open here with the lock and the exclusive flag that serial programs take.
class held_terminal {
public:
    held_terminal()
    {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
            return;
        if (const char* name = ::ptsname(master_))
            device_ = QString::fromLocal8Bit(name);
        holder_ = ::open(QFile::encodeName(device_).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (holder_ >= 0 && (::flock(holder_, LOCK_EX | LOCK_NB) != 0 || ::ioctl(holder_, TIOCEXCL) != 0)) {
            ::close(holder_);
            holder_ = -1;
        }
    }
    ~held_terminal()
    {
        for (const int fd : {holder_, master_})
            if (fd >= 0)
                ::close(fd);
    }
    held_terminal(const held_terminal&) = delete;
    held_terminal& operator=(const held_terminal&) = delete;

    bool held() const { return holder_ >= 0; }
    const QString& device() const { return device_; }

    // What the system may say to a second opener: the exclusive flag refuses
    // the open, or, for a privileged process that passes it, the lock.
    static QStringList refusals() { return {reason(EBUSY), reason(EWOULDBLOCK)}; }
    static QString reason(int error) { return QString::fromLocal8Bit(::strerror(error)); }

private:
    int master_ = -1;
    int holder_ = -1;
    QString device_;
};

} // namespace vesk::test
