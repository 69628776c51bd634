#pragma once

#include <QString>

namespace vesk {

// Whether a text holds a control character (NUL, TAB, CR, LF and the like):
// typed into a setting, it would break the settings file's lines or the log
// lines and file names built from it.
bool holds_control_character(const QString& text);

} // namespace vesk
