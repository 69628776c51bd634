#pragma once

#include "ui/logic/chart_channels.h"

#include <QString>

#include <cstdint>

namespace vesk {

// One sensor panel of the main window as the live display feeds it.
// Colours are 0xBBGGRR numbers (red in the low byte).
class panel_display {
public:
    virtual ~panel_display() = default;

    // strip chart: a new time point stamped now; its index addresses the
    // writes that follow, between begin and end
    virtual int chart_add_time_point() = 0;
    virtual void chart_begin_update() = 0;
    virtual void chart_write(chart_channel channel, int index, double value) = 0;
    virtual void chart_end_update() = 0;
    virtual void chart_set_channel_name(chart_channel channel, const QString& name) = 0;
    // the period of the updates, from which the chart tells a gap in the data
    virtual void chart_set_update_period(int period_ms) = 0;

    virtual void set_speed_gauge(double value) = 0;        // speed
    virtual void set_speed_digits(double value) = 0;       // speed_digits
    virtual void set_thermo_gauge(double value) = 0;       // thermo_gauge
    virtual void set_thermo_digits(double value) = 0;      // thermo_digits
    virtual void set_thermo_voltage(double value) = 0;     // thermo_voltage_display
    virtual void set_alarm_level_digits(double value) = 0; // alarm_level_digits
    virtual void set_impulse_digits(double value) = 0;     // impulse_digits
    virtual void set_impulse_digits_colour(std::uint32_t bbggrr) = 0;
    virtual void set_aimp_level_caption(const QString& text) = 0; // aimp_level_label
    virtual void set_dc_percent_caption(const QString& text) = 0; // dc_percent_label

    // the part of the panel that depends on the Evaluator's mode
    virtual void set_xy_plot_visible(bool on) = 0;          // xy_plot
    virtual void set_diagram_buttons_visible(bool on) = 0;  // speed_bars_button, thermo_bars_button
    virtual void set_message_frame_visible(bool on) = 0;    // message_frame
    virtual void set_dama_caption(const QString& text) = 0; // damage_label
};

} // namespace vesk
