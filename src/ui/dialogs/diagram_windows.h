#pragma once

namespace vesk {

// The diagram windows, hidden (still loaded) before the alarm window shows.
class diagram_windows {
public:
    virtual ~diagram_windows() = default;
    virtual void hide_speed_diagram() = 0;
    virtual void hide_thermo_diagram() = 0;
    virtual void hide_detail_diagram() = 0;
};

} // namespace vesk
