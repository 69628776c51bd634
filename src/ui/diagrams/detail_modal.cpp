/*
 * Runs the dialog's own modal loop with QDialog::exec, which blocks until it is closed or hidden.
 */
#include "ui/diagrams/detail_modal.h"

#include <QDialog>

namespace vesk {

void detail_exec_modal::show_modal(QDialog& window) { window.exec(); }

} // namespace vesk
