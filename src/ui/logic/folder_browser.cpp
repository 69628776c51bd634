/*
 * Lists mounted volumes and walks folders for the path picker. The constructor and enter list a
 * folder's subfolders through opendir, drive_of picks the drive with the longest root that holds
 * the folder, and open_chain climbs the parent paths up to that root. A failed listing fills
 * failure_ and leaves the open folder in place; a successful listing clears failure_.
 */
#include "ui/logic/folder_browser.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace vesk {

namespace {

// The folder's subfolders (hidden ones left out), sorted; false, with the
// system's reason, when the folder cannot be listed.
bool list_subfolders(const QString& folder, QStringList& out, QString* why = nullptr)
{
    // QFile::encodeName gives the byte form of the path that the system calls expect.
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) {
        if (why)
            *why = QStringLiteral("Cannot open %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    const QDir base(folder);
    QStringList names;
    while (const dirent* e = ::readdir(dir)) {
        const QString name = QFile::decodeName(e->d_name);
        // Skipping names that start with a dot also drops the "." and ".." entries.
        if (!name.startsWith(QLatin1Char('.')) && QFileInfo(base.filePath(name)).isDir())
            names << name;
    }
    ::closedir(dir);
    QCollator order;
    order.setCaseSensitivity(Qt::CaseInsensitive);
    // The order is locale-aware and ignores case, so "beta" sorts between "Alpha" and "Gamma".
    std::sort(names.begin(), names.end(), order);
    out.clear();
    for (const QString& name : names)
        out << base.filePath(name);
    return true;
}

bool holds(const QString& root, const QString& folder)
{
    // The added slash stops a root of /data from holding /database. A root that already ends in
    // "/", such as "/" itself, is used as it is.
    return folder == root || folder.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

} // namespace

QList<drive> mounted_drives()
{
    QList<drive> drives;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            drives.append({v.rootPath(), v.name()});
    std::sort(drives.begin(), drives.end(), [](const drive& a, const drive& b) { return a.root < b.root; });
    return drives;
}

folder_browser::folder_browser(QList<drive> drives, const QString& start_folder) : drives_(std::move(drives))
{
    folder_ = QDir::cleanPath(QDir(start_folder).absolutePath());
    drive_index_ = drive_of(folder_);
    list_subfolders(folder_, subfolders_, &failure_);
}

int folder_browser::drive_of(const QString& folder) const
{
    int best = -1;
    for (int i = 0; i < drives_.size(); ++i)
        if (holds(drives_[i].root, folder) && (best < 0 || drives_[i].root.size() > drives_[best].root.size()))
            best = i;
    return best;
}

QStringList folder_browser::open_chain() const
{
    QStringList chain;
    const QString root = drive_index_ >= 0 ? QDir::cleanPath(drives_[drive_index_].root) : QStringLiteral("/");
    // QFileInfo::path drops the last part of the path each time round. The check for "/" ends the
    // loop when no drive holds the folder or the drive's root is never met.
    for (QString f = folder_;; f = QFileInfo(f).path()) {
        chain.prepend(f);
        if (f == root || f == QLatin1String("/"))
            break;
    }
    return chain;
}

bool folder_browser::choose_drive(int index)
{
    if (index < 0 || index >= drives_.size())
        return false;
    return enter(drives_[index].root);
}

bool folder_browser::enter(const QString& folder)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    QStringList subfolders;
    if (!list_subfolders(clean, subfolders, &failure_)) {
        // It may have gone since it was listed: show what the open folder holds now.
        if (!list_subfolders(folder_, subfolders_))
            subfolders_.clear();
        return false;
    }
    folder_ = clean;
    subfolders_ = subfolders;
    failure_.clear();
    drive_index_ = drive_of(folder_);
    return true;
}

QString folder_browser::chosen_path() const
{
    return folder_.endsWith(QLatin1Char('/')) ? folder_ : folder_ + QLatin1Char('/');
}

} // namespace vesk
