#pragma once

#include "ui/logic/latest_password_check.h"

#include <QString>

#include <utility>

class QWidget;

namespace vesk {

// The stop gate as the channel control and the close handling use it: the
// stored password, and whether the last showing ended with "Stop Logging".
// Both outlive the dialog itself.
class stop_gate {
public:
    // check: how an entry is compared with the stored password (passwd_matches
    // unless a test gives its own).
    explicit stop_gate(password_check check = {}) : check_(std::move(check)) {}

    // The `passwd` value as read at start-up, and each new one from
    // "Setup Password": the next showing asks for it.
    void set_password(const QString& password) { stop_passwd_ = password; }
    bool stop_pressed() const { return stop_status_; }

    // Loads the dialog, runs it modally (frames and timers keep running) and
    // unloads it; stop_pressed tells the outcome.
    void show_modal(QWidget* owner);
    bool is_open() const { return open_; }

private:
    password_check check_;
    QString stop_passwd_;
    bool stop_status_ = false;
    bool open_ = false;
};

} // namespace vesk
