/*
 * Keeps at most one alert_window in a QPointer, which becomes null once the window deletes itself
 * on close. When a main alarm finds no alarm window open, it first hides each open diagram window
 * and then shows or loads the alarm window. Each of those steps runs contained, so a failure in
 * one does not stop the rest, and the first failure is rethrown at the end. Row calls load a
 * window on demand.
 */
#include "ui/dialogs/alert_presenter.h"

#include "core/contained_steps.h"

namespace vesk {

alert_presenter::alert_presenter(window_state& m, const clock& clk, event_sink& events, sound& snd,
                                 diagram_windows& diagrams, QString sound_file, QWidget* owner,
                                 std::chrono::milliseconds blink)
    : m_(m)
    , clk_(clk)
    , events_(events)
    , sound_(snd)
    , diagrams_(diagrams)
    , sound_file_(std::move(sound_file))
    , owner_(owner)
    , blink_(blink)
{
}

alert_window& alert_presenter::open_window()
{
    // A null pointer, whether none was ever loaded or the last one closed, creates and presents a
    // fresh window.
    if (!window_) {
        window_ = new alert_window(m_, clk_, events_, sound_, sound_file_, owner_, blink_);
        window_->present();
    }
    return *window_;
}

// An alarm window that is open takes the new rows as it is.
void alert_presenter::main_alarm_raised()
{
    // alert_window sets this flag when it loads and clears it when it unloads or is deleted.
    if (m_.alarm_window_open)
        return;
    contained_steps steps;
    if (m_.barpic_open)
        steps.run([&] { diagrams_.hide_speed_diagram(); });
    if (m_.barpic2_open)
        steps.run([&] { diagrams_.hide_thermo_diagram(); });
    if (m_.detail_open)
        steps.run([&] { diagrams_.hide_detail_diagram(); });
    steps.run([&] { show_alarm_window(); });
    steps.rethrow_first();
}

void alert_presenter::show_alarm_window()
{
    // A window that is already loaded is only brought to the front and centred again.
    if (window_) {
        window_->present();
        return;
    }
    open_window();
}

// A row never goes nowhere: without an open window one is loaded for it.
void alert_presenter::show_alarm_row(int sensor) { open_window().show_row(sensor); }

void alert_presenter::set_alarm_row_text(int sensor, const QString& text) { open_window().set_row_text(sensor, text); }

} // namespace vesk
