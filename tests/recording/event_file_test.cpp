/*
 * Checks how event lines are appended to the all-events file and how a bad folder, a cut line or a
 * disabled setting is handled. Each test uses a temporary folder holding the ini file, a fixed
 * clock, fake message boxes that record what they would show, and fault_io, whose free space and
 * truncation the tests control. prepare() must run before the first write_event: it sets the
 * enable flag, stores evtpath in the ini and calls init_eventfile(), which fixes the file name and
 * whether the file is used for the run. Tests that need a second run build a new event_file on the
 * same model, settings and fakes.
 */
#include "core/event_sink.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "log_test_support.h"
#include "platform/clock.h"
#include "recording/event_file.h"
#include "support/recording_boxes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// Members are built in the order they are declared, so dir exists before settings puts its ini
// inside it, and events comes last because it holds references to m, settings, box and io.
class event_file_test : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir.filePath(relative); }
    QByteArray content(const QString& file) const { return test::file_bytes(file); }
    // init_eventfile() reads the enable flag and evtpath at this moment, so changing either one
    // afterwards does not change where or whether this event_file writes.
    void prepare(std::int16_t enabled, const QString& evtpath)
    {
        m.eventfile_ena = enabled;
        ASSERT_TRUE(settings.write_ini(QStringLiteral("evtpath"), evtpath));
        events.init_eventfile();
    }

    QTemporaryDir dir;
    model m;
    settings_store settings{dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))};
    // The fixed clock lets stamp_event produce an exact timestamp, so the expected file text can
    // be written out in full.
    manual_clock clk{QDateTime(QDate(2025, 12, 13), QTime(14, 5, 9))};
    test::recording_boxes box;
    test::fault_io io;
    event_file events{m, settings, box, io};
};

} // namespace

TEST_F(event_file_test, lines_are_appended_after_the_marker_with_crlf)
{
    // evtpath is a prefix rather than only a folder: "evt_" plus "QX_all_events.txt" gives the
    // file name checked on the next line.
    prepare(1, dir.path() + QStringLiteral("/evt_"));
    const QString file = path(QStringLiteral("evt_QX_all_events.txt"));
    ASSERT_EQ(events.evt_file(), file);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The earlier content already ends in CRLF, so the new lines must follow it directly, with
        // no blank line and no break inserted.
        f.write("##;earlier run\r\n");
    }
    events.write_event(stamp_event(clk, QStringLiteral("ZEQ Engine 1 ## Measure started ")).event_line);
    events.write_event(QStringLiteral("12-13-2025;14:05:10;Evaluator 2 connected"));

    EXPECT_EQ(content(file), QByteArray("##;earlier run\r\n"
                                        "##;12-13-2025;14:05:09;ZEQ Engine 1 ## Measure started \r\n"
                                        "##;12-13-2025;14:05:10;Evaluator 2 connected\r\n"));
    EXPECT_TRUE(box.texts.isEmpty());
}

// The enable counts as loaded at start-up; the setup dialog's change waits for the next start.
TEST_F(event_file_test, disabled_at_start_up_writes_nothing_for_the_whole_run)
{
    prepare(0, dir.path() + QLatin1Char('/'));
    events.write_event(QStringLiteral("12-13-2025;14:05:09;Vesk Logger software started !"));
    // Both flags are set after init_eventfile(), and the file is still never created, so neither
    // one is read again during the run.
    m.eventfile_ena_new = 1;
    m.eventfile_ena = 1;
    events.write_event(QStringLiteral("12-13-2025;14:05:10;ZEQ Engine 1 ## Measure started "));

    EXPECT_FALSE(QFile::exists(path(QStringLiteral("QX_all_events.txt"))));
    EXPECT_TRUE(box.texts.isEmpty());
}

TEST_F(event_file_test, missing_folder_shows_the_box_once_and_silences_the_file)
{
    prepare(1, dir.path() + QStringLiteral("/missing/"));
    // It starts at -1 so a callback that never ran cannot pass the check for 1.
    int nested_box_count = -1;
    // write_event is called again while the first box is still shown; a count of 1 inside the
    // callback means the nested write shows no second box.
    box.while_shown = [&] {
        // Frames and timers keep running while the box is open.
        events.write_event(QStringLiteral("12-13-2025;14:05:09;Evaluator 1 connected"));
        nested_box_count = static_cast<int>(box.texts.size());
    };
    events.write_event(QStringLiteral("12-13-2025;14:05:09;Vesk Logger software started !"));
    // Creating the folder later does not bring the file back, because evt_disabled() stays set for
    // the rest of the run.
    ASSERT_TRUE(QDir().mkdir(path(QStringLiteral("missing"))));
    events.write_event(QStringLiteral("12-13-2025;14:05:11;ZEQ Engine 1 ## Measure started "));

    EXPECT_EQ(box.texts,
              QStringList{QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation !")});
    EXPECT_EQ(box.titles, QStringList{QStringLiteral("Vesk-Logger_4")});
    EXPECT_EQ(box.buttons, std::vector<box_buttons>{box_buttons::ok});
    EXPECT_EQ(nested_box_count, 1);
    EXPECT_TRUE(events.evt_disabled());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("missing/QX_all_events.txt"))));
}

