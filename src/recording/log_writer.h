#pragma once

#include "core/chart_look.h"
#include "core/log_sinks.h"

#include <QDateTime>
#include <QFile>
#include <QString>

#include <array>
#include <memory>

namespace vesk {

struct model;
class settings_store;
class clock;

// The measurement logs: one file per sensor and day (or hour with log_mode 1)
// in the folder "logpath n" + "location n". Each line reaches the operating
// system as soon as it is written, and an existing file is only appended to.
// No call throws: a line for a log that is not open is dropped.
class log_writer final : public record_sink, public log_closer {
public:
    log_writer(model& m, settings_store& settings, const clock& clk, const chart_properties& charts);
    ~log_writer() override;
    log_writer(const log_writer&) = delete;
    log_writer& operator=(const log_writer&) = delete;

    // Opens (appending) or creates the sensor's file for the current day or
    // hour and writes "Log Started"; a new file gets the header first.
    void createlog(int sensor) override;
    // "Measure Stopped", then the file is closed; log_state stays as it is.
    void closelog(int sensor) override;

    // kind is the frame type as text (" 1", " 3", " 4"): REC1, REC2, REC3.
    void write_log_record(int sensor, const QString& kind) override;
    void write_log_comment(int sensor, const QString& text);
    void write_log_note(int sensor, const QString& text) override;
    void write_log_header(int sensor);

    bool is_open(int sensor) const;
    // The full path of the sensor's open file; empty when closed.
    QString open_path(int sensor) const;

private:
    struct open_log {
        std::unique_ptr<QFile> file;
        QString key;  // the day (or day and hour) the file belongs to
    };

    QString key_of(const QDateTime& t) const;
    bool gate(int sensor) const;
    void roll_over_stale_logs(const QDateTime& now);
    void open(int sensor, const QDateTime& now);
    void close(int sensor);
    void write_line(int sensor, const QString& line);
    void write_bytes(int sensor, const QByteArray& bytes);

    model& m_;
    settings_store& settings_;
    const clock& clk_;
    const chart_properties& charts_;
    std::array<open_log, 4> logs_;
};

} // namespace vesk
