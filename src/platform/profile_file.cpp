#include "platform/profile_file.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace vesk {

namespace {

struct line {
    QString text;
    QString end;  // the line's own end ("\r\n", "\n" or "" for the last line)
};

QList<line> split_lines(const QString& content)
{
    QList<line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype lf = content.indexOf(QLatin1Char('\n'), start);
        if (lf < 0) {
            lines.append({content.mid(start), QString()});
            break;
        }
        qsizetype text_end = lf;
        if (text_end > start && content.at(text_end - 1) == QLatin1Char('\r'))
            --text_end;
        lines.append({content.mid(start, text_end - start), content.mid(text_end, lf + 1 - text_end)});
        start = lf + 1;
    }
    return lines;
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

bool read_all(const QString& path, QString* content, bool* exists)
{
    QFile f(path);
    *exists = f.exists();
    if (!*exists)
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *content = QString::fromUtf8(f.readAll());
    return true;
}

} // namespace

profile_file::profile_file(QString path) : path_(std::move(path)) {}

QString profile_file::read(const QString& section, const QString& key, int max_chars) const
{
    QString content;
    bool exists = false;
    if (!read_all(path_, &content, &exists) || !exists)
        return QString();
    bool in_section = false;
    for (const line& l : split_lines(content)) {
        const QString name = section_of(l.text);
        if (!name.isNull()) {
            in_section = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            continue;
        }
        QString raw;
        if (in_section && key_matches(l.text, key, &raw))
            return strip_value(raw).left(max_chars);
    }
    return QString();
}

bool profile_file::write(const QString& section, const QString& key, const QString& value)
{
    if (holds_line_break(section) || holds_line_break(key) || holds_line_break(value) || key.trimmed().isEmpty())
        return false;

    QString content;
    bool exists = false;
    if (!read_all(path_, &content, &exists))
        return false;

    QList<line> lines = split_lines(content);
    const QString crlf = QStringLiteral("\r\n");
    int section_line = -1;
    int last_entry = -1;  // last non-blank line of the section
    int match = -1;
    bool in_section = false;
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = section_of(lines[i].text);
        if (!name.isNull()) {
            if (section_line >= 0 && in_section)
                break;  // first matching section only
            in_section = name.compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            if (in_section) {
                section_line = i;
                last_entry = i;
            }
            continue;
        }
        if (!in_section)
            continue;
        if (!lines[i].text.trimmed().isEmpty())
            last_entry = i;
        if (key_matches(lines[i].text, key, nullptr)) {
            match = i;
            break;
        }
    }

    if (match >= 0) {
        // Keep the spelling of the stored key.
        const QString& text = lines[match].text;
        lines[match].text = text.left(text.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + value;
    } else {
        const line entry{key.trimmed() + QLatin1Char('=') + value, crlf};
        if (section_line < 0) {
            if (!lines.isEmpty() && lines.back().end.isEmpty())
                lines.back().end = crlf;
            lines.append({QLatin1Char('[') + section.trimmed() + QLatin1Char(']'), crlf});
            lines.append(entry);
        } else {
            if (lines[last_entry].end.isEmpty())
                lines[last_entry].end = crlf;
            lines.insert(last_entry + 1, entry);
        }
    }

    QString out;
    for (const line& l : lines)
        out += l.text + l.end;

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!exists)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = out.toUtf8();
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

} // namespace vesk
