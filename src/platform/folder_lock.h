#pragma once

#include <QString>

#include <chrono>

namespace vesk {

// Another instance's settings write takes milliseconds, its fsyncs included.
constexpr std::chrono::milliseconds kFolderLockWait{2000};

// An advisory lock (flock) on a folder, held while this lives. The writers of
// a file in it hold it around the read their write is based on and the write,
// so two instances never mix their writes. It is the folder's and not the
// file's: a file replaced by a rename is a new inode, and a lock on the old
// one would not keep out a writer who opened the new one. Programs that do not
// ask for it (an editor) are not kept out.
class folder_lock {
public:
    enum class state {
        held,
        busy,        // someone else held it for the whole wait
        unavailable, // the folder cannot be opened or locked
    };

    // Waits at most `wait` for another holder to let go, in short steps;
    // never forever (a holder that was killed lets go at once).
    folder_lock(const QString& folder, std::chrono::milliseconds wait);
    ~folder_lock();
    folder_lock(const folder_lock&) = delete;
    folder_lock& operator=(const folder_lock&) = delete;

    state result() const { return state_; }

private:
    int fd_ = -1;
    state state_ = state::unavailable;
};

} // namespace vesk
