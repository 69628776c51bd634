#pragma once

class QButtonGroup;

namespace vesk {

// Selects the group's option with this id, or none when no option has it
// (an exclusive group cannot otherwise lose its selection). Runs no handler.
void select_option(QButtonGroup* group, int id);

} // namespace vesk
