/*
 * Lays out the bottom-left frame: a square logo widget painted by draw_logo, with the product
 * label beside it. resizeEvent recomputes both. The logo's side is the frame height less twice
 * kPad, and the label fills the remaining width at the same height.
 */
#include "ui/main/logo_frame.h"

#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/main/click_label.h"
#include "ui/main/logo_picture.h"

#include <QPainter>

namespace vesk {

namespace {

constexpr int kPad = 8;

class logo_widget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        draw_logo(p, QRectF(rect()));
    }
};

} // namespace

logo_frame::logo_frame(QWidget* parent)
    : QFrame(parent), logo_(new logo_widget(this)), label_(new click_label(kProductLabel, this))
{
    setObjectName(QStringLiteral("logo_frame"));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    label_->setObjectName(QStringLiteral("Lbl_QX_logger"));
    label_->setFont(design_font(15.75, true));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    set_palette_colour(label_, QPalette::WindowText, kDarkRed);
}

void logo_frame::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // Example: a frame 80 high and 300 wide gives a 64-pixel logo at (8, 8) and a label at x = 80
    // that is 212 wide.
    const int side = height() - 2 * kPad;
    logo_->setGeometry(kPad, kPad, side, side);
    label_->setGeometry(2 * kPad + side, kPad, width() - 3 * kPad - side, side);
}

} // namespace vesk
