/*
 * Tests the stop dialog and the stop gate that shows it modally and records whether stop was
 * pressed. The dialog enables its stop button only after the typed entry has been checked against
 * the stored password. The parameterised rows pass a stored password and typed entries through
 * test::cheap_matches, and compare the button after each check. The gate tests use the hash check
 * through show_and_drive. The last tests plug in held_check, which blocks one entry's check on a
 * semaphore, to show that checks run off the window's thread, that only the latest entry's answer
 * counts and that an overtaken entry still waiting for a pool thread is dropped.
 */
#include "core/stop_password.h"
#include "support/cheap_password_hashing.h"
#include "support/named_rows.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/stop_gate.h"
#include "ui/dialogs/stop_gate_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <mutex>
#include <vector>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

// One row holds the stored password and whether stop is enabled once the empty entry at load is
// checked. Each typed text is paired with the enabled state expected after its check.
struct entry_case {
    const char* name;
    QString stored;
    bool at_load;
    std::vector<std::pair<const char*, bool>> typed;
    // Lets failure messages and test names show the row's name.
    friend void PrintTo(const entry_case& c, std::ostream* os) { *os << c.name; }
};

class stop_dialog_entries : public ::testing::TestWithParam<entry_case> {};

} // namespace

TEST_P(stop_dialog_entries, stop_button_follows_whether_the_entry_matches)
{
    const entry_case& c = GetParam();
    // The third argument is the password check; test::cheap_matches pairs with test::cheap_hash,
    // which builds the hashed row's stored value.
    stop_dialog dialog(c.stored, nullptr, test::cheap_matches);
    // The dialog checks the empty entry as soon as it loads, so the button state is settled only
    // once that check is done.
    ASSERT_TRUE(wait_for_check(dialog));
    EXPECT_EQ(dialog.stop_button()->isEnabled(), c.at_load);
    // Each text replaces the whole entry at once, so "Geheim " is checked as a whole rather than
    // keystroke by keystroke.
    for (const auto& [text, enabled] : c.typed) {
        ASSERT_TRUE(enter_password(dialog, QString::fromUtf8(text))) << text;
        EXPECT_EQ(dialog.stop_button()->isEnabled(), enabled) << text;
    }
}

// A hashed password matches only the exact text, so case and a trailing blank count. A plain
// stored text still matches when typed exactly. With no password set, only the empty entry enables
// stop, so typing "a" disables it and clearing the box enables it again.
INSTANTIATE_TEST_SUITE_P(
    stored, stop_dialog_entries,
    ::testing::Values(entry_case{"hashed",
                                 test::cheap_hash(QStringLiteral("Geheim")),
                                 false,
                                 {{"G", false}, {"Geheim", true}, {"geheim", false}, {"Geheim ", false}, {"", false}}},
                      entry_case{"plain_from_an_older_file",
                                 QStringLiteral("plain"),
                                 false,
                                 {{"plain", true}, {"Plain", false}, {"", false}}},
                      entry_case{"no_password_set", QString(), true, {{"a", false}, {"", true}}}),
    test::row_name{});

