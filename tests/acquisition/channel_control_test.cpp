/*
 * Drives channel_control against one recorder that implements every port, watchdog, log, view,
 * event-sink and message-box interface it needs, so each outward call lands in one journal whose
 * order the tests compare line by line. The fixture gives sensor i the port number i+1 and the
 * location "Engine i+1", and each test sets how many sensors are configured before it clicks. Port
 * failures are chosen per sensor through failing_sensors and the stop dialog's answer through
 * stop_answer. Boxes that must not hold the start go to a second box that writes into the same
 * journal with a "later box" prefix.
 */
#include "acquisition/channel_control.h"

#include "acquisition/channel_ports.h"
#include "acquisition/channel_view.h"
#include "acquisition/channel_watchdogs.h"
#include "acquisition/log_requests.h"
#include "core/event_sink.h"
#include "core/log_sinks.h"
#include "core/model.h"
#include "platform/clock.h"
#include "platform/message_box.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace vesk;

namespace {

// Records every outward call, in order, in one journal.
struct recorder final : channel_ports, channel_watchdogs, log_closer, channel_view, event_sink, message_box {
    QStringList journal;
    // Sensor indexes, counted from 0, whose open_comport returns 8002 instead of 0; the tests
    // treat these as ports that failed to open.
    std::set<int> failing_sensors;
    std::map<int, QString> failure_texts; // none: the port had no device
    // The answer confirm_stop gives. false stands for "Continue Logging", so nothing may stop.
    bool stop_answer = false;
    // The last box's title, buttons and icon are kept outside the journal, so the tests can check
    // them after the journal comparison.
    QString box_title;
    box_buttons box_kind = box_buttons::ok_cancel;
    box_icon box_symbol = box_icon::none;

    std::int16_t open_comport(int sensor, std::int16_t port) override
    {
        journal << QStringLiteral("open %1 COM%2").arg(sensor).arg(port);
        // Records the call before it answers, so a failed open still shows in the journal, right
        // after "watchdog on".
        return failing_sensors.count(sensor) ? 8002 : 0;
    }
    void close_comport(int sensor) override { journal << QStringLiteral("close %1").arg(sensor); }
    void reopen_later(int sensor) override { journal << QStringLiteral("reopen %1").arg(sensor); }
    QString open_failure(int sensor) const override
    {
        const auto it = failure_texts.find(sensor);
        // Gives a null QString for a sensor without an entry, so the test can tell that apart from
        // an empty text.
        return it == failure_texts.end() ? QString() : it->second;
    }
    void set_status_panel_text(const QString& text) override { journal << QStringLiteral("panel ") + text; }
    void start_timeout_timer(int sensor) override { journal << QStringLiteral("watchdog on %1").arg(sensor); }
    void stop_timeout_timer(int sensor) override { journal << QStringLiteral("watchdog off %1").arg(sensor); }
    void closelog(int sensor) override { journal << QStringLiteral("closelog %1").arg(sensor); }
    void write_event(const QString& text) override { journal << QStringLiteral("event ") + text; }
    void set_startstop_caption(const QString& caption) override { journal << QStringLiteral("menu ") + caption; }
    void set_start_channel_caption(int sensor, const QString& caption) override
    {
        journal << QStringLiteral("menu %1 ").arg(sensor) + caption;
    }
    void append_status_text(const QString& line) override { journal << QStringLiteral("status ") + line; }
    void cap_status_text() override { journal << QStringLiteral("cap"); }
    void status_caret_to_end() override { journal << QStringLiteral("caret"); }
    void write_log_comment(int sensor, const QString& text) override
    {
        journal << QStringLiteral("comment %1 ").arg(sensor) + text;
    }
    bool confirm_stop() override
    {
        journal << QStringLiteral("stop dialog");
        return stop_answer;
    }
    bool show(const QString& text, const QString& title, box_buttons buttons, box_icon icon) override
    {
        journal << QStringLiteral("box ") + text;
        box_title = title;
        box_kind = buttons;
        box_symbol = icon;
        // Always answers OK, so the code under test goes on past every modal box.
        return true;
    }

