/*
 * Tests the password dialog against a settings file in a temporary folder, using helpers that put
 * and read the passwd key and type a whole change into the dialog. The OK button depends on a
 * check of the old entry against the stored value, and this check runs away from the dialog's
 * thread. The tests wait for it before looking at the button. The remaining tests cover what OK
 * writes or refuses, the boxes it shows, and how a new stored value reaches a stop gate through
 * the password_changed signal.
 */
#include "core/settings_store.h"
#include "core/stop_password.h"
#include "support/cheap_password_hashing.h"
#include "support/file_bytes.h"
#include "support/named_rows.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/stop_gate.h"
#include "ui/dialogs/stop_gate_driver.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

#include <gtest/gtest.h>

using namespace vesk;

namespace {

class password_dialog_test : public ::testing::Test {
protected:
    // Each test's temporary folder gets its own settings file, so no passwd value carries over
    // between tests.
    QString path() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    // A failed ASSERT here returns only from this helper, so the calling test continues after it.
    void put_passwd(const QString& value)
    {
        settings_store s(path());
        ASSERT_TRUE(s.write_ini(QStringLiteral("passwd"), value));
    }
    // A fresh store reads the key back, so the value comes from the file as written rather than
    // from the fixture's store object.
    QString stored() const { return settings_store(path()).read_ini(QStringLiteral("passwd")); }
    // Raw bytes let tests check that a refused change leaves the file unchanged, or that a
    // plaintext password never appears in it.
    QByteArray content() const { return test::file_bytes(path()); }
    // Types the old password and both new entries, then presses OK.
    static void change(password_dialog& d, const QString& old_pw, const QString& entry, const QString& confirmation)
    {
        // Without this, an old_pw equal to the edit's current text (e.g. empty) would start no
        // check, and wait_for_check would have nothing to wait for.
        d.old_password_edit()->setText(QStringLiteral("?")); // an entry that is already right fires no change
        d.old_password_edit()->setText(old_pw);
        // OK stays disabled until the background check of the old entry has finished.
        ASSERT_TRUE(wait_for_check(d));
        d.new_password_edit()->setText(entry);
        d.repeat_password_edit()->setText(confirmation);
        // The new entries do not gate OK; differing or refused entries are only reported after the
        // click.
        ASSERT_TRUE(d.ok_button()->isEnabled());
        d.ok_button()->click();
    }

    // Members are built in declaration order, and store's initializer calls path(), so dir must
    // stay declared above store.
    QTemporaryDir dir;
    settings_store store{path()};
    // Records each message box's text, title, icon and buttons instead of showing it.
    test::recording_boxes boxes;
};

} // namespace

namespace {

// One row: a name for the test and its printout, the stored passwd value (hashed, plain, or a null
// string for none), the typed old entry, and the expected OK state.
struct old_entry_case {
    const char* name;
    QString stored;
    const char* typed;
    bool enabled;
    // Failure output then shows the row name instead of a byte dump of the struct.
    friend void PrintTo(const old_entry_case& c, std::ostream* os) { *os << c.name; }
};

class password_dialog_old_entry : public password_dialog_test, public ::testing::WithParamInterface<old_entry_case> {};

} // namespace

TEST_P(password_dialog_old_entry, ok_is_enabled_only_while_the_old_entry_matches_the_file)
{
    const old_entry_case& c = GetParam();
    put_passwd(c.stored);
    password_dialog d(store, boxes, nullptr, test::cheap_hashing());
    // OK starts disabled even in rows whose empty entry should match, such as
    // none_set_empty_entry.
    EXPECT_FALSE(d.ok_button()->isEnabled()) << "compared at load";
    d.old_password_edit()->setText(QStringLiteral("?"));
    d.old_password_edit()->setText(QString::fromUtf8(c.typed));
    // Right after typing, the check is still pending, so OK is disabled whatever the row expects.
    EXPECT_FALSE(d.ok_button()->isEnabled()) << "before its check";
    ASSERT_TRUE(wait_for_check(d));
    EXPECT_EQ(d.ok_button()->isEnabled(), c.enabled);
}

// Hashed and plain values are matched exactly, so "Alt" and "alte" fail. With nothing stored, only
// an empty entry enables OK.
INSTANTIATE_TEST_SUITE_P(
    entries, password_dialog_old_entry,
    ::testing::Values(old_entry_case{"hashed_right", test::cheap_hash(QStringLiteral("alt")), "alt", true},
                      old_entry_case{"hashed_wrong_case", test::cheap_hash(QStringLiteral("alt")), "Alt", false},
                      old_entry_case{"hashed_empty_entry", test::cheap_hash(QStringLiteral("alt")), "", false},
                      old_entry_case{"plain_right", QStringLiteral("alt"), "alt", true},
                      old_entry_case{"plain_longer", QStringLiteral("alt"), "alte", false},
                      old_entry_case{"none_set_empty_entry", QString(), "", true},
                      old_entry_case{"none_set_typed", QString(), "x", false}),
    test::row_name{});

// The Argon2id check of an entry costs about 0.1 s: it must not stall the window.
TEST_F(password_dialog_test, the_old_entry_is_checked_off_the_window_thread)
{
    put_passwd(QStringLiteral("alt"));
    // Atomic because the checker writes it on another thread while the test thread reads it.
    std::atomic<QThread*> checked_on{nullptr};
    password_dialog d(store, boxes, nullptr,
                      {test::cheap_hash, [&checked_on](const QString& typed, const QString& stored) {
                           checked_on = QThread::currentThread();
                           // The stored value is the plain "alt", so a direct comparison is enough
                           // for this checker.
                           return typed == stored;
                       }});
    d.old_password_edit()->setText(QStringLiteral("alt"));
    ASSERT_TRUE(wait_for_check(d));
    EXPECT_TRUE(d.ok_button()->isEnabled());
    // Non-null shows the check went through the supplied function at all.
    ASSERT_NE(checked_on.load(), nullptr);
    EXPECT_NE(checked_on.load(), d.thread());
}

