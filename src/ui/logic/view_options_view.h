#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// How the thermosignal bar, its value display and their caption look.
struct thermo_look {
    std::uint32_t digits_colour;  // thermo_digits, 0xBBGGRR
    std::uint32_t pointer_colour; // thermo_gauge pointer
    QString caption;              // the thermo caption (Label4)
};

// The main window's strip charts and thermo displays as the view options
// change them.
class view_options_view {
public:
    virtual ~view_options_view() = default;
    virtual bool chart_paused(int chart) const = 0;
    virtual void set_chart_paused(int chart, bool on) = 0;
    virtual QString time_span_caption(int option) const = 0; // time_span_labels
    virtual void set_chart_time_axis(int chart, double min_days, double max_days) = 0;
    virtual void set_thermo_look(int panel, const thermo_look& look) = 0;
};

} // namespace vesk
