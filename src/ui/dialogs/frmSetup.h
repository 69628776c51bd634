#pragma once

#include "core/model.h"
#include "ui/logic/param_tab_rules.h"
#include "ui/logic/setup_rules.h"
#include "ui/logic/xy_chart_rules.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace vesk {

class folder_picker;
class message_box;
class port_map;
class settings_store;
class setup_view;
class up_down;
struct window_state;

struct setup_deps {
    model& m;
    settings_store& settings;
    message_box& boxes;
    const port_map& ports; // the device behind each offered port
    folder_picker& picker;
    const window_state& windows; // where the picker hands back the folder
    setup_view& view;
};

// The setup dialog: the settings tab, the Evaluators' parameter tabs and the
// chart-channel menu. Option buttons, the "Testsignal" boxes, the log-folder
// "Browse" buttons and the menu act on the shared data at once; everything
// else only with OK, which then saves every setting.
class frmSetup : public QDialog {
    Q_OBJECT
public:
    // The controls of one sensor row of the settings tab.
    struct row_controls {
        QLabel* caption;
        QComboBox* Select_com;
        QLineEdit* Text_alm1;
        QLineEdit* Text_alm2;
        QLineEdit* Text_sensor_loc;
        QLineEdit* Text_type_code;
        QLineEdit* Text_logfile_path;
        QPushButton* cmd_browse_path;
        QCheckBox* Check_tst;
    };

    // The controls of one sensor's parameter tab.
    struct param_tab_controls {
        QGroupBox* Frame_sensor;
        std::array<QLineEdit*, kParamFields.size()> fields; // in the order of kParamFields
        std::array<QLineEdit*, kMaxCylinders> Text_firing_order;
        std::array<QLineEdit*, kMaxCylinders> Text_firing_angle;
        std::array<QLabel*, kMaxCylinders> lbl_firing_order;
        std::array<QLabel*, kMaxCylinders> lbl_firing_angle;
        QLineEdit* box(const char* name) const; // a field box by its name
    };

    // Form_Load: fills every tab from the shared data.
    explicit frmSetup(setup_deps deps, QWidget* owner = nullptr);

    void refresh_para();
    void setup_frame_commport();
    // Applies the settings tab and saves; false (after a box saying why) when a
    // text cannot be saved or the settings file could not be written: then
    // nothing is applied.
    [[nodiscard]] bool save_parameter();

    // handlers
    void scroll_max_commport_Change(int value);
    // False when the list names a port beyond the 16-bit range: refused with a box.
    bool Select_com_Validate(int row);
    void Check_tst_Click(int row);
    void cmd_browse_path_Click(int row);
    void cmd_browse_evtpath_Click();
    void Opt_event_Click(int index);
    void Opt_diffmode_Click(int index);
    void Cmd_ok_Click();
    void cmd_Refresh_Click();
    void XY_Chart_Click(int item); // index into kChartChannelSwitches

    // the window-level values
    std::int16_t num_sensors() const { return num_sensors_; }
    std::int16_t sel_comport(int row) const { return sel_comport_.at(row); }

    QTabWidget* SSTab() const { return SSTab_; }
    QGroupBox* frame_comport() const { return frame_comport_; }
    QLineEdit* Text_num_sensors() const { return Text_num_sensors_; }
    up_down* scroll_max_commport() const { return scroll_max_commport_; }
    QRadioButton* Opt_event(int index) const { return Opt_event_.at(index); }
    QRadioButton* Opt_diffmode(int index) const { return Opt_diffmode_.at(index); }
    QLineEdit* Text_evtlogfile_path() const { return Text_evtlogfile_path_; }
    QPushButton* cmd_browse_evtpath() const { return cmd_browse_evtpath_; }
    QCheckBox* Check_autostart() const { return Check_autostart_; }
    const row_controls& row(int i) const { return rows_.at(i); }
    const param_tab_controls& param_tab(int i) const { return tabs_.at(i); }
    QPushButton* Cmd_ok() const { return Cmd_ok_; }
    QPushButton* cmd_Refresh() const { return cmd_Refresh_; }
    QPushButton* cmd_cancel() const { return cmd_cancel_; }
    QMenu* XY_Chart() const { return XY_Chart_; }
    QAction* XY_Chart_item(int item) const { return XY_Chart_items_.at(item); }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void done(int result) override;

private:
    QWidget* build_settings_tab();
    QWidget* build_param_tab(int sensor);
    void build_menu(QMenuBar* bar);
    void fill_param_tab(int sensor);
    void show_port(int row, std::int16_t port);
    bool commit_focused_port_list();
    void set_row_enabled(int row, bool enabled);
    bool picked_path_fits(const QString& path);

    setup_deps d_;
    std::int16_t num_sensors_ = 0;
    std::array<std::int16_t, kSensorCount> sel_comport_{};
    std::array<bool, kSensorCount> shown_{}; // rows filled since the dialog loaded: OK takes only these
    bool closing_ = false;

    QTabWidget* SSTab_ = nullptr;
    QGroupBox* frame_comport_ = nullptr;
    QLineEdit* Text_num_sensors_ = nullptr;
    up_down* scroll_max_commport_ = nullptr;
    std::array<QRadioButton*, 2> Opt_event_{};
    std::array<QRadioButton*, 2> Opt_diffmode_{};
    QButtonGroup* event_group_ = nullptr;
    QButtonGroup* diffmode_group_ = nullptr;
    QLineEdit* Text_evtlogfile_path_ = nullptr;
    QPushButton* cmd_browse_evtpath_ = nullptr;
    QCheckBox* Check_autostart_ = nullptr;
    std::array<row_controls, kSensorCount> rows_{};
    std::array<param_tab_controls, kSensorCount> tabs_{};
    QPushButton* Cmd_ok_ = nullptr;
    QPushButton* cmd_Refresh_ = nullptr;
    QPushButton* cmd_cancel_ = nullptr;
    QMenuBar* menu_bar_ = nullptr;
    QMenu* XY_Chart_ = nullptr;
    std::array<QAction*, std::size(kChartChannelSwitches)> XY_Chart_items_{};
};

// main_window.edit_setup: loads the dialog, runs it modally and unloads it.
void show_frmSetup(setup_deps deps, QWidget* owner);

} // namespace vesk
