/*
 * An XY plot widget that keeps a list of points for each channel and caches each channel's path in
 * pixels. Adding or clearing points marks only that channel's path stale, and bursts of such
 * changes share one repaint through repaint_pending_. Axis changes and resizes mark every path
 * stale through forget_paths. paintEvent fills the border, frame and grey plot area, draws dotted
 * zero lines, rebuilds stale paths and strokes them clipped to the plot area. Setters ignore
 * invalid channel indexes, and getters return empty defaults for them.
 */
#include "ui/controls/polar_plot.h"

#include "ui/controls/paint_coords.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vesk {

namespace {

} // namespace

polar_plot::polar_plot(QWidget* parent) : QWidget(parent) {}

// Set until the paint: a repaint asked for while hidden comes with the next show.
void polar_plot::repaint_later()
{
    if (repaint_pending_)
        return;
    repaint_pending_ = true;
    update();
}

void polar_plot::forget_paths()
{
    for (auto& c : channels_)
        c.path_made = false;
}

void polar_plot::remove_all_channels()
{
    // Indexes handed out earlier become invalid, and new channels count from 0 again.
    channels_.clear();
    update();
}

int polar_plot::add_channel()
{
    // Returns the new channel's index, the last one. An empty channel draws nothing, so no repaint
    // is asked for.
    channels_.emplace_back();
    return channel_count() - 1;
}

void polar_plot::set_channel_name(int c, const QString& name)
{
    // Names are not drawn, so no repaint is needed.
    if (valid_channel(c))
        channels_[c].name = name;
}

QString polar_plot::channel_name(int c) const { return valid_channel(c) ? channels_[c].name : QString(); }
bool polar_plot::channel_visible(int c) const { return valid_channel(c) && channels_[c].visible; }
int polar_plot::point_count(int c) const { return valid_channel(c) ? int(channels_[c].points.size()) : 0; }

void polar_plot::set_channel_color(int c, const QColor& color)
{
    if (!valid_channel(c) || channels_[c].color == color)
        return;
    channels_[c].color = color;
    update();
}

void polar_plot::set_channel_visible(int c, bool visible)
{
    if (!valid_channel(c) || channels_[c].visible == visible)
        return;
    channels_[c].visible = visible;
    update();
}

void polar_plot::clear_channel(int c)
{
    if (!valid_channel(c))
        return;
    channels_[c].points.clear();
    channels_[c].path_made = false;
    repaint_later();
}

void polar_plot::add_point(int c, double x, double y)
{
    if (!valid_channel(c))
        return;
    channels_[c].points.emplace_back(x, y);
    // The path is rebuilt whole at the next paint, not extended by the new point.
    channels_[c].path_made = false;
    // A hidden channel stores its points without a repaint; they show once set_channel_visible
    // calls update.
    if (channels_[c].visible)
        repaint_later();
}

void polar_plot::set_x_axis(double min, double span)
{
    if (min == x_min_ && span == x_span_)
        return; // every new curve sets them again
    x_min_ = min;
    x_span_ = span;
    // Pixel positions depend on both axes, so every cached path is now wrong.
    forget_paths();
    update();
}

void polar_plot::set_y_axis(double min, double span)
{
    if (min == y_min_ && span == y_span_)
        return; // every new curve sets them again
    y_min_ = min;
    y_span_ = span;
    forget_paths();
    update();
}

void polar_plot::set_frame_color(const QColor& color)
{
    if (color == frame_color_)
        return;
    frame_color_ = color;
    update();
}

void polar_plot::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the widget, after dragging off it, emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void polar_plot::paintEvent(QPaintEvent*)
{
    // The flag is cleared before drawing, so any change after this paint asks for a new one.
    repaint_pending_ = false;
    QPainter p(this);
    // The widget gets a one-pixel white ring, a two-pixel frame in frame_color_ inside it, and the
    // grey plot area within.
    const QRect frame = rect().adjusted(1, 1, -1, -1);
    const QRect plot = frame.adjusted(2, 2, -2, -2);
    p.fillRect(rect(), Qt::white);
    p.fillRect(frame, frame_color_);
    p.fillRect(plot, kWindowGrey);
    if (plot.width() < 2 || plot.height() < 2)
        return;
    // A zero or non-finite span would make the mappings below meaningless, so only the empty area
    // is shown.
    if (!(std::isfinite(x_span_) && std::isfinite(y_span_) && x_span_ != 0 && y_span_ != 0))
        return;

    const QRectF area(plot);
    auto px = [&](double x) {
        // x maps from x_min_ at the left to x_min_ + x_span_ at the right, and a negative span
        // mirrors the axis. With the defaults -65 and 130 on an area 120 pixels wide, x = 0 lands
        // 60 pixels in.
        return clamp_pixel(area.left() + (x - x_min_) / x_span_ * area.width(), area.left(), area.right());
    };
    auto py = [&](double y) {
        // y grows upwards: y_min_ maps to the area's bottom edge.
        return clamp_pixel(area.bottom() - (y - y_min_) / y_span_ * area.height(), area.top(), area.bottom());
    };

    p.setClipRect(plot);
    p.setPen(QPen(kMidGrey, 0, Qt::DotLine));
    // A zero line is drawn only when zero lies strictly inside the axis range. With a negative
    // span the test never holds.
    if (0 > x_min_ && 0 < x_min_ + x_span_)
        p.drawLine(QPointF(px(0), area.top()), QPointF(px(0), area.bottom()));
    if (0 > y_min_ && 0 < y_min_ + y_span_)
        p.drawLine(QPointF(area.left(), py(0)), QPointF(area.right(), py(0)));

    // Cached paths are in pixels of the old size, so a resize invalidates all of them.
    if (paths_size_ != size()) {
        forget_paths();
        paths_size_ = size();
    }
    for (auto& c : channels_) {
        if (!c.visible || c.points.empty())
            continue;
        if (!c.path_made) {
            c.path = QPainterPath();
            bool open = false;
            for (const QPointF& pt : c.points) {
                if (!std::isfinite(pt.x()) || !std::isfinite(pt.y())) {
                    open = false; // a point without a place breaks the curve
                    continue;
                }
                const QPointF d(px(pt.x()), py(pt.y()));
                if (open)
                    c.path.lineTo(d);
                else
                    c.path.moveTo(d);
                open = true;
            }
            // The path now stays valid until the channel's points, the axes or the widget size
            // change.
            c.path_made = true;
        }
        // One pixel wide: a wider pen strokes the outline of every one of the
        // curve's segments, which costs more than all the rest of the display.
        p.setPen(QPen(c.color, 1));
        p.drawPath(c.path);
    }
}

} // namespace vesk
