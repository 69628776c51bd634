#pragma once

#include <QString>

namespace vesk {

// How the program names itself. The name shows in the window title and the
// information windows; the version also in the log header and the printouts,
// whose lines spell the name their own way.
inline QString product_name() { return QStringLiteral("Orlane / Vesk Data Logger"); }
// "Version major.minor_patch", from the project's version in the build.
QString program_version();
inline QString program_version_date() { return QStringLiteral("02.07.2026"); }

} // namespace vesk
