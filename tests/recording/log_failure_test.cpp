// A log that cannot be opened or written is tried again and reported; a full
// disk leaves no line that holds two records; a log file removed or replaced
// while open is made anew.
#include "log_test_support.h"
#include "support/ordinary_user_files.h"

#include <QDirIterator>

#include <algorithm>
#include <functional>
#include <optional>

using namespace vesk;
using namespace vesk::test;

namespace {

QString failed_text(const QString& path, const QString& why)
{
    return QStringLiteral("Sensor 1 log failed: ") + path + QStringLiteral(" (") + why + u')';
}

QString resumed_text(const QString& path) { return QStringLiteral("Sensor 1 log resumed: ") + path; }

// A record, comment or note line as the writer makes them, whole.
bool whole_line(const QString& line)
{
    const QStringList f = line.split(u' ');
    if (line.startsWith(QLatin1String("<REC1> ")))
        return f.size() == 8 && f.last() == QLatin1String("</REC1>");
    if (line.startsWith(QLatin1String("<REC2> ")))
        return f.size() == 2 + kProfileSamples + 2 && f[f.size() - 2].isEmpty() && f.last() == QLatin1String("</REC2>");
    return (line.startsWith(QLatin1String("<!-- ")) || line.startsWith(QLatin1String("<#-- "))) &&
           line.endsWith(QLatin1String(" -->"));
}

int lines_at(const QStringList& lines, const QString& time)
{
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.startsWith(QLatin1String("<REC1> ") + time); }));
}

// The folder refuses new files from two seconds before midnight for twelve
// seconds: the day's rollover fails, the log is tried again every few
// seconds, and the new day's file takes every frame from its recovery on.
TEST_F(log_test, log_refused_across_midnight_is_retried_and_takes_every_frame_after_its_recovery)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    const QDateTime first = at(2025, 12, 13, 23, 59, 50);
    clk.set(first);
    start(0);
    for (int s = 1; s <= 30; ++s) {
        const QDateTime t = first.addSecs(s);
        clk.set(t);
        io.refuse_opens = t >= at(2025, 12, 13, 23, 59, 58) && t < at(2025, 12, 14, 0, 0, 10);
        m.sensors[0].tsignal = s;
        writer.write_log_record(0, record_kind::measurement);
    }

    const QString old_day = path(QStringLiteral("logs/E1/20251213Ov_E1.xlg"));
    const QString new_day = path(QStringLiteral("logs/E1/20251214Ov_E1.xlg"));
    EXPECT_EQ(body_lines(old_day).last(), QStringLiteral("<!-- 00:00:00 Measure Stopped -->"));
    ASSERT_EQ(header_count(new_day), 1);
    const QStringList lines = body_lines(new_day);
    ASSERT_FALSE(lines.isEmpty());
    // Tried at 00:00:00 and 00:00:05 in vain, then at 00:00:10.
    EXPECT_EQ(lines.first(), QStringLiteral("<!-- 00:00:10 Log Started -->"));
    for (int s = 20; s <= 30; ++s)
        EXPECT_EQ(lines_at(lines, first.addSecs(s).time().toString(QStringLiteral("hh:mm:ss"))), 1) << s;
    EXPECT_EQ(lines.size(), 1 + 11);
    EXPECT_EQ(reports.events,
              (QStringList{failed_text(new_day, QStringLiteral("Permission denied")), resumed_text(new_day)}));
    EXPECT_EQ(reports.statuses.size(), 1) << "the try in vain shows in the status bar";
    EXPECT_TRUE(writer.is_open(0));
}

