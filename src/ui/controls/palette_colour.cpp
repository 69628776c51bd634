/*
 * Changes one palette role, or fills the background, while keeping the widget's other palette
 * settings.
 */
#include "ui/controls/palette_colour.h"

#include <QWidget>

namespace vesk {

void set_palette_colour(QWidget* w, QPalette::ColorRole role, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(role, colour);
    w->setPalette(p);
}

void fill_background(QWidget* w, const QColor& colour)
{
    set_palette_colour(w, QPalette::Window, colour);
    w->setAutoFillBackground(true);
}

} // namespace vesk
