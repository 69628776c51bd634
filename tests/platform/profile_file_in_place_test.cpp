#include "platform/profile_file.h"

#include "support/file_bytes.h"
#include "support/named_rows.h"
#include "support/ordinary_user_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace vesk;
using namespace std::chrono_literals;

namespace {

constexpr auto kOpen = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr auto kNoNewFiles = QFileDevice::ReadOwner | QFileDevice::ExeOwner;

// A settings file in work/, journals in state/. refuse_new_files() makes
// work/ take no new file, so a write goes in place; under root the file
// accesses run as an ordinary user meanwhile (root may write anywhere).
class in_place : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(top.path()).mkpath(QStringLiteral("work")));
        ASSERT_TRUE(QDir(top.path()).mkpath(QStringLiteral("state")));
    }
    void TearDown() override
    {
        if (user)
            QFile::setPermissions(work(), kOpen);
        user.reset();
    }
    QString work() const { return top.filePath(QStringLiteral("work")); }
    QString state() const { return top.filePath(QStringLiteral("state")); }
    QString path() const { return top.filePath(QStringLiteral("work/t.ini")); }
    void put(const QByteArray& bytes)
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray content() const { return test::file_bytes(path()); }
    QStringList journals() const { return QDir(state()).entryList(QDir::Files | QDir::Hidden); }
    profile_file file(in_place_hook hook = {}, std::chrono::milliseconds wait = kFolderLockWait) const
    {
        return profile_file(path(), {state(), wait, std::move(hook)});
    }
    // Empty when work/ now takes no new file; else why not.
    std::string refuse_new_files()
    {
        user.emplace(top.path());
        if (!user->why_not().empty())
            return user->why_not();
        if (!QFile::setPermissions(work(), kNoNewFiles) ||
            QFile(work() + QStringLiteral("/probe")).open(QFile::WriteOnly))
            return "the folder still takes new files";
        return {};
    }

    QTemporaryDir top;
    std::optional<test::ordinary_user_files> user;
};

// The new content is shorter or longer than the old, and differs before a
// line that follows, so a tail of either would show.
const QByteArray kOld = "; kept\r\n[App]\r\nlocation=M\xFCnchen\r\nk=12345\r\nz=last line\r\n";

QByteArray with_k(const QByteArray& value)
{
    QByteArray b = kOld;
    return b.replace("k=12345", "k=" + value);
}

struct kill_case {
    const char* name;
    in_place_step step; // the write is cut short right after it
    const char* value;
    bool finished; // the next start finds the new content
    friend void PrintTo(const kill_case& c, std::ostream* os) { *os << c.name; }
};

class in_place_kill : public in_place, public ::testing::WithParamInterface<kill_case> {};

} // namespace

