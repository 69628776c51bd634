/*
 * Declares the main window and the bundle of services it is built from. mainfrm_deps carries
 * references to the model, settings, clock, message boxes, screen and sound, plus the working
 * folder, the device folder and the program-ending callback. mainfrm implements every hook
 * interface its logic modules call back through, so each module reaches the screen only through
 * the window. The modules are members, built in declaration order after the widgets' pointer
 * fields. After construction Form_Load runs the start-up, and every close request goes through
 * closeEvent into Form_QueryUnload.
 */
#pragma once

#include "acquisition/channel_control.h"
#include "acquisition/channel_links.h"
#include "acquisition/channel_records.h"
#include "acquisition/channel_view.h"
#include "acquisition/decoder_hooks.h"
#include "acquisition/evaluator_commands.h"
#include "acquisition/frame_decoder.h"
#include "acquisition/frame_receiver.h"
#include "acquisition/link_hooks.h"
#include "acquisition/link_watchdog.h"
#include "acquisition/port_control.h"
#include "acquisition/status_evaluation.h"
#include "acquisition/status_hooks.h"
#include "core/model.h"
#include "core/settings_store.h"
#include "core/settings_view.h"
#include "platform/clock.h"
#include "platform/interval_timer.h"
#include "platform/message_box.h"
#include "platform/port_map.h"
#include "platform/sound.h"
#include "core/chart_look.h"
#include "recording/event_file.h"
#include "recording/log_writer.h"
#include "ui/dialogs/alarm_dialog_hooks.h"
#include "ui/dialogs/alert_presenter.h"
#include "ui/dialogs/stop_dialog.h"
#include "ui/logic/live_display.h"
#include "ui/logic/main_layout.h"
#include "ui/logic/no_profile_consumers.h"
#include "ui/logic/polar_plots.h"
#include "ui/logic/polar_profiles.h"
#include "ui/main/screen_size.h"
#include "ui/main/sensor_panel.h"
#include "ui/logic/view_options.h"
#include "ui/logic/view_options_view.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <functional>
#include <memory>

// Forward declarations are enough here because the window holds only pointers to these widgets.
class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;

