/*
 * Owns the speed and thermosignal bar window slots. Each panel button goes through the shared
 * open_bar_window, using the model, window state and message box this object keeps.
 */
#include "ui/diagrams/bar_diagram_windows.h"

#include "ui/diagrams/bar_buttons.h"

namespace vesk {

bar_diagram_windows::bar_diagram_windows(const model& m, diagram_results& results, window_state& w, message_box& box,
                                         QWidget* owner)
    : m_(m)
    , w_(w)
    , box_(box)
    , speed_bar_window_(speed_bar_window_config(), m, results, w, owner)
    , thermo_bar_window_(thermo_bar_window_config(), m, results, w, owner)
{
}

void bar_diagram_windows::open_speed_bar_window(int index) { open_bar_window(index, m_, w_, box_, speed_bar_window_); }
void bar_diagram_windows::open_thermo_bar_window(int index)
{
    open_bar_window(index, m_, w_, box_, thermo_bar_window_);
}

} // namespace vesk
