#pragma once

#include <QPointF>
#include <QRect>

namespace vesk {

// The detailed display works in its own units: one unit is 58.4999 twips across
// and 56.217415 twips down, with the origin at the top left of the client area.
// Controls are designed in twips. These functions are the one place where
// either becomes pixels (15 twips to the pixel).
namespace detail_units {
constexpr double kTwipsPerPixel = 15;
constexpr double kTwipsPerUnitX = 58.4999;
constexpr double kTwipsPerUnitY = 56.217415;
constexpr int kDesignClientWidthTwips = 18810;
constexpr int kDesignClientHeightTwips = 8055;

constexpr int twips_to_pixels(int twips) { return int(twips / kTwipsPerPixel + 0.5); }
// The client area's size in units: the scale width SW and scale height SH.
double scale_width(int width_px);
double scale_height(int height_px);
QPointF to_pixels(QPointF units);
// A control designed in twips.
QRect control_rect(int left, int top, int width, int height);
} // namespace detail_units

} // namespace vesk
