/*
 * Parses the logger's command line into a command_answer and a working folder before any
 * QApplication exists. parse_command_line builds a QCommandLineParser with help, version, --folder
 * and --home-folder, and registers Qt's own options hidden so that they pass through rather than
 * being refused. parse_standard_options then settles help, version and parse errors. Only when its
 * answer is run are positional arguments and the folder options checked. The folder stays empty
 * when neither option is given, which means the current folder.
 */
#include "app/command_line.h"

#include "core/program_version.h"
#include "platform/program_name.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace vesk {

namespace {

// Qt takes these itself when the QApplication is made after the parse; they
// are accepted here so that they are not refused as unknown. The X11 ones
// only count on X11, but are harmless elsewhere.
struct qt_option {
    const char* name;
    // Whether the option is followed by a value, as in -style NAME; entries with false, such as
    // -reverse, are bare flags.
    bool takes_value;
};
// Each entry becomes a hidden option in parse_command_line; a Qt option missing from this table
// would be refused as unknown.
constexpr qt_option kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"qwindowicon", true},
    {"qwindowtitle", true},
    {"session", true},
    {"style", true},
    {"stylesheet", true},
    {"display", true},
    {"geometry", true},
    {"title", true},
    {"icon", true},
    {"name", true},
    {"visual", true},
    {"ncols", true},
    {"cmap", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"nograb", false},
    {"dograb", false},
    {"sync", false},
    {"testability", false},
};

QString executable_name(const QStringList& arguments)
{
    // An empty list falls back to program_name(); otherwise only the file name of the first
    // argument is kept, so /usr/bin/x gives x.
    return arguments.isEmpty() ? program_name() : QFileInfo(arguments.first()).fileName();
}

} // namespace

command_line parse_command_line(const QStringList& arguments, const QString& home)
{
    QCommandLineParser p;
    // Qt's options are single-dash words (-platform, -style).
    p.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    p.setApplicationDescription(
        QStringLiteral("Data logger and live monitor for engine-monitoring Evaluators.\n"
                       "It works in the folder it is started in: that folder holds the settings file %1.ini,\n"
                       "the COM port links in ports/ and, unless their paths say otherwise, the logs and the\n"
                       "all-events file.")
            .arg(program_name()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and end."));
    const QCommandLineOption folder(QStringLiteral("folder"),
                                    QStringLiteral("Work in <dir> instead of the current folder; it is made, with "
                                                   "every level it lacks, when it is missing."),
                                    QStringLiteral("dir"));
    const QCommandLineOption home_folder(QStringLiteral("home-folder"),
                                         QStringLiteral("Work in ~/%1, made when missing (the menu entry "
                                                        "starts the logger so).")
                                             .arg(QLatin1String(kHomeFolderName)));
    p.addOptions({help, version, folder, home_folder});
    // These are added with no description and HiddenFromHelp, so the help text lists none of them;
    // a value name is given only where takes_value is set.
    for (const qt_option& o : kQtOptions) {
        QCommandLineOption q(QString::fromLatin1(o.name), QString(),
                             o.takes_value ? QStringLiteral("value") : QString());
        q.setFlags(QCommandLineOption::HiddenFromHelp);
        p.addOption(q);
    }

    // Without an application object the usage line names no program.
    const QString name = executable_name(arguments);
    // Built once and used both for --help and by every refusal through usage_error; the
    // <executable_name> placeholder is replaced with the name worked out above.
    const QString usage =
        p.helpText().replace(QStringLiteral("<executable_name>"), name) +
        QStringLiteral("\nQt's own options, such as -platform NAME and -style NAME, are taken too.\n");

    command_line result;
    result.answer = parse_standard_options(p, arguments, name, usage, help, version,
                                           product_name() + u' ' + program_version_line() + u'\n');
    // Help, version or a parse error end here with the answer parse_standard_options chose; the
    // checks below run only on a run answer.
    if (result.answer.what != command_answer::action::run)
        return result;
    // Replaces the run answer with a usage error that names the program and the reason, and
    // returns result, so each check can end the parse in one statement.
    auto refuse = [&](const QString& why) {
        result.answer = usage_error(name, why, usage);
        return result;
    };
    if (!p.positionalArguments().isEmpty())
        return refuse(QStringLiteral("Unexpected argument '%1'.").arg(p.positionalArguments().first()));
    // The two options exclude each other: giving both is refused rather than letting one of them
    // win.
    if (p.isSet(folder) && p.isSet(home_folder))
        return refuse(QStringLiteral("Give either --folder or --home-folder."));
    if (p.isSet(folder)) {
        result.folder = p.value(folder);
        // A value such as --folder= is refused, since an empty folder would silently mean the
        // current one.
        if (result.folder.isEmpty())
            return refuse(QStringLiteral("The folder of --folder is empty."));
    } else if (p.isSet(home_folder)) {
        // With home /home/op this gives /home/op/vesk-logger; the folder is only named here, and
        // main makes and enters it through enter_working_folder.
        result.folder = QDir(home).filePath(QLatin1String(kHomeFolderName));
    }
    return result;
}

} // namespace vesk
