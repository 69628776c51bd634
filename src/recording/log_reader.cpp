/*
 * Parses the bytes of a measurement log into calls on a log_items receiver, checking each line and
 * collecting problems rather than stopping. feed cuts the bytes into lines, which may span calls.
 * take_line drives a state machine from start through header to body, with later_header for a
 * second log appended to the first, and ended once no date can be found. Header lines fill
 * entries_ and header_date_, which end_header turns into layout_. The first record with a valid
 * time calls begun, which fixes the date and calls items_.begin once, before any item. finish must
 * come last.
 */
#include "recording/log_reader.h"

#include "platform/line_text.h"
#include "recording/log_header.h"

#include <QFileInfo>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace vesk {

namespace {

// Far beyond the program's own (at most 5), and small enough that no value times it overflows.
constexpr double kLargestScale = 1e6;

bool all_digits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// "-12", "250", ".5", "1.5e+14": what the log's writers make of a number; no
// blanks, no "inf" or "nan", and well below where a scale could overflow it.
bool number_of(QStringView s, double& v)
{
    constexpr double kLargest = 1e15;
    qsizetype i = s.startsWith(u'-') ? 1 : 0;
    qsizetype digits = 0;
    auto run = [&] {
        const qsizetype from = i;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9')
            ++i;
        return i - from;
    };
    digits += run();
    if (i < s.size() && s[i] == u'.') {
        ++i;
        digits += run();
    }
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
            ++i;
        if (run() == 0)
            return false;
    }
    if (i != s.size())
        return false;
    bool ok = false;
    v = s.toDouble(&ok);
    return ok && std::abs(v) < kLargest;
}

// Whole numbers only: an optional minus and one to ten digits, range-checked in 64 bits.
// "2147483648" passes the length test but fails the range, while "-2147483648" is taken.
bool sample_of(QStringView s, std::int32_t& v)
{
    const QStringView digits = s.startsWith(u'-') ? s.mid(1) : s;
    if (!all_digits(digits) || digits.size() > 10)
        return false;
    const qint64 n = s.toLongLong();
    if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        return false;
    v = static_cast<std::int32_t>(n);
    return true;
}

// "hh:mm:ss"
bool time_of(QStringView s, QTime& t)
{
    if (s.size() != 8 || s[2] != u':' || s[5] != u':')
        return false;
    const QStringView h = s.mid(0, 2), m = s.mid(3, 2), sec = s.mid(6, 2);
    if (!all_digits(h) || !all_digits(m) || !all_digits(sec))
        return false;
    t = QTime(h.toInt(), m.toInt(), sec.toInt());
    return t.isValid();
}

// "yyyymmdd"
QDate date_of(QStringView s)
{
    if (s.size() != 8 || !all_digits(s))
        return {};
    return QDate(s.mid(0, 4).toInt(), s.mid(4, 2).toInt(), s.mid(6, 2).toInt());
}

// The date a log's name begins with: yyyymmdd, the hour in hourly logs, then the infix.
QDate file_date(const QString& file_name)
{
    // Only the file name counts, not its folder. With the infix at 10, the two digits before it
    // must be an hour from 00 to 23. "20261215Ov_A.xlg" and "2026121513Ov_A.xlg" both give
    // 2026-12-15, while "2026121524Ov_A.xlg" gives none.
    const QString name = QFileInfo(file_name).fileName();
    const qsizetype infix = name.indexOf(QLatin1String(log_format::kNameInfix));
    if (infix != 8 && infix != 10)
        return {};
    if (infix == 10 && (!all_digits(QStringView(name).mid(8, 2)) || name.mid(8, 2).toInt() > 23))
        return {};
    return date_of(QStringView(name).left(8));
}

