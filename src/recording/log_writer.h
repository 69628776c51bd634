#pragma once

#include "core/chart_look.h"
#include "core/log_gate.h"
#include "core/log_sinks.h"
#include "recording/log_file.h"

#include <QDateTime>
#include <QString>

#include <array>
#include <memory>

namespace vesk {

struct model;
class settings_store;
class clock;

class log_reports;

// The measurement logs: one file per sensor and day (or hour with log_mode 1)
// in the folder "logpath n" + "location n", made with every level it lacks.
// Each line reaches the operating system as soon as it is written, in one
// write, and an existing file is only appended to. No call throws: a line for
// a log that is not open is dropped. A log that should be open but is not
// (its folder refused, its disk full) is opened again at a later write, at
// most every kRetrySeconds; a log file removed or replaced while open is
// opened afresh at the next write. The first failure of a run and the
// recovery are reported; a log has recovered only once it has taken every
// line for kRecoverySeconds. A failure within kQuietSeconds of the last
// recovery, and its own recovery, show in the status bar only, so a log that
// keeps failing and recovering does not flood the event lines.
class log_writer final : public record_sink, public log_closer {
public:
    static constexpr int kRetrySeconds = 5;
    // A line cut off on a full disk leaves room for a few short lines, which
    // a running sensor fills within seconds.
    static constexpr int kRecoverySeconds = 10;
    static constexpr int kQuietSeconds = 60;

    // Lines go only to a log that gate says is open.
    log_writer(const model& m, const log_gate& gate, settings_store& settings, const clock& clk,
               const chart_properties& charts, file_io& io = system_file_io());
    ~log_writer() override;
    log_writer(const log_writer&) = delete;
    log_writer& operator=(const log_writer&) = delete;

    // Opens (appending) or creates the sensor's file for the current day or
    // hour and writes "Log Started"; a new file gets the header first.
    void createlog(int sensor) override;
    // "Measure Stopped", then the file is closed; the gate stays as it is.
    void closelog(int sensor) override;

    // A kind that names no record writes nothing, but still rolls the day over.
    void write_log_record(int sensor, record_kind kind) override;
    void write_log_comment(int sensor, const QString& text);
    void write_log_note(int sensor, const QString& text) override;
    void write_log_header(int sensor);

    bool is_open(int sensor) const;
    // The full path of the sensor's open file; empty when closed.
    QString open_path(int sensor) const;
    // The name of the file last made or opened for the sensor (its header names it).
    const QString& logfile_name(int sensor) const { return logfile_name_[sensor]; }

    // Where failures and recoveries go; nowhere until set.
    void set_reports(log_reports* reports) { reports_ = reports; }

private:
    struct open_log {
        std::unique_ptr<log_file> file;
        QString key;            // the day (or day and hour) the file belongs to
        bool wanted = false;    // from createlog to closelog
        QDateTime last_try;     // of an open that failed
        bool failing = false;   // a failure is reported, its recovery not yet
        bool quiet = false;     // that failure went to the status bar only
        QDateTime taking_since; // while failing: the first whole line since the last failure
        QDateTime last_recovery;
        bool broken_line = false; // the file ends inside a line: the next one starts anew
    };

    QString key_of(const QDateTime& t) const;
    bool gate(int sensor) const;
    void prepare(int sensor, const QDateTime& now);
    void roll_over_stale_logs(const QDateTime& now);
    void try_open(int sensor, const QDateTime& now);
    bool open(int sensor, const QDateTime& now, QString& path, QString& why);
    void close(int sensor);
    void write_line(int sensor, const QString& line);
    void write_bytes(int sensor, const QByteArray& bytes);
    void failed(int sensor, const QString& path, const QString& why);
    void took_line(int sensor);
    void recovered(int sensor);

    const model& m_;
    const log_gate& gate_;
    settings_store& settings_;
    const clock& clk_;
    const chart_properties& charts_;
    file_io& io_;
    log_reports* reports_ = nullptr;
    std::array<open_log, 4> logs_;
    std::array<QString, 4> logfile_name_;
};

} // namespace vesk
