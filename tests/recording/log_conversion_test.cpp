// Logs and folders of logs into CSV files on disk: where they go, what they
// never replace, and that a file is there whole or not at all.
#include "support/file_bytes.h"

#include "recording/log_conversion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::test;

namespace {

// Every path is relative to a temporary folder. convert() passes the full paths to convert_logs
// and collects each reported message in told.
class log_conversion : public ::testing::Test {
protected:
    QString path(const QString& relative) const { return dir.filePath(relative); }

    // A fixture of tests/data placed as relative (its folder made).
    void place(const char* fixture, const QString& relative) const
    {
        // Parent folders are made first so fixtures can be placed in subfolders such as logs/ or
        // engine1/.
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile f(path(relative));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(file_bytes(QStringLiteral(VESK_TEST_DATA "/") + QLatin1String(fixture)));
    }

    bool convert(const QStringList& inputs, const conversion_options& options = {})
    {
        // told is cleared on each call, so the counts in a test cover only the last conversion.
        told.clear();
        QStringList paths;
        for (const QString& input : inputs)
            paths << path(input);
        return convert_logs(paths, options, [this](const QString& line) { told << line; });
    }

    // The files of the folder, by name.
    QStringList files(const QString& folder = QString()) const
    {
        return QDir(path(folder)).entryList(QDir::Files, QDir::Name);
    }

    QString text(const QString& relative) const { return QString::fromUtf8(file_bytes(path(relative))); }

    QTemporaryDir dir;
    QStringList told;
};

constexpr char kGood[] = "log_program_run_alarmed_engine.xlg";
constexpr char kCut[] = "log_cut_last_line.xlg";

TEST_F(log_conversion, a_folder_gives_csv_files_beside_each_log_in_name_order)
{
    // B is placed before A, yet A is reported first, which shows that a folder's logs are taken in
    // name order. The upper-case .XLG is still read as a log, and notes.txt is skipped.
    place(kCut, QStringLiteral("logs/20261215Ov_B.xlg"));
    place(kCut, QStringLiteral("logs/20261214Ov_A.XLG"));
    place(kGood, QStringLiteral("logs/notes.txt"));

    // The call returns false because of the cut lines, but both CSV files are still written with
    // their whole records.
    EXPECT_FALSE(convert({QStringLiteral("logs")})) << "both logs end in a cut line";
    ASSERT_EQ(told.size(), 2) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].endsWith(QStringLiteral("20261214Ov_A.XLG:114: the file ends inside this REC1 line, skipped")))
        << told[0].toStdString();
    EXPECT_TRUE(told[1].contains(QStringLiteral("20261215Ov_B.xlg:114: "))) << told[1].toStdString();
    EXPECT_EQ(files(QStringLiteral("logs")),
              (QStringList{"20261214Ov_A.XLG", "20261214Ov_A.comments.csv", "20261214Ov_A.csv",
                           "20261215Ov_B.comments.csv", "20261215Ov_B.csv", "20261215Ov_B.xlg", "notes.txt"}));
    // Five CRLFs: one title row plus the four whole records before the cut line.
    EXPECT_EQ(text(QStringLiteral("logs/20261214Ov_A.csv")).count(QStringLiteral("\r\n")), 1 + 4)
        << "the title and the whole records";
}

