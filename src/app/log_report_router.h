#pragma once

#include "core/contained_steps.h"
#include "recording/log_reports.h"

namespace vesk {

class clock;
class event_sink;
class link_view;

// The log writer's reports on the operator's side: a failure and its
// recovery as a status line, in the all-events file and in the status bar;
// what the writer holds back from those (a failure again, or one soon after a
// recovery) in the status bar only.
class log_report_router final : public log_reports {
public:
    log_report_router(event_sink& events, link_view& status_bar, const clock& clk);

    void log_event(const QString& text) override;
    void log_status(const QString& text) override;

private:
    event_sink& events_;
    link_view& status_bar_;
    const clock& clk_;
    failure_log failures_;
};

} // namespace vesk
