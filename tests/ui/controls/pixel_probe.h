#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

// Offscreen grabs and small pixel queries for the control tests.
namespace probe {

inline QImage grab(QWidget& w, QSize size)
{
    w.resize(size);
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline bool near(QRgb px, const QColor& c, int tolerance = 24)
{
    return std::abs(qRed(px) - c.red()) <= tolerance && std::abs(qGreen(px) - c.green()) <= tolerance &&
           std::abs(qBlue(px) - c.blue()) <= tolerance;
}

inline int count(const QImage& img, const QRect& area, const QColor& c, int tolerance = 24)
{
    int n = 0;
    const QRect r = area.intersected(img.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += near(img.pixel(x, y), c, tolerance);
    return n;
}

inline int count(const QImage& img, const QColor& c, int tolerance = 24)
{
    return count(img, img.rect(), c, tolerance);
}

// The smallest rectangle holding every pixel of the colour (null when there is none).
inline QRect bounds(const QImage& img, const QColor& c, int tolerance = 8)
{
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (near(img.pixel(x, y), c, tolerance))
                r |= QRect(x, y, 1, 1);
    return r;
}

} // namespace probe
