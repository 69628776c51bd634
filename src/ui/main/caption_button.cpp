/*
 * A push button that keeps its full caption and re-wraps it whenever the caption or the width
 * changes. wrap measures the caption with the current font. If it fits within the width less
 * kMargin it stays on one line; otherwise one space becomes a line break.
 */
#include "ui/main/caption_button.h"

#include <QFontMetrics>

#include <algorithm>

namespace vesk {

namespace {

constexpr int kMargin = 6;

} // namespace

caption_button::caption_button(const QString& caption, QWidget* parent) : QPushButton(parent) { set_caption(caption); }

void caption_button::set_caption(const QString& caption)
{
    caption_ = caption;
    wrap();
}

void caption_button::resizeEvent(QResizeEvent* e)
{
    QPushButton::resizeEvent(e);
    wrap();
}

// The break that leaves the longer of the two lines shortest.
void caption_button::wrap()
{
    const QFontMetrics fm(font());
    const int room = width() - kMargin;
    if (fm.horizontalAdvance(caption_) <= room) {
        setText(caption_);
        return;
    }
    QString best = caption_;
    int best_width = fm.horizontalAdvance(caption_);
    // Each space is tried as the break point. A break is kept only when its wider line is narrower
    // than the best so far, so a caption with no space stays whole, e.g. "Thermosignal difference"
    // splits at its single space.
    for (int i = caption_.indexOf(u' '); i >= 0; i = caption_.indexOf(u' ', i + 1)) {
        const QString first = caption_.left(i);
        const QString second = caption_.mid(i + 1);
        const int w = std::max(fm.horizontalAdvance(first), fm.horizontalAdvance(second));
        if (w < best_width) {
            best_width = w;
            best = first + u'\n' + second;
        }
    }
    setText(best);
}

} // namespace vesk
