#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineOption;
class QCommandLineParser;

namespace vesk {

// What a command line answers before the program runs: show the help or the
// version (text for stdout), refuse it (text for stderr: the error line and
// the usage), or run.
struct command_answer {
    enum class action { run, help, version, usage_error };
    action what = action::run;
    QString text;
};

inline constexpr int kUsageErrorStatus = 2;

// "<name>: <why>" and the usage.
command_answer usage_error(const QString& name, const QString& why, const QString& usage);

// The part every command shares: the parse, then --help and --version. An
// answer of action::run leaves the rest of the options to the caller.
command_answer parse_standard_options(QCommandLineParser& p, const QStringList& arguments, const QString& name,
                                      const QString& usage, const QCommandLineOption& help,
                                      const QCommandLineOption& version, const QString& version_text);

// Prints an answer that ends the program and gives its exit status; nothing
// for action::run.
std::optional<int> finish_without_running(const command_answer& answer);

} // namespace vesk
