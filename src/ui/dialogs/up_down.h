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
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace vesk
