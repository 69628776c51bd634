#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// What the windows remember between openings and tell each other; only ui/
// writes it, the program holds it for the whole run.
struct window_state {
    std::int16_t screen_px_width = 0; // as the start-up found the screen
    std::int16_t screen_px_height = 0;
    bool alarm_window_open = false;

    // diagram selections (1-based sensor, 0 none) and open flags
    std::int16_t detail_sensor = 0;
    std::int16_t barpic_sensor = 0;
    std::int16_t barpic2_sensor = 0;
    bool detail_open = false;
    bool barpic_open = false;
    bool barpic2_open = false;

    std::int16_t print_sensor = 0; // sensor index (0..3) the print dialog offers first
    QString browse_path;           // the folder the folder picker handed back last
    std::int16_t inh_reset_sensor = 0;
};

} // namespace vesk
