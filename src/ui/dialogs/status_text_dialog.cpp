/*
 * Shows a large, read-only-styled copy of the event lines that the callback supplies. The text is
 * read once at construction and again only on Refresh. Close accepts the dialog, and
 * show_status_text_dialog runs it modally on the stack.
 */
#include "ui/dialogs/status_text_dialog.h"

#include "ui/controls/design_font.h"
#include "ui/controls/event_lines_box.h"
#include "ui/controls/palette_colour.h"
#include "ui/logic/status_text.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

status_text_dialog::status_text_dialog(std::function<QString()> status_text, QWidget* owner)
    : QDialog(owner), status_text_(std::move(status_text))
{
    setObjectName(QStringLiteral("status_text_dialog"));
    setWindowTitle(QStringLiteral("Status window"));
    setFont(design_font(8.25));

    event_lines_edit_ = new QPlainTextEdit(this);
    event_lines_edit_->setObjectName(QStringLiteral("event_lines_edit"));
    set_event_lines_look(*event_lines_edit_);
    // A fixed size, together with SetFixedSize below, keeps the window's size constant.
    event_lines_edit_->setFixedSize(880, 560);
    set_palette_colour(event_lines_edit_, QPalette::Text, Qt::black);

    refresh_button_ = new QPushButton(QStringLiteral("Refresh"), this);
    refresh_button_->setObjectName(QStringLiteral("refresh_button"));
    close_button_ = new QPushButton(QStringLiteral("Close"), this);
    close_button_->setObjectName(QStringLiteral("close_button"));
    connect(refresh_button_, &QPushButton::clicked, this, &status_text_dialog::refresh);
    connect(close_button_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(refresh_button_);
    buttons->addStretch();
    buttons->addWidget(close_button_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(event_lines_edit_);
    column->addLayout(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // The focus starts on Close rather than in the text box.
    close_button_->setFocus();
    refresh();
}

void status_text_dialog::refresh()
{
    // An empty callback yields an empty string, which still passes through shown_form.
    event_lines_edit_->setPlainText(status_text::shown_form(status_text_ ? status_text_() : QString()));
}

void show_status_text_dialog(std::function<QString()> status_text, QWidget* owner)
{
    status_text_dialog d(std::move(status_text), owner);
    d.exec();
}

} // namespace vesk
