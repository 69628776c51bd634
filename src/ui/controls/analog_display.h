#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QWidget>

namespace vesk {

// A numeric readout: the value with a fixed number of decimals, right-aligned in
// its colour on black. A dark colour makes it look switched off.
class analog_display : public QWidget {
    Q_OBJECT
public:
    explicit analog_display(int decimals = 1, QWidget* parent = nullptr);

    void set_value(double v);
    double value() const { return value_; }
    void set_color(const QColor& color);
    QColor color() const { return color_; }
    QString text() const { return text_; } // as shown

    QSize sizeHint() const override { return {79, 30}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_of(double v) const;

    int decimals_;
    double value_ = 0;
    QString text_; // of value_
    QColor color_ = kGreen;
};

} // namespace vesk
