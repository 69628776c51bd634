/*
 * Builds two bar windows from their configurations. Each diagram button's index goes to
 * bar_button_click together with the model and the message box.
 */
#include "ui/diagrams/bar_diagrams.h"

#include "ui/diagrams/bar_buttons.h"

namespace vesk {

bar_diagrams::bar_diagrams(model& m, message_box& box, QWidget* owner)
    : m_(m), box_(box), frmbarpic_(frmbarpic_config(), m, owner), Frmbarpic2_(Frmbarpic2_config(), m, owner)
{
}

void bar_diagrams::Cmd_diagramm_Click(int index) { bar_button_click(index, m_, box_, frmbarpic_); }
void bar_diagrams::Cmd_diagramm2_Click(int index) { bar_button_click(index, m_, box_, Frmbarpic2_); }

} // namespace vesk
