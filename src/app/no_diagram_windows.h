#pragma once

#include "acquisition/diagram_windows.h"

namespace vesk {

// Stands in for the diagram windows until they exist: none is open, so none
// is hidden before the alarm window.
class no_diagram_windows final : public diagram_windows {
public:
    void hide_frmbarpic() override {}
    void hide_Frmbarpic2() override {}
    void hide_frmdetailedpic() override {}
};

} // namespace vesk