    // The boxes that must not hold the start: queued, answered OK at once.
    struct later final : message_box {
        // A reference to the recorder's journal, so queued boxes interleave in order with every
        // other recorded call.
        QStringList& journal;
        explicit later(QStringList& j) : journal(j) {}
        bool show(const QString& text, const QString&, box_buttons, box_icon) override
        {
            journal << QStringLiteral("later box ") + text;
            return true;
        }
    } later_boxes{journal};
};

class channel_control_test : public ::testing::Test {
protected:
    channel_control_test()
    {
        m.upd_periode = 100;
        // Sensor i gets port i+1, so the journal reads "open 0 COM1", and "Engine 1" matches the
        // 1-based channel numbers in the captions.
        for (int i = 0; i < kSensorCount; ++i) {
            m.comport[i] = static_cast<std::int16_t>(i + 1);
            m.sensor_setup[i].location = QStringLiteral("Engine %1").arg(i + 1);
        }
    }

    // Only max_sensors changes here; the ports and locations stay set for every sensor, so only
    // the configured count decides which channels may start.
    void configure(int sensors) { m.max_sensors = static_cast<std::int16_t>(sensors); }
    void expect_running(std::array<bool, kSensorCount> expected) const
    {
        for (int i = 0; i < kSensorCount; ++i)
            EXPECT_EQ(m.channel_running[i], expected[i]) << "channel " << i;
    }

