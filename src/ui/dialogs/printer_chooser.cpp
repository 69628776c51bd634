/*
 * Runs a QPrintDialog on the given printer over owner_ and returns true only when it is accepted.
 */
#include "ui/dialogs/printer_chooser.h"

#include <QPrintDialog>
#include <QPrinter>

namespace vesk {

bool qt_printer_chooser::choose(QPrinter& printer)
{
    QPrintDialog dialog(&printer, owner_);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace vesk
