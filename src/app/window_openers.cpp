/*
 * Opens each dialog the operator asks for modally over owner_, handing it the model, settings,
 * clock, message boxes and other references stored at construction. Each method builds its
 * dialog's dependencies from those references at the moment of the call, so the dialog sees the
 * current model and settings. Only hashing_ and picker_ are kept between calls.
 */
#include "app/window_openers.h"

#include "acquisition/evaluator_commands.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/display_settings_dialog.h"
#include "ui/dialogs/inhibit_restart_dialog.h"
#include "ui/dialogs/password_dialog.h"
#include "ui/dialogs/setup_dialog.h"
#include "ui/dialogs/software_info_dialog.h"
#include "ui/dialogs/status_text_dialog.h"

namespace vesk {

window_openers::window_openers(const model& m, settings_data& values, window_state& windows, settings_store& settings,
                               const clock& clk, message_box& boxes, event_sink& events, evaluator_commands& commands,
                               QWidget& owner, const port_map& ports, setup_view& view, password_hashing hashing)
    : m_(m)
    , values_(values)
    , windows_(windows)
    , settings_(settings)
    , clk_(clk)
    , boxes_(boxes)
    , events_(events)
    , commands_(commands)
    , owner_(owner)
    , ports_(ports)
    , view_(view)
    , hashing_(std::move(hashing))
    , picker_(windows)
{
}

void window_openers::change_stop_password(const std::function<void(const QString&)>& new_password)
{
    // The dialog lives on the stack: exec blocks until it closes, and because the dialog is the
    // connection's context, the connection ends with it.
    password_dialog dialog(settings_, boxes_, &owner_, hashing_);
    QObject::connect(&dialog, &password_dialog::password_changed, &dialog, new_password);
    dialog.exec();
}

void window_openers::restart_alarm_inhibit(int index)
{
    // An index outside 0 to kSensorCount - 1 opens nothing.
    if (index < 0 || index >= kSensorCount)
        return;
    const inhibit_restart_deps deps{m_,
                                    windows_,
                                    clk_,
                                    events_,
                                    boxes_,
                                    [this](const QString& command, int sensor) {
                                        return commands_.send_command(command.toLatin1(), sensor); }};
    vesk::show_inhibit_restart_dialog(index, deps, &owner_);
}

void window_openers::edit_setup()
{
    // The same picker_, built over the shared window_state, serves every setup dialog.
    show_setup_dialog(setup_deps{m_, values_, settings_, boxes_, ports_, picker_, windows_, view_}, &owner_);
}

void window_openers::edit_scales() { show_display_settings_dialog(m_, values_, settings_, boxes_, &owner_); }

void window_openers::show_about() { show_about_dialog(&owner_); }

void window_openers::show_software_info() { show_software_info_dialog(&owner_); }

void window_openers::show_status_text(const std::function<QString()>& status_text)
{
    show_status_text_dialog(status_text, &owner_);
}

void window_openers::print_chart(const strip_chart_printer& printplot)
{
    vesk::show_print_select_dialog(m_, windows_, printplot, &owner_);
}

} // namespace vesk
