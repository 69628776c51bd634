#pragma once

#include <QRect>

#include <array>

namespace vesk {

// The main window works in its own units: one horizontal unit is 15 twips (one
// pixel), one vertical unit 14055/1316 twips, so the design client area of
// 1272 x 937 pixels is 1272 x 1316 units. Positions stay in units (and the
// design in twips); to_pixels is the one place that turns them into pixels.
namespace window_units {
constexpr double kTwipsPerPixel = 15;
constexpr double kTwipsPerUnitX = 15;
constexpr double kTwipsPerUnitY = 14055.0 / 1316;
constexpr int kDesignClientWidthPx = 1272;
constexpr int kDesignClientHeightPx = 937;
constexpr double kDesignWidth = 1272;  // units
constexpr double kDesignHeight = 1316; // units
constexpr double kStatusBarTwips = 375;
} // namespace window_units

struct unit_rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double bottom() const { return top + height; }
};

unit_rect from_twips(double left, double top, double width, double height);
double width_in_units(int pixels);
double height_in_units(int pixels);
QRect to_pixels(const unit_rect& r);
// Controls inside a frame are designed in twips relative to the frame.
QRect twips_to_pixels(double left, double top, double width, double height);

// One sensor panel: the strip chart and, below it, the sensor frame, the polar
// plot, the message frame and the three buttons.
struct panel_geometry {
    unit_rect chart;
    unit_rect sensor_frame;
    unit_rect xy_plot;
    unit_rect message_frame;
    unit_rect speed_bars_button;
    unit_rect thermo_bars_button;
    unit_rect zoom_button;
    bool chart_visible = true;
    bool zoomed = false;
};

// Panels 0..3 are sensors 1..4: 1 top left, 2 bottom left, 3 top right, 4 bottom right.
struct main_geometry {
    double width = window_units::kDesignWidth;   // W, units
    double height = window_units::kDesignHeight; // H, units
    std::array<panel_geometry, 4> panels;
    unit_rect logo;             // the logo frame (Frame1)
    unit_rect frame_resolution; // "Time Resolution"
    unit_rect event_lines;
};

inline bool right_column(int panel) { return panel >= 2; }

// Every element where the window's design puts it.
main_geometry design_geometry();

// main_window.relayout for a client area of W x H units: places the right
// column and the lower row, sizes the charts, and undoes every enlargement.
void layout_main(main_geometry& g, double W, double H);

// main_window.toggle_chart_zoom: widens chart i over its row, or back.
void zoom_chart(main_geometry& g, int i);

} // namespace vesk
