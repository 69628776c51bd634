/*
 * Formats the current or a given local time as month-day-year and 24-hour text; each member form
 * reads now() once.
 */
#include "platform/clock.h"

namespace vesk {

QString clock::date_text() const { return date_text(now()); }
QString clock::time_text() const { return time_text(now()); }
QString clock::date_text(const QDateTime& t) { return t.date().toString(QStringLiteral("MM-dd-yyyy")); }
QString clock::time_text(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm:ss")); }
int clock::hour() const { return now().time().hour(); }

} // namespace vesk
