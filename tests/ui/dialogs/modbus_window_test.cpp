/*
 * Tests the window that sets up Modbus TCP transmission, built by the fixture from the model, the
 * settings store, client, link, manual panel, message boxes and cycle timer. Loading fills the
 * window's boxes, switches and menus from the model and stores nothing. Check boxes change the
 * model at once, while Save and the menus write the settings file and report when it cannot be
 * written. Some tests start a local Modbus server process, connect to it through the window and
 * wait on the status field's text, which the window colours by status. The close box is refused
 * with a box, and the close button only hides the window.
 */
#include "ui/dialogs/modbus_window.h"

#include "support/file_bytes.h"
#include "support/modbus_server_process.h"
#include "support/recording_boxes.h"
#include "ui/dialogs/client_link.h"
#include "ui/dialogs/qt_message_box.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace vesk {
namespace {

using namespace std::chrono_literals;

// Upper bound in milliseconds for every wait on the network or the server.
constexpr int kWaitMs = 20000;

class modbus_window_test : public ::testing::Test {
protected:
    // dir is declared before settings, so the temporary folder exists when the file path is taken
    // from it.
    modbus_window_test() : settings(dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))) {}

    // The panel is built first because the window's deps are given *panel. window is declared
    // after panel, so it is destroyed first.
    modbus_window& open()
    {
        panel = std::make_unique<manual_panel>(m);
        window =
            std::make_unique<modbus_window>(modbus_window_deps{m, settings, client, link, *panel, box, cycle_timer});
        return *window;
    }
    // The bytes of the settings file as written so far; tests compare them with an empty array to
    // see that nothing was stored.
    QByteArray settings_file() const { return test::file_bytes(settings.path()); }
    void write_settings_file(const QByteArray& content) const
    {
        QFile f(settings.path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The status colour is the status field's Base palette colour.
    QColor status_colour_shown() const { return window->status_field()->palette().color(QPalette::Base); }
    // Polls the status text for up to kWaitMs, as connects and replies arrive asynchronously.
    bool wait_status(const QString& text) const
    {
        return QTest::qWaitFor([&] { return window->status_field()->text() == text; }, kWaitMs);
    }

    QTemporaryDir dir;
    settings_store settings;
    model m;
    // Three timing values for the client, passed as chrono durations.
    modbus_client client{{20s, 20s, 40s}};
    test::client_link link{client};
    test::recording_boxes box;
    // The cycle timer that the window starts and sets; tests read enabled() and interval() from
    // it.
    interval_timer cycle_timer;
    std::unique_ptr<manual_panel> panel;
    std::unique_ptr<modbus_window> window;
};

// One loading case: the model switches to set, then what the panel and the refresh menu must show.
struct load_case {
    const char* name;
    std::uint8_t IPAutoC, IPenaTRS;
    std::int16_t IPpolar, IPsysstat;
    std::uint8_t REGView, IPRefresh;
    bool panel_enabled;
    const char* panel_caption;
    bool slow, medium, fast;
};

class modbus_window_load : public modbus_window_test, public ::testing::WithParamInterface<load_case> {};

TEST_P(modbus_window_load, shows_the_settings_in_its_boxes_switches_and_menus)
{
    const load_case& c = GetParam();
    m.IPAdr = QStringLiteral("10.1.2.3");
    m.IPport = 502;
    m.REGBase = 1000;
    // A count of 0 should come back as 123, both in the box and in the model.
    m.REGNumber = 0;
    m.Sendbase = 40;
    m.IPAutoC = c.IPAutoC;
    m.IPenaTRS = c.IPenaTRS;
    m.IPpolar = c.IPpolar;
    m.IPsysstat = c.IPsysstat;
    m.REGView = c.REGView;
    m.IPRefresh = c.IPRefresh;
    open();

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Setup data transmission over Modbus TCP/IP"));
    EXPECT_EQ(window->ip_address_edit()->text(), QStringLiteral("10.1.2.3"));
    EXPECT_EQ(window->ip_port_edit()->text(), QStringLiteral("502"));
    EXPECT_EQ(window->register_base_edit()->text(), QStringLiteral("1000"));
    EXPECT_EQ(window->register_count_edit()->text(), QStringLiteral("123")); // a count of 0 loads as 123
    EXPECT_EQ(m.REGNumber, 123);
    EXPECT_EQ(window->start_register_edit()->text(), QStringLiteral("40"));
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Disconnected"));
    EXPECT_EQ(status_colour_shown(), QColor(Qt::red));

    EXPECT_EQ(window->auto_connection_check()->isChecked(), c.IPAutoC == 1);
    EXPECT_EQ(window->linear_data_check()->isChecked(), c.IPenaTRS == 1);
    EXPECT_EQ(window->differential_data_check()->isChecked(), c.IPpolar == 1);
    EXPECT_EQ(window->system_status_check()->isChecked(), c.IPsysstat == 1);
    // A checked automatic connection starts the Modbus cycle, as its click does.
    EXPECT_EQ(cycle_timer.enabled(), c.IPAutoC == 1);
    EXPECT_EQ(window->manual_panel_frame()->isEnabled(), c.panel_enabled);
    EXPECT_EQ(window->manual_panel_frame()->title(), QString::fromLatin1(c.panel_caption));

    EXPECT_EQ(window->register_view_action()->isChecked(), c.REGView == 1);
    EXPECT_EQ(window->manual_panel_frame()->isVisibleTo(window.get()), c.REGView == 1);
    EXPECT_EQ(window->system_picture()->isVisibleTo(window.get()), c.REGView != 1);
    // Items 0, 1 and 2 are checked against the case's slow, medium and fast flags.
    EXPECT_EQ(window->refresh_item(0)->isChecked(), c.slow);
    EXPECT_EQ(window->refresh_item(1)->isChecked(), c.medium);
    EXPECT_EQ(window->refresh_item(2)->isChecked(), c.fast);

    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(settings_file(), QByteArray()); // loading stores nothing
}

// The fast case has IPRefresh 2, so only item 2 is checked, and its panel is enabled with the
// manual caption. The slow case has IPpolar 1, which locks the panel. The third case locks the
// panel with IPpolar 0 while IPenaTRS and IPsysstat are both 1, and its IPRefresh of 7, outside 0
// to 2, leaves all three items checked.
INSTANTIATE_TEST_SUITE_P(
    dialogs, modbus_window_load,
    ::testing::Values(load_case{"manual_panel_picture_fast", 1, 0, 0, 0, 0, 2, true,
                                "TCP IP manual transmission to holding registers", false, false, true},
                      load_case{"differential_data_locks_the_panel_slow", 0, 0, 1, 0, 1, 0, false,
                                "TCP IP FC16 transmission to holding registers", true, false, false},
                      load_case{"unknown_refresh_keeps_all_three_checked", 1, 1, 0, 1, 1, 7, false,
                                "TCP IP FC16 transmission to holding registers", true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(modbus_window_test, check_boxes_set_their_switches_at_once_without_storing_them)
{
    open();
    // Each click changes its model switch at once. The differential switch also locks the panel
    // and its register boxes and changes the panel's caption.
    window->differential_data_check()->click();
    EXPECT_EQ(m.IPpolar, 1);
    EXPECT_FALSE(window->manual_panel_frame()->isEnabled());
    EXPECT_FALSE(window->register_box(0)->isEnabled());
    EXPECT_EQ(window->manual_panel_frame()->title(), QStringLiteral("TCP IP FC16 transmission to holding registers"));
    window->differential_data_check()->click();
    EXPECT_EQ(m.IPpolar, 0);
    EXPECT_TRUE(window->manual_panel_frame()->isEnabled());
    EXPECT_EQ(window->manual_panel_frame()->title(), QStringLiteral("TCP IP manual transmission to holding registers"));

    window->linear_data_check()->click();
    window->system_status_check()->click();
    EXPECT_EQ(m.IPenaTRS, 1);
    EXPECT_EQ(m.IPsysstat, 1);

    cycle_timer.set_interval(300);
    // Checking automatic connection starts the cycle timer, and unchecking it leaves the timer
    // running.
    window->auto_connection_check()->click();
    EXPECT_EQ(m.IPAutoC, 1);
    EXPECT_TRUE(cycle_timer.enabled());
    window->auto_connection_check()->click();
    EXPECT_EQ(m.IPAutoC, 0);
    EXPECT_TRUE(cycle_timer.enabled()); // its ticks now do nothing
    // None of these clicks wrote the settings file.
    EXPECT_EQ(settings_file(), QByteArray());
}

TEST_F(modbus_window_test, save_stores_in_its_order_and_replaces_the_keys_read_at_start_up)
{
    // A file as read at start-up. The keys it holds are replaced where they stand and max_sensors
    // is left untouched. The keys it lacks are appended after them in the window's order.
    write_settings_file("[Vesk-Logger_4]\r\nIPport= 502\r\nmax_sensors= 2\r\nIPenaTRS= 1\r\nREGBase= 5\r\n");
    m.IPAutoC = 0;
    m.IPpolar = 1;
    m.Sendbase = 7;
    open();
    window->ip_address_edit()->setText(QStringLiteral("192.168.0.9"));
    // 70000 is over 65535, here and in two more boxes below; the count of 200 is over its own
    // limit.
    window->ip_port_edit()->setText(QStringLiteral("70000"));
    window->register_base_edit()->setText(QStringLiteral("70000"));
    window->register_count_edit()->setText(QStringLiteral("200"));
    window->start_register_edit()->setText(QStringLiteral("70000"));
    // Text set directly in the status field, to show that a save without automatic connection
    // leaves it alone.
    window->status_field()->setText(QStringLiteral("kept"));

    window->save_button()->click();

    // The expected bytes pin each key's spelling and whether a blank follows the equals sign.
    // IPenaTRS comes from the model as 0, not from the old file.
    EXPECT_EQ(settings_file(), QByteArray("[Vesk-Logger_4]\r\n"
                                          "IPport=65535\r\n"
                                          "max_sensors= 2\r\n"
                                          "IPenaTRS= 0\r\n"
                                          "REGBase= 62300\r\n"
                                          "IPAdr=192.168.0.9\r\n"
                                          "REGNumber=123\r\n"
                                          "IPAutoC= 0\r\n"
                                          "Ippolar= 1\r\n"
                                          "Ipsysstat= 0\r\n"
                                          "Sendbase=65410\r\n"));
    // Saving writes the clamped values back into the boxes. 70000 becomes 65535 in the port, 62300
    // in the register base and 65410 in the start register, and 200 becomes 123 in the count.
    EXPECT_EQ(window->ip_port_edit()->text(), QStringLiteral("65535"));
    EXPECT_EQ(window->register_base_edit()->text(), QStringLiteral("62300"));
    EXPECT_EQ(window->register_count_edit()->text(), QStringLiteral("123"));
    EXPECT_EQ(window->start_register_edit()->text(), QStringLiteral("65410"));
    EXPECT_EQ(m.IPAdr, QStringLiteral("192.168.0.9"));
    EXPECT_EQ(m.IPport, 65535);
    EXPECT_EQ(m.REGBase, 62300);
    EXPECT_EQ(m.REGNumber, 123);
    EXPECT_EQ(m.Sendbase, 7); // only the key: it counts from the next start
    // Without automatic connection the socket stays closed and the status as it was.
    EXPECT_FALSE(client.connecting());
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("kept"));
}

TEST_F(modbus_window_test, save_with_automatic_connection_reconnects_to_the_boxes)
{
    test::modbus_server_process server;
    // A port of 0 or less means the server did not start.
    ASSERT_GT(server.port(), 0);
    m.IPAutoC = 1;
    open();
    window->ip_address_edit()->setText(QStringLiteral("127.0.0.1"));
    window->ip_port_edit()->setText(server.port_text());
    // The connect uses the address and port as typed, before any save.
    window->connect_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    EXPECT_EQ(status_colour_shown(), QColor(Qt::green));

    window->save_button()->click();
    // With automatic connection on, saving reconnects at once, and the status returns to Connected
    // afterwards.
    EXPECT_TRUE(client.connecting());
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    EXPECT_EQ(m.IPport, server.port());
    EXPECT_TRUE(settings_file().contains("IPPort=" + server.port_text().toUtf8() + "\r\n"));
}

// "Connected" on green after a save that stored nothing would mislead the operator.
TEST_F(modbus_window_test, save_that_the_settings_file_does_not_take_is_reported_and_leaves_the_link_as_it_was)
{
    test::modbus_server_process server;
    ASSERT_GT(server.port(), 0);
    m.IPAutoC = 1;
    m.IPAdr = QStringLiteral("127.0.0.1");
    m.IPport = static_cast<std::uint16_t>(server.port());
    m.REGBase = 5;
    m.REGNumber = 10;
    open();
    window->connect_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    // A folder at the file's path makes every write to the settings file fail.
    ASSERT_TRUE(QDir().mkdir(settings.path())) << "a folder where the settings file should be";

    window->ip_address_edit()->setText(QStringLiteral("10.9.9.9"));
    window->ip_port_edit()->setText(QStringLiteral("1502"));
    window->register_base_edit()->setText(QStringLiteral("700"));
    window->register_count_edit()->setText(QStringLiteral("20"));
    window->save_button()->click();

    // One box names the failure and the file's path, and the model keeps every value it had before
    // the save.
    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_EQ(box.titles[0], QStringLiteral("Vesk-Logger_4"));
    EXPECT_TRUE(box.texts[0].startsWith(QStringLiteral("Modbus TCP settings could not be saved")))
        << box.texts[0].toStdString();
    EXPECT_TRUE(box.texts[0].contains(settings.path()));
    EXPECT_EQ(m.IPAdr, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m.IPport, server.port());
    EXPECT_EQ(m.REGBase, 5);
    EXPECT_EQ(m.REGNumber, 10);
    EXPECT_FALSE(client.connecting()) << "no reconnect to the unsaved address";
    // The link stays up on the old address, and the status still says so.
    EXPECT_TRUE(client.tcp_connected());
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Connected"));
}

TEST_F(modbus_window_test, menus_that_the_settings_file_does_not_take_are_reported_and_change_nothing)
{
    // Medium refresh at 450 ms with the register view on, so any change would show.
    m.IPRefresh = 1;
    m.REGView = 1;
    cycle_timer.set_interval(450);
    open();
    // From here on, each menu write fails.
    ASSERT_TRUE(QDir().mkdir(settings.path())) << "a folder where the settings file should be";

    window->refresh_item(2)->trigger();
    ASSERT_EQ(box.texts.size(), 1);
    EXPECT_TRUE(box.texts[0].contains(QStringLiteral("The data refresh setting could not be saved")));
    EXPECT_TRUE(box.texts[0].contains(settings.path()));
    EXPECT_EQ(m.IPRefresh, 1);
    EXPECT_EQ(cycle_timer.interval(), 450);
    // Only the medium item stays checked, so the menu shows the setting still in force.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->refresh_item(i)->isChecked(), i == 1) << i;

    // The register view toggle fails the same way and keeps the panel and picture as they were.
    window->register_view_action()->trigger();
    ASSERT_EQ(box.texts.size(), 2);
    EXPECT_TRUE(box.texts[1].contains(QStringLiteral("The register view setting could not be saved")));
    EXPECT_TRUE(box.texts[1].contains(settings.path()));
    EXPECT_EQ(m.REGView, 1);
    EXPECT_TRUE(window->register_view_action()->isChecked());
    EXPECT_TRUE(window->manual_panel_frame()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->system_picture()->isVisibleTo(window.get()));
}

TEST_F(modbus_window_test, an_address_with_a_control_character_is_refused_and_nothing_is_saved)
{
    m.IPAdr = QStringLiteral("10.0.0.1");
    open();
    // Each control character is tried on its own with text after it, and each is refused before
    // anything is stored.
    for (const QChar c : {QChar(0), QChar(u'\r'), QChar(u'\n'), QChar(u'\t')}) {
        box.clear();
        window->ip_address_edit()->setText(QStringLiteral("10.0.0.2") + c + QStringLiteral("passwd=x"));
        window->save_button()->click();
        ASSERT_EQ(box.texts.size(), 1) << int(c.unicode());
        EXPECT_TRUE(box.texts[0].contains(QStringLiteral("Target IP address holds a control character")));
        EXPECT_EQ(settings_file(), QByteArray()) << int(c.unicode());
        // The model keeps the address it had before.
        EXPECT_EQ(m.IPAdr, QStringLiteral("10.0.0.1"));
    }
}

TEST_F(modbus_window_test, close_box_is_refused_and_close_only_hides)
{
    // open() returns the window, so present() shows it straight away.
    open().present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // close() returns false because the close event is refused, and the window stays up with one
    // box.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(box.texts, QStringList{"User tries to close the form via the \"X\" ! Please use 'close' button below !"});
    EXPECT_EQ(box.titles, QStringList{"Vesk-Logger_4"});

    window->close_button()->click();
    EXPECT_FALSE(window->isVisible());
    // The close button hides the window without a box.
    EXPECT_EQ(box.texts.size(), 1);
    // A hidden window can be presented again.
    window->present();
    EXPECT_TRUE(window->isVisible());
}

// The program's boxes belong to the main window; this one belongs to the
// Modbus window, which is thus in front again when it has gone.
TEST_F(modbus_window_test, close_box_refusal_is_a_box_of_the_window)
{
    QWidget main_window;
    // Boxes parented to the main window, as the program's other boxes are.
    qt_message_box program_boxes(&main_window);
    manual_panel shown_panel(m);
    // The same deps as the fixture's, but with a real message box and the main window as parent.
    modbus_window shown(modbus_window_deps{m, settings, client, link, shown_panel, program_boxes, cycle_timer},
                        &main_window);
    main_window.show();
    shown.present();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));

    QWidget* box_parent = nullptr;
    QString box_text;
    // The refusal box is modal, so this zero-delay timer runs inside its loop. It records the
    // box's parent and text, then closes it so that close() below can return.
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            box_parent = box->parentWidget();
            box_text = box->text();
        }
        if (modal)
            modal->close();
    });
    EXPECT_FALSE(shown.close());
    // The box's parent is the Modbus window, not the main window the box service was given.
    EXPECT_EQ(box_parent, &shown);
    EXPECT_TRUE(box_text.startsWith(QStringLiteral("User tries to close the form"))) << box_text.toStdString();
    EXPECT_TRUE(shown.isVisible());
}

