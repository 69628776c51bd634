#pragma once

#include "ui/logic/display_settings_rules.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vesk {

struct model;
class message_box;
class settings_store;

// The display-settings dialog: the polar scale factors, the chart refresh
// period and the log-file period. A choice acts in memory at once; OK writes
// the four keys. While data logging runs nothing can be chosen.
class frmscale_polar : public QDialog {
    Q_OBJECT
public:
    // Form_Load: the options of the stored values, the frames locked while logging.
    frmscale_polar(model& m, settings_store& settings, message_box& boxes, QWidget* owner = nullptr);

    void Opt_scale_Click(int index);
    void Opt_scale_t_Click(int index);
    void Opt_refr_Click(int index);
    void Opt_logtime_Click(int index);
    void cmd_default_Click();
    void Cmd_ok_Click();

    QRadioButton* Opt_scale(int index) const { return Opt_scale_.at(index); }
    QRadioButton* Opt_scale_t(int index) const { return Opt_scale_t_.at(index); }
    QRadioButton* Opt_refr(int index) const { return Opt_refr_.at(index); }
    QRadioButton* Opt_logtime(int index) const { return Opt_logtime_.at(index); }
    QGroupBox* Frame_scale_a() const { return Frame_scale_a_; }
    QGroupBox* Frame_scale_t() const { return Frame_scale_t_; }
    QGroupBox* Frame_logtime() const { return Frame_logtime_; }
    QGroupBox* Frame_refresh() const { return Frame_refresh_; }
    QPushButton* cmd_default() const { return cmd_default_; }
    QPushButton* Cmd_ok() const { return Cmd_ok_; }

private:
    void show_values();

    model& m_;
    settings_store& settings_;
    message_box& boxes_;
    std::array<QRadioButton*, kPolarScaleFactors.size()> Opt_scale_{};
    std::array<QRadioButton*, kPolarScaleFactors.size()> Opt_scale_t_{};
    std::array<QRadioButton*, kRefreshPeriodsMs.size()> Opt_refr_{};
    std::array<QRadioButton*, kLogModes.size()> Opt_logtime_{};
    QButtonGroup* scale_group_;
    QButtonGroup* scale_t_group_;
    QButtonGroup* refr_group_;
    QButtonGroup* logtime_group_;
    QGroupBox* Frame_scale_a_;
    QGroupBox* Frame_scale_t_;
    QGroupBox* Frame_logtime_;
    QGroupBox* Frame_refresh_;
    QPushButton* cmd_default_;
    QPushButton* Cmd_ok_;
};

// main_window.edit_scales: loads the dialog, runs it modally and unloads it.
void show_frmscale_polar(model& m, settings_store& settings, message_box& boxes, QWidget* owner);

} // namespace vesk