TEST_F(log_conversion, profiles_go_to_files_of_their_own)
{
    place(kGood, QStringLiteral("20261215Ov_E.xlg"));
    conversion_options o;
    // With profiles set, the rec2 and rec3 CSV files each get a title from s0 to s255 and two
    // rows.
    o.profiles = true;
    EXPECT_TRUE(convert({QStringLiteral("20261215Ov_E.xlg")}, o)) << told.join('\n').toStdString();
    EXPECT_TRUE(told.isEmpty());
    for (const char* name : {"20261215Ov_E.rec2.csv", "20261215Ov_E.rec3.csv"}) {
        const QStringList rows = text(QLatin1String(name)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        ASSERT_EQ(rows.size(), 1 + 2) << name;
        EXPECT_TRUE(rows[0].startsWith(QStringLiteral("time,s0,s1,"))) << name;
        EXPECT_TRUE(rows[0].endsWith(QStringLiteral(",s255"))) << name;
        EXPECT_TRUE(rows[1].startsWith(QStringLiteral("2026-12-15T04:57:3"))) << name;
    }
}

TEST_F(log_conversion, an_existing_csv_file_is_kept_unless_forced)
{
    place(kGood, QStringLiteral("20261215Ov_E.xlg"));
    QFile old(path(QStringLiteral("20261215Ov_E.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("made by hand\n");
    old.close();

    // Without force, the whole log is skipped: the handmade CSV stays unchanged and no comments
    // CSV is written either.
    EXPECT_FALSE(convert({QStringLiteral("20261215Ov_E.xlg")}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains(QStringLiteral("not converted: ")) && told[0].contains(QStringLiteral("--force")))
        << told[0].toStdString();
    EXPECT_EQ(text(QStringLiteral("20261215Ov_E.csv")), QStringLiteral("made by hand\n"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("20261215Ov_E.comments.csv")))) << "nothing of that log is written";

    conversion_options o;
    o.force = true;
    EXPECT_TRUE(convert({QStringLiteral("20261215Ov_E.xlg")}, o)) << told.join('\n').toStdString();
    EXPECT_TRUE(text(QStringLiteral("20261215Ov_E.csv")).startsWith(QStringLiteral("time,Tsignal")));
}

TEST_F(log_conversion, a_csv_file_never_replaces_an_input_even_when_forced)
{
    place(kGood, QStringLiteral("x.xlg"));
    // Converting x.xlg would write x.csv, which is itself an input, so that conversion is refused
    // even with force. x.csv is still converted on its own, to x.csv.csv.
    place(kGood, QStringLiteral("x.csv")); // a log under a misleading name
    conversion_options o;
    o.force = true;
    EXPECT_FALSE(convert({QStringLiteral("x.xlg"), QStringLiteral("x.csv")}, o));
    EXPECT_EQ(told.filter(QStringLiteral("would replace an input")).size(), 1) << told.join('\n').toStdString();
    EXPECT_EQ(file_bytes(path(QStringLiteral("x.csv"))),
              file_bytes(QStringLiteral(VESK_TEST_DATA "/") + QLatin1String(kGood)));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("x.csv.csv")))) << "the other input is converted";
}

TEST_F(log_conversion, an_output_folder_is_made_and_logs_of_one_name_do_not_replace_each_other)
{
    place(kGood, QStringLiteral("engine1/20261215Ov_E.xlg"));
    place(kCut, QStringLiteral("engine2/20261215Ov_E.xlg"));
    conversion_options o;
    // The output folder does not exist yet. Both logs share a base name, so the second one listed
    // is refused and the first one's nine lines stay.
    o.output_dir = path(QStringLiteral("out/csv"));
    EXPECT_FALSE(convert({QStringLiteral("engine1"), QStringLiteral("engine2")}, o));
    ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
    EXPECT_TRUE(told[0].contains(QStringLiteral("engine2/20261215Ov_E.xlg: not converted: ")) &&
                told[0].contains(QStringLiteral("another log of this run")))
        << told[0].toStdString();
    EXPECT_EQ(files(QStringLiteral("out/csv")), (QStringList{"20261215Ov_E.comments.csv", "20261215Ov_E.csv"}));
    EXPECT_EQ(text(QStringLiteral("out/csv/20261215Ov_E.csv")).count(QStringLiteral("\r\n")), 1 + 8)
        << "the first log's records";
    // With output_dir set, nothing is written beside the input logs.
    EXPECT_EQ(files(QStringLiteral("engine1")), QStringList{"20261215Ov_E.xlg"}) << "nothing beside the logs";
}

TEST_F(log_conversion, what_is_no_log_or_not_there_leaves_no_file)
{
    place("log_binary_junk.xlg", QStringLiteral("20261215Ov_Junk.xlg"));
    place("log_without_header.xlg", QStringLiteral("undated.xlg"));
    QDir().mkpath(path(QStringLiteral("empty")));
    // A junk file, a log with no header, a missing path and an empty folder each give their own
    // message, and none of them leaves a file.
    EXPECT_FALSE(convert({QStringLiteral("20261215Ov_Junk.xlg"), QStringLiteral("undated.xlg"),
                          QStringLiteral("missing.xlg"), QStringLiteral("empty")}));
    EXPECT_EQ(files(), (QStringList{"20261215Ov_Junk.xlg", "undated.xlg"}));
    const QString all = told.join('\n');
    for (const char* want : {"20261215Ov_Junk.xlg: not a measurement log", "undated.xlg: no date",
                             "missing.xlg: no such file or folder", "empty: no .xlg files"})
        EXPECT_TRUE(all.contains(QLatin1String(want))) << want << "\n" << all.toStdString();
}

} // namespace
