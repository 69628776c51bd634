// vesk-xlg2csv: the logger's measurement logs as CSV files. See --help.
#include "core/program_version.h"
#include "platform/command_answer.h"
#include "recording/log_conversion.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <optional>

namespace {

// Exit status when some input had problems; the help text gives 0 for all converted and 2 for a
// usage error.
constexpr int kProblems = 1;

// Converts to the local 8-bit encoding for the console; no newline is added.
void print(std::FILE* to, const QString& text) { std::fputs(text.toLocal8Bit().constData(), to); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vesk-xlg2csv"));

    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Converts measurement logs (.xlg) to CSV: each log into <name>.csv, one row per REC1 record with\n"
        "its date and time and the values as the log's header defines them, and <name>.comments.csv with\n"
        "the log's comments and notes. A folder stands for every .xlg file in it. Exit status: 0 all\n"
        "converted, 1 some input had problems (told on stderr; the rest was converted), 2 usage error."));
    p.addPositionalArgument(QStringLiteral("logs"), QStringLiteral("Log files or folders of logs."),
                            QStringLiteral("<log or folder>..."));
    const QCommandLineOption output_dir({QStringLiteral("o"), QStringLiteral("output-dir")},
                                        QStringLiteral("Write the CSV files into <dir> (made if missing) instead of "
                                                       "beside each log."),
                                        QStringLiteral("dir"));
    const QCommandLineOption profiles(
        {QStringLiteral("p"), QStringLiteral("profiles")},
        QStringLiteral("Also write the profiles: <name>.rec2.csv (thermosignal) and <name>.rec3.csv (speed),\n"
                       "one row of 256 samples per profile."));
    const QCommandLineOption force({QStringLiteral("f"), QStringLiteral("force")},
                                   QStringLiteral("Replace CSV files that exist (never a log)."));
    p.addOptions({output_dir, profiles, force});
    // Not addHelpOption(): its --help-all would list Qt's options, which a console tool does not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    p.addOption(help);
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    p.addOption(version);

    // The name set just above, not the path the program was started from.
    const QString name = QCoreApplication::applicationName();
    const QString usage = p.helpText();
    // Builds a usage error and returns the exit status that finish_without_running gives for it.
    auto refuse = [&](const QString& why) {
        return *vesk::finish_without_running(vesk::usage_error(name, why, usage));
    };
    const vesk::command_answer answer = vesk::parse_standard_options(
        p, QCoreApplication::arguments(), name, usage, help, version, name + u' ' + vesk::program_version() + u'\n');
    // Help, version or a parse error ends the program here with its own status.
    if (const std::optional<int> status = vesk::finish_without_running(answer))
        return *status;
    if (p.positionalArguments().isEmpty())
        return refuse(QStringLiteral("give one or more logs or folders"));
    vesk::conversion_options options;
    options.output_dir = p.value(output_dir);
    options.profiles = p.isSet(profiles);
    options.force = p.isSet(force);
    // -o given with an empty value is refused. When unset, output_dir stays empty and the CSV
    // files go beside each log.
    if (p.isSet(output_dir) && options.output_dir.isEmpty())
        return refuse(QStringLiteral("--output-dir needs a folder"));

    // Every path given goes to convert_logs, and each problem line it reports is printed to
    // stderr. A false result, meaning some input had problems, gives exit status kProblems.
    const bool ok =
        vesk::convert_logs(p.positionalArguments(), options, [](const QString& line) { print(stderr, line + u'\n'); });
    return ok ? 0 : kProblems;
}
