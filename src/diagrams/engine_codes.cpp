#include "diagrams/engine_codes.h"

namespace vesk {

QString engine_layout_text(std::int32_t num_cyl, std::int32_t engine_anord)
{
    if (engine_anord == kVEngine)
        return QString::number(num_cyl) + QStringLiteral(" cylinder V - type");
    if (engine_anord == kInLine)
        return QString::number(num_cyl) + QStringLiteral(" cylinder in line");
    return {};
}

} // namespace vesk
