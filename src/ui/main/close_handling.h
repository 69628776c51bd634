#pragma once

namespace vesk {

// What the main window asks when it is to close, whatever asked for it (the
// close box, "E&xit", the system): the program's close handling decides.
class close_handling {
public:
    virtual ~close_handling() = default;
    // Sets cancel to keep the window open.
    virtual void query_close(bool& cancel) = 0;
};

} // namespace vesk
