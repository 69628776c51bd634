#pragma once

class QWidget;

namespace vesk {

struct window_state;

// Shows the path picker modally; true when it was closed with "Ok", which
// leaves the chosen folder in window_state::browse_path.
class folder_picker {
public:
    virtual ~folder_picker() = default;
    virtual bool pick(QWidget* owner) = 0;
};

// The picker on the machine's mounted file systems.
class modal_folder_picker final : public folder_picker {
public:
    explicit modal_folder_picker(window_state& m) : m_(m) {}
    bool pick(QWidget* owner) override;

private:
    window_state& m_;
};

} // namespace vesk
