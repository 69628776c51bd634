#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <array>
#include <vector>

class QPainter;

namespace vesk {

// An upright bar gauge from 0 to its maximum: a labelled scale, a strip of colour
// sections beside it and a bar in the pointer colour up to the value. Section 0
// ends at 100 (the alarm line of a percentage scale), section 1 at the maximum.
class linear_gauge : public QWidget {
    Q_OBJECT
public:
    static constexpr double kFirstSectionEnd = 100;

    explicit linear_gauge(QWidget* parent = nullptr);

    void set_value(double v);
    double value() const { return value_; }
    void set_maximum(double v);
    double maximum() const { return maximum_; }
    void set_pointer_color(const QColor& color);
    void set_section_count(int n); // 0..2
    int section_count() const { return sections_; }
    void set_section_color(int section, const QColor& color); // 0..1
    QColor section_color(int section) const;

    QSize sizeHint() const override { return {57, 113}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    static constexpr int kBandWidth = 5;
    // Where scale, sections and bar go at the widget's size.
    struct layout {
        struct mark {
            double value;
            QString text;
        };
        QSize size;
        QFont font; // to draw with
        double top_value = 0;
        std::vector<mark> marks;
        int label_width = 0;
        int line_height = 0;
        int half = 0;
        int scale_top = 0;
        int scale_bottom = 0;
        int band_left = 0;
        QRect track;
        double y_of(double v) const;
    };
    layout layout_for_size() const;
    void draw_scale(QPainter& p, const layout& l) const;
    // The scale changed: laid out and drawn anew at the next paint.
    void restyle();

    layout scale_;
    bool scale_valid_ = false;
    QPixmap picture_; // the background with the scale and sections
    QColor picture_background_;
    double value_ = 0;
    double maximum_ = 125;
    QColor pointer_color_ = kPointerRed;
    int sections_ = 2;
    std::array<QColor, 2> colors_{kWindowGrey, kAlarmOrange};
};

} // namespace vesk
