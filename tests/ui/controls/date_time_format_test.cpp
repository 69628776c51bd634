/*
 * Checks format_date_time against a table: d, m, yy, yyyy, h, n and s work in either case, doubled
 * letters pad to two digits, single ones drop the leading zero, and other characters are copied.
 */
#include "ui/controls/date_time_format.h"

#include <gtest/gtest.h>

using vesk::format_date_time;

TEST(date_time_format, day_comes_before_month_and_single_letters_drop_the_zero)
{
    const QDateTime jan2(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QDateTime dec25(QDate(2026, 12, 25), QTime(13, 45, 59));
    const struct {
        QDateTime t;
        const char* pattern;
        const char* text;
    } cases[] = {
        {jan2, "d/m hh:nn:ss", "2/1 03:04:05"},
        {dec25, "d/m hh:nn:ss", "25/12 13:45:59"},
        {jan2, "dd/mm/yyyy h:n:s", "02/01/2026 3:4:5"},
        {jan2, "D/M HH:NN:SS", "2/1 03:04:05"},
        {dec25, "yy-mm-dd", "26-12-25"},
        {jan2, "T: hh", "T: 03"}, // other letters are copied
    };
    for (const auto& c : cases)
        EXPECT_EQ(format_date_time(c.t, c.pattern), c.text) << c.pattern;
    // A default QDateTime is invalid, and formatting it gives an empty string.
    EXPECT_EQ(format_date_time(QDateTime(), "d/m"), "");
}
