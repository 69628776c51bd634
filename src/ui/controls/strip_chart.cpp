#include "ui/controls/strip_chart.h"

#include "platform/clock.h"
#include "ui/controls/controls_log.h"
#include "ui/controls/date_time_format.h"
#include "ui/controls/paint_coords.h"
#include "ui/controls/vb_color.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace vesk {

namespace {

constexpr double kMsPerDay = 86400000.0;
// Qt's date range; beyond it a time stamp has no text.
constexpr double kMaxLabelMs = 8.0e15;
const QString kFontFamily = QStringLiteral("Liberation Sans");
// The printout draws the chart at this size, scaled to the page.
constexpr QSize kPrintChart{1000, 500};
// More ticks than this would only be a smear of labels.
constexpr int kMaxTicks = 50;

QFont label_font()
{
    QFont f(kFontFamily);
    f.setPixelSize(11);
    return f;
}

QFont title_font()
{
    QFont f(kFontFamily);
    f.setPixelSize(13);
    f.setBold(true);
    return f;
}

Qt::PenStyle pen_style(int style)
{
    switch (style) {
    case StripChart::dash:
        return Qt::DashLine;
    case StripChart::dot:
        return Qt::DotLine;
    case StripChart::dash_dot:
        return Qt::DashDotLine;
    case StripChart::dash_dot_dot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

QString axis_number(double v, double step)
{
    if (std::abs(v) < std::abs(step) * 1e-9)
        v = 0; // not "1.4e-17" where the sum of steps misses zero
    return QString::number(v, 'g', 6);
}

} // namespace

StripChart::StripChart(const clock& clk, QWidget* parent) : QWidget(parent), clock_(clk)
{
    print_comment_font_ = QFont(kFontFamily, 12);
    set_look(design_chart_look());
    paint_timer_.setSingleShot(true);
    connect(&paint_timer_, &QTimer::timeout, this, qOverload<>(&QWidget::update));
}

// A new point moves the trace by a fraction of a pixel column: painting
// once per column of time shows what a repaint for every point would. The
// values skipped here show with a later point, or at the latest after
// kMaxLivePaintGapMs when no further point comes.
void StripChart::repaint_later()
{
    if (updating_ || paused_)
        return;
    if (!painted_.isValid() || painted_.elapsed() >= live_paint_gap_ms()) {
        update();
        return;
    }
    if (!paint_timer_.isActive())
        paint_timer_.start(kMaxLivePaintGapMs);
}

int StripChart::live_paint_gap_ms() const
{
    const double span_ms = x_axis_span() * kMsPerDay;
    const int columns = std::max(1, width() - 60); // about the plot's width
    if (!(std::isfinite(span_ms) && span_ms > 0))
        return 0;
    return int(std::clamp(span_ms / columns, 0.0, double(kMaxLivePaintGapMs)));
}

QString StripChart::time_label(double t_ms) const
{
    const auto second = std::int64_t(std::floor(t_ms / 1000));
    for (const auto& [s, text] : time_labels_)
        if (s == second && !text.isNull())
            return text;
    QString text = format_date_time(QDateTime::fromMSecsSinceEpoch(second * 1000), x_format_);
    time_labels_[next_time_label_++ % time_labels_.size()] = {second, text};
    return text;
}

void StripChart::remove_all_channels()
{
    channels_.clear();
    buffer_.remove_channels();
    update();
}

int StripChart::add_channel(const QString& name, std::uint32_t color)
{
    channels_.push_back({name, color, true});
    buffer_.add_channel();
    update();
    return channel_count() - 1;
}

void StripChart::set_channel_name(int c, const QString& name)
{
    if (!valid_channel(c) || channels_[c].name == name)
        return;
    channels_[c].name = name;
    update();
}

QString StripChart::channel_name(int c) const { return valid_channel(c) ? channels_[c].name : QString(); }
std::uint32_t StripChart::channel_color(int c) const { return valid_channel(c) ? channels_[c].color : 0; }
bool StripChart::channel_visible(int c) const { return valid_channel(c) && channels_[c].visible; }

void StripChart::set_channel_visible(int c, bool visible)
{
    if (!valid_channel(c) || channels_[c].visible == visible)
        return;
    channels_[c].visible = visible;
    update();
}

void StripChart::set_capacity(int points)
{
    buffer_.set_capacity(points);
    qCDebug(lc_controls) << "strip chart capacity" << buffer_.capacity();
    repaint_later();
}

void StripChart::set_title(const QString& text)
{
    if (title_ == text)
        return;
    title_ = text;
    update();
}

static_assert(StripChart::dot == kGridLineDotted);

strip_chart_look StripChart::look() const
{
    strip_chart_look look;
    look.axis_grid_color = std::int32_t(axis_grid_color_);
    look.legend_font_color = std::int32_t(legend_font_color_);
    look.x_axis_label_font_color = std::int32_t(x_label_color_);
    look.y_axis_label_font_color = std::int32_t(y_label_color_);
    look.title_font_color = std::int32_t(title_color_);
    look.x_axis_tick_color = std::int32_t(x_tick_color_);
    look.x_axis_datetime_format = x_format_;
    look.background_color = std::int32_t(background_color_);
    look.grid_background_color = std::int32_t(plot_background_color_);
    look.grid_line_style = grid_style_;
    look.x_axis_min = x_min_;
    look.x_axis_span = x_axis_span();
    look.x_axis_ticks = x_ticks_;
    look.y_axis_min = y_min_;
    look.y_axis_span = y_axis_span();
    look.y_axis_ticks = y_ticks_;
    return look;
}

void StripChart::set_look(const strip_chart_look& look)
{
    axis_grid_color_ = std::uint32_t(look.axis_grid_color);
    legend_font_color_ = std::uint32_t(look.legend_font_color);
    x_label_color_ = std::uint32_t(look.x_axis_label_font_color);
    y_label_color_ = std::uint32_t(look.y_axis_label_font_color);
    title_color_ = std::uint32_t(look.title_font_color);
    x_tick_color_ = std::uint32_t(look.x_axis_tick_color);
    x_format_ = look.x_axis_datetime_format;
    time_labels_ = {};
    background_color_ = std::uint32_t(look.background_color);
    plot_background_color_ = std::uint32_t(look.grid_background_color);
    grid_style_ = look.grid_line_style;
    x_min_ = look.x_axis_min;
    x_max_ = look.x_axis_min + look.x_axis_span;
    x_ticks_ = look.x_axis_ticks;
    y_min_ = look.y_axis_min;
    y_max_ = look.y_axis_min + look.y_axis_span;
    y_ticks_ = look.y_axis_ticks;
    update();
}

std::int64_t StripChart::add_time_point()
{
    const auto index = buffer_.add_point(clock_.now_ms());
    repaint_later();
    return index;
}

void StripChart::begin_update() { updating_ = true; }

void StripChart::set_value(int channel, std::int64_t index, double value)
{
    if (buffer_.set_value(channel, index, value))
        repaint_later();
}

void StripChart::end_update()
{
    updating_ = false;
    repaint_later();
}

std::int64_t StripChart::view_end_ms() const
{
    if (paused_)
        return paused_end_ms_;
    return buffer_.size() ? buffer_.latest_time_ms() : clock_.now_ms();
}

void StripChart::set_paused(bool paused)
{
    if (paused == paused_)
        return;
    if (paused)
        paused_end_ms_ = view_end_ms();
    paused_ = paused;
    update();
}

std::int64_t StripChart::gap_threshold_for(int period_ms)
{
    return std::max<std::int64_t>(3 * std::int64_t(period_ms), 1000);
}

void StripChart::set_update_period(int period_ms)
{
    const std::int64_t gap = gap_threshold_for(period_ms);
    if (gap == gap_ms_)
        return;
    gap_ms_ = gap;
    update();
}

void StripChart::set_print_landscape(bool landscape) { print_landscape_ = landscape; }
void StripChart::set_print_copies(int copies) { print_copies_ = std::max(copies, 1); }
void StripChart::add_print_comment_line(const QString& line) { print_comments_ << line; }
void StripChart::end_print() { print_comments_.clear(); }

void StripChart::set_print_comment_font(const QString& family, double point_size, bool bold)
{
    QFont f(family);
    f.setPointSizeF(point_size > 0 ? point_size : 12);
    f.setBold(bold);
    print_comment_font_ = f;
}

void StripChart::set_print_margins_cm(double left, double top, double right, double bottom)
{
    auto sane = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    print_margins_cm_ = QMarginsF(sane(left), sane(top), sane(right), sane(bottom));
}

bool StripChart::print(QPrinter& printer)
{
    printer.setPageOrientation(print_landscape_ ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setCopyCount(print_copies_);
    printer.setPageMargins(print_margins_cm_ * 10.0, QPageLayout::Millimeter);

    QPainter p;
    if (!p.begin(&printer)) {
        qCDebug(lc_controls) << "strip chart: the printer cannot be opened" << printer.printerName()
                             << printer.outputFileName();
        return false;
    }
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QFontMetricsF comment(print_comment_font_, &printer);
    const double comments_height = comment.lineSpacing() * (print_comments_.size() + 1);
    double scale = page.width() / kPrintChart.width();
    if (kPrintChart.height() * scale > page.height() - comments_height && page.height() > comments_height)
        scale = (page.height() - comments_height) / kPrintChart.height();

    p.save();
    p.scale(scale, scale);
    draw(p, QRect(QPoint(0, 0), kPrintChart));
    p.restore();

    p.setFont(print_comment_font_);
    p.setPen(Qt::black);
    double y = kPrintChart.height() * scale + comment.lineSpacing();
    for (const QString& line : print_comments_) {
        p.drawText(QPointF(0, y + comment.ascent()), line);
        y += comment.lineSpacing();
    }
    return p.end();
}

void StripChart::set_color(std::uint32_t& field, std::uint32_t c)
{
    if (field == c)
        return;
    field = c;
    update();
}

void StripChart::set_axis_grid_color(std::uint32_t c) { set_color(axis_grid_color_, c); }
void StripChart::set_legend_font_color(std::uint32_t c) { set_color(legend_font_color_, c); }
void StripChart::set_x_axis_label_font_color(std::uint32_t c) { set_color(x_label_color_, c); }
void StripChart::set_y_axis_label_font_color(std::uint32_t c) { set_color(y_label_color_, c); }
void StripChart::set_title_font_color(std::uint32_t c) { set_color(title_color_, c); }
void StripChart::set_x_axis_tick_color(std::uint32_t c) { set_color(x_tick_color_, c); }
void StripChart::set_background_color(std::uint32_t c) { set_color(background_color_, c); }
void StripChart::set_plot_background_color(std::uint32_t c) { set_color(plot_background_color_, c); }

void StripChart::set_x_axis_date_time_format(const QString& format)
{
    x_format_ = format;
    time_labels_ = {};
    update();
}

void StripChart::set_grid_line_style(int style)
{
    grid_style_ = style;
    update();
}

void StripChart::set_x_axis_min(double days)
{
    x_min_ = days;
    update();
}

void StripChart::set_x_axis_max(double days)
{
    x_max_ = days;
    update();
}

void StripChart::set_x_axis_major_ticks(int n)
{
    x_ticks_ = n;
    update();
}

void StripChart::set_y_axis_min(double v)
{
    y_min_ = v;
    update();
}

void StripChart::set_y_axis_max(double v)
{
    y_max_ = v;
    update();
}

void StripChart::set_y_axis_major_ticks(int n)
{
    y_ticks_ = n;
    update();
}

void StripChart::paintEvent(QPaintEvent*)
{
    painted_.start();
    paint_timer_.stop();
    QPainter p(this);
    draw(p, rect());
}

void StripChart::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        emit clicked();
}

void StripChart::draw(QPainter& p, const QRect& area) const
{
    p.fillRect(area, vb_color(background_color_));

    const QFont lf = label_font();
    const QFontMetrics lfm(lf);
    int top = area.top() + 3;
    if (!title_.isEmpty()) {
        const QFont tf = title_font();
        const QFontMetrics tfm(tf);
        p.setFont(tf);
        p.setPen(vb_color(title_color_));
        p.drawText(QRect(area.left(), top, area.width(), tfm.height()), Qt::AlignCenter, title_);
        top += tfm.height() + 2;
    }
    p.setFont(lf);

    int legend_width = 0;
    for (const auto& c : channels_)
        if (c.visible)
            legend_width = std::max(legend_width, lfm.horizontalAdvance(c.name) + 30);

    const int y_ticks = std::clamp(y_ticks_, 2, kMaxTicks);
    const double y_span = y_max_ - y_min_;
    const bool y_ok = std::isfinite(y_span) && y_span != 0;
    QStringList y_labels;
    int y_label_width = 0;
    if (y_ok) {
        const double step = y_span / (y_ticks - 1);
        for (int k = 0; k < y_ticks; ++k) {
            y_labels << axis_number(y_min_ + k * step, step);
            y_label_width = std::max(y_label_width, lfm.horizontalAdvance(y_labels.back()));
        }
    }

    const int half_line = lfm.height() / 2;
    const QRect plot(QPoint(area.left() + 4 + y_label_width + 6, top + half_line),
                     QPoint(area.right() - 6 - legend_width, area.bottom() - 4 - lfm.height() - 5));
    if (plot.width() < 4 || plot.height() < 4)
        return;
    p.fillRect(plot, vb_color(plot_background_color_));

    // grid, frame and tick marks
    const int x_ticks = std::clamp(x_ticks_, 2, kMaxTicks);
    auto x_at = [&](int k) { return plot.left() + (plot.width() - 1) * k / (x_ticks - 1); };
    auto y_at = [&](int k) { return plot.bottom() - (plot.height() - 1) * k / (y_ticks - 1); };
    QPen grid(vb_color(axis_grid_color_), 0, pen_style(grid_style_));
    p.setPen(grid);
    for (int k = 1; k < x_ticks - 1; ++k)
        p.drawLine(x_at(k), plot.top(), x_at(k), plot.bottom());
    for (int k = 1; k < y_ticks - 1; ++k)
        p.drawLine(plot.left(), y_at(k), plot.right(), y_at(k));
    p.setPen(QPen(vb_color(axis_grid_color_), 0));
    p.drawRect(plot.adjusted(0, 0, -1, -1));
    p.setPen(QPen(vb_color(x_tick_color_), 0));
    for (int k = 0; k < x_ticks; ++k)
        p.drawLine(x_at(k), plot.bottom() + 1, x_at(k), plot.bottom() + 4);

    // traces
    const double span_ms = x_axis_span() * kMsPerDay;
    const double end_ms = double(view_end_ms());
    const bool x_ok = std::isfinite(span_ms) && span_ms > 0;
    if (x_ok && y_ok) {
        p.save();
        p.setClipRect(plot);
        const int cols = plot.width();
        const auto columns = buffer_.make_columns(end_ms - span_ms, span_ms / cols, cols);
        const double bottom = plot.bottom(), rows = plot.height() - 1;
        auto y_of = [&](float v) {
            return clamp_pixel(bottom - (double(v) - y_min_) / y_span * rows, plot.top(), plot.bottom());
        };
        auto x_of = [&](double x) { return clamp_pixel(plot.left() + x - 0.5, plot.left(), plot.right()); };
        std::vector<strip_chart_buffer::entry> entries;
        std::vector<QLineF> lines;
        for (int c = 0; c < channel_count(); ++c) {
            if (!channels_[c].visible)
                continue;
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
            p.setPen(QPen(vb_color(channels_[c].color), 0));
            p.drawLines(lines.data(), int(lines.size()));
        }
        p.restore();
    }

    // time labels, newest on the right; a label that would overlap its neighbour is left out
    p.setPen(vb_color(x_label_color_));
    const int label_top = plot.bottom() + 5;
    QRect last_label;
    for (int k = 0; k < x_ticks; ++k) {
        const double t = end_ms - (x_ok ? span_ms : 0.0) * (x_ticks - 1 - k) / (x_ticks - 1);
        if (!(std::abs(t) < kMaxLabelMs))
            continue;
        const QString text = time_label(t);
        const int w = lfm.horizontalAdvance(text);
        const int left = std::clamp(x_at(k) - w / 2, area.left() + 2, std::max(area.left() + 2, area.right() - w - 2));
        const QRect r(left, label_top, w, lfm.height());
        if (!last_label.isNull() && r.left() < last_label.right() + 6)
            continue;
        p.drawText(r, Qt::AlignCenter, text);
        last_label = r;
    }

    // value labels
    p.setPen(vb_color(y_label_color_));
    for (int k = 0; k < y_labels.size(); ++k) {
        const QRect r(area.left() + 2, y_at(k) - half_line, y_label_width + 2, lfm.height());
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, y_labels[k]);
    }

    // legend
    int ly = plot.top();
    const int lx = plot.right() + 8;
    for (const auto& c : channels_) {
        if (!c.visible)
            continue;
        p.fillRect(QRect(lx, ly + half_line - 1, 16, 3), vb_color(c.color));
        p.setPen(vb_color(legend_font_color_));
        p.drawText(QRect(lx + 22, ly, legend_width - 22, lfm.height()), Qt::AlignLeft | Qt::AlignVCenter, c.name);
        ly += lfm.height() + 3;
    }
}

} // namespace vesk
