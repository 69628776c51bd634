/*
 * Builds the display-settings dialog from white group boxes of radio buttons. Each row matches one
 * table: kPolarScaleFactors for both polar scales, kRefreshPeriodsMs and kLogModes. Each row's
 * QButtonGroup uses the table index as the button id. A click writes that table's value into
 * settings_data at once through a choose_ method. OK saves through save_display_settings and
 * accepts only if the save succeeds; otherwise it shows a critical box and the dialog stays open.
 * On loading, show_values checks the buttons that match the current values, and the four option
 * frames are disabled while logging runs.
 */
#include "ui/dialogs/display_settings_dialog.h"

#include "core/model.h"
#include "core/settings_store.h"
#include "platform/message_box.h"
#include "ui/controls/design_font.h"
#include "ui/controls/palette.h"
#include "ui/controls/palette_colour.h"
#include "ui/dialogs/select_option.h"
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

void set_caption_colour(QGroupBox* frame, const QColor& colour)
{
    // The style sheet targets only the title subcontrol, so only the caption takes the colour,
    // given as its "#rrggbb" name.
    frame->setStyleSheet(QStringLiteral("QGroupBox::title { color: %1; }").arg(colour.name()));
}

// A row of options, one per choice, in a button group with the choice's index as id.
template <std::size_t N>
QButtonGroup* option_row(std::array<QRadioButton*, N>& options, const QStringList& captions, const char* name,
                         QBoxLayout* row, QGroupBox* frame, QObject* owner)
{
    // The group belongs to the dialog, so it is deleted with it. Its buttons are exclusive, so one
    // option per row stays checked.
    auto* group = new QButtonGroup(owner);
    for (std::size_t k = 0; k < N; ++k) {
        // captions needs at least N entries, one for each button.
        options[k] = new QRadioButton(captions[int(k)], frame);
        // The object names run per row, for example angle_scale_option_0, angle_scale_option_1.
        options[k]->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(k));
        // The id is the table index, and idClicked passes that index to the choose_ methods.
        group->addButton(options[k], int(k));
        row->addWidget(options[k]);
    }
    return group;
}

QStringList factor_captions()
{
    QStringList captions;
    for (const double f : kPolarScaleFactors)
        captions << QStringLiteral("x ") + QString::number(f);
    return captions;
}

QStringList period_captions()
{
    QStringList captions;
    for (const std::int16_t ms : kRefreshPeriodsMs)
        captions << QString::number(ms) + QStringLiteral(" ms");
    return captions;
}

} // namespace

