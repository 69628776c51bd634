#include "recording/log_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

int file_io::open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t file_io::write(int fd, const void* data, size_t size) { return ::write(fd, data, size); }
int file_io::truncate(int fd, off_t size) { return ::ftruncate(fd, size); }

QString system_error_text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool ends_inside_a_line(QFile& f)
{
    const qint64 size = f.size();
    char last = '\n';
    return size > 0 && f.seek(size - 1) && f.getChar(&last) && last != '\n';
}

file_io& system_file_io()
{
    static file_io io;
    return io;
}

log_file::log_file(int fd, QString path, file_io& io)
    : fd_(fd), path_(std::move(path)), encoded_path_(QFile::encodeName(path_)), io_(io)
{
    struct stat mine {};
    if (::fstat(fd_, &mine) == 0)
        identity_ = {mine.st_dev, mine.st_ino};
}

log_file::~log_file() { ::close(fd_); }

std::unique_ptr<log_file> log_file::open(const QString& path, creation how, file_io& io, QString& why)
{
    int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
    if (how == creation::new_file)
        flags |= O_CREAT | O_EXCL;
    else if (how == creation::either)
        flags |= O_CREAT;
    // A NUL would end the name early and open another file than the one meant.
    if (path.contains(QChar(u'\0'))) {
        why = QStringLiteral("the path holds a NUL");
        return nullptr;
    }
    const int fd = io.open(QFile::encodeName(path).constData(), flags, 0666);
    if (fd < 0) {
        why = system_error_text(errno);
        return nullptr;
    }
    return std::unique_ptr<log_file>(new log_file(fd, path, io));
}

log_file::outcome log_file::append(const QByteArray& bytes)
{
    const ssize_t n = io_.write(fd_, bytes.constData(), size_t(bytes.size()));
    if (n == bytes.size())
        return outcome::whole;
    if (n <= 0) {
        error_ = n < 0 ? system_error_text(errno) : QStringLiteral("nothing written");
        return outcome::none;
    }
    // Appended, so the part ends where the write left the offset: cut it off
    // again, unless another writer of the file has appended after it since.
    error_ = QStringLiteral("%1 of %2 bytes written").arg(n).arg(bytes.size());
    const off_t end_of_part = ::lseek(fd_, 0, SEEK_CUR);
    struct stat st {};
    if (end_of_part >= n && ::fstat(fd_, &st) == 0 && st.st_size == end_of_part &&
        io_.truncate(fd_, end_of_part - n) == 0)
        return outcome::none;
    return outcome::partial;
}

// Asked before every line, so one stat of the path is all it costs. A folder
// that cannot be searched just now is no proof that the file went.
bool log_file::still_at_path() const
{
    if (!identity_)
        return true;
    struct stat named {};
    if (::stat(encoded_path_.constData(), &named) != 0)
        return errno != ENOENT && errno != ENOTDIR;
    return identity_->first == named.st_dev && identity_->second == named.st_ino;
}

} // namespace vesk
