#include "acquisition/frame_receiver.h"

#include "platform/serial_log.h"

namespace vesk {

frame_receiver::frame_receiver(live_data& m, event_sink& events, status_sink& status, link_watchdog& watchdog,
                               const clock& clk, QObject* parent)
    : QObject(parent), m_(m), events_(events), status_(status), watchdog_(watchdog), clock_(clk), failures_(lc_serial)
{
}

void frame_receiver::attach(port_control& ports)
{
    for (int i = 0; i < kSensorCount; ++i) {
        serial_line* line = &ports.line(i);
        connect(line, &serial_line::data_received, this, [this, i, line] { read_serial_line(i, *line); });
        // A half frame from before is no start for the next device's bytes,
        // whatever (re)opened the line: a channel start or the return of a
        // device that hung up.
        connect(line, &serial_line::opened, this, [this, i] { assembler_[i].reset(); });
    }
}

void frame_receiver::read_serial_line(int sensor, serial_line& line)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    while (line.is_open() && line.bytes_available() > 0)
        receive_chunk(sensor, line.read_all());
}

void frame_receiver::receive_chunk(int sensor, const QByteArray& chunk)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    qCDebug(lc_serial) << "RX" << sensor + 1 << chunk.toHex(' ');
    // Every step runs with its errors trapped; the chunk's last error is reported once.
    contained_steps steps;
    assembler_[sensor].feed(chunk, [&](const QByteArray& frame) {
        watchdog_.restart(sensor);
        if (decode_)
            steps.run([&] { decode_(frame, sensor); });
    });
    if (!m_.sensors[sensor].connected)
        mark_connected(sensor, steps);
    steps.report(failures_, "mscomm: ");
}

void frame_receiver::mark_connected(int sensor, contained_steps& steps)
{
    m_.sensors[sensor].connected = true;
    const QString text = QStringLiteral("Evaluator ") + QString::number(sensor + 1) + QStringLiteral(" connected");
    write_event_lines(events_, clock_, steps, text, sensor, QStringLiteral("Evaluator connected"));
    steps.run([&] { status_.eval_sensor_status(sensor); });
}

} // namespace vesk
