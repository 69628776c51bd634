#pragma once

#include "frame_schedule.h"
#include "sim_options.h"

#include "sim_port.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>

namespace sim {

// Writes the schedule's frames to the device at the line's pace, whether or not
// anybody listens, and prints what comes back.
class evaluator_sim : public QObject {
    Q_OBJECT
public:
    explicit evaluator_sim(const sim_options& o, QObject* parent = nullptr);

    // False (with the reason printed) when the device cannot be opened.
    bool start();
    // Ends the run: prints the summary and quits the event loop.
    void finish(int code);

private:
    void tick();
    void receive();
    void note_peer();
    void device_lost();
    double now_s() const { return double(clock_.nsecsElapsed()) / 1e9; }
    bool silent(double t) const;
    bool limit_reached() const;

    sim_options o_;
    frame_schedule schedule_;
    sim_port port_;
    QTimer pace_;
    QElapsedTimer clock_;
    std::deque<QByteArray> queue_;
    qsizetype offset_ = 0;       // bytes of queue_.front() already on the wire
    bool front_damaged_ = false; // part of queue_.front() was dropped
    bool peer_open_ = false;
    double wire_free_s_ = 0; // when the line has sent everything written so far
    qint64 generated_ = 0;
    qint64 frames_sent_ = 0;
    qint64 chars_sent_ = 0;
    qint64 chars_dropped_ = 0;
    QByteArray rx_;
    bool finished_ = false;
};

// Set by SIGTERM and SIGINT; the next tick ends the run.
void install_stop_handler();

} // namespace sim
