/*
 * Tests alert_window on its own, with a manual clock, a fake event sink and a fake sound. The
 * fixture writes a small ralarm_1.wav into a temporary folder. open builds the window over that
 * file or another path, with a blink interval that can be changed. Tests either call blink_step
 * themselves or let the real timer run. They cover the starting state, the red and grey phases
 * with their sounds, unchanging palettes, confirmation by button or close box writing one line,
 * and confirmation while a modal dialog runs.
 */
#include "support/fake_event_sink.h"
#include "support/fake_sound.h"
#include "ui/dialogs/alert_window.h"
#include "ui/logic/window_state.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <vector>

namespace vesk {
namespace {

// The whole confirmation line the sink must receive, including the CR-LF ending.
const QString kConfirmLine = QStringLiteral("01-02-2026 03:04:05 Mainalarm confirmed by operator!\r\n");

class alert_window_test : public ::testing::Test {
protected:
    alert_window_test()
    {
        QFile f(dir.filePath("ralarm_1.wav"));
        f.open(QIODevice::WriteOnly);
        // Makes the file exist for the "sound file present" case; the missing case points at
        // another path.
        f.write("RIFF");
    }
    ~alert_window_test() override
    {
        delete alert;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    alert_window* open(QString file = {}, std::chrono::milliseconds blink = alert_window::kBlinkInterval)
    {
        // A null path picks the fixture's file; any other path, such as missing.wav, is used as
        // given.
        alert = new alert_window(windows, clk, sink, snd, file.isNull() ? dir.filePath("ralarm_1.wav") : file, nullptr,
                                 blink);
        return alert;
    }
    void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // A click as the window system delivers it, so a blocked window drops it.
    static void click_confirm(alert_window* w)
    {
        QPushButton* b = w->confirm_button();
        // The button's centre is mapped into window coordinates, because the click goes to the
        // window handle and not to the button.
        QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, b->mapTo(w, b->rect().center()));
    }

