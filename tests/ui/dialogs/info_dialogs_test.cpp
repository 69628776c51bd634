/*
 * Checks the about box, the software info box and the status text window. The about box is tried
 * with one gesture per case, each on a fresh dialog. The info boxes' labels are compared with
 * their exact texts, and their computer picture is grabbed from the screen to see how much of its
 * place it covers. The status window takes a function returning the event text. It reads that text
 * when built and again on each refresh, and its box must wrap long lines.
 */
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/software_info_dialog.h"
#include "ui/dialogs/status_text_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace vesk;

TEST(about_box, closes_on_a_character_key_or_a_click_on_its_background_only)
{
    const struct {
        const char* name;
        // A plain function pointer suffices, as no case captures anything.
        void (*gesture)(about_dialog&);
        bool closes;
    } cases[] = {
        {"letter", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_A); }, true},
        {"Enter", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, true},
        {"blank", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Space); }, true},
        {"click on the background",
         [](about_dialog& d) { QTest::mouseClick(d.background(), Qt::LeftButton, {}, QPoint(4, 4)); }, true},
        {"Shift alone", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Shift); }, false},
        {"arrow key", [](about_dialog& d) { QTest::keyClick(&d, Qt::Key_Left); }, false},
        {"click on the product name",
         [](about_dialog& d) {
             QTest::mouseClick(d.product_name_label(), Qt::LeftButton, {}, d.product_name_label()->rect().center());
         },
         false},
        {"click on the version", [](about_dialog& d) { QTest::mouseClick(d.version_label(), Qt::LeftButton); }, false},
    };
    for (const auto& c : cases) {
        // A new dialog per case, since a closing gesture would leave the next case with a hidden
        // one.
        about_dialog d;
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d)) << c.name;
        c.gesture(d);
        // Closed means no longer visible; the other gestures must leave the dialog up.
        EXPECT_EQ(d.isVisible(), !c.closes) << c.name;
    }
}

TEST(about_box, information_windows_show_the_product_version_and_date)
{
    about_dialog about;
    EXPECT_EQ(about.windowTitle(), "About");
    EXPECT_EQ(about.product_name_label()->text(), "Orlane / Vesk Data Logger");
    EXPECT_EQ(about.version_label()->text(), "Version 2.10_4    02.07.2026");

    software_info_dialog info;
    // The expected title ends in a blank.
    EXPECT_EQ(info.windowTitle(), "Software info ");
    EXPECT_EQ(info.version_label()->text(), "Version 2.10_4");
    EXPECT_EQ(info.date_label()->text(), "02.07.2026");
    info.show();
    info.ok_button()->click();
    EXPECT_FALSE(info.isVisible());
}

// The computer picture of both boxes, as the operator sees it: as large as
// the boxes' pictures are meant to be (48 pixels) and drawn over its whole
// place, not a speck in it.
TEST(about_box, the_computer_picture_fills_its_place)
{
    about_dialog about;
    software_info_dialog info;
    const struct {
        const char* name;
        QWidget* window;
        const char* picture;
    } cases[] = {{"About", &about, "computer_picture"}, {"Software info", &info, "computer_picture"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        // The picture is looked up by its object name.
        const QLabel* picture = c.window->findChild<QLabel*>(QLatin1String(c.picture));
        ASSERT_NE(picture, nullptr);
        // The label's rectangle in window coordinates, so grab takes just the picture's place.
        const QRect place(picture->mapTo(c.window, QPoint()), picture->size());
        // RGB32 drops alpha, so pixel() compares plain colours with white.
        const QImage seen = c.window->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (seen.pixel(x, y) != qRgb(255, 255, 255))
                    ink |= QRect(x, y, 1, 1);
        EXPECT_GE(place.width(), 44) << "place " << place.width() << "x" << place.height();
        EXPECT_GE(place.height(), 44) << "place " << place.width() << "x" << place.height();
        // The drawing must span at least nine tenths of the place in each direction.
        EXPECT_GE(ink.width(), place.width() * 9 / 10) << "drawn " << ink.width() << " of " << place.width();
        EXPECT_GE(ink.height(), place.height() * 9 / 10) << "drawn " << ink.height() << " of " << place.height();
    }
}

TEST(status_window, shows_the_event_lines_as_they_were_and_refresh_brings_it_up_to_date)
{
    QString events = QStringLiteral("01-02-2026 03:04:05 first\r\n");
    // The function is called at construction and on refresh only, so later changes to events stay
    // unseen until then.
    status_text_dialog d([&] { return events; });
    EXPECT_EQ(d.event_lines_edit()->toPlainText(), "01-02-2026 03:04:05 first");
    EXPECT_TRUE(d.event_lines_edit()->isReadOnly());

    events += QStringLiteral("01-02-2026 03:04:06 second\r\n");
    // The added line does not show before refresh.
    EXPECT_EQ(d.event_lines_edit()->toPlainText(), "01-02-2026 03:04:05 first");
    d.refresh_button()->click();
    // CR LF pairs become plain line breaks, and the last one leaves no empty line.
    EXPECT_EQ(d.event_lines_edit()->toPlainText(), "01-02-2026 03:04:05 first\n01-02-2026 03:04:06 second");

    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // The close button takes focus when the window opens.
    EXPECT_TRUE(d.close_button()->hasFocus());
    d.close_button()->click();
    EXPECT_FALSE(d.isVisible());
}

TEST(status_window, wraps_a_long_line_as_the_event_box_does)
{
    // The line is far too long for one row, and its runs of 69 letters have no blanks to break at.
    const QString line = QStringLiteral("12-14-2026 12:33:26 ZEQ ") + QString(69, u'X') +
                         QStringLiteral(" ## Overspeed Alarm OFF ") + QString(69, u'Y') + QStringLiteral("\r\n");
    status_text_dialog d([&] { return line; });
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    const QPlainTextEdit* box = d.event_lines_edit();
    // A scroll range of zero means nothing lies past the right edge.
    EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
    // The line is one block, laid out over more than one row.
    EXPECT_GT(box->document()->firstBlock().layout()->lineCount(), 1) << "wrapped";
}
