/*
 * Tests live_display, which reads the model's sensor records and passes them to one panel_display
 * per sensor. fake_panel writes each panel call as a line in its journal and can throw on a chosen
 * call. The tests compare the journal, or the lines picked by prefix, with the calls expected. The
 * fixture configures two of four sensors, both running, with the same fixed values. Each test
 * changes model fields, runs update_charts or display_values, and reads the journals.
 */
#include "ui/logic/live_display.h"

#include "core/model.h"
#include "ui/logic/panel_display.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace vesk;

namespace {

// Records each call as "name args"; throws on the call named in fail_on.
struct fake_panel final : panel_display {
    QStringList journal;
    // When empty, nothing throws. Otherwise any call whose text starts with it throws before it is
    // recorded.
    QString fail_on;
    // Returned as the new time point's index, so every chart write shows "@7".
    int next_index = 7;

    void note(const QString& call)
    {
        if (!fail_on.isEmpty() && call.startsWith(fail_on))
            throw std::runtime_error("display gone");
        journal << call;
    }
    // Twelve significant digits with trailing zeros dropped, so 123.4 prints as "123.4".
    static QString num(double v) { return QString::number(v, 'g', 12); }

    int chart_add_time_point() override
    {
        note(QStringLiteral("point"));
        return next_index;
    }
    void chart_begin_update() override { note(QStringLiteral("begin")); }
    void chart_write(chart_channel channel, int index, double value) override
    {
        note(QStringLiteral("write %1 @%2 = %3").arg(int(channel)).arg(index).arg(num(value)));
    }
    void chart_end_update() override { note(QStringLiteral("end")); }
    void chart_set_channel_name(chart_channel channel, const QString& name) override
    {
        note(QStringLiteral("name %1 '%2'").arg(int(channel)).arg(name));
    }
    void chart_set_update_period(int ms) override { note(QStringLiteral("period %1").arg(ms)); }
    void set_speed_gauge(double v) override { note("speed gauge " + num(v)); }
    void set_speed_digits(double v) override { note("speed digits " + num(v)); }
    void set_thermo_gauge(double v) override { note("thermo gauge " + num(v)); }
    void set_thermo_digits(double v) override { note("thermo digits " + num(v)); }
    void set_thermo_voltage(double v) override { note("voltage " + num(v)); }
    void set_alarm_level_digits(double v) override { note("alarm level " + num(v)); }
    void set_impulse_digits(double v) override { note("impulse " + num(v)); }
    void set_impulse_digits_colour(std::uint32_t c) override
    {
        // Six lowercase hex digits padded with zeros, so 0x55 prints as "000055".
        note(QStringLiteral("impulse colour %1").arg(c, 6, 16, QLatin1Char('0')));
    }
    void set_aimp_level_caption(const QString& t) override { note("aimp '" + t + "'"); }
    void set_dc_percent_caption(const QString& t) override { note("dc '" + t + "'"); }
    // The flag goes in as an int, so it prints as 0 or 1.
    void set_xy_plot_visible(bool on) override { note(QStringLiteral("xy %1").arg(on)); }
    void set_diagram_buttons_visible(bool on) override { note(QStringLiteral("buttons %1").arg(on)); }
    void set_message_frame_visible(bool on) override { note(QStringLiteral("message %1").arg(on)); }
    void set_dama_caption(const QString& t) override { note("dama '" + t + "'"); }

    // Keeps the matching calls in journal order.
    QStringList calls_starting(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : journal)
            if (c.startsWith(prefix))
                out << c;
        return out;
    }
};

class live_display_test : public ::testing::Test {
protected:
    // max_sensors 2 limits refreshes to sensors 0 and 1, and both of those are marked running.
    live_display_test()
    {
        m.max_sensors = 2;
        m.channel_running = {true, true, false, false};
        for (auto& s : m.sensors) {
            s.tsignal = 40;
            s.teff_dc = 55;
            s.teff_ac = 12;
            s.tvoltage = 250;
            s.speed = 1234;
            s.overspeed = 900;
            s.alarmlevel = 3;
            s.eva_mode = 42; // a mode without a view of its own
        }
    }

    model m;
    std::array<fake_panel, kSensorCount> panels;
    // One fake panel per sensor, passed in sensor order.
    live_display live{m, {&panels[0], &panels[1], &panels[2], &panels[3]}};
};

