// The operator's gestures on the main window reach the logic behind them.

#include "app/program_harness.h"

#include "support/pdf_text.h"
#include "ui/controls/strip_chart.h"
#include "ui/diagrams/bar_buttons.h"
#include "ui/diagrams/detail_diagram_window.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/display_settings_dialog.h"
#include "ui/dialogs/inhibit_restart_dialog.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/print_select_dialog.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/dialogs/software_info_dialog.h"
#include "ui/dialogs/status_text_dialog.h"
#include "ui/dialogs/up_down.h"
#include "ui/main/click_label.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// The settings configure three sensors, start sensor 2's thermo display at value 0, set a 500 ms
// update period and turn on four chart channel flags.
class program_gestures : public ::testing::Test {
protected:
    program_gestures()
        : h({QStringLiteral("max_sensors= 3"), QStringLiteral("th_dig_val 2=0"), QStringLiteral("upd_periode= 500"),
             QStringLiteral("xy_tmv= 1"), QStringLiteral("xy_theff= 1"), QStringLiteral("xy_theff_AC= 1"),
             QStringLiteral("xy_tha= 1")})
    {
        EXPECT_TRUE(h.make().start_up());
        // The window is shown and exposed so that mouse events reach its controls.
        h.window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
    }
    main_window& w() { return h.window(); }
    // A control of the window, found by name as the operator finds it by sight.
    QWidget* control(const char* name)
    {
        // Controls are found by object name anywhere under the main window; a missing one is
        // reported here and returned as null.
        auto* found = w().findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The class of the modal window that `open` shows (and its caption); it is closed again.
    template <class Dialog>
    bool opens_modal(const std::function<void()>& open, QString* caption = nullptr)
    {
        // The timer sets this while the modal window's loop runs inside open(); closing the window
        // lets open() return.
        bool seen = false;
        QTimer::singleShot(0, [&seen, caption] {
            QWidget* modal = QApplication::activeModalWidget();
            // qobject_cast gives null for a null or foreign window, so seen stays false.
            seen = qobject_cast<Dialog*>(modal) != nullptr;
            if (modal && caption)
                *caption = modal->windowTitle();
            if (modal)
                modal->close();
        });
        open();
        return seen;
    }

    program_harness h;
};

TEST_F(program_gestures, double_click_on_the_thermo_caption_switches_the_view_and_stores_it)
{
    // thermo_caption_2 is panel index 1; the double click flips th_dig_val 2 from 0 to 1, shown in
    // the caption and written to the settings at once.
    QTest::mouseDClick(control("thermo_caption_2"), Qt::LeftButton);
    EXPECT_EQ(w().panel(1).probe().thermo_caption->text(), QStringLiteral("Teff %DCA"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("th_dig_val 2")), QStringLiteral("1"));
    // A second double click goes back to 0 and Tsig.
    QTest::mouseDClick(control("thermo_caption_2"), Qt::LeftButton);
    EXPECT_EQ(w().panel(1).probe().thermo_caption->text(), QStringLiteral("Tsig %DCA"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("th_dig_val 2")), QStringLiteral("0"));
}

TEST_F(program_gestures, a_click_pauses_a_chart_and_the_time_resolution_spans_every_chart)
{
    // chart4 is panel index 3, beyond the three configured sensors.
    QTest::mouseClick(control("chart4"), Qt::LeftButton);
    EXPECT_TRUE(w().panel(3).probe().chart->paused()) << "also a chart of a sensor that is not configured";
    QTest::mouseClick(control("chart4"), Qt::LeftButton);
    EXPECT_FALSE(w().panel(3).probe().chart->paused());

    // One option sets the same 1.0 span on all four charts.
    w().time_span_option(3)->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(w().panel(i).probe().chart->x_axis_span(), 1.0) << "chart " << i + 1;
}

TEST_F(program_gestures, alarm_inhibit_label_opens_the_restart_dialog_for_its_sensor)
{
    // Panel index 2 owns the label named Lbl_alminhibit3; the selection recorded is the index 2,
    // not the 3 in the name.
    w().show_inhibit_display(2, QStringLiteral("300"));
    EXPECT_TRUE(
        opens_modal<inhibit_restart_dialog>([&] { QTest::mouseDClick(control("Lbl_alminhibit3"), Qt::LeftButton); }));
    EXPECT_EQ(h.windows().inh_reset_sensor, 2);
}

TEST_F(program_gestures, setup_password_opens_the_password_dialog)
{
    EXPECT_TRUE(opens_modal<password_dialog>([&] { w().menu_item(QStringLiteral("setup_passwd"))->trigger(); }));
}

TEST_F(program_gestures, every_menu_item_is_offered)
{
    // These are the menu items' object names; each one must be enabled.
    for (const char* name : {"prt", "Quit", "setup", "setup_scale", "setup_passwd", "setup_tcp", "startstop", "about"})
        EXPECT_TRUE(w().menu_item(QLatin1String(name))->isEnabled()) << name;
}

TEST_F(program_gestures, every_menu_item_and_double_click_opens_its_window)
{
    const auto menu = [this](const char* name) {
        // This builds a gesture that triggers the named menu item.
        return [this, name] { w().menu_item(QLatin1String(name))->trigger(); };
    };
    const auto double_click = [this](const char* name) {
        return [this, name] {
            QWidget* target = control(name);
            // A plain text edit takes mouse input on its viewport, so the double click goes there.
            if (auto* text = qobject_cast<QPlainTextEdit*>(target))
                target = text->viewport();
            QTest::mouseDClick(target, Qt::LeftButton);
        };
    };
    // The expected window is named by its full class name as metaObject reports it, namespace
    // included.
    const struct {
        const char* gesture;
        std::function<void()> open;
        const char* window;
    } cases[] = {
        {"Setup preferences", menu("setup"), "vesk::setup_dialog"},
        {"Setup scales", menu("setup_scale"), "vesk::display_settings_dialog"},
        {"About", menu("about"), "vesk::about_dialog"},
        {"double-click on the product label", double_click("Lbl_QX_logger"), "vesk::software_info_dialog"},
        {"double-click on the event lines", double_click("Text_status"), "vesk::status_text_dialog"},
    };
    for (const auto& c : cases) {
        // This stays "none" if no modal window appears.
        QString seen = QStringLiteral("none");
        QTimer::singleShot(0, [&seen] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                seen = QLatin1String(modal->metaObject()->className());
                modal->close();
            }
        });
        c.open();
        EXPECT_EQ(seen, QLatin1String(c.window)) << c.gesture;
        // Closing leaves no modal window, so the next case starts with none.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.gesture << ": the window is closed again";
    }
}

