#pragma once

#include <QDateTime>
#include <QString>

namespace vesk {

// A time stamp in a VB-style pattern such as "d/m hh:nn:ss": d/dd day, m/mm month,
// yy/yyyy year, h/hh hour, n/nn minute, s/ss second (letters in either case);
// any other character is copied. An invalid time gives "".
QString format_date_time(const QDateTime& t, const QString& pattern);

} // namespace vesk
