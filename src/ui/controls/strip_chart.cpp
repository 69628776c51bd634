/*
 * A time-based strip chart. Points stamped with the clock's time go into buffer_, and channels
 * carry a name, a colour and a visibility flag. The look (colours, axes, ticks and time format)
 * can be read and set as one record using &HBBGGRR colours. Painting is split in two. A cached
 * pixmap holds the background, title, grid, value labels and legend, and is rebuilt after restyle
 * or a change of size or pixel ratio. The traces and time labels are drawn on every paint and end
 * at the newest point, or at the end kept when paused. Live repaints are throttled to about one
 * per pixel column of time. print and draw use the same layout without the widget's caches.
 */
#include "ui/controls/strip_chart.h"

#include "platform/clock.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/controls_log.h"
#include "ui/controls/date_time_format.h"
#include "ui/controls/paint_coords.h"
#include "ui/controls/paint_font.h"
#include "ui/controls/palette.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace vesk {

namespace {

// x axis values are in days; this converts them to milliseconds.
constexpr double kMsPerDay = 86400000.0;
// Qt's date range; beyond it a time stamp has no text.
constexpr double kMaxLabelMs = 8.0e15;
// The printout draws the chart at this size, scaled to the page.
constexpr QSize kPrintChart{1000, 500};
// More ticks than this would only be a smear of labels.
constexpr int kMaxTicks = 50;
// Room beside a time label's picture for ink beyond its advance; time labels
// stand at least 6 pixels apart and 2 from the edge.
constexpr int kLabelMargin = 2;

QFont label_font()
{
    QFont f(kDesignFontFamily);
    f.setPixelSize(11);
    return f;
}

QFont title_font()
{
    QFont f(kDesignFontFamily);
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

// Values other than the four named styles draw solid lines.
Qt::PenStyle pen_style(int style)
{
    switch (style) {
    case strip_chart::dash:
        return Qt::DashLine;
    case strip_chart::dot:
        return Qt::DotLine;
    case strip_chart::dash_dot:
        return Qt::DashDotLine;
    case strip_chart::dash_dot_dot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QString axis_number(double v, double step)
{
    if (std::abs(v) < std::abs(step) * 1e-9)
        v = 0; // not "1.4e-17" where the sum of steps misses zero
    // Six significant digits hide summing errors, so three steps of 0.1 print as "0.3".
    return QString::number(v, 'g', 6);
}

// The log header keeps the chart's colours as &HBBGGRR numbers.
std::int32_t log_colour(const QColor& c) { return std::int32_t(bbggrr_from_colour(c)); }
QColor shown_colour(std::int32_t bbggrr) { return colour_from_bbggrr(std::uint32_t(bbggrr)); }

} // namespace

// The design look is set first so every colour, axis and tick field starts defined. The
// single-shot timer is repaint_later's fallback paint.
strip_chart::strip_chart(const clock& clk, QWidget* parent) : QWidget(parent), clock_(clk)
{
    print_comment_font_ = QFont(kDesignFontFamily, 12);
    set_look(design_chart_look());
    paint_timer_.setSingleShot(true);
    // qOverload picks QWidget's update() that takes no arguments.
    connect(&paint_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// A new point moves the trace by a fraction of a pixel column: painting
// once per column of time shows what a repaint for every point would. The
// values skipped here show with a later point, or at the latest after
// kMaxLivePaintGapMs when no further point comes.
void strip_chart::repaint_later()
{
    // During begin_update/end_update, and while paused, new points ask for nothing. end_update
    // asks again, and set_paused(false) calls update itself.
    if (updating_ || paused_)
        return;
    // Before the first paint, or once the last paint is at least a column's time old, the repaint
    // is immediate. Otherwise the timer guarantees a later one.
    if (!painted_.isValid() || painted_.elapsed() >= live_paint_gap_ms()) {
        update();
        return;
    }
    if (!paint_timer_.isActive())
        paint_timer_.start(kMaxLivePaintGapMs);
}

int strip_chart::live_paint_gap_ms() const
{
    const double span_ms = x_axis_span() * kMsPerDay;
    // The plot width is estimated from the widget width. A 10-minute span on a 660-pixel widget
    // gives 600000 ms / 600 columns = 1000 ms, which is then capped at kMaxLivePaintGapMs.
    const int columns = std::max(1, width() - 60); // about the plot's width
    // A zero, negative or non-finite span gives 0, so every new point repaints at once.
    if (!(std::isfinite(span_ms) && span_ms > 0))
        return 0;
    return int(std::clamp(span_ms / columns, 0.0, double(kMaxLivePaintGapMs)));
}

// Labels are cached per whole second in a ring of slots. A hit returns the stored text, width and
// picture; a miss overwrites the next slot in turn.
strip_chart::time_text& strip_chart::time_label(double t_ms) const
{
    // floor keeps negative times in the earlier second: -1500 ms belongs to second -2.
    const auto second = std::int64_t(std::floor(t_ms / 1000));
    for (auto& label : time_labels_)
        if (label.second == second && !label.text.isNull())
            return label;
    time_text& label = time_labels_[next_time_label_++ % time_labels_.size()];
    label.second = second;
    label.text = format_date_time(QDateTime::fromMSecsSinceEpoch(second * 1000), x_format_);
    label.width = QFontMetrics(label_font()).horizontalAdvance(label.text);
    // The old picture showed the slot's previous text.
    label.picture = QPixmap();
    return label;
}

void strip_chart::remove_all_channels()
{
    // The buffer's channel k holds the values of channels_[k], so both lists change together.
    channels_.clear();
    buffer_.remove_channels();
    restyle();
}

int strip_chart::add_channel(const QString& name, const QColor& color)
{
    // A new channel starts visible.
    channels_.push_back({name, color, true});
    buffer_.add_channel();
    restyle();
    return channel_count() - 1;
}

void strip_chart::set_channel_name(int c, const QString& name)
{
    if (!valid_channel(c) || channels_[c].name == name)
        return;
    channels_[c].name = name;
    // Names feed the legend and its width, both of which are in the cached frame.
    restyle();
}

QString strip_chart::channel_name(int c) const { return valid_channel(c) ? channels_[c].name : QString(); }
QColor strip_chart::channel_color(int c) const { return valid_channel(c) ? channels_[c].color : kBlack; }
bool strip_chart::channel_visible(int c) const { return valid_channel(c) && channels_[c].visible; }

void strip_chart::set_channel_visible(int c, bool visible)
{
    if (!valid_channel(c) || channels_[c].visible == visible)
        return;
    channels_[c].visible = visible;
    // Visibility also decides which legend entries and traces are drawn and how wide the legend
    // is.
    restyle();
}

void strip_chart::set_capacity(int points)
{
    buffer_.set_capacity(points);
    // The buffer's capacity is logged after the call, which is the value the buffer settled on.
    qCDebug(lc_controls) << "strip chart capacity" << buffer_.capacity();
    repaint_later();
}

void strip_chart::set_title(const QString& text)
{
    if (title_ == text)
        return;
    title_ = text;
    restyle();
}

// The grid style travels as the look record's plain number, so strip_chart's dot value must match
// the log's dotted one.
static_assert(strip_chart::dot == kGridLineDotted);

strip_chart_look strip_chart::look() const
{
    strip_chart_look look;
    // Colours go out as &HBBGGRR integers. The ranges go out as minimum and span, although the
    // fields hold minimum and maximum.
    look.axis_grid_color = log_colour(axis_grid_color_);
    look.legend_font_color = log_colour(legend_font_color_);
    look.x_axis_label_font_color = log_colour(x_label_color_);
    look.y_axis_label_font_color = log_colour(y_label_color_);
    look.title_font_color = log_colour(title_color_);
    look.x_axis_tick_color = log_colour(x_tick_color_);
    look.x_axis_datetime_format = x_format_;
    look.background_color = log_colour(background_color_);
    look.grid_background_color = log_colour(plot_background_color_);
    look.grid_line_style = grid_style_;
    look.x_axis_min = x_min_;
    look.x_axis_span = x_axis_span();
    look.x_axis_ticks = x_ticks_;
    look.y_axis_min = y_min_;
    look.y_axis_span = y_axis_span();
    look.y_axis_ticks = y_ticks_;
    return look;
}

void strip_chart::set_look(const strip_chart_look& look)
{
    axis_grid_color_ = shown_colour(look.axis_grid_color);
    legend_font_color_ = shown_colour(look.legend_font_color);
    x_label_color_ = shown_colour(look.x_axis_label_font_color);
    y_label_color_ = shown_colour(look.y_axis_label_font_color);
    title_color_ = shown_colour(look.title_font_color);
    x_tick_color_ = shown_colour(look.x_axis_tick_color);
    x_format_ = look.x_axis_datetime_format;
    // Cached label texts may follow an old format, so the cache is emptied.
    time_labels_ = {};
    background_color_ = shown_colour(look.background_color);
    plot_background_color_ = shown_colour(look.grid_background_color);
    grid_style_ = look.grid_line_style;
    x_min_ = look.x_axis_min;
    // The maximum is the minimum plus the span. For example, a minimum of 0 with a span of 0.5
    // days gives an x range of 0 to 0.5.
    x_max_ = look.x_axis_min + look.x_axis_span;
    x_ticks_ = look.x_axis_ticks;
    y_min_ = look.y_axis_min;
    y_max_ = look.y_axis_min + look.y_axis_span;
    y_ticks_ = look.y_axis_ticks;
    restyle();
}

std::int64_t strip_chart::add_time_point()
{
    // Each new point is stamped with the clock's current time. The returned index addresses that
    // point in set_value.
    const auto index = buffer_.add_point(clock_.now_ms());
    repaint_later();
    return index;
}

// Repaints are held off while one point's values are set one by one. end_update must follow, or
// live repaints stay off.
void strip_chart::begin_update() { updating_ = true; }

void strip_chart::set_value(int channel, std::int64_t index, double value)
{
    // Only when the buffer's set_value reports true is a repaint asked for.
    if (buffer_.set_value(channel, index, value))
        repaint_later();
}

void strip_chart::end_update()
{
    updating_ = false;
    repaint_later();
}

std::int64_t strip_chart::view_end_ms() const
{
    // While paused, the view keeps the end it had at pausing. Otherwise it ends at the newest
    // point, or at the clock's current time when the buffer is empty.
    if (paused_)
        return paused_end_ms_;
    return buffer_.size() ? buffer_.latest_time_ms() : clock_.now_ms();
}

void strip_chart::set_paused(bool paused)
{
    if (paused == paused_)
        return;
    // This is taken before paused_ is set, so view_end_ms still returns the live end.
    if (paused)
        paused_end_ms_ = view_end_ms();
    paused_ = paused;
    update();
}

std::int64_t strip_chart::gap_threshold_for(int period_ms)
{
    // The threshold passed to reduce is three update periods, but never under one second. A 500 ms
    // period gives 1500 ms, and a 200 ms period gives 1000 ms.
    return std::max<std::int64_t>(3 * std::int64_t(period_ms), 1000);
}

void strip_chart::set_update_period(int period_ms)
{
    const std::int64_t gap = gap_threshold_for(period_ms);
    if (gap == gap_ms_)
        return;
    gap_ms_ = gap;
    // The gap affects only the traces, which are drawn each paint, so update is enough.
    update();
}

void strip_chart::set_print_landscape(bool landscape) { print_landscape_ = landscape; }
void strip_chart::set_print_copies(int copies) { print_copies_ = std::max(copies, 1); }
void strip_chart::add_print_comment_line(const QString& line) { print_comments_ << line; }
// Comment lines are cleared only here, so every print call repeats them until end_print.
void strip_chart::end_print() { print_comments_.clear(); }

void strip_chart::set_print_comment_font(const QString& family, double point_size, bool bold)
{
    QFont f(family);
    // A non-positive point size falls back to 12.
    f.setPointSizeF(point_size > 0 ? point_size : 12);
    f.setBold(bold);
    print_comment_font_ = f;
}

void strip_chart::set_print_margins_cm(double left, double top, double right, double bottom)
{
    // Negative, zero or non-finite margins become 0 cm.
    auto sane = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    print_margins_cm_ = QMarginsF(sane(left), sane(top), sane(right), sane(bottom));
}

bool strip_chart::print(QPrinter& printer)
{
    printer.setPageOrientation(print_landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(print_copies_);
    // Margins are kept in centimetres but set in millimetres, hence the factor of ten.
    printer.setPageMargins(print_margins_cm_ * 10.0, QPageLayout::Millimeter);

    QPainter p;
    // If the printer cannot be opened, nothing is drawn and the call returns false.
    if (!p.begin(&printer)) {
        qCDebug(lc_controls) << "strip chart: the printer cannot be opened" << printer.printerName()
                             << printer.outputFileName();
        return false;
    }
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QFontMetricsF comment(print_comment_font_, &printer);
    // Room is kept for the comment lines plus one line between the chart and the comments.
    const double comments_height = comment.lineSpacing() * (print_comments_.size() + 1);
    // The chart is scaled to the page width, or shrunk to fit the height above the comments. A
    // 6000 by 3000 page with 550 for comments gives 6, then 2450 / 500 = 4.9. If the comments
    // alone fill the page, the width scale stays.
    double scale = page.width() / kPrintChart.width();
    if (kPrintChart.height() * scale > page.height() - comments_height && page.height() > comments_height)
        scale = (page.height() - comments_height) / kPrintChart.height();

    p.save();
    p.scale(scale, scale);
    // draw lays the chart out without the widget's pictures or resolved fonts.
    draw(p, QRect(QPoint(0, 0), kPrintChart));
    p.restore();

    p.setFont(print_comment_font_);
    p.setPen(Qt::black);
    // Comments start one line spacing below the scaled chart. Each baseline sits an ascent below
    // its line's top.
    double y = kPrintChart.height() * scale + comment.lineSpacing();
    for (const QString& line : print_comments_) {
        p.drawText(QPointF(0, y + comment.ascent()), line);
        y += comment.lineSpacing();
    }
    // The result of end tells whether the output was completed.
    return p.end();
}

void strip_chart::set_color(QColor& field, const QColor& c)
{
    // Every colour appears in the frame or label pictures, so a change goes through restyle.
    if (field == c)
        return;
    field = c;
    restyle();
}

void strip_chart::set_axis_grid_color(const QColor& c) { set_color(axis_grid_color_, c); }
void strip_chart::set_legend_font_color(const QColor& c) { set_color(legend_font_color_, c); }
void strip_chart::set_x_axis_label_font_color(const QColor& c) { set_color(x_label_color_, c); }
void strip_chart::set_y_axis_label_font_color(const QColor& c) { set_color(y_label_color_, c); }
void strip_chart::set_title_font_color(const QColor& c) { set_color(title_color_, c); }
void strip_chart::set_x_axis_tick_color(const QColor& c) { set_color(x_tick_color_, c); }
void strip_chart::set_background_color(const QColor& c) { set_color(background_color_, c); }
void strip_chart::set_plot_background_color(const QColor& c) { set_color(plot_background_color_, c); }

void strip_chart::set_x_axis_date_time_format(const QString& format)
{
    if (format == x_format_)
        return;
    x_format_ = format;
    // Only the label texts depend on the format. The frame holds no time labels, so update is
    // enough.
    time_labels_ = {};
    update();
}

void strip_chart::set_grid_line_style(int style)
{
    if (style == grid_style_)
        return;
    grid_style_ = style;
    restyle();
}

void strip_chart::set_x_axis_min(double days)
{
    if (days == x_min_)
        return;
    x_min_ = days;
    // The x range changes only the traces and time labels, which are drawn each paint.
    update();
}

void strip_chart::set_x_axis_max(double days)
{
    if (days == x_max_)
        return;
    x_max_ = days;
    update();
}

void strip_chart::set_x_axis_major_ticks(int n)
{
    if (n == x_ticks_)
        return;
    x_ticks_ = n;
    restyle();
}

void strip_chart::set_y_axis_min(double v)
{
    if (v == y_min_)
        return;
    y_min_ = v;
    // The y range sets the value labels and their width in the cached frame.
    restyle();
}

void strip_chart::set_y_axis_max(double v)
{
    if (v == y_max_)
        return;
    y_max_ = v;
    restyle();
}

void strip_chart::set_y_axis_major_ticks(int n)
{
    if (n == y_ticks_)
        return;
    y_ticks_ = n;
    restyle();
}

// The frame, scale and legend change only with the chart's look: they come
// from a picture drawn once, the traces and time labels are drawn anew over it.
void strip_chart::paintEvent(QPaintEvent*)
{
    // The throttle restarts here, and the fallback timer is no longer needed because this paint
    // shows every point so far.
    painted_.start();
    paint_timer_.stop();
    const qreal dpr = devicePixelRatioF();
    // The frame is rebuilt after a restyle or a change of size or pixel ratio. The layout is
    // rebuilt with it, so traces and labels use the same geometry.
    if (frame_.isNull() || frame_.size() != size() * dpr || frame_.devicePixelRatio() != dpr) {
        layout_ = layout_for(rect(), true);
        frame_ = QPixmap(size() * dpr);
        frame_.setDevicePixelRatio(dpr);
        QPainter fp(&frame_);
        draw_frame(fp, layout_);
        // The label pictures may have been made at an old pixel ratio.
        for (time_text& label : time_labels_)
            label.picture = QPixmap();
        if (!layout_.plot.isEmpty()) {
            // What lies in the row of time labels is drawn after them, below.
            fp.setClipRegion(QRegion(rect()) - layout_.time_band);
            draw_scale_and_legend(fp, layout_, rect());
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, frame_);
    if (layout_.plot.isEmpty())
        return;
    draw_traces(p, layout_);
    draw_time_labels(p, layout_, true);
    p.setClipRect(layout_.time_band);
    // Scale and legend parts inside the time band are drawn over the fresh time labels, keeping
    // the order that draw uses.
    draw_scale_and_legend(p, layout_, layout_.time_band);
}

void strip_chart::restyle()
{
    frame_ = QPixmap();
    // Label pictures hold the background and label colours, so they go too.
    for (time_text& label : time_labels_)
        label.picture = QPixmap();
    update();
}

void strip_chart::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::FontChange)
        restyle();
    QWidget::changeEvent(e);
}

void strip_chart::mouseReleaseEvent(QMouseEvent* e)
{
    // A release outside the widget, after dragging off it, emits nothing.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void strip_chart::draw(QPainter& p, const QRect& area) const
{
    // The layout is made for the given area with unresolved fonts, so a printout at 1000 by 500
    // pixels is independent of the widget.
    const frame_layout l = layout_for(area, false);
    draw_frame(p, l);
    if (l.plot.isEmpty())
        return;
    draw_traces(p, l);
    draw_time_labels(p, l, false);
    draw_scale_and_legend(p, l, area);
}

// Texts on the widget take what their fonts leave open from the widget's
// font, as a painter on the widget would give them; so do the pictures of
// them. Measures come from the fonts alone.
strip_chart::frame_layout strip_chart::layout_for(const QRect& area, bool on_widget) const
{
    frame_layout l;
    l.area = area;
    l.label_font = on_widget ? as_on(label_font(), *this) : label_font();
    l.title_font = on_widget ? as_on(title_font(), *this) : title_font();
    const QFontMetrics lfm(label_font());
    l.top = area.top() + 3;
    if (!title_.isEmpty())
        l.top += QFontMetrics(title_font()).height() + 2;

    for (const auto& c : channels_)
        if (c.visible)
            l.legend_width = std::max(l.legend_width, lfm.horizontalAdvance(c.name) + 30);

    // Clamping to at least 2 keeps x_at and y_at from dividing by zero.
    l.y_ticks = std::clamp(y_ticks_, 2, kMaxTicks);
    const double y_span = y_max_ - y_min_;
    if (std::isfinite(y_span) && y_span != 0) {
        // Labels are spread evenly from minimum to maximum: 0 to 100 with 5 ticks gives 0, 25, 50,
        // 75 and 100. A zero or non-finite range gives no labels and no label width.
        const double step = y_span / (l.y_ticks - 1);
        for (int k = 0; k < l.y_ticks; ++k) {
            l.y_labels << axis_number(y_min_ + k * step, step);
            l.y_label_width = std::max(l.y_label_width, lfm.horizontalAdvance(l.y_labels.back()));
        }
    }

    l.line_height = lfm.height();
    l.half_line = l.line_height / 2;
    // The plot sits right of the value labels and left of the legend. It starts half a line below
    // the top so the top label fits, and leaves a line plus gaps below it for the time labels.
    const QRect plot(QPoint(area.left() + 4 + l.y_label_width + 6, l.top + l.half_line),
                     QPoint(area.right() - 6 - l.legend_width, area.bottom() - 4 - l.line_height - 5));
    // A plot under 4 pixels either way stays empty, and callers then draw only the background and
    // title.
    if (plot.width() < 4 || plot.height() < 4)
        return l;
    l.plot = plot;
    l.x_ticks = std::clamp(x_ticks_, 2, kMaxTicks);
    l.time_band = QRect(area.left(), plot.bottom() + 5, area.width(), l.line_height);
    return l;
}

// Multiplying before dividing keeps integer rounding to one step. A plot 401 pixels wide with 5
// ticks puts them 100 apart.
int strip_chart::frame_layout::x_at(int k) const { return plot.left() + (plot.width() - 1) * k / (x_ticks - 1); }
int strip_chart::frame_layout::y_at(int k) const { return plot.bottom() - (plot.height() - 1) * k / (y_ticks - 1); }

// Background, title, plot area, grid and tick marks.
void strip_chart::draw_frame(QPainter& p, const frame_layout& l) const
{
    const QRect& area = l.area;
    p.fillRect(area, background_color_);
    if (!title_.isEmpty()) {
        p.setFont(l.title_font);
        p.setPen(title_color_);
        p.drawText(QRect(area.left(), area.top() + 3, area.width(), QFontMetrics(title_font()).height()),
                   Qt::AlignCenter, title_);
    }
    p.setFont(l.label_font);
    if (l.plot.isEmpty())
        return;
    const QRect& plot = l.plot;
    p.fillRect(plot, plot_background_color_);

    QPen grid(axis_grid_color_, 0, pen_style(grid_style_));
    p.setPen(grid);
    // Only the inner grid lines are drawn here; the outer ones are the plot's outline.
    for (int k = 1; k < l.x_ticks - 1; ++k)
        p.drawLine(l.x_at(k), plot.top(), l.x_at(k), plot.bottom());
    for (int k = 1; k < l.y_ticks - 1; ++k)
        p.drawLine(plot.left(), l.y_at(k), plot.right(), l.y_at(k));
    p.setPen(QPen(axis_grid_color_, 0));
    // The rectangle is shrunk by one pixel so the outline stays inside the plot.
    p.drawRect(plot.adjusted(0, 0, -1, -1));
    p.setPen(QPen(x_tick_color_, 0));
    // Every x tick, edges included, gets a 4-pixel mark below the plot.
    for (int k = 0; k < l.x_ticks; ++k)
        p.drawLine(l.x_at(k), plot.bottom() + 1, l.x_at(k), plot.bottom() + 4);
}

void strip_chart::draw_traces(QPainter& p, const frame_layout& l) const
{
    const double span_ms = x_axis_span() * kMsPerDay;
    const double y_span = y_max_ - y_min_;
    if (!(std::isfinite(span_ms) && span_ms > 0 && std::isfinite(y_span) && y_span != 0))
        return;
    const QRect& plot = l.plot;
    const double end_ms = double(view_end_ms());
    p.save();
    p.setClipRect(plot);
    const int cols = plot.width();
    // One column per plot pixel covers the span that ends at end_ms. A 60000 ms span in 600
    // columns gives 100 ms per column.
    const auto columns = buffer_.make_columns(end_ms - span_ms, span_ms / cols, cols);
    const double bottom = plot.bottom(), rows = plot.height() - 1;
    auto y_of = [&](float v) {
        // Rows are clamped so extreme values stay within the rasterizer's range; the clip hides
        // them anyway.
        return clamp_pixel(bottom - (double(v) - y_min_) / y_span * rows, plot.top(), plot.bottom());
    };
    // Entry x counts from the plot's left edge, shifted back half a pixel.
    auto x_of = [&](double x) { return clamp_pixel(plot.left() + x - 0.5, plot.left(), plot.right()); };
    std::vector<strip_chart_buffer::entry> entries;
    std::vector<QLineF> lines;
    for (int c = 0; c < channel_count(); ++c) {
        if (!channels_[c].visible)
            continue;
        // entries and lines are reused for every channel, so their storage is allocated only once.
        buffer_.reduce(c, columns, entries, gap_ms_);
        lines.clear();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& e = entries[i];
            const double x = x_of(e.x);
            if (e.joined && i > 0)
                lines.emplace_back(x_of(entries[i - 1].x), y_of(entries[i - 1].last), x, y_of(e.first));
            if (e.min < e.max)
                lines.emplace_back(x, y_of(e.min), x, y_of(e.max));
            else if (!e.joined && !(i + 1 < entries.size() && entries[i + 1].joined))
                lines.emplace_back(x - 1, y_of(e.min), x + 1, y_of(e.min)); // a lone value
        }
        p.setPen(QPen(channels_[c].color, 0));
        // Each channel's segments go out in one call, with a cosmetic one-pixel pen.
        p.drawLines(lines.data(), int(lines.size()));
    }
    p.restore();
}

// Newest on the right; a label that would overlap its neighbour is left out.
// Nothing but the background lies below the labels (the value labels and the
// legend come after them), so a label's picture shows what drawing it would.
void strip_chart::draw_time_labels(QPainter& p, const frame_layout& l, bool as_shown) const
{
    const double span_ms = x_axis_span() * kMsPerDay;
    const bool x_ok = std::isfinite(span_ms) && span_ms > 0;
    const double end_ms = double(view_end_ms());
    const int height = l.line_height;
    const QRect& area = l.area;
    p.setFont(l.label_font);
    p.setPen(x_label_color_);
    QRect last_label;
    for (int k = 0; k < l.x_ticks; ++k) {
        // Tick k lies span·(x_ticks−1−k)/(x_ticks−1) before the end. With 5 ticks over 60000 ms,
        // labels fall at end−60000, −45000, −30000, −15000 and at the end. A bad span gives every
        // tick the end time.
        const double t = end_ms - (x_ok ? span_ms : 0.0) * (l.x_ticks - 1 - k) / (l.x_ticks - 1);
        // Times beyond the date range, or NaN, get no label.
        if (!(std::abs(t) < kMaxLabelMs))
            continue;
        time_text& label = time_label(t);
        const int w = label.width;
        const int left =
            std::clamp(l.x_at(k) - w / 2, area.left() + 2, std::max(area.left() + 2, area.right() - w - 2));
        const QRect r(left, l.time_band.top(), w, height);
        // Labels are placed left to right, so one starting less than 6 pixels after the last kept
        // label is dropped.
        if (!last_label.isNull() && r.left() < last_label.right() + 6)
            continue;
        last_label = r;
        if (!as_shown) {
            p.drawText(r, Qt::AlignCenter, label.text);
            continue;
        }
        if (label.picture.isNull()) {
            const qreal dpr = devicePixelRatioF();
            // The picture is wider by kLabelMargin on each side and drawn shifted by it, so the
            // text lands where drawText at r would put it.
            label.picture = QPixmap(QSize(w + 2 * kLabelMargin, height) * dpr);
            label.picture.setDevicePixelRatio(dpr);
            label.picture.fill(background_color_);
            QPainter lp(&label.picture);
            lp.setFont(l.label_font);
            lp.setPen(x_label_color_);
            lp.drawText(QRect(kLabelMargin, 0, w, height), Qt::AlignCenter, label.text);
        }
        p.drawPixmap(left - kLabelMargin, r.top(), label.picture);
    }
}

// The value labels and the legend entries that reach into `within`.
void strip_chart::draw_scale_and_legend(QPainter& p, const frame_layout& l, const QRect& within) const
{
    const QRect& area = l.area;
    p.setFont(l.label_font);
    p.setPen(y_label_color_);
    for (int k = 0; k < l.y_labels.size(); ++k) {
        const QRect r(area.left() + 2, l.y_at(k) - l.half_line, l.y_label_width + 2, l.line_height);
        // Only labels touching within are drawn. That is the whole area, minus the clipped time
        // band, on the frame picture, and the time band on each paint.
        if (r.intersects(within))
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, l.y_labels[k]);
    }

    int ly = l.plot.top();
    const int lx = l.plot.right() + 8;
    for (const auto& c : channels_) {
        if (!c.visible)
            continue;
        const QRect entry(lx, ly, l.legend_width, l.line_height);
        if (entry.intersects(within)) {
            // A 16-by-3 swatch is centred on the entry's line, with the name 22 pixels to its
            // right.
            p.fillRect(QRect(lx, ly + l.half_line - 1, 16, 3), c.color);
            p.setPen(legend_font_color_);
            p.drawText(QRect(lx + 22, ly, l.legend_width - 22, l.line_height), Qt::AlignLeft | Qt::AlignVCenter,
                       c.name);
        }
        // Entries stack downwards at line height plus 3, whether or not they were drawn this time.
        ly += l.line_height + 3;
    }
}

} // namespace vesk
