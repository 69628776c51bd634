#pragma once

#include "ui/logic/latest_password_check.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vesk {

// One showing of the stop gate: "Stop Logging" is enabled only while the entry
// matches the stored password. Each entry is checked on a worker thread, so
// the window and the serial reading go on meanwhile; the latest entry decides.
class stop_dialog : public QDialog {
    Q_OBJECT
public:
    explicit stop_dialog(QString stored_password, QWidget* owner = nullptr, password_check check = {});

    // True once "Stop Logging" was pressed; the close box and Escape leave it false.
    bool stop_pressed() const { return stop_status_; }
    // True while the entry as it stands waits for its check ("Stop Logging" is disabled).
    bool checking() const { return check_.checking(); }

    // The two pictures at the top (Image1, Image2).
    QLabel* warning_picture() const { return warning_picture_; }
    QLabel* stop_sign_picture() const { return stop_sign_picture_; }
    QLineEdit* password_edit() const { return password_edit_; }
    QPushButton* stop_button() const { return stop_button_; }
    QPushButton* continue_button() const { return continue_button_; }

private:
    void check_typed_password(const QString& entry);
    void stop_logging();
    void continue_logging();
    void check_entry(bool focus_on_match);

    QString stop_passwd_;
    latest_password_check check_;
    // Whether a match of the entry being checked moves the focus to "Stop Logging".
    bool focus_on_match_ = false;
    bool stop_status_ = false;
    QLabel* warning_picture_ = nullptr;
    QLabel* stop_sign_picture_ = nullptr;
    QLineEdit* password_edit_;
    QPushButton* stop_button_;
    QPushButton* continue_button_;
};

} // namespace vesk
