#pragma once

#include "core/model.h"
#include "core/settings_store.h"
#include "modbus/modbus_client.h"
#include "platform/interval_timer.h"
#include "platform/message_box.h"
#include "ui/logic/manual_panel.h"
#include "ui/logic/modbus_setup_rules.h"

#include <QWidget>

#include <array>

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vesk {

// Why a window is asked to close, numbered as the closing texts are.
enum class close_reason {
    operator_closes = 0,     // close box or window menu
    program_closes = 1,      // closed from code
    session_ends = 2,        // the desktop session ends
    task_manager_closes = 3, // a task manager ends the program
    main_window_closes = 4,  // the window of which it is a child closes
    owner_closes = 5,        // the window that owns it closes
};

struct modbus_window_deps {
    settings_data& m;
    settings_store& settings;
    modbus_client& client;
    modbus_connection& link; // the client as a save drives it
    manual_panel& panel;
    message_box& box;
    interval_timer& cycle_timer; // the Modbus cycle timer: its period and its start
};

// The Modbus TCP settings window: the server address and port, the register
// base, the switches of automatic transmission and of the block groups, the
// refresh rate, the link status and the manual panel of 123 registers. Not
// modal; its close box is refused and "close" only hides it, so the client it
// shows keeps working. Constructing it is loading it; for as long as it lives
// it shows the client's status and the manual panel, and its address and port
// boxes say where the client connects.
class modbus_window : public QWidget, public manual_panel_view {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Setup data transmission over Modbus TCP/IP"); }

    explicit modbus_window(modbus_window_deps deps, QWidget* owner = nullptr);
    ~modbus_window() override;

    // Shows it without making it modal, in front, centred on its owner the first time.
    void present();

    // The check boxes of automatic connection and of the three block groups
    // (Check1 to Check4 in the original form).
    void set_auto_connection();
    void set_linear_data();
    void set_differential_data();
    void set_system_status();
    void read_registers();
    void write_registers();
    void save_settings();
    void hide_window();
    void choose_slow_refresh();
    void choose_medium_refresh();
    void choose_fast_refresh();
    void switch_register_view();
    // Shows why the window is closing; true cancels the close.
    bool query_close(close_reason reason);

    // The client's status on its colour: green for a success, yellow for a
    // lock or a request still pending, red for the rest.
    void show_status(modbus_status status, const QString& text);

    // manual_panel_view
    void show_sendbase(const QString& text) override;
    void show_regnumber(const QString& text) override;
    void show_register(int k, const QString& text) override;

    // controls, for the tests
    QLineEdit* ip_address_edit() const { return ip_address_edit_; }
    QLineEdit* ip_port_edit() const { return ip_port_edit_; }
    QLineEdit* register_base_edit() const { return register_base_edit_; }
    QLineEdit* register_count_edit() const { return register_count_edit_; }
    QLineEdit* start_register_edit() const { return start_register_edit_; }
    QLineEdit* register_box(int k) const { return register_boxes_.at(static_cast<std::size_t>(k)); }
    QLineEdit* status_field() const { return status_field_; }
    QCheckBox* auto_connection_check() const { return auto_connection_check_; }
    QCheckBox* linear_data_check() const { return linear_data_check_; }
    QCheckBox* differential_data_check() const { return differential_data_check_; }
    QCheckBox* system_status_check() const { return system_status_check_; }
    QGroupBox* manual_panel_frame() const { return manual_panel_frame_; }
    QWidget* system_picture() const { return system_picture_; }
    QPushButton* read_button() const { return read_button_; }
    QPushButton* write_button() const { return write_button_; }
    QPushButton* connect_button() const { return connect_button_; }
    QPushButton* disconnect_button() const { return disconnect_button_; }
    QPushButton* save_button() const { return save_button_; }
    QPushButton* close_button() const { return close_button_; }
    QAction* register_view_action() const { return register_view_action_; }
    QAction* reset_connection_action() const { return reset_connection_action_; }
    QAction* refresh_item(int option) const { return refresh_.at(static_cast<std::size_t>(option)); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void build_controls();
    void build_menus();
    void connect_boxes();
    void aim_client();
    void fill_from_settings();
    void manual_panel_rule();
    void choose_refresh(int option);
    void show_register_view(bool panel);
    // The box that names the settings file which did not take `what`.
    void report_not_saved(const QString& what);
    modbus_edits edits() const;

    modbus_window_deps d_;
    bool centred_ = false;

    QGroupBox* manual_panel_frame_ = nullptr;
    std::array<QLineEdit*, kRegisterBoxes> register_boxes_{}; // Text4 in the original form
    QLineEdit* start_register_edit_ = nullptr;
    QLineEdit* register_count_edit_ = nullptr;
    QPushButton* read_button_ = nullptr;
    QPushButton* write_button_ = nullptr;
    QPushButton* connect_button_ = nullptr;
    QPushButton* disconnect_button_ = nullptr;
    QWidget* system_picture_ = nullptr;
    QLineEdit* ip_address_edit_ = nullptr;
    QLineEdit* ip_port_edit_ = nullptr;
    QLineEdit* register_base_edit_ = nullptr;
    QLineEdit* status_field_ = nullptr;            // Text5 in the original form
    QCheckBox* auto_connection_check_ = nullptr;   // Check1, IPAutoC
    QCheckBox* linear_data_check_ = nullptr;       // Check2, IPenaTRS
    QCheckBox* differential_data_check_ = nullptr; // Check3, IPpolar
    QCheckBox* system_status_check_ = nullptr;     // Check4, IPsysstat
    QPushButton* save_button_ = nullptr;
    QPushButton* close_button_ = nullptr;
    QAction* register_view_action_ = nullptr;
    QAction* reset_connection_action_ = nullptr;
    std::array<QAction*, 3> refresh_{};
};

} // namespace vesk
