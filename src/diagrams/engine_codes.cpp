/*
 * Turns an Evaluator's engine codes into display texts: the layout line, and the cylinder caption
 * of each firing-order entry.
 */
#include "diagrams/engine_codes.h"

namespace vesk {

QString engine_layout_text(std::int32_t num_cyl, std::int32_t engine_layout)
{
    if (engine_layout == kVEngine)
        return QString::number(num_cyl) + QStringLiteral(" cylinder V - type");
    if (engine_layout == kInLine)
        return QString::number(num_cyl) + QStringLiteral(" cylinder in line");
    return {};
}

std::optional<QString> cylinder_caption(std::int32_t code)
{
    if (code > kBankB)
        return QStringLiteral("B") + QString::number(code - kBankB);
    // 101..199 belong to bank A; for example, 150 gives "A50". Exactly 100 and 200 fail every test
    // and give nullopt.
    if (code > kBankA && code < kBankB)
        return QStringLiteral("A") + QString::number(code - kBankA);
    // Below 100, zero and negatives included, the caption is the number itself.
    if (code < kBankA)
        return QString::number(code);
    return std::nullopt;
}

} // namespace vesk
