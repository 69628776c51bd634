#pragma once

#include "ui/controls/bar_chart_model.h"

#include <QColor>
#include <QWidget>

namespace vesk {

// The bar plot: channels of bars with colour and title, an X axis, Y axes by
// name with minimum, span, tick increment and title, a chart title and a legend.
// Changes between begin_update and end_update repaint once, at the end.
class bar_chart : public QWidget {
    Q_OBJECT
public:
    explicit bar_chart(QWidget* parent = nullptr);

    const bar_chart_model& model() const { return m_; }
    bar_chart_geometry geometry_now() const { return bar_chart_geometry(m_, size()); }

    void set_title(const QString& text);
    void set_plot_margins(const QMargins& m);

    // channels
    void remove_all_channels();
    int add_channel(); // black, untitled, against the first Y axis
    void set_channel_color(int channel, const QColor& color);
    void set_channel_title(int channel, const QString& title);
    void set_channel_y_axis(int channel, const QString& axis_name);
    void add_point(int channel, double x, double y);
    void set_bar_width(int channel, int point, double width);
    void clear_data(); // the points of every channel

    // axes; a Y axis is addressed by its index, 0 being the first
    int add_y_axis();
    void set_x_axis(double min, double span);
    void set_x_axis_visible(bool visible);
    void set_y_axis(int axis, double min, double span);
    void set_y_axis_increment(int axis, double increment);
    void set_y_axis_name(int axis, const QString& name);
    void set_y_axis_title(int axis, const QString& title);
    void set_y_axis_color(int axis, const QColor& color);

    void begin_update();
    void end_update();

    QSize sizeHint() const override { return {870, 433}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bar_axis* y_axis(int a) { return m_.valid_y_axis(a) ? &m_.y_axes[a] : nullptr; }
    void changed();

    bar_chart_model m_;
    bool updating_ = false;
};

} // namespace vesk
