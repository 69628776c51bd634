#pragma once

#include <QWidget>

class QToolButton;

namespace vesk {

// A small up/down control: the upper arrow raises the value by one, the lower
// one lowers it, within the range.
class up_down : public QWidget {
    Q_OBJECT
public:
    up_down(int minimum, int maximum, QWidget* parent = nullptr);

    int value() const { return value_; }
    // Places the control (the value kept within the range) without valueChanged.
    // A value below the range rests at its low end, and the upper arrow then
    // gives the low end itself: from 0 in a range 1..4, the first step is 1.
    void set_value_quietly(int value);

    void step_up() { step(1); }
    void step_down() { step(-1); }

signals:
    void valueChanged(int value);

private:
    void step(int by);

    int minimum_;
    int maximum_;
    int value_;
    bool below_range_ = false; // placed below the range, resting at its low end
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vesk
