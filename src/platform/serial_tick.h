#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

namespace vesk {

// The one short tick on which every open serial line reads what has come in:
// the program wakes once per tick for all its ports, not once for every chunk
// a driver hands over. It runs only while some line holds it.
class serial_tick : public QObject {
    Q_OBJECT
public:
    // Short against the 3 s link watchdog; a frame waits at most this long
    // before it is decoded and logged. At 38400 baud a port takes in about
    // 200 bytes meanwhile, well within the driver's buffer.
    static constexpr std::chrono::milliseconds kInterval{50};

    explicit serial_tick(std::chrono::milliseconds interval = kInterval, QObject* parent = nullptr);

    void hold();
    void release();
    bool running() const { return timer_.isActive(); }

signals:
    void tick();

private:
    QTimer timer_;
    int holders_ = 0;
};

} // namespace vesk
