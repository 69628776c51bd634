// The README's walk-through "Your first real sensor", as a new operator follows
// it: an empty folder with one Evaluator linked as COM3, the setup dialogs, a
// restart, Start, and a log that fills.

#include "app/evaluator_link.h"
#include "app/program_harness.h"
#include "ui/controls/strip_chart.h"
#include "ui/dialogs/display_settings_dialog.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/dialogs/up_down.h"
#include "ui/logic/chart_channels.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The program in a folder of its own, without a settings file yet, started and
// ended as the operator does.
class first_sensor : public ::testing::Test {
protected:
    // The harness folder is expected to hold a settings file; removing it lets the program start
    // as from an empty folder, and the expectation fails if there was none.
    first_sensor() { EXPECT_TRUE(QFile::remove(h.dir.filePath(QStringLiteral("Vesk-Logger_4.ini")))); }
    void start()
    {
        const QString dev = h.dir.filePath(QStringLiteral("dev")); // a machine without serial ports of its own
        QDir().mkpath(dev);
        // The ASSERT only returns from this helper, so callers wrap start() in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(h.make(dev).start_up());
        h.window().show();
    }
    std::function<void()> menu(const char* name)
    {
        // The lambda keeps the raw name pointer, so callers pass string literals that outlive it.
        return [this, name] { h.window().menu_item(QLatin1String(name))->trigger(); };
    }

    program_harness h{QStringList{}}; // its clock: 2 January 2026
};

TEST_F(first_sensor, from_an_empty_folder_the_dialogs_a_restart_and_start_give_a_filling_log)
{
    // Keeps the application alive while dialogs and the main window close, since the program is
    // quit and started again below.
    QApplication::setQuitOnLastWindowClosed(false);
    // The simulator is linked as ports/COM3 before start-up, so the setup dialog can find COM3 in
    // its port list.
    evaluator_link sim(h.dir.path(), 3);
    ASSERT_TRUE(sim.start_sim_on_own_pty(kWithoutProfiles)) << sim.sim_output().toStdString();
    ASSERT_NO_FATAL_FAILURE(start());

    drive_modal<setup_dialog>(menu("setup"), [this](setup_dialog& d) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        EXPECT_EQ(d.sensor_count_edit()->text(), QStringLiteral("0"));
        d.sensor_count_arrows()->step_up();
        EXPECT_EQ(d.sensor_count_edit()->text(), QStringLiteral("1")) << "from 0 the upper arrow gives 1";
        const setup_dialog::row_controls& r = d.row(0);
        // Focus is given as a click would, before each control is changed.
        r.port_list->setFocus(Qt::MouseFocusReason);
        r.port_list->setCurrentIndex(r.port_list->findText(QStringLiteral("COM3")));
        r.location_edit->setFocus(Qt::MouseFocusReason);
        r.location_edit->setText(QStringLiteral("Engine 1"));
        r.log_path_edit->setText(h.dir.filePath(QStringLiteral("logs")));
        d.event_file_option(1)->click();
        d.event_path_edit()->setText(h.dir.path());
        d.ok_button()->click();
    });
    // OK has taken the chosen port into the model: "COM3" becomes 3.
    EXPECT_EQ(h.m().comport[0], 3);

    drive_modal<display_settings_dialog>(menu("setup_scale"), [](display_settings_dialog& d) {
        d.default_button()->click();
        d.refresh_option(1)->click(); // 250 ms
        d.ok_button()->click();
    });

    drive_modal<setup_dialog>(menu("setup"), [](setup_dialog& d) {
        // Every chart switch is triggered once; the restart below checks that the tsig_dca channel
        // shows even though this dialog is cancelled.
        for (std::size_t k = 0; k < std::size(kChartChannelSwitches); ++k)
            d.chart_menu_item(int(k))->trigger();
        d.cancel_button()->click();
    });

    menu("Quit")();
    // h.ends counts endings of the program, so Quit with nothing logging must end it exactly once.
    EXPECT_EQ(h.ends, 1) << "Exit while nothing logs";
    // The ended program is dropped so start() builds a new one that reads the settings just
    // written.
    h.run.reset();
    ASSERT_NO_FATAL_FAILURE(start());
    const panel_probe panel = h.window().panel(0).probe();
    EXPECT_EQ(panel.chart->title(), QStringLiteral("1: Engine 1"));
    EXPECT_TRUE(panel.chart->channel_visible(int(chart_channel::tsig_dca)));

    menu("startstop")();
    // Folder "logs", then the location, then the harness date 2026-01-02 as 20260102 and "Ov_"
    // before the location.
    const QString log = h.dir.filePath(QStringLiteral("logs/Engine 1/20260102Ov_Engine 1.xlg"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !lines_starting(log, QStringLiteral("<REC1> ")).isEmpty(); }, kLinkWaitMs))
        << log.toStdString();
    EXPECT_TRUE(file_text(h.dir.filePath(QStringLiteral("QX_all_events.txt")))
                    .contains(QStringLiteral(";ZEQ Engine 1 ## Measure started \r\n")));
    // Nothing along the way may have raised a message box.
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
}

} // namespace
