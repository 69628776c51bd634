/*
 * Turns a sensor's status words into event lines, LEDs and the alarm window. eval_sensor_status
 * walks status_conditions in order and compares each row with its edge flag in evt_flags_ for that
 * sensor. It writes lines only when a row changes: a rising edge writes the on texts, and a
 * falling edge writes the off texts for on_off rows only. It then drives the main alarm, the
 * prealarm and ready LEDs, a not-connected line and the inhibit or relay display. Each output runs
 * through steps so that one failure does not stop the rest. alarm_shown_ keeps the alarm window
 * from being raised again while the main alarm bit stays set.
 */
#include "acquisition/status_evaluation.h"

#include "platform/status_log.h"

#include <cstdint>

namespace vesk {

namespace {

// error_word and alarm_word rows test mask bits in those record words. inhibit_active ignores the
// mask and tests inhibit_state == 1.
enum class source { error_word, alarm_word, inhibit_active };
// rise rows write only when their condition starts; on_off rows also write when it ends.
enum class kind { rise, on_off };

struct status_condition {
    source src;
    // For example, the 0x0063 row holds only when 0x0001, 0x0002, 0x0020 and 0x0040 are all set:
    // error_word 0x0067 matches, while 0x0061 lacks 0x0002 and does not.
    std::uint16_t mask; // every bit of it must be set
    kind k;
    const char* prefix;
    const char* on_text;
    const char* on_comment; // nullptr: no log comment
    const char* off_text;
    const char* off_comment;
    // The all-events file differs from the status text for two rows.
    const char* on_event_text = nullptr; // replaces " ## ..." after the location
    // When true, the event text is prefix, the sensor number and on_event_text; for sensor 2 the
    // Prealarm row gives "ZEQ 2 Prealarm ON".
    bool on_event_names_number = false;  // the sensor number stands for the location
};

// In evaluation order; index = the row's edge flag in evt_flags_.
constexpr status_condition status_conditions[kStatusConditions] = {
    {source::error_word, 0x8000, kind::rise, "Evaluator", " ## Memory Overflow", "Evaluator Memory Overflow", nullptr,
     nullptr},
    {source::error_word, 0x4000, kind::rise, "Evaluator", " ## CRC Error", "Evaluator CRC Error", nullptr, nullptr,
     " CRC Error"},
    {source::error_word, 0x2000, kind::rise, "Evaluator", " ## Memory Timeout", "Evaluator Memory Timeout", nullptr,
     nullptr},
    {source::error_word, 0x1000, kind::rise, "Evaluator", " ## Memory Error", "Evaluator Memory Error", nullptr,
     nullptr},
    {source::error_word, 0x0004, kind::rise, "ZEQ", " ## INCA signal Error", "ZEQ INCA Error", nullptr, nullptr},
    {source::error_word, 0x0008, kind::rise, "ZEQ", " ## INCB signal Error", "ZEQ INCB Error", nullptr, nullptr},
    {source::error_word, 0x0010, kind::rise, "ZEQ", " ## Sync signal Error", "ZEQ SYNC Error", nullptr, nullptr},
    {source::error_word, 0x0063, kind::rise, "ZEQ", " ## Not connected", nullptr, nullptr, nullptr},
    {source::error_word, 0x0020, kind::rise, "ZEQ", " ## Test signal Error", "ZEQ TESTSIGNAL Error", nullptr, nullptr},
    {source::alarm_word, 0x2000, kind::on_off, "ZEQ", " ## Overspeed Alarm ON", "ZEQ Overspeed Alarm ON",
     " ## Overspeed Alarm OFF", "ZEQ Overspeed Alarm OFF"},
    {source::alarm_word, 0x0100, kind::rise, "ZEQ", " ## Main Error", "ZEQ Main error", nullptr, nullptr},
    {source::alarm_word, 0x0002, kind::on_off, "ZEQ", " ## Main Alarm DC ON", "ZEQ Main ALARM DC ON",
     " ## Main Alarm DC OFF", "ZEQ Main ALARM DC OFF"},
    {source::alarm_word, 0x0001, kind::on_off, "ZEQ", " ## Prealarm DC ON", "ZEQ Prealarm DC ON", " ## Prealarm DC OFF",
     "ZEQ Prealarm DC OFF"},
    {source::alarm_word, 0x0008, kind::on_off, "ZEQ", " ## Main Alarm AC ON", "ZEQ Main ALARM AC ON",
     " ## Main Alarm AC OFF", "ZEQ Main ALARM AC OFF"},
    {source::alarm_word, 0x0004, kind::on_off, "ZEQ", " ## Prealarm AC ON", "ZEQ Prealarm AC ON", " ## Prealarm AC OFF",
     "ZEQ Prealarm AC OFF"},
    {source::alarm_word, 0x8000, kind::on_off, "ZEQ", " ## Main Alarm ON", "ZEQ Main ALARM ON", " ## Main Alarm OFF",
     "ZEQ Main ALARM OFF"},
    {source::alarm_word, 0x4000, kind::on_off, "ZEQ", " ## Prealarm ON", "ZEQ Prealarm ON", " ## Prealarm OFF",
     "ZEQ Prealarm OFF", " Prealarm ON", true},
    {source::inhibit_active, 0, kind::on_off, "ZEQ", " ## Alarm Inhibit ON", "ZEQ Alarm Inhibit ON",
     " ## Alarm Inhibit OFF", "ZEQ Alarm Inhibit OFF"},
};

// main_alarm and the LED calls test these bits of alarm_word directly, apart from the table rows.
constexpr std::int32_t kMainAlarmBit = 0x0080;
constexpr std::int32_t kMainAlarmAcBit = 0x0008;
constexpr std::int32_t kMainAlarmDcBit = 0x0002;
constexpr std::int32_t kPrealarmBit = 0x0040;
constexpr std::int32_t kReadyBit = 0x0020;
// The alarm row shows at most this many characters of the location.
constexpr int kAlarmRowLocationChars = 25;

bool holds(const status_condition& c, const sensor_rec& s)
{
    switch (c.src) {
    case source::error_word:
        return (s.error_word & c.mask) == c.mask;
    case source::alarm_word:
        return (s.alarm_word & c.mask) == c.mask;
    case source::inhibit_active:
        return s.inhibit_state == 1;
    }
    // Not reached for any listed source; it keeps every path returning a value.
    return false;
}

} // namespace

status_evaluation::status_evaluation(const model& m, const clock& clk, event_sink& events, status_view& view,
                                     alarm_window& alarm)
    : m_(m), clk_(clk), events_(events), view_(view), alarm_(alarm), failures_(lc_status)
{
}

bool status_evaluation::alarm_shown(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount && alarm_shown_[sensor];
}

void status_evaluation::eval_sensor_status(int sensor)
{
    // An index outside the sensor arrays is only logged, so no flag or output is touched.
    if (sensor < 0 || sensor >= kSensorCount) {
        qCDebug(lc_status) << "eval_sensor_status: no sensor" << sensor;
        return;
    }
    const sensor_rec& s = m_.sensors[sensor];
    const QString& location = m_.sensor_setup[sensor].location;
    const QString number = QString::number(sensor + 1);
    // One failing output (a log, a widget) must not keep the others, above
    // all the alarm window, from happening.
    contained_steps steps;

    steps.run([&] { events_.cap_status_text(); });

    for (int row = 0; row < kStatusConditions; ++row) {
        const status_condition& c = status_conditions[row];
        bool& flag = evt_flags_[sensor][row];
        const bool now = holds(c, s);
        // The flag changes before the lines go out: the edge is reported once,
        // whatever its writes do.
        if (now && !flag) {
            flag = true;
            const QString head = QLatin1String(c.prefix) + ' ' + location;
            QString event_text = head + QLatin1String(c.on_text);
            // on_event_names_number takes precedence over on_event_text. The status text is head +
            // on_text in every case; only the event-file text changes.
            if (c.on_event_names_number)
                event_text = QLatin1String(c.prefix) + ' ' + number + QLatin1String(c.on_event_text);
            else if (c.on_event_text)
                event_text = head + QLatin1String(c.on_event_text);
            // A row with no on_comment passes a null QString (the 0x0063 Not connected row has
            // none).
            write_event_lines(events_, clk_, steps, head + QLatin1String(c.on_text), sensor,
                              c.on_comment ? QString(QLatin1String(c.on_comment)) : QString(), event_text);
        } else if (!now && flag) {
            flag = false;
            // A rise row only clears its flag here, so its next rise is reported again.
            if (c.k == kind::on_off) {
                const QString text = QLatin1String(c.prefix) + ' ' + location + QLatin1String(c.off_text);
                write_event_lines(events_, clk_, steps, text, sensor, QLatin1String(c.off_comment));
            }
        }
    }

    // Runs after the table, so the alarm window follows this pass's event lines.
    main_alarm(steps, sensor);
    steps.run([&] { view_.set_led_prealarm(sensor, (s.alarm_word & kPrealarmBit) != 0); });
    steps.run([&] { view_.set_led_ready(sensor, (s.alarm_word & kReadyBit) != 0); });

    // This line has no edge flag, so it is written on every evaluation while the sensor is
    // disconnected.
    if (!s.connected) {
        const QString text = QStringLiteral("Evaluator ") + number + QStringLiteral(" not connected");
        write_event_lines(events_, clk_, steps, text, sensor, QStringLiteral("Evaluator not connected"));
    }

    steps.run([&] { events_.status_caret_to_end(); });

    // An inhibit_state of 1 shows the time left; any other value shows the relay names.
    if (s.inhibit_state == 1)
        steps.run([&] { view_.show_inhibit_display(sensor, QString::number(s.inhibit_time_left)); });
    else
        steps.run([&] { view_.show_relay_names(sensor); });
    steps.report(failures_, "error: eval_sensor_status ");
}

void status_evaluation::main_alarm(contained_steps& steps, int sensor)
{
    const sensor_rec& s = m_.sensors[sensor];
    // Clearing alarm_shown_ here lets the next rise of the main alarm bit raise the window again.
    if (!(s.alarm_word & kMainAlarmBit)) {
        steps.run([&] { view_.set_led_alarm(sensor, false); });
        alarm_shown_[sensor] = false;
        return;
    }
    steps.run([&] { view_.set_led_alarm(sensor, true); });
    // While the bit stays set, later passes only keep the LED on and leave the window and row
    // untouched.
    if (alarm_shown_[sensor])
        return;
    alarm_shown_[sensor] = true;
    steps.run([&] { alarm_.main_alarm_raised(); });
    steps.run([&] { alarm_.show_alarm_row(sensor); });
    const QString where = m_.sensor_setup[sensor].location.left(kAlarmRowLocationChars);
    // DC wins when both are set; with neither the row keeps its text.
    QString row_text;
    // Both checks run in turn, so alarm_word 0x008A (main, AC and DC bits) ends with the DC text.
    if (s.alarm_word & kMainAlarmAcBit)
        row_text = where + QStringLiteral("  Mainalarm AC");
    if (s.alarm_word & kMainAlarmDcBit)
        row_text = where + QStringLiteral("  Mainalarm DC");
    if (!row_text.isNull())
        steps.run([&] { alarm_.set_alarm_row_text(sensor, row_text); });
}

} // namespace vesk
