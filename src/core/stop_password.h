#pragma once

#include <QString>

#include <functional>

namespace vesk {

// The stop password as the settings file keeps it under `passwd`:
// "$a1$" + base64url(16-byte salt) + "$" + base64url(24-byte Argon2id key),
// 59 characters, well within what the settings reader returns.

// Both routines only read their arguments and keep no state, so a worker
// thread may run them (the Argon2id key takes about 0.1 s of CPU).

// The stored form of a password, with a fresh salt. Empty when the hash could
// not be made (out of memory); an empty result must never be written.
QString passwd_hash(const QString& password);

// Whether the typed text is the password that the stored value holds. A value
// without the marker is a plain password from an older settings file (empty
// when no password is set); a marked value that is not well formed never matches.
bool passwd_matches(const QString& typed, const QString& stored);

// The pair the program hashes and checks the stop password with: the two
// routines above. A test of the code that uses them may give a cheap pair, as
// each Argon2id key costs about 0.1 s.
struct password_hashing {
    std::function<QString(const QString& password)> hash = passwd_hash;
    std::function<bool(const QString& typed, const QString& stored)> matches = passwd_matches;
};

} // namespace vesk
