#include "app/program.h"

#include "app/program_log.h"
#include "platform/program_name.h"

#include <QDir>

namespace vesk {

namespace {

// The Modbus cycle timer runs at this interval until the start-up sets its own.
constexpr int kModbusCycleStartMs = 300;

// A stand-in the caller gives, else one of the machine's own made for it.
template <class Own, class Face>
Face& given_or_own(Face* given, std::unique_ptr<Own>& own)
{
    if (given)
        return *given;
    own = std::make_unique<Own>();
    return *own;
}

constexpr QLatin1String kSoftwareStopped("Vesk Data Logger software stopped !");

// For a working folder F this gives F/<program name>.ini.
QString settings_path(const QString& working_folder)
{
    return QDir(working_folder).filePath(program_name() + QStringLiteral(".ini"));
}

} // namespace

// Members are initialized in their declaration order, not in this list's order, so each reference
// handed on here must belong to a member declared earlier.
program::program(program_deps deps)
    : end_program_(std::move(deps.end_program))
    , clk_(given_or_own(deps.clk, own_clock_))
    , boxes_(given_or_own(deps.boxes, own_boxes_))
    , screen_(given_or_own(deps.screen, own_screen_))
    , sound_(given_or_own(deps.snd, own_sound_))
    , printers_(given_or_own(deps.printers, own_printers_))
    , settings_(settings_path(deps.working_folder))
    , window_(clk_, *this, deps.hashing.matches)
    , port_map_(deps.working_folder, deps.dev_folder)
    , ports_(m_, port_map_)
    , logs_(m_, log_requests_, settings_, clk_, window_)
    , later_boxes_(boxes_)
    , event_file_(m_, settings_, later_boxes_)
    , events_(window_, logs_, event_file_)
    , log_reports_(events_, window_, clk_)
    , detail_(m_, windows_, detail_modal_, &window_)
    , bars_(m_, m_, windows_, boxes_, &window_)
    , diagrams_(detail_, bars_)
    , alerts_(windows_, clk_, events_, sound_, diagrams_,
              QDir(deps.working_folder).filePath(QStringLiteral("ralarm_1.wav")), &window_)
    , status_(m_, clk_, events_, window_, alerts_)
    , cylinder_values_(m_, m_)
    , polar_(m_, m_, windows_, window_, {diagrams_, diagrams_, cylinder_values_})
    , decoder_(m_, m_, decoder_sinks{logs_, polar_, status_, window_}, log_requests_)
    , watchdog_(m_, window_, status_)
    , receiver_(m_, events_, status_, watchdog_, clk_)
    , commands_(m_, ports_)
    , channels_(m_, m_, ports_, watchdog_, logs_, log_requests_, window_, events_, boxes_, later_boxes_, clk_)
    , options_(m_, settings_, window_, boxes_)
    , display_(m_, window_.panel_displays())
    , openers_(m_, m_, windows_, settings_, clk_, boxes_, events_, commands_, window_, port_map_, window_, deps.hashing)
    , modbus_(m_, m_, settings_, boxes_, modbus_cycle_timer_, window_, deps.modbus_timing)
{
    if (own_boxes_)
        own_boxes_->set_owner(&window_);
    if (own_printers_)
        own_printers_->set_owner(&window_);
    // This wiring runs after every member exists, since its lambdas capture this and reach modules
    // from across the whole list.
    connect_modules();

    // Created running, as the window's design has it; the start-up sets it.
    modbus_cycle_timer_.set_interval(kModbusCycleStartMs);
    modbus_cycle_timer_.set_enabled(true);
}

program::~program() = default;

void program::connect_modules()
{
    // Each frame the receiver takes from the ports goes with its sensor index to the decoder,
    // which feeds the logs, the polar plot, the status evaluation and the window.
    receiver_.set_decoder([this](const QByteArray& frame, int sensor) { decoder_.parse_frame(frame, sensor); });
    receiver_.attach(ports_);
    // From here on, the log writer's failures and recoveries reach the operator through
    // log_report_router.
    logs_.set_reports(&log_reports_);
    // The charts redraw on the chart timer of channels_, which is separate from the Modbus cycle
    // timer.
    connect(&channels_.chart_timer(), &interval_timer::timeout, this, [this] { display_.update_charts(); });

    connect(&window_, &main_window::start_or_stop_logging, this, [this] { channels_.start_or_stop_logging(); });
    connect(&window_, &main_window::start_or_stop_channel, this, [this](int i) { channels_.start_or_stop_channel(i); });
    connect(&window_, &main_window::pause_or_resume_chart, this, [this](int i) { options_.pause_or_resume_chart(i); });
    connect(&window_, &main_window::switch_thermo_look, this, [this](int i) { options_.switch_thermo_look(i); });
    connect(&window_, &main_window::choose_time_span, this, [this](int i) { options_.choose_time_span(i); });
    connect(&window_, &main_window::change_stop_password, this, [this] {
        // The stored password is set on the window only once openers_ hands it back through this
        // callback.
        openers_.change_stop_password([this](const QString& stored) { window_.set_stop_password(stored); });
    });
    connect(&window_, &main_window::restart_alarm_inhibit, this, [this](int i) { openers_.restart_alarm_inhibit(i); });
    connect(&window_, &main_window::edit_setup, this, [this] { openers_.edit_setup(); });
    connect(&window_, &main_window::edit_scales, this, [this] {
        // The update period is applied right after edit_scales returns, so a changed period
        // reaches the display at once.
        openers_.edit_scales();
        display_.apply_update_period();
    });
    connect(&window_, &main_window::show_about, this, [this] { openers_.show_about(); });
    connect(&window_, &main_window::show_software_info, this, [this] { openers_.show_software_info(); });
    connect(&window_, &main_window::show_status_text, this,
            [this] { openers_.show_status_text([this] { return window_.status_text(); }); });
    connect(&window_, &main_window::open_speed_bar_window, this, [this](int i) { bars_.open_speed_bar_window(i); });
    connect(&window_, &main_window::open_thermo_bar_window, this, [this](int i) { bars_.open_thermo_bar_window(i); });
    connect(&window_, &main_window::open_detail_diagram_window, this,
            [this](int i) { detail_.open_detail_diagram_window(i); });
    connect(&window_, &main_window::print_chart, this, [this] {
        // Each sensor index that openers_ passes back is printed with that sensor's location,
        // through the program's printers and boxes.
        openers_.print_chart([this](int i) { window_.printplot(i, m_.sensor_setup[i].location, printers_, boxes_); });
    });
    connect(&window_, &main_window::show_modbus_window, this, [this] { modbus_.show_modbus_window(); });
    // Each tick sends one register block; the round decides which one.
    connect(&modbus_cycle_timer_, &interval_timer::timeout, this, [this] { modbus_.send_next_block(); });
}

// Only the event line of the stamp goes to the all-events file, not to the status text or to the
// logs.
void program::write_program_event(const QString& text) { event_file_.write_event(stamp_event(clk_, text).event_line); }

// The software-stopped line goes out only when the program really ends; a
// refused close leaves everything as it was. Ending needs no closing of ports
// or logs: every line is already written through, and the end writes nothing more.
void program::query_close(bool& cancel)
{
    // Closing while logging needs the operator's confirmation; if it is refused, cancel stays true
    // and the window stays open.
    if (m_.logging_active) {
        cancel = true;
        if (!window_.confirm_stop()) {
            qCDebug(lc_program) << "close refused: logging goes on";
            return;
        }
        cancel = false;
    }
    write_program_event(kSoftwareStopped);
    // The all-events box of that line, or of one before it, comes before the end.
    later_boxes_.show_pending();
    end_now();
}

void program::system_close_request()
{
    qCDebug(lc_program) << "the system asks the program to end";
    // Unlike query_close, this asks for no confirmation even while logging, and it shows no
    // pending boxes before the end.
    write_program_event(kSoftwareStopped);
    end_now();
}

// The end closes the ports without us; a pseudo-terminal would keep our claim
// to it past the end and refuse the next start of the program to anyone but root.
void program::end_now()
{
    // Every sensor's line lets go of its claims before end_program_ runs; in main that is
    // end_program_now, which does not return.
    for (int i = 0; i < kSensorCount; ++i)
        ports_.line(i).let_go_claims();
    end_program_();
}

} // namespace vesk
