// Each settings key as its window writes it, as the file then holds it and as
// the next start reads it.

#include "core/settings_store.h"
#include "core/settings_view.h"
#include "core/stop_password.h"
#include "platform/port_map.h"
#include "ui/dialogs/client_link.h"
#include "ui/dialogs/dialog_fakes.h"
#include "ui/dialogs/display_settings_dialog.h"
#include "ui/dialogs/modbus_window.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/dialogs/stop_gate_driver.h"
#include "ui/dialogs/up_down.h"
#include "ui/logic/manual_panel.h"
#include "ui/logic/view_options.h"
#include "ui/logic/window_state.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

using namespace vesk;
using namespace vesk::test;
using namespace std::chrono_literals;

namespace {

// The file before the window writes: three sensors and the keys the setup
// dialog saves; no Modbus keys, so that the Modbus window adds its own spelling.
const QByteArray kStored =
    "[Vesk-Logger_4]\r\n"
    "upd_periode= 500\r\ncmd_periode=40\r\nmax_sensors= 3\r\n"
    "scale_polar_a= 1\r\nscale_polar_t= 1\r\nadc_offset=479\r\nzyl_speed_range=1\r\nlog_mode= 0\r\n"
    "xy_tmv= 0\r\nxy_theff= 0\r\nxy_theff_AC= 0\r\nxy_tha= 0\r\nautostart=01\r\n"
    "comport 1= 1\r\nlocation 1=Port engine\r\ntypecode 1=6L32\r\nlogpath 1=/data/one/\r\n"
    "comport 2= 12\r\nlocation 2=Stbd engine\r\ntypecode 2=6L32\r\nlogpath 2=/data/two/\r\n"
    "text_almrel1 2=Alarmrel 1\r\ntext_almrel2 2=Alarmrel 2\r\ntstsig_visible 2= 0\r\n"
    "comport 3= 7\r\nlocation 3=Aux engine\r\n"
    "speedbar_mode= 0\r\neventfile_ena= 0\r\nevtpath=/data/events/\r\n";

// The stop password the passwd row sets; the next start must accept it through passwd_matches
// against the stored text.
constexpr const char* kPassword = "alt";

// What the next start reads: the model and the stop password handed on.
struct next_start {
    // Filled by var_load from the file alone, so it shows only what was written, not what the
    // windows still hold in memory.
    model m;
    // The stored password text var_load hands to the view; it also fills %1 in the expected passwd
    // line.
    QString password;
};

// The view that view_options drives here: every chart reads as running and every call is dropped,
// so only the settings write is observed.
struct ignoring_view_options final : view_options_view {
    bool chart_paused(int) const override { return false; }
    void set_chart_paused(int, bool) override {}
    QString time_span_caption(int) const override { return {}; }
    void set_chart_time_axis(int, double, double) override {}
    void set_thermo_look(int, const thermo_look&) override {}
};

// The windows that write settings, each opened on first use over one model
// and one settings file, as the running program has them.
class settings_windows {
public:
    // Store and port map both live under the temporary folder; the store's file is the same path
    // the fixture's ini() writes and rereads.
    explicit settings_windows(const QTemporaryDir& dir)
        : store(dir.filePath(QStringLiteral("Vesk-Logger_4.ini")))
        , ports(dir.path(), dir.filePath(QStringLiteral("dev")))
    {
    }

