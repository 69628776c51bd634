#pragma once

#include "core/event_sink.h"

namespace vesk {

class event_file;
class log_writer;

// The one event sink: the status text to the main window, the comment to the
// sensor's log, the line to the all-events file.
class event_router final : public event_sink {
public:
    event_router(status_lines& screen, log_writer& logs, event_file& events);

    void append_status_text(const QString& line) override;
    void cap_status_text() override;
    void status_caret_to_end() override;
    void write_log_comment(int sensor, const QString& text) override;
    void write_event(const QString& text) override;

private:
    status_lines& screen_;
    log_writer& logs_;
    event_file& events_;
};

} // namespace vesk
