/*
 * Settles the command-line options every program shares, and prints an answer that ends the
 * program to stdout or stderr.
 */
#include "platform/command_answer.h"

#include <QCommandLineParser>

#include <cstdio>

namespace vesk {

command_answer usage_error(const QString& name, const QString& why, const QString& usage)
{
    return {command_answer::action::usage_error, name + QStringLiteral(": ") + why + u'\n' + usage};
}

command_answer parse_standard_options(QCommandLineParser& p, const QStringList& arguments, const QString& name,
                                      const QString& usage, const QCommandLineOption& help,
                                      const QCommandLineOption& version, const QString& version_text)
{
    // A parse error wins over --help and --version.
    if (!p.parse(arguments))
        return usage_error(name, p.errorText(), usage);
    // With both options set, the help is shown.
    if (p.isSet(help))
        return {command_answer::action::help, usage};
    if (p.isSet(version))
        return {command_answer::action::version, version_text};
    return {};
}

std::optional<int> finish_without_running(const command_answer& answer)
{
    switch (answer.what) {
    case command_answer::action::help:
    case command_answer::action::version:
        std::fputs(qPrintable(answer.text), stdout);
        return 0;
    case command_answer::action::usage_error:
        std::fputs(qPrintable(answer.text), stderr);
        // Usage errors exit with status 2; help and version exit with 0.
        return kUsageErrorStatus;
    case command_answer::action::run:
        break;
    }
    // An answer to run prints nothing and lets the caller go on.
    return std::nullopt;
}

} // namespace vesk