// The dialog's OK and its chart-channel menu change the main window through
// the window's own operations: channel items, relay labels, chart traces.
TEST_F(program_gestures, setup_preferences_reach_the_main_window_and_the_settings_file)
{
    // This channel starts visible because xy_tmv= 1 is set.
    const int thermo_mv = int(chart_channel::thermo_mv);
    ASSERT_TRUE(w().panel(1).probe().chart->channel_visible(thermo_mv));
    drive_modal<setup_dialog>([&] { w().menu_item(QStringLiteral("setup"))->trigger(); },
                              [](setup_dialog& d) {
                                  d.chart_menu_item(0)->trigger();      // "Thermovoltage in mV" off
                                  d.sensor_count_arrows()->step_down(); // refills the rows: typing comes after
                                  // Row 0 is sensor 1; this becomes text_almrel1 1.
                                  d.row(0).alarm_relay1_edit->setText(QStringLiteral("Slowdown"));
                                  d.ok_button()->click();
                              });
    // The channel flag is shared, so every configured chart loses the trace.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w().panel(i).probe().chart->channel_visible(thermo_mv)) << "chart " << i + 1;
    EXPECT_TRUE(w().panel(0).probe().chart->channel_visible(int(chart_channel::teff_dca)));
    EXPECT_EQ(w().panel(0).probe().relay1_label->text(), QStringLiteral("Slowdown"));
    // Relay 2 was not edited and keeps its default text.
    EXPECT_EQ(w().panel(0).probe().relay2_label->text(), QStringLiteral("Alarmrel 2"));
    // Start items are visible only for configured sensors: with two sensors, index 1 is shown and
    // index 2 is hidden.
    EXPECT_TRUE(w().start_channel_item(1)->isVisible());
    EXPECT_FALSE(w().start_channel_item(2)->isVisible()) << "two sensors configured now";
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("xy_tmv")), QStringLiteral("0"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("max_sensors")), QStringLiteral("2"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("text_almrel1 1")), QStringLiteral("Slowdown"));

    drive_modal<setup_dialog>([&] { w().menu_item(QStringLiteral("setup"))->trigger(); },
                              [](setup_dialog& d) {
                                  // The dialog reads the stored flag, so the item is unchecked
                                  // now; triggering it turns the channel back on.
                                  EXPECT_FALSE(d.chart_menu_item(0)->isChecked()) << "the mark follows the flag";
                                  d.chart_menu_item(0)->trigger();
                                  // Two steps up from two gives four sensors.
                                  d.sensor_count_arrows()->step_up();
                                  d.sensor_count_arrows()->step_up();
                                  d.ok_button()->click();
                              });
    EXPECT_TRUE(w().panel(1).probe().chart->channel_visible(thermo_mv));
    EXPECT_TRUE(w().start_channel_item(3)->isVisible()) << "four sensors configured now";
}

