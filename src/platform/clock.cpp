#include "platform/clock.h"

namespace vesk {

QString clock::date_text() const { return now().date().toString(QStringLiteral("MM-dd-yyyy")); }
QString clock::time_text() const { return now().time().toString(QStringLiteral("hh:mm:ss")); }
int clock::hour() const { return now().time().hour(); }

} // namespace vesk
