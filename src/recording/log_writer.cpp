#include "recording/log_writer.h"

#include "core/control_characters.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "platform/clock.h"
#include "recording/log_folder.h"
#include "recording/log_format.h"
#include "recording/log_header.h"
#include "recording/log_reports.h"
#include "recording/recording_debug.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vesk {

namespace {

bool valid_sensor(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

QString comment_line(const char* open, const QDateTime& t, const QString& text)
{
    return QLatin1String(open) + clock::time_text(t) + QLatin1Char(' ') + text +
           QLatin1String(log_format::kCommentClose);
}

QString comment_line(const QDateTime& t, const QString& text)
{
    return comment_line(log_format::kCommentOpen, t, text);
}

// tvoltage is a double that holds whole numbers; it is written like them.
QString plain(double v)
{
    if (std::isfinite(v) && v == std::trunc(v) && std::abs(v) < 1e15)
        return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

QString profile_line(const char* tag, const QDateTime& t, const profile& samples)
{
    QString line = QStringLiteral("<%1> ").arg(QLatin1String(tag)) + clock::time_text(t) + QLatin1Char(' ');
    for (const std::int32_t v : samples)
        line += QString::number(v) + QLatin1Char(' ');
    return line + QStringLiteral(" </%1>").arg(QLatin1String(tag));
}

// A location that names a path of its own would put the file outside the log folder.
bool escapes_folder(const QString& location)
{
    return location.contains(QLatin1Char('/')) || location == QLatin1String(".") || location == QLatin1String("..");
}

// A path as the operator can read it on one line: control characters as C escapes.
QString readable(const QString& path)
{
    QString out;
    for (const QChar c : path) {
        if (c.category() != QChar::Other_Control) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\0':
            out += QLatin1String("\\0");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        }
    }
    return out;
}

} // namespace

log_writer::log_writer(const model& m, const log_gate& gate, settings_store& settings, const clock& clk,
                       const chart_properties& charts, file_io& io)
    : m_(m), gate_(gate), settings_(settings), clk_(clk), charts_(charts), io_(io)
{
}

log_writer::~log_writer() = default;

bool log_writer::is_open(int sensor) const { return valid_sensor(sensor) && logs_[sensor].file != nullptr; }

QString log_writer::open_path(int sensor) const { return is_open(sensor) ? logs_[sensor].file->path() : QString(); }

QString log_writer::key_of(const QDateTime& t) const
{
    QString key = t.date().toString(QStringLiteral("yyyyMMdd"));
    if (m_.log_mode == 1)
        key += t.time().toString(QStringLiteral("hh"));
    return key;
}

bool log_writer::gate(int sensor) const { return valid_sensor(sensor) && gate_.log_open(sensor); }

void log_writer::createlog(int sensor)
{
    if (!valid_sensor(sensor)) {
        qCDebug(lc_recording) << "createlog : no sensor" << sensor;
        return;
    }
    close(sensor);
    logs_[sensor].wanted = true;
    try_open(sensor, clk_.now());
}

// A run of failures ends with the channel: a later start reports anew.
void log_writer::closelog(int sensor)
{
    if (!valid_sensor(sensor))
        return;
    logs_[sensor].wanted = false;
    write_log_comment(sensor, QStringLiteral("Measure Stopped"));
    close(sensor);
    logs_[sensor].failing = false;
    logs_[sensor].last_try = {};
    logs_[sensor].taking_since = {};
    logs_[sensor].last_recovery = {};
}

void log_writer::write_log_record(int sensor, record_kind kind)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    prepare(sensor, now);

    const sensor_rec& r = m_.sensors[sensor];
    switch (kind) {
    case record_kind::measurement:
        write_line(sensor, QStringLiteral("<%1> %2 %3 %4 %5 %6 %7 </%1>")
                               .arg(QLatin1String(log_format::kMeasurementTag), clock::time_text(now),
                                    QString::number(r.tsignal), QString::number(r.speed), plain(r.tvoltage),
                                    QString::number(r.teff_dc), QString::number(r.teff_ac)));
        break;
    case record_kind::thermo_profile:
        write_line(sensor, profile_line(log_format::kThermoProfileTag, now, r.thermo_profile));
        break;
    case record_kind::speed_profile:
        write_line(sensor, profile_line(log_format::kSpeedProfileTag, now, r.speed_profile));
        break;
    }
}