    QTemporaryDir dir;
    window_state windows;
    manual_clock clk;
    test::fake_event_sink sink;
    test::fake_sound snd;
    // The QPointer turns null once the window is deleted, which is how tests see an unload.
    QPointer<alert_window> alert;
};

TEST_F(alert_window_test, loading_starts_the_600ms_blink_with_rows_hidden_and_stays_quiet_until_the_first_tick)
{
    open()->present();
    EXPECT_TRUE(windows.alarm_window_open);
    // Loading starts in the non-red phase with every row hidden. No beep or play happens before
    // the first tick.
    EXPECT_EQ(alert->blink_interval(), 600);
    EXPECT_TRUE(alert->blinking());
    EXPECT_FALSE(alert->red_phase());
    for (int i = 0; i < kSensorCount; ++i)
        EXPECT_FALSE(alert->row_visible(i));
    EXPECT_EQ(snd.beeps, 0);
    EXPECT_TRUE(snd.plays.isEmpty());
    EXPECT_TRUE(alert->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(alert->isModal());
}

TEST_F(alert_window_test, every_other_tick_is_a_red_phase_with_beep_and_sound_or_two_beeps)
{
    struct tick_case {
        const char* name;
        bool file_present;
        // Counts after ticks 1 to 4. Each red tick (t = 0 and 2) adds one beep and one play when
        // the file exists, or two beeps when it is missing. Grey ticks add nothing; for example, a
        // missing file gives 2, 2, 4, 4 beeps.
        int beeps_after[4];
        int plays_after[4];
    };
    const tick_case cases[] = {
        {"sound file present", true, {1, 1, 2, 2}, {1, 1, 2, 2}},
        {"sound file missing", false, {2, 2, 4, 4}, {0, 0, 0, 0}},
    };
    for (const tick_case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh sound fake and a fresh window, so counts start at zero.
        snd = {};
        delete alert;
        open(c.file_present ? QString() : dir.filePath("missing.wav"));
        for (int t = 0; t < 4; ++t) {
            alert->blink_step();
            EXPECT_EQ(alert->red_phase(), t % 2 == 0);
            EXPECT_EQ(snd.beeps, c.beeps_after[t]);
            EXPECT_EQ(snd.plays.size(), c.plays_after[t]);
        }
        if (c.file_present) {
            EXPECT_EQ(snd.plays.first(), dir.filePath("ralarm_1.wav"));
        }
    }
}

// A new palette at every blink made the style draw and keep new images of
// every widget in the window: memory grew as long as nobody confirmed.
TEST_F(alert_window_test, blinking_switches_between_fixed_looks_without_new_palettes)
{
    open()->present();
    QList<QWidget*> widgets = alert->findChildren<QWidget*>();
    widgets << alert;
    // A palette's cacheKey changes when a new palette is set. Equal keys after every tick show the
    // blink swaps looks without installing palettes.
    std::vector<qint64> palettes;
    for (QWidget* w : widgets)
        palettes.push_back(w->palette().cacheKey());

    for (int t = 0; t < 4; ++t) {
        alert->blink_step();
        const QImage look = alert->grab().toImage();
        // Pixel (1,1) is the window background: red in the red phase and light grey otherwise.
        EXPECT_EQ(QColor(look.pixel(1, 1)), alert->red_phase() ? QColor(Qt::red) : QColor(0xE0, 0xE0, 0xE0)) << t;
        for (qsizetype i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(widgets[i]->palette().cacheKey(), palettes[size_t(i)]) << widgets[i]->metaObject()->className();
    }
}

TEST_F(alert_window_test, blink_timer_keeps_sounding_while_nobody_confirms)
{
    // A 1 ms interval makes the real timer tick quickly. Beeps equal to plays show that each red
    // tick with the file present beeps once and plays once.
    open({}, std::chrono::milliseconds(1))->present();
    EXPECT_TRUE(QTest::qWaitFor([&] { return snd.plays.size() >= 3; }, 20000));
    EXPECT_EQ(snd.beeps, snd.plays.size());
}

TEST_F(alert_window_test, confirm_and_close_box_both_write_the_confirmation_and_unload)
{
    const std::pair<const char*, std::function<void(alert_window*)>> ways[] = {
        {"confirm", [](alert_window* w) { click_confirm(w); }},
        {"close box", [](alert_window* w) { w->close(); }},
    };
    for (const auto& [name, close_it] : ways) {
        SCOPED_TRACE(name);
        // The sink is reset so each way is checked for exactly one confirmation line, one caret
        // move and nothing else.
        sink = {};
        open()->present();
        alert->show_row(2);
        close_it(alert);
        flush_deletes();
        EXPECT_TRUE(alert.isNull());
        EXPECT_FALSE(windows.alarm_window_open);
        EXPECT_EQ(sink.status_lines, QStringList{kConfirmLine});
        EXPECT_EQ(sink.caret_moves, 1);
        EXPECT_TRUE(sink.events.isEmpty());
        EXPECT_TRUE(sink.comments.empty());
    }
}

TEST_F(alert_window_test, escape_does_not_confirm)
{
    open()->present();
    // Escape goes through the window handle; the window must stay open and write nothing.
    QTest::keyClick(alert->windowHandle(), Qt::Key_Escape);
    flush_deletes();
    ASSERT_FALSE(alert.isNull());
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(sink.status_lines.isEmpty());
}

TEST_F(alert_window_test, program_end_writes_no_confirmation)
{
    open()->present();
    // Quitting the event loop at once ends exec. Closing the window afterwards must still write no
    // confirmation.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QApplication::exec();
    if (alert)
        alert->close();
    EXPECT_TRUE(sink.status_lines.isEmpty());
}

// The stop dialog and the setup dialogs are modal; the alarm must still be
// confirmable, whether it came before the dialog or while it is open.
TEST_F(alert_window_test, confirm_works_while_a_modal_dialog_runs)
{
    // Covers both orders: the window exists before the modal dialog starts, or it is opened inside
    // the dialog's event loop.
    for (const bool alarm_first : {true, false}) {
        SCOPED_TRACE(alarm_first ? "alarm before the dialog" : "alarm during the dialog");
        sink = {};
        if (alarm_first)
            open()->present();
        QDialog modal;
        modal.setWindowTitle(QStringLiteral("modal"));
        modal.setModal(true);
        bool confirmed_inside = false;
        // Runs inside modal.exec. The click must reach the alert window despite the modal dialog,
        // and accept ends exec.
        QTimer::singleShot(0, &modal, [&] {
            if (!alarm_first)
                open()->present();
            click_confirm(alert);
            flush_deletes();
            confirmed_inside = alert.isNull() && sink.status_lines == QStringList{kConfirmLine};
            modal.accept();
        });
        // Rejects after 20 s, so a click that is lost cannot leave exec running.
        QTimer::singleShot(20000, &modal, &QDialog::reject); // never hang
        modal.exec();
        EXPECT_TRUE(confirmed_inside);
        // Deletes a window left over if confirmation failed; when the QPointer is null, the delete
        // does nothing.
        delete alert;
    }
}

} // namespace
} // namespace vesk