bool holds_control(QStringView s)
{
    for (const QChar c : s)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

bool tag_name(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_')
            return false;
    return true;
}

// "T1".."T8": the entry type's number; 0 otherwise.
int entry_number(QStringView tag)
{
    if (tag.size() != 2 || tag[0] != u'T')
        return 0;
    const int n = tag[1].unicode() - u'0';
    return n >= 1 && n <= static_cast<int>(log_format::kEntryTypes.size()) ? n : 0;
}

// "<REC1> ": with its blank, so the header's "<REC1><LINEAR>" is none.
QString record_start(const char* name) { return QLatin1Char('<') + QLatin1String(name) + QLatin1String("> "); }

enum class line_kind { other, measurement, thermo_profile, speed_profile, comment, note };

line_kind kind_of(const QString& line)
{
    if (line.startsWith(record_start(log_format::kMeasurementTag)))
        return line_kind::measurement;
    if (line.startsWith(record_start(log_format::kThermoProfileTag)))
        return line_kind::thermo_profile;
    if (line.startsWith(record_start(log_format::kSpeedProfileTag)))
        return line_kind::speed_profile;
    if (line.startsWith(QLatin1String(log_format::kCommentOpen)))
        return line_kind::comment;
    if (line.startsWith(QLatin1String(log_format::kNoteOpen)))
        return line_kind::note;
    return line_kind::other;
}

const char* name_of(line_kind kind)
{
    switch (kind) {
    case line_kind::measurement:
        return log_format::kMeasurementTag;
    case line_kind::thermo_profile:
        return log_format::kThermoProfileTag;
    case line_kind::speed_profile:
        return log_format::kSpeedProfileTag;
    case line_kind::comment:
        return "comment";
    case line_kind::note:
        return "note";
    case line_kind::other:
        break;
    }
    return "";
}

QString end_tag(line_kind kind) { return QStringLiteral("</") + QLatin1String(name_of(kind)) + u'>'; }

bool opens_header(const QString& line)
{
    const QString t = line.trimmed();
    return t.startsWith(QLatin1String("<?xml")) || t.startsWith(QLatin1String("<!DOCTYPE")) ||
           t == QLatin1String("<HEADER>");
}

log_layout program_layout()
{
    // The layout of a log without a header. Units are trimmed ("  % alarm" becomes "% alarm") and
    // Speed's null unit becomes "RPM". The scale is parsed from the table's text, or is 1 where
    // there is none, so Tvoltage gets "mV x50" and 0.5.
    log_layout layout;
    for (const log_format::entry_type& t : log_format::kEntryTypes) {
        log_entry& e = layout.entries.at(static_cast<std::size_t>(t.number - 1));
        e.name = QString::fromLatin1(t.name);
        e.unit = QString::fromLatin1(t.unit ? t.unit : log_format::kPlainSpeedUnit).trimmed();
        double scale = 1;
        e.scale = t.scale && number_of(QString::fromLatin1(t.scale), scale) ? scale : 1;
    }
    return layout;
}

} // namespace

QString column_title(const log_entry& e)
{
    // E.g. "Tvoltage [mV x50]"; an entry with an empty unit, such as "Angular Signal", is titled
    // by its name alone.
    return e.unit.isEmpty() ? e.name : e.name + QStringLiteral(" [") + e.unit + u']';
}

// Starting from the program's layout lets a log without a header, or with incomplete entries,
// still get columns.
log_reader::log_reader(const QString& file_name, log_items& items)
    : file_name_(file_name), items_(items), layout_(program_layout())
{
}

void log_reader::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size()) {
        const void* found = std::memchr(bytes.data() + at, '\n', static_cast<std::size_t>(bytes.size() - at));
        const qsizetype end = found ? static_cast<const char*>(found) - bytes.data() : bytes.size();
        // pending_ carries a line across calls. At most room + 1 bytes are copied, so a line one
        // byte over kMaxLineBytes is noticed without copying the rest. Its later bytes are dropped
        // up to its newline, where take_line reports it once.
        if (!overlong_) {
            const qsizetype room = kMaxLineBytes - pending_.size();
            pending_.append(bytes.data() + at, std::min(end - at, room + 1));
            if (pending_.size() > kMaxLineBytes) {
                overlong_ = true;
                pending_.clear();
            }
        }
        if (!found)
            break;
        take_line(std::exchange(pending_, {}), true);
        at = end + 1;
    }
}

