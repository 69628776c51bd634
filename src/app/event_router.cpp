/*
 * Implements the event sink by pure forwarding. Status-text calls go to the main window's status
 * lines, log comments to the log writer and event lines to the all-events file, with nothing
 * buffered here.
 */
#include "app/event_router.h"

#include "recording/event_file.h"
#include "recording/log_writer.h"

namespace vesk {

event_router::event_router(status_lines& screen, log_writer& logs, event_file& events)
    : screen_(screen), logs_(logs), events_(events)
{
}

void event_router::append_status_text(const QString& line) { screen_.append_status_text(line); }
void event_router::cap_status_text() { screen_.cap_status_text(); }
void event_router::status_caret_to_end() { screen_.status_caret_to_end(); }
void event_router::write_log_comment(int sensor, const QString& text) { logs_.write_log_comment(sensor, text); }
void event_router::write_event(const QString& text) { events_.write_event(text); }

} // namespace vesk
