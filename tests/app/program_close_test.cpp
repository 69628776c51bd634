/*
 * Closes the main window of a program built by the fixture's harness and checks which closes end
 * it, counted in h.ends, and which write the stopped line to the all-events file. The close paths
 * under test are an idle close, a close while logging that the stop dialog decides, the system's
 * close request, a close after a password change, a close whose event file cannot be written, and
 * close requests while a stop dialog is already open. Each answer to a modal dialog is queued with
 * a zero timer before the call that opens it, because that call blocks in the dialog's loop until
 * the dialog closes.
 */
#include "app/program_harness.h"

#include "ui/dialogs/password_dialog.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The case "a wrong password cannot stop" enters this text with a lower-case s, so that case shows
// that the password check tells upper from lower case.
const QString kPassword = QStringLiteral("op-Secret 7");

// Each test gets its own harness, so h.ends and the event file start empty.
class program_close : public ::testing::Test {
protected:
    // The settings set one sensor, turn the event file on, and store the password as a hash from
    // cheap_hash, which the harness's cheap hashing can check.
    program_close()
        : h({QStringLiteral("max_sensors= 1"), QStringLiteral("eventfile_ena= 1"),
             QStringLiteral("passwd=") + cheap_hash(kPassword)})
    {
        EXPECT_TRUE(h.make().start_up());
    }

    // The expected line is stamped by the harness's manual clock, so it matches the written line
    // exactly as long as that clock is not moved.
    QString stopped_line() const { return h.event_line(QStringLiteral("Vesk Data Logger software stopped !")); }
    // This counts exact matches only, so the tests compare it before and after a close.
    int stopped_lines() const { return int(h.event_lines().count(stopped_line())); }

    program_harness h;
};

TEST_F(program_close, idle_close_writes_the_stopped_line_and_ends_without_the_stop_dialog)
{
    // This is set only by the timer below.
    bool dialog_seen = false;
    QObject probe;
    // The timer belongs to probe, so it fires only if the close runs a nested event loop, as a
    // modal dialog does; otherwise it is dropped along with probe.
    QTimer::singleShot(0, &probe, [&] { dialog_seen = QApplication::activeModalWidget() != nullptr; });
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.ends, 1);
    EXPECT_EQ(stopped_lines(), 1);
    EXPECT_FALSE(dialog_seen);
}

TEST_F(program_close, while_logging_the_stop_dialog_decides)
{
    // Each case pairs an answer to the stop dialog with whether the close should then end the
    // program.
    struct close_case {
        const char* name;
        std::function<void(stop_dialog&)> answer;
        bool ends;
    };
    const close_case cases[] = {
        {"Continue Logging", [](stop_dialog& d) { d.continue_button()->click(); }, false},
        {"the dialog's close box", [](stop_dialog& d) { d.close(); }, false},
        {"a wrong password cannot stop",
         [](stop_dialog& d) {
             // The stop button stays disabled, so the click below has no effect.
             EXPECT_TRUE(enter_password(d, QStringLiteral("op-secret 7")));
             EXPECT_FALSE(d.stop_button()->isEnabled());
             d.stop_button()->click();
         },
         false},
        {"Stop Logging with the password",
         [](stop_dialog& d) {
             EXPECT_TRUE(enter_password(d, kPassword));
             ASSERT_TRUE(d.stop_button()->isEnabled());
             d.stop_button()->click();
         },
         true},
    };
    for (const close_case& c : cases) {
        // This is set again on each pass, because the stop dialog appears only while logging is
        // active.
        h.m().logging_active = true;
        // ends and the stopped lines add up across the cases, so each case checks only the
        // difference from these counts.
        const int ends_before = h.ends;
        const int lines_before = stopped_lines();
        // The answer is queued before close(), which blocks in the dialog until the answer closes
        // it.
        when_stop_dialog_opens(c.answer);
        const bool closed = h.window().close();
        EXPECT_EQ(closed, c.ends) << c.name;
        EXPECT_EQ(h.ends - ends_before, c.ends ? 1 : 0) << c.name;
        EXPECT_EQ(stopped_lines() - lines_before, c.ends ? 1 : 0)
            << c.name << ": the stopped line only when the program ends";
        // Even the case that ends the program leaves this flag true.
        EXPECT_TRUE(h.m().logging_active) << c.name << ": no channel is stopped on the way out";
    }
    // After the four cases, only the last one, the password case, has written the line.
    EXPECT_EQ(stopped_lines(), 1);
    EXPECT_FALSE(h.window().status_text().contains(QStringLiteral("Measure stopped")));
}

// Nobody is there to answer the stop dialog: the system's request ends the
// program, also while logging, with the one stopped line.
TEST_F(program_close, a_system_close_request_ends_with_one_stopped_line_after_refused_closes)
{
    // Logging is active, so a close asks the stop dialog; Continue refuses that close.
    h.m().logging_active = true;
    when_stop_dialog_opens([](stop_dialog& d) { d.continue_button()->click(); });
    EXPECT_FALSE(h.window().close());
    // No answer is queued here, so this request ends the program without a dialog.
    h.run->system_close_request();
    EXPECT_EQ(h.ends, 1);
    EXPECT_EQ(stopped_lines(), 1);
    // Being the last line shows that nothing is written after the stopped line.
    EXPECT_EQ(h.event_lines().last(), stopped_line());
}

