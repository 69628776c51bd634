/*
 * Builds the fixed-size software information box. A frame holds a centred dark-red title, the
 * version and date rows, and a computer picture at the right. Below the frame, an ok button
 * accepts the dialog. The version and date labels are kept as members so the accessors can reach
 * them.
 */
#include "ui/dialogs/software_info_dialog.h"

#include "core/program_version.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/info_box_parts.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vesk {

software_info_dialog::software_info_dialog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("software_info_dialog"));
    setWindowTitle(QStringLiteral("Software info "));
    setFont(design_font(8.25));

    QFrame* frame = info_frame(this, "info_frame"); // Frame1
    auto* title = info_text(product_name() + QStringLiteral(" Info"), design_font(14.25, true), frame, "title");
    set_palette_colour(title, QPalette::WindowText, kDarkRed);
    title->setAlignment(Qt::AlignCenter);
    const QFont row_font = design_font(11.25, true);
    version_label_ = info_text(program_version(), row_font, frame, "version_label");
    date_label_ = info_text(program_version_date(), row_font, frame, "date_label");

    auto* rows = new QGridLayout;
    rows->addWidget(info_text(QStringLiteral("Version:"), row_font, frame), 0, 0);
    rows->addWidget(version_label_, 0, 1);
    rows->addWidget(info_text(QStringLiteral("Date:"), row_font, frame), 1, 0);
    rows->addWidget(date_label_, 1, 1);
    // Only the value column stretches, so the captions keep their natural width.
    rows->setColumnStretch(1, 1);
    rows->setHorizontalSpacing(16);

    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(20, 16, 20, 12);
    inner->addWidget(title);
    inner->addSpacing(16);
    inner->addLayout(rows);
    // The picture is made for the dialog's device pixel ratio, so it stays sharp on high-density
    // screens.
    inner->addWidget(info_picture(computer_picture(devicePixelRatioF()), frame, "computer_picture"), 0, Qt::AlignRight);

    ok_button_ = new QPushButton(QStringLiteral("ok"), this);
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame);
    outer->addWidget(ok_button_, 0, Qt::AlignHCenter);
    // The dialog takes its size from the layout's size hint and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void show_software_info_dialog(QWidget* owner)
{
    // Lives on the stack: exec blocks until the box closes, and the dialog is destroyed on return.
    software_info_dialog d(owner);
    d.exec();
}

} // namespace vesk
