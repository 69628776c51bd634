#pragma once

#include <QPixmap>

class QFont;
class QFrame;
class QLabel;
class QString;
class QWidget;

namespace vesk {

// What the About box and the software information box are made of.
inline constexpr int kInfoPictureSize = 48;

// The white frame that holds a box's texts and pictures.
QFrame* info_frame(QWidget* parent, const char* name);
// A text that lets no click through to the frame behind it.
QLabel* info_text(const QString& text, const QFont& font, QWidget* parent, const char* name = nullptr);
QLabel* info_picture(const QPixmap& pixmap, QWidget* parent, const char* name);
QPixmap computer_picture(qreal pixel_ratio);

} // namespace vesk