TEST_F(modbus_window_test, other_closing_reasons_are_shown_and_let_the_close_go_on)
{
    open();
    const struct {
        close_reason reason;
        const char* text;
    } cases[] = {
        {close_reason::program_closes, "The Unload statement is invoked from code."},
        {close_reason::session_ends, "The current Microsoft Windows operating environment session is ending."},
        {close_reason::task_manager_closes, "The Microsoft Windows Task Manager is closing the application."},
        {close_reason::main_window_closes, "An MDI child form is closing because the MDI form is closing."},
        {close_reason::owner_closes, "A form is closing because its owner is closing."},
    };
    for (const auto& c : cases) {
        // The reason as an int, for the failure messages.
        const int reason = static_cast<int>(c.reason);
        box.clear();
        // Each listed reason shows its own text in one box, and query_close returns false.
        EXPECT_FALSE(window->query_close(c.reason)) << reason;
        EXPECT_EQ(box.texts, QStringList{c.text}) << reason;
        EXPECT_EQ(box.titles, QStringList{"Vesk-Logger_4"}) << reason;
    }
    box.clear();
    // A value past the listed reasons shows no box and still returns false.
    EXPECT_FALSE(window->query_close(static_cast<close_reason>(6))) << "no such reason";
    EXPECT_TRUE(box.texts.isEmpty());
}

