// The time from a frame's arrival at the logger to its log line, under load.
// Not a test; bench/whole_program.sh runs it with LATENCY=1:
//   build/bench/bench_log_latency <logger link> <simulator link> <log folder>
// It stands for one sensor's serial link between a simulated Evaluator and
// the logger, as the socat pair of the other sensors does: two pseudo-
// terminals, linked as <simulator link> (the simulator writes there) and as
// <logger link> (the logger's ports/COM<n>). It passes every frame on whole.
// About twice a second, once the sensor's log in <log folder> has a record,
// it gives the next value frame a thermosignal no simulator sends and writes
// down when that frame went to the logger; inotify tells when the log line
// with that thermosignal is written. Prints one line per marked frame: the
// milliseconds between the two, or "lost" after 5 s without its line. Runs
// until it is killed.
#include "core/hex.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <optional>

namespace {

using steady = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr milliseconds kMarkEvery{500};
constexpr milliseconds kLostAfter{5000};
// Thermosignals of the marked frames, in %: far from what the simulators send.
constexpr int kFirstMark = 30;
constexpr int kMarks = 40;

// A pseudo-terminal, raw, with its far end linked as `link`. The far end is
// also held open here, so the near end never shows a hang-up while nobody
// else has it open.
struct pty {
    int near = -1;
    int far = -1;

    bool open(const QString& link)
    {
        near = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (near < 0 || ::grantpt(near) != 0 || ::unlockpt(near) != 0)
            return false;
        const char* name = ::ptsname(near);
        if (!name)
            return false;
        far = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        termios t{};
        if (far < 0 || ::tcgetattr(far, &t) != 0)
            return false;
        ::cfmakeraw(&t);
        if (::tcsetattr(far, TCSANOW, &t) != 0)
            return false;
        const QByteArray l = QFile::encodeName(link);
        ::unlink(l.constData());
        return ::symlink(name, l.constData()) == 0;
    }
};

// The value frame with the thermosignal field set to `percent`, its checksum anew.
QByteArray marked(const QByteArray& frame, int percent)
{
    const qsizetype body_end = frame.size() - 4; // the checksum and CR LF
    const QByteArray body = frame.left(3) + vesk::hex4(32768 + percent * 10) + frame.mid(7, body_end - 7);
    return body + vesk::calc_lrc(body) + "\r\n";
}

double ms_since(steady::time_point t) { return std::chrono::duration<double, std::milli>(steady::now() - t).count(); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <logger link> <simulator link> <log folder>\n", argv[0]);
        return 2;
    }
    const QString log_folder = QString::fromLocal8Bit(argv[3]);
    pty to_logger;
    pty from_sim;
    if (!to_logger.open(QString::fromLocal8Bit(argv[1])) || !from_sim.open(QString::fromLocal8Bit(argv[2]))) {
        std::perror("log_latency: pseudo-terminal");
        return 1;
    }
    const int watch_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    bool watching = false;
    QHash<QString, qint64> read_up_to; // per log file
    bool log_has_records = false;

    QByteArray incoming;
    int next_mark = 0;
    std::optional<QByteArray> pending; // the text its log line starts with after the time
    steady::time_point sent_at;
    steady::time_point mark_due = steady::now() + kMarkEvery;

    for (;;) {
        pollfd fds[2] = {{from_sim.near, POLLIN, 0}, {watch_fd, POLLIN, 0}};
        const int n = ::poll(fds, watching ? 2 : 1, watching ? 100 : 20);
        if (n < 0 && errno != EINTR)
            return 1;
        if (!watching && QDir(log_folder).exists())
            watching =
                ::inotify_add_watch(watch_fd, QFile::encodeName(log_folder).constData(), IN_MODIFY | IN_CREATE) >= 0;

        if (fds[0].revents & POLLIN) {
            char buf[4096];
            ssize_t got;
            while ((got = ::read(from_sim.near, buf, sizeof buf)) > 0)
                incoming.append(buf, got);
            qsizetype end;
            while ((end = incoming.indexOf('\n')) >= 0) {
                QByteArray frame = incoming.left(end + 1);
                incoming.remove(0, end + 1);
                const bool mark = log_has_records && !pending && steady::now() >= mark_due && frame.startsWith(":01") &&
                                  frame.endsWith("\r\n") && frame.size() > 11;
                if (mark) {
                    const int percent = kFirstMark + next_mark++ % kMarks;
                    frame = marked(frame, percent);
                    pending = QByteArray::number(percent) + ' ';
                }
                // What the logger does not take now is dropped, as on a wire.
                (void)!::write(to_logger.near, frame.constData(), size_t(frame.size()));
                if (mark)
                    sent_at = steady::now();
            }
        }

        if (watching && (fds[1].revents & POLLIN)) {
            alignas(inotify_event) char events[4096];
            ssize_t got;
            QList<QString> changed;
            while ((got = ::read(watch_fd, events, sizeof events)) > 0)
                for (char* p = events; p < events + got;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(p);
                    if (e->len > 0 && !changed.contains(QString::fromLocal8Bit(e->name)))
                        changed << QString::fromLocal8Bit(e->name);
                    p += sizeof(inotify_event) + e->len;
                }
            for (const QString& name : changed) {
                QFile f(QDir(log_folder).filePath(name));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                qint64& from = read_up_to[name];
                f.seek(from);
                const QByteArray text = f.readAll();
                const qsizetype last_line_end = text.lastIndexOf('\n');
                if (last_line_end < 0)
                    continue;
                from += last_line_end + 1;
                for (const QByteArray& line : text.left(last_line_end).split('\n')) {
                    // "<REC1> hh:mm:ss <thermosignal> ..."
                    if (!line.startsWith("<REC1> "))
                        continue;
                    log_has_records = true;
                    if (pending && line.mid(16).startsWith(*pending)) {
                        std::printf("%.1f\n", ms_since(sent_at));
                        std::fflush(stdout);
                        pending.reset();
                        mark_due = steady::now() + kMarkEvery +
                                   milliseconds(QRandomGenerator::global()->bounded(int(kMarkEvery.count())));
                    }
                }
            }
        }

        if (pending && ms_since(sent_at) > double(kLostAfter.count())) {
            std::printf("lost\n");
            std::fflush(stdout);
            pending.reset();
            mark_due = steady::now() + kMarkEvery;
        }
    }
}
