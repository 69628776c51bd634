/*
 * Runs one modal showing of the stop dialog, and keeps its outcome after the dialog itself is
 * gone.
 */
#include "ui/dialogs/stop_gate.h"

#include "ui/dialogs/stop_dialog.h"

namespace vesk {

void stop_gate::show_modal(QWidget* owner)
{
    stop_status_ = false;
    open_ = true;
    stop_dialog dialog(stop_passwd_, owner, check_);
    dialog.exec();
    stop_status_ = dialog.stop_pressed();
    open_ = false;
}

} // namespace vesk