struct refresh_case {
    const char* name;
    int option;
    const char* key;
    int interval_ms;
};

class modbus_window_refresh : public modbus_window_test, public ::testing::WithParamInterface<refresh_case> {};

TEST_P(modbus_window_refresh, menu_sets_the_cycle_and_stores_it_once)
{
    const refresh_case& c = GetParam();
    // (option + 1) % 3 loads a different item than the one chosen, so the trigger is a change; for
    // option 2 it loads 0.
    m.IPRefresh = static_cast<std::uint8_t>((c.option + 1) % 3);
    // A marker interval, so the test sees the menu set the real one.
    cycle_timer.set_interval(1);
    open();

    window->refresh_item(c.option)->trigger();
    EXPECT_EQ(m.IPRefresh, c.option);
    EXPECT_EQ(cycle_timer.interval(), c.interval_ms);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(window->refresh_item(i)->isChecked(), i == c.option) << i;
    // The first write creates the file with the section and IPRefresh, its value after a blank.
    EXPECT_EQ(settings_file(), QByteArray("[Vesk-Logger_4]\r\nIPRefresh=") + c.key + "\r\n");

    // Chosen again: nothing happens.
    ASSERT_TRUE(settings.write_ini(QStringLiteral("IPRefresh"), QStringLiteral("x")));
    cycle_timer.set_interval(1);
    // Choosing the checked item again keeps it checked, leaves the marker interval and writes
    // nothing.
    window->refresh_item(c.option)->trigger();
    EXPECT_TRUE(window->refresh_item(c.option)->isChecked());
    EXPECT_EQ(cycle_timer.interval(), 1);
    EXPECT_TRUE(settings_file().contains("IPRefresh=x"));
}

