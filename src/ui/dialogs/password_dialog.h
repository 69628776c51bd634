#pragma once

#include "core/stop_password.h"
#include "ui/logic/latest_password_check.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vesk {

class message_box;
class settings_store;

// The password dialog (Setup > Setup password): changes the stop password in
// the settings file and hands the new one on, so that the stop gate asks for
// it from then on.
class password_dialog : public QDialog {
    Q_OBJECT
public:
    // hashing: the routines the new password is stored and the old one checked with.
    password_dialog(settings_store& store, message_box& boxes, QWidget* owner = nullptr, password_hashing hashing = {});

    QLineEdit* old_password_edit() const { return old_password_edit_; }
    QLineEdit* new_password_edit() const { return new_password_edit_; }
    QLineEdit* repeat_password_edit() const { return repeat_password_edit_; }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }
    // True while the old-password entry as it stands waits for its check (OK is disabled).
    bool checking() const { return check_.checking(); }

signals:
    // The new password is in the settings file, in this stored form.
    void password_changed(const QString& stored);

private:
    void check_old_password(const QString& entry);
    void save_new_password();

    settings_store& store_;
    message_box& boxes_;
    password_hashing hashing_;
    latest_password_check check_;
    QLineEdit* old_password_edit_;
    QLineEdit* new_password_edit_;
    QLineEdit* repeat_password_edit_;
    QPushButton* ok_button_;
    QPushButton* cancel_button_;
};

} // namespace vesk
