#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vesk {

// A "drive" of the path picker: a mounted file system.
struct drive {
    QString root;
    QString label; // the volume's name; may be empty
};

// The machine's mounted file systems, by root path.
QList<drive> mounted_drives();

// The path picker's state: the drives, the folder that is open and its
// subfolders. It lists folders only; it never changes the process's current
// folder, on which the settings file and relative log folders depend.
class folder_browser {
public:
    folder_browser(QList<drive> drives, const QString& start_folder);

    const QList<drive>& drives() const { return drives_; }
    // The drive that holds the open folder; -1 when none does.
    int drive_index() const { return drive_index_; }
    // The open folder, absolute and clean (no trailing "/" except the root).
    const QString& folder() const { return folder_; }
    // The folders from the drive's root down to the open one.
    QStringList open_chain() const;
    // The open folder's subfolders, as absolute paths sorted by name.
    const QStringList& subfolders() const { return subfolders_; }

    // Opens the drive's root; false, and nothing changes, when it cannot be read.
    bool choose_drive(int index);
    // Opens the folder; false, and the open folder stays (listed anew), when
    // it cannot be read.
    bool enter(const QString& folder);
    // Which folder the last opening could not read and why; empty once one
    // has been read.
    const QString& failure() const { return failure_; }

    // The open folder as the picker hands it back: ending with one "/".
    QString chosen_path() const;

private:
    int drive_of(const QString& folder) const;

    QList<drive> drives_;
    int drive_index_ = -1;
    QString folder_;
    QStringList subfolders_;
    QString failure_;
};

} // namespace vesk