// A NUL from a hand-edited file would end the name early and write elsewhere.
TEST_F(event_file_test, folder_holding_a_control_character_shows_the_box_and_writes_nowhere)
{
    // The length 11 keeps the NUL inside the bytes instead of ending the literal there; the tab
    // case checks a second control character.
    for (const QByteArray& evtpath : {QByteArray("events\0old/", 11), QByteArray("events\told/")}) {
        SCOPED_TRACE(evtpath.toStdString());
        box.clear();
        QFile ini(settings.path());
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The ini is written directly rather than through write_ini, so the raw control byte
        // reaches the stored evtpath unchanged.
        ini.write("[Vesk-Logger_4]\r\nevtpath=" + QFile::encodeName(dir.path()) + '/' + evtpath + "\r\n");
        ini.close();
        // A fresh event_file for each case keeps one case's disabled state from carrying into the
        // next.
        event_file fresh{m, settings, box, io};
        m.eventfile_ena = 1;
        fresh.init_eventfile();
        fresh.write_event(QStringLiteral("12-13-2025;14:05:09;Vesk Logger software started !"));
        EXPECT_EQ(box.texts.size(), 1);
        EXPECT_TRUE(fresh.evt_disabled());
        // Only the ini is left in the folder: no event file and no folder named after either part
        // of the cut path.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("Vesk-Logger_4.ini")});
    }
}

// A full disk cuts a line. Whatever of it stays, the next run's first line
// starts on a line of its own instead of continuing the cut one.
TEST_F(event_file_test, line_the_disk_cut_never_runs_into_the_next_one)
{
    const QByteArray first("##;12-13-2025;14:05:09;Vesk Logger software started !\r\n");
    const QByteArray next_run("##;12-14-2025;08:00:00;Vesk Logger software started !\r\n");
    const struct {
        const char* what;
        bool truncate_works;
        QByteArray left;  // what the cut line left in the file
        QByteArray joint; // what the next run writes before its line
    } cases[] = {
        {"the cut part is taken back", true, "", ""},
        {"the cut part stays", false, "##;12-13-2", "\r\n"},
    };
    prepare(1, dir.path() + QLatin1Char('/'));
    const QString file = path(QStringLiteral("QX_all_events.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(file);
        box.clear();
        io.truncate_works = c.truncate_works;
        // With space -1 the first line is written in full.
        io.space = -1;
        event_file run{m, settings, box, io};
        run.init_eventfile();
        run.write_event(QStringLiteral("12-13-2025;14:05:09;Vesk Logger software started !"));
        // With space 10 only the first ten bytes of the next line land, "##;12-13-2", which
        // triggers the box and disables the file.
        io.space = 10;
        run.write_event(QStringLiteral("12-13-2025;14:05:10;Evaluator 1 connected"));
        EXPECT_EQ(content(file), first + c.left);
        EXPECT_TRUE(run.evt_disabled());
        EXPECT_EQ(box.texts.size(), 1);

        io.space = -1;
        // A new event_file stands for the next program start on the same file; when the cut bytes
        // remain, it writes CRLF first.
        event_file later{m, settings, box, io};
        later.init_eventfile();
        later.write_event(QStringLiteral("12-14-2025;08:00:00;Vesk Logger software started !"));
        EXPECT_EQ(content(file), first + c.left + c.joint + next_run);
    }
}

TEST_F(event_file_test, line_an_earlier_run_left_unfinished_is_not_continued)
{
    prepare(1, dir.path() + QLatin1Char('/'));
    const QString file = path(QStringLiteral("QX_all_events.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file ends in "##" with no CRLF, so the next write must end that line before it adds
        // its own.
        f.write("##;12-13-2025;14:05:09;Vesk Logger software started !\r\n##");
    }
    events.write_event(QStringLiteral("12-14-2025;08:00:00;Vesk Logger software started !"));
    EXPECT_EQ(content(file), QByteArray("##;12-13-2025;14:05:09;Vesk Logger software started !\r\n##\r\n"
                                        "##;12-14-2025;08:00:00;Vesk Logger software started !\r\n"));
    EXPECT_TRUE(box.texts.isEmpty());
}
