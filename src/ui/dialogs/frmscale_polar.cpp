/*
 * Builds the display-settings dialog: two rows of polar scale factors, the log-file period and the
 * chart refresh period. Each is a QButtonGroup whose button ids are indexes into
 * kPolarScaleFactors, kLogModes or kRefreshPeriodsMs. A click writes the table value into the
 * model at once, so a dialog closed without OK still leaves the new values in memory. The default
 * button resets through set_default_scales and redraws the choices. OK saves through
 * save_display_settings and closes only when that succeeds. While logging is active the four
 * option frames are disabled.
 */
#include "ui/dialogs/frmscale_polar.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/option_group.h"
#include "ui/logic/dialog_texts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vesk {

namespace {

QGroupBox* white_frame(const QString& title, const char* name, QWidget* parent)
{
    auto* f = new QGroupBox(title, parent);
    f->setObjectName(QLatin1String(name));
    fill_background(f, Qt::white);
    return f;
}

// Styles only the title; colour.name() gives the "#rrggbb" form that the style sheet reads.
void set_caption_colour(QGroupBox* frame, const QColor& colour)
{
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour.name()));
}

// A row of options, one per choice, in a button group with the choice's index as id.
template <std::size_t N>
QButtonGroup* option_row(std::array<QRadioButton*, N>& options, const QStringList& captions, const char* name,
                         QBoxLayout* row, QGroupBox* frame, QObject* owner)
{
    auto* group = new QButtonGroup(owner);
    // Buttons are named name_k, such as "Opt_scale_0", and captions must hold at least N entries;
    // the group is owned by owner, the buttons by frame.
    for (std::size_t k = 0; k < N; ++k) {
        options[k] = new QRadioButton(captions[int(k)], frame);
        options[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k));
        group->addButton(options[k], int(k));
        row->addWidget(options[k]);
    }
    return group;
}

QStringList factor_captions()
{
    QStringList captions;
    // QString::number keeps the short form, so a factor of 0.5 reads "x 0.5" and 2 reads "x 2".
    for (const double f : kPolarScaleFactors)
        captions << QStringLiteral("x ") + QString::number(f);
    return captions;
}

QStringList period_captions()
{
    QStringList captions;
    // A period of 500 gives "500 ms".
    for (const std::int16_t ms : kRefreshPeriodsMs)
        captions << QString::number(ms) + QStringLiteral(" ms");
    return captions;
}

} // namespace

