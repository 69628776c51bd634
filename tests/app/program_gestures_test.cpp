// The operator's gestures on the main window reach the logic behind them.

#include "app/program_harness.h"

#include "ui/controls/strip_chart.h"
#include "ui/dialogs/FrmResetInhTime.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/main/click_label.h"

#include <QAction>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

class program_gestures : public ::testing::Test {
protected:
    program_gestures() : h({QStringLiteral("max_sensors= 3"), QStringLiteral("th_dig_val 2=0")})
    {
        EXPECT_TRUE(h.make().Form_Load());
        h.window().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&h.window()));
    }
    mainfrm& w() { return h.window(); }
    // A control of the window, found by name as the operator finds it by sight.
    QWidget* control(const char* name)
    {
        auto* found = w().findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The class of the modal window that `open` shows; it is closed again.
    template <class Dialog>
    bool opens_modal(const std::function<void()>& open)
    {
        bool seen = false;
        QTimer::singleShot(0, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            seen = qobject_cast<Dialog*>(modal) != nullptr;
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
    QTest::mouseDClick(control("Label4_2"), Qt::LeftButton);
    EXPECT_EQ(w().panel(1).probe().Label4->text(), QStringLiteral("Teff %DCA"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("th_dig_val 2")), QStringLiteral("1"));
    QTest::mouseDClick(control("Label4_2"), Qt::LeftButton);
    EXPECT_EQ(w().panel(1).probe().Label4->text(), QStringLiteral("Tsig %DCA"));
    EXPECT_EQ(h.run->settings().read_ini(QStringLiteral("th_dig_val 2")), QStringLiteral("0"));
}

TEST_F(program_gestures, a_click_pauses_a_chart_and_the_time_resolution_spans_every_chart)
{
    QTest::mouseClick(control("chart4"), Qt::LeftButton);
    EXPECT_TRUE(w().panel(3).probe().chart->paused()) << "also a chart of a sensor that is not configured";
    QTest::mouseClick(control("chart4"), Qt::LeftButton);
    EXPECT_FALSE(w().panel(3).probe().chart->paused());

    w().opt_res(3)->click();
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(w().panel(i).probe().chart->x_axis_span(), 1.0) << "chart " << i + 1;
}

TEST_F(program_gestures, alarm_inhibit_label_opens_the_restart_dialog_for_its_sensor)
{
    w().show_inhibit_display(2, QStringLiteral("300"));
    EXPECT_TRUE(opens_modal<FrmResetInhTime>(
        [&] { QTest::mouseDClick(control("Lbl_alminhibit3"), Qt::LeftButton); }));
    EXPECT_EQ(h.m().inh_reset_sensor, 2);
}

TEST_F(program_gestures, setup_password_opens_the_password_dialog)
{
    EXPECT_TRUE(opens_modal<frmpwd>([&] { w().menu_item(QStringLiteral("setup_passwd"))->trigger(); }));
}

TEST_F(program_gestures, windows_that_do_not_exist_yet_are_not_offered)
{
    for (const char* name : {"prt", "setup", "setup_scale", "about"})
        EXPECT_FALSE(w().menu_item(QLatin1String(name))->isEnabled()) << name;
    for (const char* name : {"Quit", "setup_passwd", "setup_tcp", "startstop"})
        EXPECT_TRUE(w().menu_item(QLatin1String(name))->isEnabled()) << name;
}

} // namespace
