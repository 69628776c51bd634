/*
 * Each test paints a gauge into a 121 x 117 image and checks colours along rays from its centre at
 * the angle that stands for a value. The sections must show their own colour in the outer ring.
 * The needle must lie on the ray of its value and on no other ray checked.
 */
#include "ui/controls/angular_gauge.h"

#include "pixel_probe.h"
#include "ui/controls/palette.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vesk;

namespace {

const QSize kSize(121, 117);

// Whether a colour shows anywhere on the ray from the centre at the dial angle
// of a value (0 at lower left, the maximum at lower right, clockwise).
bool on_ray(const QImage& img, double fraction, double from, double to, const QColor& c)
{
    // The angle is in degrees from the right, counter-clockwise: fraction 0 gives 225 (lower
    // left), 0.5 gives 90 (straight up) and 1 gives -45 (lower right).
    const double a = (225 - 270 * fraction) * M_PI / 180;
    const QPointF centre(kSize.width() / 2.0, kSize.height() / 2.0);
    // r = min(121, 117) / 2 = 58.5, and from and to are fractions of it.
    const double r = std::min(kSize.width(), kSize.height()) / 2.0;
    for (double d = from * r; d <= to * r; d += 0.5) {
        // The sine is negated because image y grows downwards.
        const QPoint p = (centre + QPointF(std::cos(a), -std::sin(a)) * d).toPoint();
        if (img.rect().contains(p) && probe::near(img.pixel(p), c, 40))
            return true;
    }
    return false;
}

} // namespace

TEST(angular_gauge, sections_run_from_zero_to_their_ends_in_their_colours)
{
    angular_gauge g;
    g.set_maximum(1000);
    g.set_section_count(3);
    g.set_section_color(0, kGreen);
    g.set_section_color(1, kYellow);
    g.set_section_color(2, kAlarmRed);
    // The last section gets no end, and the cases expect its colour up to the maximum.
    g.set_section_end(0, 500);
    g.set_section_end(1, 800);
    g.set_value(0);
    const QImage img = probe::grab(g, kSize);
    const struct {
        double value;
        QColor colour;
    } cases[] = {
        {100, Qt::green}, {450, Qt::green}, {650, Qt::yellow}, {850, Qt::red}, {980, Qt::red},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(on_ray(img, c.value / 1000, 0.7, 1.0, c.colour)) << c.value;
        for (const QColor& other : {QColor(Qt::green), QColor(Qt::yellow), QColor(Qt::red)}) {
            if (other != c.colour) {
                EXPECT_FALSE(on_ray(img, c.value / 1000, 0.7, 1.0, other)) << c.value;
            }
        }
    }
}

TEST(angular_gauge, the_needle_points_at_the_value_and_stops_at_the_ends)
{
    const struct {
        double value, fraction;
    } cases[] = {
        {0, 0}, {600, 0.5}, {1200, 1}, {3000, 1}, {-50, 0}, {NAN, 0},
    };
    for (const auto& c : cases) {
        angular_gauge g;
        g.set_maximum(1200);
        g.set_value(c.value);
        const QImage img = probe::grab(g, kSize);
        const QColor needle(20, 20, 20);
        // The opposite check looks straight up, except for the case that points there, which looks
        // at the lower left.
        const double elsewhere = c.fraction == 0.5 ? 0 : 0.5;
        EXPECT_TRUE(on_ray(img, c.fraction, 0.2, 0.45, needle)) << c.value;
        EXPECT_FALSE(on_ray(img, elsewhere, 0.2, 0.45, needle)) << c.value;
    }
}
