/*
 * Creates each missing folder along a path, one prefix at a time, and stops at the first level
 * that cannot be made.
 */
#include "recording/log_folder.h"

#include "recording/log_file.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>

namespace vesk {

bool make_log_folder(const QString& folder, QString& why)
{
    const QByteArray path = QFile::encodeName(folder);
    // Each slash and the end of the path close one level, and starting at 1 skips the root: "/a/b"
    // tries "/a", then "/a/b".
    for (qsizetype end = 1; end <= path.size(); ++end) {
        if (end < path.size() && path[end] != '/')
            continue;
        const QByteArray level = path.left(end);
        struct stat st {};
        if (::stat(level.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            continue;
        if (::mkdir(level.constData(), 0777) != 0 && errno != EEXIST) {
            why = system_error_text(errno);
            return false;
        }
    }
    return true;
}

} // namespace vesk