    // Built on first use and then reused, so an edit and the OK press in one row reach the same
    // dialog, wired through setup_deps to the shared model, store, boxes, ports and picker.
    setup_dialog& setup()
    {
        if (!setup_)
            setup_ = std::make_unique<setup_dialog>(setup_deps{m, m, store, boxes, ports, picker, windows, view});
        return *setup_;
    }
    display_settings_dialog& display()
    {
        if (!display_)
            display_ = std::make_unique<display_settings_dialog>(m, m, store, boxes);
        return *display_;
    }
    modbus_window& modbus()
    {
        if (!modbus_)
            modbus_ =
                std::make_unique<modbus_window>(modbus_window_deps{m, store, client, link, panel, boxes, cycle_timer});
        return *modbus_;
    }
    view_options& main_window_views()
    {
        if (!views_)
            views_ = std::make_unique<view_options>(m, store, thermo_view, boxes);
        return *views_;
    }
    // Runs the password dialog as a user would: old entry, new entry twice, then OK; an ASSERT
    // only leaves this helper, and the test then sees the fatal failure.
    void change_password(const QString& entry)
    {
        password_dialog d(store, boxes);
        // No password is set: the empty old entry, typed after another one, is right.
        d.old_password_edit()->setText(QStringLiteral("?"));
        // Clearing after "?" turns the empty old entry into an edit the dialog checks, as the
        // comment above requires.
        d.old_password_edit()->setText(QString());
        ASSERT_TRUE(wait_for_check(d));
        d.new_password_edit()->setText(entry);
        d.repeat_password_edit()->setText(entry);
        // OK must be enabled before the click, so a refused entry fails here instead of leaving
        // the file unchanged unnoticed.
        ASSERT_TRUE(d.ok_button()->isEnabled());
        d.ok_button()->click();
    }
    // An entry typed into the file by hand.
    void hand_edit(const char* key, const char* value)
    {
        // Writes straight through the store, past every window, so a row can check what a start-up
        // does with a value no window wrote.
        ASSERT_TRUE(store.write_ini(QLatin1String(key), QLatin1String(value)));
    }
    // Replaces the whole model with what the file now holds, as a fresh start does; anything set
    // on m beforehand, such as serial_ports, is lost.
    void start_up() { m = loaded_settings(store.path()); }

