#pragma once

#include <QImage>
#include <QRectF>

class QPainter;

namespace vesk {

// The program's own picture, a dial with a thermosignal trace running through
// it: drawn in the main window's logo frame, and the menu entry's icon.
void draw_logo(QPainter& p, const QRectF& area);

// The picture alone on a transparent square of side pixels.
QImage logo_image(int side);

} // namespace vesk
