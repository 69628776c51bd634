#include "platform/folder_lock.h"

#include <QFile>

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace vesk {

namespace {

constexpr std::chrono::milliseconds kRetryStep{5};

} // namespace

folder_lock::folder_lock(const QString& folder, std::chrono::milliseconds wait)
{
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // No flock with a time-out exists: a blocking one could wait forever on a
    // stopped holder, so the wait is a bounded series of tries.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            state_ = state::held;
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            break;
        if (std::chrono::steady_clock::now() >= deadline) {
            state_ = state::busy;
            break;
        }
        std::this_thread::sleep_for(kRetryStep);
    }
    ::close(fd_);
    fd_ = -1;
}

folder_lock::~folder_lock()
{
    if (fd_ >= 0)
        ::close(fd_); // lets the lock go
}

} // namespace vesk