frmscale_polar::frmscale_polar(model& m, settings_store& settings, message_box& boxes, QWidget* owner)
    : QDialog(owner), m_(m), settings_(settings), boxes_(boxes)
{
    setObjectName(QStringLiteral("frmscale_polar"));
    setWindowTitle(QStringLiteral("Setup scale polardisplay"));
    setFont(design_font(8.25));

    // The two polar scales and their default button (Frame1).
    QGroupBox* polar_scales = white_frame(QStringLiteral("Scale polardisplay"), "polar_scales", this);
    Frame_scale_a_ = white_frame(QStringLiteral("Scale Angle acceleration"), "Frame_scale_a", polar_scales);
    set_caption_colour(Frame_scale_a_, kBlue);
    Frame_scale_t_ = white_frame(QStringLiteral("Scale Thermosignal"), "Frame_scale_t", polar_scales);
    set_caption_colour(Frame_scale_t_, kAlarmRed);
    scale_group_ =
        option_row(Opt_scale_, factor_captions(), "Opt_scale", new QHBoxLayout(Frame_scale_a_), Frame_scale_a_, this);
    scale_t_group_ = option_row(Opt_scale_t_, factor_captions(), "Opt_scale_t", new QHBoxLayout(Frame_scale_t_),
                                Frame_scale_t_, this);
    cmd_default_ = new QPushButton(QStringLiteral("default settings"), polar_scales);
    cmd_default_->setObjectName(QStringLiteral("cmd_default"));
    // Without auto-default, Enter keeps going to OK even when this button has focus.
    cmd_default_->setAutoDefault(false);
    auto* scales = new QVBoxLayout(polar_scales);
    scales->addWidget(Frame_scale_a_);
    scales->addWidget(Frame_scale_t_);
    scales->addWidget(cmd_default_, 0, Qt::AlignRight);

    Frame_logtime_ = white_frame(QStringLiteral("Time interval for creating new logfile"), "Frame_logtime", this);
    // The two captions stand for kLogModes indexes 0 and 1.
    logtime_group_ = option_row(Opt_logtime_, {QStringLiteral("1 hour"), QStringLiteral("1 day  (24 hours)")},
                                "Opt_logtime", new QVBoxLayout(Frame_logtime_), Frame_logtime_, this);
    Frame_refresh_ = white_frame(QStringLiteral("Refresh time for chart in ms"), "Frame_refresh", this);
    refr_group_ =
        option_row(Opt_refr_, period_captions(), "Opt_refr", new QVBoxLayout(Frame_refresh_), Frame_refresh_, this);

    Cmd_ok_ = new QPushButton(QStringLiteral("OK"), this);
    Cmd_ok_->setObjectName(QStringLiteral("Cmd_ok"));
    Cmd_ok_->setDefault(true);

    auto* lower = new QHBoxLayout;
    lower->addWidget(Frame_logtime_);
    lower->addWidget(Frame_refresh_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(polar_scales);
    column->addLayout(lower);
    column->addWidget(Cmd_ok_, 0, Qt::AlignHCenter);
    // The dialog is fixed at the layout's size hint and cannot be resized.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked passes the button id, which option_row set to the table index.
    connect(scale_group_, &QButtonGroup::idClicked, this, &frmscale_polar::Opt_scale_Click);
    connect(scale_t_group_, &QButtonGroup::idClicked, this, &frmscale_polar::Opt_scale_t_Click);
    connect(refr_group_, &QButtonGroup::idClicked, this, &frmscale_polar::Opt_refr_Click);
    connect(logtime_group_, &QButtonGroup::idClicked, this, &frmscale_polar::Opt_logtime_Click);
    connect(cmd_default_, &QPushButton::clicked, this, &frmscale_polar::cmd_default_Click);
    connect(Cmd_ok_, &QPushButton::clicked, this, &frmscale_polar::Cmd_ok_Click);

    // Form_Load
    show_values();
    const bool editable = !m_.logging_active;
    // Only the four option frames are disabled; the default button sits outside them and, like OK,
    // stays usable.
    for (QGroupBox* f : {Frame_scale_a_, Frame_scale_t_, Frame_logtime_, Frame_refresh_})
        f->setEnabled(editable);
    Cmd_ok_->setFocus();
}

void frmscale_polar::show_values()
{
    // Each group gets the option for the model's current value, looked up in the same table that
    // the clicks write from.
    select_option(scale_group_, option_of(kPolarScaleFactors, m_.scale_polar_a));
    select_option(scale_t_group_, option_of(kPolarScaleFactors, m_.scale_polar_t));
    select_option(logtime_group_, option_of(kLogModes, m_.log_mode));
    select_option(refr_group_, option_of(kRefreshPeriodsMs, m_.upd_periode));
}

// index is a button id from option_row, so it lies in 0..size-1 of the table.
void frmscale_polar::Opt_scale_Click(int index) { m_.scale_polar_a = kPolarScaleFactors.at(index); }
void frmscale_polar::Opt_scale_t_Click(int index) { m_.scale_polar_t = kPolarScaleFactors.at(index); }
void frmscale_polar::Opt_refr_Click(int index) { m_.upd_periode = kRefreshPeriodsMs.at(index); }
void frmscale_polar::Opt_logtime_Click(int index) { m_.log_mode = kLogModes.at(index); }

void frmscale_polar::cmd_default_Click()
{
    // The options are redrawn only when set_default_scales returns true.
    if (set_default_scales(m_))
        show_values();
}

void frmscale_polar::Cmd_ok_Click()
{
    // On a failed save the dialog stays open and the in-memory values are kept; the box names the
    // settings file path.
    if (save_display_settings(m_, settings_)) {
        accept();
        return;
    }
    boxes_.show(not_saved_text(QStringLiteral("Display settings"), settings_.path()), app_title(), box_buttons::ok,
                box_icon::critical);
}

void show_frmscale_polar(model& m, settings_store& settings, message_box& boxes, QWidget* owner)
{
    // Runs the dialog modally on the stack and ignores its result, since every change is already
    // in the model.
    frmscale_polar d(m, settings, boxes, owner);
    d.exec();
}

} // namespace vesk
