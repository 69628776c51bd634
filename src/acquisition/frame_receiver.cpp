#include "acquisition/frame_receiver.h"

#include "platform/serial_log.h"

namespace vesk {

frame_receiver::frame_receiver(model& m, link_hooks& hooks, link_watchdog& watchdog, const clock& clk,
                               QObject* parent)
    : QObject(parent), m_(m), hooks_(hooks), watchdog_(watchdog), clock_(clk), failures_(lc_serial)
{
}

void frame_receiver::attach(port_control& ports)
{
    for (int i = 0; i < kSensorCount; ++i) {
        serial_line* line = &ports.line(i);
        connect(line, &serial_line::data_received, this, [this, i, line] { MSComm_OnComm(i, *line); });
    }
}

void frame_receiver::MSComm_OnComm(int sensor, serial_line& line)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    // A box opened below the decoder runs the event loop; this port's data then
    // waits in its buffer and is read by the loop below, keeping the byte order.
    if (busy_[sensor])
        return;
    busy_[sensor] = true;
    while (line.is_open() && line.bytes_available() > 0)
        receive_chunk(sensor, line.read_all());
    busy_[sensor] = false;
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
    const QString n = QString::number(sensor + 1);
    const QString date = clock_.date_text();
    const QString time = clock_.time_text();
    steps.run([&] {
        hooks_.append_status_text(date + u' ' + time + QStringLiteral(" Evaluator ") + n +
                                  QStringLiteral(" connected\r\n"));
    });
    steps.run([&] { hooks_.write_log_comment(sensor, QStringLiteral("Evaluator connected")); });
    steps.run([&] {
        hooks_.write_event(date + u';' + time + QStringLiteral(";Evaluator ") + n + QStringLiteral(" connected"));
    });
    steps.run([&] { hooks_.eval_sensor_status(sensor); });
}

} // namespace vesk
