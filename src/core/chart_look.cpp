/*
 * Gives the strip-chart look of the window's design and hands it out for every sensor while the
 * charts are as start-up leaves them.
 */
#include "core/chart_look.h"

namespace vesk {

strip_chart_look design_chart_look()
{
    strip_chart_look c;
    c.axis_grid_color = 0x404040;
    c.legend_font_color = 0;
    c.x_axis_label_font_color = 0;
    c.y_axis_label_font_color = 0;
    c.title_font_color = 0x0000FF;
    c.x_axis_tick_color = 0;
    c.x_axis_datetime_format = QStringLiteral("d/m hh:nn:ss");
    c.background_color = 0xC0C0C0;
    c.grid_background_color = 0xC0C0C0;
    c.grid_line_style = kGridLineDotted;
    c.x_axis_min = 0;
    c.x_axis_span = 1.0 / 720; // two minutes
    c.x_axis_ticks = 6;
    c.y_axis_min = 0;
    c.y_axis_span = 150;
    c.y_axis_ticks = 7;
    return c;
}

// The sensor index is ignored, so every sensor gets the same design look.
strip_chart_look default_chart_properties::chart_look(int) const { return design_chart_look(); }

} // namespace vesk
