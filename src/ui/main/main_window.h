#pragma once

#include "acquisition/channel_view.h"
#include "acquisition/gauge_sink.h"
#include "acquisition/link_view.h"
#include "acquisition/status_view.h"
#include "core/chart_look.h"
#include "core/event_sink.h"
#include "core/program_version.h"
#include "core/sensor_rec.h"
#include "core/settings_view.h"
#include "ui/dialogs/stop_gate.h"
#include "ui/logic/main_layout.h"
#include "ui/logic/panel_display.h"
#include "ui/logic/polar_plots.h"
#include "ui/logic/setup_view.h"
#include "ui/logic/status_text.h"
#include "ui/logic/view_options_view.h"
#include "ui/main/sensor_panel.h"

#include <QMainWindow>
#include <QString>

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
class QStatusBar;

namespace vesk {

struct model;
class clock;
class close_handling;
class logo_frame;
class message_box;
class printer_chooser;

// The main window: four sensor panels, the logo and time-resolution frames,
// the event lines, the status bar, the menus and the stop dialog. It is the
// screen, nothing more: the logic modules reach it through the narrow views
// it implements, and what the operator asks for (a menu item, a click, a
// double-click) goes out as a signal named after what it asks for, which the
// program (app/program.h) connects to the module or window opener behind it.
class main_window final : public QMainWindow,
                          public settings_view,
                          public status_lines,
                          public gauge_sink,
                          public link_view,
                          public status_view,
                          public channel_view,
                          public view_options_view,
                          public polar_plots,
                          public chart_properties,
                          public setup_view {
    Q_OBJECT
public:
    static inline const QString kTitle =
        QStringLiteral(" ") + product_name() + QStringLiteral("  ") + program_version();

    // stop_check: how the stop gate compares an entry with the stored password.
    main_window(const clock& clk, close_handling& closing, password_check stop_check = {}, QWidget* parent = nullptr);
    ~main_window() override;

    // The start-up's part on the screen: the panels as the settings have them.
    void prepare_panels(const model& m);
    void relayout();
    void toggle_chart_zoom(int i);
    // The strip chart of sensor index 0..3 on a printer the operator picks.
    bool printplot(int index, const QString& location, printer_chooser& chooser, message_box& box);

    // What the live display feeds.
    std::array<panel_display*, kSensorCount> panel_displays();

    // what tests and the program look at
    const sensor_panel& panel(int i) const { return *panels_.at(i); }
    QWidget* client_area() const { return canvas_; }
    QString status_text() const { return status_text_.text(); }
    QAction* menu_item(const QString& name) const;
    QAction* start_channel_item(int i) const { return start_channel_items_.at(i); }
    QRadioButton* time_span_option(int i) const { return time_span_options_.at(i); }
    QPlainTextEdit* event_lines_edit() const { return event_lines_edit_; }
    logo_frame* logo() const { return logo_; } // Frame1
    QGroupBox* frame_resolution() const { return frame_resolution_; }
    QStatusBar* status_bar() const { return status_bar_; }

    // settings_view
    void set_time_span_captions(const QStringList& captions) override;
    void select_time_span(int option) override;
    void set_stop_password(const QString& stored) override;

    // status_lines
    void append_status_text(const QString& line) override;
    void cap_status_text() override;
    void status_caret_to_end() override;

    // gauge_sink
    void clear_status_panel() override;
    void set_speed_gauge_first_section_end(int sensor, double end) override;
    void set_speed_gauge_second_section_end(int sensor, double end) override;
    void set_speed_gauge_range(int sensor, double maximum, int major_ticks) override;

    // link_view (the status bar's text also serves setup_view and channel_view)
    void set_status_panel_text(const QString& text) override;
    void hide_polar_channels(int sensor) override;
    void zero_value_displays(int sensor) override;
    void status_leds_off(int sensor) override;

    // status_view
    void set_led_alarm(int sensor, bool on) override;
    void set_led_prealarm(int sensor, bool on) override;
    void set_led_ready(int sensor, bool on) override;
    void show_inhibit_display(int sensor, const QString& time_left) override;
    void show_relay_names(int sensor) override;

    // channel_view (the stop dialog also serves the close handling)
    void set_startstop_caption(const QString& caption) override;
    void set_start_channel_caption(int sensor, const QString& caption) override;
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

    // setup_view
    void set_start_channel_visible(int sensor, bool visible) override;
    void set_relay_labels(int sensor, const QString& almrel1, const QString& almrel2) override;
    void set_strip_chart_channel_visible(int sensor, chart_channel channel, bool visible) override;

signals:
    // The operator's requests, named as the methods that serve them.
    void start_or_stop_logging();
    void start_or_stop_channel(int index);
    void change_stop_password();
    void show_modbus_window();
    void restart_alarm_inhibit(int index);
    void pause_or_resume_chart(int chart);
    void switch_thermo_look(int panel); // Label4_DblClick
    void choose_time_span(int option);
    void edit_setup();
    void edit_scales();
    void show_about();
    void show_software_info();
    void show_status_text();
    void print_chart();
    void open_speed_bar_window(int index);
    void open_thermo_bar_window(int index);
    void open_detail_diagram_window(int index);

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void build_client_area(const clock& clk);
    void build_menus();
    void connect_gestures();
    void apply_geometry();
    bool valid_sensor(int sensor) const { return sensor >= 0 && sensor < kSensorCount; }

    close_handling& closing_;

    // client area
    QWidget* canvas_ = nullptr;
    std::array<std::unique_ptr<sensor_panel>, kSensorCount> panels_;
    logo_frame* logo_ = nullptr;
    QGroupBox* frame_resolution_ = nullptr;
    std::array<QRadioButton*, kSensorCount> time_span_options_{};
    std::array<QLabel*, kSensorCount> time_span_labels_{};
    QPlainTextEdit* event_lines_edit_ = nullptr;
    QStatusBar* status_bar_ = nullptr;
    QLabel* status_panel_ = nullptr;
    main_geometry geom_ = design_geometry();
    vesk::status_text status_text_;

    // menus
    QAction* print_item_ = nullptr;
    QAction* exit_item_ = nullptr;
    QAction* setup_item_ = nullptr;
    QAction* scale_item_ = nullptr;
    QAction* password_item_ = nullptr;
    QAction* modbus_item_ = nullptr;
    QAction* start_stop_item_ = nullptr;
    std::array<QAction*, kSensorCount> start_channel_items_{};
    QAction* about_item_ = nullptr;

    stop_gate abort_;
};

} // namespace vesk
