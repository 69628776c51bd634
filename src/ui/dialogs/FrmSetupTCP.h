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

struct FrmSetupTCP_deps {
    model& m;
    settings_store& settings;
    modbus_client& client;
    modbus_connection& link; // the client as a save drives it
    manual_panel& panel;
    message_box& box;
    interval_timer& Timer_TCP; // the Modbus cycle timer: its period and its start
};

// The Modbus TCP settings window: the server address and port, the register
// base, the switches of automatic transmission and of the block groups, the
// refresh rate, the link status and the manual panel of 123 registers. Not
// modal; its close box is refused and "close" only hides it, so the client it
// shows keeps working. Constructing it is loading it; for as long as it lives
// it shows the client's status and the manual panel, and its address and port
// boxes say where the client connects.
class FrmSetupTCP : public QWidget, public manual_panel_view {
    Q_OBJECT
public:
    static QString caption() { return QStringLiteral("Setup data transmission over Modbus TCP/IP"); }

    explicit FrmSetupTCP(FrmSetupTCP_deps deps, QWidget* owner = nullptr);
    ~FrmSetupTCP() override;

    // Shows it without making it modal, in front, centred on its owner the first time.
    void present();

    // The check boxes of automatic connection and of the three block groups
    // (Check1 to Check4 in the original form).
    void auto_connection_Click();
    void linear_data_Click();
    void differential_data_Click();
    void system_status_Click();
    void Cmd_read_R_Click();
    void Cmd_write_R_Click();
    void Cmd_save_Click();
    void Cmd_close_Click();
    void slow_Click();
    void medium_Click();
    void fast_Click();
    void Reg_content_Click();
    // reason 0: the operator closes the window; 1: the program does; 2 to 5 the
    // other reasons a window can be closed. True cancels the close.
    bool Form_QueryUnload(int reason);

    // The client's status on its colour: green for a success, yellow for a
    // lock or a request still pending, red for the rest.
    void show_status(modbus_status status, const QString& text);

    // manual_panel_view
    void show_sendbase(const QString& text) override;
    void show_regnumber(const QString& text) override;
    void show_register(int k, const QString& text) override;

    // controls, for the tests
    QLineEdit* Txt_IPadr() const { return Txt_IPadr_; }
    QLineEdit* Txt_IPport() const { return Txt_IPport_; }
    QLineEdit* Txt_regbase() const { return Txt_regbase_; }
    QLineEdit* Txt_regnumber() const { return Txt_regnumber_; }
    QLineEdit* Txt_sendbase() const { return Txt_sendbase_; }
    QLineEdit* register_box(int k) const { return register_boxes_.at(static_cast<std::size_t>(k)); }
    QLineEdit* status_field() const { return status_field_; }
    QCheckBox* auto_connection_check() const { return auto_connection_check_; }
    QCheckBox* linear_data_check() const { return linear_data_check_; }
    QCheckBox* differential_data_check() const { return differential_data_check_; }
    QCheckBox* system_status_check() const { return system_status_check_; }
    QGroupBox* IP_Test_Frame() const { return IP_Test_Frame_; }
    QWidget* Image_TCP() const { return Image_TCP_; }
    QPushButton* Cmd_read_R() const { return Cmd_read_R_; }
    QPushButton* Cmd_write_R() const { return Cmd_write_R_; }
    QPushButton* Connect() const { return Connect_; }
    QPushButton* cmd_discon() const { return cmd_discon_; }
    QPushButton* Cmd_save() const { return Cmd_save_; }
    QPushButton* Cmd_close() const { return Cmd_close_; }
    QAction* Reg_content() const { return Reg_content_; }
    QAction* res_con() const { return res_con_; }
    QAction* refresh_item(int option) const { return refresh_.at(static_cast<std::size_t>(option)); }

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void build_controls();
    void build_menus();
    void connect_boxes();
    void aim_client();
    void Form_Load();
    void manual_panel_rule();
    void refresh_Click(int option);
    void show_register_view(bool panel);
    // The box that names the settings file which did not take `what`.
    void report_not_saved(const QString& what);
    modbus_edits edits() const;

    FrmSetupTCP_deps d_;
    bool centred_ = false;

    QGroupBox* IP_Test_Frame_ = nullptr;
    std::array<QLineEdit*, kRegisterBoxes> register_boxes_{}; // Text4 in the original form
    QLineEdit* Txt_sendbase_ = nullptr;
    QLineEdit* Txt_regnumber_ = nullptr;
    QPushButton* Cmd_read_R_ = nullptr;
    QPushButton* Cmd_write_R_ = nullptr;
    QPushButton* Connect_ = nullptr;
    QPushButton* cmd_discon_ = nullptr;
    QWidget* Image_TCP_ = nullptr;
    QLineEdit* Txt_IPadr_ = nullptr;
    QLineEdit* Txt_IPport_ = nullptr;
    QLineEdit* Txt_regbase_ = nullptr;
    QLineEdit* status_field_ = nullptr;            // Text5 in the original form
    QCheckBox* auto_connection_check_ = nullptr;   // Check1, IPAutoC
    QCheckBox* linear_data_check_ = nullptr;       // Check2, IPenaTRS
    QCheckBox* differential_data_check_ = nullptr; // Check3, IPpolar
    QCheckBox* system_status_check_ = nullptr;     // Check4, IPsysstat
    QPushButton* Cmd_save_ = nullptr;
    QPushButton* Cmd_close_ = nullptr;
    QAction* Reg_content_ = nullptr;
    QAction* res_con_ = nullptr;
    std::array<QAction*, 3> refresh_{};
};

} // namespace vesk
