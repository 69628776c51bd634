/*
 * Reports the primary screen's pixel size, or an empty size when there is no screen.
 */
#include "ui/main/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace vesk {

QSize qt_screen_size::pixels() const
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->size() : QSize();
}

} // namespace vesk
