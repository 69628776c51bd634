#pragma once

#include "core/model.h"
#include "platform/message_box.h"
#include "ui/diagrams/bar_window.h"

class QWidget;

namespace vesk {

// The two cylinder bar diagrams and what the rest of the program does with
// them: the profile distribution refreshes them, the panel buttons open them,
// the alarm evaluation hides them before the alarm window shows.
class bar_diagram_windows {
public:
    bar_diagram_windows(const model& m, diagram_results& results, window_state& w, message_box& box,
                        QWidget* owner = nullptr);

    void refresh_speed_bar_window() { frmbarpic_.refresh_bargraph(); }
    void refresh_thermo_bar_window() { Frmbarpic2_.refresh_bargraph(); }
    void Cmd_diagramm_Click(int index);
    void Cmd_diagramm2_Click(int index);
    void hide_frmbarpic() { frmbarpic_.hide(); }
    void hide_Frmbarpic2() { Frmbarpic2_.hide(); }

    bar_window_slot& frmbarpic() { return frmbarpic_; }
    bar_window_slot& Frmbarpic2() { return Frmbarpic2_; }

private:
    const model& m_;
    window_state& w_;
    message_box& box_;
    bar_window_slot frmbarpic_;
    bar_window_slot Frmbarpic2_;
};

} // namespace vesk