TEST_F(log_test, log_that_cannot_be_opened_is_reported_with_its_path_and_opened_once_it_can)
{
    const struct {
        const char* what;
        const char* logpath;
        const char* location;
        const char* why;
        bool as_ordinary_user; // root would write into the refusing folder
        std::function<void()> mend;
    } cases[] = {
        {"logpath naming a file", "plain/", "E1", "Not a directory", false,
         [&] {
             ASSERT_TRUE(QFile::remove(path(QStringLiteral("plain"))));
             ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("plain"))));
         }},
        {"location holding a path", "logs/", "a/b", "the location is no folder name", false,
         [&] { ASSERT_TRUE(settings.write_ini(QStringLiteral("location 1"), QStringLiteral("E1"))); }},
        {"logpath below a folder without write permission", "locked/deeper/", "E1", "Permission denied", true,
         [&] {
             ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked")),
                                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
         }},
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    QFile plain(path(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("locked"))));
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<ordinary_user_files> user;
        if (c.as_ordinary_user) {
            user.emplace(dir.path());
            if (!user->why_not().empty())
                GTEST_SKIP() << c.what << ": " << user->why_not();
        }
        reports = {};
        configure(1, QLatin1String(c.logpath), QLatin1String(c.location));
        clk.set(at(2025, 12, 13, 14, 0, 0));
        const QString tried = path(QLatin1String(c.logpath) + QLatin1String(c.location) +
                                   QStringLiteral("/20251213Ov_") + QLatin1String(c.location) + QStringLiteral(".xlg"));
        start(0);
        EXPECT_FALSE(writer.is_open(0));
        EXPECT_EQ(reports.events, QStringList{failed_text(tried, QLatin1String(c.why))});

        clk.set(at(2025, 12, 13, 14, 0, 4));
        writer.write_log_record(0, record_kind::measurement);
        EXPECT_TRUE(reports.statuses.isEmpty()) << "not tried again so soon";
        c.mend();
        clk.set(at(2025, 12, 13, 14, 0, 5));
        writer.write_log_record(0, record_kind::measurement);
        clk.set(at(2025, 12, 13, 14, 0, 15));
        writer.write_log_record(0, record_kind::measurement);

        ASSERT_TRUE(writer.is_open(0));
        const QString opened = writer.open_path(0);
        EXPECT_EQ(reports.events.size(), 2);
        EXPECT_EQ(reports.events.value(1), resumed_text(opened));
        EXPECT_EQ(header_count(opened), 1);
        EXPECT_EQ(body_lines(opened), (QStringList{QStringLiteral("<!-- 14:00:05 Log Started -->"),
                                                   QStringLiteral("<REC1> 14:00:05 0 0 0 0 0 </REC1>"),
                                                   QStringLiteral("<REC1> 14:00:15 0 0 0 0 0 </REC1>")}));
        writer.closelog(0);
        QFile::remove(opened);
    }
}

