/*
 * Checks profile_file, which reads and writes key=value entries of one INI-style file. Section and
 * key names match regardless of letter case and surrounding blanks, and only the first section of
 * a name counts. A write changes one line or adds one and leaves all other bytes as they were. It
 * adds lines with CRLF, writes its own line as UTF-8 and leaves the file owner-only. Each existing
 * line is read in its own encoding, UTF-8 or Windows-1252. Tests set up raw bytes with put and
 * check raw bytes with content, in a fresh temporary folder.
 */
#include "platform/profile_file.h"

#include "support/file_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

class profile_file_test : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("t.ini")); }
    // Writes the bytes as given, with no line-end or encoding change, so tests can set up CR, LF
    // and Windows-1252 content.
    void put(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray content() const { return test::file_bytes(path()); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(profile_file_test, reads_with_windows_rules)
{
    // Covers blanks around key and value, matching double or single quotes that get stripped, a
    // mismatched pair kept as is, and an 80-character value of which only the first 69 come back.
    put("[Other]\r\nkey=other\r\n[App]\r\n  IPPort =  502  \r\nq=\"quoted value\"\r\nq2='x'\r\nodd=\"x'\r\n"
        "long=" +
        QByteArray(80, 'a') + "\r\nempty=\r\n");
    profile_file f(path());
    EXPECT_EQ(f.read("app", "IPport"), "502");
    EXPECT_EQ(f.read("APP", "q"), "quoted value");
    EXPECT_EQ(f.read("App", "q2"), "x");
    EXPECT_EQ(f.read("App", "odd"), "\"x'");
    EXPECT_EQ(f.read("App", "long"), QString(69, 'a'));
    EXPECT_EQ(f.read("App", "empty"), "");
    EXPECT_EQ(f.read("App", "key"), ""); // other section
    EXPECT_EQ(f.read("Other", "key"), "other");
    EXPECT_EQ(f.read("Missing", "key"), "");
}

TEST_F(profile_file_test, missing_file_reads_empty_and_write_creates_it_owner_only)
{
    profile_file f(path());
    EXPECT_EQ(f.read("App", "k"), "");
    // The value is stored with its leading blank, as the content shows, but reading trims it back
    // to "5".
    ASSERT_TRUE(f.write("App", "k", " 5"));
    EXPECT_EQ(content(), "[App]\r\nk= 5\r\n");
    // 0x0077 masks the group and other permission bits, so 0 means none of them is set.
    EXPECT_EQ(QFile::permissions(path()) & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(f.read("app", "K"), "5");
}

TEST_F(profile_file_test, write_replaces_in_place_keeping_key_spelling_and_other_lines)
{
    // This file uses LF only and has no final newline. The changed IPPort line keeps its spelling
    // and LF. A key new to a section goes after its last entry, before the blank line, and an
    // unknown section is added at the end. Every added line ends in CRLF, and the unterminated x=1
    // first gets one.
    put("; comment\n[App]\nIPPort=1\nother=2\n\n[Next]\nx=1");
    profile_file f(path());
    ASSERT_TRUE(f.write("app", "IPport", "502"));
    ASSERT_TRUE(f.write("App", "new", "n"));
    ASSERT_TRUE(f.write("Next", "y", "2"));
    ASSERT_TRUE(f.write("Third", "z", "3"));
    EXPECT_EQ(QString::fromUtf8(content()),
              "; comment\n[App]\nIPPort=502\nother=2\nnew=n\r\n\n[Next]\nx=1\r\ny=2\r\n[Third]\r\nz=3\r\n");
}

TEST_F(profile_file_test, refuses_line_breaks_that_would_add_entries)
{
    profile_file f(path());
    ASSERT_TRUE(f.write("App", "location 1", "engine room"));
    // CR, LF, CRLF or NUL in a value, or LF in a key, is refused, so no write can slip in a second
    // entry such as passwd; the refused writes leave the earlier value.
    for (const QString& bad : {QStringLiteral("x\r\npasswd=x"), QStringLiteral("x\npasswd=x"),
                               QStringLiteral("x\rpasswd=x"), QString(QStringLiteral("x")) + QChar(0)})
        EXPECT_FALSE(f.write("App", "location 1", bad));
    EXPECT_FALSE(f.write("App", "a\nb", "1"));
    EXPECT_EQ(f.read("App", "passwd"), "");
    EXPECT_EQ(f.read("App", "location 1"), "engine room");
}

TEST_F(profile_file_test, write_into_unwritable_folder_reports_failure)
{
    // Missing parent folders are not created, so the write fails.
    profile_file f(dir.filePath(QStringLiteral("missing/sub/t.ini")));
    EXPECT_FALSE(f.write("App", "k", "v"));
}

// A written line is UTF-8 even in a Windows-1252 file. Other lines keep their bytes, including
// bytes Windows-1252 leaves unassigned, and an unterminated last line gets CRLF before the added
// entry.
TEST_F(profile_file_test, write_keeps_untouched_lines_byte_for_byte_and_writes_its_own_line_as_utf8)
{
    // "\xFC" is u-umlaut and "\x80" the euro sign in Windows-1252.
    const struct {
        const char* name;
        QByteArray before;
        const char* value; // UTF-8
        QByteArray after;
    } cases[] = {
        {"windows_1252_line_kept_beside_a_written_utf8_line", "[App]\r\nlocation=M\xFCnchen\r\nk=1\r\n",
         "Z\xC3\xBCrich \xE2\x82\xAC", "[App]\r\nlocation=M\xFCnchen\r\nk=Z\xC3\xBCrich \xE2\x82\xAC\r\n"},
        {"text_beyond_windows_1252", "[App]\r\nlocation=M\xFCnchen\r\nk=1\r\n", "\xCE\xA9mega",
         "[App]\r\nlocation=M\xFCnchen\r\nk=\xCE\xA9mega\r\n"},
        {"utf8_stays_utf8", "[App]\nlocation=M\xC3\xBCnchen\nk=1\n", "Z\xC3\xBCrich",
         "[App]\nlocation=M\xC3\xBCnchen\nk=Z\xC3\xBCrich\n"},
        {"unassigned_windows_1252_bytes_survive", "[App]\r\nx=\x81\x8D\x8F\x90\x9D\xFF\r\n", "\xC3\xBC",
         "[App]\r\nx=\x81\x8D\x8F\x90\x9D\xFF\r\nk=\xC3\xBC\r\n"},
        {"new_entry_in_windows_1252_file", "[App]\r\nx=\xE9t\xE9", "\xC3\xA9",
         "[App]\r\nx=\xE9t\xE9\r\nk=\xC3\xA9\r\n"},
        {"new_file_is_utf8", QByteArray(), "\xC3\xA9", "[App]\r\nk=\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first so each case starts from its own bytes; a null before means no file at
        // all, which the last case uses.
        QFile::remove(path());
        if (!c.before.isNull())
            put(c.before);
        profile_file f(path());
        ASSERT_TRUE(f.write("App", "k", QString::fromUtf8(c.value)));
        EXPECT_EQ(content(), c.after);
        // Reading back must give the same string whichever encoding the other lines are in.
        EXPECT_EQ(f.read("App", "k"), QString::fromUtf8(c.value));
    }
}

// One line typed on Windows must not turn the UTF-8 lines into mojibake.
TEST_F(profile_file_test, each_line_reads_in_its_own_encoding)
{
    // location 1 is UTF-8 and location 2 is the same text in Windows-1252. Both read the same, and
    // the write appends without re-encoding either.
    const QByteArray before = "[App]\r\nlocation 1=Motor S\xC3\xBC"
                              "d\r\nlocation 2=Motor S\xFC"
                              "d\r\n";
    put(before);
    profile_file f(path());
    EXPECT_EQ(f.read("App", "location 1"), QString::fromUtf8("Motor S\xC3\xBC"
                                                             "d"));
    EXPECT_EQ(f.read("App", "location 2"), QString::fromUtf8("Motor S\xC3\xBC"
                                                             "d"));
    ASSERT_TRUE(f.write("App", "k", QString::fromUtf8("\xC3\xA9")));
    EXPECT_EQ(content(), before + "k=\xC3\xA9\r\n");
}

TEST_F(profile_file_test, windows_1252_file_reads_as_its_characters)
{
    // Bytes from 0x80 up decode as Windows-1252 characters, and the outer double quotes are
    // stripped from location.
    put("[App]\r\npasswd=K\xFChl\x80\r\nlocation=\"Caf\xE9 \x93"
        "3\x94\"\r\n");
    profile_file f(path());
    EXPECT_EQ(f.read("App", "passwd"), QString::fromUtf8("K\xC3\xBChl\xE2\x82\xAC"));
    EXPECT_EQ(f.read("App", "location"), QString::fromUtf8("Caf\xC3\xA9 \xE2\x80\x9C"
                                                           "3\xE2\x80\x9D"));
}

TEST_F(profile_file_test, only_the_first_section_of_a_name_is_read_and_written)
{
    // Sections match regardless of case, so [app] shares App's name. It is never read, and the new
    // key goes at the end of the first App, before [Other].
    const QByteArray duplicate = "[app]\r\npasswd=edited\r\nk=dup\r\n";
    put("[App]\r\nk=1\r\n[Other]\r\npasswd=other\r\n" + duplicate);
    profile_file f(path());
    EXPECT_EQ(f.read("App", "passwd"), "");
    EXPECT_EQ(f.read("App", "k"), "1");
    ASSERT_TRUE(f.write("App", "passwd", "new"));
    EXPECT_EQ(content(), "[App]\r\nk=1\r\npasswd=new\r\n[Other]\r\npasswd=other\r\n" + duplicate);
    EXPECT_EQ(f.read("App", "passwd"), "new");
}

TEST_F(profile_file_test, every_write_leaves_the_file_owner_only)
{
    put("[App]\r\npasswd=secret\r\n");
    // Group and other read bits are set first so the write must take them away.
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    profile_file f(path());
    ASSERT_TRUE(f.write("App", "k", "1"));
    EXPECT_EQ(QFile::permissions(path()) & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(content(), "[App]\r\npasswd=secret\r\nk=1\r\n");
}

// The start-up write-back must not append a section to whatever a link names.
TEST_F(profile_file_test, a_link_is_written_through_only_to_a_regular_file_beside_it)
{
    // The settings path is a symlink in each case. Only a link to a regular file in the same
    // folder is written through, and that file becomes owner-only. Otherwise the write fails and
    // the target keeps its existence, bytes and permissions.
    const QByteArray earlier = "[Other]\r\nx=1\r\n";
    constexpr auto kShared =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QTemporaryDir elsewhere;
    // Gives the target shared permissions, so any write through it would show as changed
    // permissions.
    const auto file_at = [&](const QString& at) {
        QFile f(at);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(earlier);
        f.close();
        ASSERT_TRUE(f.setPermissions(kShared));
    };
    const QString beside = dir.filePath(QStringLiteral("real.ini"));
    const QString outside = elsewhere.filePath(QStringLiteral("other.conf"));
    const QString below = dir.filePath(QStringLiteral("sub/t.ini"));
    const QString chained = dir.filePath(QStringLiteral("chained.ini"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // chained sits beside the settings file but leads outside, so the final target, not the first
    // link, has to decide.
    ASSERT_TRUE(QFile::link(outside, chained));
    const struct {
        const char* name;
        QString link_to; // what the settings file's link names
        QString target;  // where it leads in the end
        bool written;
    } cases[] = {
        {"a file beside it", beside, beside, true},
        {"a file in another folder", outside, outside, false},
        {"a file in a folder below", below, below, false},
        {"a link beside it that leads elsewhere", chained, outside, false},
        {"nothing", dir.filePath(QStringLiteral("gone.ini")), dir.filePath(QStringLiteral("gone.ini")), false},
        {"a folder", elsewhere.path(), elsewhere.path(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The missing-file and folder cases need no target made.
        if (!c.target.endsWith(QLatin1String("gone.ini")) && c.target != elsewhere.path())
            file_at(c.target);
        QFile::remove(path());
        ASSERT_TRUE(QFile::link(c.link_to, path()));
        // Taken before the write so existence and permissions can be compared after it.
        const QFileInfo before(c.target);
        profile_file f(path());
        EXPECT_EQ(f.write("App", "adc_offset", "479"), c.written);
        EXPECT_TRUE(QFileInfo(path()).isSymLink()) << "the link stays a link";
        if (c.written) {
            EXPECT_EQ(test::file_bytes(c.target), earlier + "[App]\r\nadc_offset=479\r\n");
            EXPECT_EQ(QFile::permissions(c.target) & 0x0077, 0);
            EXPECT_EQ(f.read("App", "adc_offset"), "479");
            continue;
        }
        EXPECT_EQ(QFileInfo::exists(c.target), before.exists());
        if (before.isFile()) {
            EXPECT_EQ(test::file_bytes(c.target), earlier);
            EXPECT_EQ(QFile::permissions(c.target), before.permissions());
        }
    }
}

// For a section name matched regardless of case, lists each key that appears more than once in the
// first such section. Each comes with its count, in order of first appearance, spelled as in that
// first entry. Comment lines, other sections, later sections of the same name and a missing
// section add nothing.
TEST_F(profile_file_test, duplicate_keys_lists_what_a_section_holds_more_than_once_as_reads_match_it)
{
    const struct {
        const char* name;
        QByteArray body;
        QStringList duplicates; // key:count, in the order of their first entries
    } cases[] = {
        {"none", "[App]\r\na=1\r\nb=2\r\n", {}},
        {"one_key_twice", "[App]\r\nautostart=0\r\nx=1\r\nautostart=1\r\n", {"autostart:2"}},
        {"letter_case_and_blanks_differ", "[App]\r\nIPport=1\r\n  ipPORT = 2\r\n", {"IPport:2"}},
        {"several_in_first_entry_order", "[App]\r\nb=1\r\na=1\r\nb=2\r\na=2\r\nb=3\r\n", {"b:3", "a:2"}},
        {"same_key_in_two_sections", "[App]\r\nk=1\r\n[Other]\r\nk=2\r\n", {}},
        {"later_section_of_the_name_is_never_read", "[App]\r\nk=1\r\n[app]\r\nk=2\r\n", {}},
        {"comment_lines", "[App]\r\n;k=1\r\n;k=2\r\n", {}},
        {"no_section", "[Other]\r\nk=1\r\nk=2\r\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.body);
        QStringList found;
        for (const profile_duplicate& d : profile_file(path()).duplicate_keys("APP"))
            found << d.key + u':' + QString::number(d.count);
        EXPECT_EQ(found, c.duplicates);
    }
}