TEST_F(in_place, a_writable_file_in_a_folder_that_takes_no_new_file_is_written_in_place)
{
    put("; kept\r\n[App]\r\nlocation=M\xFCnchen\r\nk=12345\r\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadGroup | QFileDevice::ReadOther));
    if (const std::string why = refuse_new_files(); !why.empty())
        GTEST_SKIP() << why;
    profile_file f = file();
    EXPECT_TRUE(f.write("App", "k", "2")) << "shorter than before";
    EXPECT_TRUE(f.write("App", "new", "n"));
    EXPECT_EQ(content(), "; kept\r\n[App]\r\nlocation=M\xFCnchen\r\nk=2\r\nnew=n\r\n");
    EXPECT_EQ(QFile::permissions(path()) & 0x0077, 0) << "group and others have no access";
    EXPECT_EQ(QDir(work()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("t.ini")});
    EXPECT_TRUE(journals().isEmpty());
}

// A kill anywhere in the write, and again anywhere in the finishing of it at
// the next start, leaves the old or the new file: never NUL bytes, never the
// old content's tail.
TEST_P(in_place_kill, leaves_the_old_or_the_new_file_after_the_next_start)
{
    const kill_case& c = GetParam();
    put(kOld);
    if (const std::string why = refuse_new_files(); !why.empty())
        GTEST_SKIP() << why;
    const auto cut_at = [&](in_place_step s) { return s != c.step; };

    EXPECT_FALSE(file(cut_at).write("App", "k", c.value));
    EXPECT_FALSE(content().contains('\0')) << "the room was taken without growing the file";
    file(cut_at).finish_interrupted_write();
    EXPECT_FALSE(content().contains('\0'));
    EXPECT_TRUE(file().finish_interrupted_write());

    EXPECT_EQ(content(), c.finished ? with_k(c.value) : kOld);
    EXPECT_TRUE(journals().isEmpty());
    EXPECT_TRUE(file().write("App", "k", "3"));
    EXPECT_EQ(content(), with_k("3"));
}

INSTANTIATE_TEST_SUITE_P(
    profile_file, in_place_kill,
    testing::Values(kill_case{"shorter_journal_partly_written", in_place_step::journal_partly_written, "2", false},
                    kill_case{"shorter_journal_written", in_place_step::journal_written, "2", true},
                    kill_case{"shorter_room_reserved", in_place_step::room_reserved, "2", true},
                    kill_case{"shorter_half_overwritten", in_place_step::half_overwritten, "2", true},
                    kill_case{"shorter_overwritten", in_place_step::overwritten, "2", true},
                    kill_case{"shorter_truncated", in_place_step::truncated, "2", true},
                    kill_case{"longer_journal_partly_written", in_place_step::journal_partly_written,
                              "1234567890abcdef", false},
                    kill_case{"longer_journal_written", in_place_step::journal_written, "1234567890abcdef", true},
                    kill_case{"longer_room_reserved", in_place_step::room_reserved, "1234567890abcdef", true},
                    kill_case{"longer_half_overwritten", in_place_step::half_overwritten, "1234567890abcdef", true},
                    kill_case{"longer_overwritten", in_place_step::overwritten, "1234567890abcdef", true},
                    kill_case{"longer_truncated", in_place_step::truncated, "1234567890abcdef", true}),
    test::row_name{});

TEST_F(in_place, the_next_write_finishes_a_write_cut_short_before_it_reads_the_file)
{
    put(kOld);
    if (const std::string why = refuse_new_files(); !why.empty())
        GTEST_SKIP() << why;
    EXPECT_FALSE(file([](in_place_step s) { return s != in_place_step::overwritten; }).write("App", "k", "2"));
    EXPECT_TRUE(file().write("App", "new", "n"));
    EXPECT_EQ(content(), with_k("2") + "new=n\r\n");
    EXPECT_TRUE(journals().isEmpty());
}

namespace {

struct path_case {
    const char* name;
    bool in_place;
    friend void PrintTo(const path_case& c, std::ostream* os) { *os << c.name; }
};

class write_path : public in_place, public ::testing::WithParamInterface<path_case> {};

} // namespace

// The lock is the folder's: a replaced file is a new inode, the folder is not.
TEST_P(write_path, a_write_waits_for_the_folder_lock_and_gives_up_without_touching_the_file)
{
    put(kOld);
    if (GetParam().in_place)
        if (const std::string why = refuse_new_files(); !why.empty())
            GTEST_SKIP() << why;
    const int held = ::open(QFile::encodeName(work()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    EXPECT_FALSE(file({}, 50ms).write("App", "k", "2"));
    EXPECT_EQ(content(), kOld);
    ::close(held);
    EXPECT_TRUE(file({}, 50ms).write("App", "k", "2"));
    EXPECT_EQ(content(), with_k("2"));
}

// Each adds keys of its own; a write based on a read from before the other's
// last write would drop that key for good, and two writes in place at once
// would mix the file.
TEST_P(write_path, two_processes_writing_at_once_keep_every_key_of_both)
{
    constexpr int kWrites = 40;
    put("[App]\r\n");
    if (GetParam().in_place)
        if (const std::string why = refuse_new_files(); !why.empty())
            GTEST_SKIP() << why;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] != 0)
            continue;
        ::close(go[1]);
        char byte;
        [[maybe_unused]] const ssize_t started = ::read(go[0], &byte, 1); // end of file: both go
        // A patient lock: a busy machine must not fail the test.
        profile_file f(path(), {state(), 60s, {}});
        bool written = true;
        for (int i = 0; i < kWrites; ++i)
            written = f.write("App", QStringLiteral("w%1_%2").arg(w).arg(i), QString::number(i)) && written;
        ::_exit(written ? 0 : 1);
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "every write was taken";
    }

    QList<QByteArray> lines = content().split('\n');
    EXPECT_EQ(lines.takeLast(), "") << "ends with a whole line";
    QList<QByteArray> expected{"[App]\r"};
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kWrites; ++i)
            expected << QStringLiteral("w%1_%2=%3\r").arg(w).arg(i).arg(i).toUtf8();
    std::sort(lines.begin() + 1, lines.end());
    std::sort(expected.begin() + 1, expected.end());
    EXPECT_EQ(lines, expected);
    EXPECT_TRUE(journals().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(profile_file, write_path,
                         testing::Values(path_case{"replaced", false}, path_case{"in_place", true}), test::row_name{});
