/*
 * Turns a time stamp into text by walking the pattern once. Each run of one repeated letter, in
 * either case, is replaced by a field of the stamp, and every other character is copied unchanged.
 */
#include "ui/controls/date_time_format.h"

namespace vesk {

namespace {

// Pads with zeros to at least two digits. For example, 7 gives "07", while 123 stays "123".
QString two_digits(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

} // namespace

QString format_date_time(const QDateTime& t, const QString& pattern)
{
    if (!t.isValid())
        return {};
    const QDate d = t.date();
    const QTime tm = t.time();
    QString out;
    out.reserve(pattern.size() + 8);
    // The index advances by what each step consumes, not by the whole run. For "ddd" on day 5, the
    // first two letters give "05" and the third gives "5", so the result is "055".
    for (qsizetype i = 0; i < pattern.size();) {
        // The letter is compared in lower case, but a copied character keeps its own case.
        const QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        int value = -1;
        switch (c.unicode()) {
        case 'd':
            value = d.day();
            break;
        case 'm':
            value = d.month();
            break;
        case 'h':
            value = tm.hour();
            break;
        case 'n':
            value = tm.minute();
            break;
        case 's':
            value = tm.second();
            break;
        case 'y':
            // A run of four or more letters takes four and prints the full year. A run of two or
            // three takes two. For "yyy" in 2024, the output is "24", then the lone "y" is copied.
            if (run >= 4) {
                out += QString::number(d.year());
                i += 4;
            } else if (run >= 2) {
                out += two_digits(d.year() % 100);
                i += 2;
            } else {
                out += pattern[i++];
            }
            continue;
        default:
            out += pattern[i++];
            continue;
        }
        out += run >= 2 ? two_digits(value) : QString::number(value);
        i += run >= 2 ? 2 : 1;
    }
    return out;
}

} // namespace vesk
