/*
 * Routes the log writer's reports. log_event writes stamped event lines and also sets the status
 * bar, while log_status sets only the status bar.
 */
#include "app/log_report_router.h"

#include "acquisition/link_view.h"
#include "app/program_log.h"
#include "core/event_sink.h"

namespace vesk {

log_report_router::log_report_router(event_sink& events, link_view& status_bar, const clock& clk)
    : events_(events), status_bar_(status_bar), clk_(clk), failures_(lc_program)
{
}

void log_report_router::log_event(const QString& text)
{
    contained_steps steps;
    write_event_lines(events_, clk_, steps, text);
    // The status bar gets the same text, after the event lines.
    steps.run([&] { status_bar_.set_status_panel_text(text); });
    steps.report(failures_, "log report: ");
}

void log_report_router::log_status(const QString& text)
{
    contained_steps steps;
    steps.run([&] { status_bar_.set_status_panel_text(text); });
    steps.report(failures_, "log report: ");
}

} // namespace vesk
