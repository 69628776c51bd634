/*
 * Builds the version texts from build-defined macros, pasted into string literals at compile time.
 */
#include "core/program_version.h"

namespace vesk {

QString program_version()
{
    return QStringLiteral("Version " VESK_VERSION_MAJOR "." VESK_VERSION_MINOR "_" VESK_VERSION_PATCH);
}

QString program_version_date() { return QStringLiteral(VESK_VERSION_DATE); }

} // namespace vesk
