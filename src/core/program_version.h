#pragma once

#include <QString>

namespace vesk {

// The program's version as the window title and the printouts show it.
inline QString program_version() { return QStringLiteral("Version 2.10_4"); }

} // namespace vesk
