/*
 * Paints the program's logo into any rectangle, centred as a square: a rounded dark-red box, a
 * white dial arc and a yellow trace with a bump. logo_image renders the same drawing onto a
 * transparent image of the requested side.
 */
#include "ui/main/logo_picture.h"

#include "ui/controls/palette.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace vesk {

void draw_logo(QPainter& p, const QRectF& area)
{
    // save and restore hand the caller's painter back unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = area.adjusted(2, 2, -2, -2);
    const double side = std::min(r.width(), r.height());
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkRed);
    p.drawRoundedRect(box, side * 0.18, side * 0.18);

    // dial rim
    const QRectF dial = box.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
    p.setPen(QPen(Qt::white, side * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counterclockwise from three o'clock. Starting
    // at -45 and sweeping 270 leaves the bottom quarter open.
    p.drawArc(dial, -45 * 16, 270 * 16);

    // trace
    QPainterPath trace;
    const double x0 = box.left() + side * 0.12;
    const double x1 = box.right() - side * 0.12;
    const double mid = box.center().y() + side * 0.05;
    for (int k = 0; k <= 40; ++k) {
        const double t = k / 40.0;
        // A Gaussian bump peaking at t = 0.55 is added to a small sine ripple, sampled at 41
        // points from x0 to x1.
        const double bump = std::exp(-60 * (t - 0.55) * (t - 0.55));
        const QPointF pt(x0 + t * (x1 - x0), mid - side * (0.05 * std::sin(t * 18) + 0.32 * bump));
        k == 0 ? trace.moveTo(pt) : trace.lineTo(pt);
    }
    p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), side * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trace);
    p.restore();
}

QImage logo_image(int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // Filled first because a newly constructed QImage's pixels are uninitialised.
    image.fill(Qt::transparent);
    QPainter p(&image);
    draw_logo(p, QRectF(0, 0, side, side));
    return image;
}

} // namespace vesk
