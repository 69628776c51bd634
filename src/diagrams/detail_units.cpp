/*
 * Converts the detailed display's units to pixels using fixed twip ratios. Example: 58.4999 / 15 ≈
 * 3.9 pixels per unit across, so a client area 390 pixels wide is about 100 units wide (SW).
 */
#include "diagrams/detail_units.h"

namespace vesk::detail_units {

namespace {
constexpr double kPixelsPerUnitX = kTwipsPerUnitX / kTwipsPerPixel;
constexpr double kPixelsPerUnitY = kTwipsPerUnitY / kTwipsPerPixel;
} // namespace

double scale_width(int width_px) { return width_px / kPixelsPerUnitX; }

double scale_height(int height_px) { return height_px / kPixelsPerUnitY; }

QPointF to_pixels(QPointF units) { return {units.x() * kPixelsPerUnitX, units.y() * kPixelsPerUnitY}; }

QRect control_rect(int left, int top, int width, int height)
{
    // Each twip value rounds to the nearest pixel on its own; for example, 18810 twips become 1254
    // pixels.
    return {twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width), twips_to_pixels(height)};
}

} // namespace vesk::detail_units
