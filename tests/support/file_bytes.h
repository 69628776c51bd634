#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace vesk::test {

// A file's bytes as they stand on disk; empty when it cannot be read.
inline QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vesk::test
