#include "platform/state_folder.h"

#include "platform/program_name.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace vesk {

namespace {

// A relative $XDG_STATE_HOME is invalid and ignored; a service user may have
// no $HOME but an entry in the user database.
QString state_home()
{
    const QString xdg = qEnvironmentVariable("XDG_STATE_HOME");
    if (QDir::isAbsolutePath(xdg))
        return xdg;
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        const passwd* user = ::getpwuid(::geteuid());
        home = user && user->pw_dir ? QFile::decodeName(user->pw_dir) : QString();
    }
    return QDir::isAbsolutePath(home) ? home + QStringLiteral("/.local/state") : QString();
}

} // namespace

QString user_state_folder()
{
    const QString home = state_home();
    return home.isEmpty() ? QString() : QDir::cleanPath(home + u'/' + program_name());
}

} // namespace vesk
