#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QWidget>

#include <array>

namespace vesk {

// A round dial from 0 to its maximum over 270 degrees, clockwise from lower left,
// with labelled major ticks, up to three colour sections along the rim and a needle.
// Section 0 runs from 0 to its end, section 1 from there to its end, section 2 on to
// the maximum. Values beyond the scale pin the needle at its stop.
class angular_gauge : public QWidget {
    Q_OBJECT
public:
    explicit angular_gauge(QWidget* parent = nullptr);

    void set_value(double v);
    double value() const { return value_; }
    void set_maximum(double v);
    double maximum() const { return maximum_; }
    void set_major_tick_count(int n);
    void set_section_count(int n); // 0..3
    int section_count() const { return sections_; }
    void set_section_color(int section, const QColor& color); // 0..2
    QColor section_color(int section) const;
    void set_section_end(int section, double end); // 0 or 1
    double section_end(int section) const;

    QSize sizeHint() const override { return {121, 117}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    double value_ = 0;
    double maximum_ = 1200;
    int ticks_ = 7;
    int sections_ = 3;
    std::array<QColor, 3> colors_{kGreen, kYellow, kAlarmRed};
    std::array<double, 2> ends_{1000, 1100};
};

} // namespace vesk
