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
    const model& m;
    settings_data& values; // the settings the dialog changes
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
class setup_dialog : public QDialog {
    Q_OBJECT
public:
    // The controls of one sensor row of the settings tab.
    struct row_controls {
        QLabel* caption;
        QComboBox* port_list;
        QLineEdit* alarm_relay1_edit;
        QLineEdit* alarm_relay2_edit;
        QLineEdit* location_edit;
        QLineEdit* type_code_edit;
        QLineEdit* log_path_edit;
        QPushButton* log_path_button;
        QCheckBox* test_signal_check;
    };

    // The controls of one sensor's parameter tab.
    struct param_tab_controls {
        QGroupBox* sensor_frame;
        std::array<QLineEdit*, kParamFields.size()> fields; // in the order of kParamFields
        std::array<QLineEdit*, kMaxCylinders> firing_order_edits;
        std::array<QLineEdit*, kMaxCylinders> firing_angle_edits;
        std::array<QLabel*, kMaxCylinders> firing_order_labels;
        std::array<QLabel*, kMaxCylinders> firing_angle_labels;
        QLineEdit* box(const char* name) const; // a field box by its name
    };

    // Fills every tab from the shared data.
    explicit setup_dialog(setup_deps deps, QWidget* owner = nullptr);

    void refresh_parameters();
    void fill_settings_tab();
    // Applies the settings tab and saves; false (after a box saying why) when a
    // text cannot be saved or the settings file could not be written: then
    // nothing is applied.
    [[nodiscard]] bool save_settings();

    // handlers
    void set_sensor_count(int value);
    // False when the list names a port beyond the 16-bit range: refused with a box.
    bool commit_port_list(int row);
    void set_test_signal_visible(int row);
    void browse_log_path(int row);
    void browse_event_path();
    void choose_event_file_mode(int index);
    void choose_difference_order(int index);
    void apply_and_close();
    void refresh();
    void toggle_chart_channel(int item); // index into kChartChannelSwitches

    // the window-level values
    std::int16_t num_sensors() const { return num_sensors_; }
    std::int16_t sel_comport(int row) const { return sel_comport_.at(row); }

    QTabWidget* tab_widget() const { return tab_widget_; }
    QGroupBox* settings_frame() const { return settings_frame_; }
    QLineEdit* sensor_count_edit() const { return sensor_count_edit_; }
    up_down* sensor_count_arrows() const { return sensor_count_arrows_; }
    QRadioButton* event_file_option(int index) const { return event_file_options_.at(index); }
    QRadioButton* difference_order_option(int index) const { return difference_order_options_.at(index); }
    QLineEdit* event_path_edit() const { return event_path_edit_; }
    QPushButton* event_path_button() const { return event_path_button_; }
    QCheckBox* autostart_check() const { return autostart_check_; }
    const row_controls& row(int i) const { return rows_.at(i); }
    const param_tab_controls& param_tab(int i) const { return tabs_.at(i); }
    QPushButton* ok_button() const { return ok_button_; }
    QPushButton* refresh_button() const { return refresh_button_; }
    QPushButton* cancel_button() const { return cancel_button_; }
    QMenu* chart_menu() const { return chart_menu_; }
    QAction* chart_menu_item(int item) const { return chart_menu_items_.at(item); }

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

    QTabWidget* tab_widget_ = nullptr;
    QGroupBox* settings_frame_ = nullptr;
    QLineEdit* sensor_count_edit_ = nullptr;
    up_down* sensor_count_arrows_ = nullptr;
    std::array<QRadioButton*, 2> event_file_options_{};
    std::array<QRadioButton*, 2> difference_order_options_{};
    QButtonGroup* event_group_ = nullptr;
    QButtonGroup* difference_order_group_ = nullptr;
    QLineEdit* event_path_edit_ = nullptr;
    QPushButton* event_path_button_ = nullptr;
    QCheckBox* autostart_check_ = nullptr;
    std::array<row_controls, kSensorCount> rows_{};
    std::array<param_tab_controls, kSensorCount> tabs_{};
    QPushButton* ok_button_ = nullptr;
    QPushButton* refresh_button_ = nullptr;
    QPushButton* cancel_button_ = nullptr;
    QMenuBar* menu_bar_ = nullptr;
    QMenu* chart_menu_ = nullptr;
    std::array<QAction*, std::size(kChartChannelSwitches)> chart_menu_items_{};
};

// main_window.edit_setup: loads the dialog, runs it modally and unloads it.
void show_setup_dialog(setup_deps deps, QWidget* owner);

} // namespace vesk
