#pragma once

#include <QString>

namespace vesk {

class settings_store;

// One line for the start-up when the program's section holds a key more than
// once (appended by hand, say) while only the first entry is read; the empty
// text when none does.
QString duplicate_keys_notice(const settings_store& s);

} // namespace vesk
