#pragma once

#include "core/stop_password.h"
#include "ui/logic/latest_password_check.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vesk {

class message_box;
class settings_store;

// Changes the stop password in the settings file and hands the new one on, so
// that the stop gate asks for it from then on.
class frmpwd : public QDialog {
    Q_OBJECT
public:
    // hashing: the routines the new password is stored and the old one checked with.
    frmpwd(settings_store& store, message_box& boxes, QWidget* owner = nullptr, password_hashing hashing = {});

    QLineEdit* oldpasswd() const { return old_; }
    QLineEdit* newpasswd() const { return new_; }
    QLineEdit* newpasswd2() const { return new2_; }
    QPushButton* CmdOK() const { return ok_; }
    QPushButton* CmdCancel() const { return cancel_; }
    // True while the old-password entry as it stands waits for its check (OK is disabled).
    bool checking() const { return check_.checking(); }

signals:
    // The new password is in the settings file, in this stored form.
    void password_changed(const QString& stored);

private:
    void oldpasswd_Change(const QString& entry);
    void CmdOK_Click();

    settings_store& store_;
    message_box& boxes_;
    password_hashing hashing_;
    latest_password_check check_;
    QLineEdit* old_;
    QLineEdit* new_;
    QLineEdit* new2_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace vesk
