#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace vesk {

// The software information box.
class software_info_dialog : public QDialog {
    Q_OBJECT
public:
    explicit software_info_dialog(QWidget* owner = nullptr);

    QLabel* version_label() const { return version_label_; }
    QLabel* date_label() const { return date_label_; }
    QPushButton* ok_button() const { return ok_button_; }

private:
    QLabel* version_label_;
    QLabel* date_label_;
    QPushButton* ok_button_;
};

// Loads the box, runs it modally and unloads it.
void show_software_info_dialog(QWidget* owner);

} // namespace vesk
