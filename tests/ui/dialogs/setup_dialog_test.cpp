/*
 * Tests the sensor setup dialog against a real settings file in a temporary folder. Each test
 * writes a known file, loads a model from it and opens the dialog with recording fakes for message
 * boxes, the folder picker and the main-window view. It then drives the widgets and checks four
 * things: the widgets, the model, the rewritten file bytes and the calls the view recorded. The
 * fixture passes the same model m as both of the first two dependencies, so whatever the dialog
 * applies is visible to the test through m. Parameterized suites cover sensor counts, control
 * characters, folder spelling, port texts, keyboard commits, edits that act at once, picker
 * results and the autostart box.
 */
#include "core/settings_store.h"
#include "platform/port_map.h"
#include "support/named_rows.h"
#include "ui/dialogs/dialog_fakes.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/dialogs/up_down.h"
#include "ui/logic/window_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

using namespace vesk;
using namespace vesk::test;

namespace {

// What the settings file holds before the operator opens the dialog: four
// sensors stored, of which `max_sensors` are configured.
const QByteArray kStoredSettings =
    "[Vesk-Logger_4]\r\n"
    "upd_periode= 500\r\n"
    "cmd_periode= 0\r\n"
    "max_sensors= 3\r\n"
    "adc_offset=479\r\n"
    "zyl_speed_range=1\r\n"
    "xy_tmv= 1\r\nxy_theff= 1\r\nxy_theff_AC= 1\r\nxy_tha= 1\r\n"
    "autostart=0\r\n"
    "comport 1= 1\r\nlocation 1=Port engine\r\ntypecode 1=6L32\r\nlogpath 1=/data/one/\r\n"
    "text_almrel1 1=Slowdown\r\ntext_almrel2 1=Shutdown\r\ntstsig_visible 1= 0\r\n"
    "comport 2= 12\r\nlocation 2=Stbd engine\r\ntypecode 2=6L32\r\nlogpath 2=/data/two/\r\n"
    "text_almrel1 2=Alarmrel 1\r\ntext_almrel2 2=Alarmrel 2\r\ntstsig_visible 2= 1\r\n"
    "comport 3= 7\r\nlocation 3=Aux engine\r\ntypecode 3=4L20\r\nlogpath 3=/data/three/\r\n"
    "text_almrel1 3=Relay A\r\ntext_almrel2 3=Relay B\r\ntstsig_visible 3= 0\r\n"
    "comport 4= 2\r\nlocation 4=Spare\r\ntypecode 4=none\r\nlogpath 4=/data/four/\r\n"
    "text_almrel1 4=R1\r\ntext_almrel2 4=R2\r\ntstsig_visible 4= 0\r\n"
    "speedbar_mode= 1\r\neventfile_ena= 1\r\nevtpath=/data/events/\r\n";

// The tests compare this text in full with the status-bar call that the view records after OK
// changes the sensor count, so any rewording in the dialog must be made here too.
const QString kCountAtNextStart = QStringLiteral("The number of sensors takes effect at the next start");

// Fixture shared by every suite. Members are built in declaration order: dir comes first because
// store, ports and the ini() path all read from it in their initializers. Moving dir below them
// would build them from a folder that does not exist yet.
class setup_dialog_test : public ::testing::Test {
protected:
    // Every test starts from kStoredSettings with three configured sensors. Parameterized tests
    // may call store_settings again to replace the file and reload m.
    void SetUp() override { store_settings(kStoredSettings); }

