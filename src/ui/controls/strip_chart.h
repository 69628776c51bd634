#pragma once

#include "core/chart_look.h"
#include "ui/controls/strip_chart_buffer.h"

#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QMarginsF>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class QPrinter;

namespace vesk {

class clock;

// Live values over time: channels with name, colour and visibility, a ring of time
// points, a time axis in days that always ends at the newest point (or where a
// pause froze it), printing. Painting reduces the visible points to one minimum and
// one maximum per pixel column, so a full day of points paints as fast as a minute.
class strip_chart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultCapacity = 10000;
    // New values repaint at most once per pixel column of time, and at least this often.
    static constexpr int kMaxLivePaintGapMs = 1000;
    static constexpr int kSlowestUpdatePeriodMs = 1000;
    // Grid line styles, numbered as VB's DrawStyle.
    enum line_style : int { solid = 0, dash = 1, dot = 2, dash_dot = 3, dash_dot_dot = 4 };

    // Created with the look of the window's design.
    explicit strip_chart(const clock& clk, QWidget* parent = nullptr);

    // channels
    void remove_all_channels(); // drops their values too
    int add_channel(const QString& name, const QColor& color);
    int channel_count() const { return int(channels_.size()); }
    void set_channel_name(int channel, const QString& name);
    QString channel_name(int channel) const;
    QColor channel_color(int channel) const;
    void set_channel_visible(int channel, bool visible); // trace and legend entry together
    bool channel_visible(int channel) const;

    void set_capacity(int points); // the oldest points go once it is reached
    int capacity() const { return buffer_.capacity(); }

    void set_title(const QString& text);
    QString title() const { return title_; }

    // One update: add a time point (stamped now; returns its index), then write
    // values between begin_update and end_update. The chart repaints at the end.
    // A channel without a value at a time point shows a gap there.
    std::int64_t add_time_point();
    void begin_update();
    void set_value(int channel, std::int64_t index, double value);
    void end_update();
    const strip_chart_buffer& points() const { return buffer_; }

    // Two time points further apart than the gap threshold are not joined by a
    // line: nothing came in between (a stopped channel, a silent link). The live
    // display sets it from its update period: three periods, at least 1 s. Until
    // then it follows the slowest period the display offers.
    void set_update_period(int period_ms);
    std::int64_t gap_threshold_ms() const { return gap_ms_; }
    static std::int64_t gap_threshold_for(int period_ms);

    // A paused chart keeps storing but shows the moment it was paused.
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // Printing: settings, then print, then end_print (which forgets the comment lines).
    void set_print_landscape(bool landscape);
    void set_print_copies(int copies);
    void set_print_comment_font(const QString& family, double point_size, bool bold);
    void add_print_comment_line(const QString& line);
    void set_print_margins_cm(double left, double top, double right, double bottom);
    bool print(QPrinter& printer); // false when the printer cannot be opened
    void end_print();

    // Display properties (also written to the measurement log header).
    strip_chart_look look() const;
    void set_look(const strip_chart_look& look);
    QColor axis_grid_color() const { return axis_grid_color_; }
    void set_axis_grid_color(const QColor& c);
    QColor legend_font_color() const { return legend_font_color_; }
    void set_legend_font_color(const QColor& c);
    QColor x_axis_label_font_color() const { return x_label_color_; }
    void set_x_axis_label_font_color(const QColor& c);
    QColor y_axis_label_font_color() const { return y_label_color_; }
    void set_y_axis_label_font_color(const QColor& c);
    QColor title_font_color() const { return title_color_; }
    void set_title_font_color(const QColor& c);
    QColor x_axis_tick_color() const { return x_tick_color_; }
    void set_x_axis_tick_color(const QColor& c);
    QString x_axis_date_time_format() const { return x_format_; }
    void set_x_axis_date_time_format(const QString& format);
    QColor background_color() const { return background_color_; }
    void set_background_color(const QColor& c);
    QColor plot_background_color() const { return plot_background_color_; }
    void set_plot_background_color(const QColor& c);
    int grid_line_style() const { return grid_style_; }
    void set_grid_line_style(int style);
    double x_axis_min() const { return x_min_; } // days
    void set_x_axis_min(double days);
    void set_x_axis_max(double days);
    double x_axis_span() const { return x_max_ - x_min_; } // the time shown
    int x_axis_major_ticks() const { return x_ticks_; }
    void set_x_axis_major_ticks(int n);
    double y_axis_min() const { return y_min_; }
    void set_y_axis_min(double v);
    void set_y_axis_max(double v);
    double y_axis_span() const { return y_max_ - y_min_; }
    int y_axis_major_ticks() const { return y_ticks_; }
    void set_y_axis_major_ticks(int n);

