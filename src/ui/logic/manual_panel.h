#pragma once

#include "ui/logic/manual_panel_view.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vesk {

struct settings_data;

// The manual panel: a register box for each register one request carries
// (123), the highest start register its boxes take (65410, so that a full
// panel stays below register 65536), and the highest value a box sends (the
// largest register word).
constexpr int kRegisterBoxes = 123;
constexpr int kSendbaseMax = 65410;
constexpr int kBoxValueMax = 65535;

// A box's text whose leading number must not exceed max: the bound itself when it does.
QString bounded_box_text(const QString& text, int max);

// The range of a manual read or write as the boxes give it; the lower ends are
// the client's to refuse.
struct manual_range {
    std::int32_t start = 0;
    std::int32_t count = 0;
};

// The manual panel of the Modbus window as texts: the start register, the
// register count and the 123 register boxes. It reads the operator's boxes for
// a manual read or write and shows what comes back, and it shows each cyclic
// block as it goes out. It lives from the first use of the link on, whether
// the window is loaded or not, so a window loaded later shows what it holds.
class manual_panel {
public:
    // Loaded from the settings: the start register and the register count, a
    // count of 0 becoming 123 (in the settings globals too).
    explicit manual_panel(settings_data& m);

    // The window attaches itself and is shown every text at once; nullptr detaches it.
    void attach_view(manual_panel_view* v);

    // What the operator typed: kept, not shown back.
    void sendbase_typed(const QString& text) { sendbase_ = text; }
    void regnumber_typed(const QString& text) { regnumber_ = text; }
    void register_typed(int k, const QString& text);

    const QString& sendbase_text() const { return sendbase_; }
    const QString& regnumber_text() const { return regnumber_; }
    QString register_text(int k) const;

    // The start and count of a manual request, after a start above 65410 and
    // a count above 123 have become those bounds in their boxes.
    manual_range bounded_range();
    // The values of registers 0..n-1 for a manual write, each rounded half to
    // even; a box below 0 or above 65535 sends 65535. Each box then shows the
    // value it sends.
    std::vector<std::int32_t> write_values(int n);
    // A read answer: each register with a leading blank, "*****" in the boxes beyond.
    void show_read_answer(std::span<const std::uint16_t> registers);
    // A cyclic block as it goes out: its texts in the first boxes, its first
    // register and its count in the range boxes; the other boxes keep theirs.
    void show_block(std::int64_t start, const QStringList& texts);

private:
    void set_sendbase(const QString& text);
    void set_regnumber(const QString& text);
    void set_register(int k, const QString& text);

    manual_panel_view* view_ = nullptr;
    QString sendbase_;
    QString regnumber_;
    std::array<QString, kRegisterBoxes> registers_;
};

} // namespace vesk
