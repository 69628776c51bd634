// The log converter as a command: its exit status and what it tells.
#include "support/file_bytes.h"
#include "support/named_rows.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <utility>

#include <gtest/gtest.h>

using namespace vesk::test;

namespace {

// One run of the converter: the arguments, the exit code, a line that stderr must hold exactly (an
// empty err requires an empty stderr), and a text that stdout must contain. PrintTo makes gtest
// print the case by its name.
struct command_case {
    const char* name;
    QStringList args; // "{good}" and "{cut}" stand for two logs
    int status;
    const char* err; // a line stderr holds
    const char* out;
    friend void PrintTo(const command_case& c, std::ostream* os) { *os << c.name; }
};

class xlg2csv_command : public ::testing::TestWithParam<command_case> {};

TEST_P(xlg2csv_command, exits_with_its_status_and_says_why)
{
#ifndef VESK_XLG2CSV
    GTEST_SKIP() << "built without the converter";
#else
    const command_case& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both fixture logs are copied into the temporary folder under names of the
    // "dateOv_location.xlg" form.
    for (const auto& [name, fixture] : {std::pair{"20261215Ov_Good.xlg", "log_program_run_alarmed_engine.xlg"},
                                        std::pair{"20261215Ov_Cut.xlg", "log_cut_last_line.xlg"}}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file_bytes(QStringLiteral(VESK_TEST_DATA "/") + QLatin1String(fixture)));
    }
    QStringList args = c.args;
    args.replaceInStrings(QStringLiteral("{good}"), QStringLiteral("20261215Ov_Good.xlg"));
    args.replaceInStrings(QStringLiteral("{cut}"), QStringLiteral("20261215Ov_Cut.xlg"));

    QProcess p;
    // The logs are given by bare file names, so the process runs in the temporary folder to find
    // them.
    p.setWorkingDirectory(dir.path());
    p.start(QStringLiteral(VESK_XLG2CSV), args);
    ASSERT_TRUE(p.waitForFinished(60000)) << p.errorString().toStdString();
    const QString err = QString::fromLocal8Bit(p.readAllStandardError());
    const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), c.status) << err.toStdString();
    // The line match is exact after splitting stderr on newlines, so extra text around the
    // expected message would fail it.
    EXPECT_TRUE(err.split(u'\n').contains(QLatin1String(c.err)) || (!*c.err && err.isEmpty())) << err.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String(c.out))) << out.toStdString();
    // In these cases exit status 2 marks a rejected command line, and the usage text must follow
    // the reason.
    if (c.status == 2) {
        EXPECT_TRUE(err.contains(QStringLiteral("Usage: "))) << "the usage follows the reason";
    }
    // The good log's CSV must exist exactly when it was named and the command line was accepted.
    // With the cut log added, the exit status is 1 but the good log is still converted.
    EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("20261215Ov_Good.csv"))),
              c.args.contains("{good}") && c.status != 2);
#endif
}

INSTANTIATE_TEST_SUITE_P(
    cases, xlg2csv_command,
    ::testing::Values(command_case{"a_whole_log", {"{good}"}, 0, "", ""},
                      command_case{"a_cut_log_is_converted_and_told",
                                   {"{good}", "{cut}"},
                                   1,
                                   "20261215Ov_Cut.xlg:114: the file ends inside this REC1 line, skipped",
                                   ""},
                      command_case{
                          "unknown_option", {"--bogus", "{good}"}, 2, "vesk-xlg2csv: Unknown option 'bogus'.", ""},
                      command_case{"option_without_its_value",
                                   {"{good}", "--output-dir"},
                                   2,
                                   "vesk-xlg2csv: Missing value after '--output-dir'.",
                                   ""},
                      command_case{"no_log", {"--force"}, 2, "vesk-xlg2csv: give one or more logs or folders", ""},
                      command_case{"version", {"--version"}, 0, "", "vesk-xlg2csv Version "}),
    row_name());

} // namespace
