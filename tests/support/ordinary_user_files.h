#pragma once

#include "support/ordinary_user.h"

#include <QDirIterator>
#include <QFile>
#include <QString>

#include <string>

#include <sys/fsuid.h>
#include <unistd.h>

namespace vesk::test {

// Root may read and write any file, so a case about a file the program is not
// allowed to read would pass as root for the wrong reason. While this lives,
// the calling thread's file accesses are checked as the user "nobody" (its
// file system user id only; the process keeps its identity), after the folder
// given, with all in it, has been handed to that user. Without root it does
// nothing: the checks already run as an ordinary user.
class ordinary_user_files {
public:
    explicit ordinary_user_files(const QString& folder)
    {
        if (geteuid() != 0)
            return;
        const passwd* nobody = ordinary_user();
        if (!nobody) {
            why_not_ = "there is no user nobody to check file permissions as";
            return;
        }
        if (!hand_over(folder, nobody->pw_uid, nobody->pw_gid)) {
            why_not_ = "the folder cannot be handed to the user nobody";
            return;
        }
        old_gid_ = static_cast<gid_t>(setfsgid(nobody->pw_gid));
        old_uid_ = static_cast<uid_t>(setfsuid(nobody->pw_uid));
        dropped_ = true;
        if (static_cast<uid_t>(setfsuid(static_cast<uid_t>(-1))) != nobody->pw_uid) // -1 only asks
            why_not_ = "the file system user cannot be changed";
    }
    ~ordinary_user_files()
    {
        if (dropped_) {
            setfsuid(old_uid_);
            setfsgid(old_gid_);
        }
    }
    ordinary_user_files(const ordinary_user_files&) = delete;
    ordinary_user_files& operator=(const ordinary_user_files&) = delete;

    // Empty when file accesses are checked as an ordinary user; else why not.
    const std::string& why_not() const { return why_not_; }

private:
    static bool hand_over(const QString& folder, uid_t uid, gid_t gid)
    {
        if (lchown(QFile::encodeName(folder).constData(), uid, gid) != 0)
            return false;
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            if (lchown(QFile::encodeName(it.next()).constData(), uid, gid) != 0)
                return false;
        return true;
    }

    std::string why_not_;
    bool dropped_ = false;
    uid_t old_uid_ = 0;
    gid_t old_gid_ = 0;
};

} // namespace vesk::test
