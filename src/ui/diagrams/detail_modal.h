#pragma once

class QDialog;

namespace vesk {

// How the detailed display is shown modally: returns once the window is
// closed or hidden. Tests replace it.
class detail_modal {
public:
    virtual ~detail_modal() = default;
    virtual void show_modal(QDialog& window) = 0;
};

// The dialog's own modal loop, in which frames and timers go on.
class detail_exec_modal final : public detail_modal {
public:
    void show_modal(QDialog& window) override;
};

} // namespace vesk
