/*
 * Runs a simulated Evaluator on a serial device or a pseudo-terminal of its own. After start, a
 * precise timer calls tick every tick_ms. Each tick reads and prints incoming lines, then takes
 * frames from the frame_schedule into a queue and writes them at the configured character rate,
 * following a wire clock that runs ahead of real time. A stop signal, the duration, the frame
 * count or a lost device ends the run through finish. finish prints a summary and leaves the event
 * loop with an exit code.
 */
#include "evaluator_sim.h"

#include "core/hex.h"

#include <QCoreApplication>

#include <algorithm>
#include <csignal>
#include <cstdio>

namespace sim {

namespace {

// sig_atomic_t is the type a signal handler may set portably; tick polls the flag.
volatile std::sig_atomic_t stop_requested = 0;

void on_stop_signal(int) { stop_requested = 1; }

// No catching up after the line stood idle longer than this (or two ticks).
constexpr double kMaxBacklog_s = 0.05;

// Flushes after every line so the output shows at once, even through a pipe.
void print_line(const QByteArray& text, std::FILE* to = stdout)
{
    std::fwrite(text.constData(), 1, size_t(text.size()), to);
    std::fputc('\n', to);
    std::fflush(to);
}

// CR and LF become <CR> and <LF>, and any other control or non-ASCII byte becomes its unpadded hex
// value in angle brackets, so 0x07 prints as <7>.
QByteArray visible(const QByteArray& bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            out += "<" + QByteArray::number(static_cast<unsigned char>(c), 16) + ">";
        else
            out += c;
    }
    return out;
}

} // namespace

void install_stop_handler()
{
    std::signal(SIGTERM, on_stop_signal);
    std::signal(SIGINT, on_stop_signal);
}

evaluator_sim::evaluator_sim(const sim_options& o, QObject* parent) : QObject(parent), o_(o), schedule_(o)
{
    pace_.setTimerType(Qt::PreciseTimer);
    pace_.setInterval(o_.tick_ms);
    connect(&pace_, &QTimer::timeout, this, &evaluator_sim::tick);
}

bool evaluator_sim::start()
{
    // On failure the reason goes to stderr and neither clock nor timer is started.
    if (!(o_.pty ? port_.open_pty(o_.device) : port_.open_device(o_.device))) {
        print_line("evaluator-sim: cannot open " + o_.device.toLocal8Bit() + ": " + port_.error_text().toLocal8Bit(),
                   stderr);
        return false;
    }
    print_line("evaluator-sim: writing to " + o_.device.toLocal8Bit() +
               (o_.pty ? " (a pseudo-terminal of its own)" : "") + " at " + QByteArray::number(o_.rate) + " chars/s");
    // The clock starts at the same time as the timer, so now_s() and wire_free_s_ both count from
    // zero at start.
    clock_.start();
    pace_.start();
    return true;
}

bool evaluator_sim::silent(double t) const
{
    // A negative silence_at_s disables silence, and a silence_for_s of zero keeps the line silent
    // from then on; a start of 10 for 5 silences t in [10, 15).
    return o_.silence_at_s >= 0 && t >= o_.silence_at_s &&
           (o_.silence_for_s == 0 || t < o_.silence_at_s + o_.silence_for_s);
}

// A count of zero or less means no limit.
bool evaluator_sim::limit_reached() const { return o_.count > 0 && generated_ >= o_.count; }

