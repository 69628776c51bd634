/*
 * Draws the detailed display for the sensor the window currently shows, and passes each mark and
 * plot to the free drawing routines on the shared surface. The thermosignal and speed plots read
 * private profile copies. follow_sensor runs before each take and each draw, and it empties both
 * copies whenever the shown sensor number has changed. A plot therefore never shows an earlier
 * sensor's data, and it waits until take_thermo or take_speed copies the model's buffer again.
 */
#include "diagrams/detail_picture.h"

#include "diagrams/detail_engine.h"
#include "diagrams/detail_plots.h"

namespace vesk {

namespace {

const relative_plot kThermoPlot{detail_colour::red, {106, 5}, QStringLiteral("Thermosignal rel. to average value")};
const relative_plot kAnglePlot{
    detail_colour::blue, {166, 5}, QStringLiteral("Angular acceleration rel. to average value")};

// Sensor numbers here are 1-based, 1..kSensorCount; 0 means no sensor.
bool valid_sensor(std::int16_t number) { return number >= 1 && number <= kSensorCount; }

} // namespace

detail_picture::detail_picture(const model& m, const std::int16_t& shown_sensor, detail_surface& s)
    : m_(m), shown_sensor_(shown_sensor), s_(s)
{
}

const sensor_rec& detail_picture::shown() const
{
    // For a number outside that range, the drawing routines get a default-constructed record
    // instead of an index past the end of sensors.
    static const sensor_rec none{};
    return valid_sensor(shown_sensor_) ? m_.sensors[std::size_t(shown_sensor_ - 1)] : none;
}

void detail_picture::follow_sensor()
{
    // If the copies already belong to the shown sensor they are kept; otherwise both are reset
    // together before any use.
    if (copies_of_ == shown_sensor_)
        return;
    copies_of_ = shown_sensor_;
    thermo_ = {};
    speed_ = {};
}

void detail_picture::take_thermo()
{
    follow_sensor();
    thermo_ = m_.diag_thermo_profile;
}

void detail_picture::take_speed()
{
    follow_sensor();
    speed_ = m_.diag_speed_profile;
}

void detail_picture::clear() { s_.clear(); }

void detail_picture::draw_scale()
{
    s_.clear();
    draw_engine(engine_drawing::frame);
    // The reference marks appear only while the shown sensor number does not exceed max_sensors;
    // the frame is drawn either way.
    if (m_.max_sensors >= shown_sensor_) {
        draw_refcircle();
        draw_refline();
        draw_almcircle();
        draw_almline();
    }
}

void detail_picture::draw_engine(engine_drawing mode) { vesk::draw_engine(s_, labels_, shown(), mode); }

void detail_picture::draw_refcircle() { vesk::draw_refcircle(s_); }

void detail_picture::draw_refline() { vesk::draw_refline(s_); }

void detail_picture::draw_almcircle() { vesk::draw_almcircle(s_); }

void detail_picture::draw_almline() { vesk::draw_almline(s_); }

void detail_picture::draw_thermo()
{
    follow_sensor();
    draw_relative(s_, thermo_, m_.scale_polar_t, kThermoPlot);
}

void detail_picture::draw_thermo_abs()
{
    follow_sensor();
    draw_percentage(s_, thermo_, m_.adc_offset, shown());
}

void detail_picture::draw_angle()
{
    follow_sensor();
    draw_relative(s_, speed_, m_.scale_polar_a, kAnglePlot);
}

} // namespace vesk
