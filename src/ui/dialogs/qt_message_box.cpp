/*
 * Maps the program's box requests onto a QMessageBox run with exec. Both show and show_over go
 * through exec_box, which picks the buttons, the icon and a fallback title. show_over parents the
 * box on the given object when it is a widget, otherwise on owner_. The result is true only when
 * OK closed the box.
 */
#include "ui/dialogs/qt_message_box.h"

#include <QMessageBox>

namespace vesk {

namespace {

// box_icon::none, and any value not listed, falls through to NoIcon.
QMessageBox::Icon icon_of(box_icon icon)
{
    switch (icon) {
    case box_icon::information:
        return QMessageBox::Information;
    case box_icon::warning:
        return QMessageBox::Warning;
    case box_icon::critical:
        return QMessageBox::Critical;
    case box_icon::none:
        break;
    }
    return QMessageBox::NoIcon;
}

bool exec_box(QWidget* parent, const QString& text, const QString& title, box_buttons buttons, box_icon icon)
{
    // Any buttons value other than ok_cancel gives a box with OK alone.
    const QMessageBox::StandardButtons choice = buttons == box_buttons::ok_cancel
                                                    ? QMessageBox::Ok | QMessageBox::Cancel
                                                    : QMessageBox::StandardButtons(QMessageBox::Ok);
    // The texts carry CR LF line ends; a lone CR would show as a glyph.
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty title falls back to app_title().
    QMessageBox box(icon_of(icon), title.isEmpty() ? app_title() : title, shown, choice, parent);
    box.setDefaultButton(QMessageBox::Ok);
    // Comparing with Ok means Cancel, or any other way of closing, yields false.
    return box.exec() == QMessageBox::Ok;
}

} // namespace

bool qt_message_box::show(const QString& text, const QString& title, box_buttons buttons, box_icon icon)
{
    return exec_box(owner_, text, title, buttons, icon);
}

bool qt_message_box::show_over(QObject* window, const QString& text, const QString& title, box_buttons buttons,
                               box_icon icon)
{
    auto* parent = qobject_cast<QWidget*>(window);
    // QPointer's data() yields null once the owner widget is destroyed, and the box is then
    // parentless.
    return exec_box(parent ? parent : owner_.data(), text, title, buttons, icon);
}

} // namespace vesk
