#pragma once

#include "acquisition/frame_assembler.h"
#include "acquisition/link_watchdog.h"
#include "acquisition/port_control.h"
#include "acquisition/status_sink.h"
#include "core/contained_steps.h"
#include "core/event_sink.h"
#include "core/model.h"
#include "platform/clock.h"

#include <QByteArray>
#include <QObject>

#include <array>
#include <functional>

namespace vesk {

// Each sensor port's receive handler: assembles the frames, restarts the
// sensor's watchdog and hands every complete frame to the decoder at once;
// after each chunk it marks a silent sensor connected again. Nothing below it
// runs an event loop (a box it raises is shown after it has returned).
class frame_receiver : public QObject {
    Q_OBJECT
public:
    using decode_fn = std::function<void(const QByteArray& frame, int sensor)>;

    frame_receiver(live_data& m, event_sink& events, status_sink& status, link_watchdog& watchdog, const clock& clk,
                   QObject* parent = nullptr);

    // The decoder; until one is set, frames only restart the watchdog.
    void set_decoder(decode_fn decode) { decode_ = std::move(decode); }

    // Reads the sensor's line whenever it has data; every opened line starts
    // with no frame begun.
    void attach(port_control& ports);

    // The receive event of a sensor's line: everything it holds is read.
    void read_serial_line(int sensor, serial_line& line);
    // One received chunk of a sensor.
    void receive_chunk(int sensor, const QByteArray& chunk);

private:
    void mark_connected(int sensor, contained_steps& steps);

    live_data& m_;
    event_sink& events_;
    status_sink& status_;
    link_watchdog& watchdog_;
    const clock& clock_;
    decode_fn decode_;
    std::array<frame_assembler, kSensorCount> assembler_;
    failure_log failures_;
};

} // namespace vesk
