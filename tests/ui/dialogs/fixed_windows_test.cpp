// The windows of fixed size: a title and a close box, nothing to minimize or
// maximize them with, and the alarm window centred on its owner.

#include "core/settings_store.h"
#include "support/fake_event_sink.h"
#include "support/fake_sound.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/alert_window.h"
#include "ui/dialogs/inhibit_restart_dialog.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/logic/window_state.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vesk {
namespace {

// Fixture shared by the window tests; dir is declared before settings, so the temporary folder
// exists when the settings file path is built from it.
struct fixed_windows : ::testing::Test {
    QTemporaryDir dir;
    model m;
    window_state windows;
    manual_clock clk;
    test::fake_event_sink hooks;
    test::fake_sound snd;
    test::recording_boxes box;
    settings_store settings{dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))};

    // Builds an alarm window over the fixture's fakes with an empty string argument; pass nullptr
    // for a window without an owner.
    alert_window* alert(QWidget* owner)
    {
        return new alert_window(windows, clk, hooks, snd, QString(), owner); // deletes itself on close
    }
};

TEST_F(fixed_windows, offer_a_close_box_but_no_minimize_or_maximize)
{
    // Each case names a window and how to build it, so one loop checks every window listed, and
    // SCOPED_TRACE tells which one failed.
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } cases[] = {
        {"stop dialog", [] { return new stop_dialog(QString()); }},
        {"password dialog", [&] { return new password_dialog(settings, box); }},
        {"inhibit restart dialog",
         [&] {
             // The sender always reports success, so no port is needed just to build the dialog.
             return new inhibit_restart_dialog({m, windows, clk, hooks, box, [](const QString&, int) { return true; }});
         }},
        {"alarm window", [&] { return alert(nullptr); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A QPointer turns null once its widget is deleted, so the delete below frees only a
        // window that is still alive.
        QPointer<QWidget> w = c.make();
        w->show(); // the flags as the window system gets them
        const Qt::WindowFlags f = w->windowFlags();
        EXPECT_TRUE(f.testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(f.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
        w->close();
        delete w.data();
    }
}

TEST_F(fixed_windows, the_alarm_window_is_centred_on_its_owner)
{
    // Three owner rectangles: one offset from the origin, one at the origin and one smaller than
    // the others.
    for (const QRect& owner_at : {QRect(100, 80, 700, 600), QRect(0, 0, 1272, 937), QRect(250, 40, 420, 300)}) {
        SCOPED_TRACE(testing::Message() << owner_at.x() << "," << owner_at.y() << " " << owner_at.width() << "x"
                                        << owner_at.height());
        QWidget owner;
        owner.setGeometry(owner_at);
        owner.show();
        QPointer<alert_window> w = alert(&owner);
        w->present();
        // Both centres come from frame geometry, so the title bar and borders count on both sides.
        const QPoint offset = w->frameGeometry().center() - owner.frameGeometry().center();
        // Integer centres may round apart, so an offset of one pixel in total is accepted.
        EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
        w->close();
    }
}

// The rows come after the window shows (the status evaluation fills them)
// and widen it: it grows on both sides and stays centred.
TEST_F(fixed_windows, the_alarm_window_stays_centred_when_its_rows_fill)
{
    QWidget owner;
    owner.setGeometry(100, 80, 1272, 937);
    owner.show();
    QPointer<alert_window> w = alert(&owner);
    w->present();
    // 69 characters, of which each row takes only the first 25, as the calls below cut them.
    const QString location(69, u'W'); // the longest location the settings file gives back
    const auto offset = [&] { return w->frameGeometry().center() - owner.frameGeometry().center(); };
    const QSize first = w->size();
    w->show_row(0);
    w->set_row_text(0, location.left(25) + QStringLiteral("  Mainalarm DC"));
    w->show_row(2);
    w->set_row_text(2, location.left(25) + QStringLiteral("  Mainalarm AC"));
    // The growth and the re-centring come after the rows change, so the check polls for up to five
    // seconds instead of reading the size at once.
    const bool centred = QTest::qWaitFor([&] { return w->size() != first && offset().manhattanLength() <= 1; }, 5000);
    EXPECT_TRUE(centred) << offset().x() << "," << offset().y();
    EXPECT_GT(w->width(), first.width()) << "the rows widen it";
    w->close();
}

// Counts opaque red, opaque near-white and fully clear pixels of the second picture to tell a stop
// sign from a filled square.
TEST(stop_dialog_pictures, the_second_picture_is_a_red_stop_sign_not_a_plain_square)
{
    stop_dialog dialog{QString()};
    const QImage picture = dialog.stop_sign_picture()->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    int red = 0, white = 0, clear = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            // Each bool adds 0 or 1. A pixel counts as red when its red channel is above 150 and
            // green and blue are both below 60.
            red += c.alpha() == 255 && c.red() > 150 && c.green() < 60 && c.blue() < 60;
            white += c.alpha() == 255 && c.red() > 240 && c.green() > 240 && c.blue() > 240;
            clear += c.alpha() == 0;
        }
    const int all = picture.width() * picture.height();
    // Red must fill over a third of the picture and white over a twentieth, and a plain square
    // would have no clear pixels.
    EXPECT_GT(red, all / 3);
    EXPECT_GT(white, all / 20) << "the bar";
    EXPECT_GT(clear, 0) << "the corners of the octagon";
}

} // namespace
} // namespace vesk
