/*
 * Keeps a precise QTimer running only while enabled with a positive interval; both setters store
 * their value, then apply stops the timer, restarts it, or leaves its countdown alone.
 */
#include "platform/interval_timer.h"

namespace vesk {

interval_timer::interval_timer(QObject* parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &interval_timer::timeout);
}

void interval_timer::set_interval(int ms)
{
    interval_ = ms;
    apply(true);
}

void interval_timer::set_enabled(bool on)
{
    const bool was = enabled_;
    enabled_ = on;
    // Only an off-to-on switch restarts the countdown; enabling an already enabled timer keeps its
    // remaining time.
    apply(!was && on);
}

void interval_timer::apply(bool restart)
{
    if (!enabled_ || interval_ <= 0) {
        timer_.stop();
        return;
    }
    if (restart || !timer_.isActive())
        timer_.start(interval_);
}

} // namespace vesk
