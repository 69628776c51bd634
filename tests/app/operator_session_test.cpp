// The program on real serial links to two simulated Evaluators, driven
// as an operator drives it: watch, confirm the alarm, stop with the password.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "ui/controls/led_round.h"
#include "ui/controls/seven_segment.h"
#include "ui/dialogs/alert_window.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The stop dialog at the end takes this text; the settings hold only its hash, made by cheap_hash.
const QString kPassword = QStringLiteral("stop-it 4");

TEST(operator_session, watch_confirm_the_alarm_and_stop_logging_with_the_password)
{
    // The harness puts its temporary folder in place of "{dir}", so both Evaluators' settings
    // point there.
    program_harness h(two_evaluator_settings(QStringLiteral("{dir}"), cheap_hash(kPassword)));
    // The numbers 1 and 2 match Engine1 and Engine2 in the lines checked below.
    evaluator_link first(h.dir.path(), 1);
    evaluator_link second(h.dir.path(), 2);
    ASSERT_TRUE(first.link() && second.link()) << "socat is needed (scripts/setup installs it)";

    program& run = h.make();
    ASSERT_TRUE(run.start_up());
    main_window& w = run.window();
    ASSERT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
    // Logging runs from start-up, so the menu item offers to stop.
    ASSERT_TRUE(h.m().logging_active);
    EXPECT_EQ(w.menu_item(QStringLiteral("startstop"))->text(), QStringLiteral("Stop all channels"));
    // A quiet Evaluator on one channel and an alarmed one on the other give the two sensors
    // different states to compare.
    ASSERT_TRUE(first.start_sim(kQuietEvaluator));
    ASSERT_TRUE(second.start_sim(kAlarmedEvaluator));

    // Logs open with the first parameter frames and take the records.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The paths are read only once both logs are open and each holds a record line.
            return run.logs().is_open(0) && run.logs().is_open(1) &&
                   !lines_starting(run.logs().open_path(0), QStringLiteral("<REC1> ")).isEmpty() &&
                   !lines_starting(run.logs().open_path(1), QStringLiteral("<REC1> ")).isEmpty();
        },
        kLinkWaitMs));
    // The paths are kept here so the checks after the stop can still read the closed files.
    const QString logs[] = {run.logs().open_path(0), run.logs().open_path(1)};

    // The chart tick shows each sensor's own values.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return std::abs(w.panel(1).probe().speed_digits->value() - 1500) <= 5; }, kLinkWaitMs));
    // This is read without waiting: panel 2 already shows its value, and panel 1 must show its own
    // half as large, within 5.
    EXPECT_NEAR(w.panel(0).probe().speed_digits->value(), 750, 5);

    // Sensor 2's main alarm: its row in the alarm window, its LED, its lines.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return run.alerts().window() && run.alerts().window()->isVisible(); }, kLinkWaitMs));
    // The reference is safe only until the confirmation below, after which window() is null.
    alert_window& alarm = *run.alerts().window();
    EXPECT_TRUE(alarm.row_visible(1));
    EXPECT_FALSE(alarm.row_visible(0));
    EXPECT_EQ(alarm.row_text(1), QStringLiteral("Engine2  Mainalarm DC"));
    EXPECT_TRUE(w.panel(1).probe().alarm_led->is_on());
    EXPECT_FALSE(w.panel(0).probe().alarm_led->is_on());
    // The alarmed Evaluator also gives a CRC error line; every status line ends with \r\n.
    EXPECT_TRUE(w.status_text().contains(QStringLiteral(" Evaluator Engine2 ## CRC Error\r\n")));
    EXPECT_TRUE(w.status_text().contains(QStringLiteral(" ZEQ Engine2 ## Main Alarm DC ON\r\n")));
    EXPECT_TRUE(file_text(logs[1]).contains(QStringLiteral(" ZEQ Main ALARM DC ON -->")));
    // Exactly one event line means the alarm is written once.
    EXPECT_EQ(h.event_lines().filter(QStringLiteral(";ZEQ Engine2 ## Main Alarm DC ON")).size(), 1);

    alarm.confirm_button()->click();
    // The alarm window is gone once window() returns null, so alarm is not used after this.
    EXPECT_TRUE(QTest::qWaitFor([&] { return run.alerts().window() == nullptr; }, kLinkWaitMs));
    EXPECT_FALSE(h.windows().alarm_window_open);
    EXPECT_TRUE(w.status_text().endsWith(QStringLiteral(" Mainalarm confirmed by operator!\r\n")));
    // The alarm line is in this log, but the confirmation must not be.
    EXPECT_FALSE(file_text(logs[1]).contains(QStringLiteral("confirmed")))
        << "the confirmation goes to the status text only";

    // Stop all channels: the stop dialog with the password.
    when_stop_dialog_opens([](stop_dialog& d) {
        ASSERT_TRUE(enter_password(d, kPassword));
        ASSERT_TRUE(d.stop_button()->isEnabled());
        d.stop_button()->click();
    });
    // The trigger opens the modal stop dialog and returns only after the callback queued above has
    // pressed Stop, so the checks below see the stopped state.
    w.menu_item(QStringLiteral("startstop"))->trigger();
    EXPECT_FALSE(h.m().logging_active);
    EXPECT_EQ(w.menu_item(QStringLiteral("startstop"))->text(), QStringLiteral("Start all channels"));
    // Both channels are checked: the log and port are closed, the log ends with a stop comment,
    // and the menu item offers a start again.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(run.logs().is_open(i));
        EXPECT_FALSE(run.ports().line(i).is_open());
        const QStringList comments = lines_starting(logs[i], QStringLiteral("<!-- "));
        ASSERT_FALSE(comments.isEmpty());
        EXPECT_TRUE(comments.last().endsWith(QStringLiteral(" Measure Stopped -->"))) << comments.last().toStdString();
        // Channel items count from 1, so index i shows i + 1.
        EXPECT_EQ(w.start_channel_item(i)->text(), QStringLiteral("Start channel %1").arg(i + 1));
    }
    EXPECT_EQ(h.event_lines().filter(QStringLiteral(";ZEQ Engine1 ## Measure stopped ")).size(), 1);
    EXPECT_EQ(h.event_lines().filter(QStringLiteral(";ZEQ Engine2 ## Measure stopped ")).size(), 1);
    // ends counts the harness's end callbacks.
    EXPECT_EQ(h.ends, 0) << "stopping logging does not end the program";
}

} // namespace
