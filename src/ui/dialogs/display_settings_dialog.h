#pragma once

#include "ui/logic/display_settings_rules.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace vesk {

struct run_state;
struct settings_data;
class message_box;
class settings_store;

// The display-settings dialog: the polar scale factors, the chart refresh
// period and the log-file period. A choice acts in memory at once; OK writes
// the four keys. While data logging runs nothing can be chosen.
class display_settings_dialog : public QDialog {
    Q_OBJECT
public:
    // Shows the options of the stored values, the frames locked while logging.
    display_settings_dialog(const run_state& run, settings_data& m, settings_store& settings, message_box& boxes,
                            QWidget* owner = nullptr);

    void choose_angle_scale(int index);
    void choose_thermo_scale(int index);
    void choose_refresh_period(int index);
    void choose_log_period(int index);
    void restore_default_scales();
    void apply_and_close();

    QRadioButton* angle_scale_option(int index) const { return angle_scale_options_.at(index); }
    QRadioButton* thermo_scale_option(int index) const { return thermo_scale_options_.at(index); }
    QRadioButton* refresh_option(int index) const { return refresh_options_.at(index); }
    QRadioButton* log_period_option(int index) const { return log_period_options_.at(index); }
    QGroupBox* angle_scale_frame() const { return angle_scale_frame_; }
    QGroupBox* thermo_scale_frame() const { return thermo_scale_frame_; }
    QGroupBox* log_period_frame() const { return log_period_frame_; }
    QGroupBox* refresh_frame() const { return refresh_frame_; }
    QPushButton* default_button() const { return default_button_; }
    QPushButton* ok_button() const { return ok_button_; }

private:
    void show_values();

    const run_state& run_;
    settings_data& m_;
    settings_store& settings_;
    message_box& boxes_;
    std::array<QRadioButton*, kPolarScaleFactors.size()> angle_scale_options_{};
    std::array<QRadioButton*, kPolarScaleFactors.size()> thermo_scale_options_{};
    std::array<QRadioButton*, kRefreshPeriodsMs.size()> refresh_options_{};
    std::array<QRadioButton*, kLogModes.size()> log_period_options_{};
    QButtonGroup* angle_scale_group_;
    QButtonGroup* thermo_scale_group_;
    QButtonGroup* refresh_group_;
    QButtonGroup* log_period_group_;
    QGroupBox* angle_scale_frame_;
    QGroupBox* thermo_scale_frame_;
    QGroupBox* log_period_frame_;
    QGroupBox* refresh_frame_;
    QPushButton* default_button_;
    QPushButton* ok_button_;
};

// main_window.edit_scales: loads the dialog, runs it modally and unloads it.
void show_display_settings_dialog(const run_state& run, settings_data& m, settings_store& settings, message_box& boxes,
                                  QWidget* owner);

} // namespace vesk