// Text from a hand-edited settings file: the log fails with the reason, and
// nothing lands in a file named after the text before a NUL.
TEST_F(log_test, log_folder_or_location_holding_a_control_character_fails_with_that_reason)
{
    const struct {
        const char* what;
        QByteArray logpath; // below the temporary folder
        QByteArray location;
        const char* why;
        const char* shown; // the failed path after the temporary folder
    } cases[] = {
        {"NUL in the location", "logs/", QByteArray("E1\0x", 4), "the location holds a control character",
         "/logs/E1\\0x/20251213Ov_E1\\0x.xlg"},
        {"CR in the location", "logs/", "E\r1", "the location holds a control character",
         "/logs/E\\r1/20251213Ov_E\\r1.xlg"},
        {"TAB in the location", "logs/", "E\t1", "the location holds a control character",
         "/logs/E\\t1/20251213Ov_E\\t1.xlg"},
        {"NUL in the log folder", QByteArray("logs\0/x/", 8), "E1", "the log folder holds a control character",
         "/logs\\0/x/E1/20251213Ov_E1.xlg"},
        {"TAB in the log folder", "lo\tgs/", "E1", "the log folder holds a control character",
         "/lo\\tgs/E1/20251213Ov_E1.xlg"},
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    clk.set(at(2025, 12, 13, 14, 0, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports = {};
        QFile ini(settings.path());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[Vesk-Logger_4]\r\nlogpath 1=" + QFile::encodeName(dir.path()) + '/' + c.logpath +
                  "\r\nlocation 1=" + c.location + "\r\n");
        ini.close();
        start(0);
        EXPECT_FALSE(writer.is_open(0));
        EXPECT_EQ(reports.events, QStringList{failed_text(dir.path() + QLatin1String(c.shown), QLatin1String(c.why))});
        QStringList files;
        QDirIterator it(dir.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next().mid(dir.path().size() + 1);
        files.sort();
        EXPECT_EQ(files, (QStringList{QStringLiteral("Vesk-Logger_4.ini"), QStringLiteral("logs")}));
        writer.closelog(0);
    }
}

// The disk fills in the middle of a profile line and has room again later.
TEST_F(log_test, full_disk_leaves_no_line_with_two_records_and_writing_resumes_by_itself)
{
    const struct {
        const char* what;
        bool truncate_works;
        int fragments; // lines left incomplete in the file
    } cases[] = {
        {"the part written is taken back", true, 0},
        {"the part written stays", false, 1},
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    for (int k = 0; k < kProfileSamples; ++k)
        m.sensors[0].thermo_profile[k] = 1000 + k;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reports = {};
        io.truncate_works = c.truncate_works;
        start(0);
        const QString file = writer.open_path(0);
        writer.write_log_record(0, record_kind::thermo_profile);
        io.space = 700; // half a profile line
        writer.write_log_record(0, record_kind::thermo_profile);
        io.space = 0;
        writer.write_log_record(0, record_kind::thermo_profile);
        writer.write_log_record(0, record_kind::measurement);
        io.space = -1;
        writer.write_log_record(0, record_kind::measurement);
        clk.advance_seconds(log_writer::kRecoverySeconds);
        writer.write_log_record(0, record_kind::thermo_profile);

        const QStringList lines = body_lines(file);
        int fragments = 0;
        for (const QString& line : lines) {
            EXPECT_LE(line.count(QLatin1String("<REC")), 1) << line.toStdString();
            fragments += !whole_line(line);
        }
        EXPECT_EQ(fragments, c.fragments);
        EXPECT_EQ(lines.mid(lines.size() - 2, 1).value(0).left(7), QStringLiteral("<REC1> "));
        EXPECT_TRUE(whole_line(lines.last())) << "writing resumed";
        ASSERT_EQ(reports.events.size(), 2);
        EXPECT_TRUE(reports.events[0].startsWith(failed_text(file, QStringLiteral("700 of ")).chopped(1)))
            << reports.events[0].toStdString();
        EXPECT_EQ(reports.events[1], resumed_text(file));
        EXPECT_EQ(reports.statuses.size(), 2);
        writer.closelog(0);
        QFile::remove(file);
    }
}

namespace {

// Sensor 1's log on a disk that has room or is full, line by line, on 13
// December 2025 from 14:00.
class filling_disk : public log_test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
        configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
        clk.set(at(2025, 12, 13, 14, 0, 0));
        start(0);
        file = writer.open_path(0);
        full = failed_text(file, QStringLiteral("No space left on device"));
    }
    void write_at(int minute, int second, bool fits)
    {
        clk.set(at(2025, 12, 13, 14, 0, 0).addSecs(60 * minute + second));
        io.space = fits ? -1 : 0;
        writer.write_log_record(0, record_kind::measurement);
    }
    // A line every second from minute:second on, each taken, for `seconds`
    // seconds (the last one at minute:second + seconds).
    void fits_for(int minute, int second, int seconds)
    {
        for (int s = 0; s <= seconds; ++s)
            write_at(minute, second + s, true);
    }

    QString file;
    QString full; // the failure's report
};

} // namespace

