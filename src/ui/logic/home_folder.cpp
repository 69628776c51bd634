/*
 * Expands a leading tilde against a home path, either given by the caller or taken from
 * QDir::homePath.
 */
#include "ui/logic/home_folder.h"

#include <QDir>

namespace vesk {

QString expand_home(const QString& folder, const QString& home)
{
    const bool lone = folder == QLatin1String("~");
    if (home.isEmpty() || !(lone || folder.startsWith(QLatin1String("~/"))))
        return folder;
    QString base = home;
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (lone)
        return base;
    // Trailing slashes are cut from the home first, and a home of "/" gives "/x" for "~/x" rather
    // than "//x".
    return (base == QLatin1String("/") ? QString() : base) + folder.mid(1);
}

QString expand_home(const QString& folder) { return expand_home(folder, QDir::homePath()); }

} // namespace vesk