// Setup password while the program runs: the next stop asks for the new password.
TEST_F(program_close, a_password_set_in_setup_password_guards_the_next_close)
{
    const QString fresh = QStringLiteral("neu 8");
    // This is queued for the password dialog that the menu trigger below opens modally.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<password_dialog*>(QApplication::activeModalWidget());
        if (!d) {
            ADD_FAILURE() << "the password dialog is not the modal window";
            return;
        }
        // The new fields are filled only after the old password has been checked.
        d->old_password_edit()->setText(kPassword);
        EXPECT_TRUE(wait_for_check(*d));
        d->new_password_edit()->setText(fresh);
        d->repeat_password_edit()->setText(fresh);
        EXPECT_TRUE(d->ok_button()->isEnabled());
        d->ok_button()->click();
        // If OK left the dialog open, reject lets the menu trigger return.
        if (d->isVisible())
            d->reject();
    });
    h.window().menu_item(QStringLiteral("setup_passwd"))->trigger();

    // Logging is set after the setup so that this close goes through the stop dialog.
    h.m().logging_active = true;
    when_stop_dialog_opens([&](stop_dialog& d) {
        // The old password is tried first and must leave Stop disabled; then the new one must
        // enable it.
        EXPECT_TRUE(enter_password(d, kPassword));
        EXPECT_FALSE(d.stop_button()->isEnabled()) << "the old password no longer stops";
        EXPECT_TRUE(enter_password(d, fresh));
        EXPECT_TRUE(d.stop_button()->isEnabled());
        d.stop_button()->click();
    });
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.ends, 1);
}

// The box waits for the event loop elsewhere; on the way out there is no
// loop after the close, so the close shows it before the end.
TEST_F(program_close, event_file_box_of_the_stopped_line_comes_before_the_end)
{
    // A folder under the event file's name makes writing the stopped line fail, which brings up
    // the expected box.
    const QString events = h.dir.filePath(QStringLiteral("QX_all_events.txt"));
    ASSERT_TRUE(QFile::remove(events));
    ASSERT_TRUE(QDir().mkdir(events));
    int ends_while_shown = -1;
    // This runs while the box is shown and records how many ends had happened at that moment.
    h.boxes.while_shown = [&] { ends_while_shown = h.ends; };
    EXPECT_TRUE(h.window().close());
    EXPECT_EQ(h.boxes.texts,
              QStringList{QStringLiteral("Directory for Eventfile doesn't exist, start setup Installation !")});
    // 0 means the box was shown before the end callback ran.
    EXPECT_EQ(ends_while_shown, 0);
    EXPECT_EQ(h.ends, 1);
}

TEST_F(program_close, a_close_request_while_the_stop_dialog_is_open_is_ignored)
{
    struct open_case {
        const char* opened_by;
        std::function<void(main_window&)> open;
    };
    // These are the two ways the first stop dialog opens, each tried on a fresh program.
    const open_case cases[] = {
        {"a first close request", [](main_window& w) { w.close(); }},
        {"Stop all channels", [](main_window& w) { w.menu_item(QStringLiteral("startstop"))->trigger(); }},
    };
    for (const open_case& c : cases) {
        // Each case gets its own harness, set up with no password, so its ends count and event
        // file are separate from the fixture's h.
        program_harness fresh({QStringLiteral("max_sensors= 1"), QStringLiteral("eventfile_ena= 1")});
        ASSERT_TRUE(fresh.make().start_up());
        main_window& w = fresh.window();
        fresh.m().logging_active = true;
        when_stop_dialog_opens([&](stop_dialog& d) {
            // A second dialog would wait for an answer: refuse it, and fail.
            QObject during_close;
            // Queued inside the dialog's loop, this fires during the second close below if that
            // close opens another modal window.
            QTimer::singleShot(0, &during_close, [&d] {
                if (QWidget* other = QApplication::activeModalWidget(); other && other != &d) {
                    ADD_FAILURE() << "a second stop dialog opened";
                    other->close();
                }
            });
            // This second request comes while the first dialog waits and must return without
            // ending or asking again.
            w.close();
            EXPECT_TRUE(d.isVisible()) << c.opened_by << ": the dialog stays";
            // Continue answers the first dialog, so c.open returns.
            d.continue_button()->click();
        });
        c.open(w);
        EXPECT_EQ(fresh.ends, 0) << c.opened_by;
        EXPECT_EQ(fresh.event_lines().count(fresh.event_line(QStringLiteral("Vesk Data Logger software stopped !"))), 0)
            << c.opened_by << ": neither request writes anything";
        EXPECT_TRUE(fresh.m().logging_active) << c.opened_by;
    }
}

} // namespace
