/*
 * Feeds Evaluator status and parameter frames through a frame_decoder into a model, then opens a
 * setup_dialog over that same model and store and checks what its per-sensor parameter tabs, tab
 * bar and chart-channel menu items show and save. The dialog copies model values when it is built
 * and when it refreshes, not when frames arrive, so each test feeds frames before open() or
 * refreshes afterwards. Sensor k's tab sits at tab-widget index k+1, and its contents are reached
 * through param_tab(k). Chart menu items write their flag to the settings file and report a failed
 * write through recording_boxes.
 */
#include "acquisition/decoder_test_support.h"
#include "acquisition/frame_decoder.h"
#include "core/hex.h"
#include "core/settings_store.h"
#include "platform/port_map.h"
#include "support/named_rows.h"
#include "ui/dialogs/dialog_fakes.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/logic/window_state.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vesk;
using namespace vesk::test;

namespace {

// Defaults typ 2 and layout 2 show as "2 stroke" and "V-cylinder"; the zeroed order codes are not
// checked in the frame rows.
struct engine {
    std::int32_t typ = 2;
    std::int32_t layout = 2;
    std::array<std::int32_t, kMaxCylinders> order{};
};

// A parameter frame as an Evaluator sends it: without the AC group and all
// that follows it (191 characters), or with every group (251).
QByteArray param_frame(const engine& e, bool every_group)
{
    // Fields in frame order as the short_frame row reads them: alarm level 3, prealarm 80, rated
    // speed 750, overspeed 900, engine type, 12 cylinders, layout.
    QByteArray b = ":06" + hex4(3) + hex4(80) + hex4(750) + hex4(900) + hex4(e.typ) + hex4(12) + hex4(e.layout);
    for (int k = 0; k < kMaxCylinders; ++k)
        b += hex2(static_cast<std::int16_t>(e.order[k]));
    for (int k = 0; k < kMaxCylinders; ++k)
        b += hex4(15 * k);
    // 0x123 shows in txt_impoffset as 291.
    b += hex4(0x123) + hex4(10) + hex4(11);
    if (every_group) {
        // 100, 150 and 500 fill the two impulse alarm levels and their speed; the text then fills
        // the version box in place of the status frame's V2.01.
        b += hex2(0x5A) + hex4(100) + hex4(150) + hex4(500) + "AC-FW 1.23";
        b += hex4(17) + hex4(34) + hex4(51);
        b += hex4(68) + hex4(85);
        // 600 fills the alarm inhibit box, followed by the serial number text.
        b += hex4(600) + "SN123456";
        b += hex4(70);
    }
    return vesk::testing::framed(b);
}

// Carries version V2.01; without the full group in a later parameter frame the version box keeps
// it and the serial box reads "inactive".
QByteArray status_frame() { return vesk::testing::framed(":08V2.01" + hex4(0) + hex4(0)); }

class parameter_tabs : public ::testing::Test {
protected:
    // Two sensors give parameter tabs at widget indexes 1 and 2 and "No sensor" at 3; all four
    // chart flags start on, so each chart menu item opens checked.
    parameter_tabs()
    {
        m.max_sensors = 2;
        m.sensor_setup[0].location = QStringLiteral("Engine 1");
        m.sensor_setup[1].location = QStringLiteral("Engine 2");
        m.xy_tmv = m.xy_theff = m.xy_theff_AC = m.xy_tha = 1;
    }
    // A new dialog reads the model as it stands, so frames fed before this call show without a
    // refresh.
    std::unique_ptr<setup_dialog> open()
    {
        return std::make_unique<setup_dialog>(setup_deps{m, m, store, boxes, ports, picker, windows, view});
    }
    QByteArray file() const { return file_bytes(store.path()); }
    // The sensor index is zero-based: sensor 1 is titled "Engine 2".
    void feed(const QByteArray& frame, int sensor) { decoder.parse_frame(frame, sensor); }

    QTemporaryDir dir;
    model m;
    window_state windows;
    vesk::testing::recording_hooks hooks;
    log_requests requests;
    // Writes decoded frames into m, the model the dialog reads.
    frame_decoder decoder{m, m, hooks, requests};
    settings_store store{dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))};
    recording_boxes boxes;
    port_map ports{dir.path(), dir.filePath(QStringLiteral("dev"))};
    scripted_picker picker{windows};
    recording_setup_view view;
};

} // namespace

namespace {

struct shown_box {
    const char* name;
    const char* text;
};

struct frame_case {
    const char* name;
    bool every_group;
    std::vector<shown_box> boxes;
    friend void PrintTo(const frame_case& c, std::ostream* os) { *os << c.name; }
};

class parameter_tab_frames : public parameter_tabs, public ::testing::WithParamInterface<frame_case> {};

} // namespace