display_settings_dialog::display_settings_dialog(const run_state& run, settings_data& m, settings_store& settings,
                                                 message_box& boxes, QWidget* owner)
    : QDialog(owner), run_(run), m_(m), settings_(settings), boxes_(boxes)
{
    setObjectName(QStringLiteral("display_settings_dialog"));
    setWindowTitle(QStringLiteral("Setup scale polardisplay"));
    setFont(design_font(8.25));

    // The two polar scales and their default button (Frame1).
    QGroupBox* polar_scales = white_frame(QStringLiteral("Scale polardisplay"), "polar_scales", this);
    angle_scale_frame_ = white_frame(QStringLiteral("Scale Angle acceleration"), "angle_scale_frame", polar_scales);
    set_caption_colour(angle_scale_frame_, kBlue);
    thermo_scale_frame_ = white_frame(QStringLiteral("Scale Thermosignal"), "thermo_scale_frame", polar_scales);
    set_caption_colour(thermo_scale_frame_, kAlarmRed);
    // Both scale rows take their captions from the same table, so an index means the same factor
    // in either row.
    angle_scale_group_ = option_row(angle_scale_options_, factor_captions(), "angle_scale_option",
                                    new QHBoxLayout(angle_scale_frame_), angle_scale_frame_, this);
    thermo_scale_group_ = option_row(thermo_scale_options_, factor_captions(), "thermo_scale_option",
                                     new QHBoxLayout(thermo_scale_frame_), thermo_scale_frame_, this);
    default_button_ = new QPushButton(QStringLiteral("default settings"), polar_scales);
    default_button_->setObjectName(QStringLiteral("default_button"));
    // Without auto-default, Enter pressed while this button has focus still goes to OK and does
    // not reset the scales.
    default_button_->setAutoDefault(false);
    auto* scales = new QVBoxLayout(polar_scales);
    scales->addWidget(angle_scale_frame_);
    scales->addWidget(thermo_scale_frame_);
    scales->addWidget(default_button_, 0, Qt::AlignRight);

    log_period_frame_ = white_frame(QStringLiteral("Time interval for creating new logfile"), "log_period_frame", this);
    log_period_group_ = option_row(log_period_options_, {QStringLiteral("1 hour"), QStringLiteral("1 day  (24 hours)")},
                                   "log_period_option", new QVBoxLayout(log_period_frame_), log_period_frame_, this);
    refresh_frame_ = white_frame(QStringLiteral("Refresh time for chart in ms"), "refresh_frame", this);
    refresh_group_ = option_row(refresh_options_, period_captions(), "refresh_option", new QVBoxLayout(refresh_frame_),
                                refresh_frame_, this);

    ok_button_ = new QPushButton(QStringLiteral("OK"), this);
    ok_button_->setObjectName(QStringLiteral("ok_button"));
    ok_button_->setDefault(true);

    auto* lower = new QHBoxLayout;
    lower->addWidget(log_period_frame_);
    lower->addWidget(refresh_frame_);
    auto* column = new QVBoxLayout(this);
    column->addWidget(polar_scales);
    column->addLayout(lower);
    column->addWidget(ok_button_, 0, Qt::AlignHCenter);
    column->setSizeConstraint(QLayout::SetFixedSize);

    // idClicked fires only on clicks and not on setChecked, so show_values checking buttons writes
    // nothing back into m_.
    connect(angle_scale_group_, &QButtonGroup::idClicked, this, &display_settings_dialog::choose_angle_scale);
    connect(thermo_scale_group_, &QButtonGroup::idClicked, this, &display_settings_dialog::choose_thermo_scale);
    connect(refresh_group_, &QButtonGroup::idClicked, this, &display_settings_dialog::choose_refresh_period);
    connect(log_period_group_, &QButtonGroup::idClicked, this, &display_settings_dialog::choose_log_period);
    connect(default_button_, &QPushButton::clicked, this, &display_settings_dialog::restore_default_scales);
    connect(ok_button_, &QPushButton::clicked, this, &display_settings_dialog::apply_and_close);

    // On loading
    show_values();
    // Only these four frames are locked; the default-settings and OK buttons stay enabled while
    // logging runs.
    const bool editable = !run_.logging_active;
    for (QGroupBox* f : {angle_scale_frame_, thermo_scale_frame_, log_period_frame_, refresh_frame_})
        f->setEnabled(editable);
    ok_button_->setFocus();
}

void display_settings_dialog::show_values()
{
    // option_of turns each stored value into its table index, and select_option checks the button
    // with that index.
    select_option(angle_scale_group_, option_of(kPolarScaleFactors, m_.scale_polar_a));
    select_option(thermo_scale_group_, option_of(kPolarScaleFactors, m_.scale_polar_t));
    select_option(log_period_group_, option_of(kLogModes, m_.log_mode));
    select_option(refresh_group_, option_of(kRefreshPeriodsMs, m_.upd_periode));
}

// The index always comes from a button id set in option_row, so at() stays within the table.
void display_settings_dialog::choose_angle_scale(int index) { m_.scale_polar_a = kPolarScaleFactors.at(index); }
void display_settings_dialog::choose_thermo_scale(int index) { m_.scale_polar_t = kPolarScaleFactors.at(index); }
void display_settings_dialog::choose_refresh_period(int index) { m_.upd_periode = kRefreshPeriodsMs.at(index); }
void display_settings_dialog::choose_log_period(int index) { m_.log_mode = kLogModes.at(index); }

void display_settings_dialog::restore_default_scales()
{
    // The options are re-selected only when set_default_scales returns true; otherwise they stay
    // as shown.
    if (set_default_scales(run_, m_))
        show_values();
}

void display_settings_dialog::apply_and_close()
{
    // The choices are already in m_; this step only writes them to the settings store.
    if (save_display_settings(m_, settings_)) {
        accept();
        return;
    }
    // On a failed save the box names the store's path, and the dialog stays open with the chosen
    // values kept in memory.
    boxes_.show(not_saved_text(QStringLiteral("Display settings"), settings_.path()), app_title(), box_buttons::ok,
                box_icon::critical);
}

void show_display_settings_dialog(const run_state& run, settings_data& m, settings_store& settings, message_box& boxes,
                                  QWidget* owner)
{
    // Because each choice writes m_ at once, values chosen before closing without OK stay in
    // memory but are not saved.
    display_settings_dialog d(run, m, settings, boxes, owner);
    d.exec();
}

} // namespace vesk
