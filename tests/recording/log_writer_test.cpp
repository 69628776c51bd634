/*
 * Tests of the log writer through the log_test fixture: each sets the model's log mode, the manual
 * clock and the settings, opens a channel with start(), then writes records, comments or notes and
 * compares file names and body lines on disk. The clock picks which day or hour file a write goes
 * to, so tests set it before each start or write. The gate decides whether writes reach an open
 * file. The cases cover naming, exact line forms, gating, a same-day restart, hour and day
 * rollover for every open log, and paths that exist but cannot be read.
 */
#include "log_test_support.h"
#include "support/ordinary_user_files.h"

#include <QDirIterator>

#include <functional>
#include <optional>

using namespace vesk;
using namespace vesk::test;

namespace {

// Paths are returned relative to root, found in any subfolder, and sorted so the comparisons do
// not depend on listing order; mid(root.size() + 1) drops the root and its slash, so
// "/tmp/x/logs/E/a.xlg" under "/tmp/x" becomes "logs/E/a.xlg".
QStringList xlg_files_under(const QString& root)
{
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.xlg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << it.next().mid(root.size() + 1);
    found.sort();
    return found;
}

} // namespace

TEST_F(log_test, file_and_folder_names_follow_mode_date_and_settings)
{
    // Only "logs" is made here; the "missing/deeper/" case relies on the writer making the folders
    // above the log folder itself.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    const struct {
        const char* what;
        std::int16_t log_mode;
        QDateTime time;
        const char* logpath;
        const char* location;
        // The logpath setting is joined to the location with no separator added, so "logs" with
        // "Engine 1" gives the folder "logsEngine 1". The expected paths also show that settings
        // key number 1 is the one read for sensor index 0.
        const char* expected; // relative to the temporary folder; empty: the log stays closed
    } cases[] = {
        {"daily", 0, at(2025, 12, 13, 14, 5, 9), "logs/", "Engine 1", "logs/Engine 1/20251213Ov_Engine 1.xlg"},
        {"hourly", 1, at(2025, 12, 13, 14, 5, 9), "logs/", "Engine 1", "logs/Engine 1/2025121314Ov_Engine 1.xlg"},
        {"hourly after midnight", 1, at(2026, 1, 2, 0, 0, 1), "logs/", "E", "logs/E/2026010200Ov_E.xlg"},
        {"logpath without trailing slash", 0, at(2025, 12, 13, 14, 5, 9), "logs", "Engine 1",
         "logsEngine 1/20251213Ov_Engine 1.xlg"},
        {"missing folders above the log folder are made", 0, at(2025, 12, 13, 14, 5, 9), "missing/deeper/", "Engine 1",
         "missing/deeper/Engine 1/20251213Ov_Engine 1.xlg"},
        {"location naming the parent folder", 0, at(2025, 12, 13, 14, 5, 9), "logs/", "..", ""},
        {"location naming the folder itself", 0, at(2025, 12, 13, 14, 5, 9), "logs/", ".", ""},
        {"location holding a path", 0, at(2025, 12, 13, 14, 5, 9), "logs/", "a/b", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m.log_mode = c.log_mode;
        clk.set(c.time);
        configure(1, QLatin1String(c.logpath), QLatin1String(c.location));
        start(0);
        const QString expected = QLatin1String(c.expected);
        // A refused location must leave the log closed and no .xlg anywhere. For "a/b", no
        // "logs/a" folder may be left behind either.
        if (expected.isEmpty()) {
            EXPECT_FALSE(writer.is_open(0));
            EXPECT_EQ(xlg_files_under(dir.path()), QStringList());
            EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("logs/a"))));
        } else {
            // A fresh file's body is the single "Log Started" line stamped with the clock's
            // hh:mm:ss.
            EXPECT_EQ(writer.open_path(0), path(expected));
            EXPECT_EQ(xlg_files_under(dir.path()), QStringList{expected});
            EXPECT_EQ(writer.logfile_name(0), QFileInfo(expected).fileName());
            EXPECT_EQ(
                body_lines(path(expected)),
                QStringList{
                    QStringLiteral("<!-- %1 Log Started -->").arg(c.time.time().toString(QStringLiteral("hh:mm:ss")))});
        }
        // Closing and deleting the file keeps xlg_files_under exact for the next case, which
        // reuses the same fixture and folder.
        writer.closelog(0);
        QFile::remove(path(expected));
    }
}

