#pragma once

#include "core/stop_password.h"
#include "ui/dialogs/folder_picker.h"
#include "ui/dialogs/print_select_dialog.h"

#include <QString>

#include <functional>

class QWidget;

namespace vesk {

struct model;
struct settings_data;
struct window_state;
class clock;
class evaluator_commands;
class event_sink;
class message_box;
class port_map;
class settings_store;
class setup_view;

// Builds each window the operator asks for when asked, with what it needs,
// modal over the main window; the program connects the main window's
// requests to these.
class window_openers {
public:
    window_openers(const model& m, settings_data& values, window_state& windows, settings_store& settings,
                   const clock& clk, message_box& boxes, event_sink& events, evaluator_commands& commands,
                   QWidget& owner, const port_map& ports, setup_view& view, password_hashing hashing);

    // Setup > Setup password: password_dialog; a changed password goes to new_password.
    void change_stop_password(const std::function<void(const QString&)>& new_password);
    // A double-click on "Alarm inhibit!" of sensor index: inhibit_restart_dialog.
    void restart_alarm_inhibit(int index);
    // Setup > Setup preferences: setup_dialog.
    void edit_setup();
    // Setup > Setup scales: display_settings_dialog.
    void edit_scales();
    // About: about_dialog.
    void show_about();
    // A double-click on the product label: software_info_dialog.
    void show_software_info();
    // A double-click on the event lines: status_text_dialog, a copy of what status_text gives.
    void show_status_text(const std::function<QString()>& status_text);
    // File > Print: print_select_dialog, whose OK prints through printplot.
    void print_chart(const strip_chart_printer& printplot);

private:
    const model& m_;
    settings_data& values_;
    window_state& windows_;
    settings_store& settings_;
    const clock& clk_;
    message_box& boxes_;
    event_sink& events_;
    evaluator_commands& commands_;
    QWidget& owner_;
    const port_map& ports_;
    setup_view& view_;
    password_hashing hashing_;
    modal_folder_picker picker_;
};

} // namespace vesk
