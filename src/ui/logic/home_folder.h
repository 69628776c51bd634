#pragma once

#include <QString>

namespace vesk {

// A folder typed into a dialog as a shell would read its "~": a leading "~/",
// or a lone "~", stands for the home folder. Taken as it stands, it would name
// a folder "~" inside the working folder. Any other "~" ("a/~/b", "~user/x")
// stays. An empty home leaves the folder as it is.
QString expand_home(const QString& folder, const QString& home);
// The same with the user's home folder.
QString expand_home(const QString& folder);

} // namespace vesk
