/*
 * Tests status_text, the log text behind the status box. cap trims the text to its last 60000
 * characters and reports whether it cut anything, and shown_form turns CRLF-ended lines into the
 * box's form.
 */
#include "ui/logic/status_text.h"

#include <gtest/gtest.h>

using namespace vesk;

namespace {

TEST(status_text, a_cap_keeps_the_last_60000_characters_and_the_next_lines_whole)
{
    struct cap_case {
        int length;
        int expected_cut;
    };
    // 60000 characters are not cut, 60001 lose 1 and 70000 lose 10000; the A and B at the front
    // show where the kept text starts, and the line appended afterwards stays whole.
    for (const cap_case c : {cap_case{60000, 0}, cap_case{60001, 1}, cap_case{70000, 10000}}) {
        SCOPED_TRACE(c.length);
        QString text(c.length, 'c');
        text[0] = 'A';
        text[1] = 'B';
        status_text t;
        t.append(text);
        EXPECT_EQ(t.cap(), c.expected_cut > 0);
        const QString line = QStringLiteral("01-02-2026 03:04:05 Evaluator Engine 1 ## Memory Overflow\r\n");
        t.append(line);
        EXPECT_TRUE(t.text().startsWith(text.mid(c.expected_cut, 5)));
        EXPECT_EQ(t.text().size(), c.length - c.expected_cut + line.size());
        EXPECT_TRUE(t.text().endsWith(line));
    }
}

TEST(status_text, the_box_shows_lines_without_their_line_ends)
{
    // The last CRLF is dropped and inner ones become a plain LF.
    EXPECT_EQ(status_text::shown_form(QStringLiteral("a\r\nb\r\n")), QStringLiteral("a\nb"));
    EXPECT_EQ(status_text::shown_form(QString()), QString());
}

} // namespace
