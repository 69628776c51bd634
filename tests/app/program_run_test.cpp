// The real program, started as an operator would, with two simulated
// Evaluators: logs, all-events file, a screenshot of the running window, and
// its end on a shutdown's SIGTERM.

#include "app/evaluator_link.h"
#include "app/logger_process.h"
#include "recording/log_csv.h"
#include "recording/log_reader.h"
#include "support/file_bytes.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace vesk;
using namespace vesk::test;

namespace {

// The one log of a sensor folder, whatever day it was made on.
QString log_of(const QString& folder)
{
    const QStringList logs = QDir(folder).entryList({QStringLiteral("*.xlg")}, QDir::Files);
    return logs.size() == 1 ? QDir(folder).filePath(logs[0]) : QString();
}

// Each kind of record has reached the log (the header names them indented).
bool log_complete(const QString& log)
{
    for (const char* tag : {"<REC1> ", "<REC2> ", "<REC3> "})
        if (lines_starting(log, QLatin1String(tag)).isEmpty())
            return false;
    return true;
}

bool image_shows_something(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

TEST(program_run, two_evaluators_are_logged_and_shown_and_the_alarm_window_comes_up)
{
#ifndef VESK_LOGGER
    GTEST_SKIP() << "built without the program";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    write_settings_file(folder, two_evaluator_settings(folder, QStringLiteral("secret")));

    evaluator_link first(folder, 1);
    evaluator_link second(folder, 2);
    ASSERT_TRUE(first.link() && second.link()) << "socat is needed (scripts/setup installs it)";

    QProcess logger;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VESK_SCREENSHOT"), dir.filePath(QStringLiteral("window.png")));
    env.insert(QStringLiteral("VESK_SCREENSHOT_AFTER_MS"), QStringLiteral("-1")); // only when asked
    ASSERT_TRUE(start_logger(logger, folder, env));

    // The simulators start once the logger listens, so their first cycle
    // (with the parameters that open the logs) is not lost.
    const QString events = dir.filePath(QStringLiteral("QX_all_events.txt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines_starting(events, QStringLiteral("##;")).size() >= 3; }, kLinkWaitMs))
        << file_text(events).toStdString();
    ASSERT_TRUE(first.start_sim(kQuietEvaluator));
    ASSERT_TRUE(second.start_sim(kAlarmedEvaluator));

    const QString log1_folder = dir.filePath(QStringLiteral("Engine1"));
    const QString log2_folder = dir.filePath(QStringLiteral("Engine2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return log_complete(log_of(log1_folder)) && log_complete(log_of(log2_folder)); },
                                kLinkWaitMs));

    struct expected_log {
        QString path;
        int tsignal, speed; // as the simulator sends them, each give or take its swing
    };
    const expected_log logs[] = {{log_of(log1_folder), 20, 750}, {log_of(log2_folder), 60, 1500}};
    for (const expected_log& l : logs) {
        SCOPED_TRACE(l.path.toStdString());
        const QString text = file_text(l.path);
        EXPECT_TRUE(text.startsWith(QStringLiteral("<?xml version=\"1.0\"?>\r\n")))
            << "a new log starts with its header";
        EXPECT_TRUE(text.contains(QStringLiteral("<LOG>\r\n")));
        EXPECT_EQ(lines_starting(l.path, QStringLiteral("<!-- ")).filter(QStringLiteral(" Log Started -->")).size(), 1);
        const QStringList records = lines_starting(l.path, QStringLiteral("<REC1>"));
        ASSERT_FALSE(records.isEmpty());
        for (const QString& line : records) {
            rec1 r{};
            ASSERT_TRUE(parse_rec1(line, r)) << line.toStdString();
            EXPECT_NEAR(r.tsignal, l.tsignal, 2) << line.toStdString();
            EXPECT_NEAR(r.speed, l.speed, 5) << line.toStdString();
            EXPECT_EQ(r.tvoltage, 250) << line.toStdString();
            EXPECT_NEAR(r.teff_dc, 18, 1) << line.toStdString();
            EXPECT_EQ(r.teff_ac, 12) << line.toStdString();
        }
        for (const QString& line :
             lines_starting(l.path, QStringLiteral("<REC2>")) + lines_starting(l.path, QStringLiteral("<REC3>")))
            EXPECT_EQ(line.split(u' ', Qt::SkipEmptyParts).size(), 256 + 3) << "a whole profile per record";
    }
    const QString alarmed_log = file_text(log_of(log2_folder));
    EXPECT_TRUE(alarmed_log.contains(QStringLiteral(" Evaluator CRC Error -->")));
    EXPECT_TRUE(alarmed_log.contains(QStringLiteral(" ZEQ Main ALARM DC ON -->")));
    EXPECT_FALSE(file_text(log_of(log1_folder)).contains(QStringLiteral(" ZEQ Main ALARM")));

    const QStringList event_lines = lines_starting(events, QStringLiteral("##;"));
    const QString expected_tails[] = {
        QStringLiteral(";Vesk Logger software started !"),  QStringLiteral(";ZEQ Engine1 ## Measure started "),
        QStringLiteral(";ZEQ Engine2 ## Measure started "), QStringLiteral(";Evaluator Engine2 CRC Error"),
        QStringLiteral(";ZEQ Engine2 ## Main Alarm DC ON"),
    };
    for (const QString& tail : expected_tails)
        EXPECT_EQ(event_lines.filter(tail).size(), 1) << tail.toStdString() << "\n"
                                                      << event_lines.join('\n').toStdString();

    // The main window, and the screen with the alarm window in front of it,
    // taken now that the logs and the events are complete.
    const QString shot = dir.filePath(QStringLiteral("window.png"));
    const QString screen_shot = dir.filePath(QStringLiteral("window-screen.png"));
    EXPECT_FALSE(QFileInfo::exists(shot)) << "no picture before it is asked for";
    ASSERT_EQ(::kill(static_cast<pid_t>(logger.processId()), SIGUSR1), 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(shot) && QFileInfo::exists(screen_shot); }, kLinkWaitMs));
    const QImage window_image(shot);
    EXPECT_GE(window_image.width(), 1272);
    EXPECT_GE(window_image.height(), 937);
    EXPECT_TRUE(image_shows_something(window_image));
    const QImage screen_image(screen_shot);
    EXPECT_EQ(screen_image.size(), QSize(1280, 1024));
    if (const QString keep = qEnvironmentVariable("VESK_KEEP_SCREENSHOTS"); !keep.isEmpty()) {
        QFile::copy(shot, QDir(keep).filePath(QStringLiteral("main-window.png")));
        QFile::copy(screen_shot, QDir(keep).filePath(QStringLiteral("main-window-alarm.png")));
    }

    EXPECT_EQ(logger.state(), QProcess::Running) << "the logger runs on";

    // A shutdown's SIGTERM is a close request of the system: the stopped line,
    // then the end, without the stop dialog although logging runs.
    ASSERT_EQ(::kill(static_cast<pid_t>(logger.processId()), SIGTERM), 0);
    EXPECT_TRUE(logger.waitForFinished(kLinkWaitMs));
    EXPECT_EQ(logger.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(logger.exitCode(), 0);
    const QStringList last_lines = lines_starting(events, QStringLiteral("##;"));
    ASSERT_FALSE(last_lines.isEmpty());
    EXPECT_TRUE(last_lines.last().endsWith(QStringLiteral(";Vesk Data Logger software stopped !")))
        << last_lines.join('\n').toStdString();
    stop_process(logger);

    // The logs as written read back whole, a CSV row for every record.
    for (const expected_log& l : logs) {
        SCOPED_TRACE(l.path.toStdString());
        QBuffer records, comments;
        records.open(QIODevice::WriteOnly);
        comments.open(QIODevice::WriteOnly);
        log_csv csv({&records, &comments});
        log_reader reader(l.path, csv);
        reader.feed(file_bytes(l.path));
        reader.finish();
        EXPECT_EQ(reader.result(), log_reader::verdict::log);
        for (const log_problem& p : reader.problems())
            ADD_FAILURE() << p.line << ": " << p.text.toStdString();
        EXPECT_EQ(records.data().count("\r\n"), 1 + lines_starting(l.path, QStringLiteral("<REC1>")).size());
        EXPECT_EQ(comments.data().count("\r\n"), 1 + lines_starting(l.path, QStringLiteral("<!-- ")).size() +
                                                     lines_starting(l.path, QStringLiteral("<#-- ")).size());
    }
#endif
}

} // namespace
