#pragma once

#include "platform/command_answer.h"

#include <QString>
#include <QStringList>

namespace vesk {

// What the logger's command line asks for. It is read before the
// QApplication exists, so --help, --version and a wrong option need no display.
struct command_line {
    command_answer answer;
    QString folder; // the working folder to make and enter; empty: the current one
};

// The per-user working folder of --home-folder, which the menu entry uses.
inline constexpr char kHomeFolderName[] = "vesk-logger";

// arguments as main() has them, the program's path first. home is the user's
// home folder, for --home-folder.
command_line parse_command_line(const QStringList& arguments, const QString& home);

} // namespace vesk
