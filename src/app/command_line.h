#pragma once

#include <QString>
#include <QStringList>

namespace vesk {

// What the logger's command line asks for. It is read before the
// QApplication exists, so --help, --version and a wrong option need no display.
struct command_line {
    enum class action { run, help, version, usage_error };
    action what = action::run;
    QString folder; // the working folder to make and enter; empty: the current one
    QString text;   // help or version for stdout; for a usage error, the error line and the usage for stderr
};

// The per-user working folder of --home-folder, which the menu entry uses.
inline constexpr char kHomeFolderName[] = "vesk-logger";

// arguments as main() has them, the program's path first. home is the user's
// home folder, for --home-folder.
command_line parse_command_line(const QStringList& arguments, const QString& home);

} // namespace vesk
