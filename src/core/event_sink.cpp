/*
 * Stamps an event with one clock reading and writes it as a status line, an optional log comment
 * and an all-events line, each as its own contained step.
 */
#include "core/event_sink.h"

#include "core/contained_steps.h"
#include "platform/clock.h"

namespace vesk {

stamped_event stamp_event(const clock& clk, const QString& text, const QString& event_text)
{
    // The clock is read once, so both lines carry the same stamp.
    const QDateTime now = clk.now();
    const QString date = clock::date_text(now);
    const QString time = clock::time_text(now);
    return {date + QLatin1Char(' ') + time + QLatin1Char(' ') + text + QStringLiteral("\r\n"),
            date + QLatin1Char(';') + time + QLatin1Char(';') + (event_text.isNull() ? text : event_text)};
}

void write_event_lines(event_sink& sink, const clock& clk, contained_steps& steps, const QString& text, int sensor,
                       const QString& comment, const QString& event_text)
{
    const stamped_event lines = stamp_event(clk, text, event_text);
    steps.run([&] { sink.append_status_text(lines.status_line); });
    // A null comment skips the log, but an empty, non-null one is still written.
    if (!comment.isNull())
        steps.run([&] { sink.write_log_comment(sensor, comment); });
    steps.run([&] { sink.write_event(lines.event_line); });
}

} // namespace vesk