    // The file name matches the section header and the message-box title that the tests expect.
    QString ini() const { return dir.filePath(QStringLiteral("Vesk-Logger_4.ini")); }
    // Rewrites the settings file and reloads m from it, so m starts as the program would see it at
    // start-up. For example, max_sensors 0 turns "max_sensors= 3" into "max_sensors= 0". The
    // ASSERT only returns from this helper, so the test body still runs after a failed write.
    void store_settings(QByteArray content, int max_sensors = 3)
    {
        // The replace needs the exact spelling with one space. Content spelled another way keeps
        // its own count, and the argument is then ignored.
        content.replace("max_sensors= 3", "max_sensors= " + QByteArray::number(max_sensors));
        QFile f(ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        // The model is loaded from the file, so it holds only what the loader reads, not what the
        // test later puts into m.
        m = loaded_settings(ini());
        // These are the ports the lists offer. Sensor 2's stored 12 is listed and selected at
        // index 2, but sensor 3's stored 7 is not listed, which the no-selection test relies on.
        m.serial_ports = {1, 3, 12};
    }
    // Raw bytes, so the tests compare CRLF line ends, spacing and key order exactly.
    QByteArray file() const { return file_bytes(ini()); }
    model reloaded() const { return loaded_settings(ini()); }
    // Builds a fresh dialog on each call from the same model, store and fakes. A second dialog
    // therefore sees what an earlier one applied to m or saved to the file.
    std::unique_ptr<setup_dialog> open()
    {
        return std::make_unique<setup_dialog>(setup_deps{m, m, store, boxes, ports, picker, windows, view});
    }

    QTemporaryDir dir;
    model m;
    window_state windows;
    // Writes to the same path that store_settings fills, so OK rewrites the file that the test
    // then reads back.
    settings_store store{ini()};
    // Records the text, icon and title of each message box the dialog raises, so the tests count
    // refusals instead of blocking on a modal box.
    recording_boxes boxes;
    port_map ports{dir.path(), dir.filePath(QStringLiteral("dev"))};
    // The tests set its folder before a browse click; a null folder stands for the picker being
    // closed without OK.
    scripted_picker picker{windows};
    // Records each call the dialog makes to the main window as a text, in order, such as
    // "start_channel 2 hidden".
    recording_setup_view view;
};

// True only if all eight controls of the row are enabled. row_disabled needs all eight disabled,
// so a row with a mix of states fails both, and tests check each state directly rather than
// negating the other.
bool row_enabled(const setup_dialog::row_controls& r)
{
    return r.port_list->isEnabled() && r.alarm_relay1_edit->isEnabled() && r.alarm_relay2_edit->isEnabled() &&
           r.location_edit->isEnabled() && r.type_code_edit->isEnabled() && r.log_path_edit->isEnabled() &&
           r.log_path_button->isEnabled() && r.test_signal_check->isEnabled();
}

bool row_disabled(const setup_dialog::row_controls& r)
{
    return !r.port_list->isEnabled() && !r.alarm_relay1_edit->isEnabled() && !r.alarm_relay2_edit->isEnabled() &&
           !r.location_edit->isEnabled() && !r.type_code_edit->isEnabled() && !r.log_path_edit->isEnabled() &&
           !r.log_path_button->isEnabled() && !r.test_signal_check->isEnabled();
}

} // namespace

namespace {

// count is the stored max_sensors, count_text the expected text of the count box, and spinner the
// value the arrows report. With 0 sensors the box shows "0" while the arrows report 1.
struct count_case {
    const char* name;
    int count;
    const char* count_text;
    int spinner;
    // Prints only the case name, so a failure names the case instead of dumping the struct's
    // bytes.
    friend void PrintTo(const count_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_counts : public setup_dialog_test, public ::testing::WithParamInterface<count_case> {};

} // namespace

// Configured rows are enabled, offer the three listed ports and name their tab "n : location".
// Every other row is locked, has an empty list and an empty location, and its tab reads "No
// sensor" and is disabled. Tab 0 is the settings tab, so row i lives on tab i + 1.
TEST_P(setup_dialog_counts, opens_with_the_configured_rows_filled_and_the_others_empty_and_locked)
{
    const count_case& c = GetParam();
    // Replaces the file the fixture wrote, so the dialog opens with this case's count.
    store_settings(kStoredSettings, c.count);
    auto d = open();
    EXPECT_EQ(d->sensor_count_edit()->text(), QLatin1String(c.count_text));
    EXPECT_EQ(d->sensor_count_arrows()->value(), c.spinner);
    EXPECT_EQ(d->num_sensors(), c.count);
    EXPECT_EQ(d->tab_widget()->currentIndex(), 0);
    EXPECT_TRUE(d->settings_frame()->isEnabled());
    for (int i = 0; i < kSensorCount; ++i) {
        const auto& r = d->row(i);
        if (i < c.count) {
            EXPECT_TRUE(row_enabled(r)) << "row " << i;
            EXPECT_EQ(r.port_list->count(), 3) << "row " << i;
            EXPECT_EQ(r.location_edit->text(), m.sensor_setup[i].location) << "row " << i;
            // For example, row 0 is on tab 1, which reads "1 : Port engine".
            EXPECT_EQ(d->tab_widget()->tabText(i + 1), QString::number(i + 1) + " : " + m.sensor_setup[i].location);
        } else {
            EXPECT_TRUE(row_disabled(r)) << "row " << i;
            EXPECT_EQ(r.port_list->count(), 0) << "row " << i;
            EXPECT_EQ(r.location_edit->text(), "") << "row " << i;
            EXPECT_EQ(d->tab_widget()->tabText(i + 1), "No sensor") << "row " << i;
            EXPECT_FALSE(d->tab_widget()->isTabEnabled(i + 1)) << "row " << i;
        }
    }
}

// Covers no sensor, one sensor, the default three, and four, which configures every sensor the
// file stores.
INSTANTIATE_TEST_SUITE_P(sensors, setup_dialog_counts,
                         ::testing::Values(count_case{"none_configured", 0, "0", 1},
                                           count_case{"one_sensor", 1, "1", 1}, count_case{"three_sensors", 3, "3", 3},
                                           count_case{"four_sensors", 4, "4", 4}),
                         row_name{});

// Row 1 is sensor 2: its list holds COM1, COM3 and COM12 in serial_ports order, and its stored 12
// selects the third entry. Option index 1 of the event-file and difference-order choices matches
// eventfile_ena= 1 and speedbar_mode= 1.
TEST_F(setup_dialog_test, a_row_shows_the_stored_port_texts_and_test_signal_box)
{
    auto d = open();
    const auto& r = d->row(1);
    EXPECT_EQ(r.port_list->itemText(0), "COM1");
    EXPECT_EQ(r.port_list->itemText(2), "COM12");
    EXPECT_EQ(r.port_list->currentText(), "COM12");
    EXPECT_EQ(r.type_code_edit->text(), "6L32");
    EXPECT_EQ(r.log_path_edit->text(), "/data/two/");
    EXPECT_EQ(r.alarm_relay1_edit->text(), "Alarmrel 1");
    EXPECT_TRUE(r.test_signal_check->isChecked());
    EXPECT_FALSE(d->row(0).test_signal_check->isChecked());
    EXPECT_TRUE(d->event_file_option(1)->isChecked());
    EXPECT_TRUE(d->difference_order_option(1)->isChecked());
    EXPECT_EQ(d->event_path_edit()->text(), "/data/events/");
}

// With no ports listed, the configured rows stay enabled with empty lists. OK still writes their
// texts, but each stored port survives because a port changes only when its list is committed.
TEST_F(setup_dialog_test, without_a_port_list_the_rows_still_show_and_keep_their_stored_texts)
{
    m.serial_ports.clear();
    auto d = open();
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(row_enabled(d->row(i))) << i;
        EXPECT_EQ(d->row(i).port_list->count(), 0) << i;
    }
    EXPECT_EQ(d->row(2).alarm_relay2_edit->text(), "Relay B");
    d->ok_button()->click();
    EXPECT_TRUE(file().contains("text_almrel2 3=Relay B\r\n"));
    EXPECT_TRUE(file().contains("comport 3= 7\r\n")) << "the stored port stays until the list is left";
}

// A settings file without sensors shows 0: its first step up is one sensor.
TEST_F(setup_dialog_test, from_no_sensor_the_upper_arrow_gives_one_and_the_lower_leaves_none)
{
    // Step down at 0 stays at 0, and the first step up gives 1, not 2, even though the arrows
    // report 1 while the box shows 0.
    store_settings(kStoredSettings, 0);
    auto d = open();
    ASSERT_EQ(d->sensor_count_edit()->text(), "0");
    d->sensor_count_arrows()->step_down();
    EXPECT_EQ(d->sensor_count_edit()->text(), "0");
    d->sensor_count_arrows()->step_up();
    EXPECT_EQ(d->sensor_count_edit()->text(), "1");
    EXPECT_TRUE(row_enabled(d->row(0)));
    EXPECT_TRUE(row_disabled(d->row(1)));
    d->sensor_count_arrows()->step_up();
    EXPECT_EQ(d->sensor_count_edit()->text(), "2");
}

// Lowering the count to 2 locks row 2 but keeps its texts, and empties its port list. OK still
// copies the row into m and writes location 3 and comport 3, so the file keeps the sensor's keys
// for a later raise.
TEST_F(setup_dialog_test, lowering_the_count_keeps_the_dropped_row_whose_keys_the_file_keeps)
{
    auto d = open();
    d->sensor_count_arrows()->step_down();
    EXPECT_EQ(d->sensor_count_edit()->text(), "2");
    const auto& r = d->row(2);
    EXPECT_TRUE(row_disabled(r));
    EXPECT_EQ(r.location_edit->text(), "Aux engine");
    EXPECT_EQ(r.port_list->count(), 0);

    d->ok_button()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m.max_sensors, 2);
    EXPECT_EQ(m.sensor_setup[2].location, "Aux engine") << "OK copies every row, configured or not";
    EXPECT_TRUE(file().contains("max_sensors= 2\r\n"));
    EXPECT_TRUE(file().contains("location 3=Aux engine\r\n"));
    EXPECT_TRUE(file().contains("comport 3= 7\r\n"));
}

// The start-up reads only the configured sensors; raising the count must show
// what the file keeps for the others, and OK must not write empty texts and
// port 0 over them.
TEST_F(setup_dialog_test, raising_the_count_shows_the_stored_values_of_sensors_not_configured_at_start_up)
{
    // With two sensors configured, a first OK must leave the file byte for byte as it was. A
    // second dialog then raises the count to 3 and must fill row 2 from the file rather than from
    // m.
    store_settings(kStoredSettings, 2);
    const QByteArray before = file();
    {
        auto d = open();
        d->ok_button()->click();
        ASSERT_EQ(d->result(), QDialog::Accepted);
    }
    // The first dialog is destroyed at the closing brace above, before the file is compared.
    EXPECT_EQ(file(), before) << "sensors 3 and 4 are not written";

    auto again = open();
    again->sensor_count_arrows()->step_up();
    const auto& r = again->row(2);
    EXPECT_TRUE(row_enabled(r));
    EXPECT_EQ(r.location_edit->text(), "Aux engine");
    EXPECT_EQ(r.type_code_edit->text(), "4L20");
    EXPECT_EQ(r.log_path_edit->text(), "/data/three/");
    EXPECT_EQ(r.alarm_relay1_edit->text(), "Relay A");
    EXPECT_EQ(r.alarm_relay2_edit->text(), "Relay B");
    // 7 is not among the listed ports, yet the row keeps it, because the list has not been
    // committed.
    EXPECT_EQ(again->sel_comport(2), 7);
    again->ok_button()->click();
    ASSERT_EQ(again->result(), QDialog::Accepted);
    // The file matches the original exactly: max_sensors goes back to 3, and sensor 3's values are
    // rewritten as they were read.
    EXPECT_EQ(file(), kStoredSettings) << "sensor 3 is configured again with its stored values";
    EXPECT_EQ(m.sensor_setup[2].location, "Aux engine");
    EXPECT_EQ(m.comport[2], 7);
    EXPECT_EQ(m.sensor_setup[3].location, "") << "a row never shown is left as it was";
}

// Sensor 4 is not configured with the default count of 3, so OK must not copy its row over m, even
// though m differs from the file.
TEST_F(setup_dialog_test, ok_leaves_a_sensor_whose_row_it_did_not_show_as_it_was)
{
    m.sensor_setup[3].location = QStringLiteral("kept in memory");
    m.comport[3] = 9;
    auto d = open();
    d->ok_button()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m.sensor_setup[3].location, "kept in memory");
    EXPECT_EQ(m.comport[3], 9);
}

