#pragma once

#include <QString>

#include <optional>

namespace vesk {

struct settings_data;
class modbus_connection;
class settings_store;

// The largest port a save keeps: the client refuses any above it.
constexpr int kSavedPortMax = 65535;
constexpr int kRegBaseMax = 62300;

// The Modbus TCP window's boxes as a save takes them. The four switches of
// automatic connection and of the block groups reach the shared data when
// they are clicked; a save stores them from there.
struct modbus_edits {
    QString address;   // Txt_IPadr
    QString port;      // Txt_IPport
    QString regbase;   // Txt_regbase
    QString regnumber; // Txt_regnumber
    QString sendbase;  // Txt_sendbase
};

// Why a save cannot store the boxes, as the box tells it: an address with a
// control character. Nothing when it can.
std::optional<QString> modbus_setup_refusal(const modbus_edits& edits);

// The port and the register base bounded as a save stores them; the other
// boxes as they are.
modbus_edits bounded_modbus_edits(modbus_edits edits);

// "Save parameters": the boxes (port and register base bounded) and the four
// switches go to the settings file in one batch. Only when the file takes all
// of them does the shared data take the boxes, and the link is dropped and,
// under automatic connection, connected anew; otherwise false, and neither
// the shared data nor the link changes.
[[nodiscard]] bool apply_modbus_setup(settings_data& m, const modbus_edits& edits, settings_store& s,
                                      modbus_connection& link);

} // namespace vesk
