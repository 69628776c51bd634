#include "acquisition/port_control.h"

#include "platform/serial_log.h"

#include <algorithm>
#include <cstring>

namespace vesk {

port_control::port_control(run_state& m, const port_map& ports, std::chrono::milliseconds reopen) : m_(m), ports_(ports)
{
    for (int i = 0; i < kSensorCount; ++i) {
        reopen_[i].set_interval(int(reopen.count()));
        QObject::connect(&lines_[i], &serial_line::closed_by_error, &lines_[i],
                         [this, i](const QString& why) { lost(i, why); });
        QObject::connect(&reopen_[i], &interval_timer::timeout, &reopen_[i], [this, i] { try_reopen(i); });
    }
}

void port_control::get_serial_port()
{
    QList<port_entry> entries;
    int error = 0;
    if (!ports_.entries(entries, &error)) {
        qCDebug(lc_serial) << "get_serial_port: Cannot Access to Registry";
        qCDebug(lc_serial).noquote() << error_number_text(error);
        return;
    }
    m_.serial_ports.clear();
    for (const port_entry& e : entries) {
        qCDebug(lc_serial).noquote() << e.device << e.name;
        // "COM12" gives 12: the leading digits from the fourth character on
        int n = 0;
        for (qsizetype i = 3; i < e.name.size() && e.name[i].isDigit() && n <= 32767; ++i)
            n = n * 10 + e.name[i].digitValue();
        m_.serial_ports.append(static_cast<std::int16_t>(std::min(n, 32767)));
    }
    sort_serial_ports(m_.serial_ports);
}

void port_control::sort_serial_ports(QList<std::int16_t>& list) { std::stable_sort(list.begin(), list.end()); }

std::int16_t port_control::open_comport(int sensor, std::int16_t port)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return 1;
    // While a running channel waits for its device (a command is sent
    // meanwhile), that device is its port; otherwise the port is looked up anew.
    if (!reopen_[sensor].enabled() || port != last_port_[sensor]) {
        last_port_[sensor] = port;
        device_[sensor].clear();
        device_fixed_[sensor] = false;
    }
    return open_device(sensor) ? 0 : 1;
}

// A ports/ entry is the only device of its number, also while it is away; any
// other device is the channel's once it has opened.
bool port_control::open_device(int sensor)
{
    serial_line& line = lines_[sensor];
    line.close();
    failure_[sensor].clear();
    const std::int16_t port = last_port_[sensor];
    if (!device_fixed_[sensor]) {
        device_[sensor] = ports_.device_path(port);
        device_fixed_[sensor] = !device_[sensor].isEmpty() && device_[sensor] == ports_.link_path(port);
    }
    const QString& device = device_[sensor];
    if (device.isEmpty()) {
        qCDebug(lc_serial) << "open_comport: sensor" << sensor + 1 << "COM" << port << "has no device";
        return false;
    }
    if (!line.open(device)) {
        failure_[sensor] = line.error_text() + QStringLiteral(": ") + device;
        qCDebug(lc_serial).noquote() << "open_comport: sensor" << sensor + 1 << "COM" << port << failure_[sensor];
        return false;
    }
    device_fixed_[sensor] = true;
    return true;
}

void port_control::close_comport(int sensor)
{
    if (sensor < 0 || sensor >= kSensorCount)
        return;
    reopen_[sensor].set_enabled(false);
    lines_[sensor].close();
}

void port_control::reopen_later(int sensor)
{
    if (sensor >= 0 && sensor < kSensorCount)
        reopen_[sensor].set_enabled(true);
}

QString port_control::open_failure(int sensor) const
{
    return sensor >= 0 && sensor < kSensorCount ? failure_[sensor] : QString();
}

// Only a running channel's line comes back: a line opened for a single
// command belongs to no channel.
void port_control::lost(int sensor, const QString& why)
{
    qCDebug(lc_serial) << "sensor" << sensor + 1 << "line closed by a device error:" << why;
    if (m_.channel_running[sensor])
        reopen_[sensor].set_enabled(true);
}

// Ends once the channel has stopped or its line is open again.
void port_control::try_reopen(int sensor)
{
    if (!m_.channel_running[sensor] || lines_[sensor].is_open()) {
        reopen_[sensor].set_enabled(false);
        return;
    }
    if (!open_device(sensor)) {
        qCDebug(lc_serial) << "sensor" << sensor + 1 << "COM" << last_port_[sensor] << "not back yet";
        return;
    }
    qCDebug(lc_serial).noquote() << "sensor" << sensor + 1 << "reopened on" << device_[sensor];
    reopen_[sensor].set_enabled(false);
}

QString error_number_text(std::int32_t code)
{
    if (const char* text = ::strerrordesc_np(code))
        return QString::fromLocal8Bit(text);
    char buffer[64];
    return QString::fromLocal8Bit(::strerror_r(code, buffer, sizeof buffer));
}

} // namespace vesk
