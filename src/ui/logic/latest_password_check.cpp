/*
 * Numbers each entry and runs its comparison through QtConcurrent. Only the result for the newest
 * entry clears checking and emits checked.
 */
#include "ui/logic/latest_password_check.h"

#include "core/stop_password.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace vesk {

latest_password_check::latest_password_check(password_check check, QObject* parent)
    : QObject(parent), check_(check ? std::move(check) : password_check(passwd_matches))
{
}

void latest_password_check::check(const QString& typed, const QString& stored)
{
    checking_ = true;
    const quint64 entry = ++*latest_entry_;
    auto* watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, entry] {
        watcher->deleteLater();
        // An older entry's watcher still deletes itself but reports nothing, so a slow stale
        // result never overrides a newer one.
        if (entry != latest_entry_->load())
            return;
        checking_ = false;
        emit checked(watcher->result());
    });
    // A check that a newer entry overtook while it waited for a thread is skipped.
    watcher->setFuture(QtConcurrent::run([latest = latest_entry_, entry, check = check_, typed, stored] {
        return entry == latest->load() && check(typed, stored);
    }));
}

} // namespace vesk
