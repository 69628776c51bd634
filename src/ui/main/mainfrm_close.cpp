// mainfrm.Form_QueryUnload: every way out of the program comes here.

#include "ui/main/mainfrm.h"

#include "ui/main/mainfrm_log.h"

#include <QCloseEvent>

namespace vesk {

void mainfrm::closeEvent(QCloseEvent* e)
{
    // The stop dialog already asks about the first request.
    if (abort_.is_open()) {
        qCDebug(lc_mainfrm) << "close request ignored: the stop dialog is open";
        e->ignore();
        return;
    }
    bool cancel = false;
    Form_QueryUnload(cancel);
    if (cancel)
        e->ignore();
    else
        e->accept();
}

// The software-stopped line goes out on every attempt, also a refused one.
// Ending needs no closing of ports or logs: every line is already written
// through, and the program's end writes nothing more.
void mainfrm::Form_QueryUnload(bool& cancel)
{
    write_event(events_.event_body(QStringLiteral("Vesk Data Logger software stopped !")));
    if (!m_.logging_active) {
        end_program_();
        return;
    }
    cancel = true;
    abort_.show_modal(this);
    if (abort_.GetStatus()) {
        cancel = false;
        end_program_();
        return;
    }
    // Here the Modbus TCP link would be closed; the client is not part of the program yet.
    qCDebug(lc_mainfrm) << "close refused: logging goes on";
}

} // namespace vesk
