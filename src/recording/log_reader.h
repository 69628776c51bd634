#pragma once

#include "core/log_sinks.h"
#include "core/sensor_rec.h"
#include "recording/log_format.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QTime>

#include <array>
#include <vector>

namespace vesk {

// When a line of a log was written: the log's date, carried past midnight,
// and the line's own time.
struct log_time {
    QDate date;
    QTime time;
};

// An entry type as a log's header defines it: a value shows as the logged
// number times scale, in unit.
struct log_entry {
    QString name;
    QString unit; // without the blanks around it
    double scale = 1;
};

// How a CSV column of the entry type is titled: "Speed [RPM /10]", or the name
// alone without a unit.
QString column_title(const log_entry& e);

// The entry types T1..T8 of a log, from its header or, where the header does
// not define one whole, the program's own (the speed as logged, in rpm).
struct log_layout {
    std::array<log_entry, log_format::kEntryTypes.size()> entries;
    const log_entry& entry(int type) const { return entries.at(static_cast<std::size_t>(type - 1)); }
};

using measurement_values = std::array<double, log_format::kMeasurementTypes.size()>;

// What a log holds, in the order of its lines.
class log_items {
public:
    virtual ~log_items() = default;
    // Once, before every other item.
    virtual void begin(const log_layout& layout) = 0;
    // A REC1 line: its values as logged, in the order of kMeasurementTypes.
    virtual void measurement(const log_time& t, const measurement_values& values) = 0;
    // A REC2 (thermo_profile) or REC3 (speed_profile) line.
    virtual void cycle_profile(record_kind kind, const log_time& t, const profile& samples) = 0;
    // A comment, or a note (a test-signal change).
    virtual void comment(const log_time& t, bool note, const QString& text) = 0;
};

struct log_problem {
    qint64 line = 0; // from 1; 0: the file as a whole
    QString text;
};

// Reads a measurement log from bytes in any pieces and hands on every whole
// line it understands. A log may be cut by a full disk, lack its header or
// part of it, or hold junk: each line that is not whole and right is skipped
// and told as a problem; the lines around it are read. The date comes from
// the header, else from the file name; a time more than 12 hours before the
// line before it is on the next day (a smaller step back is the clock set
// back, on the same day).
class log_reader {
public:
    static constexpr qsizetype kMaxLineBytes = 64 * 1024; // a profile line is some 3 KiB
    static constexpr std::size_t kKeptProblems = 20;
    static constexpr int kNextDayStepSeconds = 12 * 3600;

    enum class verdict {
        log,       // what was whole is handed on
        not_a_log, // neither a header nor a line of a log: nothing handed on
        no_date,   // neither the header nor the file name gives the date: nothing handed on
    };

    // file_name: the log's name, whose leading yyyymmdd stands in for a missing header date.
    log_reader(const QString& file_name, log_items& items);

    void feed(QByteArrayView bytes);
    // After the last bytes; a last line without its line end is read too.
    void finish();

    verdict result() const { return verdict_; }
    // The first kKeptProblems problems, by line.
    const std::vector<log_problem>& problems() const { return problems_; }
    qint64 problem_count() const { return problem_count_; }

private:
    enum class part { start, header, body, later_header, ended };
    struct entry_parts {
        QString name, unit;
        double scale = 0;
        bool named = false, has_unit = false, scaled = false;
    };

    void take_line(QByteArray bytes, bool ended);
    void header_line(const QString& line);
    void end_header();
    bool begun();
    bool body_line(const QString& line, bool ended);
    bool timed(const QString& text, log_time& t);
    void problem(const QString& text) { problem_at(line_, text); }
    void problem_at(qint64 line, const QString& text);

    QString file_name_;
    log_items& items_;
    part part_ = part::start;
    verdict verdict_ = verdict::log;
    QByteArray pending_;
    bool overlong_ = false;
    qint64 line_ = 0;

    // the header as read so far
    bool header_tag_ = false;
    QDate header_date_;
    int open_entry_ = 0; // the Tn block being read
    std::array<entry_parts, log_format::kEntryTypes.size()> entries_;
    log_layout layout_;
    bool begun_ = false;

    // the date carried past midnight
    QDate date_;
    int last_seconds_ = -1;
    bool evidence_ = false; // a line that only a log holds

    std::vector<log_problem> problems_;
    qint64 problem_count_ = 0;
};

} // namespace vesk
