/*
 * Checks how status_evaluation turns a sensor's error word, alarm word and inhibit state into
 * stamped status lines, log comments and event lines. It also drives the LEDs, the inhibit
 * display, the alarm window and the diagram windows, all recorded by fake_status_outputs. A row is
 * reported once when its condition rises and, for ON/OFF rows, once when it falls, while a
 * disconnected sensor is reported on every evaluation. Most tests use sensor index 1, named
 * Evaluator 2, at location "Engine 1". Further tests cover a nested evaluation started from an
 * event write and a log that throws.
 */
#include "acquisition/status_evaluation.h"
#include "support/fake_status_outputs.h"
#include "support/named_rows.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace vesk {
namespace {

// Status lines carry this space-separated stamp and end in CR LF; event lines carry the semicolon
// form below and no line end; comment texts are compared without a stamp.
const QString kStamp = QStringLiteral("01-02-2026 03:04:05 ");
const QString kEventStamp = QStringLiteral("01-02-2026;03:04:05;");

class StatusEvaluation : public ::testing::Test {
protected:
    StatusEvaluation()
    {
        // Every sensor starts connected, so only a test that clears the flag gets the
        // not-connected report.
        for (auto& s : m.sensors)
            s.connected = true;
        m.sensor_setup[1].location = QStringLiteral("Engine 1");
    }
    sensor_rec& s1() { return m.sensors[1]; }
    // Writes only sensor index 1; other sensors keep whatever earlier steps set.
    void set_words(int err, int alm, int inhibit = 0)
    {
        s1().error_word = err;
        s1().alarm_word = alm;
        s1().inhibit_state = inhibit;
    }
    // Only the recorded lines are cleared; LEDs, window and row state in outputs carry over
    // between steps.
    void clear_records()
    {
        outputs.status_lines.clear();
        outputs.comments.clear();
        outputs.events.clear();
    }
    QStringList comment_texts() const
    {
        QStringList out;
        // Each comment is a pair of sensor index and text; this keeps only the text, and the row
        // test checks the index on its own.
        for (const auto& [sensor, text] : outputs.comments)
            out << text;
        return out;
    }
    // Puts the stamp before each text and tail after it, for example kStamp + "Evaluator Engine 1
    // ## Memory Overflow" + "\r\n".
    static QStringList stamped(const QString& stamp, const QStringList& texts, const QString& tail = {})
    {
        QStringList out;
        for (const QString& t : texts)
            out << stamp + t + tail;
        return out;
    }

