#pragma once

#include "evaluator_frames.h"
#include "platform/command_answer.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace sim {

struct sim_options {
    QString device;
    bool pty = false;      // device is the link to a pseudo-terminal of our own
    double duration_s = 0; // 0: until killed
    qint64 count = 0;      // frames; 0: no limit
    int rate = 3840;       // characters per second: 38400 baud, 10 bits a character
    int chunk = 0;         // most bytes per write; 0: what is due
    int tick_ms = 10;      // time between two writes
    QSet<QString> kinds{QStringLiteral("ident"), QStringLiteral("param"), QStringLiteral("status"),
                        QStringLiteral("value"), QStringLiteral("profile")};
    bool value_long = true;
    bool status_long = true;
    int param_length = 251;
    int values_per_cycle = 4;
    int bad_lrc_every = 0;    // every n-th frame gets a wrong checksum
    double silence_at_s = -1; // < 0: never silent
    double silence_for_s = 0; // 0: silent for good
    double alarm_every_s = 0; // > 0: a main alarm in the last kAlarmSeconds of every period
    bool verbose = false;
    live_values values;
    status_words status;
    engine_params engine;
};

// How long each main alarm of --alarm-every lasts (at most half the period).
inline constexpr double kAlarmSeconds = 10;

// What the command line asks for: run with its options, or the answer that
// ends the program first.
struct command_line {
    vesk::command_answer answer;
    sim_options options;
};

// arguments as main() has them, the program's path first.
command_line parse_command_line(const QStringList& arguments);

} // namespace sim
