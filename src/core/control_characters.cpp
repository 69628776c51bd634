/*
 * Flags any character of Unicode category Cc, such as NUL, TAB, CR or LF.
 */
#include "core/control_characters.h"

#include <algorithm>

namespace vesk {

bool holds_control_character(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace vesk
