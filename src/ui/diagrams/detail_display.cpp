/*
 * Forwards the program's detail-display calls to one detail_diagram_window held through a
 * QPointer, building it on a click and deleting it once it has unloaded. window() counts only a
 * loaded window, so every forwarded procedure does nothing and every box query gives false while
 * none is loaded. open_detail_diagram_window stores the sensor before checking it against
 * max_sensors, then reuses a loaded (possibly hidden) window or builds a fresh one, and shows it
 * through the injected detail_modal.
 */
#include "ui/diagrams/detail_display.h"

#include "ui/diagrams/detail_diagram_window.h"

namespace vesk {

detail_display::detail_display(const model& m, window_state& w, detail_modal& modal, QWidget* owner)
    : m_(m), w_(w), modal_(modal), owner_(owner)
{
}

detail_display::~detail_display() { delete window_.data(); }

detail_diagram_window* detail_display::window() const
{
    return window_ && window_->loaded() ? window_.data() : nullptr;
}

void detail_display::open_detail_diagram_window(int index)
{
    if (index < 0 || index >= kSensorCount)
        return;
    // The selection is stored 1-based even for an unconfigured sensor: index 2 gives detail_sensor
    // 3, and with max_sensors 2 the call then returns without showing anything.
    w_.detail_sensor = std::int16_t(index + 1);
    if (index + 1 > m_.max_sensors)
        return;
    if (!window()) {
        delete window_.data();
        window_ = new detail_diagram_window(m_, w_, owner_);
    }
    window_->setWindowTitle(QStringLiteral("Detailed Display ") + m_.sensor_setup[std::size_t(index)].location);
    modal_.show_modal(*window_);
    // show_modal returns on a close or a hide; only a close unloads, so a hidden window survives
    // here for the next click.
    if (window_ && !window_->loaded())
        delete window_.data();
}

void detail_display::on_window(void (detail_diagram_window::*procedure)())
{
    if (auto* w = window())
        (w->*procedure)();
}

bool detail_display::ticked(bool (detail_diagram_window::*box)() const) const
{
    const auto* w = window();
    return w && (w->*box)();
}

void detail_display::clear() { on_window(&detail_diagram_window::clear); }
void detail_display::draw_scale() { on_window(&detail_diagram_window::draw_scale); }

void detail_display::draw_engine(engine_drawing mode)
{
    if (auto* w = window())
        w->draw_engine(mode);
}

void detail_display::draw_refcircle() { on_window(&detail_diagram_window::draw_refcircle); }
bool detail_display::tsrel_ticked() const { return ticked(&detail_diagram_window::tsrel_ticked); }
bool detail_display::tsabs_ticked() const { return ticked(&detail_diagram_window::tsabs_ticked); }
bool detail_display::aa_ticked() const { return ticked(&detail_diagram_window::aa_ticked); }
void detail_display::draw_thermo() { on_window(&detail_diagram_window::draw_thermo); }
void detail_display::draw_thermo_abs() { on_window(&detail_diagram_window::draw_thermo_abs); }
void detail_display::draw_angle() { on_window(&detail_diagram_window::draw_angle); }
void detail_display::take_thermo() { on_window(&detail_diagram_window::take_thermo); }
void detail_display::take_speed() { on_window(&detail_diagram_window::take_speed); }
void detail_display::hide() { on_window(&detail_diagram_window::hide); }

} // namespace vesk
