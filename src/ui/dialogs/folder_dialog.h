#pragma once

#include "ui/logic/folder_browser.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vesk {

struct window_state;

// The path picker: a drive list and a folder list; a double-click enters a
// folder, "Ok" hands the open folder back in browse_path. Closing it any
// other way leaves browse_path as it was.
class folder_dialog : public QDialog {
    Q_OBJECT
public:
    // Starts on the drive and folder that are current for the process.
    folder_dialog(window_state& m, QList<drive> drives, QWidget* owner = nullptr);

    void choose_drive(int index);
    void enter_folder(QTreeWidgetItem* item);
    void take_folder();

    const folder_browser& browser() const { return browser_; }
    QComboBox* drive_list() const { return drive_list_; }
    QTreeWidget* folder_list() const { return folder_list_; }
    QPushButton* ok_button() const { return ok_button_; }
    // Says which folder could not be opened; hidden while nothing failed.
    QLabel* failure_label() const { return failure_label_; }
    // The folder list's row of this folder; nullptr when it shows none.
    QTreeWidgetItem* row_of(const QString& folder) const;

private:
    void show_folder();

    window_state& m_;
    folder_browser browser_;
    QComboBox* drive_list_;
    QTreeWidget* folder_list_;
    QLabel* failure_label_;
    QPushButton* ok_button_;
};

} // namespace vesk
