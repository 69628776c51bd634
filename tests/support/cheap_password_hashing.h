#pragma once

#include "core/stop_password.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>

namespace vesk::test {

// The stop password's routines at no cost, for the tests of the code that
// hashes and checks (stop_password_test keeps the Argon2id ones). The stored
// form has the real one's shape and length, under its own marker; a value
// without the marker is a plain password, as with the real routines.
inline QString cheap_hash(const QString& password)
{
    const QByteArray digest = QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha384)
                                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    return QStringLiteral("$t1$") + QString::fromLatin1(digest.left(22)) + u'$' +
           QString::fromLatin1(digest.mid(22, 32));
}

inline bool cheap_matches(const QString& typed, const QString& stored)
{
    return stored.startsWith(QStringLiteral("$t1$")) ? cheap_hash(typed) == stored : typed == stored;
}

inline password_hashing cheap_hashing() { return {cheap_hash, cheap_matches}; }

} // namespace vesk::test
