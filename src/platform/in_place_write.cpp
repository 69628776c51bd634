#include "platform/in_place_write.h"

#include "platform/profile_journal.h"
#include "platform/settings_file_log.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

// Tells the hook each step; once it said stop, every later step stops too.
class steps {
public:
    explicit steps(const in_place_hook& hook) : hook_(hook) {}
    bool reached(in_place_step step)
    {
        if (!stopped_ && hook_ && !hook_(step))
            stopped_ = true;
        return !stopped_;
    }
    bool stopped() const { return stopped_; }

private:
    const in_place_hook& hook_;
    bool stopped_ = false;
};

class fd_closer {
public:
    explicit fd_closer(int fd) : fd_(fd) {}
    ~fd_closer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    fd_closer(const fd_closer&) = delete;
    fd_closer& operator=(const fd_closer&) = delete;

private:
    int fd_;
};

bool read_all(int fd, QByteArray* out)
{
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        out->append(buffer, n);
        at += n;
    }
}

bool write_range(int fd, const QByteArray& bytes, qsizetype from, qsizetype to)
{
    while (from < to) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + from, size_t(to - from), off_t(from));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        from += n;
    }
    return true;
}

enum class overwritten { done, untouched, damaged };

// From the first changed byte on, then cut to the new length. A refused mode
// change or a full disk fail it before the file is touched.
overwritten overwrite(const QString& file, const QByteArray& out, steps& s)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return overwritten::untouched;
    const fd_closer closer(fd);
    QByteArray before;
    // It holds the stop password: owner-only at every write.
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0 || !read_all(fd, &before))
        return overwritten::untouched;
    // The room is taken without growing the file: a kill then leaves no NUL
    // bytes behind its end. A file system without the call is no error.
    if (!out.isEmpty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(out.size())) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
        return overwritten::untouched;
    if (!s.reached(in_place_step::room_reserved))
        return overwritten::untouched;
    qsizetype same = 0;
    while (same < before.size() && same < out.size() && before[same] == out[same])
        ++same;
    const qsizetype half = same + (out.size() - same) / 2;
    if (!write_range(fd, out, same, half) || !s.reached(in_place_step::half_overwritten) ||
        !write_range(fd, out, half, out.size()) || ::fsync(fd) != 0 || !s.reached(in_place_step::overwritten) ||
        ::ftruncate(fd, off_t(out.size())) != 0 || ::fsync(fd) != 0 || !s.reached(in_place_step::truncated))
        return overwritten::damaged;
    return overwritten::done;
}

} // namespace

bool write_in_place(const QString& file, const QByteArray& content, const QString& journal_folder,
                    const in_place_hook& hook)
{
    steps s(hook);
    profile_journal journal(journal_folder, file);
    bool kept = journal.begin(content);
    if (kept && !s.reached(in_place_step::journal_partly_written))
        return false;
    kept = kept && journal.commit();
    if (kept && !s.reached(in_place_step::journal_written))
        return false;
    if (!kept) {
        qCWarning(lc_settings_file).noquote() << "no journal could be kept in" << journal_folder << "-" << file
                                              << "is overwritten in place without one: a kill meanwhile may damage it";
        journal.remove();
    }
    switch (overwrite(file, content, s)) {
    case overwritten::done:
        break;
    case overwritten::untouched:
        if (!s.stopped())
            journal.remove(); // refused: the next start must not write it after all
        return false;
    case overwritten::damaged:
        return false; // a kept journal finishes it before the next write, or at the next start
    }
    journal.remove();
    return true;
}

bool finish_in_place_write(const QString& file, const QString& journal_folder, const in_place_hook& hook)
{
    profile_journal journal(journal_folder, file);
    const profile_journal::found found = journal.pending();
    if (!found.exists)
        return true;
    if (!found.content || !QFileInfo::exists(file)) {
        qCInfo(lc_settings_file).noquote()
            << "a write of" << file << "was cut short"
            << (found.content ? "and the file is gone since"
                              : "before its journal was complete; the file stands as it was");
        journal.remove();
        return true;
    }
    steps s(hook);
    if (overwrite(file, *found.content, s) != overwritten::done || s.stopped()) {
        if (!s.stopped())
            qCWarning(lc_settings_file).noquote()
                << "a write of" << file << "that was cut short cannot be finished from" << journal.path()
                << "- no write is based on the file until it is";
        return false;
    }
    journal.remove();
    qCInfo(lc_settings_file).noquote() << "a write of" << file << "that was cut short is finished";
    return true;
}

} // namespace vesk
