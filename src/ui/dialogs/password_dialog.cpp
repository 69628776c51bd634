/*
 * Builds a modal dialog that changes the stored password, with three masked entries and OK and
 * Cancel buttons. Each edit of the old-password entry disables OK and hands that entry, with the
 * currently stored password, to check_; only check_'s checked signal turns OK back on. On OK, the
 * new and repeated entries are screened for control characters, then change_password writes them
 * through the store using hashing_. Success emits password_changed and accepts; every refusal
 * shows a critical box and leaves the dialog open. The store and the message box are held by
 * reference and must outlive the dialog.
 */
#include "ui/dialogs/password_dialog.h"

#include "core/control_characters.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "ui/dialogs/fixed_window.h"
#include "ui/logic/dialog_texts.h"
#include "ui/logic/password_change.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

namespace {

// Returns a line edit that echoes bullets, parented so Qt deletes it with the dialog; the object
// name lets the entry be found by name.
QLineEdit* masked_entry(const char* name, QWidget* parent)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setEchoMode(QLineEdit::Password);
    return entry;
}

} // namespace

// Members are initialized in declaration order, and hashing_ comes before check_. So check_
// receives matches from the moved-in member, not from the moved-from parameter; reordering those
// two fields would break this.
password_dialog::password_dialog(settings_store& store, message_box& boxes, QWidget* owner, password_hashing hashing)
    : QDialog(owner)
    , store_(store)
    , boxes_(boxes)
    , hashing_(std::move(hashing))
    , check_(hashing_.matches)
    , old_password_edit_(masked_entry("old_password_edit", this))
    , new_password_edit_(masked_entry("new_password_edit", this))
    , repeat_password_edit_(masked_entry("repeat_password_edit", this))
    , ok_button_(new QPushButton(QStringLiteral("OK"), this))
    , cancel_button_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Setup Password"));
    setWindowFlags(kFixedDialogFlags);
    setObjectName(QStringLiteral("password_dialog"));
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    cancel_button_->setObjectName(QStringLiteral("cancel_button"));

    auto* frame = new QGroupBox(QStringLiteral("Change password"), this);
    frame->setObjectName(QStringLiteral("password_frame")); // Frame1
    frame->setStyleSheet(QStringLiteral("QGroupBox { background: white; } QGroupBox::title { color: #FF0000; }"));
    auto* rows = new QFormLayout(frame);
    rows->addRow(QStringLiteral("Enter old password"), old_password_edit_);
    rows->addRow(QStringLiteral("Enter new password"), new_password_edit_);
    rows->addRow(QStringLiteral("Confirm new password"), repeat_password_edit_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_button_);
    buttons->addStretch();
    buttons->addWidget(cancel_button_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order runs OK, Cancel, confirm, new, old, which is the reverse of the rows'
    // top-to-bottom order.
    setTabOrder(ok_button_, cancel_button_);
    setTabOrder(cancel_button_, repeat_password_edit_);
    setTabOrder(repeat_password_edit_, new_password_edit_);
    setTabOrder(new_password_edit_, old_password_edit_);
    // OK starts disabled and is enabled only through check_'s checked signal, so nothing can be
    // saved before an old-password entry has passed the check.
    ok_button_->setEnabled(false);
    cancel_button_->setFocus();

    connect(old_password_edit_, &QLineEdit::textChanged, this, &password_dialog::check_old_password);
    // The checked result drives setEnabled directly, so a failed check leaves OK off.
    connect(&check_, &latest_password_check::checked, ok_button_, &QPushButton::setEnabled);
    connect(ok_button_, &QPushButton::clicked, this, &password_dialog::save_new_password);
    connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);
}

void password_dialog::check_old_password(const QString& entry)
{
    // OK is switched off first, so it stays off until check_ reports on this exact text.
    ok_button_->setEnabled(false);
    // The stored password is read again on every keystroke, so the check always compares against
    // what the store holds now.
    check_.check(entry, stored_password(store_));
}

void password_dialog::save_new_password()
{
    // Either new entry holding a control character stops the save before anything is written.
    if (holds_control_character(new_password_edit_->text()) || holds_control_character(repeat_password_edit_->text())) {
        boxes_.show(control_character_text(QStringLiteral("The new password")), app_title(), box_buttons::ok,
                    box_icon::critical);
        return;
    }
    // Each of the three results of change_password is handled, and every branch returns.
    switch (change_password(store_, new_password_edit_->text(), repeat_password_edit_->text(), hashing_)) {
    case password_change::changed:
        // The stored form is read back after the write, so listeners get what the store now holds
        // rather than the typed text.
        emit password_changed(stored_password(store_));
        accept();
        return;
    case password_change::inputs_differ:
        // The dialog stays open so the operator can type both new entries again.
        boxes_.show(QStringLiteral("New password inputs different !! \r\nPlease enter password again ! "), app_title(),
                    box_buttons::ok, box_icon::critical);
        return;
    case password_change::not_saved:
        boxes_.show(not_saved_text(QStringLiteral("New password"), store_.path()), app_title(), box_buttons::ok,
                    box_icon::critical);
        return;
    }
}

} // namespace vesk
