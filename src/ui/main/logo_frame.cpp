#include "ui/main/logo_frame.h"

#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/main/click_label.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vesk {

namespace {

constexpr int kPad = 8;

// A drawn logo: a dial with a thermosignal trace running through it.
class logo_picture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
        const double side = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
        p.setPen(Qt::NoPen);
        p.setBrush(kDarkRed);
        p.drawRoundedRect(box, side * 0.18, side * 0.18);

        // dial rim
        const QRectF dial = box.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
        p.setPen(QPen(Qt::white, side * 0.06, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawArc(dial, -45 * 16, 270 * 16);

        // trace
        QPainterPath trace;
        const double x0 = box.left() + side * 0.12;
        const double x1 = box.right() - side * 0.12;
        const double mid = box.center().y() + side * 0.05;
        for (int k = 0; k <= 40; ++k) {
            const double t = k / 40.0;
            const double bump = std::exp(-60 * (t - 0.55) * (t - 0.55));
            const QPointF pt(x0 + t * (x1 - x0), mid - side * (0.05 * std::sin(t * 18) + 0.32 * bump));
            k == 0 ? trace.moveTo(pt) : trace.lineTo(pt);
        }
        p.setPen(QPen(QColor(0xFF, 0xD0, 0x40), side * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(trace);
    }
};

} // namespace

logo_frame::logo_frame(QWidget* parent)
    : QFrame(parent), logo_(new logo_picture(this)), label_(new click_label(kProductLabel, this))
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
    const int side = height() - 2 * kPad;
    logo_->setGeometry(kPad, kPad, side, side);
    label_->setGeometry(2 * kPad + side, kPad, width() - 3 * kPad - side, side);
}

} // namespace vesk