namespace vesk {

class logo_frame;

// What the main window is built on. end_program ends the process at once
// (no other window's close handling, nothing saved); tests record it instead.
struct mainfrm_deps {
    // This and the other reference members bind to objects the caller keeps, so those objects must
    // outlive the window built from them.
    model& m;
    settings_store& settings;
    const clock& clk;
    message_box& boxes;
    const screen_size& screen;
    sound& snd;
    QString working_folder;  // holds ports/ and the alarm sound
    // Defaults to /dev when the caller sets nothing else.
    QString dev_folder = QStringLiteral("/dev");
    // Must hold a callable: the close handling and the cancelled start-up call it without checking
    // it first.
    std::function<void()> end_program;
};

// The main window: four sensor panels, the logo and time-resolution frames,
// the event lines, the status bar and the menus. It is the screen side of
// every logic module and wires them together: receiver -> decoder -> logs,
// polar plots and status evaluation; channel control -> ports, watchdogs,
// logs, all-events file and stop gate; chart timer -> live display.
class mainfrm final : public QMainWindow,
                      public settings_view,
                      public decoder_hooks,
                      public link_hooks,
                      public status_hooks,
                      public alarm_dialog_hooks,
                      public channel_links,
                      public channel_records,
                      public channel_view,
                      public view_options_view,
                      public polar_plots,
                      public chart_properties {
    Q_OBJECT
public:
    // Set as the window title at the end of a successful Form_Load; the leading space is part of
    // the text.
    static inline const QString kTitle = QStringLiteral(" Orlane / Vesk Data Logger  Version 2.10_4");
    // screen_check passes only when both the width and the height reach these values. For example,
    // 1280 x 1024 passes, while 1920 x 900 fails on its height.
    static constexpr int kMinScreenWidth = 1272;
    static constexpr int kMinScreenHeight = 937;

    // Takes the deps by value. The start-up steps that read the settings live in Form_Load.
    explicit mainfrm(mainfrm_deps deps, QWidget* parent = nullptr);
    ~mainfrm() override;

    // The start-up; false when it ended the program (screen warning cancelled).
    bool Form_Load();
    // The close handling; cancel keeps the window open.
    void Form_QueryUnload(bool& cancel);
    void Form_Resize();
    void cmd_zoom_xy_Click(int i);

    // menu handlers
    void startstop_Click() { channels_.startstop_Click(); }
    // Forwards to channel_control, as startstop_Click does, so the menu and the autostart share
    // one path.
    void start_channel_Click(int index) { channels_.start_channel_Click(index); }
    void setup_passwd_Click();
    void Lbl_alminhibit_DblClick(int index);

    // what tests and the program look at
    sensor_panel& panel(int i) { return *panels_.at(i); }
    const main_geometry& layout_geometry() const { return geom_; }
    QWidget* client_area() const { return canvas_; }
    // Returns a copy of the text exactly as written, CR LF pairs included.
    QString status_text() const { return status_text_; }
    QString status_panel_text() const;
    QAction* menu_item(const QString& name) const;
    // Also bounds-checked through at(). Its entry is hidden for panels beyond the configured
    // sensor count.
    QAction* start_channel_item(int i) const { return start_channel_.at(i); }
    QRadioButton* opt_res(int i) const { return opt_res_.at(i); }
    QPlainTextEdit* Text_status() const { return Text_status_; }
    logo_frame* Frame1() const { return Frame1_; }
    QGroupBox* frame_resolution() const { return frame_resolution_; }
    QStatusBar* StatusBar() const { return StatusBar_; }
    // Its interval and enabled state are set by start_modbus_cycle at the end of the start-up.
    const interval_timer& Timer_TCP() const { return Timer_TCP_; }
    channel_control& channels() { return channels_; }
    FrmAbort& stop_gate() { return abort_; }
    alert_presenter& alerts() { return alerts_; }
    const log_writer& logs() const { return logs_; }
    port_control& ports() { return ports_; }

    // settings_view
    void set_time_span_captions(const QStringList& captions) override;
    void select_time_span(int option) override;
    void set_stop_password(const QString& stored) override;

    // decoder_hooks
    void write_log_record(int sensor, const QString& kind) override;
    void write_log_note(int sensor, const QString& text) override;
    void createlog(int sensor) override;
    void disp_thermosignal(int sensor) override;
    void disp_angle_acc(int sensor) override;
    void eval_sensor_status(int sensor) override;
    void clear_status_panel() override;
    void set_speed_gauge_first_section_end(int sensor, double end) override;
    void set_speed_gauge_second_section_end(int sensor, double end) override;
    void set_speed_gauge_range(int sensor, double maximum, int major_ticks) override;

    // link_hooks (append_status_text, write_log_comment, write_event and
    // eval_sensor_status serve every interface that has them)
    void set_status_panel_text(const QString& text) override;
    void hide_polar_channels(int sensor) override;
    void zero_value_displays(int sensor) override;
    void status_leds_off(int sensor) override;
    void append_status_text(const QString& line) override;
    void write_log_comment(int sensor, const QString& text) override;
    void write_event(const QString& text) override;

    // status_hooks
    int status_text_length() const override;
    void keep_status_text_tail(int chars) override;
    void status_caret_to_end() override;
    void set_led_alarm(int sensor, bool on) override;
    void set_led_prealarm(int sensor, bool on) override;
    void set_led_ready(int sensor, bool on) override;
    void show_inhibit_display(int sensor, const QString& time_left) override;
    void show_relay_names(int sensor) override;
    // These three have empty bodies, so a status evaluation that calls them changes nothing in
    // this window.
    void hide_frmbarpic() override {}
    void hide_Frmbarpic2() override {}
    void hide_frmdetailedpic() override {}
    void show_alarm_window() override;
    void show_alarm_row(int sensor) override;
    void set_alarm_row_text(int sensor, const QString& text) override;

    // channel_links
    int open_comport(int sensor, int port) override;
    void close_comport(int sensor) override;
    void start_timeout_timer(int sensor) override;
    void stop_timeout_timer(int sensor) override;

    // channel_records
    void closelog(int sensor) override;

    // channel_view
    void set_startstop_caption(const QString& caption) override;
    void set_start_channel_caption(int sensor, const QString& caption) override;
    // Gives channel control the answer to whether a running channel may be stopped.
    bool confirm_stop() override;

    // view_options_view
    bool chart_paused(int chart) const override;
    void set_chart_paused(int chart, bool on) override;
    QString time_span_caption(int option) const override;
    void set_chart_time_axis(int chart, double min_days, double max_days) override;
    void set_thermo_look(int panel, const thermo_look& look) override;

    // polar_plots
    void clear_channel(int sensor, int channel) override;
    void add_point(int sensor, int channel, double x, double y) override;
    void set_channel_visible(int sensor, int channel, bool visible) override;
    void set_axes(int sensor, double min, double span) override;

    // chart_properties
    strip_chart_look chart_look(int sensor) const override;

protected:
    // Ignores the request while the stop dialog is open. Otherwise it hands the request to
    // Form_QueryUnload and accepts or ignores the event on its cancel flag.
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build_client_area();
    void build_menus();
    void connect_modules();
    void apply_geometry();
    // Accepts 0 to kSensorCount - 1. For example, -1 and kSensorCount both give false.
    bool valid_sensor(int sensor) const { return sensor >= 0 && sensor < kSensorCount; }

    // start-up steps
    bool screen_check();
    // Resets every sensor's evaluation mode, readies the plots of the configured sensors, hides
    // switched-off chart traces, and then darkens the panels that are not configured.
    void prepare_panels();
    void prepare_configured_panel(int i);
    void prepare_unconfigured_panel(int i);
    void hide_switched_off_channels();
    void start_modbus_cycle();
    void write_program_started();

    model& m_;
    settings_store& settings_;
    const clock& clk_;
    message_box& boxes_;
    const screen_size& screen_;
    sound& sound_;
    QString working_folder_;
    std::function<void()> end_program_;

    // client area
    QWidget* canvas_ = nullptr;
    // Owned by the window; panel(i) dereferences these, so each one must exist before that call.
    std::array<std::unique_ptr<sensor_panel>, kSensorCount> panels_;
    logo_frame* Frame1_ = nullptr;
    QGroupBox* frame_resolution_ = nullptr;
    std::array<QRadioButton*, kSensorCount> opt_res_{};
    std::array<QLabel*, kSensorCount> Lbl_opt_res_{};
    QPlainTextEdit* Text_status_ = nullptr;
    QStatusBar* StatusBar_ = nullptr;
    QLabel* status_panel_ = nullptr;
    // Starts as the design geometry until something replaces it.
    main_geometry geom_ = design_geometry();
    QString status_text_;  // as written, CR LF included

    // menus
    QAction* prt_ = nullptr;
    QAction* Quit_ = nullptr;
    QAction* setup_ = nullptr;
    QAction* setup_scale_ = nullptr;
    QAction* setup_passwd_ = nullptr;
    QAction* setup_tcp_ = nullptr;
    QAction* startstop_ = nullptr;
    std::array<QAction*, kSensorCount> start_channel_{};
    QAction* about_ = nullptr;

    // the modules
    port_map port_map_;
    port_control ports_;
    link_watchdog watchdog_;
    frame_receiver receiver_;
    frame_decoder decoder_;
    log_writer logs_;
    event_file events_;
    status_evaluation status_;
    no_profile_consumers consumers_;
    polar_profiles polar_;
    evaluator_commands commands_;
    FrmAbort abort_;
    channel_control channels_;
    view_options options_;
    std::unique_ptr<live_display> display_;
    alert_presenter alerts_;
    // Ticks at an interval from m_.IPRefresh and is switched off unless m_.IPAutoC is 1.
    interval_timer Timer_TCP_;
};

} // namespace vesk
