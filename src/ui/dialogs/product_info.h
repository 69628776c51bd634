#pragma once

#include <QString>

namespace vesk {

// How the program names itself in its information windows.
inline QString product_name() { return QStringLiteral("Orlane / Vesk Data Logger"); }
inline QString version_text() { return QStringLiteral("Version 2.10_4"); }
inline QString version_date_text() { return QStringLiteral("02.07.2026"); }

} // namespace vesk
