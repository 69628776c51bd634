#include "platform/profile_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>

namespace vesk {

namespace {

// Windows-1252 at 0x80..0x9F; its five unassigned bytes map to the C1 control
// of the same number, as Windows does, so every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

enum class encoding { utf8, cp1252 };

QString decode(const QByteArray& bytes, encoding enc)
{
    if (enc == encoding::utf8)
        return QString::fromUtf8(bytes);
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        text += QChar(b >= 0x80 && b < 0xA0 ? kCp1252High[b - 0x80] : char16_t(b));
    }
    return text;
}

// Empty when the text holds a character that Windows-1252 cannot show.
std::optional<QByteArray> encode(const QString& text, encoding enc)
{
    if (enc == encoding::utf8)
        return text.toUtf8();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += char(u);
            continue;
        }
        const auto* hit = std::find(kCp1252High.begin(), kCp1252High.end(), u);
        if (hit == kCp1252High.end())
            return std::nullopt;
        bytes += char(0x80 + (hit - kCp1252High.begin()));
    }
    return bytes;
}

bool is_utf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    (void)QString(decoder(bytes));
    return !decoder.hasError();
}

struct line {
    QByteArray bytes;  // as stored, without the line end
    QByteArray end;    // the line's own end ("\r\n", "\n" or "" for the last line)
    QString text;      // bytes decoded
};

// The file as lines of bytes, each with its text, in the file's own encoding: UTF-8
// when it is valid UTF-8, otherwise Windows-1252 (files written on Windows).
struct document {
    encoding enc = encoding::utf8;
    QList<line> lines;
};

document parse(const QByteArray& content)
{
    document doc;
    doc.enc = is_utf8(content) ? encoding::utf8 : encoding::cp1252;
    qsizetype start = 0;
    while (start < content.size()) {
        const qsizetype lf = content.indexOf('\n', start);
        if (lf < 0) {
            doc.lines.append({content.mid(start), QByteArray(), QString()});
        } else {
            qsizetype text_end = lf;
            if (text_end > start && content.at(text_end - 1) == '\r')
                --text_end;
            doc.lines.append({content.mid(start, text_end - start), content.mid(text_end, lf + 1 - text_end), QString()});
        }
        doc.lines.back().text = decode(doc.lines.back().bytes, doc.enc);
        if (lf < 0)
            break;
        start = lf + 1;
    }
    return doc;
}

// Sets a line's text in the file's encoding; a text that Windows-1252 cannot hold
// turns the whole file into UTF-8 first, so no character is lost.
void set_text(document& doc, line& l, const QString& text)
{
    std::optional<QByteArray> bytes = encode(text, doc.enc);
    if (!bytes) {
        doc.enc = encoding::utf8;
        for (line& other : doc.lines)
            other.bytes = other.text.toUtf8();
        bytes = text.toUtf8();
    }
    l.text = text;
    l.bytes = *bytes;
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
    int last_entry = -1;  // last non-blank line of the section
    int match = -1;
};

position find(const document& doc, const QString& section, const QString& key)
{
    position p;
    for (int i = 0; i < doc.lines.size(); ++i) {
        const QString& text = doc.lines[i].text;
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

} // namespace

profile_file::profile_file(QString path) : path_(std::move(path)) {}

QString profile_file::read(const QString& section, const QString& key, int max_chars) const
{
    QByteArray content;
    bool exists = false;
    if (!read_all(path_, &content, &exists) || !exists)
        return QString();
    const document doc = parse(content);
    const position p = find(doc, section, key);
    if (p.match < 0)
        return QString();
    QString raw;
    key_matches(doc.lines[p.match].text, key, &raw);
    return strip_value(raw).left(max_chars);
}

bool profile_file::write(const QString& section, const QString& key, const QString& value)
{
    if (holds_line_break(section) || holds_line_break(key) || holds_line_break(value) || key.trimmed().isEmpty())
        return false;

    QByteArray content;
    bool exists = false;
    if (!read_all(path_, &content, &exists))
        return false;

    document doc = parse(content);
    const position p = find(doc, section, key);
    const QByteArray crlf = QByteArrayLiteral("\r\n");
    if (p.match >= 0) {
        // Keep the spelling of the stored key.
        line& l = doc.lines[p.match];
        set_text(doc, l, l.text.left(l.text.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value);
    } else {
        int at = p.last_entry + 1;
        if (p.section_line < 0) {
            if (!doc.lines.isEmpty() && doc.lines.back().end.isEmpty())
                doc.lines.back().end = crlf;
            doc.lines.append({QByteArray(), crlf, QString()});
            set_text(doc, doc.lines.back(), QLatin1Char('[') + section.trimmed() + QLatin1Char(']'));
            at = doc.lines.size();
        } else if (doc.lines[p.last_entry].end.isEmpty()) {
            doc.lines[p.last_entry].end = crlf;
        }
        doc.lines.insert(at, {QByteArray(), crlf, QString()});
        set_text(doc, doc.lines[at], key.trimmed() + QLatin1Char('=') + value);
    }

    QByteArray out;
    for (const line& l : doc.lines)
        out += l.bytes + l.end;

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // It holds the stop password: owner-only at every write, also for a file
    // that was readable by others before.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (file.write(out) != out.size())
        return false;
    return file.commit();
}

} // namespace vesk
