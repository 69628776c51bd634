/*
 * Keeps the manual panel's texts (start register, register count and the 123 register boxes) as
 * the panel's own copy and mirrors changes to an attached view, if there is one. The *_typed
 * setters change only the copy, because the view already shows what the operator typed.
 * set_sendbase, set_regnumber and set_register change the copy and then the view. A view attached
 * later is brought up to date by attach_view replaying every text. bounded_range and write_values
 * bound the texts before a manual request and write the bounded values back, so the boxes show
 * what goes out.
 */
#include "ui/logic/manual_panel.h"

#include "core/model.h"
#include "core/number_text.h"

namespace vesk {

namespace {

const QString kNoValue = QStringLiteral("*****");

// Guards every outside index, so registers_ is only ever indexed within 0..122; an out-of-range k
// is ignored, and register_text returns an empty text for it.
bool is_box(int k) { return k >= 0 && k < kRegisterBoxes; }

} // namespace

// Compares val's reading of the text with max, not the text itself. Within the bound the original
// text comes back unchanged; e.g. with max 123, "200" becomes "123" and "50" stays "50".
QString bounded_box_text(const QString& text, int max) { return val(text) > max ? QString::number(max) : text; }

manual_panel::manual_panel(settings_data& m)
{
    // The 0 is replaced in the settings data itself, so later readers of REGNumber see 123 too.
    if (m.REGNumber == 0)
        m.REGNumber = kRegisterBoxes;
    regnumber_ = QString::number(m.REGNumber);
    sendbase_ = QString::number(m.Sendbase);
    // Every box starts as "0" rather than empty.
    registers_.fill(QStringLiteral("0"));
}

void manual_panel::attach_view(manual_panel_view* v)
{
    view_ = v;
    // Detaching only stops further view updates; the held texts stay for the next view.
    if (!view_)
        return;
    view_->show_sendbase(sendbase_);
    view_->show_regnumber(regnumber_);
    for (int k = 0; k < kRegisterBoxes; ++k)
        view_->show_register(k, registers_[static_cast<std::size_t>(k)]);
}

void manual_panel::register_typed(int k, const QString& text)
{
    if (is_box(k))
        registers_[static_cast<std::size_t>(k)] = text;
}

QString manual_panel::register_text(int k) const
{
    return is_box(k) ? registers_[static_cast<std::size_t>(k)] : QString();
}

void manual_panel::set_sendbase(const QString& text)
{
    sendbase_ = text;
    if (view_)
        view_->show_sendbase(text);
}

void manual_panel::set_regnumber(const QString& text)
{
    regnumber_ = text;
    if (view_)
        view_->show_regnumber(text);
}

void manual_panel::set_register(int k, const QString& text)
{
    if (!is_box(k))
        return;
    registers_[static_cast<std::size_t>(k)] = text;
    if (view_)
        view_->show_register(k, text);
}

manual_range manual_panel::bounded_range()
{
    // The bounds go through the setters so the view shows them as well, and the range is then read
    // back from the stored texts; e.g. a start of 70000 becomes 65410 in the box and in the
    // result.
    set_sendbase(bounded_box_text(sendbase_, kSendbaseMax));
    set_regnumber(bounded_box_text(regnumber_, kRegisterBoxes));
    return {to_int32(val(sendbase_)), to_int32(val(regnumber_))};
}

std::vector<std::int32_t> manual_panel::write_values(int n)
{
    std::vector<std::int32_t> values;
    // Stops at n or at the last box, whichever comes first, so n above 123 gives 123 values and n
    // of 0 or less gives none.
    for (int k = 0; k < n && k < kRegisterBoxes; ++k) {
        const double typed = val(register_text(k));
        // Out-of-range values do not clamp to the nearest bound: a typed -5 sends 65535, just as
        // 70000 does.
        const double value = typed < 0 || typed > kBoxValueMax ? kBoxValueMax : typed;
        values.push_back(to_int32(value));
        set_register(k, QString::number(values.back()));
    }
    return values;
}

void manual_panel::show_read_answer(std::span<const std::uint16_t> registers)
{
    // Every box is rewritten, so boxes past a short answer show "*****" instead of keeping older
    // values.
    for (int k = 0; k < kRegisterBoxes; ++k)
        set_register(k, k < static_cast<int>(registers.size()) ? str_number(registers[static_cast<std::size_t>(k)])
                                                               : kNoValue);
}

void manual_panel::show_block(std::int64_t start, const QStringList& texts)
{
    for (qsizetype k = 0; k < texts.size() && k < kRegisterBoxes; ++k)
        set_register(static_cast<int>(k), texts[k]);
    set_sendbase(QString::number(start));
    // The count box takes the full list size, even when more than 123 texts were given and only
    // 123 boxes changed.
    set_regnumber(QString::number(texts.size()));
}

} // namespace vesk