// Traces break where points lie three update periods apart, at least 1 s:
// the period comes from the settings at start-up and from the display
// settings when they change it.
TEST_F(program_gestures, every_chart_follows_the_refresh_period_from_start_up_and_display_settings)
{
    // 3 × 500 ms = 1500 ms, above the 1 s floor.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w().panel(i).probe().chart->gap_threshold_ms(), 1500) << "chart " << i + 1;
    drive_modal<display_settings_dialog>([&] { w().menu_item(QStringLiteral("setup_scale"))->trigger(); },
                                         [](display_settings_dialog& d) {
                                             // 3 × 1000 ms gives a 3000 ms threshold below.
                                             d.refresh_option(3)->click(); // 1000 ms
                                             d.ok_button()->click();
                                         });
    // The new period also reaches the model.
    EXPECT_EQ(h.m().upd_periode, 1000);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w().panel(i).probe().chart->gap_threshold_ms(), 3000) << "chart " << i + 1;
}

TEST_F(program_gestures, the_status_window_shows_the_event_lines_as_they_stand)
{
    w().append_status_text(QStringLiteral("01-02-2026 10:00:00 first\r\n"));
    w().append_status_text(QStringLiteral("01-02-2026 10:00:01 second\r\n"));
    const auto open = [&] { QTest::mouseDClick(w().event_lines_edit()->viewport(), Qt::LeftButton); };
    drive_modal<status_text_dialog>(open, [&](status_text_dialog& d) {
        // The dialog shows the lines joined by \n, with no empty line after the last \r\n.
        EXPECT_EQ(d.event_lines_edit()->toPlainText(),
                  QStringLiteral("01-02-2026 10:00:00 first\n01-02-2026 10:00:01 second"));
        // A line appended while the dialog is open must not appear until Refresh.
        w().append_status_text(QStringLiteral("01-02-2026 10:00:02 third\r\n"));
        EXPECT_FALSE(d.event_lines_edit()->toPlainText().contains(QStringLiteral("third")))
            << "a copy, not a live view";
        d.refresh_button()->click();
        EXPECT_TRUE(d.event_lines_edit()->toPlainText().endsWith(QStringLiteral("second\n01-02-2026 10:00:02 third")));
    });
}

