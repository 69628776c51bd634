#pragma once

#include "platform/folder_lock.h"
#include "platform/in_place_write.h"
#include "platform/state_folder.h"

#include <QList>
#include <QString>

#include <chrono>
#include <utility>

namespace vesk {

// The longest value the settings-file read hands back; longer values come back cut.
constexpr int kProfileValueMaxChars = 69;

// How the writes of a profile_file stay whole.
struct profile_file_options {
    // Where a write in place keeps its journal; empty: nowhere.
    QString journal_folder = user_state_folder();
    // How long a write waits for another writer of the same folder.
    std::chrono::milliseconds lock_wait = kFolderLockWait;
    in_place_hook after_step = {}; // tests cut a write in place short here
};

// A key that a section holds more than once; only its first entry is read.
struct profile_duplicate {
    QString key; // as its first entry spells it
    int count = 0;
};

// An INI file read and written with the rules of the Windows profile calls that
// the settings rely on: case-insensitive section and key names, values without
// surrounding blanks and one pair of enclosing quotes, writes in place or
// appended, section and file created on demand. Each line reads as UTF-8 when
// it is valid UTF-8, otherwise as Windows-1252 (written on Windows); a write
// keeps the bytes of every line it does not change and writes its own line as
// UTF-8.
class profile_file {
public:
    explicit profile_file(QString path, profile_file_options options = {});

    const QString& path() const { return path_; }

    // The value, cut to max_chars; the empty text when file, section or key is
    // missing. Only the first section of the name counts, for reads and writes.
    QString read(const QString& section, const QString& key, int max_chars = kProfileValueMaxChars) const;

    // The keys that the first section of the name holds more than once, matched
    // as reads match them, in the order of their first entries. Comment lines
    // (";") are no entries.
    QList<profile_duplicate> duplicate_keys(const QString& section) const;

    // Replaces the entry in place or appends it; the file is replaced atomically,
    // or overwritten where it is when its folder takes no new file (see
    // write_in_place), and left with owner-only access. A symbolic link is
    // written through only to a regular file in its own folder. Refuses a key
    // or value that holds CR, LF or NUL, which could add entries of its own.
    // The read it is based on and the write hold the folder's lock; a write
    // that cannot get it in time, or that follows a write cut short which
    // cannot be finished, is refused. Returns whether it was written.
    [[nodiscard]] bool write(const QString& section, const QString& key, const QString& value);
    // Whether an entry could be written at all: a key, and no CR, LF or NUL.
    static bool takes(const QString& key, const QString& value);
    // Several entries (key, value) in one replace of the file, in this order:
    // all of them or, when any is refused or the file cannot be written, none.
    [[nodiscard]] bool write_all(const QString& section, const QList<std::pair<QString, QString>>& entries);

    // Finishes a write in place that a kill cut short, or drops it when its
    // journal is incomplete: before the file is read at start-up. False when
    // the file may still be half written.
    bool finish_interrupted_write();

private:
    QString path_;
    profile_file_options options_;
};

} // namespace vesk