void log_writer::write_log_comment(int sensor, const QString& text)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    prepare(sensor, now);
    write_line(sensor, comment_line(now, text));
}

void log_writer::write_log_note(int sensor, const QString& text)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    prepare(sensor, now);
    write_line(sensor, comment_line(log_format::kNoteOpen, now, text));
}

void log_writer::write_log_header(int sensor)
{
    if (!is_open(sensor)) {
        qCDebug(lc_recording) << "write_log_header : log of sensor" << sensor + 1 << "is not open";
        return;
    }
    write_bytes(sensor, log_header(m_, sensor, logfile_name_[sensor], charts_.chart_look(sensor), clk_.now()));
}

// What a write that passed the gate needs first: every log on the current
// day (or hour), and this sensor's log open where it should be.
void log_writer::prepare(int sensor, const QDateTime& now)
{
    roll_over_stale_logs(now);
    open_log& l = logs_[sensor];
    if (l.file && !l.file->still_at_path()) {
        qCDebug(lc_recording) << "log" << l.file->path() << "was removed or replaced";
        close(sensor);
        if (l.wanted)
            try_open(sensor, now);
    } else if (!l.file && l.wanted && (!l.last_try.isValid() || std::abs(l.last_try.secsTo(now)) >= kRetrySeconds)) {
        try_open(sensor, now);
    }
}

// Every log keeps the key it was opened under, so a log opened after a day
// change cannot hide that change from the logs opened before it.
void log_writer::roll_over_stale_logs(const QDateTime& now)
{
    const QString key = key_of(now);
    for (int s = 0; s < kSensorCount; ++s) {
        if (!is_open(s) || logs_[s].key == key)
            continue;
        write_line(s, comment_line(now, QStringLiteral("Measure Stopped")));
        close(s);
        try_open(s, now);
    }
}

void log_writer::try_open(int sensor, const QDateTime& now)
{
    QString path;
    QString why;
    if (open(sensor, now, path, why))
        return;
    logs_[sensor].last_try = now;
    failed(sensor, path, why);
}

bool log_writer::open(int sensor, const QDateTime& now, QString& path, QString& why)
{
    const QString logpath = settings_.read(keys::logpath, sensor);
    const QString location = settings_.read(keys::location, sensor);
    const QString name =
        key_of(now) + QLatin1String(log_format::kNameInfix) + location + QLatin1String(log_format::kExtension);
    const QString folder = logpath + location;
    path = folder + QLatin1Char('/') + name;
    if (holds_control_character(logpath)) {
        why = QStringLiteral("the log folder holds a control character");
        return false;
    }
    if (holds_control_character(location)) {
        why = QStringLiteral("the location holds a control character");
        return false;
    }
    if (escapes_folder(location)) {
        qCDebug(lc_recording) << "createlog : invalid location" << location;
        why = QStringLiteral("the location is no folder name");
        return false;
    }

    if (QFileInfo(folder).isDir()) {
        qCDebug(lc_recording) << "createlog : Path exists";
    } else if (!make_log_folder(folder, why)) {
        qCDebug(lc_recording) << "createlog : cannot make" << folder << why;
        return false;
    }
    logfile_name_[sensor] = name;

    const QFileInfo info(path);
    const bool fresh = !info.exists() && !info.isSymLink();
    bool broken_line = false;
    if (!fresh) {
        // A file we cannot read may still hold earlier lines: never replace it.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            qCDebug(lc_recording) << "createlog : cannot read" << path << probe.errorString();
            why = probe.errorString();
            return false;
        }
        broken_line = ends_inside_a_line(probe);
    }
    auto file = log_file::open(path, fresh ? log_file::creation::new_file : log_file::creation::existing, io_, why);
    if (!file) {
        qCDebug(lc_recording) << "createlog : cannot open" << path << why;
        return false;
    }

    // A new file without its header would stay so: it is made anew at the next try.
    if (fresh && file->append(log_header(m_, sensor, logfile_name_[sensor], charts_.chart_look(sensor), now)) !=
                     log_file::outcome::whole) {
        why = file->error_text();
        file.reset();
        if (QFileInfo(path).size() == 0)
            QFile::remove(path);
        return false;
    }

    open_log& l = logs_[sensor];
    l.file = std::move(file);
    l.key = key_of(now);
    l.broken_line = broken_line;
    write_line(sensor, comment_line(now, QStringLiteral("Log Started")));
    return true;
}

