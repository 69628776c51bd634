#pragma once

namespace vesk {

// The diagram windows, hidden (still loaded) before the alarm window shows.
class diagram_windows {
public:
    virtual ~diagram_windows() = default;
    virtual void hide_frmbarpic() = 0;
    virtual void hide_Frmbarpic2() = 0;
    virtual void hide_frmdetailedpic() = 0;
};

} // namespace vesk
