#include "platform/profile_file.h"

#include "platform/line_text.h"
#include "platform/settings_file_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <optional>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace vesk {

namespace {

struct line {
    QByteArray bytes; // as stored, without the line end
    QByteArray end;   // the line's own end ("\r\n", "\n" or "" for the last line)
    QString text;     // bytes decoded
};

QList<line> parse(const QByteArray& content)
{
    QList<line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = content.indexOf('\n', start);
        if (lf < 0) {
            lines.append({content.mid(start), QByteArray(), QString()});
        } else {
            qsizetype text_end = lf;
            if (text_end > start && content.at(text_end - 1) == '\r')
                --text_end;
            lines.append({content.mid(start, text_end - start), content.mid(text_end, lf + 1 - text_end), QString()});
        }
        lines.back().text = decode_line(lines.back().bytes);
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return lines;
}

// A line that is written is written as UTF-8; the others keep their bytes.
void set_text(line& l, const QString& text)
{
    l.text = text;
    l.bytes = text.toUtf8();
}

// The section name of a header line "[name]", or a null string for any other line.
QString section_of(const QString& text)
{
    const QString t = text.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    return t.mid(1, close - 1).trimmed();
}

// The key of an entry line, a null string for any other line.
QString key_of(const QString& text)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : text.left(eq).trimmed();
}

bool key_matches(const QString& text, const QString& key, QString* value)
{
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    if (text.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = text.mid(eq + 1);
    return true;
}

QString strip_value(QString v)
{
    v = v.trimmed();
    if (v.size() >= 2) {
        const QChar first = v.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && v.back() == first)
            v = v.mid(1, v.size() - 2);
    }
    return v;
}

bool holds_line_break(const QString& s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n')) || s.contains(QChar(0));
}

bool read_all(const QString& path, QByteArray* content, bool* exists)
{
    QFile f(path);
    *exists = f.exists();
    if (!*exists)
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *content = f.readAll();
    return true;
}

// Where a key lives: the first section of the name only (a later duplicate
// section is never read or written), and the first entry of the key in it.
struct position {
    int section_line = -1;
    int last_entry = -1; // last non-blank line of the section
    int match = -1;
};

position find(const QList<line>& lines, const QString& section, const QString& key)
{
    position p;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& text = lines[i].text;
        const QString name = section_of(text);
        if (!name.isNull()) {
            if (p.section_line >= 0)
                break;
            if (name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
                p.section_line = p.last_entry = i;
            continue;
        }
        if (p.section_line < 0)
            continue;
        if (!text.trimmed().isEmpty())
            p.last_entry = i;
        if (key_matches(text, key, nullptr)) {
            p.match = i;
            break;
        }
    }
    return p;
}

// The file a write goes to: the path itself, or for a symbolic link its target,
// but only a regular file in the link's own folder. A link elsewhere (or to a
// device, a folder, nowhere) is never written nor its target's mode changed.
std::optional<QString> write_target(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        // One name for the file however it is reached: its journal is named after it.
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return folder.isEmpty() ? info.absoluteFilePath() : folder + u'/' + info.fileName();
    }
    const QFileInfo target(info.canonicalFilePath()); // empty for a dangling link
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (target.filePath().isEmpty() || !target.isFile() || target.absolutePath() != folder)
        return std::nullopt;
    return target.filePath();
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Whether the folder of path refuses new files (so no temporary file can be
// made beside it), as opposed to a full disk or another passing failure.
bool folder_refuses_new_files(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (::faccessat(AT_FDCWD, folder.constData(), W_OK, AT_EACCESS) == 0)
        return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

// Atomic: a new file beside the old one replaces it. It holds the stop password:
// owner-only at every write, also for a file that was readable by others before.
// Nothing when the folder takes no new file.
std::optional<bool> replace(const QString& path, const QByteArray& out)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return folder_refuses_new_files(path) ? std::nullopt : std::optional<bool>(false);
    if (!file.setPermissions(kOwnerOnly))
        return false;
    if (file.write(out) != out.size())
        return false;
    return file.commit();
}

} // namespace

profile_file::profile_file(QString path, profile_file_options options)
    : path_(std::move(path)), options_(std::move(options))
{
}

QString profile_file::read(const QString& section, const QString& key, int max_chars) const
{
    QByteArray content;
    bool exists = false;
    if (!read_all(path_, &content, &exists) || !exists)
        return QString();
    const QList<line> lines = parse(content);
    const position p = find(lines, section, key);
    if (p.match < 0)
        return QString();
    QString raw;
    key_matches(lines[p.match].text, key, &raw);
    return strip_value(raw).left(max_chars);
}

