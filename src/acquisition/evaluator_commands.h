#pragma once

#include "acquisition/port_control.h"
#include "core/model.h"

#include <QByteArray>
#include <QByteArrayView>

namespace vesk {

// Restarts the Evaluator's alarm-inhibit time.
inline constexpr char inhibit_restart_cmd[] = ":8009";

// Commands to an Evaluator over its sensor's line.
class evaluator_commands {
public:
    evaluator_commands(const model& m, port_control& ports);

    // The command with its checksum and CR LF.
    static QByteArray command_frame(QByteArrayView command);

    // Writes the framed command to the sensor's line. A closed line is opened
    // for it (on the port the channel was last started with) and closed again
    // once the output has gone. False when it could not be opened or written.
    bool send_command(QByteArrayView command, int sensor);

private:
    const model& m_;
    port_control& ports_;
};

} // namespace vesk
