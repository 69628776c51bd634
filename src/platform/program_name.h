#pragma once

#include <QString>

namespace vesk {

// The program's name: its settings file and that file's section are named
// after it, and boxes without a title of their own show it.
inline QString program_name() { return QStringLiteral("Vesk-Logger_4"); }

} // namespace vesk
