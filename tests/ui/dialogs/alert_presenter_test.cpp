/*
 * Checks what alert_presenter does with the diagram windows when a main alarm is raised.
 * recording_diagrams logs each hide by window name, marks whether the alarm window already existed
 * at the time, and can throw on one chosen name. The parameterised suite opens a chosen set of
 * diagrams in window_state. It expects each open one to be hidden in a fixed order before the
 * alarm window exists. A failing hide reaches the caller, yet the expected log lists the remaining
 * hides and the alarm window still shows. Raising while the alarm window is open hides nothing and
 * reuses that window.
 */
#include "support/fake_event_sink.h"
#include "support/fake_sound.h"
#include "support/named_rows.h"
#include "ui/dialogs/alert_presenter.h"
#include "ui/dialogs/diagram_windows.h"
#include "ui/logic/window_state.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace vesk {
namespace {

// Records each hide, and whether the alarm window was already there then.
class recording_diagrams final : public diagram_windows {
public:
    // Set by the fixture to ask whether the presenter's window exists, so each log entry records
    // whether the hide came before or after the alarm window.
    std::function<bool()> alarm_window_there;
    QStringList hidden;
    QString failing;

    void hide_speed_diagram() override { hide(QStringLiteral("frmbarpic")); }
    void hide_thermo_diagram() override { hide(QStringLiteral("Frmbarpic2")); }
    void hide_detail_diagram() override { hide(QStringLiteral("frmdetailedpic")); }

private:
    void hide(const QString& name)
    {
        hidden << (alarm_window_there() ? name + QStringLiteral(" after the alarm window") : name);
        // The throw comes after logging, so the failing hide still appears in hidden.
        if (name == failing)
            throw std::runtime_error("hide failed");
    }
};

class AlertPresenter : public ::testing::Test {
protected:
    AlertPresenter()
    {
        diagrams.alarm_window_there = [this] { return presenter.window() != nullptr; };
    }
    ~AlertPresenter() override
    {
        // Deletes the window a test left and flushes deferred deletes so nothing outlives the
        // fixture.
        delete presenter.window();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open_diagrams(bool barpic, bool barpic2, bool detail)
    {
        windows.barpic_open = barpic;
        windows.barpic2_open = barpic2;
        windows.detail_open = detail;
    }

    window_state windows;
    manual_clock clk;
    test::fake_event_sink events;
    test::fake_sound snd;
    recording_diagrams diagrams;
    alert_presenter presenter{windows, clk, events, snd, diagrams, QStringLiteral("ralarm_1.wav")};
};

struct hide_case {
    const char* name;
    bool barpic, barpic2, detail;
    QString failing;
    QStringList hidden;
    friend void PrintTo(const hide_case& c, std::ostream* os) { *os << c.name; }
};

class AlertPresenterHide : public AlertPresenter, public ::testing::WithParamInterface<hide_case> {};

TEST_P(AlertPresenterHide, hides_the_open_diagram_windows_in_order_before_the_alarm_window_shows)
{
    const hide_case& c = GetParam();
    open_diagrams(c.barpic, c.barpic2, c.detail);
    diagrams.failing = c.failing;
    if (c.failing.isEmpty())
        EXPECT_NO_THROW(presenter.main_alarm_raised());
    else
        EXPECT_THROW(presenter.main_alarm_raised(), std::runtime_error) << "the failure reaches the caller's log";
    EXPECT_EQ(diagrams.hidden, c.hidden);
    ASSERT_NE(presenter.window(), nullptr);
    EXPECT_TRUE(presenter.window()->isVisible());
    EXPECT_TRUE(windows.alarm_window_open);
}

INSTANTIATE_TEST_SUITE_P(
    diagram_rows, AlertPresenterHide,
    ::testing::Values(hide_case{"none_open", false, false, false, {}, {}},
                      hide_case{"bars_and_detail", true, false, true, {}, {"frmbarpic", "frmdetailedpic"}},
                      hide_case{"all_three", true, true, true, {}, {"frmbarpic", "Frmbarpic2", "frmdetailedpic"}},
                      hide_case{"failing_hide_keeps_neither_the_others_nor_the_alarm_window",
                                true,
                                true,
                                true,
                                QStringLiteral("frmbarpic"),
                                {"frmbarpic", "Frmbarpic2", "frmdetailedpic"}}),
    test::row_name{});

// An alarm window that already exists means no hiding, even with all three diagrams open.
TEST_F(AlertPresenter, open_alarm_window_leaves_the_diagram_windows_alone)
{
    presenter.main_alarm_raised();
    alert_window* first = presenter.window();
    ASSERT_NE(first, nullptr);
    open_diagrams(true, true, true);
    presenter.main_alarm_raised();
    EXPECT_EQ(diagrams.hidden, QStringList{});
    EXPECT_EQ(presenter.window(), first);
}

} // namespace
} // namespace vesk
