#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <cstdint>

namespace vesk {

// The detailed display's picture as its drawing routines see it. Positions are
// in the window's user units; colours are &HBBGGRR numbers. What is drawn stays
// until the next clear.
class detail_surface {
public:
    virtual ~detail_surface() = default;
    // Fills the drawing area with the back colour; the text position goes to 0, 0.
    virtual void clear() = 0;
    virtual void set_color(std::uint32_t bbggrr) = 0;
    // A straight line in the drawing colour.
    virtual void line(QPointF from, QPointF to) = 0;
    virtual void set_text_pos(QPointF at) = 0;
    // The text in the drawing colour, its top left at the text position, no background.
    virtual void print(const QString& text) = 0;
    virtual double scale_width() const = 0;  // SW
    virtual double scale_height() const = 0; // SH
};

namespace detail_colour {
constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t red = 0x0000FF;
constexpr std::uint32_t yellow = 0x00FFFF;
constexpr std::uint32_t blue = 0xFF0000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t orange = 0x0080FF;
constexpr std::uint32_t back = 0xC0C0C0; // the window's light grey
} // namespace detail_colour

constexpr int kCurvePoints = 256;
using detail_curve = std::array<QPointF, kCurvePoints>;

// Lines from data may run anywhere: a segment with a NaN end is left out, and
// coordinates beyond kFarUnits are pulled in to it, so no surface ever sees a
// non-finite or absurd coordinate.
constexpr double kFarUnits = 1e5;
void draw_segment(detail_surface& s, QPointF from, QPointF to);
// Point 0 to 1, ..., 254 to 255, then 255 back to 0.
void draw_closed(detail_surface& s, const detail_curve& points);
// Point 0 to 1, ..., 254 to 255.
void draw_open(detail_surface& s, const detail_curve& points);

} // namespace vesk
