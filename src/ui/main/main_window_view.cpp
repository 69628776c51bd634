// The main window as the logic modules see it: each call goes to a widget.

#include "ui/main/main_window.h"

#include "ui/logic/polar_profiles.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>

namespace vesk {

// ---- settings_view ----

void main_window::set_time_span_captions(const QStringList& captions)
{
    // Captions beyond kSensorCount are ignored, and a short list leaves the remaining labels with
    // their old text.
    for (int i = 0; i < kSensorCount && i < captions.size(); ++i)
        time_span_labels_[i]->setText(captions[i]);
}

// Selecting an option runs its click, also when it was selected already.
void main_window::select_time_span(int option)
{
    // Options share the sensor bound, so only 0..kSensorCount-1 are accepted; others are dropped
    // silently.
    if (!valid_sensor(option))
        return;
    // setChecked on an already checked radio button emits no toggled signal, so the request is
    // emitted here directly. Otherwise the toggled handler wired in connect_gestures emits it, so
    // each path emits choose_time_span once.
    if (time_span_options_[option]->isChecked())
        emit choose_time_span(option);
    else
        time_span_options_[option]->setChecked(true);
}

void main_window::set_stop_password(const QString& stored) { abort_.set_password(stored); }

// ---- status_lines ----

void main_window::append_status_text(const QString& line)
{
    // The model keeps the lines as given, while the edit shows each in its shown_form. The two can
    // differ, which is why cap_status_text rebuilds the edit from the model.
    status_text_.append(line);
    QTextCursor end(event_lines_edit_->document());
    end.movePosition(QTextCursor::End);
    const QString shown = vesk::status_text::shown_form(line);
    // The block break goes before each line except the first, so an empty edit never starts with a
    // blank line.
    if (!event_lines_edit_->document()->isEmpty())
        end.insertBlock();
    end.insertText(shown);
    // Not every writer moves the caret after its lines (the channel stop
    // does not, and no status frame follows it): the newest line is shown here.
    status_caret_to_end();
}

void main_window::cap_status_text()
{
    // The whole edit is rebuilt only when cap reports a change, so the edit's text and caret stay
    // as they are when nothing was dropped.
    if (status_text_.cap())
        event_lines_edit_->setPlainText(vesk::status_text::shown_form(status_text_.text()));
}

void main_window::status_caret_to_end()
{
    // Moving the cursor alone can leave the view scrolled elsewhere; ensureCursorVisible scrolls
    // the last line into view.
    event_lines_edit_->moveCursor(QTextCursor::End);
    event_lines_edit_->ensureCursorVisible();
}

// ---- gauge_sink ----

void main_window::clear_status_panel()
{
    // An already empty panel is left untouched.
    if (!status_panel_->text().isEmpty())
        status_panel_->clear();
}

void main_window::set_speed_gauge_first_section_end(int sensor, double end)
{
    // Section index 0 is the first section end and 1 the second. An out-of-range sensor is dropped
    // silently, as in every per-sensor call below.
    if (valid_sensor(sensor))
        panels_[sensor]->set_speed_section_end(0, end);
}

void main_window::set_speed_gauge_second_section_end(int sensor, double end)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_speed_section_end(1, end);
}

void main_window::set_speed_gauge_range(int sensor, double maximum, int major_ticks)
{
    // The range and tick count pass unchanged to the panel's speed gauge.
    if (valid_sensor(sensor))
        panels_[sensor]->set_speed_range(maximum, major_ticks);
}

// ---- link_view ----

void main_window::set_status_panel_text(const QString& text) { status_panel_->setText(text); }

void main_window::hide_polar_channels(int sensor)
{
    if (!valid_sensor(sensor))
        return;
    // Only the thermo and angle channels are hidden; any other channel of that polar plot keeps
    // its visibility.
    panels_[sensor]->set_polar_channel_visible(polar_profiles::kThermoChannel, false);
    panels_[sensor]->set_polar_channel_visible(polar_profiles::kAngleChannel, false);
}

