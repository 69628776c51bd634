#pragma once

#include "core/model.h"
#include "diagrams/cylinder_eval.h"
#include "ui/logic/window_state.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace vesk {

// What makes a bar diagram window the speed one (speed_bar_window) or the
// thermosignal one (thermo_bar_window).
struct bar_window_config {
    const char* name;                      // the window's object name
    QString caption_prefix;                // followed by the sensor's location
    std::int16_t window_state::*selection; // 1-based sensor shown, 0 none
    bool window_state::*open_flag;
    const profile model::*samples;
    cylinder_quantity quantity;
    cylinder_value_table cylinder_table::*values;
    cylinder_diff_table cylinder_table::*diffs;

    QString chart_title;
    QColor absolute_color;
    QString absolute_title;
    QString absolute_axis_title;
    bool axis_by_overspeed; // otherwise the fixed axis below
    double fixed_axis_span;
    double fixed_axis_increment;
    QString difference_title;
    QString difference_axis_title;
    int label_width; // pixels that the X range 0..n + 1 spans under the bars
};

const bar_window_config& speed_bar_window_config();  // speed difference diagram
const bar_window_config& thermo_bar_window_config(); // thermosignal difference diagram

} // namespace vesk
