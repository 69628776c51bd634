#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace vesk {

// The steps of a write in place, in their order.
enum class in_place_step {
    journal_partly_written, // the journal holds the new content, not yet its checksum
    journal_written,        // the journal is complete and on disk
    room_reserved,          // the room for the new length is taken, the file's size unchanged
    half_overwritten,       // half of the changed bytes are written
    overwritten,            // all of them, on disk; a longer old content's tail still follows
    truncated,              // the file is the new content, on disk; the journal is still there
};

// Told each step as it is done; false stops the write right there, leaving
// everything as a kill would (tests).
using in_place_hook = std::function<bool(in_place_step)>;

// Overwriting a file where it stands (its folder takes no new file) cannot be
// atomic. The new content is kept first in a journal in journal_folder, then
// written in place, cut to its length and the journal removed; a write cut
// short anywhere is finished, or its incomplete journal dropped, by
// finish_in_place_write at the next start. So the file holds the old or the
// new content from then on, never NUL bytes, half a line or the old content's
// tail. Nothing is promised to a reader during the write, nor against a
// writer that ignores the folder's lock.
//
// Without a journal (journal_folder empty or not writable) the file is still
// written, with a warning: a setting the operator saved is not dropped for a
// kill that may never come, and the room taken first keeps NUL bytes out.
//
// `file` is a regular file's canonical path; both calls expect the folder's
// lock to be held.
[[nodiscard]] bool write_in_place(const QString& file, const QByteArray& content, const QString& journal_folder,
                                  const in_place_hook& hook = {});
// True when there was nothing to finish, or it is finished or dropped now;
// false when a complete journal could not be written into the file, which may
// then be half written: no write may be based on it.
[[nodiscard]] bool finish_in_place_write(const QString& file, const QString& journal_folder,
                                         const in_place_hook& hook = {});

} // namespace vesk
