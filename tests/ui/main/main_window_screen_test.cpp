// What the operator reads on the main window at its design size: every text
// inside its box, the frame caption clear of the gauge, the event lines
// wrapped, and what a silent link leaves on the panel.

#include "shown_main_window.h"
#include "ui/controls/analog_display.h"
#include "ui/controls/angular_gauge.h"
#include "ui/controls/linear_gauge.h"
#include "ui/controls/seven_segment.h"
#include "ui/logic/view_options.h"
#include "ui/main/click_label.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <string>

namespace vesk {
namespace {

class main_window_screen : public test::shown_main_window {};

std::string text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// The room a label's text takes, ink included: one line, or for a wrapping
// label its longest word and the height of the lines it wraps into.
QSize room_taken(const QLabel& l)
{
    const QFontMetrics fm(l.font());
    auto width_of = [&fm](const QString& text) {
        return std::max(fm.horizontalAdvance(text), fm.boundingRect(text).right() + 1);
    };
    if (!l.wordWrap())
        return {width_of(l.text()), fm.height()};
    int widest = 0;
    for (const QString& word : l.text().split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, width_of(word));
    return {widest, l.heightForWidth(l.contentsRect().width())};
}

// Where a label draws its text, in its parent's coordinates.
QRect text_place(const QLabel& l)
{
    const int flags = int(l.alignment()) | (l.wordWrap() ? int(Qt::TextWordWrap) : 0);
    return QFontMetrics(l.font()).boundingRect(l.contentsRect(), flags, l.text()).translated(l.pos());
}

TEST_F(main_window_screen, every_text_fits_its_box_and_clears_its_neighbours_in_either_view)
{
    ASSERT_EQ(QFontInfo(w().panel(0).probe().thermo_caption->font()).family(), QStringLiteral("Liberation Sans"));
    for (int i = 0; i < kSensorCount; ++i) {
        // three-digit percentages, the widest the frames give
        panel_display& d = *w().panel_displays()[i];
        d.set_aimp_level_caption(QStringLiteral(" 100% of"));
        d.set_dc_percent_caption(QStringLiteral(" 100% of"));
    }
    // inhibit display on panels 1 and 3, relay names on 2 and 4
    w().show_inhibit_display(0, QStringLiteral("65535"));
    w().show_inhibit_display(2, QStringLiteral("1800"));
    for (std::int16_t th_dig_val : {0, 1}) {
        SCOPED_TRACE(th_dig_val ? "Teff" : "Tsig");
        for (int i = 0; i < kSensorCount; ++i)
            w().set_thermo_look(i, thermo_look_for(th_dig_val));
        QList<const QLabel*> shown;
        for (const QLabel* l : w().client_area()->findChildren<QLabel*>())
            if (!l->text().isEmpty() && l->isVisibleTo(&w()))
                shown << l;
        for (const QLabel* l : shown) {
            const std::string what = '"' + l->text().toStdString() + "\" of " + l->parent()->objectName().toStdString();
            const QSize taken = room_taken(*l);
            const QSize box = l->contentsRect().size();
            EXPECT_TRUE(taken.width() <= box.width() && taken.height() <= box.height())
                << what << " needs " << text(QRect({}, taken)) << " in " << text(QRect({}, box));
            for (const QLabel* other : shown) {
                if (other != l && other->parent() == l->parent()) {
                    EXPECT_FALSE(text_place(*l).intersects(text_place(*other)))
                        << what << " runs into \"" << other->text().toStdString() << '"';
                }
            }
        }
    }
}

TEST_F(main_window_screen, the_sensor_frame_caption_stays_clear_of_the_speed_gauge)
{
    for (int i = 0; i < kSensorCount; ++i) {
        SCOPED_TRACE(i);
        const panel_probe p = w().panel(i).probe();
        QStyleOptionGroupBox caption;
        caption.initFrom(p.sensor_frame);
        caption.text = p.sensor_frame->title();
        caption.textAlignment = p.sensor_frame->alignment();
        caption.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        caption.lineWidth = 1;
        const QRect label = p.sensor_frame->style()->subControlRect(QStyle::CC_GroupBox, &caption,
                                                                    QStyle::SC_GroupBoxLabel, p.sensor_frame);
        // A long location runs the caption across the whole gauge: the gauge
        // draws nothing in the rows the caption takes.
        QImage gauge(p.speed->size(), QImage::Format_ARGB32);
        gauge.fill(Qt::transparent);
        const_cast<angular_gauge*>(p.speed)->render(&gauge, {}, {}, QWidget::RenderFlags()); // its own pixels only
        const int rows = label.bottom() + 1 - p.speed->y();
        ASSERT_GT(rows, 0) << "the gauge's box begins under the caption";
        int drawn = 0;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < gauge.width(); ++x)
                drawn += qAlpha(gauge.pixel(x, y)) != 0;
        EXPECT_EQ(drawn, 0) << "pixels of the gauge in its top " << rows << " rows";
    }
}

TEST_F(main_window_screen, a_long_event_line_wraps_and_its_event_text_stays_in_view)
{
    const struct {
        const char* name;
        QString location;
    } cases[] = {
        {"words", QStringLiteral("MAIN ENGINE ROOM - STARBOARD SIDE - GENERATOR SET 2 - LOWER DECK AFT")},
        {"one long word", QString(69, u'X')},
    };
    QPlainTextEdit* box = w().event_lines_edit();
    status_lines& lines = w();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lines.append_status_text(QStringLiteral("12-14-2026 12:33:26 ZEQ ") + c.location +
                                 QStringLiteral(" ## Overspeed Alarm OFF\r\n"));
        lines.status_caret_to_end();
        EXPECT_EQ(box->horizontalScrollBar()->maximum(), 0) << "nothing to scroll sideways";
        const QTextBlock last = box->document()->lastBlock();
        EXPECT_TRUE(last.text().endsWith(QStringLiteral("## Overspeed Alarm OFF")));
        EXPECT_GT(last.layout()->lineCount(), 1) << "wrapped";
        // the date at its start and the event at its end, both in view
        for (const QRect& at : {box->cursorRect(QTextCursor(last)), box->cursorRect()})
            EXPECT_TRUE(box->viewport()->rect().contains(at)) << text(at) << " in " << text(box->viewport()->rect());
    }
    EXPECT_EQ(box->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Lines that come without a caret move (the channel-stopped lines of "Stop all
// channels", which no status frame follows) still bring the newest one into view.
TEST_F(main_window_screen, the_newest_event_line_stands_whole_in_view)
{
    QPlainTextEdit* box = w().event_lines_edit();
    status_lines& lines = w();
    for (int k = 0; k < 40; ++k)
        lines.append_status_text(
            QStringLiteral("12-14-2026 12:33:%1 ZEQ Engine ## Alarm Inhibit OFF\r\n").arg(k, 2, 10, QLatin1Char('0')));
    lines.status_caret_to_end();
    for (int i = 1; i <= 4; ++i)
        lines.append_status_text(QStringLiteral("12-14-2026 12:34:00 ZEQ Engine %1 ## Measure stopped \r\n").arg(i));
    QTextCursor end(box->document());
    end.movePosition(QTextCursor::End);
    const QRect last = box->cursorRect(end);
    EXPECT_TRUE(box->viewport()->rect().contains(last)) << text(last) << " in " << text(box->viewport()->rect());
    EXPECT_EQ(box->verticalScrollBar()->value(), box->verticalScrollBar()->maximum());
}

TEST_F(main_window_screen, a_silent_link_zeroes_speed_and_value_displays_but_leaves_the_thermo_bar)
{
    panel_display& d = *w().panel_displays()[1];
    d.set_speed_gauge(750);
    d.set_speed_digits(750);
    d.set_thermo_gauge(42);
    d.set_thermo_digits(42);
    d.set_thermo_voltage(2.5);
    link_view& link = w();
    link.zero_value_displays(1);
    const panel_probe p = w().panel(1).probe();
    EXPECT_EQ(p.speed->value(), 0);
    EXPECT_EQ(p.speed_digits->value(), 0);
    EXPECT_EQ(p.thermo_digits->value(), 0);
    EXPECT_EQ(p.thermo_voltage_display->value(), 0);
    EXPECT_EQ(p.thermo_gauge->value(), 42) << "it shows Tsig or Teff, which the live display keeps feeding";
}

} // namespace
} // namespace vesk
