// Logs as the program writes them and as full disks, crashes and mistakes
// leave them, read into CSV tables.
#include "support/file_bytes.h"
#include "support/named_rows.h"

#include "recording/log_csv.h"
#include "recording/log_reader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

// Holds everything one read produces: the verdict, the kept problem line numbers, the count of all
// problems, and the four CSV outputs split into text lines.
struct tables {
    log_reader::verdict verdict = log_reader::verdict::log;
    std::vector<qint64> problem_lines;
    qint64 problem_count = 0;
    // CSV lines without CR LF, the title row first
    QStringList records, comments, thermo, speed;

    // problem_count is left out, so two reads that keep the same problems compare equal even if
    // their totals differ.
    bool operator==(const tables& o) const
    {
        return verdict == o.verdict && problem_lines == o.problem_lines && records == o.records &&
               comments == o.comments && thermo == o.thermo && speed == o.speed;
    }
};

// The text after the final CR LF is empty and is dropped, so an output nothing was written to
// gives an empty list.
QStringList lines_of(const QBuffer& b)
{
    QStringList lines = QString::fromUtf8(b.data()).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

// The bytes fed in pieces of `piece` bytes (0: at once).
tables read_log(const QByteArray& bytes, const QString& file_name, qsizetype piece = 0)
{
    QBuffer records, comments, thermo, speed;
    for (QBuffer* b : {&records, &comments, &thermo, &speed})
        b->open(QIODevice::WriteOnly);
    log_csv csv({&records, &comments, &thermo, &speed});
    log_reader reader(file_name, csv);
    if (piece == 0)
        reader.feed(bytes);
    // Feeds whole pieces and then the rest, so 10 bytes in pieces of 4 go in as 4, 4 and 2. With
    // piece 0 this loop does not run, because the single feed above has taken every byte. finish
    // follows either way.
    for (qsizetype at = 0; piece > 0 && at < bytes.size(); at += piece)
        reader.feed(QByteArrayView(bytes.constData() + at, std::min(piece, bytes.size() - at)));
    reader.finish();

    tables t;
    t.verdict = reader.result();
    for (const log_problem& p : reader.problems())
        t.problem_lines.push_back(p.line);
    t.problem_count = reader.problem_count();
    t.records = lines_of(records);
    t.comments = lines_of(comments);
    t.thermo = lines_of(thermo);
    t.speed = lines_of(speed);
    return t;
}

QByteArray fixture(const char* name) { return file_bytes(QStringLiteral(VESK_TEST_DATA "/") + QLatin1String(name)); }

// The date in this name, 2026-12-15, is the day in every expected row, with or without a header.
constexpr char kDatedName[] = "20261215Ov_Engine2.xlg";
constexpr char kTitles[] = "time,Tsignal [% alarm],Speed [RPM /20],Tvoltage [mV x50],Teff DC [%alarm],Teff AC [%alarm]";
constexpr char kPlainSpeedTitles[] =
    "time,Tsignal [% alarm],Speed [RPM],Tvoltage [mV x50],Teff DC [%alarm],Teff AC [%alarm]";
// This is the same record read two ways. With a header, the logged speed 1500 is scaled by 0.05 to
// 75 under RPM /20. Without a header, it stays 1500 under plain RPM.
constexpr char kFirstRecord[] = "2026-12-15T04:57:31,60,75,125,18,12";
constexpr char kFirstPlainRecord[] = "2026-12-15T04:57:31,60,1500,125,18,12";

struct fixture_case {
    const char* name;
    const char* fixture;
    const char* file_name;
    log_reader::verdict verdict;
    // These are problem line numbers separated by spaces, in the order reported, and empty for a
    // log without problems.
    const char* problem_lines;                              // 0: the file as a whole
    const char* titles;                                     // of the records; null: no tables at all
    int records, comments, thermo_profiles, speed_profiles; // rows after the titles
    const char* first;
    const char* last;
    friend void PrintTo(const fixture_case& c, std::ostream* os) { *os << c.name; }
};

class log_fixture : public ::testing::TestWithParam<fixture_case> {};

// Every record row must have six fields, and every profile row must have the time plus
// kProfileSamples samples, both counted by their commas. A case with null titles must hand on no
// rows at all.
TEST_P(log_fixture, reads_what_is_whole_and_tells_the_rest_by_line)
{
    const fixture_case& c = GetParam();
    const QByteArray bytes = fixture(c.fixture);
    ASSERT_FALSE(bytes.isEmpty()) << c.fixture;
    const tables t = read_log(bytes, QLatin1String(c.file_name));

    EXPECT_EQ(t.verdict, c.verdict);
    QStringList lines;
    for (const qint64 line : t.problem_lines)
        lines << QString::number(line);
    EXPECT_EQ(lines.join(u' '), QLatin1String(c.problem_lines));
    if (!c.titles) {
        EXPECT_TRUE(t.records.isEmpty() && t.comments.isEmpty() && t.thermo.isEmpty() && t.speed.isEmpty())
            << "nothing is handed on";
        return;
    }
    ASSERT_EQ(t.records.size(), c.records + 1);
    EXPECT_EQ(t.records.first(), QLatin1String(c.titles));
    if (c.records > 0) {
        EXPECT_EQ(t.records[1], QLatin1String(c.first));
        EXPECT_EQ(t.records.last(), QLatin1String(c.last));
    }
    for (const QString& row : t.records)
        EXPECT_EQ(row.count(u','), 5) << row.toStdString();
    EXPECT_EQ(t.comments.size(), c.comments + 1);
    EXPECT_EQ(t.thermo.size(), c.thermo_profiles + 1);
    EXPECT_EQ(t.speed.size(), c.speed_profiles + 1);
    for (const QString& row : t.thermo + t.speed)
        EXPECT_EQ(row.count(u','), kProfileSamples) << row.left(40).toStdString();
}

using v = log_reader::verdict;
INSTANTIATE_TEST_SUITE_P(
    fixtures, log_fixture,
    ::testing::Values(
        fixture_case{"written_by_the_program", "log_program_run_alarmed_engine.xlg", kDatedName, v::log, "", kTitles, 8,
                     3, 2, 2, kFirstRecord, "2026-12-15T04:57:32,62,75.05,125,18,12"},
        fixture_case{"last_line_cut_by_a_full_disk", "log_cut_last_line.xlg", kDatedName, v::log, "114", kTitles, 4, 3,
                     0, 0, kFirstRecord, "2026-12-15T04:57:31,60,75,125,18,12"},
        fixture_case{"profile_cut_then_writing_resumed", "log_cut_line_then_resumed.xlg", kDatedName, v::log, "114",
                     kTitles, 8, 3, 1, 2, kFirstRecord, "2026-12-15T04:57:32,62,75.05,125,18,12"},
        fixture_case{"without_header_dated_by_its_name", "log_without_header.xlg", kDatedName, v::log, "1",
                     kPlainSpeedTitles, 8, 3, 2, 2, kFirstPlainRecord, "2026-12-15T04:57:32,62,1501,125,18,12"},
        fixture_case{"without_header_or_a_dated_name", "log_without_header.xlg", "engine2.xlg", v::no_date, "1 0",
                     nullptr, 0, 0, 0, 0, nullptr, nullptr},
        fixture_case{"header_cut_short", "log_header_cut_short.xlg", kDatedName, v::log, "65 65", kPlainSpeedTitles, 4,
                     3, 0, 0, kFirstPlainRecord, "2026-12-15T04:57:31,60,1500,125,18,12"},
        fixture_case{"header_with_damaged_date_line_and_scale", "log_header_damaged_date_and_scale.xlg", kDatedName,
                     v::log, "7 48 66 106 106", kPlainSpeedTitles, 4, 3, 0, 0, kFirstPlainRecord,
                     "2026-12-15T04:57:31,60,1500,125,18,12"},
        fixture_case{"all_events_file_is_not_a_log", "log_not_a_log_all_events.xlg", kDatedName, v::not_a_log, "0",
                     nullptr, 0, 0, 0, 0, nullptr, nullptr},
        fixture_case{"binary_junk_is_not_a_log", "log_binary_junk.xlg", kDatedName, v::not_a_log, "0", nullptr, 0, 0, 0,
                     0, nullptr, nullptr},
        // 23:59:59 to 00:00:00 is the next day, 00:00:05 to 00:00:03 a clock set back.
        fixture_case{"midnight_rollover_into_a_new_year", "log_midnight_rollover.xlg", kDatedName, v::log, "", kTitles,
                     5, 4, 0, 0, "2026-12-31T23:59:58,60,75,125,18,12", "2027-01-01T00:00:03,64,75.4,125,19,12"}),
    row_name());

// A piece of 1 byte splits every CR LF and every multi-byte character. Each split must give the
// same verdict, kept problems and tables as a single feed.
TEST(log_reader, any_split_of_the_bytes_reads_the_same)
{
    for (const char* name : {"log_program_run_alarmed_engine.xlg", "log_cut_last_line.xlg"}) {
        const QByteArray bytes = fixture(name);
        const tables whole = read_log(bytes, QLatin1String(kDatedName));
        for (const qsizetype piece : {1, 2, 7, 4093})
            EXPECT_TRUE(read_log(bytes, QLatin1String(kDatedName), piece) == whole)
                << name << " in pieces of " << piece;
    }
}

// Splitting on LF leaves the CR at the end of each line. trimmed removes it along with the leading
// spaces, and CR LF is put back only where it was, so the piece after the last LF stays empty.
TEST(log_reader, a_header_without_its_indentation_reads_the_same)
{
    const QByteArray bytes = fixture("log_program_run_alarmed_engine.xlg");
    QByteArray flush_left;
    for (const QByteArray& line : bytes.split('\n'))
        flush_left += line.trimmed() + (line.endsWith('\r') ? "\r\n" : "");
    EXPECT_TRUE(read_log(flush_left, QLatin1String(kDatedName)) == read_log(bytes, QLatin1String(kDatedName)));
}

// Each damaged line lies between two whole records of a log without header.
struct damaged_case {
    const char* name;
    QByteArray line;
    friend void PrintTo(const damaged_case& c, std::ostream* os) { *os << c.name; }
};

class damaged_line : public ::testing::TestWithParam<damaged_case> {};

TEST_P(damaged_line, is_skipped_and_told_and_the_next_line_is_read)
{
    const QByteArray good = "<REC1> 10:00:00 1 2 3 4 5 </REC1>\r\n";
    const tables t = read_log(good + GetParam().line + "\r\n" + good, QLatin1String(kDatedName));
    EXPECT_EQ(t.verdict, log_reader::verdict::log);
    EXPECT_EQ(t.problem_lines, (std::vector<qint64>{1, 2})) << "no header, then the damaged line";
    EXPECT_EQ(t.records.size(), 3);
    EXPECT_EQ(t.comments.size(), 1);
    EXPECT_EQ(t.thermo.size(), 1);
}

// Produces n values, the last one given, each followed by a space, so samples(3) is 1 1 7 with a
// trailing space. That space and the one before </REC2> make the empty field the writer leaves
// ahead of the closing tag. The case names take 256 values as a full profile.
QByteArray samples(int n, const QByteArray& last = "7")
{
    QByteArray s;
    for (int i = 0; i < n - 1; ++i)
        s += "1 ";
    return s + last + ' ';
}

// 2147483648 is one past the largest 32-bit signed value, and the 1.5 in a REC3 line shows that
// profile samples must be whole numbers.
INSTANTIATE_TEST_SUITE_P(
    lines, damaged_line,
    ::testing::Values(damaged_case{"hour_25", "<REC1> 25:00:00 1 2 3 4 5 </REC1>"},
                      damaged_case{"time_without_seconds", "<REC1> 10:00 1 2 3 4 5 </REC1>"},
                      damaged_case{"a_value_missing", "<REC1> 10:00:00 1 2 3 4 </REC1>"},
                      damaged_case{"a_value_too_many", "<REC1> 10:00:00 1 2 3 4 5 6 </REC1>"},
                      damaged_case{"value_not_a_number", "<REC1> 10:00:00 1 2 x3 4 5 </REC1>"},
                      damaged_case{"value_not_finite", "<REC1> 10:00:00 1 2 nan 4 5 </REC1>"},
                      damaged_case{"value_hex", "<REC1> 10:00:00 1 2 0x3 4 5 </REC1>"},
                      damaged_case{"value_too_large_to_scale", "<REC1> 10:00:00 1 2 1e15 4 5 </REC1>"},
                      damaged_case{"closing_tag_of_another_record", "<REC1> 10:00:00 1 2 3 4 5 </REC2>"},
                      damaged_case{"closing_tag_cut", "<REC1> 10:00:00 1 2 3 4 5 </REC"},
                      damaged_case{"profile_one_sample_short", "<REC2> 10:00:00 " + samples(255) + " </REC2>"},
                      damaged_case{"profile_sample_beyond_32_bits",
                                   "<REC2> 10:00:00 " + samples(256, "2147483648") + " </REC2>"},
                      damaged_case{"profile_sample_fraction", "<REC3> 10:00:00 " + samples(256, "1.5") + " </REC3>"},
                      damaged_case{"comment_without_its_end", "<!-- 10:00:00 Log Started"},
                      damaged_case{"comment_with_a_control_character", "<!-- 10:00:00 Log\x01Started -->"},
                      damaged_case{"comment_with_a_nul", QByteArray("<!-- 10:00:00 Log\0Started -->", 29)},
                      damaged_case{"note_without_time", "<#-- Testsignal OFF -->"},
                      damaged_case{"a_line_of_another_file", "##;12-15-2026;04:57:28;Vesk Logger software started !"},
                      damaged_case{"a_line_of_70000_bytes", "<!-- 10:00:00 " + QByteArray(70000, 'x') + " -->"}),
    row_name());

TEST(log_reader, comment_texts_keep_commas_quotes_and_characters_written_on_windows)
{
    // A lone 0xFC byte, which is not valid UTF-8, and the UTF-8 pair C3 BC must both come out as
    // ü.
    const QByteArray log = "<!-- 10:00:00 ZEQ Motor S\xFC"
                           "d, \"B\" ## Restart Alarm Inhibit Time -->\r\n"
                           "<#-- 10:00:01 Testsignal2 ON -->\r\n"
                           "<!-- 10:00:02 ZEQ Motor S\xC3\xBC"
                           "d ## Measure started  -->\r\n"
                           "<!-- 10:00:03  -->\r\n";
    const tables t = read_log(log, QLatin1String(kDatedName));
    // The comma and quotes make the first text quoted, with its quotes doubled. Each text runs up
    // to the single space before -->, so Measure started keeps one trailing space and the empty
    // comment gives an empty field. <#-- lines have the kind note.
    const QStringList expected{
        QStringLiteral("time,kind,text"),
        QStringLiteral("2026-12-15T10:00:00,comment,\"ZEQ Motor S\u00FCd, \"\"B\"\" ## Restart Alarm Inhibit Time\""),
        QStringLiteral("2026-12-15T10:00:01,note,Testsignal2 ON"),
        QStringLiteral("2026-12-15T10:00:02,comment,ZEQ Motor S\u00FCd ## Measure started "),
        QStringLiteral("2026-12-15T10:00:03,comment,"),
    };
    EXPECT_EQ(t.comments, expected);
}

TEST(log_reader, a_flood_of_problems_keeps_the_first_and_counts_all)
{
    QByteArray log = "<REC1> 10:00:00 1 2 3 4 5 </REC1>\r\n";
    for (int i = 0; i < 1000; ++i)
        log += "<REC1> junk </REC1>\r\n";
    const tables t = read_log(log, QLatin1String(kDatedName));
    EXPECT_EQ(t.problem_lines.size(), log_reader::kKeptProblems);
    EXPECT_EQ(t.problem_count, 1001);
    EXPECT_EQ(t.records.size(), 2);
}

TEST(log_csv, fields_are_quoted_only_where_rfc_4180_needs_it)
{
    // Only fields holding a comma, quote, CR or LF are quoted, with inner quotes doubled. Empty
    // fields stay bare, and text is written as UTF-8.
    const struct {
        QStringList fields;
        QByteArray line;
    } cases[] = {
        {{"time", "Speed [RPM /10]", "% alarm"}, "time,Speed [RPM /10],% alarm\r\n"},
        {{"a,b", "say \"hi\"", "two\nlines", "cr\r"}, "\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\"cr\r\"\r\n"},
        {{"", "", ""}, ",,\r\n"},
        {{QStringLiteral("S\u00FCd")},
         "S\xC3\xBC"
         "d\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csv_line(c.fields), c.line) << c.fields.join('|').toStdString();
}

TEST(log_csv, times_are_iso_8601_also_past_the_year_9999)
{
    // The day after 9999-12-31 must be written with a five-digit year rather than cut short or
    // left blank.
    EXPECT_EQ(iso_time({QDate(2026, 12, 15), QTime(13, 4, 5)}), QStringLiteral("2026-12-15T13:04:05"));
    EXPECT_EQ(iso_time({QDate(9999, 12, 31).addDays(1), QTime(0, 0, 1)}), QStringLiteral("10000-01-01T00:00:01"));
}

TEST(log_csv, scaled_values_carry_no_binary_noise)
{
    // Each expected text is the exact decimal product: 1501 x 0.05 is 75.05 and 753 x 0.2 is
    // 150.6, with no trailing binary digits. 0 x -0.1 is written 0, not -0.
    const struct {
        double logged, scale;
        const char* text;
    } cases[] = {{1501, .05, "75.05"},
                 {753, .2, "150.6"},
                 {3, .04, "0.12"},
                 {250, .5, "125"},
                 {-7, 1, "-7"},
                 {0, -.1, "0"},
                 {2147483647, 1, "2147483647"},
                 {1234, .1, "123.4"}};
    for (const auto& c : cases)
        EXPECT_EQ(scaled_text(c.logged, c.scale), QLatin1String(c.text)) << c.logged << " x " << c.scale;
}

} // namespace