    // The one model every window and the manual panel are built over; start_up overwrites it in
    // place.
    model m;
    window_state windows;
    settings_store store;
    // Records every message box text; the test requires it to stay empty after each edit.
    recording_boxes boxes;
    port_map ports;
    scripted_picker picker{windows};
    recording_setup_view view;
    modbus_client client{{20s, 20s, 40s}};
    // Built over the client above, so it must be declared after it.
    test::client_link link{client};
    manual_panel panel{m};
    interval_timer cycle_timer;
    ignoring_view_options thermo_view;

private:
    // Declared last, so destroyed first, before the model, store, client and timer the windows
    // were built over.
    std::unique_ptr<setup_dialog> setup_;
    std::unique_ptr<display_settings_dialog> display_;
    std::unique_ptr<modbus_window> modbus_;
    std::unique_ptr<view_options> views_;
};

// Turns a loaded field into the text the table compares: strings pass through, bools give "true"
// or "false", numbers go through QString::number, so a double 0.03 reads "0.03" and 2 reads "2".
template <typename T>
QString as_text(const T& v)
{
    if constexpr (std::is_same_v<T, QString>)
        return v;
    else if constexpr (std::is_same_v<T, bool>)
        return v ? QStringLiteral("true") : QStringLiteral("false");
    else
        return QString::number(v);
}

// One row per settings key: how a window changes it, the exact line the file must then hold and
// what a fresh load reads back.
struct round_trip {
    // Also the gtest instance name, so it holds only letters, digits and underscores, e.g.
    // comport_2 for the file key "comport 2".
    const char* name;
    // Drives the windows; an ASSERT inside only returns from the lambda, which is why the test
    // checks HasFatalFailure afterwards.
    void (*edit)(settings_windows&);
    // The line the file holds afterwards; %1 stands for the value the next
    // start reads, where the window makes it anew each time (a salted hash).
    const char* entry;
    // The value the next start reads: neither what the file held before nor
    // what a missing key gives, so that a write under another key shows.
    QString (*loaded)(const next_start&);
    const char* value;
};

// Lets gtest print a failing row by its name instead of its raw bytes.
void PrintTo(const round_trip& c, std::ostream* os) { *os << c.name; }

// Pressing OK with nothing changed still rewrites the keys the setup dialog owns: stored
// "cmd_periode=40" comes back as "cmd_periode= 40" and "autostart=01" as "autostart=1".
void setup_ok(settings_windows& w) { w.setup().ok_button()->click(); }
// The member pointer picks one edit box of setup row 1, which the file keys with suffix 2 and the
// model holds as sensor_setup[1].
void setup_row_text(settings_windows& w, QLineEdit* setup_dialog::row_controls::*box, const char* text)
{
    (w.setup().row(1).*box)->setText(QLatin1String(text));
    setup_ok(w);
}
// Types into one Modbus box and presses Save; kStored has no Modbus keys, so the file gets the
// window's own spelling, e.g. IPPort or IpenaTRS, which the entry must match byte for byte.
void modbus_box(settings_windows& w, QLineEdit* (modbus_window::*box)() const, const char* text)
{
    (w.modbus().*box)()->setText(QLatin1String(text));
    w.modbus().save_button()->click();
}
void modbus_check(settings_windows& w, QCheckBox* (modbus_window::*check)() const)
{
    (w.modbus().*check)()->click();
    w.modbus().save_button()->click();
}
// Items 0 to 3 are xy_tmv, xy_theff, xy_theff_AC and xy_tha; kStored has each at 0, so one trigger
// writes 1.
void chart_item(settings_windows& w, int item) { w.setup().chart_menu_item(item)->trigger(); }

// Each expected value differs from kStored and from a missing key: upd_periode was 500 and refresh
// option 0 writes 100; max_sensors steps down from 3 to 2.
const round_trip kRoundTrips[] = {
    {"upd_periode",
     [](settings_windows& w) {
         w.display().refresh_option(0)->click();
         w.display().ok_button()->click();
     },
     "upd_periode= 100", [](const next_start& n) { return as_text(n.m.upd_periode); }, "100"},
    {"cmd_periode", setup_ok, "cmd_periode= 40", [](const next_start& n) { return as_text(n.m.cmd_periode); }, "40"},
    {"max_sensors",
     [](settings_windows& w) {
         w.setup().sensor_count_arrows()->step_down();
         setup_ok(w);
     },
     "max_sensors= 2", [](const next_start& n) { return as_text(n.m.max_sensors); }, "2"},
    {"scale_polar_a",
     [](settings_windows& w) {
         // Angle scale option 7 is written as ".03", with no leading zero, and loads as 0.03.
         w.display().angle_scale_option(7)->click();
         w.display().ok_button()->click();
     },
     "scale_polar_a= .03", [](const next_start& n) { return as_text(n.m.scale_polar_a); }, "0.03"},
    {"scale_polar_t",
     [](settings_windows& w) {
         w.display().thermo_scale_option(4)->click();
         w.display().ok_button()->click();
     },
     "scale_polar_t= .5", [](const next_start& n) { return as_text(n.m.scale_polar_t); }, "0.5"},
    {"adc_offset",
     [](settings_windows& w) {
         // The hand-typed 521 does not survive: the row expects the file and the next load to hold
         // 479 after the start-up.
         w.hand_edit("adc_offset", "521");
         w.start_up();
     },
     "adc_offset=479", [](const next_start& n) { return as_text(n.m.adc_offset); }, "479"},
    {"zyl_speed_range",
     [](settings_windows& w) {
         // Likewise the 0 typed here is expected back as 1 after the start-up.
         w.hand_edit("zyl_speed_range", "0");
         w.start_up();
     },
     "zyl_speed_range=1", [](const next_start& n) { return as_text(n.m.cylinder_speed_range); }, "1"},
    {"log_mode",
     [](settings_windows& w) {
         w.display().log_period_option(0)->click();
         w.display().ok_button()->click();
     },
     "log_mode= 1", [](const next_start& n) { return as_text(n.m.log_mode); }, "1"},
    {"xy_tmv", [](settings_windows& w) { chart_item(w, 0); }, "xy_tmv= 1",
     [](const next_start& n) { return as_text(n.m.xy_tmv); }, "1"},
    {"xy_theff", [](settings_windows& w) { chart_item(w, 1); }, "xy_theff= 1",
     [](const next_start& n) { return as_text(n.m.xy_theff); }, "1"},
    {"xy_theff_AC", [](settings_windows& w) { chart_item(w, 2); }, "xy_theff_AC= 1",
     [](const next_start& n) { return as_text(n.m.xy_theff_AC); }, "1"},
    {"xy_tha", [](settings_windows& w) { chart_item(w, 3); }, "xy_tha= 1",
     [](const next_start& n) { return as_text(n.m.xy_tha); }, "1"},
    {"passwd", [](settings_windows& w) { w.change_password(QLatin1String(kPassword)); }, "passwd=%1",
     [](const next_start& n) { return as_text(passwd_matches(QLatin1String(kPassword), n.password)); }, "true"},
    {"autostart", setup_ok, "autostart=1", [](const next_start& n) { return as_text(n.m.autostart); }, "true"},
    {"comport_2",
     [](settings_windows& w) {
         // COM3 is accepted only because SetUp lists 3 among serial_ports; the commit must succeed
         // before OK writes "comport 2= 3".
         w.setup().row(1).port_list->setEditText(QStringLiteral("COM3"));
         ASSERT_TRUE(w.setup().commit_port_list(1));
         setup_ok(w);
     },
     "comport 2= 3", [](const next_start& n) { return as_text(n.m.comport[1]); }, "3"},
    {"location_2", [](settings_windows& w) { setup_row_text(w, &setup_dialog::row_controls::location_edit, "Aft"); },
     "location 2=Aft", [](const next_start& n) { return as_text(n.m.sensor_setup[1].location); }, "Aft"},
    {"typecode_2", [](settings_windows& w) { setup_row_text(w, &setup_dialog::row_controls::type_code_edit, "8L48"); },
     "typecode 2=8L48", [](const next_start& n) { return as_text(n.m.sensor_setup[1].typecode); }, "8L48"},
    {"logpath_2",
     [](settings_windows& w) { setup_row_text(w, &setup_dialog::row_controls::log_path_edit, "/data/aft"); },
     "logpath 2=/data/aft/", [](const next_start& n) { return as_text(n.m.sensor_setup[1].logpath); }, "/data/aft/"},
    {"text_almrel1_2",
     [](settings_windows& w) { setup_row_text(w, &setup_dialog::row_controls::alarm_relay1_edit, "Slow"); },
     "text_almrel1 2=Slow", [](const next_start& n) { return as_text(n.m.sensor_setup[1].text_almrel1); }, "Slow"},
    {"text_almrel2_2",
     [](settings_windows& w) { setup_row_text(w, &setup_dialog::row_controls::alarm_relay2_edit, "Stop"); },
     "text_almrel2 2=Stop", [](const next_start& n) { return as_text(n.m.sensor_setup[1].text_almrel2); }, "Stop"},
    {"tstsig_visible_2",
     [](settings_windows& w) {
         // The stored row has tstsig_visible 0, so one click turns it on.
         w.setup().row(1).test_signal_check->click();
         setup_ok(w);
     },
     "tstsig_visible 2= 1", [](const next_start& n) { return as_text(n.m.sensor_setup[1].tstsig_visible); }, "1"},
    {"th_dig_val_2", [](settings_windows& w) { w.main_window_views().switch_thermo_look(1); }, "th_dig_val 2= 1",
     [](const next_start& n) { return as_text(n.m.sensor_setup[1].th_dig_val); }, "1"},
    {"speedbar_mode",
     [](settings_windows& w) {
         w.setup().difference_order_option(1)->click();
         setup_ok(w);
     },
     "speedbar_mode= 1", [](const next_start& n) { return as_text(n.m.speedbar_mode); }, "1"},
    {"eventfile_ena",
     [](settings_windows& w) {
         w.setup().event_file_option(1)->click();
         setup_ok(w);
     },
     "eventfile_ena= 1", [](const next_start& n) { return as_text(n.m.eventfile_ena); }, "1"},
    {"evtpath",
     [](settings_windows& w) {
         w.setup().event_path_edit()->setText(QStringLiteral("/data/all/"));
         setup_ok(w);
     },
     "evtpath=/data/all/", [](const next_start& n) { return as_text(n.m.evtpath); }, "/data/all/"},
    {"IPAdr", [](settings_windows& w) { modbus_box(w, &modbus_window::ip_address_edit, "10.0.0.7"); }, "IPAdr=10.0.0.7",
     [](const next_start& n) { return as_text(n.m.IPAdr); }, "10.0.0.7"},
    {"IPport", [](settings_windows& w) { modbus_box(w, &modbus_window::ip_port_edit, "1502"); }, "IPPort=1502",
     [](const next_start& n) { return as_text(n.m.IPport); }, "1502"},
    {"REGBase", [](settings_windows& w) { modbus_box(w, &modbus_window::register_base_edit, "700"); }, "REGBase= 700",
     [](const next_start& n) { return as_text(n.m.REGBase); }, "700"},
    {"REGNumber", [](settings_windows& w) { modbus_box(w, &modbus_window::register_count_edit, "20"); }, "REGNumber=20",
     [](const next_start& n) { return as_text(n.m.REGNumber); }, "20"},
    {"IPAutoC", [](settings_windows& w) { modbus_check(w, &modbus_window::auto_connection_check); }, "IPAutoC= 1",
     [](const next_start& n) { return as_text(n.m.IPAutoC); }, "1"},
    {"IPenaTRS", [](settings_windows& w) { modbus_check(w, &modbus_window::linear_data_check); }, "IpenaTRS= 1",
     [](const next_start& n) { return as_text(n.m.IPenaTRS); }, "1"},
    {"IPpolar", [](settings_windows& w) { modbus_check(w, &modbus_window::differential_data_check); }, "Ippolar= 1",
     [](const next_start& n) { return as_text(n.m.IPpolar); }, "1"},
    {"IPsysstat", [](settings_windows& w) { modbus_check(w, &modbus_window::system_status_check); }, "Ipsysstat= 1",
     [](const next_start& n) { return as_text(n.m.IPsysstat); }, "1"},
    {"Sendbase", [](settings_windows& w) { modbus_box(w, &modbus_window::start_register_edit, "40"); }, "Sendbase=40",
     [](const next_start& n) { return as_text(n.m.Sendbase); }, "40"},
    {"REGView", [](settings_windows& w) { w.modbus().register_view_action()->trigger(); }, "REGView= 1",
     [](const next_start& n) { return as_text(n.m.REGView); }, "1"},
    {"IPRefresh", [](settings_windows& w) { w.modbus().refresh_item(2)->trigger(); }, "IPRefresh= 2",
     [](const next_start& n) { return as_text(n.m.IPRefresh); }, "2"},
};

// Each row runs on its own fixture: a fresh temporary folder, file and set of windows.
class settings_key_round_trip : public ::testing::TestWithParam<round_trip> {
protected:
    // Writes kStored byte for byte, CRLF lines included, then loads it as a start would.
    void SetUp() override
    {
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kStored);
        f.close();
        windows.start_up();
        // Set after start_up because start_up replaces the model; 3 must be listed for the
        // comport_2 row.
        windows.m.serial_ports = {1, 3, 12};
    }
    QString ini() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    // Reads the file through a new store into a new model, as the next start would, apart from the
    // windows' model.
    next_start next() const
    {
        // Only set_stop_password keeps its argument; captions and the time-span choice are
        // dropped.
        struct password_view final : settings_view {
            void set_time_span_captions(const QStringList&) override {}
            void select_time_span(int) override {}
            void set_stop_password(const QString& stored) override { password = stored; }
            QString password;
        } view;
        next_start n;
        settings_store s(ini());
        var_load(n.m, s, view);
        n.password = view.password;
        return n;
    }

