#pragma once

// The composition root. It owns the shared model, the settings store, the
// clock and every module, and wires the modules to each other and to the main
// window through their narrow interfaces; the window is the screen only.
//
// Adding a module: make it a member below what it uses, construct it with the
// interfaces it needs (the window's views, other modules' sinks), a const view
// of the model and, only if it writes one, its part of the model (the table of
// writers is in scripts/check_layers), and connect
// its timers and signals in connect_modules(). A profile consumer implements
// detailed_display, bar_diagrams or cylinder_values and is handed to polar_
// (diagrams_ serves the first two, cylinder_values_ the last). The Modbus
// export ticks on modbus_cycle_timer_ and connects in start_modbus_cycle(); a
// refused close leaves its link as it was.
//
// Adding a window: give main_window the menu item or gesture and a signal named
// after what the operator asks for, give window_openers an opener
// that builds the window on demand with what it needs, and connect the two in
// connect_modules().

#include "acquisition/channel_control.h"
#include "acquisition/evaluator_commands.h"
#include "acquisition/frame_decoder.h"
#include "acquisition/frame_receiver.h"
#include "acquisition/link_watchdog.h"
#include "acquisition/log_requests.h"
#include "acquisition/port_control.h"
#include "acquisition/status_evaluation.h"
#include "app/deferred_boxes.h"
#include "app/diagram_consumers.h"
#include "app/event_router.h"
#include "app/log_report_router.h"
#include "app/modbus_cylinder_values.h"
#include "app/modbus_export.h"
#include "app/window_openers.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "core/stop_password.h"
#include "platform/clock.h"
#include "platform/interval_timer.h"
#include "platform/message_box.h"
#include "platform/port_map.h"
#include "platform/sound.h"
#include "recording/event_file.h"
#include "recording/log_writer.h"
#include "ui/diagrams/bar_diagram_windows.h"
#include "ui/diagrams/detail_display.h"
#include "ui/dialogs/alert_presenter.h"
#include "ui/dialogs/printer_chooser.h"
#include "ui/dialogs/qt_message_box.h"
#include "ui/dialogs/qt_sound.h"
#include "ui/logic/live_display.h"
#include "ui/logic/polar_profiles.h"
#include "ui/logic/view_options.h"
#include "ui/logic/window_state.h"
#include "ui/main/close_handling.h"
#include "ui/main/main_window.h"
#include "ui/main/screen_size.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace vesk {

// What the program is built on. end_program ends the process at once (no
// other window's close handling, nothing saved); tests count it instead. The
// stand-ins are for tests; null takes the machine's own.
struct program_deps {
    QString working_folder; // holds the settings file, ports/ and the alarm sound
    QString dev_folder = QStringLiteral("/dev");
    std::function<void()> end_program;
    const clock* clk = nullptr;
    message_box* boxes = nullptr;
    const screen_size* screen = nullptr;
    sound* snd = nullptr;
    printer_chooser* printers = nullptr;
    modbus_client_timing modbus_timing{}; // tests give patient deadlines
    password_hashing hashing{};           // tests give a cheap pair
};

class program final : public QObject, public close_handling {
    Q_OBJECT
public:
    explicit program(program_deps deps);
    ~program() override;

    // The start-up; false when it ended the program (screen warning cancelled).
    bool start_up();
    // Every way out of the program comes here; cancel keeps it running.
    void query_close(bool& cancel) override;
    // The system asks the program to end (SIGTERM, SIGINT, SIGHUP): nobody is
    // there to answer the stop dialog, so it ends after the software-stopped line.
    void system_close_request();

    main_window& window() { return window_; }
    model& m() { return m_; }
    window_state& windows() { return windows_; }
    settings_store& settings() { return settings_; }
    const log_writer& logs() const { return logs_; }
    port_control& ports() { return ports_; }
    alert_presenter& alerts() { return alerts_; }
    const interval_timer& modbus_cycle_timer() const { return modbus_cycle_timer_; }
    modbus_export& modbus() { return modbus_; }

private:
    void connect_modules();
    void end_now();
    void show_duplicate_settings();
    bool screen_check();
    void prepare_panels();
    void start_modbus_cycle();
    void write_program_event(const QString& text);
    void start_event_file();

    std::function<void()> end_program_;

    std::unique_ptr<system_clock> own_clock_;
    std::unique_ptr<qt_message_box> own_boxes_;
    std::unique_ptr<qt_screen_size> own_screen_;
    std::unique_ptr<qt_sound> own_sound_;
    std::unique_ptr<qt_printer_chooser> own_printers_;
    const clock& clk_;
    message_box& boxes_;
    const screen_size& screen_;
    sound& sound_;
    printer_chooser& printers_;

    model m_;
    window_state windows_;
    settings_store settings_;

    main_window window_;

    port_map port_map_;
    port_control ports_;
    log_requests log_requests_;
    log_writer logs_;
    deferred_boxes later_boxes_;
    event_file event_file_;
    event_router events_;
    log_report_router log_reports_;
    detail_exec_modal detail_modal_;
    detail_display detail_;
    bar_diagram_windows bars_;
    diagram_consumers diagrams_;
    alert_presenter alerts_;
    status_evaluation status_;
    modbus_cylinder_values cylinder_values_;
    polar_profiles polar_;
    frame_decoder decoder_;
    link_watchdog watchdog_;
    frame_receiver receiver_;
    evaluator_commands commands_;
    channel_control channels_;
    view_options options_;
    live_display display_;
    window_openers openers_;
    interval_timer modbus_cycle_timer_;
    modbus_export modbus_; // after window_: it deletes its settings window, a child of window_, before window_ goes
};

} // namespace vesk
