#pragma once

#include <QColor>
#include <QString>

namespace vesk {

// The colours of the program's windows and instruments, named once.
inline constexpr QColor kBlack{0, 0, 0};
inline constexpr QColor kWhite{255, 255, 255};
inline constexpr QColor kWindowGrey{192, 192, 192}; // the light grey of windows and plot areas
inline constexpr QColor kLightGrey{224, 224, 224};
inline constexpr QColor kGridGrey{160, 160, 160};
inline constexpr QColor kMidGrey{128, 128, 128};
inline constexpr QColor kDarkGrey{64, 64, 64}; // frames and grids
inline constexpr QColor kAlarmRed{255, 0, 0};
inline constexpr QColor kPointerRed{198, 0, 0}; // the thermosignal bar
inline constexpr QColor kDarkRed{192, 0, 0};    // captions and failure texts
inline constexpr QColor kDarkDigits{85, 0, 0};  // digits that look switched off
inline constexpr QColor kAlarmOrange{255, 120, 55};
inline constexpr QColor kYellow{255, 255, 0};
inline constexpr QColor kGreen{0, 255, 0};
inline constexpr QColor kDarkGreen{0, 64, 0};
inline constexpr QColor kBlue{0, 0, 255};
inline constexpr QColor kNavy{0, 0, 128};
inline constexpr QColor kPurple{192, 0, 192};

// Arial's metrics: the design's texts fit as drawn.
inline const QString kDesignFontFamily = QStringLiteral("Liberation Sans");

} // namespace vesk