void log_reader::finish()
{
    // A last line without a newline is passed with ended false. overlong_ alone also needs this
    // call, so that the skipped line gets reported.
    if (!pending_.isEmpty() || overlong_)
        take_line(std::exchange(pending_, {}), false);
    // An unclosed first header is still turned into the layout; an unclosed later header changes
    // nothing, as no line follows it.
    if (part_ == part::header) {
        problem(QStringLiteral("the file ends inside the header"));
        end_header();
    } else if (part_ == part::later_header) {
        part_ = part::body;
    }
    // Only a <HEADER> tag in the first header or a well-formed body line sets evidence_. Without
    // it, all problems collected so far are replaced by one, so a foreign file gives a single
    // line.
    if (!evidence_) {
        verdict_ = verdict::not_a_log;
        problems_ = {{0, QStringLiteral("not a measurement log: no header and no record, comment or note line; "
                                        "nothing converted")}};
        problem_count_ = 1;
        return;
    }
    // A log with a header but no timed record still calls begun here, so the receiver writes its
    // table headings, or the missing date is told.
    if (verdict_ == verdict::log)
        begun();
}

void log_reader::take_line(QByteArray bytes, bool ended)
{
    // Every line is counted, blank, skipped and overlong ones too, including those after
    // part::ended.
    ++line_;
    if (overlong_) {
        overlong_ = false;
        problem(QStringLiteral("a line of more than %1 bytes, skipped").arg(kMaxLineBytes));
        return;
    }
    if (part_ == part::ended)
        return;
    if (line_ == 1 && bytes.startsWith("\xEF\xBB\xBF")) // an editor's byte order mark
        bytes.remove(0, 3);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    const QString line = decode_line(bytes);
    if (line.trimmed().isEmpty())
        return;

    switch (part_) {
    case part::start:
        if (opens_header(line)) {
            part_ = part::header;
            header_line(line);
        } else if (kind_of(line) != line_kind::other) {
            problem(QStringLiteral("no header: the date comes from the file name, the columns are the program's own"));
            part_ = part::body;
            body_line(line, ended);
        } else {
            problem(QStringLiteral("not a line of a measurement log, skipped"));
        }
        return;
    case part::header:
    case part::later_header:
        // A body line also ends the header, with a problem, and is then read as body, so a missing
        // <LOG> loses no record.
        if (line.trimmed() == QLatin1String(log_format::kLogStart)) {
            end_header();
        } else if (kind_of(line) != line_kind::other) {
            problem(QStringLiteral("the header ends without %1").arg(QLatin1String(log_format::kLogStart)));
            end_header();
            body_line(line, ended);
        } else {
            header_line(line);
        }
        return;
    case part::body:
        if (opens_header(line)) {
            // A second header is read only for its date. header_date_ is cleared so that an
            // undated one keeps the current date.
            problem(QStringLiteral("a second header: another log follows; its entry types are not read"));
            part_ = part::later_header;
            header_date_ = {};
            header_line(line);
        } else {
            body_line(line, ended);
        }
        return;
    case part::ended:
        return;
    }
}

