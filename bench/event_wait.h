#pragma once

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the event loop until done() or the deadline, looking every `every`:
// a benchmark that measures its own CPU time looks seldom.
inline bool wait_for(const std::function<bool()>& done, int ms, std::chrono::milliseconds every)
{
    const QDeadlineTimer deadline(ms);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start(every);
    if (!done())
        loop.exec();
    return done();
}
