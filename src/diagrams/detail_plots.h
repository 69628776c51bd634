#pragma once

#include "core/sensor_rec.h"
#include "diagrams/detail_surface.h"

#include <QPointF>
#include <QString>

#include <cstdint>

namespace vesk {

// A plot of samples relative to their cycle mean: the thermosignal (red) or
// the angular acceleration (blue).
struct relative_plot {
    std::uint32_t colour;
    QPointF legend; // left end of the legend line
    QString text;
};

// Samples relative to their mean times f, around the white circle of radius 30
// (the deviation limited to -80..48) and over the mean line (unlimited, but not
// above y = 10). Nothing at all when the mean is negative.
void draw_relative(detail_surface& s, const profile& v, double f, const relative_plot& plot);

// The thermosignal in percent of the DC alarm level (yellow): 100 % on the
// orange circle and line, the polar radius limited to 140 %. Nothing when the
// record gives no alarm level.
void draw_percentage(detail_surface& s, const profile& v, std::int16_t adc_offset, const sensor_rec& r);

// Reference marks: the zero of the relative plots (white) and 100 % of the
// alarm level (orange), each as a circle and as a line.
void draw_refcircle(detail_surface& s);
void draw_refline(detail_surface& s);
void draw_almcircle(detail_surface& s);
void draw_almline(detail_surface& s);

} // namespace vesk
