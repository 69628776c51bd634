#pragma once

#include "sim_options.h"

#include <QByteArray>
#include <QList>

namespace sim {

// What the simulated Evaluator sends, one cycle at a time: now and then its
// ident and parameters, then a status frame, some value frames and one
// thermosignal and one speed profile of four blocks each.
class frame_schedule {
public:
    explicit frame_schedule(const sim_options& o);

    // The frames of the next cycle, t seconds after the start.
    QList<QByteArray> next_cycle(double t);

    // The Evaluator received the alarm-inhibit restart command at t.
    void restart_inhibit(double t);

private:
    void add(QList<QByteArray>& out, QByteArray frame);
    void update_inhibit(double t);

    sim_options o_;
    qint64 cycle_ = 0;
    qint64 frame_no_ = 0;
    double inhibit_started_ = 0;
};

} // namespace sim