namespace {

// box returns the line edit under test from a dialog, and what is the field name that the refusal
// text must start with.
struct text_box_case {
    const char* name;
    QLineEdit* (*box)(setup_dialog&);
    const char* what;
    friend void PrintTo(const text_box_case& c, std::ostream* os) { *os << c.name; }
};

struct control_case {
    const char* name;
    QChar c;
    friend void PrintTo(const control_case& c, std::ostream* os) { *os << c.name; }
};

using text_with_control = std::tuple<text_box_case, control_case>;

class setup_dialog_controls : public setup_dialog_test, public ::testing::WithParamInterface<text_with_control> {};

} // namespace

// Other edits (the count, a location and autostart) are made before the bad text, so the test
// proves the refusal discards them all. Exactly one box is raised, it names the field and mentions
// a control character, and the dialog stays open. The file, m and the view stay untouched.
TEST_P(setup_dialog_controls, a_text_with_a_control_character_is_refused_and_nothing_is_saved_or_applied)
{
    const auto& [f, c] = GetParam();
    const model before = m;
    const QByteArray stored = file();
    auto d = open();
    // Shown so that isVisible can later tell a refused OK from one that closed the dialog.
    d->show();
    d->sensor_count_arrows()->step_down();
    d->row(0).location_edit->setText(QStringLiteral("Engine 1"));
    d->autostart_check()->click();
    // The control character sits between two letters, for example "a\tb", so trimming the ends
    // would not remove it.
    f.box(*d)->setText(QStringLiteral("a") + c.c + QStringLiteral("b"));
    ASSERT_TRUE(f.box(*d)->text().contains(c.c));
    d->ok_button()->click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].startsWith(QLatin1String(f.what))) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains(QLatin1String("control character")));
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(file(), stored);
    EXPECT_EQ(m.max_sensors, before.max_sensors);
    EXPECT_EQ(m.sensor_setup[0].location, before.sensor_setup[0].location);
    EXPECT_EQ(m.autostart, before.autostart);
    EXPECT_TRUE(view.calls.isEmpty());
}

