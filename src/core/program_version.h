#pragma once

#include <QString>

namespace vesk {

// How the program names itself. The name shows in the window title and the
// information windows; the version also in the log header and the printouts,
// whose lines spell the name their own way.
inline QString product_name() { return QStringLiteral("Orlane / Vesk Data Logger"); }
// "Version major.minor_patch", from the project's version in the build.
QString program_version();
// The version's date, "dd.mm.yyyy", from the project's version date in the build.
QString program_version_date();
// The version with its date, as the About box shows it and --version prints it.
inline QString program_version_line() { return program_version() + QStringLiteral("    ") + program_version_date(); }

} // namespace vesk
