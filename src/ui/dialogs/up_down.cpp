/*
 * Builds a two-arrow stepper whose clicks go through step. step keeps the value within the range
 * and emits valueChanged only on a real change; set_value_quietly places the value without any
 * signal.
 */
#include "ui/dialogs/up_down.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vesk {

up_down::up_down(int minimum, int maximum, QWidget* parent)
    : QWidget(parent)
    , minimum_(minimum)
    , maximum_(maximum)
    , value_(minimum)
    , up_(new QToolButton(this))
    , down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QToolButton* b : {up_, down_}) {
        b->setFixedSize(18, 12);
        // Auto-repeat makes a held arrow click again and again, one step per click.
        b->setAutoRepeat(true);
        column->addWidget(b);
    }
    connect(up_, &QToolButton::clicked, this, &up_down::step_up);
    connect(down_, &QToolButton::clicked, this, &up_down::step_down);
}

void up_down::set_value_quietly(int value)
{
    below_range_ = value < minimum_;
    value_ = std::clamp(value, minimum_, maximum_);
}

void up_down::step(int by)
{
    // After a quiet placement below the range, the first upward step only reports the low end that
    // is already held. A downward step does nothing.
    if (below_range_) {
        if (by <= 0)
            return;
        below_range_ = false;
        emit valueChanged(value_);
        return;
    }
    const int next = std::clamp(value_ + by, minimum_, maximum_);
    if (next == value_)
        return;
    value_ = next;
    emit valueChanged(value_);
}

} // namespace vesk
