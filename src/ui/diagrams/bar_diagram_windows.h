#pragma once

#include "core/model.h"
#include "platform/message_box.h"
#include "ui/diagrams/bar_window_slot.h"

class QWidget;

namespace vesk {

// The two cylinder bar diagrams and what the rest of the program does with
// them: the profile distribution refreshes them, the panel buttons open them,
// the alarm evaluation hides them before the alarm window shows.
class bar_diagram_windows {
public:
    bar_diagram_windows(const model& m, diagram_results& results, window_state& w, message_box& box,
                        QWidget* owner = nullptr);

    void refresh_speed_bar_window() { speed_bar_window_.refresh_bargraph(); }
    void refresh_thermo_bar_window() { thermo_bar_window_.refresh_bargraph(); }
    void open_speed_bar_window(int index);
    void open_thermo_bar_window(int index);
    void hide_speed_diagram() { speed_bar_window_.hide(); }
    void hide_thermo_diagram() { thermo_bar_window_.hide(); }

    bar_window_slot& speed_bar_window() { return speed_bar_window_; }
    bar_window_slot& thermo_bar_window() { return thermo_bar_window_; }

private:
    const model& m_;
    window_state& w_;
    message_box& box_;
    bar_window_slot speed_bar_window_;
    bar_window_slot thermo_bar_window_;
};

} // namespace vesk