TEST_F(program_gestures, diagram_buttons_refuse_without_parameters_else_show_their_bar_window)
{
    struct button_case {
        const char* button;
        const char* window;
        QString caption_prefix;
        // Each case picks, by this member pointer, the window_state field that records the chosen
        // sensor.
        std::int16_t window_state::*selection;
    };
    const button_case cases[] = {
        {"Cmd_diagramm_2", "frmbarpic", QStringLiteral("Speed difference diagram "), &window_state::barpic_sensor},
        {"Cmd_diagramm2_2", "Frmbarpic2", QStringLiteral("Thermosignal difference diagram "),
         &window_state::barpic2_sensor},
    };
    // Sensor 2's location gives the caption suffix checked below.
    h.m().sensor_setup[1].location = QStringLiteral("Aft engine");
    w().panel_displays()[1]->set_diagram_buttons_visible(true);
    for (const button_case& c : cases) {
        SCOPED_TRACE(c.window);
        // Without parameters the click gives only the box, yet the sensor is still recorded as 2,
        // a one-based number for panel index 1.
        h.m().sensors[1].params_valid = false;
        h.boxes.texts.clear();
        QTest::mouseClick(control(c.button), Qt::LeftButton);
        EXPECT_EQ(h.boxes.texts, QStringList{params_missing_text()});
        EXPECT_EQ(h.windows().*c.selection, 2);

        // With parameters the bar window appears as a child of the main window, so control() finds
        // it by name.
        h.m().sensors[1].params_valid = true;
        QTest::mouseClick(control(c.button), Qt::LeftButton);
        QWidget* shown = control(c.window);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        // The window is not modal, so the click returns without a nested loop and no queued timer
        // is needed.
        EXPECT_FALSE(shown->isModal());
        EXPECT_EQ(shown->windowTitle(), c.caption_prefix + QStringLiteral("Aft engine"));
    }
}

TEST_F(program_gestures, polar_plot_click_shows_the_detailed_display_modally_for_a_configured_sensor)
{
    h.m().sensor_setup[2].location = QStringLiteral("Gen set");
    // Panels 2 and 3 get their polar plots so both can be clicked.
    for (int i = 2; i < 4; ++i)
        w().panel_displays()[i]->set_xy_plot_visible(true);

    // sensor 4 is not configured: selected, nothing shown
    QTest::mouseClick(control("XYplot4"), Qt::LeftButton);
    // The selection is one-based, 4 for XYplot4; with no setup for that sensor, no window is made.
    EXPECT_EQ(h.windows().detail_sensor, 4);
    EXPECT_EQ(w().findChild<detail_diagram_window*>(), nullptr);

    QString caption;
    EXPECT_TRUE(
        opens_modal<detail_diagram_window>([&] { QTest::mouseClick(control("XYplot3"), Qt::LeftButton); }, &caption));
    EXPECT_EQ(caption, QStringLiteral("Detailed Display Gen set"));
    // closed: unloaded, selection and flag cleared
    EXPECT_EQ(h.windows().detail_sensor, 0);
    EXPECT_FALSE(h.windows().detail_open);
    EXPECT_EQ(w().findChild<detail_diagram_window*>(), nullptr);
}

TEST_F(program_gestures, print_menu_prints_the_strip_chart_of_the_chosen_sensor)
{
    if (!have_pdftotext())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed to read the printout";
    h.m().sensor_setup[1].location = QStringLiteral("Aft engine");
    // With a file set, pdf_printers prints to this PDF instead of cancelling.
    h.printers.file = h.dir.filePath(QStringLiteral("chart.pdf"));
    // Queued for the modal print dialog: option 1 picks the second sensor, and OK prints.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<print_select_dialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the print dialog is not the modal window";
            return;
        }
        dialog->sensor_option(1)->click();
        dialog->ok_button()->click();
    });
    w().menu_item(QStringLiteral("prt"))->trigger();
    EXPECT_TRUE(h.boxes.texts.isEmpty()) << h.boxes.texts.join('\n').toStdString();
    // The printout names sensor 2 with the location set above.
    EXPECT_TRUE(pdf_text(h.printers.file).contains(QStringLiteral("Sensor 2: Aft engine")));
    // Here the recorded sensor is the zero-based index 1.
    EXPECT_EQ(h.windows().print_sensor, 1);
}

} // namespace