    model m;
    manual_clock clk;
    test::fake_status_outputs outputs;
    // eval is declared after m, clk and outputs, so they are already built when it takes them.
    status_evaluation eval{m, clk, outputs, outputs, outputs};
};

// One table row per reported condition: the words to set, the lines expected when they rise, and
// the lines expected when they clear.
struct row_case {
    const char* name;
    int err, alm, inhibit;
    QStringList status_on, comments_on, events_on;
    // status_off also gives the expected falling event lines, because the row test compares the
    // events against it.
    QStringList status_off, comments_off; // empty for rising rows
    friend void PrintTo(const row_case& c, std::ostream* os) { *os << c.name; }
};

// The expected lines of every row for sensor 2 (index 1) at "Engine 1".
const row_case kRows[] = {
    {"memory_overflow",
     0x8000,
     0,
     0,
     {"Evaluator Engine 1 ## Memory Overflow"},
     {"Evaluator Memory Overflow"},
     {"Evaluator Engine 1 ## Memory Overflow"},
     {},
     {}},
    {"crc_error_event_line_without_hashes",
     0x4000,
     0,
     0,
     {"Evaluator Engine 1 ## CRC Error"},
     {"Evaluator CRC Error"},
     {"Evaluator Engine 1 CRC Error"},
     {},
     {}},
    {"memory_timeout",
     0x2000,
     0,
     0,
     {"Evaluator Engine 1 ## Memory Timeout"},
     {"Evaluator Memory Timeout"},
     {"Evaluator Engine 1 ## Memory Timeout"},
     {},
     {}},
    {"memory_error",
     0x1000,
     0,
     0,
     {"Evaluator Engine 1 ## Memory Error"},
     {"Evaluator Memory Error"},
     {"Evaluator Engine 1 ## Memory Error"},
     {},
     {}},
    {"inca",
     0x0004,
     0,
     0,
     {"ZEQ Engine 1 ## INCA signal Error"},
     {"ZEQ INCA Error"},
     {"ZEQ Engine 1 ## INCA signal Error"},
     {},
     {}},
    {"incb",
     0x0008,
     0,
     0,
     {"ZEQ Engine 1 ## INCB signal Error"},
     {"ZEQ INCB Error"},
     {"ZEQ Engine 1 ## INCB signal Error"},
     {},
     {}},
    {"sync",
     0x0010,
     0,
     0,
     {"ZEQ Engine 1 ## Sync signal Error"},
     {"ZEQ SYNC Error"},
     {"ZEQ Engine 1 ## Sync signal Error"},
     {},
     {}},
    {"not_connected_word_raises_test_signal_too_without_own_comment",
     0x0063,
     0,
     0,
     {"ZEQ Engine 1 ## Not connected", "ZEQ Engine 1 ## Test signal Error"},
     {"ZEQ TESTSIGNAL Error"},
     {"ZEQ Engine 1 ## Not connected", "ZEQ Engine 1 ## Test signal Error"},
     {},
     {}},
    {"test_signal",
     0x0020,
     0,
     0,
     {"ZEQ Engine 1 ## Test signal Error"},
     {"ZEQ TESTSIGNAL Error"},
     {"ZEQ Engine 1 ## Test signal Error"},
     {},
     {}},
    {"overspeed",
     0,
     0x2000,
     0,
     {"ZEQ Engine 1 ## Overspeed Alarm ON"},
     {"ZEQ Overspeed Alarm ON"},
     {"ZEQ Engine 1 ## Overspeed Alarm ON"},
     {"ZEQ Engine 1 ## Overspeed Alarm OFF"},
     {"ZEQ Overspeed Alarm OFF"}},
    {"main_error",
     0,
     0x0100,
     0,
     {"ZEQ Engine 1 ## Main Error"},
     {"ZEQ Main error"},
     {"ZEQ Engine 1 ## Main Error"},
     {},
     {}},
    {"main_alarm_dc",
     0,
     0x0002,
     0,
     {"ZEQ Engine 1 ## Main Alarm DC ON"},
     {"ZEQ Main ALARM DC ON"},
     {"ZEQ Engine 1 ## Main Alarm DC ON"},
     {"ZEQ Engine 1 ## Main Alarm DC OFF"},
     {"ZEQ Main ALARM DC OFF"}},
    {"prealarm_dc",
     0,
     0x0001,
     0,
     {"ZEQ Engine 1 ## Prealarm DC ON"},
     {"ZEQ Prealarm DC ON"},
     {"ZEQ Engine 1 ## Prealarm DC ON"},
     {"ZEQ Engine 1 ## Prealarm DC OFF"},
     {"ZEQ Prealarm DC OFF"}},
    {"main_alarm_ac",
     0,
     0x0008,
     0,
     {"ZEQ Engine 1 ## Main Alarm AC ON"},
     {"ZEQ Main ALARM AC ON"},
     {"ZEQ Engine 1 ## Main Alarm AC ON"},
     {"ZEQ Engine 1 ## Main Alarm AC OFF"},
     {"ZEQ Main ALARM AC OFF"}},
    {"prealarm_ac",
     0,
     0x0004,
     0,
     {"ZEQ Engine 1 ## Prealarm AC ON"},
     {"ZEQ Prealarm AC ON"},
     {"ZEQ Engine 1 ## Prealarm AC ON"},
     {"ZEQ Engine 1 ## Prealarm AC OFF"},
     {"ZEQ Prealarm AC OFF"}},
    {"main_alarm",
     0,
     0x8000,
     0,
     {"ZEQ Engine 1 ## Main Alarm ON"},
     {"ZEQ Main ALARM ON"},
     {"ZEQ Engine 1 ## Main Alarm ON"},
     {"ZEQ Engine 1 ## Main Alarm OFF"},
     {"ZEQ Main ALARM OFF"}},
    {"prealarm_event_line_names_sensor_number",
     0,
     0x4000,
     0,
     {"ZEQ Engine 1 ## Prealarm ON"},
     {"ZEQ Prealarm ON"},
     {"ZEQ 2 Prealarm ON"},
     {"ZEQ Engine 1 ## Prealarm OFF"},
     {"ZEQ Prealarm OFF"}},
    {"alarm_inhibit",
     0,
     0,
     1,
     {"ZEQ Engine 1 ## Alarm Inhibit ON"},
     {"ZEQ Alarm Inhibit ON"},
     {"ZEQ Engine 1 ## Alarm Inhibit ON"},
     {"ZEQ Engine 1 ## Alarm Inhibit OFF"},
     {"ZEQ Alarm Inhibit OFF"}},
};

class StatusEvaluationRow : public StatusEvaluation, public ::testing::WithParamInterface<row_case> {};

TEST_P(StatusEvaluationRow, writes_its_lines_on_change_only)
{
    const row_case& c = GetParam();
    // The row must rise, stay quiet and fall twice; the second round shows that clearing the
    // condition lets the row report again.
    for (int round = 0; round < 2; ++round) { // a cleared flag lets the row speak again
        SCOPED_TRACE(round);
        clear_records();
        set_words(c.err, c.alm, c.inhibit);
        eval.eval_sensor_status(1);
        EXPECT_EQ(outputs.status_lines, stamped(kStamp, c.status_on, QStringLiteral("\r\n")));
        EXPECT_EQ(comment_texts(), c.comments_on);
        EXPECT_EQ(outputs.events, stamped(kEventStamp, c.events_on));
        // Every comment must belong to sensor index 1.
        for (const auto& [sensor, text] : outputs.comments)
            EXPECT_EQ(sensor, 1);

        clear_records();
        // The same words again: nothing new may be written.
        eval.eval_sensor_status(1);
        EXPECT_TRUE(outputs.status_lines.isEmpty()) << "repeated without a change";
        EXPECT_TRUE(outputs.events.isEmpty());

        // Clearing writes the OFF lines of ON/OFF rows and nothing for rows with an empty
        // status_off.
        set_words(0, 0, 0);
        eval.eval_sensor_status(1);
        EXPECT_EQ(outputs.status_lines, stamped(kStamp, c.status_off, QStringLiteral("\r\n")));
        EXPECT_EQ(comment_texts(), c.comments_off);
        EXPECT_EQ(outputs.events, stamped(kEventStamp, c.status_off));
    }
}

INSTANTIATE_TEST_SUITE_P(status_rows, StatusEvaluationRow, ::testing::ValuesIn(kRows), test::row_name{});

TEST_F(StatusEvaluation, not_connected_needs_all_four_bits_and_skips_a_raised_test_signal)
{
    struct step {
        int err;
        QStringList status;
    };
    // 0x0001 alone and 0x0043, which lacks 0x0020, raise nothing; 0x0020 raises the test signal
    // row; 0x0063 then adds only Not connected because the test signal row is already up, and
    // repeating it adds nothing.
    const step steps[] = {
        {0x0001, {}},
        {0x0043, {}}, // three of the four bits
        {0x0020, {"ZEQ Engine 1 ## Test signal Error"}},
        {0x0063, {"ZEQ Engine 1 ## Not connected"}}, // row 9 already raised
        {0x0063, {}},
    };
    for (const step& st : steps) {
        SCOPED_TRACE(st.err);
        clear_records();
        set_words(st.err, 0);
        eval.eval_sensor_status(1);
        EXPECT_EQ(outputs.status_lines, stamped(kStamp, st.status, QStringLiteral("\r\n")));
    }
}

TEST_F(StatusEvaluation, silent_sensor_is_reported_on_every_evaluation_without_repeating_conditions)
{
    // A CRC error and a DC main alarm are raised first, so the test can show they are not reported
    // again while the sensor is silent.
    set_words(0x4000, 0x0002);
    eval.eval_sensor_status(1);
    clear_records();
    s1().connected = false;
    for (int i = 0; i < 2; ++i)
        eval.eval_sensor_status(1);
    // The not-connected line names the sensor by its number, index 1 plus one, not by its
    // location.
    const QStringList line{QStringLiteral("Evaluator 2 not connected")};
    // line + line: one report for each of the two evaluations.
    EXPECT_EQ(outputs.status_lines, stamped(kStamp, line + line, QStringLiteral("\r\n")));
    EXPECT_EQ(comment_texts(), QStringList({"Evaluator not connected", "Evaluator not connected"}));
    EXPECT_EQ(outputs.events, stamped(kEventStamp, line + line));
}

// The cut itself is the view's (status_text_test).
TEST_F(StatusEvaluation, status_text_is_capped_before_each_evaluations_new_lines)
{
    set_words(0x8000, 0);
    eval.eval_sensor_status(1);
    set_words(0x4000, 0);
    eval.eval_sensor_status(1);
    ASSERT_EQ(outputs.status_lines.size(), 2);
    // The fake records how many status lines existed at each cap: none before the first
    // evaluation's line and one before the second's.
    EXPECT_EQ(outputs.lines_before_cap, (QList<qsizetype>{0, 1}));
    EXPECT_TRUE(outputs.status_text.endsWith(QStringLiteral("Evaluator Engine 1 ## CRC Error\r\n")));
}

TEST_F(StatusEvaluation, leds_inhibit_display_and_caret_follow_every_evaluation)
{
    struct panel_case {
        int alm, inhibit, time_left;
        bool alarm, prealarm, ready, inhibit_shown;
        QString time_text;
    };
    // As the table shows, 0x0080 lights the alarm LED, 0x0040 the prealarm LED and 0x0020 the
    // ready LED, and 0x00E0 lights all three; the inhibit display appears only while inhibit_state
    // is 1.
    const panel_case cases[] = {
        {0x0080, 0, 0, true, false, false, false, {}},     {0x0040, 0, 0, false, true, false, false, {}},
        {0x0020, 1, 300, false, false, true, true, "300"}, {0x00E0, 1, 0, true, true, true, true, "0"},
        {0x0000, 2, 300, false, false, false, false, {}}, // only 1 means running
    };
    int carets = 0;
    for (const panel_case& c : cases) {
        SCOPED_TRACE(c.alm);
        set_words(0, c.alm, c.inhibit);
        s1().inhibit_time_left = c.time_left;
        eval.eval_sensor_status(1);
        EXPECT_EQ(outputs.led_alarm[1], c.alarm);
        EXPECT_EQ(outputs.led_prealarm[1], c.prealarm);
        EXPECT_EQ(outputs.led_ready[1], c.ready);
        EXPECT_EQ(outputs.inhibit_shown[1], c.inhibit_shown);
        // The time text is checked only where the inhibit display is shown.
        if (c.inhibit_shown) {
            EXPECT_EQ(outputs.inhibit_time[1], c.time_text);
        }
        // Each evaluation moves the caret exactly once, whatever it wrote.
        EXPECT_EQ(outputs.caret_moves, ++carets);
    }
}

struct alarm_case {
    const char* name;
    int alm;
    QString row_text; // null: left as it was
    friend void PrintTo(const alarm_case& c, std::ostream* os) { *os << c.name; }
};

class StatusEvaluationAlarmRow : public StatusEvaluation, public ::testing::WithParamInterface<alarm_case> {};

TEST_P(StatusEvaluationAlarmRow, shows_location_head_and_dc_over_ac)
{
    const alarm_case& c = GetParam();
    // The location is longer than the row allows: the row text keeps its first 25 characters, then
    // two spaces and the alarm's kind.
    m.sensor_setup[1].location = QStringLiteral("Engine room port side main engine");
    set_words(0, c.alm);
    eval.eval_sensor_status(1);
    EXPECT_EQ(outputs.alarm_window_shows, 1);
    EXPECT_TRUE(outputs.row_visible[1]);
    EXPECT_EQ(outputs.row_text[1], c.row_text);
    EXPECT_TRUE(outputs.led_alarm[1]);
    // alarm_shown follows the main alarm of each sensor; the next test shows it turning false when
    // the words clear.
    EXPECT_TRUE(eval.alarm_shown(1));
}

INSTANTIATE_TEST_SUITE_P(main_alarm_rows, StatusEvaluationAlarmRow,
                         ::testing::Values(alarm_case{"dc", 0x0082, "Engine room port side mai  Mainalarm DC"},
                                           alarm_case{"dc_over_ac", 0x008A, "Engine room port side mai  Mainalarm DC"},
                                           alarm_case{"ac", 0x0088, "Engine room port side mai  Mainalarm AC"},
                                           alarm_case{"neither_leaves_the_text", 0x0080, {}}),
                         test::row_name{});

TEST_F(StatusEvaluation, second_sensor_alarm_joins_the_open_window_and_confirmed_alarm_stays_closed)
{
    m.sensor_setup[2].location = QStringLiteral("Engine 2");
    set_words(0, 0x0082);
    eval.eval_sensor_status(1);
    m.sensors[2].alarm_word = 0x0088;
    eval.eval_sensor_status(2);
    // Sensor 2 joins the window that is already open: the window is shown once, but each sensor's
    // rise counts as a main alarm.
    EXPECT_EQ(outputs.alarm_window_shows, 1);
    EXPECT_EQ(outputs.main_alarms, 2) << "the window decides; each sensor's rise is reported";
    EXPECT_TRUE(outputs.row_visible[1]);
    EXPECT_TRUE(outputs.row_visible[2]);
    // "Engine 2" is short, so nothing is cut before the two spaces.
    EXPECT_EQ(outputs.row_text[2], QStringLiteral("Engine 2  Mainalarm AC"));

    // Closing the fake's window and hiding its rows stands for the operator's confirmation.
    outputs.alarm_window_open = false; // the operator confirmed
    outputs.row_visible.fill(false);
    // Both alarms are still raised, so evaluating them again is no rise and must not reopen the
    // window.
    eval.eval_sensor_status(1);
    eval.eval_sensor_status(2);
    EXPECT_EQ(outputs.alarm_window_shows, 1) << "a raised alarm reopened a confirmed window";

    // Clearing sensor 1 drops its alarm; raising it again is a new rise, which reopens the window
    // with only its row.
    set_words(0, 0);
    eval.eval_sensor_status(1);
    EXPECT_FALSE(eval.alarm_shown(1));
    EXPECT_FALSE(outputs.led_alarm[1]);
    set_words(0, 0x0082);
    eval.eval_sensor_status(1);
    EXPECT_EQ(outputs.alarm_window_shows, 2);
    EXPECT_TRUE(outputs.row_visible[1]);
    EXPECT_FALSE(outputs.row_visible[2]);
}

struct hide_case {
    const char* name;
    bool barpic, barpic2, detail;
    QStringList hidden;
    friend void PrintTo(const hide_case& c, std::ostream* os) { *os << c.name; }
};

class StatusEvaluationHideRow : public StatusEvaluation, public ::testing::WithParamInterface<hide_case> {};

TEST_P(StatusEvaluationHideRow, alarm_window_hides_only_the_open_diagram_windows)
{
    const hide_case& c = GetParam();
    // The fake reports which diagram windows are open; the evaluation must hide exactly those,
    // under the names in hidden, and the open flags must stay as they were.
    outputs.barpic_open = c.barpic;
    outputs.barpic2_open = c.barpic2;
    outputs.detail_open = c.detail;
    set_words(0, 0x0082);
    eval.eval_sensor_status(1);
    EXPECT_EQ(outputs.hidden, c.hidden);
    EXPECT_TRUE(outputs.barpic_open == c.barpic && outputs.barpic2_open == c.barpic2 &&
                outputs.detail_open == c.detail);
}

INSTANTIATE_TEST_SUITE_P(
    diagram_rows, StatusEvaluationHideRow,
    ::testing::Values(hide_case{"none_open", false, false, false, {}},
                      hide_case{"bars_and_detail", true, false, true, {"frmbarpic", "frmdetailedpic"}},
                      hide_case{"all_three", true, true, true, {"frmbarpic", "Frmbarpic2", "frmdetailedpic"}}),
    test::row_name{});

// A modal box opened while a line is written runs the event loop, and with it
// the evaluation of the next status frame.
TEST_F(StatusEvaluation, evaluation_reentered_while_writing_writes_each_line_once)
{
    bool inside = false;
    // The hook runs while an event line is written and starts one nested evaluation; inside keeps
    // it from nesting any deeper.
    outputs.on_event = [&] {
        if (inside)
            return;
        inside = true;
        eval.eval_sensor_status(1);
        inside = false;
    };
    struct step {
        int err, alm;
        QStringList status;
    };
    const step steps[] = {
        {0x4000, 0x0002, {"Evaluator Engine 1 ## CRC Error", "ZEQ Engine 1 ## Main Alarm DC ON"}},
        {0x4000, 0, {"ZEQ Engine 1 ## Main Alarm DC OFF"}},
    };
    // Despite the nested evaluation, each line appears once and there are as many events as status
    // lines; the second step writes only the DC alarm's OFF line, because the CRC error stays
    // raised.
    for (const step& st : steps) {
        clear_records();
        set_words(st.err, st.alm);
        eval.eval_sensor_status(1);
        EXPECT_EQ(outputs.status_lines, stamped(kStamp, st.status, QStringLiteral("\r\n")));
        EXPECT_EQ(outputs.events.size(), st.status.size());
    }
}

TEST_F(StatusEvaluation, failing_log_still_gets_the_alarm_to_the_operator)
{
    // Every comment write throws; the event line, the alarm window, the row and the LED must still
    // follow.
    outputs.on_comment = [] { throw std::runtime_error("log gone"); };
    set_words(0, 0x0082);
    eval.eval_sensor_status(1);
    EXPECT_EQ(outputs.events, stamped(kEventStamp, {"ZEQ Engine 1 ## Main Alarm DC ON"}));
    EXPECT_EQ(outputs.alarm_window_shows, 1);
    EXPECT_TRUE(outputs.row_visible[1]);
    EXPECT_TRUE(outputs.led_alarm[1]);
}

} // namespace
} // namespace vesk