// Sensor 1's status frame goes in first, since a tab opens only once its first status frame is in.
TEST_P(parameter_tab_frames, show_a_decoded_frame_with_NA_where_a_group_was_not_sent)
{
    const frame_case& c = GetParam();
    feed(status_frame(), 1);
    feed(param_frame(engine{}, c.every_group), 1);
    auto d = open();
    const auto& tab = d->param_tab(1);
    for (const shown_box& b : c.boxes) {
        ASSERT_NE(tab.box(b.name), nullptr) << b.name;
        EXPECT_EQ(tab.box(b.name)->text(), QLatin1String(b.text)) << b.name;
        EXPECT_TRUE(tab.box(b.name)->isReadOnly()) << b.name;
    }
    EXPECT_EQ(tab.firing_angle_edits[3]->text(), "45");
    // Labels number cylinders from 1, so index 23 reads 24.
    EXPECT_EQ(tab.firing_angle_labels[23]->text(), "24");
    EXPECT_EQ(tab.sensor_frame->title(), "Engine 2");
}

// The short frame ends before the AC group, so every box filled only from that group or later
// shows NA.
INSTANTIATE_TEST_SUITE_P(
    frames, parameter_tab_frames,
    ::testing::Values(
        frame_case{"short_frame", false, {{"txt_alarmlevel", "3"},        {"Txt_ialmlevel1", "NA"},
                                          {"Txt_ialmlevel2", "NA"},       {"txt_ialmrpm", "NA"},
                                          {"txt_prealarmlevel", "80"},    {"txt_aimp_del", "NA"},
                                          {"txt_aimp_len", "NA"},         {"txt_aimp_level", "NA"},
                                          {"txt_engine_typ", "2 stroke"}, {"txt_engine_layout", "V-cylinder"},
                                          {"txt_num_cyl", "12"},          {"txt_rated_speed", "750"},
                                          {"txt_overspeed", "900"},       {"Txt_theff_alm", "NA"},
                                          {"Txt_theff_cnt", "NA"},        {"Txt_dc_percent", "NA"},
                                          {"txt_impoffset", "291"},       {"txt_alminhibit", "NA"},
                                          {"txt_Eva_ver", "V2.01"},       {"Txt_eva_snr", "inactive"}}},
        frame_case{"every_group",
                   true,
                   {{"Txt_ialmlevel1", "100"},
                    {"Txt_ialmlevel2", "150"},
                    {"txt_ialmrpm", "500"},
                    {"txt_aimp_del", "17"},
                    {"txt_aimp_len", "34"},
                    {"txt_aimp_level", "51"},
                    {"Txt_theff_alm", "68"},
                    {"Txt_theff_cnt", "85"},
                    {"Txt_dc_percent", "70"},
                    {"txt_alminhibit", "600"},
                    {"txt_Eva_ver", "AC-FW 1.23"},
                    {"Txt_eva_snr", "SN123456"}}}),
    row_name{});

// The first frame is fed before open, the second after it, with a refresh between.
TEST_F(parameter_tabs, firing_order_codes_show_their_bank_and_100_or_200_leave_the_box)
{
    struct position {
        std::int32_t first, then;
        const char* shown;
    };
    const position cases[] = {
        {101, 101, "A1"},  {203, 203, "B3"}, {7, 7, "7"},      {112, 112, "A12"}, {212, 212, "B12"},
        {199, 199, "A99"}, {0, 0, "0"},      {105, 100, "A5"}, {205, 200, "B5"},
    };
    engine first, then;
    then.typ = 7;    // neither two- nor four-stroke
    then.layout = 9; // neither V nor in-line
    // Code k goes to cylinder slot k in both frames.
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        first.order[k] = cases[k].first;
        then.order[k] = cases[k].then;
    }
    feed(param_frame(first, false), 0);
    auto d = open();
    feed(param_frame(then, false), 0);
    d->refresh();
    const auto& tab = d->param_tab(0);
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        // 105 then 100 still shows A5: codes 100 and 200 leave the earlier text; 1xx reads A, 2xx
        // reads B, anything else shows as the plain number.
        EXPECT_EQ(tab.firing_order_edits[k]->text(), QLatin1String(cases[k].shown)) << "code " << cases[k].then;
        EXPECT_EQ(tab.firing_order_labels[k]->text(), QString::number(k + 1));
    }
    // Type 7 and layout 9 likewise leave the first frame's texts in place.
    EXPECT_EQ(tab.box("txt_engine_typ")->text(), "2 stroke");
    EXPECT_EQ(tab.box("txt_engine_layout")->text(), "V-cylinder");
}