void evaluator_sim::tick()
{
    const double t = now_s();
    if (stop_requested || (o_.duration_s > 0 && t >= o_.duration_s)) {
        finish(0);
        return;
    }
    receive();
    if (port_.gone()) {
        device_lost();
        return;
    }
    note_peer();
    // After an idle stretch the wire clock is pulled forward, so at most this much time is caught
    // up in one burst. With tick_ms 20, 2 * 0.02 = 0.04 is below 0.05, so 0.05 is used.
    const double backlog = std::max(kMaxBacklog_s, 2 * o_.tick_ms / 1000.0);
    if (wire_free_s_ < t - backlog)
        wire_free_s_ = t - backlog;

    while (wire_free_s_ < t) {
        if (queue_.empty()) {
            if (limit_reached() || silent(t))
                break;
            // When the limit is reached part-way through a cycle, the rest of that cycle's frames
            // are dropped with the temporary list.
            for (QByteArray& f : schedule_.next_cycle(t)) {
                if (limit_reached())
                    break;
                ++generated_;
                queue_.push_back(std::move(f));
            }
            // A cycle that yields no frames ends the loop instead of spinning.
            if (queue_.empty())
                break;
        }
        // a silence starts between frames
        if (offset_ == 0 && silent(t))
            break;
        const QByteArray& front = queue_.front();
        // These are the characters the line could have carried since wire_free_s_. At 960 chars/s
        // and 0.01 s behind, that is 9 + 1 = 10. The + 1 keeps each pass writing at least one
        // character, so the loop always ends.
        qsizetype due = qsizetype((t - wire_free_s_) * o_.rate) + 1;
        if (o_.chunk > 0)
            due = std::min<qsizetype>(due, o_.chunk);
        const qsizetype n = std::min(due, front.size() - offset_);
        // The line runs on whether or not the other side takes it.
        const qint64 taken = port_.write_some(front.mid(offset_, n));
        if (taken < 0) {
            device_lost();
            return;
        }
        // The wire clock advances by everything meant to be written, so dropped characters still
        // take line time.
        wire_free_s_ += double(n) / o_.rate;
        chars_sent_ += taken;
        chars_dropped_ += n - taken;
        // One short write marks the whole frame as damaged: it is printed as DROP and not counted
        // as sent.
        front_damaged_ = front_damaged_ || taken < n;
        offset_ += n;
        if (offset_ == front.size()) {
            if (!front_damaged_) {
                if (o_.verbose)
                    print_line("TX " + front.chopped(2));
                ++frames_sent_;
            } else if (o_.verbose) {
                print_line("DROP " + front.chopped(2));
            }
            front_damaged_ = false;
            offset_ = 0;
            queue_.pop_front();
        }
    }
    // Finishes only once the queue has drained, so the last frame is written whole.
    if (queue_.empty() && limit_reached())
        finish(0);
}

void evaluator_sim::note_peer()
{
    // Prints only on a change and only for a pseudo-terminal; peer_open_ starts false, so the
    // first opening is reported.
    const bool open = port_.peer_open();
    if (open == peer_open_)
        return;
    peer_open_ = open;
    if (o_.pty)
        print_line(open ? "evaluator-sim: far end opened" : "evaluator-sim: far end closed, output dropped");
}

void evaluator_sim::device_lost()
{
    print_line("evaluator-sim: device lost: " + port_.error_text().toLocal8Bit());
    finish(2);
}

void evaluator_sim::receive()
{
    // A line without its LF stays in rx_ until a later tick completes it or finish prints it.
    rx_ += port_.read_available();
    qsizetype lf;
    while ((lf = rx_.indexOf('\n')) >= 0) {
        const QByteArray received = rx_.left(lf + 1);
        rx_.remove(0, lf + 1);
        print_line("RX " + visible(received));
        // Only an exact ":8009" with its checksum and CR LF restarts the alarm-inhibit time in the
        // schedule.
        if (received == vesk::calc_lrc(":8009").prepend(":8009") + "\r\n") {
            schedule_.restart_inhibit(now_s());
            print_line("evaluator-sim: alarm-inhibit time restarted");
        }
    }
}

void evaluator_sim::finish(int code)
{
    // finish may be reached from several paths; this guard stops the port being closed, the
    // summary printed or exit being called a second time.
    if (finished_)
        return;
    finished_ = true;
    pace_.stop();
    port_.close();
    if (!rx_.isEmpty())
        print_line("RX " + visible(rx_));
    print_line("evaluator-sim: sent " + QByteArray::number(frames_sent_) + " frames, " +
               QByteArray::number(chars_sent_) + " chars in " + QByteArray::number(now_s(), 'f', 1) + " s, " +
               QByteArray::number(chars_dropped_) + " chars dropped");
    QCoreApplication::exit(code);
}

} // namespace sim
