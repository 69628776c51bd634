#pragma once

#include <QString>

namespace vesk {

// The boxes of the Modbus window's manual panel, as the panel's logic fills them.
class manual_panel_view {
public:
    virtual ~manual_panel_view() = default;

    virtual void show_sendbase(const QString& text) = 0;  // Txt_sendbase
    virtual void show_regnumber(const QString& text) = 0; // Txt_regnumber
    // k is 0..122 (Text4 in the original form).
    virtual void show_register(int k, const QString& text) = 0;
};

} // namespace vesk