TEST_F(log_test, record_comment_and_note_lines_have_their_exact_forms)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("Engine 1"));
    start(0);
    sensor_rec& r = m.sensors[0];
    r.tsignal = -5;
    r.speed = 560;
    r.tvoltage = 1234;
    r.teff_dc = 0;
    // This is the largest 32-bit int; the expected REC1 line shows it written in full.
    r.teff_ac = 2147483647;
    QStringList thermo, speed;
    // The thermo samples run from negative to positive and the speed samples have six digits, so
    // sign and width handling both show in the joined lines. Unlike REC1, the REC2 and REC3 lines
    // expect two spaces before the closing tag.
    for (int k = 0; k < kProfileSamples; ++k) {
        r.thermo_profile[k] = k - 128;
        r.speed_profile[k] = 100000 + k;
        thermo << QString::number(k - 128);
        speed << QString::number(100000 + k);
    }

    const struct {
        record_kind kind;
        QString line; // empty: nothing is written
    } cases[] = {
        {record_kind::measurement, QStringLiteral("<REC1> 14:05:09 -5 560 1234 0 2147483647 </REC1>")},
        {record_kind::thermo_profile,
         QStringLiteral("<REC2> 14:05:09 ") + thermo.join(QLatin1Char(' ')) + QStringLiteral("  </REC2>")},
        {record_kind::speed_profile,
         QStringLiteral("<REC3> 14:05:09 ") + speed.join(QLatin1Char(' ')) + QStringLiteral("  </REC3>")},
        {record_kind{6}, QString()},
        {record_kind{2}, QString()},
        {record_kind{0}, QString()},
    };
    const QString file = writer.open_path(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Comparing against the lines read just before each write checks that exactly one line, or
        // none for the unlogged kinds 6, 2 and 0, is appended per call.
        const QStringList before = body_lines(file);
        writer.write_log_record(0, c.kind);
        EXPECT_EQ(body_lines(file), c.line.isEmpty() ? before : before + QStringList{c.line});
    }

    writer.write_log_comment(0, QStringLiteral("ZEQ Engine 1 ## Restart Alarm Inhibit Time"));
    writer.write_log_note(0, QStringLiteral("Testsignal1 ON"));
    // The body now holds "Log Started" plus three record lines, so mid(4) leaves the comment,
    // written as "<!--", and the note, written as "<#--".
    EXPECT_EQ(body_lines(file).mid(4),
              (QStringList{QStringLiteral("<!-- 14:05:09 ZEQ Engine 1 ## Restart Alarm Inhibit Time -->"),
                           QStringLiteral("<#-- 14:05:09 Testsignal1 ON -->")}));
}

// Only a log whose gate is open is written; a stopped channel's file takes
// nothing, and a record for it never throws into the decoder.
TEST_F(log_test, writes_pass_only_through_an_open_log)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("Engine 1"));
    const struct {
        const char* what;
        bool gate_open;
        bool stopped;
        bool written;
    } cases[] = {
        {"no log requested", false, false, false},
        {"log requested, not yet opened", false, false, false},
        {"log open", true, false, true},
        {"channel stopped", true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // start() opens the file with the gate closed and then opens it, so the case's gate value
        // set below is what the writes see.
        start(0);
        const QString file = writer.open_path(0);
        // Here closelog runs with the gate open, so this case shows that a closed log takes no
        // writes even when the gate says open.
        if (c.stopped)
            writer.closelog(0);
        gate.open[0] = c.gate_open;
        const QStringList before = body_lines(file);
        // Three calls, each adding one line when written, hence the expected difference of 3 or 0.
        EXPECT_NO_THROW({
            writer.write_log_record(0, record_kind::measurement);
            writer.write_log_comment(0, QStringLiteral("Evaluator connected"));
            writer.write_log_note(0, QStringLiteral("Testsignal OFF"));
        });
        EXPECT_EQ(body_lines(file).size() - before.size(), c.written ? 3 : 0);
        // Restoring the gate that start() left, before closing and deleting the file so the next
        // case starts from nothing.
        gate.open[0] = true;
        writer.closelog(0);
        QFile::remove(file);
    }
}

