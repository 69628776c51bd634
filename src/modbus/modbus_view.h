#pragma once

#include "core/number_text.h"
#include "modbus/modbus_frame.h"

#include <QString>

#include <cstdint>

namespace vesk {

// Background colours of the Modbus status field, as &HBBGGRR numbers.
enum class status_colour : std::uint32_t { red = 0x0000FF, green = 0x00FF00, yellow = 0x00FFFF };

// The manual panel: a register box for each register one request carries
// (123), and the highest start register its boxes take (65410, so that a full
// panel stays below register 65536).
constexpr int kRegisterBoxes = kMaxFrameRegisters;
constexpr int kSendbaseMax = 65410;
// The highest port the port box and the client take.
constexpr int kPortMax = 65535;

// A box's text whose leading number must not exceed max: the bound itself when it does.
inline QString bounded_box_text(const QString& text, int max)
{
    return val(text) > max ? QString::number(max) : text;
}

// What the Modbus client and the register blocks show and read in the Modbus
// settings window: the status field (Text5), the address and port boxes, the
// start register and count of the manual panel and its 123 register boxes (Text4).
class modbus_view {
public:
    virtual ~modbus_view() = default;

    virtual void show_status(const QString& text, status_colour colour) = 0;

    virtual QString address_text() const = 0;  // Txt_IPadr
    virtual QString port_text() const = 0;     // Txt_IPport

    virtual QString sendbase_text() const = 0;  // Txt_sendbase
    virtual void set_sendbase_text(const QString& text) = 0;
    virtual QString regnumber_text() const = 0;  // Txt_regnumber
    virtual void set_regnumber_text(const QString& text) = 0;

    // k is 0..122.
    virtual QString register_text(int k) const = 0;
    virtual void set_register_text(int k, const QString& text) = 0;
};

} // namespace vesk
