// The claim a port makes to its device, seen by another user's open.
//
// TIOCEXCL marks the device, not the descriptor: on a pseudo-terminal the
// mark outlives close() for as long as the other end (here the test's
// master) stays open, and every later open by a uid other than root's fails
// with EBUSY. Root passes the mark, so the other user's open runs in a child
// process as an ordinary user.

#include "platform/tty_port.h"
#include "support/named_rows.h"
#include "support/ordinary_user.h"
#include "support/pty_peer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vesk;
using namespace vesk::test;

namespace {

constexpr int kCannotDrop = 255; // the child could not become the ordinary user

// 0 when an ordinary user opens the device now, else the error of that open.
int others_open(const QString& device)
{
    const QByteArray path = QFile::encodeName(device);
    const passwd* user = geteuid() == 0 ? ordinary_user() : nullptr;
    if (geteuid() == 0) {
        if (!user)
            return kCannotDrop;
        // The new terminal is root's: its permissions must not be what refuses the open.
        if (::chown(path.constData(), user->pw_uid, user->pw_gid) != 0)
            return kCannotDrop;
    }
    const pid_t child = ::fork();
    if (child < 0)
        return kCannotDrop;
    if (child == 0) {
        if (user && (::setgroups(0, nullptr) != 0 || ::setresgid(user->pw_gid, user->pw_gid, user->pw_gid) != 0 ||
                     ::setresuid(user->pw_uid, user->pw_uid, user->pw_uid) != 0))
            ::_exit(kCannotDrop);
        const int fd = ::open(path.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        ::_exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : kCannotDrop;
}

struct claim_case {
    const char* name;
    // What the program's ports do with the device before another user opens it.
    void (*act)(tty_port& port, tty_port& second, const QString& device);
    int others_open; // 0, or the error their open meets
};

void PrintTo(const claim_case& c, std::ostream* os) { *os << c.name; }

const claim_case kCases[] = {
    {"an_open_port_keeps_other_users_out",
     [](tty_port& port, tty_port&, const QString& device) {
         ASSERT_TRUE(port.open(device)) << port.error_text().toStdString();
     },
     EBUSY},
    {"a_closed_port_lets_other_users_in",
     [](tty_port& port, tty_port&, const QString& device) {
         ASSERT_TRUE(port.open(device)) << port.error_text().toStdString();
         port.close();
     },
     0},
    // Root's second open passes the mark and meets the first one's lock.
    {"a_second_open_refused_leaves_the_first_ports_claim",
     [](tty_port& port, tty_port& second, const QString& device) {
         ASSERT_TRUE(port.open(device)) << port.error_text().toStdString();
         EXPECT_FALSE(second.open(device));
     },
     EBUSY},
    {"a_port_that_let_go_its_claim_lets_other_users_in",
     [](tty_port& port, tty_port&, const QString& device) {
         ASSERT_TRUE(port.open(device)) << port.error_text().toStdString();
         port.let_go_claim();
         EXPECT_TRUE(port.is_open());
     },
     0},
};

class tty_port_claim : public testing::TestWithParam<claim_case> {};

TEST_P(tty_port_claim, decides_whether_another_user_may_open_the_device)
{
    const claim_case& c = GetParam();
    if (geteuid() == 0 && !ordinary_user())
        GTEST_SKIP() << "running as root, and there is no user nobody to open the device as";
    pty_peer peer;
    ASSERT_FALSE(peer.device().isEmpty());
    tty_port port;
    tty_port second;
    c.act(port, second, peer.device());
    if (HasFatalFailure())
        return;
    const int got = others_open(peer.device());
    ASSERT_NE(got, kCannotDrop) << "the check could not run as an ordinary user";
    EXPECT_EQ(got, c.others_open) << (got ? std::strerror(got) : "opened");
}

INSTANTIATE_TEST_SUITE_P(ports, tty_port_claim, testing::ValuesIn(kCases), row_name());

} // namespace