    QSize sizeHint() const override { return {632, 392}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct channel {
        QString name;
        QColor color;
        bool visible = true;
    };
    // Where the parts of the chart go in an area, with the value axis' texts.
    struct frame_layout {
        QRect area;
        QFont label_font; // to draw with
        QFont title_font;
        int top = 0;         // below the title
        int line_height = 0; // of a label
        int half_line = 0;
        QRect plot;      // empty when the area has no room for one
        QRect time_band; // the row of time labels below the plot
        int x_ticks = 2;
        int y_ticks = 2;
        QStringList y_labels;
        int y_label_width = 0;
        int legend_width = 0;
        int x_at(int k) const;
        int y_at(int k) const;
    };
    bool valid_channel(int c) const { return c >= 0 && c < channel_count(); }
    std::int64_t view_end_ms() const;
    void draw(QPainter& p, const QRect& area) const;
    frame_layout layout_for(const QRect& area, bool on_widget) const;
    void draw_frame(QPainter& p, const frame_layout& l) const;
    void draw_traces(QPainter& p, const frame_layout& l) const;
    // On the widget (as_shown) a label comes from its picture, drawn at its first paint.
    void draw_time_labels(QPainter& p, const frame_layout& l, bool as_shown) const;
    void draw_scale_and_legend(QPainter& p, const frame_layout& l, const QRect& within) const;
    // The look changed: the frame is drawn anew at the next paint.
    void restyle();
    void set_color(QColor& field, const QColor& c);
    void repaint_later();
    int live_paint_gap_ms() const;
    struct time_text {
        std::int64_t second = 0;
        QString text;
        int width = 0;
        QPixmap picture; // the label on the background, with kLabelMargin either side
    };
    time_text& time_label(double t_ms) const;

    const clock& clock_;
    strip_chart_buffer buffer_{kDefaultCapacity};
    std::vector<channel> channels_;
    QString title_;
    bool updating_ = false;
    QElapsedTimer painted_; // since the last paint
    QTimer paint_timer_;    // the repaint that new values are waiting for
    frame_layout layout_;   // of the widget, for frame_
    QPixmap frame_;         // frame, scale and legend as the widget shows them
    // The last time labels by their second: formatting goes through the local time
    // zone, and a label shows in several paints.
    mutable std::array<time_text, 16> time_labels_{};
    mutable std::size_t next_time_label_ = 0;
    bool paused_ = false;
    std::int64_t paused_end_ms_ = 0;
    std::int64_t gap_ms_ = gap_threshold_for(kSlowestUpdatePeriodMs);

    bool print_landscape_ = true;
    int print_copies_ = 1;
    QFont print_comment_font_;
    QStringList print_comments_;
    QMarginsF print_margins_cm_{1.0, 1.0, 1.0, 1.0};

    QColor axis_grid_color_;
    QColor legend_font_color_;
    QColor x_label_color_;
    QColor y_label_color_;
    QColor title_color_;
    QColor x_tick_color_;
    QString x_format_;
    QColor background_color_;
    QColor plot_background_color_;
    int grid_style_ = solid;
    double x_min_ = 0;
    double x_max_ = 0;
    int x_ticks_ = 2;
    double y_min_ = 0;
    double y_max_ = 0;
    int y_ticks_ = 2;
};

} // namespace vesk
