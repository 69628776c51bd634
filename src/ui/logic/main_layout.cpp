/*
 * Converts the window design from twips into layout units and pixels, and places four sensor
 * panels in two columns and two rows. design_geometry gives the designed positions. layout_main
 * fits them to a window of W by H units and hangs each panel's controls below its chart.
 * zoom_chart needs the width and height that layout_main stored.
 */
#include "ui/logic/main_layout.h"

#include <cmath>

namespace vesk {

using namespace window_units;

unit_rect from_twips(double left, double top, double width, double height)
{
    // Each axis has its own twips-per-unit factor.
    return {left / kTwipsPerUnitX, top / kTwipsPerUnitY, width / kTwipsPerUnitX, height / kTwipsPerUnitY};
}

double width_in_units(int pixels) { return pixels * kTwipsPerPixel / kTwipsPerUnitX; }

double height_in_units(int pixels) { return pixels * kTwipsPerPixel / kTwipsPerUnitY; }

// Edges are rounded, not sizes, so neighbours that touch in units touch on screen.
QRect to_pixels(const unit_rect& r)
{
    const double x = kTwipsPerUnitX / kTwipsPerPixel;
    const double y = kTwipsPerUnitY / kTwipsPerPixel;
    // Example at one pixel per unit: a rect at left 0.4 with width 1.2 becomes left 0 and right 2.
    // A neighbour starting at 1.6 then starts at pixel 2, so no gap opens between them.
    const int left = int(std::lround(r.left * x));
    const int top = int(std::lround(r.top * y));
    const int right = int(std::lround((r.left + r.width) * x));
    const int bottom = int(std::lround((r.top + r.height) * y));
    return {left, top, right - left, bottom - top};
}

QRect twips_to_pixels(double left, double top, double width, double height)
{
    return to_pixels(from_twips(left, top, width, height));
}

namespace {

// The design in twips: left column, right column; upper row, lower row.
struct element_design {
    double left[2];
    double top[2];
    double width;
    double height;
};

constexpr element_design kSensorFrame{{3165, 12720}, {4170, 10305}, 6345, 1944};
constexpr element_design kXyPlot{{1245, 10800}, {4245, 10365}, 1890, 1815};
constexpr element_design kMessageFrame{{120, 9660}, {4320, 10440}, 2895, 1095};
constexpr element_design kCmdDiagramm{{60, 9630}, {4320, 10440}, 1095, 449};
constexpr element_design kCmdDiagramm2{{60, 9630}, {4920, 11040}, 1095, 449};
constexpr element_design kCmdZoom{{60, 9630}, {5520, 11640}, 1095, 449};

unit_rect designed(const element_design& e, int panel)
{
    // The panel index picks the column through right_column and the row through its parity; for
    // example, panel 3 is in the right column, lower row.
    const int column = right_column(panel) ? 1 : 0;
    const int row = panel % 2;
    return from_twips(e.left[column], e.top[row], e.width, e.height);
}

// Offsets of the layout: right column from W/2, rows from the chart's bottom B.
constexpr double kSensorFrameX = 211, kXyPlotX = 83, kMessageFrameX = 8, kButtonsX = 4;
constexpr double kMessageFrameY = 17, kZoomY = 133, kSpeedBarsButtonY = 11, kThermoBarsButtonY = 73, kXyPlotY = 10;

double normal_chart_height(const main_geometry& g)
{
    // Two charts share the height left after the event lines, two sensor frames and a 40-unit
    // margin.
    return (g.height - g.event_lines.height - 2 * g.panels[0].sensor_frame.height - 40) / 2;
}

} // namespace

main_geometry design_geometry()
{
    main_geometry g;
    g.panels[0].chart = from_twips(0, 0, 9525, 4165);
    g.panels[1].chart = from_twips(0, 6140, 9525, 4165);
    g.panels[2].chart = from_twips(9555, 0, 9525, 4170);
    g.panels[3].chart = from_twips(9555, 6140, 9525, 4165);
    for (int i = 0; i < 4; ++i) {
        panel_geometry& p = g.panels[i];
        p.sensor_frame = designed(kSensorFrame, i);
        p.xy_plot = designed(kXyPlot, i);
        p.message_frame = designed(kMessageFrame, i);
        p.speed_bars_button = designed(kCmdDiagramm, i);
        p.thermo_bars_button = designed(kCmdDiagramm2, i);
        p.zoom_button = designed(kCmdZoom, i);
    }
    g.logo = from_twips(120, 12240, 6255, 1455);
    g.frame_resolution = from_twips(6600, 12240, 1935, 1440);
    g.event_lines = from_twips(8760, 12281, 10215, 1356);
    return g;
}

void layout_main(main_geometry& g, double W, double H)
{
    g.width = W;
    g.height = H;
    const double T = g.event_lines.height;
    const double F1 = g.logo.height;

    for (int i : {2, 3})
        g.panels[i].chart.left = W / 2;
    for (int i : {1, 3})
        g.panels[i].chart.top = (H - (T + 5) - 36) / 2;
    for (int i : {2, 3}) {
        panel_geometry& p = g.panels[i];
        p.sensor_frame.left = W / 2 + kSensorFrameX;
        p.xy_plot.left = W / 2 + kXyPlotX;
        p.message_frame.left = W / 2 + kMessageFrameX;
        p.speed_bars_button.left = W / 2 + kButtonsX;
        p.thermo_bars_button.left = W / 2 + kButtonsX;
        p.zoom_button.left = W / 2 + kButtonsX;
    }
    // The logo, the resolution frame and the event lines sit F1 plus 32 units above the bottom (31
    // for the event lines), where F1 is the logo's height.
    g.logo.top = H - F1 - 32;
    g.frame_resolution.top = H - F1 - 32;
    g.event_lines.top = H - F1 - 31;

    const double N = normal_chart_height(g);
    for (panel_geometry& p : g.panels) {
        p.chart.width = W / 2 - 4;
        p.chart.height = N;
        // B is read after the height is set, so each panel's controls hang from its new chart
        // bottom at fixed offsets.
        const double B = p.chart.bottom();
        p.sensor_frame.top = B;
        p.message_frame.top = B + kMessageFrameY;
        p.zoom_button.top = B + kZoomY;
        p.speed_bars_button.top = B + kSpeedBarsButtonY;
        p.thermo_bars_button.top = B + kThermoBarsButtonY;
        p.xy_plot.top = B + kXyPlotY;
        p.chart_visible = true;
        p.zoomed = false;
    }
}

// The button looks only at its own panel: the neighbour's flag is not consulted.
void zoom_chart(main_geometry& g, int i)
{
    if (i < 0 || i >= 4)
        return;
    const double W = g.width;
    const double N = normal_chart_height(g);
    // j is the panel in the same row of the other column: 0 pairs with 2, and 1 pairs with 3.
    const int j = right_column(i) ? i - 2 : i + 2;
    panel_geometry& p = g.panels[i];
    if (!p.zoomed) {
        if (right_column(i))
            p.chart.left = 20;
        p.chart.width = W - 25;
        p.chart.height = N + 125;
        g.panels[j].chart_visible = false;
        p.chart_visible = true;
        p.zoomed = true;
    } else {
        if (right_column(i))
            p.chart.left = W / 2;
        p.chart.width = W / 2 - 4;
        p.chart.height = N;
        g.panels[j].chart_visible = true;
        p.zoomed = false;
    }
}

} // namespace vesk
