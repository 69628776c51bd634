#pragma once

#include <QString>

#include <cstdint>

namespace vesk {

// The display properties of a sensor's strip chart: what the window's design
// gives it, and what a new log's header records so an analysis tool can
// redraw the chart as the operator saw it. Colours are &HBBGGRR numbers;
// axis limits along X are in days.
struct strip_chart_look {
    std::int32_t axis_grid_color = 0;
    std::int32_t legend_font_color = 0;
    std::int32_t x_axis_label_font_color = 0;
    std::int32_t y_axis_label_font_color = 0;
    std::int32_t title_font_color = 0;
    std::int32_t x_axis_tick_color = 0;
    QString x_axis_datetime_format;
    std::int32_t background_color = 0;
    std::int32_t grid_background_color = 0;
    std::int32_t grid_line_style = 0;
    double x_axis_min = 0;
    double x_axis_span = 0; // maximum minus minimum
    std::int32_t x_axis_ticks = 0;
    double y_axis_min = 0;
    double y_axis_span = 0; // maximum minus minimum
    std::int32_t y_axis_ticks = 0;
};

constexpr std::int32_t kGridLineDotted = 2;

// The look of the window's design: Y axis 0..150, the 2-minute time span.
strip_chart_look design_chart_look();

// What the log writer reads from the strip chart of sensor index 0..3 at the
// moment it writes a header.
class chart_properties {
public:
    virtual ~chart_properties() = default;
    virtual strip_chart_look chart_look(int sensor) const = 0;
};

// The charts as start-up leaves them.
class default_chart_properties final : public chart_properties {
public:
    strip_chart_look chart_look(int sensor) const override;
};

} // namespace vesk
