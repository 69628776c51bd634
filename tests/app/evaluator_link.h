#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace vesk::test {

constexpr int kLinkWaitMs = 60000; // generous: a loaded machine must not fail these

inline void stop_process(QProcess& p)
{
    if (p.state() == QProcess::NotRunning)
        return;
    p.terminate();
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(5000);
    }
}

// One simulated Evaluator on COM<n> of a working folder: a socat pseudo-
// terminal pair linked as ports/COM<n>, and the simulator on its far end; or
// the simulator on a pseudo-terminal of its own, linked as ports/COM<n>.
class evaluator_link {
public:
    evaluator_link(const QString& folder, int com)
        : port_(QDir(folder).filePath(QStringLiteral("ports/COM%1").arg(com)))
        , far_end_(QDir(folder).filePath(QStringLiteral("sim%1").arg(com)))
    {
        QDir(folder).mkpath(QStringLiteral("ports"));
    }
    // The simulator's link at any path, such as the stable name of an adapter
    // that a ports/COM<n> link leads to.
    explicit evaluator_link(const QString& device) : port_(device), far_end_(device + QStringLiteral(".far"))
    {
        QDir().mkpath(QFileInfo(device).path());
    }
    ~evaluator_link()
    {
        stop_process(sim_);
        stop_process(socat_);
    }

    // The pair, linked; false when socat is missing or did not come up.
    bool link()
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return false;
        socat_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        socat_.start(
            socat, {QStringLiteral("pty,raw,echo=0,link=") + port_, QStringLiteral("pty,raw,echo=0,link=") + far_end_});
        return socat_.waitForStarted(kLinkWaitMs) &&
               QTest::qWaitFor([&] { return QFileInfo::exists(port_) && QFileInfo::exists(far_end_); }, kLinkWaitMs);
    }

    // The simulator writes to the far end; true once it has opened it.
    bool start_sim(const QStringList& args) { return run_sim(far_end_, args); }

    // The simulator on a pseudo-terminal of its own, linked as the port (no
    // socat): as on a real line, nothing reaches the port while it is closed.
    bool start_sim_on_own_pty(const QStringList& args)
    {
        return run_sim(port_, QStringList{QStringLiteral("--pty")} + args) &&
               QTest::qWaitFor([&] { return QFileInfo::exists(port_); }, kLinkWaitMs);
    }

    bool sim_running() const { return sim_.state() != QProcess::NotRunning; }
    // Ends the simulator and collects the rest of its output.
    void end_sim()
    {
        stop_process(sim_);
        sim_output_ += sim_.readAllStandardOutput();
    }

    const QByteArray& sim_output() const { return sim_output_; }

private:
    bool run_sim(const QString& device, const QStringList& args)
    {
#ifdef VESK_EVALUATOR_SIM
        QObject::connect(&sim_, &QProcess::readyReadStandardOutput, &sim_,
                         [this] { sim_output_ += sim_.readAllStandardOutput(); });
        sim_.start(QStringLiteral(VESK_EVALUATOR_SIM), QStringList{device} + args);
        return sim_.waitForStarted(kLinkWaitMs) &&
               QTest::qWaitFor([&] { return sim_output_.contains("evaluator-sim: writing to"); }, kLinkWaitMs);
#else
        (void)device;
        (void)args;
        return false;
#endif
    }

    QString port_;
    QString far_end_;
    QProcess socat_;
    QProcess sim_;
    QByteArray sim_output_;
};

inline QString file_text(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The lines of a file that start with prefix.
inline QStringList lines_starting(const QString& path, const QString& prefix)
{
    QStringList out;
    for (const QString& line : file_text(path).split(QStringLiteral("\r\n")))
        if (line.startsWith(prefix))
            out << line;
    return out;
}

// The settings of a logger with two simulated Evaluators on COM1 and COM2
// that logs into the folder and starts logging by itself.
inline QStringList two_evaluator_settings(const QString& folder, const QString& stored_password)
{
    const QString here = folder + u'/';
    return {QStringLiteral("max_sensors= 2"),     QStringLiteral("comport 1= 1"),
            QStringLiteral("comport 2= 2"),       QStringLiteral("location 1=Engine1"),
            QStringLiteral("location 2=Engine2"), QStringLiteral("logpath 1=") + here,
            QStringLiteral("logpath 2=") + here,  QStringLiteral("autostart=1"),
            QStringLiteral("eventfile_ena= 1"),   QStringLiteral("evtpath=") + here,
            QStringLiteral("upd_periode= 250"),   QStringLiteral("xy_tha=1"),
            QStringLiteral("xy_tmv=1"),           QStringLiteral("xy_theff=1"),
            QStringLiteral("xy_theff_AC=1"),      QStringLiteral("scale_polar_a= .03"),
            QStringLiteral("scale_polar_t= 1"),   QStringLiteral("passwd=") + stored_password};
}

// The same with the one Evaluator on COM1.
inline QStringList one_evaluator_settings(const QString& folder)
{
    return two_evaluator_settings(folder, QString())
        .replaceInStrings(QStringLiteral("max_sensors= 2"), QStringLiteral("max_sensors= 1"));
}

// Sensor 1 runs quietly; sensor 2 is in main alarm (DC) with a CRC error.
inline const QStringList kQuietEvaluator{QStringLiteral("--alarm-word"), QStringLiteral("20")};
// Short cycles without profiles: the parameter frames, which open a log, come every second or so.
inline const QStringList kWithoutProfiles{QStringLiteral("--frames"), QStringLiteral("ident,param,status,value")};
inline const QStringList kAlarmedEvaluator{
    QStringLiteral("--alarm-word"), QStringLiteral("a2"),   QStringLiteral("--error-word"), QStringLiteral("4000"),
    QStringLiteral("--speed"),      QStringLiteral("1500"), QStringLiteral("--overspeed"),  QStringLiteral("1800"),
    QStringLiteral("--tsignal"),    QStringLiteral("60")};

// REC1 lines after the last "Measure Stopped" comment of a log.
inline int records_since_restart(const QString& log)
{
    int count = 0;
    for (const QString& line : file_text(log).split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QStringLiteral("<!-- ")) && line.endsWith(QStringLiteral(" Measure Stopped -->")))
            count = 0;
        else if (line.startsWith(QStringLiteral("<REC1> ")))
            ++count;
    }
    return count;
}

// A REC1 line: time, tsignal, speed, tvoltage, teff_dc, teff_ac.
struct rec1 {
    int tsignal, speed, tvoltage, teff_dc, teff_ac;
};
inline bool parse_rec1(const QString& line, rec1& r)
{
    const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
    if (f.size() != 8 || f[0] != QStringLiteral("<REC1>") || f[7] != QStringLiteral("</REC1>"))
        return false;
    r = {f[2].toInt(), f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt()};
    return true;
}

} // namespace vesk::test
