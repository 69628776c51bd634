/*
 * Sends commands to an Evaluator: command_frame appends the LRC from calc_lrc and CR LF to the
 * command text, and send_command writes that frame to the sensor's serial line, opening a closed
 * line just for this one write.
 */
#include "acquisition/evaluator_commands.h"

#include "core/hex.h"
#include "platform/serial_log.h"

#include <QSignalBlocker>

namespace vesk {

evaluator_commands::evaluator_commands(const model& m, port_control& ports) : m_(m), ports_(ports) {}

QByteArray evaluator_commands::command_frame(QByteArrayView command)
{
    return command.toByteArray() + calc_lrc(command) + "\r\n";
}

bool evaluator_commands::send_command(QByteArrayView command, int sensor)
{
    // Only sensors 0..kSensorCount-1 have a line.
    if (sensor < 0 || sensor >= kSensorCount)
        return false;
    const QByteArray frame = command_frame(command);
    qCDebug(lc_serial).noquote() << "TX: " + QString::fromLatin1(frame);

    serial_line& line = ports_.line(sensor);
    if (line.is_open()) {
        if (line.write(frame))
            return true;
        qCDebug(lc_serial) << "send_command: sensor" << sensor + 1 << "write failed:" << line.error_text();
        return false;
    }

    // A channel that never ran has no last port: its configured one is meant.
    const std::int16_t port = ports_.last_port(sensor) >= 0 ? ports_.last_port(sensor) : m_.comport[sensor];
    // The channel is stopped: what the Evaluator sends meanwhile is not received.
    const QSignalBlocker quiet(line);
    // Any nonzero result from open_comport is a failed open, and nothing is written then.
    if (ports_.open_comport(sensor, port) != 0) {
        qCDebug(lc_serial) << "send_command: sensor" << sensor + 1 << "COM" << port << "cannot be opened";
        return false;
    }
    const bool sent = line.write(frame);
    if (!sent)
        qCDebug(lc_serial) << "send_command: sensor" << sensor + 1 << "write failed:" << line.error_text();
    // The blocker keeps the line's signals off until the function returns, so this close, like the
    // open before it, emits nothing.
    line.close();
    return sent;
}

} // namespace vesk
