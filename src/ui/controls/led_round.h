#pragma once

#include "ui/controls/palette.h"

#include <QColor>
#include <QWidget>

namespace vesk {

// A round status light: bright in its colour when on, dim when off.
class led_round : public QWidget {
    Q_OBJECT
public:
    explicit led_round(const QColor& on_color = kGreen, QWidget* parent = nullptr);

    void set_on(bool on);
    bool is_on() const { return on_; }

    QSize sizeHint() const override { return {25, 25}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor color_;
    bool on_ = false;
};

} // namespace vesk
