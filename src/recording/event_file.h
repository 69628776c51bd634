#pragma once

#include "recording/log_file.h"

#include <QString>

namespace vesk {

struct model;
class settings_store;
class message_box;

// The installation's all-events file "<evtpath>QX_all_events.txt": one line
// "##;" + body per event, opened and closed for each line, each line in one
// write. A line the disk cut is taken back; where that fails, the next line
// (of a later run) starts on a line of its own. Enabled only when
// eventfile_ena was 1 at start-up; the first failure silences it for the run.
class event_file {
public:
    event_file(const model& m, settings_store& settings, message_box& box, file_io& io = system_file_io());

    void init_eventfile();
    // body is "mm-dd-yyyy;hh:mm:ss;" + the event text (stamp_event builds it).
    void write_event(const QString& body);

    const QString& evt_file() const { return evt_file_; }
    bool evt_disabled() const { return evt_disabled_; }

private:
    const model& m_;
    settings_store& settings_;
    message_box& box_;
    file_io& io_;
    bool enabled_ = false;
    bool evt_disabled_ = false;
    QString evt_file_;
};

} // namespace vesk
