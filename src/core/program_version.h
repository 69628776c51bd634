#pragma once

#include <QString>

namespace vesk {

// How the program names itself: the window title, the information windows,
// the log header and the printouts.
inline QString product_name() { return QStringLiteral("Orlane / Vesk Data Logger"); }
inline QString program_version() { return QStringLiteral("Version 2.10_4"); }
inline QString program_version_date() { return QStringLiteral("02.07.2026"); }

} // namespace vesk