INSTANTIATE_TEST_SUITE_P(dialogs, modbus_window_refresh,
                         ::testing::Values(refresh_case{"slow", 0, " 0", 600}, refresh_case{"medium", 1, " 1", 450},
                                           refresh_case{"fast", 2, " 2", 300}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(modbus_window_test, register_content_switches_panel_and_picture_and_stores_it)
{
    // Starts with the register view on, so the first trigger turns it off.
    m.REGView = 1;
    open();
    window->register_view_action()->trigger();
    EXPECT_FALSE(window->register_view_action()->isChecked());
    EXPECT_FALSE(window->manual_panel_frame()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->system_picture()->isVisibleTo(window.get()));
    EXPECT_EQ(m.REGView, 0);
    // Each toggle is stored with a blank after the equals sign.
    EXPECT_TRUE(settings_file().contains("REGView= 0\r\n"));

    window->register_view_action()->trigger();
    EXPECT_TRUE(window->register_view_action()->isChecked());
    EXPECT_TRUE(window->manual_panel_frame()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->system_picture()->isVisibleTo(window.get()));
    EXPECT_EQ(m.REGView, 1);
    EXPECT_TRUE(settings_file().contains("REGView= 1\r\n"));
}

struct colour_case {
    const char* name;
    modbus_status status;
    Qt::GlobalColor colour;
};

class modbus_window_status : public modbus_window_test, public ::testing::WithParamInterface<colour_case> {};

// The window shows whatever text it is given, coloured by the status alone.
TEST_P(modbus_window_status, shows_the_clients_text_on_its_colour)
{
    open();
    window->show_status(GetParam().status, QStringLiteral("text"));
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("text"));
    EXPECT_EQ(status_colour_shown(), QColor(GetParam().colour));
}

// Green for connected, reset, auto_reset, written and registers_read; yellow for locked and
// request_pending; red for every other status listed.
INSTANTIATE_TEST_SUITE_P(dialogs, modbus_window_status,
                         ::testing::Values(colour_case{"disconnected", modbus_status::disconnected, Qt::red},
                                           colour_case{"connected", modbus_status::connected, Qt::green},
                                           colour_case{"connect_failed", modbus_status::connect_failed, Qt::red},
                                           colour_case{"locked", modbus_status::locked, Qt::yellow},
                                           colour_case{"reset", modbus_status::reset, Qt::green},
                                           colour_case{"auto_reset", modbus_status::auto_reset, Qt::green},
                                           colour_case{"not_connected", modbus_status::not_connected, Qt::red},
                                           colour_case{"request_pending", modbus_status::request_pending, Qt::yellow},
                                           colour_case{"out_of_range", modbus_status::out_of_range, Qt::red},
                                           colour_case{"write_refused", modbus_status::write_refused, Qt::red},
                                           colour_case{"written", modbus_status::written, Qt::green},
                                           colour_case{"write_not_confirmed", modbus_status::write_not_confirmed,
                                                       Qt::red},
                                           colour_case{"registers_read", modbus_status::registers_read, Qt::green},
                                           colour_case{"read_failed", modbus_status::read_failed, Qt::red},
                                           colour_case{"timed_out", modbus_status::timed_out, Qt::red}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(modbus_window_test, connects_to_the_port_box_as_typed_and_fails_at_once_on_one_no_socket_takes)
{
    open();
    window->ip_address_edit()->setText(QStringLiteral("127.0.0.1"));
    // An empty port, one over 65535 and a negative one all fail at once with state 0 in the text,
    // and the client does not start connecting.
    for (const char* port : {"", "70000", "-1"}) {
        window->ip_port_edit()->setText(QString::fromLatin1(port));
        window->connect_button()->click();
        EXPECT_EQ(window->status_field()->text(), QStringLiteral("Can't connect to 127.0.0.1  State:  0")) << port;
        EXPECT_FALSE(client.connecting()) << port;
        // Disconnects between tries, so each try starts with no link.
        window->disconnect_button()->click();
    }
}

// The boxes stay as typed when the link cannot take the request; a range that
// no request carries leaves the register boxes as typed too.
TEST_F(modbus_window_test, manual_requests_refused_leave_the_boxes_as_typed)
{
    test::modbus_server_process server;
    ASSERT_GT(server.port(), 0);
    open();
    // Out-of-range values that a sent request would clamp; refused requests must leave them as
    // typed.
    window->start_register_edit()->setText(QStringLiteral("70000"));
    window->register_count_edit()->setText(QStringLiteral("200"));
    // -5 stays in the first register box, since no write goes out.
    window->register_box(0)->setText(QStringLiteral("-5"));
    // Both buttons are refused while there is no connection.
    for (QPushButton* b : {window->read_button(), window->write_button()}) {
        b->click();
        EXPECT_EQ(window->status_field()->text(), QStringLiteral("Device not connected via TCP/IP"));
        EXPECT_EQ(window->start_register_edit()->text(), QStringLiteral("70000"));
        EXPECT_EQ(window->register_count_edit()->text(), QStringLiteral("200"));
    }

    window->ip_address_edit()->setText(QStringLiteral("127.0.0.1"));
    window->ip_port_edit()->setText(server.port_text());
    window->connect_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));
    // A negative start register is out of range and is not clamped, and no request reaches the
    // server.
    window->start_register_edit()->setText(QStringLiteral("-1"));
    window->register_count_edit()->setText(QStringLiteral("2"));
    window->write_button()->click();
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Start register or count out of range"));
    EXPECT_EQ(window->register_box(0)->text(), QStringLiteral("-5"));
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(modbus_window_test, manual_panel_writes_and_reads_the_servers_registers)
{
    test::modbus_server_process server;
    ASSERT_GT(server.port(), 0);
    open().present();
    window->ip_address_edit()->setText(QStringLiteral("127.0.0.1"));
    window->ip_port_edit()->setText(server.port_text());

    // Reading before connecting is refused.
    window->read_button()->click();
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Device not connected via TCP/IP"));
    window->connect_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Connected")));

    window->start_register_edit()->setText(QStringLiteral("500"));
    window->register_count_edit()->setText(QStringLiteral("3"));
    window->register_box(0)->setText(QStringLiteral("11"));
    window->register_box(1)->setText(QStringLiteral("-5"));
    // -5 is written as 65535 and 13.5 is rounded to 14, and the boxes then show the values that
    // went out.
    window->register_box(2)->setText(QStringLiteral("13.5"));
    window->write_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Registers written")));
    EXPECT_EQ(window->register_box(1)->text(), QStringLiteral("65535"));
    EXPECT_EQ(window->register_box(2)->text(), QStringLiteral("14"));
    // The server's registers 500 to 502 hold what the boxes showed.
    EXPECT_EQ(server.read_registers(500, 3), (std::vector<std::uint16_t>{11, 65535, 14}));
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Registers written"));

    window->start_register_edit()->setText(QStringLiteral("501"));
    window->register_count_edit()->setText(QStringLiteral("2"));
    window->read_button()->click();
    ASSERT_TRUE(wait_status(QStringLiteral("Registers read")));
    EXPECT_EQ(status_colour_shown(), QColor(Qt::green));
    // Read values come with a leading blank. Boxes past the count read show five asterisks, the
    // last box, 122, included.
    EXPECT_EQ(window->register_box(0)->text(), QStringLiteral(" 65535"));
    EXPECT_EQ(window->register_box(1)->text(), QStringLiteral(" 14"));
    EXPECT_EQ(window->register_box(2)->text(), QStringLiteral("*****"));
    EXPECT_EQ(window->register_box(122)->text(), QStringLiteral("*****"));

    window->start_register_edit()->setText(QStringLiteral("70000"));
    window->register_count_edit()->setText(QStringLiteral("200"));
    window->read_button()->click();
    // Unlike a refused request, a read that goes out clamps the boxes first: 70000 becomes 65410
    // and 200 becomes 123.
    EXPECT_EQ(window->start_register_edit()->text(), QStringLiteral("65410"));
    EXPECT_EQ(window->register_count_edit()->text(), QStringLiteral("123"));
    // Waits for the reply itself, not a status text, before reading the last box.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.request_outstanding(); }, kWaitMs));
    EXPECT_EQ(window->register_box(122)->text(), QStringLiteral(" 0"));
    // The last request the server saw carried the clamped start and count.
    EXPECT_EQ(server.requests().last(), QStringLiteral("3 65410 123"));

    window->disconnect_button()->click();
    // Disconnecting returns the status to Disconnected on red.
    EXPECT_EQ(window->status_field()->text(), QStringLiteral("Disconnected"));
    EXPECT_EQ(status_colour_shown(), QColor(Qt::red));
}

} // namespace
} // namespace vesk
