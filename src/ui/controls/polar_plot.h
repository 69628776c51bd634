#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

#include <vector>

namespace vesk {

// The XY plot: channels of points joined in the order they were added, on axes
// given by minimum and span, y upwards. Whatever lies beyond the axes is cut off
// at the plot area.
class polar_plot : public QWidget {
    Q_OBJECT
public:
    explicit polar_plot(QWidget* parent = nullptr);

    void remove_all_channels();
    int add_channel(); // black, visible, empty
    int channel_count() const { return int(channels_.size()); }
    void set_channel_name(int channel, const QString& name);
    QString channel_name(int channel) const;
    void set_channel_color(int channel, const QColor& color);
    void set_channel_visible(int channel, bool visible);
    bool channel_visible(int channel) const;
    void clear_channel(int channel);
    void add_point(int channel, double x, double y);
    int point_count(int channel) const;

    void set_x_axis(double min, double span);
    void set_y_axis(double min, double span);
    void set_frame_color(const QColor& color); // the border around the plot area

    QSize sizeHint() const override { return {126, 121}; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    struct channel {
        QString name;
        QColor color = kBlack;
        bool visible = true;
        std::vector<QPointF> points;
        QPainterPath path; // the points in pixels, made at the first paint that needs them
        bool path_made = false;
    };
    bool valid_channel(int c) const { return c >= 0 && c < channel_count(); }
    // A burst of changes (a profile's 256 points) asks for one repaint.
    void repaint_later();
    void forget_paths();

    std::vector<channel> channels_;
    double x_min_ = -65, x_span_ = 130;
    double y_min_ = -65, y_span_ = 130;
    QColor frame_color_ = kDarkGrey;
    bool repaint_pending_ = false;
    QSize paths_size_; // the size the paths were made for
};

} // namespace vesk
