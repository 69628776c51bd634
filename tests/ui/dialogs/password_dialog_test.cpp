#include "core/settings_store.h"
#include "core/stop_password.h"
#include "support/cheap_password_hashing.h"
#include "support/file_bytes.h"
#include "support/named_rows.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/FrmAbort.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/stop_dialog.h"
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
    QString path() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    void put_passwd(const QString& value)
    {
        settings_store s(path());
        ASSERT_TRUE(s.write_ini(QStringLiteral("passwd"), value));
    }
    QString stored() const { return settings_store(path()).read_ini(QStringLiteral("passwd")); }
    QByteArray content() const { return test::file_bytes(path()); }
    // Types the old password and both new entries, then presses OK.
    static void change(frmpwd& d, const QString& old_pw, const QString& entry, const QString& confirmation)
    {
        d.oldpasswd()->setText(QStringLiteral("?")); // an entry that is already right fires no change
        d.oldpasswd()->setText(old_pw);
        ASSERT_TRUE(wait_for_check(d));
        d.newpasswd()->setText(entry);
        d.newpasswd2()->setText(confirmation);
        ASSERT_TRUE(d.CmdOK()->isEnabled());
        d.CmdOK()->click();
    }

    QTemporaryDir dir;
    settings_store store{path()};
    test::recording_boxes boxes;
};

} // namespace

namespace {

struct old_entry_case {
    const char* name;
    QString stored;
    const char* typed;
    bool enabled;
    friend void PrintTo(const old_entry_case& c, std::ostream* os) { *os << c.name; }
};

class password_dialog_old_entry : public password_dialog_test, public ::testing::WithParamInterface<old_entry_case> {};

} // namespace

TEST_P(password_dialog_old_entry, ok_is_enabled_only_while_the_old_entry_matches_the_file)
{
    const old_entry_case& c = GetParam();
    put_passwd(c.stored);
    frmpwd d(store, boxes, nullptr, test::cheap_hashing());
    EXPECT_FALSE(d.CmdOK()->isEnabled()) << "compared at load";
    d.oldpasswd()->setText(QStringLiteral("?"));
    d.oldpasswd()->setText(QString::fromUtf8(c.typed));
    EXPECT_FALSE(d.CmdOK()->isEnabled()) << "before its check";
    ASSERT_TRUE(wait_for_check(d));
    EXPECT_EQ(d.CmdOK()->isEnabled(), c.enabled);
}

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
    std::atomic<QThread*> checked_on{nullptr};
    frmpwd d(store, boxes, nullptr, {test::cheap_hash, [&checked_on](const QString& typed, const QString& stored) {
                                         checked_on = QThread::currentThread();
                                         return typed == stored;
                                     }});
    d.oldpasswd()->setText(QStringLiteral("alt"));
    ASSERT_TRUE(wait_for_check(d));
    EXPECT_TRUE(d.CmdOK()->isEnabled());
    ASSERT_NE(checked_on.load(), nullptr);
    EXPECT_NE(checked_on.load(), d.thread());
}

TEST_F(password_dialog_test, entries_are_masked_and_the_dialog_opens_on_cancel)
{
    frmpwd d(store, boxes);
    EXPECT_EQ(d.windowTitle(), "Setup Password");
    for (QLineEdit* e : {d.oldpasswd(), d.newpasswd(), d.newpasswd2()})
        EXPECT_EQ(e->echoMode(), QLineEdit::Password) << e->objectName().toStdString();
    EXPECT_EQ(d.focusWidget(), d.CmdCancel());
}

TEST_F(password_dialog_test, differing_entries_show_the_box_write_nothing_and_stay_open)
{
    put_passwd(QStringLiteral("old"));
    const QByteArray before = content();
    frmpwd d(store, boxes);
    d.show();
    change(d, QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("New"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], "New password inputs different !! \r\nPlease enter password again ! ");
    EXPECT_EQ(boxes.titles[0], "Vesk-Logger_4");
    EXPECT_EQ(boxes.icons[0], box_icon::critical);
    EXPECT_EQ(boxes.buttons[0], box_buttons::ok);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.oldpasswd()->text(), "old");
    EXPECT_EQ(d.newpasswd()->text(), "new");
    EXPECT_EQ(d.newpasswd2()->text(), "New");
    EXPECT_EQ(content(), before);
}

TEST_F(password_dialog_test, plain_password_is_replaced_by_the_hash_which_the_stop_gate_gets_at_once)
{
    put_passwd(QStringLiteral("legacy"));
    FrmAbort gate(test::cheap_matches);
    gate.SetPassword(stored());

    frmpwd d(store, boxes, nullptr, test::cheap_hashing());
    QObject::connect(&d, &frmpwd::password_changed, [&gate](const QString& s) { gate.SetPassword(s); });
    d.show();
    change(d, QStringLiteral("legacy"), QStringLiteral("fresh"), QStringLiteral("fresh"));
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(stored().size(), 59);
    EXPECT_FALSE(content().contains("fresh"));

    frmpwd again(store, boxes, nullptr, test::cheap_hashing());
    again.oldpasswd()->setText(QStringLiteral("legacy"));
    ASSERT_TRUE(wait_for_check(again));
    EXPECT_FALSE(again.CmdOK()->isEnabled());
    again.oldpasswd()->setText(QStringLiteral("fresh"));
    ASSERT_TRUE(wait_for_check(again));
    EXPECT_TRUE(again.CmdOK()->isEnabled());

    show_and_drive(gate, [](stop_dialog& running) {
        ASSERT_TRUE(enter_password(running, QStringLiteral("legacy")));
        EXPECT_FALSE(running.CmdStop()->isEnabled());
        ASSERT_TRUE(enter_password(running, QStringLiteral("fresh")));
        EXPECT_TRUE(running.CmdStop()->isEnabled());
    });
}

// The dialog as the program opens it, on the Argon2id routines.
TEST_F(password_dialog_test, both_new_entries_empty_store_the_hashed_empty_password)
{
    put_passwd(QStringLiteral("old"));
    frmpwd d(store, boxes);
    change(d, QStringLiteral("old"), QString(), QString());
    EXPECT_EQ(stored().size(), 59);
    EXPECT_TRUE(passwd_matches(QString(), stored()));
}

TEST_F(password_dialog_test, failed_write_is_reported_and_the_dialog_stays_open)
{
    settings_store missing_folder(dir.filePath(QStringLiteral("gone/Vesk-Logger_4.ini")));
    frmpwd d(missing_folder, boxes, nullptr, test::cheap_hashing());
    d.show();
    change(d, QString(), QStringLiteral("new"), QStringLiteral("new"));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0],
              "New password could not be saved !! \r\nPlease check the settings file " + missing_folder.path() + " ! ");
    EXPECT_EQ(boxes.icons[0], box_icon::critical);
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(missing_folder.read_ini(QStringLiteral("passwd")).isEmpty());
}

TEST_F(password_dialog_test, a_new_password_with_a_control_character_is_refused_and_nothing_is_written)
{
    put_passwd(QStringLiteral("old"));
    const QByteArray before = content();
    for (const QChar c : {QChar(0), QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) {
        boxes.clear();
        const QString typed = QStringLiteral("new") + c + QStringLiteral("word");
        frmpwd d(store, boxes);
        d.show();
        change(d, QStringLiteral("old"), typed, typed);
        ASSERT_EQ(boxes.texts.size(), 1) << int(c.unicode());
        EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("The new password holds a control character")));
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(content(), before);
    }
}