void main_window::zero_value_displays(int sensor)
{
    // Per-sensor calls like this one index panels_ only after valid_sensor has passed, since
    // panels_ holds exactly kSensorCount entries.
    if (valid_sensor(sensor))
        panels_[sensor]->zero_value_displays();
}

void main_window::status_leds_off(int sensor)
{
    if (valid_sensor(sensor))
        panels_[sensor]->status_leds_off();
}

// ---- status_view ----

void main_window::set_led_alarm(int sensor, bool on)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_led_alarm(on);
}

void main_window::set_led_prealarm(int sensor, bool on)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_led_prealarm(on);
}

void main_window::set_led_ready(int sensor, bool on)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_led_ready(on);
}

void main_window::show_inhibit_display(int sensor, const QString& time_left)
{
    if (valid_sensor(sensor))
        panels_[sensor]->show_inhibit_display(time_left);
}

void main_window::show_relay_names(int sensor)
{
    if (valid_sensor(sensor))
        panels_[sensor]->show_relay_names();
}

// ---- channel_view ----

void main_window::set_startstop_caption(const QString& caption) { start_stop_item_->setText(caption); }

void main_window::set_start_channel_caption(int sensor, const QString& caption)
{
    // Start-channel menu items are indexed from 0 like the panels, although their default captions
    // count from 1.
    if (valid_sensor(sensor))
        start_channel_items_[sensor]->setText(caption);
}

// ---- view_options_view ----

bool main_window::chart_paused(int chart) const { return valid_sensor(chart) && panels_[chart]->chart_paused(); }

void main_window::set_chart_paused(int chart, bool on)
{
    // Pausing affects only that panel's strip chart; an out-of-range chart leaves every chart
    // running.
    if (valid_sensor(chart))
        panels_[chart]->set_chart_paused(on);
}

QString main_window::time_span_caption(int option) const
{
    // An out-of-range option yields an empty caption rather than failing.
    return valid_sensor(option) ? time_span_labels_[option]->text() : QString();
}

void main_window::set_chart_time_axis(int chart, double min_days, double max_days)
{
    // The axis bounds are in days and go to the panel unchanged.
    if (valid_sensor(chart))
        panels_[chart]->set_chart_time_axis(min_days, max_days);
}

void main_window::set_thermo_look(int panel, const thermo_look& look)
{
    if (valid_sensor(panel))
        panels_[panel]->set_thermo_look(look);
}

// ---- polar_plots ----

void main_window::clear_channel(int sensor, int channel)
{
    if (valid_sensor(sensor))
        panels_[sensor]->clear_polar_channel(channel);
}

void main_window::add_point(int sensor, int channel, double x, double y)
{
    if (valid_sensor(sensor))
        panels_[sensor]->add_polar_point(channel, x, y);
}

void main_window::set_channel_visible(int sensor, int channel, bool visible)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_polar_channel_visible(channel, visible);
}

void main_window::set_axes(int sensor, double min, double span)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_polar_axes(min, span);
}

// ---- chart_properties ----

strip_chart_look main_window::chart_look(int sensor) const
{
    // An out-of-range sensor gets the design look, the same one prepare_panels gives every
    // configured panel at start-up.
    return valid_sensor(sensor) ? panels_[sensor]->chart_look() : design_chart_look();
}

// ---- setup_view ----

void main_window::set_start_channel_visible(int sensor, bool visible)
{
    // Only the menu item changes; the panel itself keeps its prepared state.
    if (valid_sensor(sensor))
        start_channel_items_[sensor]->setVisible(visible);
}

void main_window::set_relay_labels(int sensor, const QString& almrel1, const QString& almrel2)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_relay_names(almrel1, almrel2);
}

void main_window::set_strip_chart_channel_visible(int sensor, chart_channel channel, bool visible)
{
    if (valid_sensor(sensor))
        panels_[sensor]->set_chart_channel_visible(channel, visible);
}

} // namespace vesk
