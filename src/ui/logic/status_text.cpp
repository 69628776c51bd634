/*
 * Holds the event text and trims it. cap drops the oldest characters beyond kCap, and shown_form
 * strips CRs and one trailing newline.
 */
#include "ui/logic/status_text.h"

namespace vesk {

bool status_text::cap()
{
    if (text_.size() <= kCap)
        return false;
    text_ = text_.right(kCap);
    return true;
}

QString status_text::shown_form(QString text)
{
    text.remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

} // namespace vesk
