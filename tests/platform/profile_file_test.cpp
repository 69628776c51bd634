#include "platform/profile_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

class profile_file_test : public ::testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("t.ini")); }
    void put(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray content() const
    {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(profile_file_test, reads_with_windows_rules)
{
    put("[Other]\r\nkey=other\r\n[App]\r\n  IPPort =  502  \r\nq=\"quoted value\"\r\nq2='x'\r\nodd=\"x'\r\n"
        "long=" + QByteArray(80, 'a') + "\r\nempty=\r\n");
    profile_file f(path());
    EXPECT_EQ(f.read("app", "IPport"), "502");
    EXPECT_EQ(f.read("APP", "q"), "quoted value");
    EXPECT_EQ(f.read("App", "q2"), "x");
    EXPECT_EQ(f.read("App", "odd"), "\"x'");
    EXPECT_EQ(f.read("App", "long"), QString(69, 'a'));
    EXPECT_EQ(f.read("App", "empty"), "");
    EXPECT_EQ(f.read("App", "key"), "");  // other section
    EXPECT_EQ(f.read("Other", "key"), "other");
    EXPECT_EQ(f.read("Missing", "key"), "");
}

TEST_F(profile_file_test, missing_file_reads_empty_and_write_creates_it_owner_only)
{
    profile_file f(path());
    EXPECT_EQ(f.read("App", "k"), "");
    ASSERT_TRUE(f.write("App", "k", " 5"));
    EXPECT_EQ(content(), "[App]\r\nk= 5\r\n");
    EXPECT_EQ(QFile::permissions(path()) & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(f.read("app", "K"), "5");
}

TEST_F(profile_file_test, write_replaces_in_place_keeping_key_spelling_and_other_lines)
{
    put("; comment\n[App]\nIPPort=1\nother=2\n\n[Next]\nx=1");
    profile_file f(path());
    ASSERT_TRUE(f.write("app", "IPport", "502"));
    ASSERT_TRUE(f.write("App", "new", "n"));
    ASSERT_TRUE(f.write("Next", "y", "2"));
    ASSERT_TRUE(f.write("Third", "z", "3"));
    EXPECT_EQ(QString::fromUtf8(content()), "; comment\n[App]\nIPPort=502\nother=2\nnew=n\r\n\n[Next]\nx=1\r\ny=2\r\n[Third]\r\nz=3\r\n");
}

TEST_F(profile_file_test, refuses_line_breaks_that_would_add_entries)
{
    profile_file f(path());
    ASSERT_TRUE(f.write("App", "location 1", "engine room"));
    for (const QString& bad : {QStringLiteral("x\r\npasswd=x"), QStringLiteral("x\npasswd=x"), QStringLiteral("x\rpasswd=x"),
                               QString(QStringLiteral("x")) + QChar(0)})
        EXPECT_FALSE(f.write("App", "location 1", bad));
    EXPECT_FALSE(f.write("App", "a\nb", "1"));
    EXPECT_EQ(f.read("App", "passwd"), "");
    EXPECT_EQ(f.read("App", "location 1"), "engine room");
}

TEST_F(profile_file_test, write_into_unwritable_folder_reports_failure)
{
    profile_file f(dir.filePath(QStringLiteral("missing/sub/t.ini")));
    EXPECT_FALSE(f.write("App", "k", "v"));
}
