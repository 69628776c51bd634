// The start-up, in its order.

#include "app/program.h"

#include "app/program_log.h"
#include "modbus/register_round.h"
#include "ui/logic/main_layout.h"

#include <algorithm>
#include <optional>

namespace vesk {

bool program::start_up()
{
    qCDebug(lc_program) << "Programmstart";
    var_load(m_, settings_, window_);
    show_duplicate_settings();

    if (!screen_check()) {
        start_event_file();
        bool cancel = false;
        query_close(cancel);
        return false;
    }

    prepare_panels();

    ports_.get_serial_port();
    start_event_file();

    // Nobody may be at the console: its boxes wait for the operator while
    // the start-up and every channel go on.
    if (m_.autostart)
        channels_.autostart();

    window_.setWindowTitle(main_window::kTitle);
    start_modbus_cycle();
    return true;
}

void program::start_event_file()
{
    event_file_.init_eventfile();
    write_program_event(QStringLiteral("Vesk Logger software started !"));
}

// The client size of the window's design, not the 1280 x 1024 the text names.
bool program::screen_check()
{
    const QSize s = screen_.pixels();
    windows_.screen_px_width = std::int16_t(std::clamp(s.width(), -32768, 32767));
    windows_.screen_px_height = std::int16_t(std::clamp(s.height(), -32768, 32767));
    if (s.width() >= window_units::kDesignClientWidthPx && s.height() >= window_units::kDesignClientHeightPx)
        return true;
    const QString text = QStringLiteral("Resolution is actual ") + QString::number(windows_.screen_px_width) +
                         QStringLiteral(" x ") + QString::number(windows_.screen_px_height) +
                         QStringLiteral("dots\r\n") +
                         QStringLiteral("Screen does not fulfil the minimum requirements !\r\n\r\n") +
                         QStringLiteral("It must have at least 1280 x 1024 dots !");
    return boxes_.show(text, QStringLiteral("WARNING !"), box_buttons::ok_cancel, box_icon::information);
}

void program::prepare_panels()
{
    watchdog_.assume_connected(configured_sensors(m_));
    window_.prepare_panels(m_);
    display_.apply_update_period();
    polar_.draw_ref_circles();
}

// An IPRefresh that names no period leaves the one the timer was created with.
// The attempt ends in the event loop.
void program::start_modbus_cycle()
{
    if (const std::optional<int> ms = modbus_cycle_ms(m_.IPRefresh))
        modbus_cycle_timer_.set_interval(*ms);
    if (m_.IPAutoC == 1)
        modbus_.connect_at_start_up();
    else
        modbus_cycle_timer_.set_enabled(false);
}

} // namespace vesk