TEST_F(live_display_test, speed_channel_is_written_only_once_parameters_are_valid)
{
    // Without params_valid, channel 1 is neither written nor renamed. Channel 0 gets tsignal 40,
    // channel 4 gets teff_dc 55 and channel 5 gets teff_ac 12.
    live.update_charts();
    EXPECT_EQ(panels[0].journal.mid(0, 7), (QStringList{"point", "begin", "write 0 @7 = 40", "write 2 @7 = 100",
                                                        "write 3 @7 = 125", "write 4 @7 = 55", "write 5 @7 = 12"}));
    EXPECT_TRUE(panels[0].calls_starting("name").isEmpty()) << "channel 1 keeps its name";

    // Overspeed 900 lies in 400 to 1399, so the divisor is 10. Speed 1234 is written as 123.4, and
    // the channel is named "RPM /10" right after the write.
    m.sensors[0].params_valid = true;
    panels[0].journal.clear();
    live.update_charts();
    EXPECT_EQ(panels[0].journal.mid(0, 10),
              (QStringList{"point", "begin", "write 0 @7 = 40", "write 1 @7 = 123.4", "name 1 'RPM /10'",
                           "write 2 @7 = 100", "write 3 @7 = 125", "write 4 @7 = 55", "write 5 @7 = 12", "end"}));
}

