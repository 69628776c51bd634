/*
 * Paints a bar chart from a bar_chart_model and edits that model through setters. Each setter
 * changes the model and then calls changed, which asks for a repaint unless begin_update is in
 * force; end_update always repaints. paintEvent takes the plot, bar and tick positions from a
 * bar_chart_geometry built for the current size. It draws in layers: background, title, legend,
 * plot face, grid and zero lines, bars clipped to the plot, frame, Y axes, then the X axis.
 */
#include "ui/controls/bar_chart.h"

#include "ui/controls/palette.h"

#include <QPainter>

#include <algorithm>

namespace vesk {

namespace {

constexpr int kTick = 4;
constexpr int kSwatch = 10;

QFont chart_font(int pixels, bool bold)
{
    QFont f(kDesignFontFamily);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QString axis_number(double v) { return QString::number(v, 'g', 6); }

} // namespace

// The paint fills its whole rectangle first, so Qt need not clear the background.
bar_chart::bar_chart(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void bar_chart::changed()
{
    if (!updating_)
        update();
}

// Calls don't nest: after two begin_update calls, a single end_update already resumes repaints.
void bar_chart::begin_update() { updating_ = true; }

void bar_chart::end_update()
{
    updating_ = false;
    update();
}

void bar_chart::set_title(const QString& text)
{
    m_.title = text;
    changed();
}

void bar_chart::set_plot_margins(const QMargins& m)
{
    m_.plot_margins = m;
    changed();
}

void bar_chart::remove_all_channels()
{
    m_.channels.clear();
    changed();
}

// Returns the new channel's index, which stays valid until remove_all_channels; the new channel
// has no points yet.
int bar_chart::add_channel()
{
    m_.channels.emplace_back();
    changed();
    return int(m_.channels.size()) - 1;
}

void bar_chart::set_channel_color(int c, const QColor& color)
{
    // An index out of range is silently ignored, as it is in the other per-channel and per-axis
    // setters.
    if (!m_.valid_channel(c))
        return;
    m_.channels[c].color = color;
    changed();
}

void bar_chart::set_channel_title(int c, const QString& title)
{
    if (!m_.valid_channel(c))
        return;
    m_.channels[c].title = title;
    changed();
}

void bar_chart::set_channel_y_axis(int c, const QString& axis_name)
{
    if (!m_.valid_channel(c))
        return;
    m_.channels[c].y_axis_name = axis_name;
    changed();
}

void bar_chart::add_point(int c, double x, double y)
{
    if (!m_.valid_channel(c))
        return;
    m_.channels[c].points.push_back({x, y});
    changed();
}

void bar_chart::set_bar_width(int c, int point, double width)
{
    // The point index follows the order of add_point calls; clear_data makes every such index
    // invalid.
    if (!m_.valid_channel(c) || point < 0 || point >= int(m_.channels[c].points.size()))
        return;
    m_.channels[c].points[point].width = width;
    changed();
}

void bar_chart::clear_data()
{
    // Channels keep their colours, titles and axes; only their points go.
    for (bar_channel& c : m_.channels)
        c.points.clear();
    changed();
}

int bar_chart::add_y_axis()
{
    m_.y_axes.emplace_back();
    changed();
    return int(m_.y_axes.size()) - 1;
}

void bar_chart::set_x_axis(double min, double span)
{
    m_.x_axis.min = min;
    m_.x_axis.span = span;
    changed();
}

void bar_chart::set_x_axis_visible(bool visible)
{
    m_.x_axis.visible = visible;
    changed();
}

void bar_chart::set_y_axis(int a, double min, double span)
{
    // y_axis gives null for an index out of range, so such a call changes nothing.
    if (bar_axis* axis = y_axis(a)) {
        axis->min = min;
        axis->span = span;
        changed();
    }
}

void bar_chart::set_y_axis_increment(int a, double increment)
{
    if (bar_axis* axis = y_axis(a)) {
        axis->increment = increment;
        changed();
    }
}

void bar_chart::set_y_axis_name(int a, const QString& name)
{
    if (bar_axis* axis = y_axis(a)) {
        axis->name = name;
        changed();
    }
}

void bar_chart::set_y_axis_title(int a, const QString& title)
{
    if (bar_axis* axis = y_axis(a)) {
        axis->title = title;
        changed();
    }
}

void bar_chart::set_y_axis_color(int a, const QColor& color)
{
    if (bar_axis* axis = y_axis(a)) {
        axis->color = color;
        changed();
    }
}

void bar_chart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kWindowGrey);
    const bar_chart_geometry g = geometry_now();
    const QRectF plot = g.plot();

    const QFont title_font = chart_font(13, true);
    const QFont label_font = chart_font(11, false);
    const QFontMetrics tfm(title_font), lfm(label_font);

    // top holds the next free row: 4 px from the edge, then below the title if there is one, where
    // the legend goes.
    int top = 4;
    if (!m_.title.isEmpty()) {
        p.setFont(title_font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, top, width(), tfm.height()), Qt::AlignCenter, m_.title);
        top += tfm.height() + 4;
    }