TEST_F(password_dialog_test, entries_are_masked_and_the_dialog_opens_on_cancel)
{
    // Built with the default hashing, since nothing is stored or checked here.
    password_dialog d(store, boxes);
    EXPECT_EQ(d.windowTitle(), "Setup Password");
    for (QLineEdit* e : {d.old_password_edit(), d.new_password_edit(), d.repeat_password_edit()})
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
    EXPECT_EQ(d.focusWidget(), d.cancel_button());
}

TEST_F(password_dialog_test, differing_entries_show_the_box_write_nothing_and_stay_open)
{
    put_passwd(QStringLiteral("old"));
    const QByteArray before = content();
    password_dialog d(store, boxes);
    d.show();
    // The two new entries differ only in letter case, which already counts as different.
    change(d, QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("New"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], "New password inputs different !! \r\nPlease enter password again ! ");
    EXPECT_EQ(boxes.titles[0], "Vesk-Logger_4");
    EXPECT_EQ(boxes.icons[0], box_icon::critical);
    EXPECT_EQ(boxes.buttons[0], box_buttons::ok);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.old_password_edit()->text(), "old");
    EXPECT_EQ(d.new_password_edit()->text(), "new");
    EXPECT_EQ(d.repeat_password_edit()->text(), "New");
    // The file is byte for byte as before, so a refused change leaves no trace.
    EXPECT_EQ(content(), before);
}

TEST_F(password_dialog_test, plain_password_is_replaced_by_the_hash_which_the_stop_gate_gets_at_once)
{
    put_passwd(QStringLiteral("legacy"));
    // The gate starts with the plaintext read from the file, as a running program would.
    stop_gate gate(test::cheap_matches);
    gate.set_password(stored());

    password_dialog d(store, boxes, nullptr, test::cheap_hashing());
    // Only this connection hands the new value to the gate; the file is not read again.
    QObject::connect(&d, &password_dialog::password_changed, [&gate](const QString& s) { gate.set_password(s); });
    d.show();
    change(d, QStringLiteral("legacy"), QStringLiteral("fresh"), QStringLiteral("fresh"));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // The stored value has the hashed length, not the five characters typed.
    EXPECT_EQ(stored().size(), 59);
    EXPECT_FALSE(content().contains("fresh"));

    // A new dialog reads the rewritten file: the old plaintext no longer enables OK, and the new
    // password does.
    password_dialog again(store, boxes, nullptr, test::cheap_hashing());
    again.old_password_edit()->setText(QStringLiteral("legacy"));
    ASSERT_TRUE(wait_for_check(again));
    EXPECT_FALSE(again.ok_button()->isEnabled());
    again.old_password_edit()->setText(QStringLiteral("fresh"));
    ASSERT_TRUE(wait_for_check(again));
    EXPECT_TRUE(again.ok_button()->isEnabled());

    // The stop dialog now refuses the old password and accepts the new one, through the value from
    // the signal alone.
    show_and_drive(gate, [](stop_dialog& running) {
        ASSERT_TRUE(enter_password(running, QStringLiteral("legacy")));
        EXPECT_FALSE(running.stop_button()->isEnabled());
        ASSERT_TRUE(enter_password(running, QStringLiteral("fresh")));
        EXPECT_TRUE(running.stop_button()->isEnabled());
    });
}

// The dialog as the program opens it, on the Argon2id routines.
TEST_F(password_dialog_test, both_new_entries_empty_store_the_hashed_empty_password)
{
    put_passwd(QStringLiteral("old"));
    password_dialog d(store, boxes);
    // Both new entries empty count as matching, so an empty password is hashed and stored.
    change(d, QStringLiteral("old"), QString(), QString());
    EXPECT_EQ(stored().size(), 59);
    EXPECT_TRUE(passwd_matches(QString(), stored()));
}

TEST_F(password_dialog_test, failed_write_is_reported_and_the_dialog_stays_open)
{
    // The "gone" folder is never created, so writing the file fails.
    settings_store missing_folder(dir.filePath(QStringLiteral("gone/Vesk-Logger_4.ini")));
    password_dialog d(missing_folder, boxes, nullptr, test::cheap_hashing());
    d.show();
    // With no file, nothing is stored, so an empty old entry matches.
    change(d, QString(), QStringLiteral("new"), QStringLiteral("new"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              "New password could not be saved !! \r\nPlease check the settings file " + missing_folder.path() + " ! ");
    EXPECT_EQ(boxes.icons[0], box_icon::critical);
    EXPECT_TRUE(d.isVisible());
    // Reading still yields no passwd, so the failed write created nothing.
    EXPECT_TRUE(missing_folder.read_ini(QStringLiteral("passwd")).isEmpty());
}

TEST_F(password_dialog_test, a_new_password_with_a_control_character_is_refused_and_nothing_is_written)
{
    put_passwd(QStringLiteral("old"));
    const QByteArray before = content();
    for (const QChar c : {QChar(0), QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) {
        // Cleared for each character, so the count below covers only this character's dialog.
        boxes.clear();
        const QString typed = QStringLiteral("new") + c + QStringLiteral("word");
        password_dialog d(store, boxes);
        d.show();
        change(d, QStringLiteral("old"), typed, typed);
        ASSERT_EQ(boxes.texts.size(), 1) << int(c.unicode());
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("The new password holds a control character")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(content(), before);
    }
}