TEST_F(live_display_test, speed_range_divisor_changes_exactly_at_each_boundary)
{
    struct range_case {
        std::int32_t overspeed;
        double divisor;
        const char* name;
    };
    // Each divisor is tested at both ends of its range: below 120 it is 1, then 5 from 120, 10
    // from 400, 20 from 1400, and 25 from 2900 up to 65535.
    const range_case cases[] = {
        {-1, 1, "RPM   "},     {119, 1, "RPM   "},     {120, 5, "RPM /5"},    {399, 5, "RPM /5"},
        {400, 10, "RPM /10"},  {1399, 10, "RPM /10"},  {1400, 20, "RPM /20"}, {2899, 20, "RPM /20"},
        {2900, 25, "RPM /25"}, {65535, 25, "RPM /25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overspeed);
        const speed_range r = speed_range_for(c.overspeed);
        EXPECT_EQ(r.divisor, c.divisor);
        EXPECT_EQ(r.name, QString::fromLatin1(c.name));
    }
    // the quotient is not rounded
    m.sensors[0].params_valid = true;
    m.sensors[0].overspeed = 2900;
    m.sensors[0].speed = 1001;
    live.update_charts();
    // 1001 divided by 25 is written as 40.04, unrounded.
    EXPECT_EQ(panels[0].calls_starting("write 1"), QStringList{"write 1 @7 = 40.04"});
}

TEST_F(live_display_test, teff_view_moves_bar_and_digits_but_not_the_chart_trace)
{
    struct view_case {
        std::int16_t th_dig_val;
        const char* shown;
    };
    // th_dig_val 0 shows tsignal 40 on the thermo bar and digits, while 1 and 2 show teff_dc 55.
    // Chart channel 0 gets tsignal every time, and the gauge is set twice per update.
    for (const view_case c : {view_case{0, "40"}, view_case{1, "55"}, view_case{2, "55"}}) {
        SCOPED_TRACE(c.th_dig_val);
        panels[0].journal.clear();
        m.sensor_setup[0].th_dig_val = c.th_dig_val;
        live.update_charts();
        EXPECT_EQ(panels[0].calls_starting("write 0"), QStringList{"write 0 @7 = 40"});
        EXPECT_EQ(panels[0].calls_starting("thermo gauge"), QStringList(2, QStringLiteral("thermo gauge ") + c.shown));
        EXPECT_EQ(panels[0].calls_starting("thermo digits"), QStringList{QStringLiteral("thermo digits ") + c.shown});
    }
}

TEST_F(live_display_test, panel_view_follows_the_evaluator_mode)
{
    struct mode_case {
        std::int32_t eva_mode;
        QStringList calls;
    };
    // Modes 0 and 1 set all four view calls with their caption. The unknown mode 99 hides the plot
    // and buttons, shows the message frame and sets no caption. Mode 2 makes no view call at all.
    const mode_case cases[] = {
        {0,
         {"xy 0", "buttons 0", "message 1",
          "dama 'Advanced Evaluator detected ! Logger runs in advanced mode for this evaluator !'"}},
        {1, {"xy 1", "buttons 1", "message 0", "dama 'Data for damage localisation not available !'"}},
        {99, {"xy 0", "buttons 0", "message 1"}},
        {2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eva_mode);
        panels[1].journal.clear();
        m.sensors[1].eva_mode = c.eva_mode;
        live.display_values(1);
        QStringList view = panels[1].calls_starting("xy") + panels[1].calls_starting("buttons") +
                           panels[1].calls_starting("message") + panels[1].calls_starting("dama");
        EXPECT_EQ(view, c.calls);
    }
}

TEST_F(live_display_test, impulse_digits_and_percent_captions_follow_their_flags)
{
    sensor_rec& s = m.sensors[0];
    s.impulse_value = 17;
    s.aimp_level = 30;
    s.dc_percent = -5;

    // With the flags off, the impulse digits get only colour 0x000055 and no value, and neither
    // caption is set.
    live.display_values(0);
    EXPECT_EQ(panels[0].calls_starting("impulse"), QStringList{"impulse colour 000055"});
    EXPECT_TRUE(panels[0].calls_starting("aimp").isEmpty());
    EXPECT_TRUE(panels[0].calls_starting("dc").isEmpty());

    // With all three flags on, colour 0x0080ff comes before the value 17 and both captions are
    // set. tvoltage 250 shows as 2.5.
    s.ac_params = s.aimp_params = s.dc_percent_valid = true;
    panels[0].journal.clear();
    live.display_values(0);
    EXPECT_EQ(panels[0].calls_starting("impulse"), (QStringList{"impulse colour 0080ff", "impulse 17"}));
    EXPECT_EQ(panels[0].calls_starting("aimp"), QStringList{"aimp ' 30% of'"});
    EXPECT_EQ(panels[0].calls_starting("dc"), QStringList{"dc '-5% of'"});
    EXPECT_EQ(panels[0].calls_starting("voltage"), QStringList{"voltage 2.5"});
}

TEST_F(live_display_test, only_running_configured_sensors_are_refreshed)
{
    // Sensor 0 is configured but stopped. Sensor 2 is running but lies beyond max_sensors 2, so it
    // is not refreshed either.
    m.channel_running = {false, true, true, true};
    live.update_charts();
    EXPECT_TRUE(panels[0].journal.isEmpty()) << "configured but stopped";
    EXPECT_FALSE(panels[1].journal.isEmpty());
    EXPECT_TRUE(panels[2].journal.isEmpty()) << "not configured";

    m.max_sensors = 0;
    panels[1].journal.clear();
    live.update_charts();
    EXPECT_TRUE(panels[1].journal.isEmpty());
}

TEST_F(live_display_test, a_failing_panel_call_costs_only_itself)
{
    struct failure_case {
        const char* fail_on;
        const char* still_called; // later call of the same sensor that must still run
        const char* skipped;      // later call that the failure ends
    };
    // A throw skips the rest of its group of calls only. Failing "point" skips the chart writes,
    // yet the digits still come. A failing write or "begin" still reaches "end" or the later
    // writes. A failing speed gauge skips the speed digits but not the thermo gauge.
    const failure_case cases[] = {
        {"point", "thermo digits", "write"},
        {"write 0", "end", nullptr},
        {"begin", "write 5", nullptr},
        {"speed gauge", "thermo gauge", "speed digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fail_on);
        for (auto& p : panels)
            p.journal.clear();
        // Set anew in each case, so each case fails on its own call only.
        panels[0].fail_on = QString::fromLatin1(c.fail_on);
        live.update_charts();
        EXPECT_FALSE(panels[0].calls_starting(c.still_called).isEmpty());
        if (c.skipped) {
            EXPECT_TRUE(panels[0].calls_starting(c.skipped).isEmpty());
        }
        // Sensor 1 is refreshed after sensor 0 fails, starting with its time point.
        EXPECT_EQ(panels[1].journal.first(), "point");
        EXPECT_FALSE(panels[1].calls_starting("alarm level").isEmpty()) << "the next sensor is refreshed in full";
    }
}

} // namespace