    QTemporaryDir dir;
    // Declared after dir, so the folder exists when the store and port map take paths in it, and
    // destroyed before the folder is removed.
    settings_windows windows{dir};
};

} // namespace

TEST_P(settings_key_round_trip, the_window_writes_it_the_file_holds_it_and_the_next_start_reads_it)
{
    const round_trip& c = GetParam();
    c.edit(windows);
    // A fatal failure inside edit only returned from the helper; stop here so the file checks
    // never run on a half-done edit.
    ASSERT_FALSE(HasFatalFailure());
    // Any message box means a window refused or reported something; its texts are printed on
    // failure.
    EXPECT_TRUE(windows.boxes.texts.isEmpty()) << windows.boxes.texts.join(u'\n').toStdString();

    const next_start n = next();
    QString entry = QLatin1String(c.entry);
    // Only the passwd row has %1: the hash is salted anew on each write, so the expected line
    // takes the stored value from the same load.
    if (entry.contains(QLatin1String("%1")))
        entry = entry.arg(n.password);
    const QByteArray file = file_bytes(ini());
    // CRLF on both sides makes the entry match whole lines only, so "REGBase= 700" cannot match
    // inside a longer line; every key line follows at least the section header's CRLF.
    EXPECT_TRUE(file.contains("\r\n" + entry.toUtf8() + "\r\n")) << file.toStdString();
    EXPECT_EQ(c.loaded(n), QLatin1String(c.value));
}

// Names each instance after the row's name field.
INSTANTIATE_TEST_SUITE_P(dialogs, settings_key_round_trip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });
