/*
 * Drives the real alert window from the status evaluation, through alert_presenter. The fixture
 * marks every sensor connected and named. It wires the fake status outputs' forward hooks to the
 * presenter, so evaluating a sensor with an alarm word set raises the main alarm and sets that
 * sensor's row text. The tests check that a second sensor joins the open window and that one
 * confirmation closes it. They also check that a confirmed alarm stays silent until its word
 * clears and rises again.
 */
#include "acquisition/status_evaluation.h"
#include "support/fake_event_sink.h"
#include "support/fake_sound.h"
#include "support/fake_status_outputs.h"
#include "ui/dialogs/alert_presenter.h"
#include "ui/logic/window_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>

namespace vesk {
namespace {

// Hiding diagrams does nothing, so the flow runs without diagram windows.
struct no_diagram_windows final : diagram_windows {
    void hide_speed_diagram() override {}
    void hide_thermo_diagram() override {}
    void hide_detail_diagram() override {}
};

// The status evaluation driving the real alarm window through the presenter.
class AlarmFlow : public ::testing::Test {
protected:
    AlarmFlow()
    {
        for (int i = 0; i < kSensorCount; ++i) {
            m.sensors[i].connected = true;
            m.sensor_setup[i].location = QStringLiteral("Engine %1").arg(i + 1);
        }
        status.forward_raised = [this] { presenter.main_alarm_raised(); };
        status.forward_row = [this](int s) { presenter.show_alarm_row(s); };
        status.forward_row_text = [this](int s, const QString& t) { presenter.set_alarm_row_text(s, t); };
    }
    ~AlarmFlow() override
    {
        // Deletes any window a test left open, then flushes deferred deletes so none outlives the
        // fixture.
        delete presenter.window();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void raise(int sensor, int alarm_word)
    {
        m.sensors[sensor].alarm_word = alarm_word;
        eval.eval_sensor_status(sensor);
    }
    void confirm()
    {
        presenter.window()->confirm_button()->click();
        // The confirmed window is deleted through a deferred delete, so the flush must come before
        // a QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    model m;
    window_state windows;
    manual_clock clk;
    test::fake_event_sink dialog_events;
    test::fake_sound snd;
    test::fake_status_outputs status;
    no_diagram_windows diagrams;
    // Members are built in declaration order, so everything the presenter and eval take is built
    // first. eval reaches the presenter only through the status hooks.
    alert_presenter presenter{windows, clk, dialog_events, snd, diagrams, QStringLiteral("ralarm_1.wav")};
    status_evaluation eval{m, clk, status, status, status};
};

TEST_F(AlarmFlow, two_sensors_share_one_window_and_one_confirmation_closes_it)
{
    raise(0, 0x0082);
    QPointer<alert_window> first = presenter.window();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(windows.alarm_window_open);
    EXPECT_TRUE(first->row_visible(0));
    EXPECT_EQ(first->row_text(0), QStringLiteral("Engine 1  Mainalarm DC"));

    raise(2, 0x008A);
    EXPECT_EQ(presenter.window(), first);
    EXPECT_TRUE(first->row_visible(2));
    EXPECT_EQ(first->row_text(2), QStringLiteral("Engine 3  Mainalarm DC"));
    EXPECT_FALSE(first->row_visible(1));

    confirm();
    // One confirmation destroys the shared window for both rows and writes a single status line.
    EXPECT_TRUE(first.isNull());
    EXPECT_FALSE(windows.alarm_window_open);
    EXPECT_EQ(dialog_events.status_lines.size(), 1);
}

TEST_F(AlarmFlow, confirmed_alarm_stays_quiet_until_it_clears_and_rises_again)
{
    raise(0, 0x0082);
    raise(1, 0x0082);
    confirm();

    // Raising the same words again after a confirmation opens nothing.
    raise(0, 0x0082);
    raise(1, 0x0082);
    EXPECT_EQ(presenter.window(), nullptr);

    // Clearing sensor 2's word and then raising a new one opens a fresh window that shows only
    // that row.
    raise(1, 0);
    raise(1, 0x0088);
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_FALSE(presenter.window()->row_visible(0));
    EXPECT_TRUE(presenter.window()->row_visible(1));
    EXPECT_EQ(presenter.window()->row_text(1), QStringLiteral("Engine 2  Mainalarm AC"));
}

} // namespace
} // namespace vesk
