#pragma once

#include <QObject>

#include <vector>

class QSocketNotifier;

namespace vesk {

// Operating-system signals as events on the event loop: the handler only
// writes the signal's number into a pipe, and the loop reads it and emits
// received(). One per process: the handler knows one pipe.
class signal_events final : public QObject {
    Q_OBJECT
public:
    explicit signal_events(QObject* parent = nullptr);
    ~signal_events() override;
    signal_events(const signal_events&) = delete;
    signal_events& operator=(const signal_events&) = delete;

    // From now on signo arrives as received(signo); false when it cannot.
    bool watch(int signo);

signals:
    void received(int signo);

private:
    void read_pipe();

    QSocketNotifier* notifier_ = nullptr;
    std::vector<int> watched_;
};

} // namespace vesk
