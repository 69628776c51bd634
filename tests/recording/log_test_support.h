#pragma once

#include "support/file_bytes.h"

#include "core/chart_look.h"
#include "core/log_gate.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "platform/clock.h"
#include "recording/log_reports.h"
#include "recording/log_writer.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include <sys/stat.h>

namespace vesk::test {

inline QDateTime at(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// The lines after the header (or the whole file when it has none), without CR LF.
inline QStringList body_lines(const QString& path)
{
    QString text = QString::fromUtf8(file_bytes(path));
    const qsizetype end = text.indexOf(QLatin1String("<LOG>\r\n"));
    if (end >= 0)
        text.remove(0, end + 7);
    QStringList lines = text.split(QLatin1String("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline int header_count(const QString& path)
{
    return QString::fromUtf8(file_bytes(path)).count(QLatin1String("<HEADER>"));
}

// The system's calls, with a full disk and a refusing folder at the test's word.
class fault_io final : public file_io {
public:
    int open(const char* path, int flags, mode_t mode) override
    {
        if (refuse_opens) {
            errno = EACCES;
            return -1;
        }
        return file_io::open(path, flags, mode);
    }
    ssize_t write(int fd, const void* data, size_t size) override
    {
        if (space < 0)
            return file_io::write(fd, data, size);
        const size_t fits = std::min(size, size_t(space));
        if (fits == 0) {
            errno = ENOSPC;
            return -1;
        }
        const ssize_t n = file_io::write(fd, data, fits);
        space -= std::max<ssize_t>(n, 0);
        return n;
    }
    // What is cut off is free again.
    int truncate(int fd, off_t size) override
    {
        struct stat st {};
        if (!truncate_works || ::fstat(fd, &st) != 0) {
            errno = EPERM;
            return -1;
        }
        const int rc = file_io::truncate(fd, size);
        if (rc == 0 && space >= 0)
            space += st.st_size - size;
        return rc;
    }

    bool refuse_opens = false;
    qint64 space = -1; // bytes the disk still takes; -1: no limit
    bool truncate_works = true;
};

// What the operator was told.
class recorded_log_reports final : public log_reports {
public:
    void log_event(const QString& text) override { events << text; }
    void log_status(const QString& text) override { statuses << text; }
    QStringList events;
    QStringList statuses;
};

// The answer the channel's log request gives: open once the parameter frame
// after the channel start has arrived.
struct settable_log_gate final : log_gate {
    std::array<bool, kSensorCount> open{};
    bool log_open(int sensor) const override { return sensor >= 0 && sensor < kSensorCount && open[sensor]; }
};

// A log writer over a temporary folder, a settings file in it and a clock the test sets.
class log_test : public ::testing::Test {
protected:
    log_test() { writer.set_reports(&reports); }

    QString path(const QString& relative) const { return dir.filePath(relative); }

    // logpath is relative to the temporary folder and kept as given (with or without "/").
    void configure(int n, const QString& logpath, const QString& location)
    {
        ASSERT_TRUE(settings.write_ini(QStringLiteral("logpath %1").arg(n), dir.path() + QLatin1Char('/') + logpath));
        ASSERT_TRUE(settings.write_ini(QStringLiteral("location %1").arg(n), location));
    }

    // What the decoder does on the first parameter frame after a channel start.
    void start(int sensor)
    {
        gate.open[sensor] = false;
        writer.createlog(sensor);
        gate.open[sensor] = true;
    }

    QTemporaryDir dir;
    model m;
    settable_log_gate gate;
    settings_store settings{dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))};
    manual_clock clk{at(2025, 12, 13, 14, 5, 9)};
    default_chart_properties charts;
    fault_io io;
    recorded_log_reports reports;
    log_writer writer{m, gate, settings, clk, charts, io};
};

} // namespace vesk::test