void log_reader::header_line(const QString& line)
{
    const QString t = line.trimmed();
    if ((t.startsWith(QLatin1String("<?xml")) && t.endsWith(QLatin1String("?>"))) ||
        (t.startsWith(QLatin1String("<!DOCTYPE")) && t.endsWith(u'>')))
        return;
    const qsizetype close = t.indexOf(u'>');
    if (!t.startsWith(u'<') || close < 0 || !t.endsWith(u'>') || holds_control(t)) {
        problem(QStringLiteral("a damaged header line, skipped"));
        return;
    }
    const QStringView name = QStringView(t).mid(1, close - 1);
    if (close == t.size() - 1) { // a tag on its own
        const bool closing = name.startsWith(u'/');
        const QStringView bare = closing ? name.mid(1) : name;
        if (!tag_name(bare)) {
            problem(QStringLiteral("a damaged header line, skipped"));
        } else if (bare == QLatin1String("HEADER")) {
            header_tag_ = true;
        } else if (const int n = entry_number(bare)) {
            open_entry_ = closing ? 0 : n;
        }
        return;
    }
    const QString end = QStringLiteral("</") + name.toString() + u'>';
    if (!tag_name(name) || !t.endsWith(end)) {
        problem(QStringLiteral("a damaged header line, skipped"));
        return;
    }
    const QString value = t.mid(close + 1, t.size() - close - 1 - end.size());

    // Inside an entry only NAME, UNIT and SCALE are read. A blank NAME does not count, an empty
    // UNIT does, and a SCALE counts only when 0 < scale ≤ kLargestScale.
    if (open_entry_ > 0) {
        entry_parts& e = entries_.at(static_cast<std::size_t>(open_entry_ - 1));
        if (name == QLatin1String("NAME")) {
            e.name = value.trimmed();
            e.named = !e.name.isEmpty();
        } else if (name == QLatin1String("UNIT")) {
            e.unit = value.trimmed();
            e.has_unit = true;
        } else if (name == QLatin1String("SCALE")) {
            e.scaled = number_of(value.trimmed(), e.scale) && e.scale > 0 && e.scale <= kLargestScale;
            if (!e.scaled)
                problem(QStringLiteral("the scale of T%1 is no factor: \"%2\"").arg(open_entry_).arg(value));
        }
        return;
    }
    if (name == QLatin1String(log_format::kDateField)) {
        header_date_ = date_of(value.trimmed());
        if (!header_date_.isValid())
            problem(QStringLiteral("a damaged log date: \"%1\"").arg(value));
        return;
    }
    // Any other field is checked only against the structure lines. A line whose tag names a record
    // kind but whose text differs from record_structure in any character, blanks included, is
    // reported.
    for (const record_kind kind : {record_kind::measurement, record_kind::thermo_profile, record_kind::speed_profile}) {
        const QString structure = record_structure(kind);
        if (structure.startsWith(QLatin1Char('<') + name.toString() + u'>') && t != structure)
            problem(QStringLiteral("the header names other entry types for %1; its lines are read as the program "
                                   "writes them")
                        .arg(name.toString()));
    }
}

void log_reader::end_header()
{
    // A later header changes only the date. Resetting last_seconds_ keeps the first time under the
    // new date from counting as a step into the next day.
    const bool later = part_ == part::later_header;
    part_ = part::body;
    open_entry_ = 0;
    if (later) {
        if (header_date_.isValid()) {
            date_ = header_date_;
            last_seconds_ = -1;
        }
        return;
    }
    if (header_tag_)
        evidence_ = true;
    if (!header_date_.isValid())
        problem(file_date(file_name_).isValid()
                    ? QStringLiteral("the header gives no log date: it comes from the file name")
                    : QStringLiteral("the header gives no log date"));

    const log_layout own = program_layout();
    // An entry replaces the program's own only when its NAME, UNIT and SCALE were all read, so T1,
    // which the program writes without a SCALE, keeps its own layout.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const entry_parts& e = entries_[i];
        if (e.named && e.has_unit && e.scaled)
            layout_.entries[i] = {e.name, e.unit, e.scale};
    }
    QStringList types, columns;
    // Only the measurement types, which become the CSV columns, are reported when incomplete. Each
    // is named with the program's title, e.g. T6 with "Tvoltage [mV x50]".
    for (const int type : log_format::kMeasurementTypes) {
        const entry_parts& e = entries_.at(static_cast<std::size_t>(type - 1));
        if (e.named && e.has_unit && e.scaled)
            continue;
        types << QStringLiteral("T%1").arg(type);
        columns << u'"' + column_title(own.entry(type)) + u'"';
    }
    if (!types.isEmpty())
        problem(QStringLiteral("the header does not define %1 whole; the program's own columns stand in: %2")
                    .arg(types.join(u' '), columns.join(QStringLiteral(", "))));
}

bool log_reader::begun()
{
    if (begun_)
        return true;
    if (part_ == part::ended)
        return false;
    date_ = header_date_.isValid() ? header_date_ : file_date(file_name_);
    if (!date_.isValid()) {
        verdict_ = verdict::no_date;
        problem_at(0, QStringLiteral("no date: neither a header nor the file name (yyyymmdd%1...) gives it; "
                                     "nothing converted")
                          .arg(QLatin1String(log_format::kNameInfix)));
        part_ = part::ended;
        return false;
    }
    begun_ = true;
    items_.begin(layout_);
    return true;
}

