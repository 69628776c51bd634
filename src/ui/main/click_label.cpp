/*
 * Emits double_clicked on a left double-click, then passes the event on to QLabel in any case.
 */
#include "ui/main/click_label.h"

#include <QMouseEvent>

namespace vesk {

void click_label::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit double_clicked();
    QLabel::mouseDoubleClickEvent(e);
}

} // namespace vesk
