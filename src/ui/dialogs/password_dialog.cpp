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

QLineEdit* masked_entry(const char* name, QWidget* parent)
{
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QLatin1String(name));
    entry->setEchoMode(QLineEdit::Password);
    return entry;
}

} // namespace

frmpwd::frmpwd(settings_store& store, message_box& boxes, QWidget* owner, password_hashing hashing)
    : QDialog(owner)
    , store_(store)
    , boxes_(boxes)
    , hashing_(std::move(hashing))
    , check_(hashing_.matches)
    , old_(masked_entry("oldpasswd", this))
    , new_(masked_entry("newpasswd", this))
    , new2_(masked_entry("newpasswd2", this))
    , ok_(new QPushButton(QStringLiteral("OK"), this))
    , cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Setup Password"));
    setWindowFlags(kFixedDialogFlags);
    setObjectName(QStringLiteral("frmpwd"));
    ok_->setObjectName(QStringLiteral("CmdOK"));
    cancel_->setObjectName(QStringLiteral("CmdCancel"));

    auto* frame = new QGroupBox(QStringLiteral("Change password"), this);
    frame->setObjectName(QStringLiteral("password_frame")); // Frame1
    frame->setStyleSheet(QStringLiteral("QGroupBox { background: white; } QGroupBox::title { color: #FF0000; }"));
    auto* rows = new QFormLayout(frame);
    rows->addRow(QStringLiteral("Enter old password"), old_);
    rows->addRow(QStringLiteral("Enter new password"), new_);
    rows->addRow(QStringLiteral("Confirm new password"), new2_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok_);
    buttons->addStretch();
    buttons->addWidget(cancel_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(frame);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(ok_, cancel_);
    setTabOrder(cancel_, new2_);
    setTabOrder(new2_, new_);
    setTabOrder(new_, old_);
    ok_->setEnabled(false);
    cancel_->setFocus();

    connect(old_, &QLineEdit::textChanged, this, &frmpwd::oldpasswd_Change);
    connect(&check_, &latest_password_check::checked, ok_, &QPushButton::setEnabled);
    connect(ok_, &QPushButton::clicked, this, &frmpwd::CmdOK_Click);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void frmpwd::oldpasswd_Change(const QString& entry)
{
    ok_->setEnabled(false);
    check_.check(entry, stored_password(store_));
}

void frmpwd::CmdOK_Click()
{
    if (holds_control_character(new_->text()) || holds_control_character(new2_->text())) {
        boxes_.show(control_character_text(QStringLiteral("The new password")), app_title(), box_buttons::ok,
                    box_icon::critical);
        return;
    }
    switch (change_password(store_, new_->text(), new2_->text(), hashing_)) {
    case password_change::changed:
        emit password_changed(stored_password(store_));
        accept();
        return;
    case password_change::inputs_differ:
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
