/*
 * Draws the engine detail picture. The polar diagram has a ring, a spoke per firing position and
 * cylinder names around it; the linear diagram has axes with arrowheads and a marker per firing
 * along the working cycle. spoke_angles and marker_offsets turn the firing angles into positions
 * on each diagram, and show_label places and reveals the labels in detail_labels while the surface
 * receives the lines and texts. draw_engine always ends with draw_xygraph; in frame mode only the
 * ring and the axes are drawn.
 */
#include "diagrams/detail_engine.h"

#include "diagrams/detail_geometry.h"

#include <cmath>

namespace vesk {

namespace {

constexpr double kRingRadius = 45;
constexpr double kSpokeRadius = 55;
constexpr double kFirstNameRadius = 64;
constexpr double kNameRadius = 65;
constexpr double kStaggeredNameRadius = 60; // odd positions of a V engine
constexpr double kMarkerTop = 30;
constexpr double kMarkerNameTop = 25;
constexpr double kStaggeredMarkerNameTop = 20;

constexpr double kTurnDegrees = 360;
constexpr double kFourStrokeCrankDegrees = working_cycle_degrees(kFourStroke);
constexpr double kTwoStrokeCrankDegrees = working_cycle_degrees(kTwoStroke);

// Odd positions of a V engine take the inner name radius and the higher name line, so neighbouring
// names alternate.
bool staggered(const sensor_rec& r, int position) { return r.engine_layout == kVEngine && position % 2 == 1; }

void show_label(detail_label& label, QPointF at, std::int32_t code)
{
    label.left = at.x();
    label.top = at.y();
    // A code without a caption keeps the label's earlier text, but the label is still moved and
    // shown.
    if (const auto caption = cylinder_caption(code))
        label.caption = *caption;
    label.visible = true;
}

void show_label(detail_label& label, QPointF at, const QString& caption)
{
    label.left = at.x();
    label.top = at.y();
    label.caption = caption;
    label.visible = true;
}

QString engine_type_text(std::int32_t engine_typ)
{
    if (engine_typ == kTwoStroke)
        return QStringLiteral("2 stroke engine 360 degrees");
    if (engine_typ == kFourStroke)
        return QStringLiteral("4 stroke engine 720 degrees");
    return {};
}

} // namespace

std::array<double, kMaxCylinders> spoke_angles(const sensor_rec& r)
{
    std::array<double, kMaxCylinders> angles{};
    double a = 0;
    // The loop starts at 1, so position 0 stays at 0 and firing_angle[0] is never added.
    for (int i = 1; i < cylinder_count(r); ++i) {
        if (r.engine_typ == kFourStroke)
            a += double(std::int64_t(r.firing_angle[i]) * std::int64_t(kTurnDegrees)) / kFourStrokeCrankDegrees;
        else
            a += r.firing_angle[i];
        const double within = std::fmod(a, kTurnDegrees);
        // fmod keeps the sign of a negative sum, so one turn is added to bring it into 0..360.
        angles[i] = within < 0 ? within + kTurnDegrees : within;
    }
    return angles;
}

std::array<int, kMaxCylinders> marker_offsets(const sensor_rec& r, int span)
{
    std::array<int, kMaxCylinders> offsets{};
    double p = 0;
    for (int i = 1; i < cylinder_count(r); ++i) {
        if (r.engine_typ == kFourStroke)
            p = round_half_even(double(std::int64_t(r.firing_angle[i]) * span) / kFourStrokeCrankDegrees + p);
        else
            p = round_half_even(span / kTwoStrokeCrankDegrees * r.firing_angle[i] + p);
        // A span of 0 skips the modulo, which would otherwise divide by zero.
        double within = span > 0 ? std::fmod(p, span) : p;
        if (within < 0)
            within += span;
        offsets[i] = int(within);
    }
    return offsets;
}

void draw_engine(detail_surface& s, detail_labels& labels, const sensor_rec& r, engine_drawing mode)
{
    const detail_geometry g(s);
    s.set_color(detail_colour::black);
    // The ring is drawn in both modes.
    draw_closed(s, g.circle(kRingRadius));

    if (mode == engine_drawing::cylinders) {
        const int n = cylinder_count(r);
        const auto angles = spoke_angles(r);
        if (n > 0)
            show_label(labels.polar_cylinder_labels[0], {g.C().x(), g.C().y() - kFirstNameRadius}, r.firing_order[0]);
        for (int i = 1; i < n; ++i) {
            const double radius = staggered(r, i) ? kStaggeredNameRadius : kNameRadius;
            show_label(labels.polar_cylinder_labels[i], g.polar(radius, angles[i]), r.firing_order[i]);
        }
        s.set_color(detail_colour::black);
        for (int j = 0; j < n; ++j)
            draw_segment(s, g.C(), g.polar(kSpokeRadius, angles[j]));

        s.set_text_pos({5, 3});
        s.set_color(detail_colour::black);
        if (const QString t = engine_type_text(r.engine_typ); !t.isEmpty())
            s.print(t);
        s.set_text_pos({5, 7});
        if (const QString t = engine_layout_text(r.num_cyl, r.engine_layout); !t.isEmpty())
            s.print(t);
    }
    draw_xygraph(s, labels, r, mode);
}

void draw_xygraph(detail_surface& s, detail_labels& labels, const sensor_rec& r, engine_drawing mode)
{
    const detail_geometry g(s);
    const double SW = g.SW, SH = g.SH, x0 = g.x0(), yA = g.yA();
    // The vertical axis stands 12 units left of the surface's middle.
    const double axis_x = SW / 2 - 12;
    s.set_color(detail_colour::black);
    draw_segment(s, {axis_x, yA}, {axis_x, 25});
    draw_segment(s, {x0, yA}, {SW - 2, yA});
    // These two short strokes form the arrowhead at the top of the vertical axis; the next two
    // form the one at the right end of the horizontal axis.
    draw_segment(s, {axis_x, 25}, {axis_x - 1, 27});
    draw_segment(s, {axis_x, 25}, {axis_x + 1, 27});
    draw_segment(s, {SW - 2, yA}, {SW - 4, SH - 14});
    draw_segment(s, {SW - 2, yA}, {SW - 4, SH - 16});
    // A small tick marks the cycle's end at xE.
    draw_segment(s, {g.xE(), SH - 14}, {g.xE(), SH - 16});
    if (mode != engine_drawing::cylinders)
        return;

    const int n = cylinder_count(r);
    if (n > 0) {
        draw_segment(s, {x0, yA}, {x0, kMarkerTop});
        show_label(labels.linear_cylinder_labels[0], {x0, kMarkerNameTop}, r.firing_order[0]);
        show_label(labels.zero_degree_label, {x0, SH - 12}, QStringLiteral("0 deg."));
        show_label(labels.end_degree_label, {SW - 12, SH - 12},
                   r.engine_typ == kFourStroke ? QStringLiteral("720 deg.") : QStringLiteral("360 deg."));
    }
    // The span is the linear diagram's width, rounded to whole units, so that the markers land on
    // whole offsets from x0.
    const auto offsets = marker_offsets(r, int(round_half_even(g.W())));
    for (int i = 1; i < n; ++i) {
        const double x = x0 + offsets[i];
        draw_segment(s, {x, yA}, {x, kMarkerTop});
        show_label(labels.linear_cylinder_labels[i], {x, staggered(r, i) ? kStaggeredMarkerNameTop : kMarkerNameTop},
                   r.firing_order[i]);
    }
}

} // namespace vesk
