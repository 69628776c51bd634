// The command lines of the logger and the simulator, run as an operator types
// them: help, version and a wrong option answer without a display and without
// a window; --folder and --home-folder make the working folder and work there.

#include "app/evaluator_link.h"
#include "core/program_version.h"
#include "support/named_rows.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vesk::test;

namespace {

#if defined(VESK_LOGGER) && defined(VESK_EVALUATOR_SIM)

enum class program { logger, sim };

// Maps each program to the executable path given by the build macros VESK_LOGGER or
// VESK_EVALUATOR_SIM; this code is compiled only when both are defined.
QString path_of(program p)
{
    return p == program::logger ? QStringLiteral(VESK_LOGGER) : QStringLiteral(VESK_EVALUATOR_SIM);
}

// Where a row's folder argument points: below a plain file, which no folder can be.
constexpr char kBelowAFile[] = "@below_a_file";

// One row of the table: out must appear anywhere in stdout, while err must start stderr right
// after the executable's file name; for example logger_unknown_option expects "<logger file name>:
// Unknown option 'bogus'.\nUsage: " at the start of stderr.
struct command_case {
    const char* name;
    program prog;
    QStringList args;
    int status;
    const char* out; // expected in stdout; null: stdout empty
    const char* err; // what stderr starts with; null: stderr empty
    friend void PrintTo(const command_case& c, std::ostream* os) { *os << c.name; }
};

// The exact stdout of --version, apart from its final newline: the product name, one space, then
// the program's version line.
const std::string kVersionLine = (vesk::product_name() + u' ' + vesk::program_version_line()).toStdString();

// Status 0 rows are help and version answers, including --version after Qt's own options; status 2
// rows are usage errors that end with the usage text; status 1 rows are folders or devices that
// cannot be used.
const command_case kCommands[] = {
    {"logger_help", program::logger, {"--help"}, 0, "--folder <dir>", nullptr},
    {"logger_version", program::logger, {"--version"}, 0, "Version ", nullptr},
    {"logger_version_after_qt_options",
     program::logger,
     {"-platform", "minimal", "-reverse", "--version"},
     0,
     "Version ",
     nullptr},
    {"logger_unknown_option", program::logger, {"--bogus"}, 2, nullptr, ": Unknown option 'bogus'.\nUsage: "},
    {"logger_folder_without_value",
     program::logger,
     {"--folder"},
     2,
     nullptr,
     ": Missing value after '--folder'.\nUsage: "},
    {"logger_stray_argument",
     program::logger,
     {"Vesk-Logger_4.ini"},
     2,
     nullptr,
     ": Unexpected argument 'Vesk-Logger_4.ini'.\nUsage: "},
    {"logger_two_folders", program::logger, {"--folder", "x", "--home-folder"}, 2, nullptr, ": Give either "},
    {"logger_folder_that_cannot_be_made",
     program::logger,
     {"--folder", kBelowAFile},
     1,
     nullptr,
     ": cannot work in the folder "},
    {"sim_help", program::sim, {"--help"}, 0, "--pty", nullptr},
    {"sim_version", program::sim, {"--version"}, 0, "Version ", nullptr},
    {"sim_unknown_option", program::sim, {"--bogus", "dev"}, 2, nullptr, ": Unknown option 'bogus'.\nUsage: "},
    {"sim_option_without_value",
     program::sim,
     {"dev", "--rate"},
     2,
     nullptr,
     ": Missing value after '--rate'.\nUsage: "},
    {"sim_bad_value", program::sim, {"--rate", "fast", "dev"}, 2, nullptr, ": Bad value for --rate.\nUsage: "},
    {"sim_without_device", program::sim, {}, 2, nullptr, ": Give exactly one device.\nUsage: "},
    {"sim_device_that_cannot_be_opened", program::sim, {kBelowAFile}, 1, nullptr, ": cannot open "},
};

class command_line_answer : public ::testing::TestWithParam<command_case> {};

TEST_P(command_line_answer, gives_its_status_and_text_without_a_display)
{
    const command_case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("file"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    // kBelowAFile becomes "<plain file>/sub", a path that can be neither made as a folder nor
    // opened, because its parent is a regular file.
    QStringList args = c.args;
    args.replaceInStrings(QLatin1String(kBelowAFile), file + QStringLiteral("/sub"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With these variables removed, the environment names no display or platform, so each row's
    // answer has to come from a process started without one.
    for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(display));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(path_of(c.prog), args);
    // A process that is still running after kLinkWaitMs fails the row here, before its output is
    // read.
    ASSERT_TRUE(p.waitForFinished(kLinkWaitMs));
    const std::string out = p.readAllStandardOutput().toStdString();
    const std::string err = p.readAllStandardError().toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << err;
    EXPECT_EQ(p.exitCode(), c.status) << err;
    if (c.out) {
        EXPECT_NE(out.find(c.out), std::string::npos) << out;
    } else {
        EXPECT_EQ(out, "");
    }
    if (c.err) {
        const std::string name = QFileInfo(path_of(c.prog)).fileName().toStdString();
        // rfind with position 0 can only find a match that starts at 0, so this checks that stderr
        // begins with the name followed by the expected text.
        EXPECT_EQ(err.rfind(name + c.err, 0), 0u) << err;
    } else {
        EXPECT_EQ(err, "");
    }
    // A status 1 failure must be a single stderr line, with no usage text after it.
    if (c.status == 1) {
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "one line, no usage: " << err;
    }
}

// row_name{} names each instance after its row's name field, so failures report, say,
// sim_bad_value.
INSTANTIATE_TEST_SUITE_P(rows, command_line_answer, ::testing::ValuesIn(kCommands), row_name{});

TEST(command_line_version, is_the_about_box_version_after_the_product_name)
{
    QProcess p;
    p.start(QStringLiteral(VESK_LOGGER), {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(kLinkWaitMs));
    // The whole of stdout is compared, so any extra line after the version line fails the test.
    EXPECT_EQ(p.readAllStandardOutput().toStdString(), kVersionLine + "\n");
}

// The logger, started off screen on a screen of its design size (no start-up warning).
class started_logger : public ::testing::Test {
protected:
    // Writes a one-screen 1280x1024 layout at 96 dpi and device pixel ratio 1, which start()
    // passes to the offscreen platform.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        screen = dir.filePath(QStringLiteral("screen.json"));
        QFile f(screen);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"({"screens":[{"name":"screen","x":0,"y":0,"width":1280,"height":1024,)"
                R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    }
    // Stops the logger after every test, whatever the outcome; QProcess has nothing to stop if
    // start was never called.
    void TearDown() override { stop_process(logger); }

    // Needs SetUp's screen file. HOME is set to the given folder, so --home-folder resolves below
    // the test's own folder, and ForwardedChannels lets the logger's output show in the test's
    // output.
    void start(const QString& executable, const QStringList& args, const QString& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screen);
        env.insert(QStringLiteral("HOME"), home);
        logger.setProcessEnvironment(env);
        logger.setWorkingDirectory(dir.path());
        logger.setProcessChannelMode(QProcess::ForwardedChannels);
        logger.start(executable, args);
        ASSERT_TRUE(logger.waitForStarted(kLinkWaitMs));
    }

    // Reads the running logger's working directory through the Linux /proc/<pid>/cwd link; the
    // canonical path is empty when the link cannot be resolved.
    QString current_folder() const
    {
        return QFileInfo(QStringLiteral("/proc/%1/cwd").arg(logger.processId())).canonicalFilePath();
    }

    QTemporaryDir dir;
    QString screen;
    QProcess logger;
};

struct folder_case {
    const char* name;
    QStringList args;
    const char* folder; // below the test's folder, which is also the home folder
    friend void PrintTo(const folder_case& c, std::ostream* os) { *os << c.name; }
};

// In the first row, --folder has to create all three missing levels; in the second, vesk-logger is
// expected under HOME, which start sets to the test's folder.
const folder_case kFolders[] = {
    {"folder_with_missing_levels", {"--folder", "site/a/b"}, "site/a/b"},
    {"home_folder", {"--home-folder"}, "vesk-logger"},
};

class working_folder : public started_logger, public ::testing::WithParamInterface<folder_case> {};

TEST_P(working_folder, is_made_and_entered)
{
    const folder_case& c = GetParam();
    start(QStringLiteral(VESK_LOGGER), c.args, dir.path());
    const QString expected = QDir(dir.path()).filePath(QLatin1String(c.folder));
    // Both sides are canonicalised, so a temporary folder reached through a symbolic link still
    // compares equal; the wait lasts until the logger has changed into the folder.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return current_folder() == QFileInfo(expected).canonicalFilePath(); }, kLinkWaitMs))
        << current_folder().toStdString();
    EXPECT_TRUE(QFileInfo(expected).isDir());
}

INSTANTIATE_TEST_SUITE_P(rows, working_folder, ::testing::ValuesIn(kFolders), row_name{});

// Installed, the program is called vesk-logger; its settings file keeps the
// program's own name.
TEST_F(started_logger, called_by_its_installed_name_reads_its_settings_file_in_the_folder)
{
    const QString bin = dir.filePath(QStringLiteral("bin"));
    const QString work = dir.filePath(QStringLiteral("work"));
    ASSERT_TRUE(QDir().mkpath(bin) && QDir().mkpath(work));
    // A symbolic link named vesk-logger makes the logger run under its installed name while the
    // built executable stays in place.
    const QString installed = QDir(bin).filePath(QStringLiteral("vesk-logger"));
    ASSERT_TRUE(QFile::link(QStringLiteral(VESK_LOGGER), installed));
    QFile settings(QDir(work).filePath(QStringLiteral("Vesk-Logger_4.ini")));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The settings file keeps the program's own name and section and switches the events file on;
    // a "##;" line containing "started !" in QX_all_events.txt is what the test waits for after
    // start.
    settings.write("[Vesk-Logger_4]\r\neventfile_ena=1\r\n");
    settings.close();

    start(installed, {QStringLiteral("--folder"), work}, dir.path());
    const QString events = QDir(work).filePath(QStringLiteral("QX_all_events.txt"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !lines_starting(events, QStringLiteral("##;")).filter(QStringLiteral("started !")).isEmpty(); },
        kLinkWaitMs))
        << file_text(events).toStdString();
}

#else

// Builds that lack either program still list this suite, but it is reported as skipped.
TEST(command_line, needs_the_programs) { GTEST_SKIP() << "built without the logger or the simulator"; }

#endif

} // namespace