// A line cut off on a full disk leaves room for a few short lines: taken
// within the same second as the failure, they are no recovery, and the disk
// that stays full shows as one failure. The recovery is reported once the log
// has taken every line for the whole period.
TEST_F(filling_disk, lines_taken_for_less_than_the_recovery_period_leave_the_failure_standing)
{
    constexpr int period = log_writer::kRecoverySeconds;
    write_at(0, 1, false);
    fits_for(0, 1, period - 1); // the room the cut-off line left
    write_at(0, period, false);
    EXPECT_EQ(reports.events, QStringList{full});
    EXPECT_EQ(reports.statuses, QStringList{full});

    write_at(1, 30, false); // still full long after
    EXPECT_EQ(reports.events, QStringList{full}) << "one failure, not one per gap";

    fits_for(2, 0, period);
    fits_for(2, period + 1, period);
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file)}));
}

// The operator hears of the first failure and its recovery; until the log has
// gone a minute without failing after its recovery, its failures and
// recoveries show in the status bar only.
TEST_F(filling_disk, log_failing_again_within_a_minute_of_its_recovery_shows_in_the_status_bar_only)
{
    constexpr int period = log_writer::kRecoverySeconds;
    write_at(0, 1, false);
    fits_for(0, 2, period); // the recovery at 14:00:12
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file)}));
    write_at(0, 30, false);
    fits_for(0, 31, period); // the next recovery at 14:00:41
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file)}));
    EXPECT_EQ(reports.statuses, (QStringList{full, resumed_text(file)}));

    write_at(1, 40, false); // 59 s after the last recovery
    fits_for(1, 41, period);
    write_at(2, 51, false); // a minute after it
    fits_for(2, 52, period);
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file), full, resumed_text(file)}));
    EXPECT_EQ(reports.statuses.size(), 4);
}

// A quiet failure that lasts must not leave "resumed" as the operator's last word.
TEST_F(filling_disk, quiet_failure_that_lasts_a_minute_after_the_recovery_becomes_an_event)
{
    write_at(0, 1, false);
    fits_for(0, 2, log_writer::kRecoverySeconds); // the recovery at 14:00:12
    write_at(0, 30, false);                       // quiet: within the minute
    write_at(0, 50, false);
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file)}));
    write_at(1, 12, false); // still failing a minute after the recovery
    write_at(1, 17, false);
    fits_for(1, 22, log_writer::kRecoverySeconds);
    EXPECT_EQ(reports.events, (QStringList{full, resumed_text(file), full, resumed_text(file)}));
}

TEST_F(log_test, log_file_removed_or_replaced_while_open_is_opened_afresh_at_the_next_write)
{
    const struct {
        const char* what;
        std::function<void(const QString& file)> act;
        QStringList before_log_started; // what the path holds ahead of the fresh start, without the header
        int headers;
    } cases[] = {
        {"removed", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }, {}, 1},
        {"replaced by another file",
         [](const QString& file) {
             ASSERT_TRUE(QFile::rename(file, file + QStringLiteral(".1")));
             QFile other(file);
             ASSERT_TRUE(other.open(QIODevice::WriteOnly));
             other.write("rotated\r\n");
         },
         {QStringLiteral("rotated")},
         0},
    };
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("logs"))));
    configure(1, QStringLiteral("logs/"), QStringLiteral("E1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clk.set(at(2025, 12, 13, 14, 0, 0));
        start(0);
        const QString file = writer.open_path(0);
        c.act(file);
        clk.set(at(2025, 12, 13, 14, 0, 1));
        writer.write_log_record(0, record_kind::measurement);

        EXPECT_EQ(writer.open_path(0), file);
        EXPECT_EQ(header_count(file), c.headers);
        const QStringList fresh_start{QStringLiteral("<!-- 14:00:01 Log Started -->"),
                                      QStringLiteral("<REC1> 14:00:01 0 0 0 0 0 </REC1>")};
        EXPECT_EQ(body_lines(file), c.before_log_started + fresh_start);
        EXPECT_TRUE(reports.events.isEmpty());
        writer.closelog(0);
        QFile::remove(file);
        QFile::remove(file + QStringLiteral(".1"));
    }
}

} // namespace
