#pragma once

#include <QByteArray>
#include <QString>

namespace vesk {

// One line of a text file that may have been written on Windows: UTF-8 when
// it is valid UTF-8, otherwise Windows-1252. Decided line by line, so one
// line edited elsewhere does not change how the others read.
QString decode_line(const QByteArray& bytes);

} // namespace vesk