// Combine crosses the six text boxes with the four characters, giving 24 cases.
INSTANTIATE_TEST_SUITE_P(
    texts, setup_dialog_controls,
    ::testing::Combine(
        ::testing::Values(text_box_case{"relay_1", [](setup_dialog& d) { return d.row(1).alarm_relay1_edit; },
                                        "Alarmrel 1 of Sensor 2"},
                          text_box_case{"relay_2", [](setup_dialog& d) { return d.row(0).alarm_relay2_edit; },
                                        "Alarmrel 2 of Sensor 1"},
                          text_box_case{"location", [](setup_dialog& d) { return d.row(2).location_edit; },
                                        "Sensor location of Sensor 3"},
                          text_box_case{"type_code", [](setup_dialog& d) { return d.row(0).type_code_edit; },
                                        "engine type code of Sensor 1"},
                          text_box_case{"log_folder", [](setup_dialog& d) { return d.row(1).log_path_edit; },
                                        "Logfile path of Sensor 2"},
                          text_box_case{"all_events_folder", [](setup_dialog& d) { return d.event_path_edit(); },
                                        "All events logfile path"}),
        ::testing::Values(control_case{"NUL", QChar(0)}, control_case{"CR", QChar(u'\r')},
                          control_case{"LF", QChar(u'\n')}, control_case{"TAB", QChar(u'\t')})),
    [](const ::testing::TestParamInfo<text_with_control>& info) {
        // Joins the two names, giving test names such as relay_1_NUL.
        return std::string(std::get<0>(info.param).name) + '_' + std::get<1>(info.param).name;
    });

// The store points into a folder that does not exist, so the save fails. Every kind of edit is
// made first: count, location, log folder, events folder, a committed port and autostart. None of
// them may reach m.
TEST_F(setup_dialog_test, ok_that_cannot_write_the_settings_file_applies_nothing)
{
    settings_store unwritable(dir.filePath(QStringLiteral("no such folder/Vesk-Logger_4.ini")));
    const model before = m;
    setup_dialog d(setup_deps{m, m, unwritable, boxes, ports, picker, windows, view});
    d.show();
    d.sensor_count_arrows()->step_down();
    d.row(0).location_edit->setText(QStringLiteral("Engine 1"));
    d.row(1).log_path_edit->setText(QStringLiteral("/elsewhere/"));
    d.event_path_edit()->setText(QStringLiteral("/elsewhere/"));
    d.row(0).port_list->setEditText(QStringLiteral("COM3"));
    // The dialog accepts COM3 into the row, so only the failed save can keep comport 0 out of m.
    ASSERT_TRUE(d.commit_port_list(0));
    d.autostart_check()->click();
    d.ok_button()->click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(m.max_sensors, before.max_sensors);
    EXPECT_EQ(m.comport, before.comport);
    EXPECT_EQ(m.sensor_setup[0].location, before.sensor_setup[0].location);
    EXPECT_EQ(m.sensor_setup[1].logpath, before.sensor_setup[1].logpath);
    EXPECT_EQ(m.evtpath, before.evtpath);
    EXPECT_EQ(m.autostart, before.autostart);
    EXPECT_TRUE(view.calls.isEmpty()) << "nor does the status bar hear of the count";
}

