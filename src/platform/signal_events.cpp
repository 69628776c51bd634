/*
 * Turns operating-system signals into Qt events through a pipe at file scope. The handler writes
 * each signal number as one byte into the pipe, and a read notifier on the other end emits
 * received once per byte. The constructor makes the pipe, watch installs the handler, and the
 * destructor restores default handling before it closes both ends. Only the first live instance
 * gets the pipe; any later one stays without a notifier, and its watch returns false.
 */
#include "platform/signal_events.h"

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vesk {

namespace {

Q_LOGGING_CATEGORY(lc_signals, "vesk.signals", QtInfoMsg)

int signal_pipe[2] = {-1, -1};

extern "C" void on_signal(int signo)
{
    // errno is saved and restored because the handler's write may change it under the code it
    // interrupted.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signo);
    [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

signal_events::signal_events(QObject* parent) : QObject(parent)
{
    // An open pipe means another instance exists. Non-blocking ends let the handler's write return
    // at once and let read_pipe's loop stop when the pipe is empty.
    if (signal_pipe[0] >= 0 || ::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCWarning(lc_signals) << "no signal pipe:"
                              << (signal_pipe[0] >= 0 ? "one exists already" : std::strerror(errno));
        return;
    }
    notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &signal_events::read_pipe);
}

signal_events::~signal_events()
{
    if (!notifier_)
        return;
    for (const int signo : watched_)
        std::signal(signo, SIG_DFL);
    delete notifier_;
    const int read_end = signal_pipe[0];
    const int write_end = signal_pipe[1];
    signal_pipe[0] = signal_pipe[1] = -1;
    ::close(read_end);
    ::close(write_end);
}

bool signal_events::watch(int signo)
{
    // The number must fit in the single byte the handler writes.
    if (!notifier_ || signo <= 0 || signo > 255)
        return false;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(signo, &action, nullptr) != 0)
        return false;
    watched_.push_back(signo);
    return true;
}

void signal_events::read_pipe()
{
    unsigned char bytes[16];
    ssize_t n;
    while ((n = ::read(signal_pipe[0], bytes, sizeof bytes)) > 0)
        for (ssize_t i = 0; i < n; ++i)
            emit received(bytes[i]);
}

} // namespace vesk