void log_writer::close(int sensor)
{
    if (!is_open(sensor))
        return;
    logs_[sensor].file.reset();
    logs_[sensor].key.clear();
}

void log_writer::write_line(int sensor, const QString& line)
{
    if (!is_open(sensor)) {
        qCDebug(lc_recording) << "log of sensor" << sensor + 1 << "is not open, line dropped";
        return;
    }
    write_bytes(sensor, (line + QLatin1String("\r\n")).toUtf8());
}

// One write per line; after a line that ended in the middle the next starts on a line of its own.
void log_writer::write_bytes(int sensor, const QByteArray& bytes)
{
    open_log& l = logs_[sensor];
    const log_file::outcome out = l.file->append(l.broken_line ? QByteArrayLiteral("\r\n") + bytes : bytes);
    if (out == log_file::outcome::whole) {
        l.broken_line = false;
        took_line(sensor);
        return;
    }
    if (out == log_file::outcome::partial)
        l.broken_line = true;
    failed(sensor, l.file->path(), l.file->error_text());
}

// The operator hears of the first failure of a run, unless the log recovered
// only just before; the status bar shows each. A quiet failure that lasts
// becomes an event after all, so the event lines never end on "resumed"
// while nothing is logged.
void log_writer::failed(int sensor, const QString& path, const QString& why)
{
    const QString text = QStringLiteral("Sensor ") + QString::number(sensor + 1) + QStringLiteral(" log failed: ") +
                         readable(path) + QStringLiteral(" (") + why + u')';
    qCDebug(lc_recording).noquote() << text;
    open_log& l = logs_[sensor];
    l.taking_since = {};
    const bool recovered_lately =
        l.last_recovery.isValid() && std::abs(l.last_recovery.secsTo(clk_.now())) < kQuietSeconds;
    bool event = false;
    if (!l.failing) {
        l.failing = true;
        l.quiet = recovered_lately;
        event = !l.quiet;
    } else if (l.quiet && !recovered_lately) {
        l.quiet = false;
        event = true;
    }
    if (!reports_)
        return;
    if (event)
        reports_->log_event(text);
    else
        reports_->log_status(text);
}

// A whole line after a failure may only have gone into the room that a cut-off
// line left: the failure stands until the log has taken lines for a while.
void log_writer::took_line(int sensor)
{
    open_log& l = logs_[sensor];
    if (!l.failing)
        return;
    const QDateTime now = clk_.now();
    if (!l.taking_since.isValid())
        l.taking_since = now;
    if (std::abs(l.taking_since.secsTo(now)) >= kRecoverySeconds)
        recovered(sensor);
}

void log_writer::recovered(int sensor)
{
    open_log& l = logs_[sensor];
    l.failing = false;
    l.taking_since = {};
    l.last_recovery = clk_.now();
    const QString text =
        QStringLiteral("Sensor ") + QString::number(sensor + 1) + QStringLiteral(" log resumed: ") + l.file->path();
    qCDebug(lc_recording).noquote() << text;
    if (!reports_)
        return;
    if (l.quiet)
        reports_->log_status(text);
    else
        reports_->log_event(text);
}

} // namespace vesk