TEST_F(log_test, restart_on_the_same_day_appends_without_a_second_header)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("Engine 1"));
    start(0);
    const QString file = writer.open_path(0);
    writer.write_log_comment(0, QStringLiteral("first run"));
    writer.closelog(0);
    // Same date at 18:00, so the daily name is unchanged and the reopened log appends to the same
    // file.
    clk.set(at(2025, 12, 13, 18, 0, 0));
    start(0);
    writer.write_log_comment(0, QStringLiteral("second run"));

    EXPECT_EQ(writer.open_path(0), file);
    EXPECT_EQ(header_count(file), 1);
    // closelog adds "Measure Stopped"; the second start adds another "Log Started" but, as
    // header_count shows, no second header.
    EXPECT_EQ(body_lines(file), (QStringList{
                                    QStringLiteral("<!-- 14:05:09 Log Started -->"),
                                    QStringLiteral("<!-- 14:05:09 first run -->"),
                                    QStringLiteral("<!-- 14:05:09 Measure Stopped -->"),
                                    QStringLiteral("<!-- 18:00:00 Log Started -->"),
                                    QStringLiteral("<!-- 18:00:00 second run -->"),
                                }));
}

// Hourly mode with three configured channels, of which only sensors 0 and 1 are started. One write
// for sensor 1 after the hour changes must close both 14 o'clock files and open both 15 o'clock
// ones.
TEST_F(log_test, hour_change_rolls_every_open_log_and_the_line_goes_to_the_new_file)
{
    m.log_mode = 1;
    m.max_sensors = 3;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    for (int n = 1; n <= 3; ++n)
        configure(n, QStringLiteral("logs/"), QStringLiteral("E%1").arg(n));
    clk.set(at(2025, 12, 13, 14, 59, 50));
    start(0);
    start(1);
    clk.set(at(2025, 12, 13, 15, 0, 2));
    // All-zero values in the expected REC1 line below are the sensor fields this test never set.
    writer.write_log_record(1, record_kind::measurement);

    const QStringList stopped{QStringLiteral("<!-- 14:59:50 Log Started -->"),
                              QStringLiteral("<!-- 15:00:02 Measure Stopped -->")};
    const QString started = QStringLiteral("<!-- 15:00:02 Log Started -->");
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/2025121314Ov_E1.xlg"))), stopped);
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E2/2025121314Ov_E2.xlg"))), stopped);
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/2025121315Ov_E1.xlg"))), QStringList{started});
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E2/2025121315Ov_E2.xlg"))),
              (QStringList{started, QStringLiteral("<REC1> 15:00:02 0 0 0 0 0 </REC1>")}));
    EXPECT_EQ(header_count(path(QStringLiteral("logs/E2/2025121315Ov_E2.xlg"))), 1);
    EXPECT_EQ(xlg_files_under(path(QStringLiteral("logs"))).size(), 4) << "sensor 3 does not log";
    // Sensor 0 received no write, yet its open path has already moved to the new hour's file.
    EXPECT_EQ(writer.open_path(0), path(QStringLiteral("logs/E1/2025121315Ov_E1.xlg")));
}

