#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

namespace vesk {

// One axis of the bar chart: values from min to min + span.
struct bar_axis {
    QString name;  // how a channel names its Y axis
    QString title; // shown beside the axis
    double min = 0;
    double span = 10;
    double increment = 0; // between labelled ticks; 0 or too fine: a step chosen from the span
    QColor color = kBlack;
    bool visible = true;
};

struct bar_point {
    double x = 0;
    double y = 0;
    double width = 1; // in X-axis units, shared by the bars of every channel at this X
};

struct bar_channel {
    QString title;
    QColor color = kBlack;
    QString y_axis_name; // empty or unknown: the first Y axis
    std::vector<bar_point> points;
};

// What a bar chart shows: channels of bars over one X axis, each channel against
// one of the Y axes. The first Y axis is drawn on the left, the others on the right.
struct bar_chart_model {
    QString title;
    std::vector<bar_channel> channels;
    bar_axis x_axis;
    std::vector<bar_axis> y_axes{bar_axis{}};
    // Pixels between the widget's edges and the plot area (title, legend, axes).
    QMargins plot_margins{70, 48, 70, 12};

    bool valid_channel(int c) const { return c >= 0 && c < int(channels.size()); }
    bool valid_y_axis(int a) const { return a >= 0 && a < int(y_axes.size()); }
    int y_axis_index(const bar_channel& c) const;
};

// Where the model's parts land on a widget of a given size. Bars of the same X
// share their point's width side by side, channel 0 on the left; each bar runs
// from its axis's 0 (or the nearer end of the axis) to its value.
class bar_chart_geometry {
public:
    bar_chart_geometry(const bar_chart_model& m, QSize size);

    const QRectF& plot() const { return plot_; }
    double x_px(double x) const;
    double y_px(int axis, double y) const;
    QRectF bar(int channel, int point) const;  // empty for a value that has no place
    std::vector<double> ticks(int axis) const; // values of the labelled ticks, min upwards
    std::vector<double> x_ticks() const;

private:
    std::vector<double> ticks_of(const bar_axis& a) const;

    const bar_chart_model& m_;
    QRectF plot_;
};

} // namespace vesk
