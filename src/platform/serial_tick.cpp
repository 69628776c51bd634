/*
 * A reference-counted timer: the first hold starts it, the last release stops it, and each timeout
 * emits tick.
 */
#include "platform/serial_tick.h"

namespace vesk {

serial_tick::serial_tick(std::chrono::milliseconds interval, QObject* parent) : QObject(parent)
{
    timer_.setInterval(interval);
    connect(&timer_, &QTimer::timeout, this, &serial_tick::tick);
}

void serial_tick::hold()
{
    if (holders_++ == 0)
        timer_.start();
}

void serial_tick::release()
{
    // A release with no holders left is ignored, so the count never goes negative.
    if (holders_ > 0 && --holders_ == 0)
        timer_.stop();
}

} // namespace vesk