    model m;
    recorder r;
    manual_clock clk; // 01-02-2026 03:04:05
    log_requests requests;
    // Declared last, so m, r, clk and requests are all constructed before it. The same recorder
    // fills most interface slots, and r.later_boxes takes the slot for boxes that must not hold
    // the start.
    channel_control cc{m, m, r, r, r, requests, r, r, r, r.later_boxes, clk};
};

TEST_F(channel_control_test, port_failure_of_sensor_2_of_3_stops_it_and_leaves_sensor_3_unstarted)
{
    // Sensor 1 fails with a failure text, so the status panel shows that text before the box
    // appears.
    configure(3);
    r.failing_sensors = {1};
    r.failure_texts[1] = "Permission denied: /dev/ttyUSB0";

    cc.start_or_stop_logging();

    // Sensor 0 starts fully. At sensor 1 the watchdog starts before the port opens, and it is
    // stopped again after the failure box. Then the channel is closed, logged as stopped, and its
    // caption goes back to "Start channel 2". Sensor 2 never appears, because the start ends at
    // the first failure.
    const QStringList expected{
        "watchdog on 0",
        "open 0 COM1",
        "menu Stop all channels",
        "menu 0 Stop channel 1",
        "status 01-02-2026 03:04:05 ZEQ Engine 1 ## Measure started \r\n",
        "event 01-02-2026;03:04:05;ZEQ Engine 1 ## Measure started ",
        "watchdog on 1",
        "open 1 COM2",
        "panel Permission denied: /dev/ttyUSB0",
        "box no Comport configurated for sensor nr. 2",
        "watchdog off 1",
        "close 1",
        "closelog 1",
        "menu 1 Start channel 2",
        "status 01-02-2026 03:04:05 ZEQ Engine 2 ## Measure stopped \r\n",
        "event 01-02-2026;03:04:05;ZEQ Engine 2 ## Measure stopped ",
    };
    EXPECT_EQ(r.journal, expected);
    EXPECT_EQ(r.box_title, "Vesk-Logger_4");
    EXPECT_EQ(r.box_kind, box_buttons::ok);
    EXPECT_EQ(r.box_symbol, box_icon::critical);
    expect_running({true, false, false, false});
    // Only the channel that started keeps its log request. The failed one loses its request, and
    // the one never reached gets none.
    EXPECT_EQ(requests.state(0), log_request::requested);
    EXPECT_EQ(requests.state(1), log_request::none) << "log request withdrawn";
    EXPECT_EQ(requests.state(2), log_request::none);
    // The failure ends only its own channel: the logger stays active and the chart keeps running
    // for sensor 0.
    EXPECT_TRUE(m.logging_active);
    EXPECT_TRUE(cc.chart_running());
}

// Nobody is at the console: the box waits for later, the channel runs on and
// waits for its port, and the channels after it start.
TEST_F(channel_control_test, autostart_keeps_a_channel_whose_port_failed_running_and_starts_the_rest)
{
    configure(3);
    r.failing_sensors = {1};

    cc.autostart();

    // Here the failure box is queued and not modal, and reopen 1 comes in place of the close.
    // Sensor 2 is then reported as started like any good channel, and the start goes on to sensor
    // 2.
    const QStringList sensor_2{
        "watchdog on 1",
        "open 1 COM2",
        "later box no Comport configurated for sensor nr. 2",
        "reopen 1",
        "menu Stop all channels",
        "menu 1 Stop channel 2",
        "status 01-02-2026 03:04:05 ZEQ Engine 2 ## Measure started \r\n",
        "event 01-02-2026;03:04:05;ZEQ Engine 2 ## Measure started ",
        "watchdog on 2",
        "open 2 COM3",
    };
    const qsizetype from = r.journal.indexOf("watchdog on 1");
    ASSERT_GE(from, 0);
    EXPECT_EQ(r.journal.mid(from, sensor_2.size()), sensor_2);
    EXPECT_TRUE(r.journal.contains("menu 2 Stop channel 3"));
    // No modal box and no close or closelog anywhere in the autostart run, for any sensor.
    EXPECT_EQ(r.journal.filter(QRegularExpression("^(box|close|closelog) ")), QStringList{});
    expect_running({true, true, true, false});
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(requests.state(i), log_request::requested)
            << "sensor " << i + 1 << " logs from its next parameter frame";
    EXPECT_TRUE(m.logging_active);

    r.journal.clear();
    // logging_active is reset and no sensor is configured, so the second autostart must stop at
    // the missing setup and queue only that box.
    m.logging_active = false;
    configure(0);
    cc.autostart();
    EXPECT_EQ(r.journal, QStringList{"later box No sensor configurated\r\nPlease setup first"});
}

TEST_F(channel_control_test, failed_first_port_keeps_logging_active_so_the_next_click_asks_to_stop)
{
    configure(2);
    r.failing_sensors = {0};
    cc.start_or_stop_logging();

    // The first port failed, so the global caption never changes, and the start does not go on to
    // sensor 1.
    EXPECT_FALSE(r.journal.contains("menu Stop all channels"));
    EXPECT_FALSE(r.journal.contains("open 1 COM2"));
    expect_running({false, false, false, false});
    // The logger stays active even though no channel runs. Because of that, the next click is
    // taken as a stop and first shows the stop dialog.
    EXPECT_TRUE(m.logging_active);
    EXPECT_TRUE(cc.chart_running()) << "a failed start does not stop the chart timer";

    r.journal.clear();
    r.stop_answer = true;
    cc.start_or_stop_logging();
    EXPECT_EQ(r.journal.first(), "stop dialog");
    EXPECT_FALSE(m.logging_active);
    EXPECT_FALSE(cc.chart_running());
}

TEST_F(channel_control_test, unconfigured_choice_shows_the_setup_box_and_changes_nothing)
{
    struct choice {
        const char* name;
        int sensors;
        std::function<void(channel_control&)> click;
    };
    // Each case asks for something not configured: a global start with zero sensors, or a channel
    // index equal to or above max_sensors; index 2 of 2 is the third channel.
    const choice choices[] = {
        {"start all without sensors", 0, [](channel_control& c) { c.start_or_stop_logging(); }},
        {"channel 3 of 2", 2, [](channel_control& c) { c.start_or_stop_channel(2); }},
        {"channel 5", 4, [](channel_control& c) { c.start_or_stop_channel(4); }},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.name);
        r.journal.clear();
        configure(c.sensors);
        c.click(cc);
        EXPECT_EQ(r.journal, QStringList{"box No sensor configurated\r\nPlease setup first"});
        EXPECT_EQ(r.box_symbol, box_icon::critical);
        EXPECT_FALSE(m.logging_active);
        expect_running({false, false, false, false});
        EXPECT_FALSE(cc.chart_running());
    }
}

