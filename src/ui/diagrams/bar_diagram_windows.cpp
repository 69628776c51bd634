#include "ui/diagrams/bar_diagram_windows.h"

#include "ui/diagrams/bar_buttons.h"

namespace vesk {

bar_diagram_windows::bar_diagram_windows(const model& m, diagram_results& results, window_state& w, message_box& box,
                                         QWidget* owner)
    : m_(m)
    , w_(w)
    , box_(box)
    , frmbarpic_(frmbarpic_config(), m, results, w, owner)
    , Frmbarpic2_(Frmbarpic2_config(), m, results, w, owner)
{
}

void bar_diagram_windows::Cmd_diagramm_Click(int index) { bar_button_click(index, m_, w_, box_, frmbarpic_); }
void bar_diagram_windows::Cmd_diagramm2_Click(int index) { bar_button_click(index, m_, w_, box_, Frmbarpic2_); }

} // namespace vesk
