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

    QLabel* Image1() const { return image1_; }
    QLabel* Image2() const { return image2_; }
    QLineEdit* TextPassword() const { return text_password_; }
    QPushButton* CmdStop() const { return cmd_stop_; }
    QPushButton* CmdContinue() const { return cmd_continue_; }

private:
    void TextPassword_Change(const QString& entry);
    void CmdStop_Click();
    void CmdContinue_Click();
    void check_entry(bool focus_on_match);

    QString stop_passwd_;
    latest_password_check check_;
    // Whether a match of the entry being checked moves the focus to "Stop Logging".
    bool focus_on_match_ = false;
    bool stop_status_ = false;
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLineEdit* text_password_;
    QPushButton* cmd_stop_;
    QPushButton* cmd_continue_;
};

// The stop gate as the channel control and the close handling use it: the
// stored password, and whether the last showing ended with "Stop Logging".
// Both outlive the dialog itself.
class FrmAbort {
public:
    // check: how an entry is compared with the stored password (passwd_matches
    // unless a test gives its own).
    explicit FrmAbort(password_check check = {}) : check_(std::move(check)) {}

    // The `passwd` value as read at start-up, and each new one from
    // "Setup Password": the next showing asks for it.
    void SetPassword(const QString& password) { stop_passwd_ = password; }
    bool GetStatus() const { return stop_status_; }

    // Loads the dialog, runs it modally (frames and timers keep running) and
    // unloads it; GetStatus tells the outcome.
    void show_modal(QWidget* owner);
    bool is_open() const { return open_; }

private:
    password_check check_;
    QString stop_passwd_;
    bool stop_status_ = false;
    bool open_ = false;
};

} // namespace vesk
