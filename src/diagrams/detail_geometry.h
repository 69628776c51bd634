#pragma once

#include "diagrams/detail_surface.h"
#include "diagrams/rounding.h"

#include <QPointF>

namespace vesk {

// Where things stand in the detailed display, derived from the current scale
// width and height: the polar diagram on the left (clockwise from straight
// up), the linear diagram over one working cycle on the right.
class detail_geometry {
public:
    static constexpr double kPi = 3.14159265358979;
    static constexpr double kSampleStep = 0.024543692606170234; // 2 pi / 256 (radians)

    detail_geometry(double sw, double sh) : SW(sw), SH(sh) {}
    explicit detail_geometry(const detail_surface& s) : detail_geometry(s.scale_width(), s.scale_height()) {}

    QPointF C() const { return {SW / 5 + 5, SH / 2}; } // polar centre
    double x0() const { return SW / 2 - 10; }          // linear diagram: 0 degrees
    double xE() const { return SW - 5; }               // end of the cycle
    double W() const { return xE() - x0(); }
    double yA() const { return SH - 15; } // its horizontal axis

    // At radius r and display angle t degrees; a negative r lies opposite.
    QPointF polar(double r, double t_degrees) const;
    // The closed polygon of radius r around C, starting to the right of it.
    detail_curve circle(double r) const;
    // Sample i (0..255) of a polar curve at radius r: sample 0 straight up.
    QPointF polar_sample(double r, int i) const;
    // Sample i of a linear curve: sample 0 at x0, sample 255 at xE.
    double linear_x(int i) const;

    const double SW;
    const double SH;
};

} // namespace vesk
