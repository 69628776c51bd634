#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QWidget>

namespace vesk {

// Seven-segment digits showing a value as a whole number (halves to even), lit in
// their colour on black, unlit segments faint. A number too long for the digits
// shows dashes. A dark colour makes it look switched off.
class seven_segment : public QWidget {
    Q_OBJECT
public:
    explicit seven_segment(int digits = 4, QWidget* parent = nullptr);

    void set_value(double v);
    double value() const { return value_; }
    void set_color(const QColor& color);
    QColor color() const { return color_; }
    QString text() const { return text_; } // one character per digit: '0'..'9', '-' or ' '

    QSize sizeHint() const override { return {19 * digits_ + 2, 28}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString text_of(double v) const;

    int digits_;
    double value_ = 0;
    QString text_; // of value_
    QColor color_ = kAlarmRed;
};

} // namespace vesk