QList<profile_duplicate> profile_file::duplicate_keys(const QString& section) const
{
    QByteArray content;
    bool exists = false;
    if (!read_all(path_, &content, &exists) || !exists)
        return {};
    const QList<line> lines = parse(content);
    QList<profile_duplicate> keys;
    QHash<QString, qsizetype> seen; // case-folded key -> its place in keys
    const int header = find(lines, section, QString()).section_line;
    for (int i = header + 1; header >= 0 && i < lines.size(); ++i) {
        const QString& text = lines[i].text;
        if (!section_of(text).isNull())
            break;
        const QString key = key_of(text);
        if (key.isEmpty() || key.startsWith(QLatin1Char(';')))
            continue;
        const QString folded = key.toCaseFolded();
        auto at = seen.constFind(folded);
        if (at == seen.cend()) {
            at = seen.insert(folded, keys.size());
            keys.append({key, 0});
        }
        ++keys[*at].count;
    }
    QList<profile_duplicate> duplicates;
    for (const profile_duplicate& d : keys)
        if (d.count > 1)
            duplicates.append(d);
    return duplicates;
}

bool profile_file::write(const QString& section, const QString& key, const QString& value)
{
    return write_all(section, {{key, value}});
}

namespace {

// Puts one entry into the parsed lines: in place, keeping the spelling of the
// stored key, or appended to the section, which is made when missing.
void put_entry(QList<line>& lines, const QString& section, const QString& key, const QString& value)
{
    const position p = find(lines, section, key);
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    if (p.match >= 0) {
        line& l = lines[p.match];
        set_text(l, l.text.left(l.text.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value);
        return;
    }
    int at = p.last_entry + 1;
    if (p.section_line < 0) {
        if (!lines.isEmpty() && lines.back().end.isEmpty())
            lines.back().end = crlf;
        lines.append({QByteArray(), crlf, QString()});
        set_text(lines.back(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
        at = lines.size();
    } else if (lines[p.last_entry].end.isEmpty()) {
        lines[p.last_entry].end = crlf;
    }
    lines.insert(at, {QByteArray(), crlf, QString()});
    set_text(lines[at], key.trimmed() + QLatin1Char('=') + value);
}

} // namespace

bool profile_file::takes(const QString& key, const QString& value)
{
    return !holds_line_break(key) && !holds_line_break(value) && !key.trimmed().isEmpty();
}

bool profile_file::write_all(const QString& section, const QList<std::pair<QString, QString>>& entries)
{
    if (holds_line_break(section))
        return false;
    for (const auto& [key, value] : entries)
        if (!takes(key, value))
            return false;
    const std::optional<QString> target = write_target(path_);
    if (!target)
        return false;
    const folder_lock lock(QFileInfo(*target).absolutePath(), options_.lock_wait);
    if (lock.result() == folder_lock::state::busy) {
        qCWarning(lc_settings_file).noquote()
            << *target << "is not written: another writer held it for" << options_.lock_wait.count() << "ms";
        return false;
    }
    if (lock.result() == folder_lock::state::unavailable && QFileInfo(*target).absoluteDir().exists())
        qCInfo(lc_settings_file).noquote() << *target << "is written without the lock of its folder";
    if (!finish_in_place_write(*target, options_.journal_folder, options_.after_step))
        return false;

    QByteArray content;
    bool exists = false;
    if (!read_all(*target, &content, &exists))
        return false;

    QList<line> lines = parse(content);
    for (const auto& [key, value] : entries)
        put_entry(lines, section, key, value);

    QByteArray out;
    for (const line& l : lines)
        out += l.bytes + l.end;

    if (const std::optional<bool> replaced = replace(*target, out))
        return *replaced;
    return write_in_place(*target, out, options_.journal_folder, options_.after_step);
}

bool profile_file::finish_interrupted_write()
{
    const std::optional<QString> target = write_target(path_);
    if (!target)
        return true;
    const folder_lock lock(QFileInfo(*target).absolutePath(), options_.lock_wait);
    // A writer that holds the lock finishes it first itself.
    return lock.result() == folder_lock::state::busy ||
           finish_in_place_write(*target, options_.journal_folder, options_.after_step);
}

} // namespace vesk