    // legend: one row of swatches and channel titles, centred
    p.setFont(label_font);
    int legend_width = 0;
    // Each entry takes swatch + 4 + title + 16. Centring adds one trailing 16 back: titles 40 and
    // 60 wide give 70 + 90 = 160, and x = (width - 144) / 2 centres the 144 px that are drawn.
    for (const bar_channel& c : m_.channels)
        legend_width += kSwatch + 4 + lfm.horizontalAdvance(c.title) + 16;
    int x = (width() - legend_width + 16) / 2;
    for (const bar_channel& c : m_.channels) {
        p.fillRect(QRect(x, top + (lfm.height() - kSwatch) / 2, kSwatch, kSwatch), c.color);
        x += kSwatch + 4;
        p.setPen(Qt::black);
        const int w = lfm.horizontalAdvance(c.title);
        p.drawText(QRect(x, top, w, lfm.height()), Qt::AlignLeft | Qt::AlignVCenter, c.title);
        x += w + 16;
    }

    // A widget too small for a plot still shows its title and legend.
    if (plot.width() < 2 || plot.height() < 2)
        return;
    p.fillRect(plot, kWhite);

    // grid at the first axis's ticks, zero lines of the others
    p.setPen(QPen(kGridGrey, 0, Qt::DotLine));
    for (double v : g.ticks(0))
        p.drawLine(QPointF(plot.left(), g.y_px(0, v)), QPointF(plot.right(), g.y_px(0, v)));
    // Only the first axis gets a grid; another axis whose range straddles 0 gets a dashed line in
    // its own colour at its zero.
    for (int a = 1; a < int(m_.y_axes.size()); ++a) {
        const bar_axis& axis = m_.y_axes[a];
        if (axis.min < 0 && 0 < axis.min + axis.span) {
            p.setPen(QPen(axis.color, 0, Qt::DashLine));
            p.drawLine(QPointF(plot.left(), g.y_px(a, 0)), QPointF(plot.right(), g.y_px(a, 0)));
        }
    }

    // The clip keeps bars inside the frame; restore removes it before the axes are drawn outside
    // the plot.
    p.save();
    p.setClipRect(plot);
    for (int c = 0; c < int(m_.channels.size()); ++c) {
        const QColor& color = m_.channels[c].color;
        for (int k = 0; k < int(m_.channels[c].points.size()); ++k) {
            const QRectF r = g.bar(c, k);
            // The geometry returns an empty rectangle for a bar that has no place, such as one
            // with a non-finite value.
            if (!r.isEmpty())
                p.fillRect(r, color);
        }
    }
    p.restore();

    p.setPen(QPen(kDarkGrey, 0));
    p.drawRect(plot.adjusted(0, 0, -1, -1));

    // Y axes: the first on the left, the others on the right
    const int half_line = lfm.height() / 2;
    for (int a = 0; a < int(m_.y_axes.size()); ++a) {
        const bar_axis& axis = m_.y_axes[a];
        if (!axis.visible)
            continue;
        // Every axis after the first is drawn from the same right edge with the same offsets.
        const bool left = a == 0;
        const double edge = left ? plot.left() : plot.right();
        const double out = left ? -1 : 1;
        p.setPen(QPen(axis.color, 0));
        p.setFont(label_font);
        int label_width = 0;
        for (double v : g.ticks(a)) {
            const double y = g.y_px(a, v);
            p.drawLine(QPointF(edge, y), QPointF(edge + out * kTick, y));
            const QString text = axis_number(v);
            const int w = lfm.horizontalAdvance(text);
            label_width = std::max(label_width, w);
            const double tx = left ? edge - kTick - 3 - w : edge + kTick + 3;
            p.drawText(QRectF(tx, y - half_line, w, lfm.height()), Qt::AlignVCenter, text);
        }
        if (axis.title.isEmpty())
            continue;
        // The title sits beyond the widest label, measured outward from the plot edge: tick 4 +
        // gap 3 + label width + 6 + half a line.
        const double title_x = edge + out * (kTick + 3 + label_width + 6 + lfm.height() / 2.0);
        p.save();
        p.translate(title_x, plot.center().y());
        // Rotating by -90 on the left makes the title read bottom to top, and +90 on the right top
        // to bottom; the text box is centred on the translated origin and is as long as the plot
        // is high.
        p.rotate(left ? -90 : 90);
        p.drawText(QRectF(-plot.height() / 2, -lfm.height() / 2.0, plot.height(), lfm.height()), Qt::AlignCenter,
                   axis.title);
        p.restore();
    }

    if (m_.x_axis.visible) {
        p.setPen(Qt::black);
        for (double v : g.x_ticks()) {
            const double px = g.x_px(v);
            p.drawLine(QPointF(px, plot.bottom()), QPointF(px, plot.bottom() + kTick));
            // Each X label is centred under its tick in a 60 px wide box just below the tick mark.
            p.drawText(QRectF(px - 30, plot.bottom() + kTick + 1, 60, lfm.height()), Qt::AlignHCenter, axis_number(v));
        }
    }
}

} // namespace vesk