// A channel started after midnight must not keep the logs opened before it
// writing the new day into the old day's file.
TEST_F(log_test, log_opened_after_midnight_does_not_hide_the_day_change_from_older_logs)
{
    m.max_sensors = 2;
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    configure(2, QStringLiteral("logs/"), QStringLiteral("E2"));
    clk.set(at(2025, 12, 13, 23, 59, 0));
    start(0);
    clk.set(at(2025, 12, 14, 0, 0, 10));
    // Sensor 1 opens directly on the new day, while sensor 0 is still on the old day's file.
    start(1);
    clk.set(at(2025, 12, 14, 0, 0, 20));
    // This write for sensor 0 must still see the day change even though a log was opened after
    // midnight. The old file gets "Measure Stopped" and the record goes into the new file.
    writer.write_log_record(0, record_kind::measurement);

    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/20251213Ov_E1.xlg"))),
              (QStringList{QStringLiteral("<!-- 23:59:00 Log Started -->"),
                           QStringLiteral("<!-- 00:00:20 Measure Stopped -->")}));
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/20251214Ov_E1.xlg"))),
              (QStringList{QStringLiteral("<!-- 00:00:20 Log Started -->"),
                           QStringLiteral("<REC1> 00:00:20 0 0 0 0 0 </REC1>")}));
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E2/20251214Ov_E2.xlg"))),
              QStringList{QStringLiteral("<!-- 00:00:10 Log Started -->")});
}

TEST_F(log_test, record_kind_that_is_not_logged_still_rolls_the_day_over)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    clk.set(at(2025, 12, 31, 23, 59, 59));
    start(0);
    clk.set(at(2026, 1, 1, 0, 0, 0));
    // Kind 2 writes no line, as the line-form test shows, yet the year-end day change still closes
    // the old file and opens the new one.
    writer.write_log_record(0, record_kind{2});

    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/20251231Ov_E1.xlg"))).last(),
              QStringLiteral("<!-- 00:00:00 Measure Stopped -->"));
    EXPECT_EQ(body_lines(path(QStringLiteral("logs/E1/20260101Ov_E1.xlg"))),
              QStringList{QStringLiteral("<!-- 00:00:00 Log Started -->")});
}

TEST_F(log_test, existing_file_that_cannot_be_read_is_never_created_anew)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs/E1"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    const QString file = path(QStringLiteral("logs/E1/20251213Ov_E1.xlg"));
    const QByteArray earlier("earlier lines\r\n");
    const struct {
        const char* what;
        // Without permission bits in the way, a process with root's rights could read the file, so
        // that case needs an ordinary user.
        bool as_ordinary_user; // root would read the file
        std::function<void()> make;
        QByteArray left; // what the path holds afterwards, read with permission restored
    } cases[] = {
        {"a folder at the file's path", false, [&] { ASSERT_TRUE(QDir().mkdir(file)); }, {}},
        {"a link to a file that is gone",
         false,
         [&] { ASSERT_TRUE(QFile::link(path(QStringLiteral("gone.xlg")), file)); },
         {}},
        {"a file without read permission", true,
         [&] {
             QFile f(file);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(earlier);
             f.close();
             ASSERT_TRUE(f.setPermissions(QFileDevice::WriteOwner));
         },
         earlier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        {
            // The optional confines the ordinary_user_files object to this block, so it is gone
            // before permissions are restored and the file is read below.
            std::optional<ordinary_user_files> user;
            if (c.as_ordinary_user) {
                user.emplace(dir.path());
                // GTEST_SKIP returns from the whole test, so cases after this one would not run;
                // the unreadable file is the last case.
                if (!user->why_not().empty())
                    GTEST_SKIP() << c.what << ": " << user->why_not();
            }
            start(0);
            // In every case the path already exists in some form, so the writer must neither open
            // it nor replace it, and the record written next must go nowhere.
            EXPECT_FALSE(writer.is_open(0));
            writer.write_log_record(0, record_kind::measurement);
        }
        // Read permission is restored so file_bytes can read what is left; for the folder and the
        // dangling link, the expected bytes are empty.
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(file_bytes(file), c.left);
        // Writing through the dangling link must not have created its target.
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("gone.xlg"))));
        // rmdir clears the folder case and remove clears the link or the file, leaving the path
        // free for the next case.
        QDir().rmdir(file);
        QFile::remove(file);
    }
}
