#pragma once

#include "core/model.h"
#include "diagrams/detail_engine.h"
#include "diagrams/detail_labels.h"
#include "diagrams/detail_surface.h"

namespace vesk {

// What detail_diagram_window draws for the sensor it shows: the engine frame,
// the reference marks and the three plots, on its surface and labels.
//
// The plots draw from copies of their own. The model's diagram buffers are
// shared with the bar diagrams and may hold another sensor's profile; a
// buffer is taken over when the profile distribution says it has just
// received the shown sensor's profile of its kind.
class detail_picture {
public:
    // shown_sensor: the 1-based sensor the window shows, 0 none; it follows the window.
    detail_picture(const model& m, const std::int16_t& shown_sensor, detail_surface& s);

    void clear();
    // Clears, draws the frame without cylinders and the reference marks.
    void draw_scale();
    void draw_engine(engine_drawing mode);
    void draw_refcircle();
    void draw_refline();
    void draw_almcircle();
    void draw_almline();
    void draw_thermo();
    void draw_thermo_abs();
    void draw_angle();

    // The shown sensor's new profile is in diag_thermo_profile / diag_speed_profile.
    void take_thermo();
    void take_speed();

    const detail_labels& labels() const { return labels_; }

private:
    const sensor_rec& shown() const;
    // Forgets the copies of a sensor no longer shown.
    void follow_sensor();

    const model& m_;
    const std::int16_t& shown_sensor_;
    detail_surface& s_;
    detail_labels labels_;
    std::int16_t copies_of_ = 0; // the sensor the copies belong to
    profile thermo_{};
    profile speed_{};
};

} // namespace vesk
