#pragma once

#include <QString>

namespace vesk {

// Makes every missing level of a log folder. False with the system's reason
// (e.g. "Permission denied") for the first level that cannot be made; a level
// that exists but is no folder is left to the next level (or the file) to
// report.
bool make_log_folder(const QString& folder, QString& why);

} // namespace vesk