TEST(stop_dialog, opens_on_continue_and_moves_the_focus_to_stop_on_a_match)
{
    // With no check passed, the dialog uses its own. Focus starts on continue, a wrong entry
    // leaves it in the password box, and only a match moves it to stop, so a following Return
    // stops.
    stop_dialog dialog(QStringLiteral("pw"));
    EXPECT_EQ(dialog.windowTitle(), "stop data logging");
    EXPECT_EQ(dialog.password_edit()->echoMode(), QLineEdit::Password);
    ASSERT_TRUE(wait_for_check(dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.continue_button());
    dialog.password_edit()->setFocus();
    ASSERT_TRUE(enter_password(dialog, QStringLiteral("p")));
    EXPECT_EQ(dialog.focusWidget(), dialog.password_edit());
    ASSERT_TRUE(enter_password(dialog, QStringLiteral("pw")));
    EXPECT_EQ(dialog.focusWidget(), dialog.stop_button());
}

// The gate as the program has it, on the Argon2id check.
TEST(stop_dialog, typed_password_then_enter_stops)
{
    stop_gate gate;
    gate.set_password(passwd_hash(QStringLiteral("halt")));
    show_and_drive(gate, [](stop_dialog& d) {
        d.password_edit()->setFocus();
        QTest::keyClicks(d.password_edit(), QStringLiteral("halt"));
        ASSERT_TRUE(wait_for_check(d));
        ASSERT_EQ(QApplication::focusWidget(), d.stop_button());
        // Return goes to the focus widget of the active window, which is now the stop button, so
        // the modal showing ends with stop pressed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(gate.stop_pressed());
}

TEST(stop_dialog, enter_in_a_wrong_entry_neither_stops_nor_closes)
{
    stop_gate gate;
    gate.set_password(QStringLiteral("halt"));
    show_and_drive(gate, [](stop_dialog& d) {
        d.password_edit()->setFocus();
        QTest::keyClicks(d.password_edit(), QStringLiteral("hal"));
        ASSERT_TRUE(wait_for_check(d));
        // "hal" does not match, so Return in the box neither stops nor closes; show_and_drive then
        // rejects the still visible dialog.
        QTest::keyClick(d.password_edit(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(gate.stop_pressed());
}

TEST(stop_dialog, status_tells_how_the_last_showing_ended)
{
    stop_gate gate;
    gate.set_password(QStringLiteral("pw"));
    // The same gate is shown once per row, in order. Each showing starts with an empty box, and
    // stop_pressed reflects only the last showing, so the earlier stop does not carry into the
    // continue or close rows.
    const struct {
        const char* name;
        std::function<void(stop_dialog&)> end;
        bool stopped;
    } endings[] = {
        {"stop with the password",
         [](stop_dialog& d) {
             EXPECT_TRUE(enter_password(d, QStringLiteral("pw")));
             d.stop_button()->click();
         },
         true},
        {"continue with the password typed",
         [](stop_dialog& d) {
             EXPECT_TRUE(enter_password(d, QStringLiteral("pw")));
             d.continue_button()->click();
         },
         false},
        {"stop again",
         [](stop_dialog& d) {
             EXPECT_TRUE(enter_password(d, QStringLiteral("pw")));
             d.stop_button()->click();
         },
         true},
        {"close box", [](stop_dialog& d) { d.close(); }, false},
        {"escape", [](stop_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"disabled stop clicked",
         [](stop_dialog& d) {
             // "PW" differs from "pw" only in case, so stop stays disabled, the click on it has no
             // effect and close ends the showing without a stop.
             EXPECT_TRUE(enter_password(d, QStringLiteral("PW")));
             QTest::mouseClick(d.stop_button(), Qt::LeftButton);
             d.close();
         },
         false},
    };
    for (const auto& e : endings) {
        show_and_drive(gate, [&](stop_dialog& d) {
            EXPECT_TRUE(d.password_edit()->text().isEmpty()) << e.name;
            e.end(d);
        });
        EXPECT_EQ(gate.stop_pressed(), e.stopped) << e.name;
    }
}

namespace {

// A password check that the test holds: a check of `held` waits until the test
// releases it; every other check answers at once. It notes what it checked and
// on which thread.
struct held_check {
    explicit held_check(QString held_entry) : held(std::move(held_entry)) {}

    password_check check()
    {
        // The lambda captures this, so held_check must outlive every check. check_threads is
        // declared after it and waits for the pool in its destructor, before held_check is
        // destroyed.
        return [this](const QString& typed, const QString& stored) {
            {
                // The notes are taken under the mutex, because the checks write them on pool
                // threads while the test reads them.
                const std::lock_guard lock(mutex);
                typed_texts << typed;
                threads.push_back(QThread::currentThread());
            }
            // For the held entry, started tells the test that the check has begun. The check then
            // blocks until the test releases it; with no release within kPasswordCheckWaitMs it
            // answers no match.
            if (typed == held) {
                started.release();
                if (!release.tryAcquire(1, kPasswordCheckWaitMs))
                    return false;
            }
            // A direct comparison, so the dialogs using this check store the password as plain
            // text.
            return typed == stored;
        };
    }
    QStringList checked_texts()
    {
        const std::lock_guard lock(mutex);
        // Returns a copy taken under the lock.
        return typed_texts;
    }

    const QString held;
    QSemaphore started;
    QSemaphore release;
    std::mutex mutex;
    QStringList typed_texts;
    // One entry per check, in call order, to be compared with the dialog's thread.
    std::vector<QThread*> threads;
};

// The threads that the checks may use during one test; the checks end before
// the test's objects go.
struct check_threads {
    // Sets the global pool's thread limit to n. The destructor waits for every running check and
    // then restores the old limit, so the next test sees the pool as it was.
    explicit check_threads(int n) : before(pool().maxThreadCount()) { pool().setMaxThreadCount(n); }
    ~check_threads()
    {
        pool().waitForDone();
        pool().setMaxThreadCount(before);
    }
    static QThreadPool& pool() { return *QThreadPool::globalInstance(); }
    const int before;
};

} // namespace

// The held check ends only once the window's event loop has run: a check on
// the window's own thread would wait in vain and fail.
TEST(stop_dialog, the_window_runs_on_while_an_entry_is_checked)
{
    held_check check(QStringLiteral("halt"));
    check_threads threads(1);
    stop_dialog dialog(QStringLiteral("halt"), nullptr, check.check());
    ASSERT_TRUE(wait_for_check(dialog));
    dialog.password_edit()->setFocus();

    // The release is queued on the window's event loop. It can fire only while that loop runs
    // during the check of "halt", which the single pool thread is then blocked on.
    QTimer::singleShot(0, [&check] { check.release.release(); });
    dialog.password_edit()->setText(QStringLiteral("halt"));
    // Setting the text starts the check at once, so checking() is already true on the next line.
    EXPECT_TRUE(dialog.checking());
    EXPECT_FALSE(dialog.stop_button()->isEnabled()) << "not before its check is in";
    ASSERT_TRUE(wait_for_check(dialog));
    EXPECT_TRUE(dialog.stop_button()->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), dialog.stop_button());
    // There are two checks, the empty entry at load and "halt", and neither ran on the dialog's
    // thread.
    EXPECT_EQ(check.threads.size(), 2u);
    for (QThread* t : check.threads)
        EXPECT_NE(t, dialog.thread());
}

TEST(stop_dialog, only_the_latest_entry_decides)
{
    held_check check(QStringLiteral("halt"));
    // Two threads let "halt!" be checked while "halt" is still held, so the newer answer arrives
    // first.
    check_threads threads(2); // the held check and the next one
    stop_dialog dialog(QStringLiteral("halt"), nullptr, check.check());
    ASSERT_TRUE(wait_for_check(dialog));

    dialog.password_edit()->setText(QStringLiteral("halt"));
    // Waits until the held check has really begun, so "halt!" is not merely queued behind it.
    ASSERT_TRUE(check.started.tryAcquire(1, kPasswordCheckWaitMs));
    ASSERT_TRUE(enter_password(dialog, QStringLiteral("halt!")));
    EXPECT_FALSE(dialog.stop_button()->isEnabled());

    // The matching result of the older entry comes last, and changes nothing.
    check.release.release();
    check_threads::pool().waitForDone();
    // waitForDone lets the held check finish, and sendPostedEvents delivers its late match, which
    // the dialog must ignore.
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(dialog.stop_button()->isEnabled());
    EXPECT_FALSE(dialog.checking());
}

// Fast typing leaves no queue of checks behind: an entry overtaken while its
// check waited for a thread is never checked.
TEST(stop_dialog, an_overtaken_entry_waiting_for_a_thread_is_skipped)
{
    // The only thread is held on "a", so "ab" and "abc" both wait for it. Once it is released,
    // only "abc" is checked and "ab" never is.
    held_check check(QStringLiteral("a"));
    check_threads threads(1);
    stop_dialog dialog(QStringLiteral("abc"), nullptr, check.check());
    ASSERT_TRUE(wait_for_check(dialog));

    dialog.password_edit()->setText(QStringLiteral("a"));
    ASSERT_TRUE(check.started.tryAcquire(1, kPasswordCheckWaitMs));
    dialog.password_edit()->setText(QStringLiteral("ab"));
    dialog.password_edit()->setText(QStringLiteral("abc"));
    check.release.release();
    ASSERT_TRUE(wait_for_check(dialog));
    EXPECT_TRUE(dialog.stop_button()->isEnabled());
    // The leading QString() is the check of the empty entry at load.
    EXPECT_EQ(check.checked_texts(), (QStringList{QString(), QStringLiteral("a"), QStringLiteral("abc")}));
}
