#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace vesk {

// Whether the typed text is the stored password (passwd_matches, unless a test
// gives its own). Runs on a worker thread.
using password_check = std::function<bool(const QString& typed, const QString& stored)>;

// Checks typed passwords on a worker thread, so the window and the serial
// reading go on meanwhile; only the latest entry's result is reported.
//
// The one exception to the program's single thread: the Argon2id key of an
// entry costs about 0.1 s of CPU, which at every keystroke would stall the
// display. The worker gets copies only; its result comes back through the
// event loop.
class latest_password_check : public QObject {
    Q_OBJECT
public:
    explicit latest_password_check(password_check check = {}, QObject* parent = nullptr);

    // Starts the check of this entry; every earlier one is stale from now on.
    void check(const QString& typed, const QString& stored);
    // True while the latest entry waits for its result.
    bool checking() const { return checking_; }

signals:
    void checked(bool match);

private:
    password_check check_;
    // Numbers the entries; a check for any but the latest is stale.
    std::shared_ptr<std::atomic<quint64>> latest_entry_ = std::make_shared<std::atomic<quint64>>(0);
    bool checking_ = false;
};

} // namespace vesk
