#include "core/stop_password.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/dialogs/stop_gate_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

#include <gtest/gtest.h>

using namespace vesk;

TEST(stop_dialog, stop_button_follows_whether_the_entry_matches)
{
    const QString hashed = passwd_hash(QStringLiteral("Geheim"));
    const struct { const char* name; QString stored; bool at_load; std::vector<std::pair<const char*, bool>> typed; } cases[] = {
        {"hashed", hashed, false, {{"G", false}, {"Geheim", true}, {"geheim", false}, {"Geheim ", false}, {"", false}}},
        {"plain from an older file", QStringLiteral("plain"), false, {{"plain", true}, {"Plain", false}, {"", false}}},
        {"no password set", QString(), true, {{"a", false}, {"", true}}},
    };
    for (const auto& c : cases) {
        stop_dialog dialog(c.stored);
        EXPECT_EQ(dialog.CmdStop()->isEnabled(), c.at_load) << c.name;
        for (const auto& [text, enabled] : c.typed) {
            dialog.TextPassword()->setText(QString::fromUtf8(text));
            EXPECT_EQ(dialog.CmdStop()->isEnabled(), enabled) << c.name << ": " << text;
        }
    }
}

TEST(stop_dialog, opens_on_continue_and_moves_the_focus_to_stop_on_a_match)
{
    stop_dialog dialog(QStringLiteral("pw"));
    EXPECT_EQ(dialog.windowTitle(), "stop data logging");
    EXPECT_EQ(dialog.TextPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.focusWidget(), dialog.CmdContinue());
    dialog.TextPassword()->setFocus();
    dialog.TextPassword()->setText(QStringLiteral("p"));
    EXPECT_EQ(dialog.focusWidget(), dialog.TextPassword());
    dialog.TextPassword()->setText(QStringLiteral("pw"));
    EXPECT_EQ(dialog.focusWidget(), dialog.CmdStop());
}

TEST(stop_dialog, typed_password_then_enter_stops)
{
    FrmAbort gate;
    gate.SetPassword(passwd_hash(QStringLiteral("halt")));
    show_and_drive(gate, [](stop_dialog& d) {
        d.TextPassword()->setFocus();
        QTest::keyClicks(d.TextPassword(), QStringLiteral("halt"));
        ASSERT_EQ(QApplication::focusWidget(), d.CmdStop());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(gate.GetStatus());
}

TEST(stop_dialog, enter_in_a_wrong_entry_neither_stops_nor_closes)
{
    FrmAbort gate;
    gate.SetPassword(QStringLiteral("halt"));
    show_and_drive(gate, [](stop_dialog& d) {
        d.TextPassword()->setFocus();
        QTest::keyClicks(d.TextPassword(), QStringLiteral("hal"));
        QTest::keyClick(d.TextPassword(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(gate.GetStatus());
}

TEST(stop_dialog, status_tells_how_the_last_showing_ended)
{
    FrmAbort gate;
    gate.SetPassword(QStringLiteral("pw"));
    const struct { const char* name; std::function<void(stop_dialog&)> end; bool stopped; } endings[] = {
        {"stop with the password", [](stop_dialog& d) { d.TextPassword()->setText(QStringLiteral("pw")); d.CmdStop()->click(); }, true},
        {"continue with the password typed", [](stop_dialog& d) { d.TextPassword()->setText(QStringLiteral("pw")); d.CmdContinue()->click(); }, false},
        {"stop again", [](stop_dialog& d) { d.TextPassword()->setText(QStringLiteral("pw")); d.CmdStop()->click(); }, true},
        {"close box", [](stop_dialog& d) { d.close(); }, false},
        {"escape", [](stop_dialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"disabled stop clicked", [](stop_dialog& d) { d.TextPassword()->setText(QStringLiteral("PW")); QTest::mouseClick(d.CmdStop(), Qt::LeftButton); d.close(); }, false},
    };
    for (const auto& e : endings) {
        show_and_drive(gate, [&](stop_dialog& d) {
            EXPECT_TRUE(d.TextPassword()->text().isEmpty()) << e.name;
            e.end(d);
        });
        EXPECT_EQ(gate.GetStatus(), e.stopped) << e.name;
    }
}