namespace {

// typed goes into both folder boxes, stored is the expected log folder of sensor 2, and boxes is
// the number of refusals expected.
struct folder_case {
    const char* name;
    QString typed;
    QString stored;
    int boxes;
    friend void PrintTo(const folder_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_folders : public setup_dialog_test, public ::testing::WithParamInterface<folder_case> {};

} // namespace

namespace {

// The home folder for the test's run, and the process's own again after it.
class home_set_to {
public:
    explicit home_set_to(const QByteArray& home) : kept_(qgetenv("HOME")), had_(qEnvironmentVariableIsSet("HOME"))
    {
        qputenv("HOME", home);
    }
    ~home_set_to()
    {
        if (had_)
            qputenv("HOME", kept_);
        else
            qunsetenv("HOME");
    }
    // Copying is deleted so that two objects never restore HOME twice.
    home_set_to(const home_set_to&) = delete;
    home_set_to& operator=(const home_set_to&) = delete;

private:
    QByteArray kept_;
    bool had_;
};

} // namespace

// One refusal is expected even though both boxes hold the same bad text, so OK stops at the first.
// The events folder is checked only when OK was accepted.
TEST_P(setup_dialog_folders, ok_saves_a_typed_folder_with_its_slash_and_its_home_folder_spelled_out)
{
    const folder_case& c = GetParam();
    // Fixes HOME so that expanded paths in the cases can be compared literally.
    const home_set_to home("/home/operator");
    auto d = open();
    d->row(1).log_path_edit->setText(c.typed);
    d->event_path_edit()->setText(c.typed);
    d->ok_button()->click();
    EXPECT_EQ(boxes.texts.size(), c.boxes);
    EXPECT_EQ(m.sensor_setup[1].logpath, c.stored);
    const model back = reloaded();
    EXPECT_EQ(back.sensor_setup[1].logpath, c.stored);
    if (!c.boxes) {
        EXPECT_EQ(m.evtpath, c.stored);
        EXPECT_EQ(back.evtpath, c.stored);
    }
}

// A slash is appended to every non-empty path, and only a leading "~" that stands alone or before
// "/" is expanded. For example, "~/vesk/logs" is saved as "/home/operator/vesk/logs/", while
// "~op/logs" and "vesk/~/logs" keep their tilde. In the last case the box holds exactly
// kProfileValueMaxChars characters, so the added slash would make one too many and the text is
// refused, leaving "/data/two/".
INSTANTIATE_TEST_SUITE_P(
    folders, setup_dialog_folders,
    ::testing::Values(
        folder_case{"without", QStringLiteral("/srv/logs"), QStringLiteral("/srv/logs/"), 0},
        folder_case{"with", QStringLiteral("/srv/logs/"), QStringLiteral("/srv/logs/"), 0},
        folder_case{"empty_the_working_folder", QString(), QString(), 0},
        folder_case{"relative", QStringLiteral("logs"), QStringLiteral("logs/"), 0},
        folder_case{"below_home", QStringLiteral("~/vesk/logs"), QStringLiteral("/home/operator/vesk/logs/"), 0},
        folder_case{"home", QStringLiteral("~"), QStringLiteral("/home/operator/"), 0},
        folder_case{"tilde_further_on", QStringLiteral("vesk/~/logs"), QStringLiteral("vesk/~/logs/"), 0},
        folder_case{"tilde_of_another_user", QStringLiteral("~op/logs"), QStringLiteral("~op/logs/"), 0},
        folder_case{"too_long_once_spelled_out", QStringLiteral("~/") + QString(60, u'x'), QStringLiteral("/data/two/"),
                    1},
        folder_case{"the_slash_would_not_fit", QStringLiteral("/") + QString(kProfileValueMaxChars - 1, u'x'),
                    QStringLiteral("/data/two/"), 1}),
    row_name{});

// Stored COM7 is not listed, so the list shows no entry, yet sel_comport still reports 7.
// Committing the empty list then stores 0.
TEST_F(setup_dialog_test, a_stored_port_the_machine_does_not_list_shows_no_selection)
{
    auto d = open();
    QComboBox* list = d->row(2).port_list; // COM7
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->currentText(), "");
    EXPECT_EQ(d->sel_comport(2), 7);
    EXPECT_TRUE(d->commit_port_list(2));
    EXPECT_EQ(d->sel_comport(2), 0) << "leaving the empty list stores port 0";
}

namespace {

// port is the expected sel_comport of row 1 after the commit; refused expects one box and the
// stored 12 kept.
struct port_text_case {
    const char* name;
    const char* text;
    std::int16_t port;
    bool refused;
    friend void PrintTo(const port_text_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_port_texts : public setup_dialog_test, public ::testing::WithParamInterface<port_text_case> {};

} // namespace

// commit_port_list returns false exactly when the text is refused, and a refused text is quoted in
// the box.
TEST_P(setup_dialog_port_texts, leaving_a_port_list_takes_the_number_it_names)
{
    const port_text_case& c = GetParam();
    auto d = open();
    QComboBox* list = d->row(1).port_list; // stored COM12
    list->setEditText(QLatin1String(c.text));
    EXPECT_EQ(d->commit_port_list(1), !c.refused);
    EXPECT_EQ(d->sel_comport(1), c.port);
    EXPECT_EQ(boxes.texts.size(), c.refused ? 1 : 0);
    if (c.refused) {
        EXPECT_TRUE(boxes.texts.value(0).contains(QLatin1String(c.text)));
        EXPECT_EQ(list->currentText(), "COM12") << "the list shows the port it keeps";
    }
}

// "serial" holds no number and gives 0 without a refusal. "COM2.5" gives 2, halving to even. 32767
// is the largest 16-bit port, while 32768 and larger are refused, keeping 12.
INSTANTIATE_TEST_SUITE_P(ports, setup_dialog_port_texts,
                         ::testing::Values(port_text_case{"listed_entry", "COM3", 3, false},
                                           port_text_case{"typed_port", "COM42", 42, false},
                                           port_text_case{"typed_without_number", "serial", 0, false},
                                           port_text_case{"halves_to_even", "COM2.5", 2, false},
                                           port_text_case{"largest_16_bit_port", "COM32767", 32767, false},
                                           port_text_case{"beyond_16_bits", "COM32768", 12, true},
                                           port_text_case{"far_beyond", "COM99999999999999999999", 12, true}),
                         row_name{});

// OK clicked while the list holds COM70000 raises one refusal, the dialog stays visible, and m
// keeps port 1.
TEST_F(setup_dialog_test, a_refused_port_keeps_ok_from_closing)
{
    auto d = open();
    d->show();
    // The window must be active so that the focus calls below take effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QComboBox* list = d->row(0).port_list;
    list->setFocus();
    list->setEditText(QStringLiteral("COM70000"));
    d->ok_button()->click();
    EXPECT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(m.comport[0], 1);
}

// OK pressed with Enter or Refresh from the keyboard takes no focus from the
// list; the list must be committed all the same.
namespace {

// press is how OK is reached from the focused list; comport is the port that m must hold
// afterwards.
struct press_case {
    const char* name;
    void (*press)(setup_dialog&);
    std::int16_t comport;
    friend void PrintTo(const press_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_commits : public setup_dialog_test, public ::testing::WithParamInterface<press_case> {};

} // namespace

// Each way of reaching OK must commit the typed COM5 without a refusal, except Refresh first,
// which discards it, so sensor 1 keeps its stored port 1.
TEST_P(setup_dialog_commits, a_port_list_is_committed_on_leaving_it_and_on_buttons_pressed_from_the_keyboard)
{
    const press_case& c = GetParam();
    auto d = open();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QComboBox* list = d->row(0).port_list;
    // A mouse focus reason makes this an ordinary focus, unlike the popup and window reasons that
    // another test uses to show no commit.
    list->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(list->hasFocus());
    list->setEditText(QStringLiteral("COM5"));
    c.press(*d);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(m.comport[0], c.comport);
    EXPECT_TRUE(boxes.texts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    presses, setup_dialog_commits,
    ::testing::Values(
        press_case{"focus_moves_on",
                   [](setup_dialog& d) {
                       // Tabbing to another box takes focus from the list, which commits it before
                       // OK.
                       d.row(1).alarm_relay1_edit->setFocus(Qt::TabFocusReason);
                       d.ok_button()->click();
                   },
                   5},
        press_case{"enter_for_ok", [](setup_dialog& d) { QTest::keyClick(d.row(0).port_list, Qt::Key_Return); }, 5},
        press_case{"ok_pressed_without_a_focus_change", [](setup_dialog& d) { d.ok_button()->click(); }, 5},
        press_case{"refresh_then_ok_from_the_keyboard",
                   [](setup_dialog& d) {
                       d.refresh_button()->click();
                       d.ok_button()->click();
                   },
                   1}),
    row_name{});

// Focus lost to the list's own popup or to another window leaves the typed COM5 uncommitted, so
// sensor 1 keeps port 1.
TEST_F(setup_dialog_test, opening_the_list_or_another_window_does_not_commit_it)
{
    auto d = open();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    QComboBox* list = d->row(0).port_list;
    list->setFocus(Qt::MouseFocusReason);
    list->setEditText(QStringLiteral("COM5"));
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(list, &popup);
    QFocusEvent other_window(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(list, &other_window);
    EXPECT_EQ(d->sel_comport(0), 1);
}

namespace {

// edit acts on a dialog and the picker, check asserts the effect already in m, and saved is the
// file line that only a later OK may write.
struct at_once_case {
    const char* name;
    void (*edit)(setup_dialog&, scripted_picker&);
    void (*check)(const model&);
    const char* saved;
    friend void PrintTo(const at_once_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_at_once : public setup_dialog_test, public ::testing::WithParamInterface<at_once_case> {};

} // namespace

// Each edit acts on m at once and survives Cancel, yet Cancel writes nothing; a fresh dialog's OK
// then saves it. eventfile_ena stays 1 even when eventfile_ena_new is 0, so the running all-events
// file is not switched.
TEST_P(setup_dialog_at_once, edits_that_act_at_once_outlast_cancel_and_the_next_ok_saves_them)
{
    const at_once_case& c = GetParam();
    {
        auto d = open();
        c.edit(*d, picker);
        d->cancel_button()->click();
        EXPECT_EQ(d->result(), QDialog::Rejected);
    }
    c.check(m);
    EXPECT_FALSE(file().contains(c.saved)) << "Cancel saves nothing";
    // The temporary dialog is destroyed at the end of this statement, after its OK has written the
    // file.
    open()->ok_button()->click();
    EXPECT_TRUE(file().contains(c.saved));
    EXPECT_EQ(m.eventfile_ena, 1) << "the running all-events file stays as it started";
}

INSTANTIATE_TEST_SUITE_P(
    edits, setup_dialog_at_once,
    ::testing::Values(
        at_once_case{"testsignal_box", [](setup_dialog& d, scripted_picker&) { d.row(0).test_signal_check->click(); },
                     [](const model& m) { EXPECT_EQ(m.sensor_setup[0].tstsig_visible, 1); }, "tstsig_visible 1= 1\r\n"},
        at_once_case{"log_folder_by_browse",
                     [](setup_dialog& d, scripted_picker& p) {
                         p.folder = QStringLiteral("/media/usb/logs/");
                         d.row(1).log_path_button->click();
                     },
                     [](const model& m) { EXPECT_EQ(m.sensor_setup[1].logpath, "/media/usb/logs/"); },
                     "logpath 2=/media/usb/logs/\r\n"},
        at_once_case{"all_events_option", [](setup_dialog& d, scripted_picker&) { d.event_file_option(0)->click(); },
                     [](const model& m) { EXPECT_EQ(m.eventfile_ena_new, 0); }, "eventfile_ena= 0\r\n"},
        at_once_case{"difference_diagram_option",
                     [](setup_dialog& d, scripted_picker&) { d.difference_order_option(0)->click(); },
                     [](const model& m) { EXPECT_EQ(m.speedbar_mode, 0); }, "speedbar_mode= 0\r\n"}),
    row_name{});

namespace {

// picked is what the picker returns (null for closed without OK), logpath the expected folder of
// sensor 1, and boxes the refusals per pick.
struct pick_case {
    const char* name;
    QString picked;
    QString logpath;
    int boxes;
    friend void PrintTo(const pick_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_picks : public setup_dialog_test, public ::testing::WithParamInterface<pick_case> {};

} // namespace

// Both browse buttons get the same folder. Sensor 1's log folder reaches m at once, but the events
// folder only fills its box. A refused folder is refused once per button, hence twice the case's
// count.
TEST_P(setup_dialog_picks, the_path_picker_fills_a_row_only_when_closed_with_ok)
{
    const pick_case& c = GetParam();
    // Set before opening, so the dialog starts with a remembered browse folder.
    windows.browse_path = QStringLiteral("/from/the/last/ok/");
    picker.folder = c.picked;
    auto d = open();
    d->row(0).log_path_button->click();
    d->event_path_button()->click();
    EXPECT_EQ(m.sensor_setup[0].logpath, c.logpath);
    EXPECT_EQ(d->row(0).log_path_edit->text(), c.logpath);
    EXPECT_EQ(d->event_path_edit()->text(), c.boxes || c.picked.isNull() ? QStringLiteral("/data/events/") : c.picked);
    EXPECT_EQ(m.evtpath, "/data/events/") << "the all-events folder waits for OK";
    EXPECT_EQ(boxes.texts.size(), 2 * c.boxes);
}

INSTANTIATE_TEST_SUITE_P(
    picks, setup_dialog_picks,
    ::testing::Values(pick_case{"ok", QStringLiteral("/srv/logs/"), QStringLiteral("/srv/logs/"), 0},
                      pick_case{"closed_without_ok", QString(), QStringLiteral("/data/one/"), 0},
                      pick_case{"folder_longer_than_the_settings_file_keeps",
                                QStringLiteral("/") + QString(70, u'x') + u'/', QStringLiteral("/data/one/"), 1},
                      pick_case{"folder_with_a_line_break", QStringLiteral("/srv/a\nb/"), QStringLiteral("/data/one/"),
                                1}),
    row_name{});

// Refresh restores the typed location, the committed port and the raised count. Row 1's
// test-signal click acted on m at once: sensor 2 was stored as 1, the click made it 0, and it
// stays 0 after Refresh.
TEST_F(setup_dialog_test, refresh_discards_typed_edits_and_keeps_those_that_acted_at_once)
{
    auto d = open();
    d->row(0).location_edit->setText(QStringLiteral("typed, not applied"));
    d->row(0).port_list->setEditText(QStringLiteral("COM3"));
    d->commit_port_list(0);
    d->sensor_count_arrows()->step_up();
    d->row(1).test_signal_check->click();
    d->refresh_button()->click();

    EXPECT_EQ(d->row(0).location_edit->text(), "Port engine");
    EXPECT_EQ(d->sel_comport(0), 1);
    EXPECT_EQ(d->row(0).port_list->currentText(), "COM1");
    EXPECT_EQ(d->num_sensors(), 3);
    EXPECT_TRUE(row_disabled(d->row(3)));
    EXPECT_FALSE(d->row(1).test_signal_check->isChecked());
    EXPECT_EQ(m.sensor_setup[1].tstsig_visible, 0);
}

// While logging with sensor 1's status present, the dialog opens on sensor 1's tab with settings,
// rows, folders and count arrows locked and the chart menu hidden. The file is removed first, so
// the check proves OK writes it anew and still applies the relay labels.
TEST_F(setup_dialog_test, while_logging_it_opens_on_the_first_sensor_with_the_settings_locked_and_ok_still_saves)
{
    m.logging_active = true;
    m.sensors[0].status_valid = true;
    auto d = open();
    EXPECT_EQ(d->tab_widget()->currentIndex(), 1);
    EXPECT_FALSE(d->settings_frame()->isEnabled());
    EXPECT_FALSE(d->chart_menu()->menuAction()->isVisible());
    for (int i = 0; i < kSensorCount; ++i)
        EXPECT_TRUE(row_disabled(d->row(i))) << i;
    EXPECT_FALSE(d->event_path_edit()->isEnabled());
    EXPECT_FALSE(d->event_path_button()->isEnabled());
    EXPECT_FALSE(d->sensor_count_arrows()->isEnabled());

    QFile::remove(ini());
    d->ok_button()->click();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(file().contains("location 1=Port engine\r\n"));
    EXPECT_TRUE(view.calls.contains("relay labels 0 Slowdown/Shutdown"));
}

// While logging it opens on the first sensor's tab, but only once that tab
// has something to show: until sensor 1's first status frame it opens on the
// (locked) settings tab, not on another sensor's.
TEST_F(setup_dialog_test, while_logging_without_a_status_of_sensor_1_it_opens_on_the_settings_tab)
{
    m.logging_active = true;
    for (const bool second_has_status : {false, true}) {
        SCOPED_TRACE(second_has_status ? "sensor 2 has sent its status" : "no sensor has");
        m.sensors[1].status_valid = second_has_status;
        auto d = open();
        EXPECT_FALSE(d->tab_widget()->isTabEnabled(1));
        EXPECT_EQ(d->tab_widget()->currentIndex(), 0);
        EXPECT_FALSE(d->settings_frame()->isEnabled());
    }
}

// For each channel the view gets start_channel shown or hidden, with relay labels only for shown
// ones, then the status bar last. With the count lowered to 2, channels 2 and 3 are hidden, and
// row 1 shows "Slow".
TEST_F(setup_dialog_test, ok_applies_count_and_rows_to_the_main_window)
{
    auto d = open();
    d->sensor_count_arrows()->step_down();
    d->row(1).alarm_relay1_edit->setText(QStringLiteral("Slow"));
    d->ok_button()->click();
    EXPECT_EQ(view.calls,
              (QStringList{"start_channel 0 shown", "relay labels 0 Slowdown/Shutdown", "start_channel 1 shown",
                           "relay labels 1 Slow/Alarmrel 2", "start_channel 2 hidden", "start_channel 3 hidden",
                           "status bar " + kCountAtNextStart}));
}

namespace {

// steps drives the arrows, and told expects the status-bar message.
struct count_change_case {
    const char* name;
    void (*steps)(up_down&);
    bool told;
    friend void PrintTo(const count_change_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_count_changes : public setup_dialog_test, public ::testing::WithParamInterface<count_change_case> {};

} // namespace

// The panels follow the count only from the next start: the operator is told so.
TEST_P(setup_dialog_count_changes, ok_tells_the_status_bar_when_the_count_waits_for_the_next_start)
{
    const count_change_case& c = GetParam();
    auto d = open();
    c.steps(*d->sensor_count_arrows());
    d->ok_button()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(view.calls.count("status bar " + kCountAtNextStart), c.told ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(counts, setup_dialog_count_changes,
                         ::testing::Values(count_change_case{"raised", [](up_down& s) { s.step_up(); }, true},
                                           count_change_case{"unchanged", [](up_down&) {}, false},
                                           count_change_case{"lowered_and_raised_again",
                                                             [](up_down& s) {
                                                                 s.step_down();
                                                                 s.step_up();
                                                             },
                                                             false}),
                         row_name{});

namespace {

// stored replaces the file's autostart line, shown is the expected tick, click toggles it, saved
// is the expected file line and applied the expected model value.
struct autostart_case {
    const char* name;
    const char* stored;
    bool shown;
    bool click;
    const char* saved;
    bool applied;
    friend void PrintTo(const autostart_case& c, std::ostream* os) { *os << c.name; }
};

class setup_dialog_autostart : public setup_dialog_test, public ::testing::WithParamInterface<autostart_case> {};

} // namespace

TEST_P(setup_dialog_autostart, the_start_logging_box_shows_the_setting_in_force_and_ok_saves_and_applies_it)
{
    const autostart_case& c = GetParam();
    QByteArray stored = kStoredSettings;
    // Swaps the whole line, so a case can store "autostart=01" as the loader must read it.
    stored.replace("autostart=0\r\n", QByteArray(c.stored) + "\r\n");
    store_settings(stored);
    auto d = open();
    EXPECT_EQ(d->autostart_check()->text(), "Start logging when the program starts");
    EXPECT_EQ(d->autostart_check()->isChecked(), c.shown);
    if (c.click)
        d->autostart_check()->click();
    d->ok_button()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);
    // CRLF on both sides makes sure the match is a whole line and not part of another key.
    EXPECT_TRUE(file().contains("\r\n" + QByteArray(c.saved) + "\r\n")) << file().toStdString();
    EXPECT_EQ(m.autostart, c.applied);
    EXPECT_EQ(reloaded().autostart, c.applied);
}

// "autostart=01" reads as on and is rewritten as "autostart=1" even when left unclicked.
INSTANTIATE_TEST_SUITE_P(
    settings, setup_dialog_autostart,
    ::testing::Values(autostart_case{"off_ticked", "autostart=0", false, true, "autostart=1", true},
                      autostart_case{"on_cleared", "autostart=1", true, true, "autostart=0", false},
                      autostart_case{"on_as_01_kept", "autostart=01", true, false, "autostart=1", true}),
    row_name{});

// A failed save raises a critical box titled Vesk-Logger_4 that quotes the path. The dialog stays
// open and is not accepted.
TEST_F(setup_dialog_test, ok_reports_a_settings_file_it_could_not_write_and_stays_open)
{
    settings_store unwritable(dir.filePath(QStringLiteral("no such folder/Vesk-Logger_4.ini")));
    setup_dialog d(setup_deps{m, m, unwritable, boxes, ports, picker, windows, view});
    d.show();
    d.ok_button()->click();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(unwritable.path()));
    EXPECT_EQ(boxes.icons[0], box_icon::critical);
    EXPECT_EQ(boxes.titles[0], "Vesk-Logger_4");
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
}

// Typing 80 characters stops each box at kProfileValueMaxChars. Reloading then gives back what OK
// applied to m, so nothing is cut in the file.
TEST_F(setup_dialog_test, typed_texts_stop_where_the_settings_file_would_cut_them)
{
    auto d = open();
    const auto& r = d->row(0);
    for (QLineEdit* box : {r.alarm_relay1_edit, r.alarm_relay2_edit, r.location_edit, r.type_code_edit, r.log_path_edit,
                           d->event_path_edit()}) {
        box->clear();
        QTest::keyClicks(box, QString(80, u'a'));
        EXPECT_EQ(box->text().size(), kProfileValueMaxChars) << box->objectName().toStdString();
    }
    d->ok_button()->click();
    const model back = reloaded();
    EXPECT_EQ(back.sensor_setup[0].location, m.sensor_setup[0].location);
    EXPECT_EQ(back.sensor_setup[0].logpath, m.sensor_setup[0].logpath);
    EXPECT_EQ(back.evtpath, m.evtpath);
}

// serial_ports is {1, 3, 4} so COM3 can be chosen. The expected file is kStoredSettings with four
// replacements, so every other byte, order and space must stay. Sensor 2 keeps 12 although it is
// not listed, because its list was never committed.
TEST_F(setup_dialog_test, an_operator_round_trip_through_the_settings_file)
{
    m.serial_ports = {1, 3, 4};
    auto d = open();
    d->sensor_count_arrows()->step_down();
    QComboBox* list = d->row(0).port_list;
    list->setCurrentIndex(list->findText(QStringLiteral("COM3")));
    d->commit_port_list(0);
    d->row(0).location_edit->setText(QStringLiteral("Engine 1"));
    d->row(0).test_signal_check->click();
    d->ok_button()->click();
    ASSERT_EQ(d->result(), QDialog::Accepted);

    QByteArray expected = kStoredSettings;
    expected.replace("max_sensors= 3", "max_sensors= 2");
    expected.replace("comport 1= 1\r\n", "comport 1= 3\r\n");
    expected.replace("location 1=Port engine", "location 1=Engine 1");
    expected.replace("tstsig_visible 1= 0", "tstsig_visible 1= 1");
    EXPECT_EQ(file(), expected);

    const model back = reloaded();
    EXPECT_EQ(back.max_sensors, 2);
    EXPECT_EQ(back.comport[0], 3);
    EXPECT_EQ(back.sensor_setup[0].location, "Engine 1");
    EXPECT_EQ(back.sensor_setup[0].tstsig_visible, 1);
    EXPECT_EQ(back.sensor_setup[1].location, "Stbd engine");
    EXPECT_EQ(back.comport[1], 12);
}
