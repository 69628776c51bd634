#pragma once

#include "acquisition/channel_ports.h"
#include "core/model.h"
#include "platform/interval_timer.h"
#include "platform/port_map.h"
#include "platform/serial_line.h"
#include "platform/serial_tick.h"

#include <QList>
#include <QString>

#include <array>
#include <chrono>
#include <cstdint>

namespace vesk {

// The machine's port list and each sensor's serial line. A running channel
// whose line a device error closed (an adapter unplugged, a pseudo-terminal
// gone), or whose line an unattended start could not open, is reopened every
// few seconds until it opens or the channel stops; nobody is asked. It
// reopens the device it was started on: a ports/ link, also while it dangles
// or is removed, or the device it has opened. Nothing else is opened in its
// place; only a channel that never had a device looks its port up again.
class port_control : public channel_ports {
public:
    static constexpr std::chrono::milliseconds kReopen{3000};

    port_control(run_state& m, const port_map& ports, std::chrono::milliseconds reopen = kReopen);

    // Fills serial_ports with the number of every port the machine offers, ascending.
    void get_serial_port();
    static void sort_serial_ports(QList<std::int16_t>& list);

    // 0 when the sensor's line is open on COM<port>, 1 when any step failed.
    std::int16_t open_comport(int sensor, std::int16_t port) override;
    // Also ends the reopening of a line that a device error closed.
    void close_comport(int sensor) override;
    void reopen_later(int sensor) override;
    QString open_failure(int sensor) const override;
    bool reopening(int sensor) const { return reopen_[sensor].enabled(); }

    serial_line& line(int sensor) { return lines_[sensor]; }
    const serial_line& line(int sensor) const { return lines_[sensor]; }
    // The port number the last open_comport of the sensor used, -1 before any.
    std::int16_t last_port(int sensor) const { return last_port_[sensor]; }

private:
    bool open_device(int sensor);
    void lost(int sensor, const QString& why);
    void try_reopen(int sensor);

    run_state& m_;
    const port_map& ports_;
    serial_tick tick_; // before the lines, which hold it
    std::array<serial_line, kSensorCount> lines_{
        {serial_line(tick_), serial_line(tick_), serial_line(tick_), serial_line(tick_)}};
    std::array<std::int16_t, kSensorCount> last_port_{-1, -1, -1, -1};
    // The device a channel reopens; looked up again while not yet fixed.
    std::array<QString, kSensorCount> device_;
    std::array<bool, kSensorCount> device_fixed_{};
    std::array<QString, kSensorCount> failure_;
    std::array<interval_timer, kSensorCount> reopen_;
};

// The system's text for an error number, also for one it does not know
// ("Unknown error 31420").
QString error_number_text(std::int32_t code);

} // namespace vesk