TEST_F(parameter_tabs, a_tab_opens_once_its_first_status_frame_is_in_and_refresh_shows_the_latest_values)
{
    feed(status_frame(), 0);
    auto d = open();
    EXPECT_TRUE(d->tab_widget()->isTabEnabled(1));
    EXPECT_FALSE(d->tab_widget()->isTabEnabled(2));
    EXPECT_EQ(d->tab_widget()->tabText(2), "2 : Engine 2");
    EXPECT_EQ(d->param_tab(1).box("txt_num_cyl")->text(), "0") << "filled from the initial record all the same";

    feed(status_frame(), 1);
    feed(param_frame(engine{}, true), 1);
    EXPECT_FALSE(d->tab_widget()->isTabEnabled(2)) << "frames do not reach the open dialog by themselves";
    EXPECT_EQ(d->param_tab(1).box("txt_num_cyl")->text(), "0");

    d->refresh_button()->click();
    EXPECT_TRUE(d->tab_widget()->isTabEnabled(2));
    EXPECT_EQ(d->param_tab(1).box("txt_num_cyl")->text(), "12");
    EXPECT_FALSE(d->tab_widget()->isTabEnabled(3));
    EXPECT_EQ(d->tab_widget()->tabText(3), "No sensor");
}

TEST_F(parameter_tabs, a_chart_channel_item_switches_its_channel_on_every_configured_chart_and_saves_its_key)
{
    // Item index k paired with the flag, file key and chart channel it toggles.
    const struct {
        const char* item;
        std::int16_t model::*flag;
        const char* key;
        int channel;
    } cases[] = {
        {"TvmV", &model::xy_tmv, "xy_tmv", 3},
        {"th_eff", &model::xy_theff, "xy_theff", 4},
        {"th_eff_AC", &model::xy_theff_AC, "xy_theff_AC", 5},
        {"th_a", &model::xy_tha, "xy_tha", 0},
    };
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        // A fresh dialog each pass, so the check mark is read from the flag as it then stands.
        auto d = open();
        QAction* item = d->chart_menu_item(int(k));
        ASSERT_EQ(item->objectName(), QLatin1String(c.item));
        EXPECT_TRUE(item->isChecked()) << c.item;
        // Cleared so only this trigger's chart calls are compared.
        view.calls.clear();
        item->trigger();
        EXPECT_FALSE(item->isChecked()) << c.item;
        EXPECT_EQ(m.*c.flag, 0) << c.item;
        EXPECT_TRUE(file().contains(QByteArray(c.key) + "= 0\r\n")) << c.item;
        // Both configured charts hear the change, chart 0 first, then chart 1.
        EXPECT_EQ(view.calls, (QStringList{QStringLiteral("chart 0 channel %1 hidden").arg(c.channel),
                                           QStringLiteral("chart 1 channel %1 hidden").arg(c.channel)}))
            << c.item;

        auto reopened = open();
        EXPECT_FALSE(reopened->chart_menu_item(int(k))->isChecked()) << c.item << ": the mark follows the flag";
        view.calls.clear();
        reopened->chart_menu_item(int(k))->trigger();
        EXPECT_TRUE(reopened->chart_menu_item(int(k))->isChecked()) << c.item;
        EXPECT_EQ(m.*c.flag, 1) << c.item;
        EXPECT_TRUE(file().contains(QByteArray(c.key) + "= 1\r\n")) << c.item;
        // The second trigger turns it back on: again two calls, the second showing the channel on
        // chart 1.
        EXPECT_EQ(view.calls.size(), 2) << c.item;
        EXPECT_TRUE(view.calls.value(1).endsWith(QStringLiteral("channel %1 shown").arg(c.channel))) << c.item;
    }
    // No message box across all eight triggers.
    EXPECT_TRUE(boxes.texts.isEmpty());
}

TEST_F(parameter_tabs, a_chart_channel_item_the_settings_file_does_not_take_is_reported_and_changes_nothing)
{
    // A folder at the file's path makes the write fail.
    ASSERT_TRUE(QDir().mkdir(store.path())) << "a folder where the settings file should be";
    auto d = open();
    QAction* item = d->chart_menu_item(0);
    item->trigger();
    // Exactly one message, and it names the path.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts[0].contains(store.path()));
    // When the save fails, the test requires the mark, the flag and the charts to stay as they
    // were.
    EXPECT_TRUE(item->isChecked());
    EXPECT_EQ(m.xy_tmv, 1);
    EXPECT_TRUE(view.calls.isEmpty());
}
