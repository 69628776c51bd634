/*
 * Tests view_options, which pauses and resumes the strip charts, sets their time span from an
 * option's caption, and switches a sensor's thermo gauge between two looks. The chosen look is
 * stored in the settings file. fake_view keeps chart pause states, captions, axes and looks, and
 * recording_boxes collects messages for the operator. The options object is built last in the
 * fixture, from the model, the settings store, the view and the boxes.
 */
#include "ui/logic/view_options.h"

#include "core/model.h"
#include "core/settings_store.h"

#include "support/file_bytes.h"
#include "support/recording_boxes.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vesk;

namespace {

struct fake_view final : view_options_view {
    std::array<bool, kSensorCount> paused{};
    QStringList captions{"2 min", "15 min", "1 h", "24 h"};
    std::array<std::optional<std::pair<double, double>>, kSensorCount> axis;
    std::array<std::optional<thermo_look>, kSensorCount> looks;

    bool chart_paused(int chart) const override { return paused[chart]; }
    void set_chart_paused(int chart, bool on) override { paused[chart] = on; }
    // QStringList::value gives an empty string for an option past the end.
    QString time_span_caption(int option) const override { return captions.value(option); }
    void set_chart_time_axis(int chart, double min_days, double max_days) override
    {
        axis[chart] = std::make_pair(min_days, max_days);
    }
    void set_thermo_look(int panel, const thermo_look& look) override { looks[panel] = look; }
};

class view_options_test : public ::testing::Test {
protected:
    QByteArray settings_text() const { return test::file_bytes(settings.path()); }

    QTemporaryDir dir;
    model m;
    // Declared after dir, so the file path lies inside a directory that already exists.
    settings_store settings{dir.filePath(QStringLiteral("Vesk-Logger_4.ini"))};
    fake_view view;
    test::recording_boxes boxes;
    view_options options{m, settings, view, boxes};
};

// A pause runs a 60000 ms timer and ends on its own at the tenth tick. A click resume stops the
// timer and resets the tick count, so ticks from an earlier pause cannot shorten the next one.
TEST_F(view_options_test, a_new_pause_after_a_click_resume_ends_on_its_own_tenth_tick)
{
    options.pause_or_resume_chart(1);
    EXPECT_TRUE(view.paused[1]);
    EXPECT_EQ(options.pause_timer(1).interval(), 60000);
    EXPECT_TRUE(options.pause_timer(1).ticking());
    for (int t = 0; t < 3; ++t)
        options.pause_tick(1);

    options.pause_or_resume_chart(1);
    EXPECT_FALSE(view.paused[1]);
    EXPECT_FALSE(options.pause_timer(1).ticking());
    EXPECT_EQ(options.pause_count(1), 0) << "the three minutes must not count towards the next pause";

    options.pause_or_resume_chart(1);
    // Ticks 1 to 9 keep the chart paused; the tick after the loop is the tenth.
    for (int t = 1; t < 10; ++t) {
        options.pause_tick(1);
        ASSERT_TRUE(view.paused[1]) << "tick " << t;
    }
    options.pause_tick(1);
    EXPECT_FALSE(view.paused[1]);
    EXPECT_FALSE(options.pause_timer(1).ticking());
    EXPECT_EQ(options.pause_count(1), 0);
    EXPECT_FALSE(view.paused[0]) << "other charts untouched";
}

TEST_F(view_options_test, time_span_comes_from_the_option_caption_for_all_four_charts)
{
    struct span_case {
        const char* caption;
        double days;
    };
    // 2 min is 1/720 of a day, 15 min 1/96 and 1 h 1/24. A caption that differs in case, has a
    // leading space or is empty gives a span of 0, so captions must match exactly.
    const span_case cases[] = {
        {"2 min", 1.0 / 720}, {"15 min", 1.0 / 96}, {"1 h", 1.0 / 24}, {"24 h", 1.0},
        {"2 Min", 0},         {" 1 h", 0},          {"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        view.captions[3] = QString::fromLatin1(c.caption);
        options.choose_time_span(3);
        // Every chart gets the same axis, starting at 0.
        for (int i = 0; i < kSensorCount; ++i) {
            ASSERT_TRUE(view.axis[i].has_value()) << i;
            EXPECT_EQ(view.axis[i]->first, 0);
            EXPECT_DOUBLE_EQ(view.axis[i]->second, c.days);
        }
    }
}

TEST_F(view_options_test, thermo_switch_stores_and_shows_the_new_view)
{
    struct switch_case {
        std::int16_t before;
        std::int16_t after;
        const char* stored;
        thermo_look look;
    };
    const thermo_look teff{0xFF00FF, 0xB900B9, "Teff %DCA"};
    const thermo_look tsig{0x0000FF, 0x0000C6, "Tsig %DCA"};
    // Any value other than 1 switches to 1, and 1 switches to 0. The stored key numbers the sensor
    // from one, so sensor index 1 writes "th_dig_val 2".
    const switch_case cases[] = {
        {0, 1, "th_dig_val 2= 1\r\n", teff},
        {1, 0, "th_dig_val 2= 0\r\n", tsig},
        {2, 1, "th_dig_val 2= 1\r\n", teff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        m.sensor_setup[1].th_dig_val = c.before;
        options.switch_thermo_look(1);
        EXPECT_EQ(m.sensor_setup[1].th_dig_val, c.after);
        EXPECT_TRUE(settings_text().contains(c.stored)) << settings_text().toStdString();
        ASSERT_TRUE(view.looks[1].has_value());
        EXPECT_EQ(view.looks[1]->digits_colour, c.look.digits_colour);
        EXPECT_EQ(view.looks[1]->pointer_colour, c.look.pointer_colour);
        EXPECT_EQ(view.looks[1]->caption, c.look.caption);
    }
    // Only the switched panel changes look, and a stored switch shows no message.
    EXPECT_FALSE(view.looks[0].has_value());
    EXPECT_TRUE(boxes.texts.isEmpty());
}

// With the settings directory missing, no file is created and one message naming the path is
// shown, but the model and the view still switch for this run.
TEST_F(view_options_test, thermo_switch_holds_for_the_run_when_the_settings_cannot_be_written)
{
    const QString path = dir.filePath(QStringLiteral("missing/Vesk-Logger_4.ini"));
    settings_store unwritable(path);
    view_options opts(m, unwritable, view, boxes);
    opts.switch_thermo_look(0);
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_EQ(boxes.texts.size(), 1) << "the operator hears that the switch is not stored";
    EXPECT_TRUE(boxes.texts[0].contains(path)) << boxes.texts[0].toStdString();
    EXPECT_EQ(m.sensor_setup[0].th_dig_val, 1);
    ASSERT_TRUE(view.looks[0].has_value());
    EXPECT_EQ(view.looks[0]->caption, "Teff %DCA");
}

} // namespace
