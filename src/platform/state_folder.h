#pragma once

#include <QString>

namespace vesk {

// The user's folder for what the program keeps between runs that is not a
// setting: $XDG_STATE_HOME/<program>, else ~/.local/state/<program>. Empty
// when there is no home to put it in. Not made here.
QString user_state_folder();

} // namespace vesk
