#pragma once

#include "core/model.h"
#include "diagrams/detail_engine.h"
#include "diagrams/detail_geometry.h"
#include "diagrams/detail_units.h"

#include <QColor>
#include <QImage>
#include <QPointF>

namespace vesk::test {

// The picture's pixel of a point in the window's user units.
inline QPoint pixel_of(QPointF units) { return detail_units::to_pixels(units).toPoint(); }

// True when a pixel within one of the point's pixel has the colour: lines are
// one pixel wide and their rounding to pixels is the painter's.
inline bool drawn_near(const QImage& img, QPointF units, const QColor& c)
{
    const QPoint p = pixel_of(units);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QPoint q = p + QPoint(dx, dy);
            if (img.rect().contains(q) && QColor(img.pixel(q)) == c)
                return true;
        }
    return false;
}

// The design geometry of the window's picture.
inline detail_geometry design_geometry()
{
    return {detail_units::kDesignClientWidthTwips / detail_units::kTwipsPerUnitX,
            detail_units::kDesignClientHeightTwips / detail_units::kTwipsPerUnitY};
}

// An in-line six four-stroke engine firing 1-5-3-6-2-4 every 120 crank degrees.
inline void in_line_six(sensor_rec& r)
{
    r.engine_typ = kFourStroke;
    r.engine_layout = kInLine;
    r.num_cyl = 6;
    const int order[] = {1, 5, 3, 6, 2, 4};
    for (int k = 0; k < 6; ++k) {
        r.firing_order[std::size_t(k)] = order[k];
        r.firing_angle[std::size_t(k)] = k == 0 ? 0 : 120;
    }
}

} // namespace vesk::test