TEST_F(channel_control_test, single_channel_start_and_password_stop_drive_the_whole_logger)
{
    configure(2);
    cc.start_or_stop_channel(1);
    // Starting one channel also switches the global caption to "Stop all channels", activates the
    // logger and starts the chart, while sensor 0's port stays closed.
    EXPECT_TRUE(r.journal.contains("menu Stop all channels"));
    EXPECT_TRUE(r.journal.contains("menu 1 Stop channel 2"));
    EXPECT_FALSE(r.journal.contains("open 0 COM1"));
    expect_running({false, true, false, false});
    EXPECT_TRUE(m.logging_active);
    EXPECT_TRUE(cc.chart_running());

    r.journal.clear();
    r.stop_answer = false; // "Continue Logging"
    cc.start_or_stop_channel(1);
    EXPECT_EQ(r.journal, QStringList{"stop dialog"});
    expect_running({false, true, false, false});

    r.journal.clear();
    r.stop_answer = true;
    cc.start_or_stop_channel(1);
    // This is the last running channel, so the global caption resets before that channel's
    // teardown. Compare the start-all stop, where that caption comes last.
    const QStringList expected{
        "stop dialog",
        "menu Start all channels",
        "watchdog off 1",
        "close 1",
        "closelog 1",
        "menu 1 Start channel 2",
        "status 01-02-2026 03:04:05 ZEQ Engine 2 ## Measure stopped \r\n",
        "event 01-02-2026;03:04:05;ZEQ Engine 2 ## Measure stopped ",
    };
    EXPECT_EQ(r.journal, expected);
    EXPECT_FALSE(m.logging_active);
    EXPECT_FALSE(cc.chart_running());
    // Stopping the last channel both clears the running flag and disables the chart timer itself.
    EXPECT_FALSE(cc.chart_timer().enabled());
}

TEST_F(channel_control_test, stopping_one_of_two_running_channels_keeps_the_logger_and_chart_running)
{
    configure(2);
    cc.start_or_stop_logging();
    r.stop_answer = true;
    r.journal.clear();

    cc.start_or_stop_channel(0);

    // Sensor 1 still runs, so the global caption, the logger and the chart stay as they were.
    EXPECT_FALSE(r.journal.contains("menu Start all channels"));
    expect_running({false, true, false, false});
    EXPECT_TRUE(m.logging_active);
    EXPECT_TRUE(cc.chart_running());
}

TEST_F(channel_control_test, start_all_while_a_channel_runs_asks_and_then_stops_every_configured_channel)
{
    configure(3);
    // Only sensor 2 runs. A start-all click then counts as a stop request, because a channel is
    // already running.
    cc.start_or_stop_channel(2);
    r.journal.clear();

    cc.start_or_stop_logging();
    EXPECT_EQ(r.journal, QStringList{"stop dialog"}) << "refused: nothing starts or stops";

    r.journal.clear();
    r.stop_answer = true;
    cc.start_or_stop_logging();
    // Each configured channel is closed and logged as stopped, including sensors 0 and 1 that were
    // never started. No port is opened again.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(r.journal.contains(QStringLiteral("closelog %1").arg(i))) << i;
        EXPECT_TRUE(r.journal.contains(
            QStringLiteral("event 01-02-2026;03:04:05;ZEQ Engine %1 ## Measure stopped ").arg(i + 1)))
            << i;
    }
    EXPECT_FALSE(r.journal.contains("open 0 COM1"));
    // In this path the global caption changes only after every channel has been stopped.
    EXPECT_EQ(r.journal.last(), "menu Start all channels");
    expect_running({false, false, false, false});
    EXPECT_FALSE(m.logging_active);
    EXPECT_FALSE(cc.chart_running());
}

TEST_F(channel_control_test, empty_location_leaves_two_blanks_between_zeq_and_the_event)
{
    configure(1);
    m.sensor_setup[0].location.clear();
    cc.start_or_stop_channel(0);
    // The location sits between "ZEQ " and " ##". When it is empty, the two blanks meet.
    EXPECT_TRUE(r.journal.contains("status 01-02-2026 03:04:05 ZEQ  ## Measure started \r\n"));
    EXPECT_TRUE(r.journal.contains("event 01-02-2026;03:04:05;ZEQ  ## Measure started "));
}

TEST_F(channel_control_test, chart_timer_ticks_at_the_update_period_and_never_at_zero)
{
    struct period {
        std::int16_t upd_periode;
        bool ticking;
    };
    // 250 ms ticks. 0 and -1 leave the timer set but not ticking, while chart_running still
    // reports true.
    for (const period p : {period{250, true}, period{0, false}, period{-1, false}}) {
        SCOPED_TRACE(p.upd_periode);
        m.upd_periode = p.upd_periode;
        cc.start_chart_timer();
        EXPECT_TRUE(cc.chart_running());
        // The interval is stored as given, even when it is zero or negative.
        EXPECT_EQ(cc.chart_timer().interval(), p.upd_periode);
        EXPECT_EQ(cc.chart_timer().ticking(), p.ticking);
        cc.stop_chart_timer();
        EXPECT_FALSE(cc.chart_timer().ticking());
    }
}

} // namespace