bool log_reader::timed(const QString& text, log_time& t)
{
    if (!time_of(text, t.time))
        return false;
    if (!begun())
        return false;
    // A time more than kNextDayStepSeconds earlier than the previous line's moves the date on by
    // one day. For example, 23:59:50 followed by 00:00:05 is a step back of 86385 seconds.
    const int seconds = t.time.msecsSinceStartOfDay() / 1000;
    if (last_seconds_ >= 0 && last_seconds_ - seconds > kNextDayStepSeconds)
        date_ = date_.addDays(1);
    last_seconds_ = seconds;
    t.date = date_;
    return true;
}

bool log_reader::body_line(const QString& line, bool ended)
{
    const line_kind kind = kind_of(line);
    bool whole = false;
    switch (kind) {
    case line_kind::measurement: {
        // Fields are split on blanks with empty ones dropped, so "<REC1> 13:04:05 12 250 .5 1 1
        // </REC1>" gives eight fields: the tag, the time, five values and the end tag.
        const QList<QStringView> f = QStringView(line).split(u' ', Qt::SkipEmptyParts);
        measurement_values values{};
        QTime time;
        whole = f.size() == qsizetype(values.size()) + 3 && f.last() == end_tag(kind) && time_of(f[1], time);
        for (std::size_t i = 0; whole && i < values.size(); ++i)
            whole = number_of(f[qsizetype(i) + 2], values[i]);
        if (whole) {
            // A well-formed line is evidence even when timed fails for want of a date; begun has
            // already told that failure once.
            evidence_ = true;
            log_time t;
            if (timed(f[1].toString(), t))
                items_.measurement(t, values);
        }
        break;
    }
    case line_kind::thermo_profile:
    case line_kind::speed_profile: {
        const QList<QStringView> f = QStringView(line).split(u' ', Qt::SkipEmptyParts);
        profile samples{};
        QTime time;
        whole = f.size() == kProfileSamples + 3 && f.last() == end_tag(kind) && time_of(f[1], time);
        for (int i = 0; whole && i < kProfileSamples; ++i)
            whole = sample_of(f[i + 2], samples[static_cast<std::size_t>(i)]);
        if (whole) {
            evidence_ = true;
            log_time t;
            if (timed(f[1].toString(), t))
                items_.cycle_profile(kind == line_kind::thermo_profile ? record_kind::thermo_profile
                                                                       : record_kind::speed_profile,
                                     t, samples);
        }
        break;
    }
    case line_kind::comment:
    case line_kind::note: {
        // "<!-- hh:mm:ss text -->"; the text may be empty
        static_assert(sizeof(log_format::kCommentOpen) == sizeof(log_format::kNoteOpen));
        // Both openers have the same length, so one offset serves comments and notes. "<!--
        // 13:04:05  -->" leaves rest as "13:04:05  -->", 13 characters, with an empty text.
        const QStringView rest = QStringView(line).mid(qstrlen(log_format::kCommentOpen));
        const QLatin1String close(log_format::kCommentClose);
        QTime time;
        whole =
            rest.size() >= 9 + close.size() && time_of(rest.left(8), time) && rest[8] == u' ' && rest.endsWith(close);
        const QStringView text = whole ? rest.mid(9, rest.size() - 9 - close.size()) : QStringView();
        whole = whole && !holds_control(text);
        if (whole) {
            evidence_ = true;
            log_time t;
            if (timed(rest.left(8).toString(), t))
                items_.comment(t, kind == line_kind::note, text.toString());
        }
        break;
    }
    case line_kind::other:
        // Returning here gives the line this one problem and not the damaged-line one as well.
        problem(QStringLiteral("not a line of a measurement log, skipped"));
        return false;
    }
    // ended is false only for a last line without a newline, which is told as the file ending
    // inside it.
    if (!whole)
        problem(ended ? QStringLiteral("a damaged %1 line, skipped").arg(QLatin1String(name_of(kind)))
                      : QStringLiteral("the file ends inside this %1 line, skipped").arg(QLatin1String(name_of(kind))));
    return whole;
}

void log_reader::problem_at(qint64 line, const QString& text)
{
    ++problem_count_;
    // Every problem is counted, but only the first kKeptProblems keep their text.
    if (problems_.size() < kKeptProblems)
        problems_.push_back({line, text});
}

} // namespace vesk
