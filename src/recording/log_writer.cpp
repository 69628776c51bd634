#include "recording/log_writer.h"

#include "core/model.h"
#include "core/number_text.h"
#include "core/settings_store.h"
#include "platform/clock.h"
#include "recording/log_header.h"
#include "recording/recording_debug.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace vesk {

namespace {

bool valid_sensor(int sensor) { return sensor >= 0 && sensor < kSensorCount; }

QString stamp(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss")); }

QString comment_line(const QDateTime& t, const QString& text)
{
    return QLatin1String("<!-- ") + stamp(t) + QLatin1Char(' ') + text + QLatin1String(" -->");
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
    QString line = QStringLiteral("<%1> ").arg(QLatin1String(tag)) + stamp(t) + QLatin1Char(' ');
    for (const std::int32_t v : samples)
        line += QString::number(v) + QLatin1Char(' ');
    return line + QStringLiteral(" </%1>").arg(QLatin1String(tag));
}

// A location that names a path of its own would put the file outside the log folder.
bool escapes_folder(const QString& location)
{
    return location.contains(QLatin1Char('/')) || location == QLatin1String(".") || location == QLatin1String("..");
}

} // namespace

log_writer::log_writer(model& m, settings_store& settings, const clock& clk, const chart_properties& charts)
    : m_(m), settings_(settings), clk_(clk), charts_(charts)
{
}

log_writer::~log_writer() = default;

bool log_writer::is_open(int sensor) const { return valid_sensor(sensor) && logs_[sensor].file != nullptr; }

QString log_writer::open_path(int sensor) const
{
    return is_open(sensor) ? logs_[sensor].file->fileName() : QString();
}

QString log_writer::key_of(const QDateTime& t) const
{
    QString key = t.date().toString(QStringLiteral("yyyyMMdd"));
    if (m_.log_mode == 1)
        key += t.time().toString(QStringLiteral("hh"));
    return key;
}

bool log_writer::gate(int sensor) const { return valid_sensor(sensor) && m_.sensors[sensor].log_state == 2; }

void log_writer::createlog(int sensor)
{
    if (!valid_sensor(sensor)) {
        qCDebug(lc_recording) << "createlog : no sensor" << sensor;
        return;
    }
    close(sensor);
    open(sensor, clk_.now());
}

void log_writer::closelog(int sensor)
{
    if (!valid_sensor(sensor))
        return;
    write_log_comment(sensor, QStringLiteral("Measure Stopped"));
    close(sensor);
}

void log_writer::write_log_record(int sensor, const QString& kind)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    roll_over_stale_logs(now);

    const sensor_rec& r = m_.sensors[sensor];
    const double k = val(kind);
    if (k == 1) {
        const QString t = stamp(now);
        write_line(sensor, QStringLiteral("<REC1> %1 %2 %3 %4 %5 %6 </REC1>")
                               .arg(t, QString::number(r.tsignal), QString::number(r.speed), plain(r.tvoltage),
                                    QString::number(r.teff_dc), QString::number(r.teff_ac)));
    } else if (k == 3) {
        write_line(sensor, profile_line("REC2", now, r.thermo_profile));
    } else if (k == 4) {
        write_line(sensor, profile_line("REC3", now, r.speed_profile));
    }
}

void log_writer::write_log_comment(int sensor, const QString& text)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    roll_over_stale_logs(now);
    write_line(sensor, comment_line(now, text));
}

void log_writer::write_log_note(int sensor, const QString& text)
{
    if (!gate(sensor))
        return;
    const QDateTime now = clk_.now();
    roll_over_stale_logs(now);
    write_line(sensor, QLatin1String("<#-- ") + stamp(now) + QLatin1Char(' ') + text + QLatin1String(" -->"));
}

void log_writer::write_log_header(int sensor)
{
    if (!is_open(sensor)) {
        qCDebug(lc_recording) << "write_log_header : log of sensor" << sensor + 1 << "is not open";
        return;
    }
    write_bytes(sensor, log_header(m_, sensor, charts_.chart_look(sensor), clk_.now()));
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
        open(s, now);
    }
}

void log_writer::open(int sensor, const QDateTime& now)
{
    const QString n = QString::number(sensor + 1);
    const QString logpath = settings_.read_ini(QLatin1String("logpath ") + n);
    const QString location = settings_.read_ini(QLatin1String("location ") + n);
    if (escapes_folder(location)) {
        qCDebug(lc_recording) << "createlog : invalid location" << location;
        return;
    }

    const QString name = key_of(now) + QLatin1String("Ov_") + location + QLatin1String(".xlg");
    const QString folder = logpath + location;
    if (!QDir().mkdir(folder))
        qCDebug(lc_recording) << "createlog : Path exists";
    m_.sensors[sensor].logfile_name = name;

    const QString path = folder + QLatin1Char('/') + name;
    auto file = std::make_unique<QFile>(path);
    const QFileInfo info(path);
    const bool fresh = !info.exists() && !info.isSymLink();
    if (!fresh) {
        // A file we cannot read may still hold earlier lines: never replace it.
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly)) {
            qCDebug(lc_recording) << "createlog : cannot read" << path << probe.errorString();
            return;
        }
    }
    // Unbuffered: each line goes to the operating system as it is written.
    const QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered
        | (fresh ? QIODevice::NewOnly : QIODevice::OpenMode());
    if (!file->open(mode)) {
        qCDebug(lc_recording) << "createlog : cannot open" << path << file->errorString();
        return;
    }

    logs_[sensor].file = std::move(file);
    logs_[sensor].key = key_of(now);
    m_.sensors[sensor].logfile_nr = static_cast<std::int16_t>(sensor + 1);
    if (fresh)
        write_bytes(sensor, log_header(m_, sensor, charts_.chart_look(sensor), now));
    write_line(sensor, comment_line(now, QStringLiteral("Log Started")));
}

void log_writer::close(int sensor)
{
    if (!is_open(sensor))
        return;
    logs_[sensor].file->close();
    logs_[sensor] = {};
    m_.sensors[sensor].logfile_nr = 0;
}

void log_writer::write_line(int sensor, const QString& line)
{
    if (!is_open(sensor)) {
        qCDebug(lc_recording) << "log of sensor" << sensor + 1 << "is not open, line dropped";
        return;
    }
    write_bytes(sensor, (line + QLatin1String("\r\n")).toUtf8());
}

void log_writer::write_bytes(int sensor, const QByteArray& bytes)
{
    QFile& f = *logs_[sensor].file;
    if (f.write(bytes) != bytes.size())
        qCDebug(lc_recording) << "write to" << f.fileName() << "failed:" << f.errorString();
}

} // namespace vesk
