/*
 * Keeps the new content of a file in a journal of its own in a folder, so that an overwrite cut
 * short can be finished later. begin writes a header line and two length-prefixed fields, the
 * file's encoded path and the content. commit then appends a SHA-256 hex line over that body and
 * syncs the journal and its folder. pending reads the journal back and hands out the content only
 * when the checksum, header, both fields and the path all match; remove closes any open descriptor
 * and unlinks the journal. begin must come before commit, as fd_ and body_ carry the state between
 * them.
 */
#include "platform/profile_journal.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vesk {

namespace {

constexpr char kMagic[] = "settings journal 1\n";
constexpr char kSumTag[] = "sha256 ";
// Length of the trailing checksum line: "sha256 " is 7 bytes (sizeof counts the NUL, hence the
// -1), plus 64 hex digits, plus the newline, which makes 72. pending cuts exactly this many bytes
// off the end.
constexpr qsizetype kSumLineSize = sizeof(kSumTag) - 1 + 64 + 1;

QByteArray checksum(const QByteArray& body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex();
}

// "name <size>\n" + the bytes + "\n": a path or a content may hold any byte.
QByteArray field(const char* name, const QByteArray& value)
{
    return QByteArray(name) + ' ' + QByteArray::number(value.size()) + '\n' + value + '\n';
}

// Reads one field written by field() at offset at and moves at past its closing newline. Example:
// for the body "file 3\nabc\n" (11 bytes) at 0, lf is 6 and size is 3, which passes 3 <= 11-6-2;
// body[10] is '\n', at becomes 11 and "abc" is returned.
std::optional<QByteArray> take_field(const QByteArray& body, qsizetype& at, const char* name)
{
    const QByteArray head = QByteArray(name) + ' ';
    if (body.mid(at, head.size()) != head)
        return std::nullopt;
    const qsizetype lf = body.indexOf('\n', at + head.size());
    if (lf < 0)
        return std::nullopt;
    bool ok = false;
    const qsizetype size = body.mid(at + head.size(), lf - at - head.size()).toLongLong(&ok);
    // The bound leaves room for the content plus its closing newline, so body.at(lf + 1 + size)
    // stays in range; a negative or non-numeric size is refused.
    if (!ok || size < 0 || size > body.size() - lf - 2 || body.at(lf + 1 + size) != '\n')
        return std::nullopt;
    at = lf + 1 + size + 1;
    return body.mid(lf + 1, size);
}

// Loops over partial writes and retries on EINTR; a zero-byte or failing write ends it with false.
bool write_all(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// A new or removed journal outlasts a power cut only with its folder entry.
bool sync_folder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

// The journal is named by the first 32 hex digits of the SHA-256 of the encoded file path. An
// empty folder leaves path_ empty, so begin fails and pending reports nothing.
profile_journal::profile_journal(const QString& folder, QString file) : folder_(folder), file_(std::move(file))
{
    if (folder_.isEmpty())
        return;
    const QByteArray hash = QCryptographicHash::hash(QFile::encodeName(file_), QCryptographicHash::Sha256).toHex();
    path_ = folder_ + u'/' + QString::fromLatin1(hash.left(32)) + QStringLiteral(".journal");
}

profile_journal::~profile_journal()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool profile_journal::begin(const QByteArray& content)
{
    if (path_.isEmpty())
        return false;
    // Only a folder made here is set to owner-only; an existing folder keeps its mode.
    const bool made = !QFileInfo::exists(folder_);
    if (!QDir().mkpath(folder_))
        return false;
    if (made)
        ::chmod(QFile::encodeName(folder_).constData(), S_IRWXU);
    // O_TRUNC drops any older journal, and O_NOFOLLOW refuses a symbolic link at the journal's
    // path. The creation mode applies only to a new file, which is why fchmod also sets owner-only
    // on an existing one.
    fd_ = ::open(QFile::encodeName(path_).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW,
                 S_IRUSR | S_IWUSR);
    if (fd_ < 0 || ::fchmod(fd_, S_IRUSR | S_IWUSR) != 0)
        return false;
    // body_ is kept so that commit can checksum exactly what was written.
    body_ = QByteArray(kMagic) + field("file", QFile::encodeName(file_)) + field("content", content);
    return write_all(fd_, body_);
}

bool profile_journal::commit()
{
    // The checksum goes in last, so a journal cut short before it fails the check in pending. The
    // folder is synced after the close so the new entry lasts too.
    if (fd_ < 0 || !write_all(fd_, kSumTag + checksum(body_) + '\n') || ::fsync(fd_) != 0)
        return false;
    ::close(fd_);
    fd_ = -1;
    return sync_folder(folder_);
}

profile_journal::found profile_journal::pending() const
{
    QFile f(path_);
    if (path_.isEmpty() || !f.exists())
        return {};
    // From here on, an unreadable, short or malformed journal still reports that it exists, but
    // with no content.
    found result{true, std::nullopt};
    if (!f.open(QIODevice::ReadOnly))
        return result;
    const QByteArray all = f.readAll();
    if (all.size() < kSumLineSize)
        return result;
    const QByteArray body = all.left(all.size() - kSumLineSize);
    if (all.mid(body.size()) != kSumTag + checksum(body) + '\n' || !body.startsWith(kMagic))
        return result;
    qsizetype at = qsizetype(std::strlen(kMagic));
    const std::optional<QByteArray> file = take_field(body, at, "file");
    std::optional<QByteArray> content = take_field(body, at, "content");
    // A field's own check passing is not enough: any bytes after the content field also reject the
    // journal.
    if (!file || !content || at != body.size())
        return result;
    if (*file != QFile::encodeName(file_))
        return {}; // another file's, by a clash of hashes: not ours to drop
    result.content = std::move(content);
    return result;
}

void profile_journal::remove()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    // The folder is synced only when the unlink succeeded.
    if (!path_.isEmpty() && ::unlink(QFile::encodeName(path_).constData()) == 0)
        sync_folder(folder_);
}

} // namespace vesk
