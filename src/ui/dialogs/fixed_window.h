#pragma once

#include <Qt>

namespace vesk {

// The frame of a window of fixed size: a title and a close box, nothing to
// minimize or maximize it with.
inline constexpr Qt::WindowFlags kFixedWindowHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
inline constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | kFixedWindowHints;

} // namespace vesk
