/*
 * Runs a folder_dialog modally over the mounted drives; Accepted means Ok was pressed.
 */
#include "ui/dialogs/folder_picker.h"

#include "ui/dialogs/folder_dialog.h"

namespace vesk {

bool modal_folder_picker::pick(QWidget* owner)
{
    folder_dialog d(m_, mounted_drives(), owner);
    return d.exec() == QDialog::Accepted;
}

} // namespace vesk
