#pragma once

#include <QString>

namespace vesk {

// Makes folder, with every level it lacks, and makes it the current folder,
// so that the settings file, ports/ and relative log paths resolve in it.
// False with the system's reason in error when it cannot be made or entered.
bool enter_working_folder(const QString& folder, QString& error);

} // namespace vesk
