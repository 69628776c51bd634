/*
 * Gives a text box of event lines the shared look: read-only, wrapped, always scrollable, in the
 * 8.25-point design font.
 */
#include "ui/controls/event_lines_box.h"

#include "ui/controls/design_font.h"

#include <QPlainTextEdit>

namespace vesk {

void set_event_lines_look(QPlainTextEdit& box)
{
    box.setReadOnly(true);
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    box.setFont(design_font(8.25));
}

} // namespace vesk
