#pragma once

#include <QObject>
#include <QTimer>

namespace vesk {

// A timer with an interval and an enabled switch: it ticks only while enabled
// with an interval above 0 (a zero-interval QTimer would fire continuously).
// Enabling a running timer does not restart its countdown; a new interval does.
class interval_timer : public QObject {
    Q_OBJECT
public:
    explicit interval_timer(QObject* parent = nullptr);

    void set_interval(int ms);
    int interval() const { return interval_; }
    void set_enabled(bool on);
    bool enabled() const { return enabled_; }
    bool ticking() const { return timer_.isActive(); }
    int remaining_ms() const { return timer_.remainingTime(); }

signals:
    void timeout();

private:
    void apply(bool restart);

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = false;
};

} // namespace vesk
