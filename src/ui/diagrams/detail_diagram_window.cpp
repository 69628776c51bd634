/*
 * Hosts the detailed diagram as a fixed-size dialog. picture_ draws onto surface_, an off-screen
 * image that paintEvent copies into the window. Each draw_* call forwards to picture_ and then
 * repaints; the scale and engine drawings also move and name the cylinder and degree labels that
 * picture_ worked out. Design sizes are in twips and are converted through detail_units. load()
 * ticks the three check boxes and sets the open flag, closing clears the selected sensor and the
 * flag once, and Escape is swallowed.
 */
#include "ui/diagrams/detail_diagram_window.h"

#include "diagrams/detail_units.h"
#include "ui/controls/bbggrr.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>

namespace vesk {

namespace {

using detail_units::control_rect;
using detail_units::twips_to_pixels;

// The client area comes from the design size in twips converted to pixels.
const QSize kClientSize(twips_to_pixels(detail_units::kDesignClientWidthTwips),
                        twips_to_pixels(detail_units::kDesignClientHeightTwips));

// Label sizes in twips; the polar diagram's names are sized to their text.
constexpr int kLinearNameWidth = 495, kLinearNameHeight = 255;
constexpr int kDegreeWidth = 855, kDegreeHeight = 255;

void light_grey_back(QWidget* w) { fill_background(w, colour_from_bbggrr(detail_colour::back)); }

QCheckBox* check_box(QWidget* parent, int left, int top)
{
    auto* box = new QCheckBox(QStringLiteral("Check1"), parent); // too narrow to show its caption
    box->setGeometry(control_rect(left, top, 255, 255));
    light_grey_back(box);
    return box;
}

QLabel* hidden_label(QWidget* parent, int width, int height)
{
    auto* label = new QLabel(QStringLiteral("Label1"), parent);
    // Uses the surface's font, so the label text matches the text drawn in the picture.
    label->setFont(detail_image_surface::font());
    // A width of 0 keeps the default size; the polar name labels are then sized to their text.
    if (width > 0)
        label->resize(control_rect(0, 0, width, height).size());
    light_grey_back(label);
    label->hide();
    return label;
}

// The program's mark in its 66 x 30 pixels (Image1).
QPixmap logo()
{
    QPixmap pix(66, 30);
    pix.fill(colour_from_bbggrr(detail_colour::back));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kDarkRed);
    p.drawRoundedRect(QRectF(1, 1, 64, 28), 5, 5);
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(1, 1, 64, 28), Qt::AlignCenter, QStringLiteral("VESK"));
    return pix;
}

void show_label(QLabel* widget, const detail_label& label, bool sized_to_text)
{
    // Text is set, and sized_to_text labels resized, only when the caption changes; a repeated
    // draw leaves them alone.
    if (widget->text() != label.caption) {
        widget->setText(label.caption);
        if (sized_to_text)
            widget->adjustSize();
    }
    widget->move(detail_units::to_pixels({label.left, label.top}).toPoint());
    widget->setVisible(label.visible);
}

} // namespace

detail_diagram_window::detail_diagram_window(const model& m, window_state& w, QWidget* owner)
    : QDialog(owner), m_(m), w_(w), surface_(kClientSize), picture_(m, w.detail_sensor, surface_)
{
    setObjectName(QStringLiteral("frmdetailedpic"));
    // Removes the dialog's context help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(kClientSize);
    light_grey_back(this);

    thermo_relative_box_ = check_box(this, 9120, 120);
    thermo_absolute_box_ = check_box(this, 9120, 360);
    acceleration_box_ = check_box(this, 13200, 120);

    auto* mark = new QLabel(this);
    mark->setGeometry(control_rect(17760, 120, 990, 450));
    mark->setPixmap(logo());
    mark->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (auto& l : polar_name_labels_) {
        l = hidden_label(this, 0, 0);
        l->adjustSize();
    }
    for (auto& l : linear_name_labels_)
        l = hidden_label(this, kLinearNameWidth, kLinearNameHeight);
    zero_degree_label_ = hidden_label(this, kDegreeWidth, kDegreeHeight);
    end_degree_label_ = hidden_label(this, kDegreeWidth, kDegreeHeight);

    load();
}

void detail_diagram_window::load()
{
    thermo_relative_box_->setChecked(true);
    thermo_absolute_box_->setChecked(true);
    acceleration_box_->setChecked(true);
    // loaded_ lets unload clear the selection and flag only once per load.
    loaded_ = true;
    w_.detail_open = true;
    // The scale is drawn at load, so the surface holds a picture before any data comes.
    draw_scale();
}

void detail_diagram_window::unload()
{
    if (!loaded_)
        return;
    loaded_ = false;
    w_.detail_sensor = 0;
    w_.detail_open = false;
}

void detail_diagram_window::drawn()
{
    // These are the label positions and captions from picture_'s latest scale or engine drawing.
    const detail_labels& l = picture_.labels();
    for (int i = 0; i < kMaxCylinders; ++i) {
        show_label(polar_name_labels_[std::size_t(i)], l.polar_cylinder_labels[std::size_t(i)], true);
        show_label(linear_name_labels_[std::size_t(i)], l.linear_cylinder_labels[std::size_t(i)], false);
    }
    show_label(zero_degree_label_, l.zero_degree_label, false);
    show_label(end_degree_label_, l.end_degree_label, false);
    // Schedules a paintEvent that copies the updated surface to the window.
    update();
}

void detail_diagram_window::clear()
{
    picture_.clear();
    update();
}

void detail_diagram_window::draw_scale()
{
    picture_.draw_scale();
    drawn();
}

void detail_diagram_window::draw_engine(engine_drawing mode)
{
    picture_.draw_engine(mode);
    drawn();
}

void detail_diagram_window::draw_refcircle()
{
    picture_.draw_refcircle();
    // The reference circle and the thermo and angle drawings leave the labels unchanged, so only a
    // repaint follows.
    update();
}

void detail_diagram_window::draw_thermo()
{
    picture_.draw_thermo();
    update();
}

void detail_diagram_window::draw_thermo_abs()
{
    picture_.draw_thermo_abs();
    update();
}

void detail_diagram_window::draw_angle()
{
    picture_.draw_angle();
    update();
}

bool detail_diagram_window::tsrel_ticked() const { return thermo_relative_box_->isChecked(); }

bool detail_diagram_window::tsabs_ticked() const { return thermo_absolute_box_->isChecked(); }

bool detail_diagram_window::aa_ticked() const { return acceleration_box_->isChecked(); }

void detail_diagram_window::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The image is drawn unscaled at the origin; resizeEvent keeps it the same size as the window.
    p.drawImage(0, 0, surface_.image());
}

void detail_diagram_window::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only programmatic shows redraw the scale, in the same way a resize does.
    if (!e->spontaneous())
        draw_scale(); // as at a resize
}

void detail_diagram_window::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    // The window has a fixed size, so this mostly returns early; the surface is reallocated only
    // when the sizes differ.
    if (size() == surface_.image().size())
        return;
    surface_.resize(size());
    // A hidden window gets its scale redrawn by showEvent when it is shown.
    if (isVisible())
        draw_scale(); // as at a resize
}

void detail_diagram_window::closeEvent(QCloseEvent* e)
{
    unload();
    QDialog::closeEvent(e);
}

void detail_diagram_window::keyPressEvent(QKeyEvent* e)
{
    // Only the close box closes it; Escape would merely hide it.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace vesk
