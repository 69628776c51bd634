#pragma once

#include <QString>

namespace vesk {

// What channel start and stop shows in the main window.
class channel_view {
public:
    virtual ~channel_view() = default;
    virtual void set_startstop_caption(const QString& caption) = 0;
    virtual void set_start_channel_caption(int sensor, const QString& caption) = 0;
    // The first panel of the status bar: why a channel's port did not open.
    virtual void set_status_panel_text(const QString& text) = 0;
    // Shows the stop dialog modally; true when the operator stopped with the
    // password.
    virtual bool confirm_stop() = 0;
};

} // namespace vesk
