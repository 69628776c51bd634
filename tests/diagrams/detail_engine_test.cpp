/*
 * Checks the engine frame drawn by draw_engine. It covers cylinder captions from firing-order
 * codes, one spoke from the polar centre and one vertical marker on the linear axis per cylinder,
 * the cylinder labels placed beside them, and the printed type and layout texts. Each case draws
 * onto a recording_surface and reads the result back by filtering its black lines: a spoke is any
 * black line starting at the centre C, and a marker is any vertical black line from yA up to y =
 * 30. Spoke degrees in the table are firing-angle running sums, halved on four-stroke engines.
 * Markers place the same sums on the 166-unit linear span.
 */
#include "diagrams/detail_engine.h"

#include "detail_recording_surface.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vesk {
namespace {

using test::recording_surface;
using test::same_point;

// Sets the type, layout and cylinder count only; the firing order and angle arrays keep their
// default values until a test writes into them.
sensor_rec engine(std::int32_t engine_typ, std::int32_t engine_layout, std::int32_t num_cyl)
{
    sensor_rec r;
    r.engine_typ = engine_typ;
    r.engine_layout = engine_layout;
    r.num_cyl = num_cyl;
    return r;
}

// An engine frame drawn on a fresh surface with fresh labels.
struct drawn_frame {
    // Draws at once, so a constructed frame already holds the recorded lines and labels; s and g
    // are initialised before this body runs.
    explicit drawn_frame(const sensor_rec& r, engine_drawing mode = engine_drawing::cylinders) { draw(r, mode); }
    // Redrawing reuses the same surface and labels, which lets a test see which label captions
    // survive a second drawing.
    void draw(const sensor_rec& r, engine_drawing mode = engine_drawing::cylinders) { draw_engine(s, labels, r, mode); }

    std::vector<QPointF> spoke_ends() const
    {
        std::vector<QPointF> ends;
        // Kept in drawing order, which the parameterised test matches with the firing order by
        // index.
        for (const auto& l : s.lines_of(detail_colour::black))
            if (same_point(l.from, g.C()))
                ends.push_back(l.to);
        return ends;
    }
    std::vector<double> marker_xs() const
    {
        std::vector<double> xs;
        for (const auto& l : s.lines_of(detail_colour::black))
            if (l.from.x() == l.to.x() && l.from.y() == g.yA() && l.to.y() == 30)
                xs.push_back(l.from.x());
        return xs;
    }

    recording_surface s;
    const detail_geometry g = s.geometry();
    detail_labels labels;
};

// Codes 1 to 99 and 0 keep their number, 101 to 199 become bank A and 201 upward bank B with the
// hundred removed (255 gives B55); 100 and 200 give no caption at all.
TEST(detail_cylinder_caption, names_bank_a_and_b_and_keeps_the_caption_for_100_and_200)
{
    const struct {
        std::int32_t code;
        std::optional<QString> caption;
    } cases[] = {
        {1, "1"},    {99, "99"},  {0, "0"},     {101, "A1"},         {199, "A99"},
        {201, "B1"}, {208, "B8"}, {255, "B55"}, {100, std::nullopt}, {200, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cylinder_caption(c.code), c.caption) << c.code;
}

// One row per engine: the firing tables to copy into the record, and the expected spoke angles,
// captions, marker offsets, printed texts and end-degree caption.
struct engine_case {
    const char* name;
    std::int32_t engine_typ;
    std::int32_t engine_layout;
    std::vector<std::int32_t> firing_order;
    std::vector<std::int32_t> firing_angle;
    std::vector<double> spokes; // display degrees, one per cylinder
    std::vector<QString> names;
    std::vector<int> markers; // offsets from x0
    std::vector<QString> texts;
    QString end_caption;
};

// Lets gtest print the case name in failure messages instead of the struct's raw bytes.
void PrintTo(const engine_case& c, std::ostream* os) { *os << c.name; }

// In the in-line six each 120-degree step adds 120 x 166 / 720 = 27.67 to the running marker,
// rounded as it goes: 28, 56, 84. The spokes halve the crank sums 120, 240, 360 to 60, 120, 180.
// The unknown type 3 uses the 360 cycle, so 90 gives 90 x 166 / 360 = 41.5, which rounds to the
// even 42, and neither type nor layout text is printed.
const engine_case kEngines[] = {
    {"in_line_six_four_stroke",
     4,
     4,
     {1, 5, 3, 6, 2, 4},
     {0, 120, 120, 120, 120, 120},
     {0, 60, 120, 180, 240, 300},
     {"1", "5", "3", "6", "2", "4"},
     {0, 28, 56, 84, 112, 140},
     {"4 stroke engine 720 degrees", "6 cylinder in line"},
     "720 deg."},
    {"two_stroke_six",
     2,
     4,
     {1, 6, 2, 4, 3, 5},
     {0, 60, 60, 60, 60, 60},
     {0, 60, 120, 180, 240, 300},
     {"1", "6", "2", "4", "3", "5"},
     {0, 28, 56, 84, 112, 140},
     {"2 stroke engine 360 degrees", "6 cylinder in line"},
     "360 deg."},
    {"v_engine_bank_codes",
     4,
     2,
     {101, 208, 104},
     {0, 240, 240},
     {0, 120, 240},
     {"A1", "B8", "A4"},
     {0, 55, 110},
     {"4 stroke engine 720 degrees", "3 cylinder V - type"},
     "720 deg."},
    {"unknown_type_and_arrangement_scale_as_two_stroke",
     3,
     0,
     {1, 2},
     {0, 90},
     {0, 90},
     {"1", "2"},
     {0, 42},
     {},
     "360 deg."},
    {"first_firing_angle_is_not_used",
     4,
     4,
     {1, 2},
     {90, 360},
     {0, 180},
     {"1", "2"},
     {0, 83},
     {"4 stroke engine 720 degrees", "2 cylinder in line"},
     "720 deg."},
    // 20.75 per step, the rounding carried on: 21, 42, 63, not 21, 42, 62
    {"carried_rounding",
     4,
     4,
     {1, 2, 3, 4},
     {0, 90, 90, 90},
     {0, 45, 90, 135},
     {"1", "2", "3", "4"},
     {0, 21, 42, 63},
     {"4 stroke engine 720 degrees", "4 cylinder in line"},
     "720 deg."},
    // 540 x 166 / 720 = 124.5 goes to the even 124
    {"half_rounds_to_even",
     4,
     4,
     {1, 2},
     {0, 540},
     {0, 270},
     {"1", "2"},
     {0, 124},
     {"4 stroke engine 720 degrees", "2 cylinder in line"},
     "720 deg."},
    // 200 + 200 crank degrees on a two-stroke: the third stands at 40 degrees
    {"running_sum_past_a_cycle_wraps",
     2,
     4,
     {1, 2, 3},
     {0, 200, 200},
     {0, 200, 40},
     {"1", "2", "3"},
     {0, 92, 18},
     {"2 stroke engine 360 degrees", "3 cylinder in line"},
     "360 deg."},
    {"one_cylinder",
     2,
     4,
     {1},
     {0},
     {0},
     {"1"},
     {0},
     {"2 stroke engine 360 degrees", "1 cylinder in line"},
     "360 deg."},
};

class detail_engine_frame : public ::testing::TestWithParam<engine_case> {};

TEST_P(detail_engine_frame, spokes_names_markers_and_texts)
{
    const engine_case& c = GetParam();
    // The count comes from the firing table length, so exactly the listed cylinders are drawn.
    sensor_rec r = engine(c.engine_typ, c.engine_layout, std::int32_t(c.firing_order.size()));
    // Only the first n entries are overwritten; the rest of both arrays keep their defaults.
    std::copy(c.firing_order.begin(), c.firing_order.end(), r.firing_order.begin());
    std::copy(c.firing_angle.begin(), c.firing_angle.end(), r.firing_angle.begin());

    const drawn_frame f(r);
    const detail_geometry& g = f.g;
    const detail_labels& labels = f.labels;
    const std::size_t n = c.spokes.size();
    const auto spoke_ends = f.spoke_ends();
    const auto marker_xs = f.marker_xs();
    ASSERT_EQ(spoke_ends.size(), n);
    ASSERT_EQ(marker_xs.size(), n);
    for (std::size_t j = 0; j < n; ++j) {
        SCOPED_TRACE(j);
        // On a V layout (2) every second cylinder's labels are pulled in: radius 60 instead of 65
        // on the polar side, and top 20 instead of 25 on the linear side.
        const bool staggered = c.engine_layout == 2 && j % 2 == 1;
        EXPECT_TRUE(same_point(spoke_ends[j], g.polar(55, c.spokes[j])))
            << spoke_ends[j].x() << "," << spoke_ends[j].y();
        const detail_label& name = labels.polar_cylinder_labels[j];
        EXPECT_EQ(name.caption, c.names[j]);
        EXPECT_TRUE(name.visible);
        // The first name sits 64 units straight above C rather than on the label ring.
        const QPointF at = j == 0 ? QPointF(g.C().x(), g.C().y() - 64) : g.polar(staggered ? 60 : 65, c.spokes[j]);
        EXPECT_TRUE(same_point({name.left, name.top}, at));

        EXPECT_DOUBLE_EQ(marker_xs[j], g.x0() + c.markers[j]);
        const detail_label& linear = labels.linear_cylinder_labels[j];
        EXPECT_EQ(linear.caption, c.names[j]);
        EXPECT_TRUE(linear.visible);
        EXPECT_DOUBLE_EQ(linear.left, g.x0() + c.markers[j]);
        EXPECT_EQ(linear.top, staggered ? 20.0 : 25.0);
    }
    // The first label past the last cylinder stays hidden.
    EXPECT_FALSE(labels.polar_cylinder_labels[n].visible);
    EXPECT_FALSE(labels.linear_cylinder_labels[n].visible);
    EXPECT_EQ(f.s.printed(), c.texts);
    EXPECT_EQ(labels.zero_degree_label.caption, "0 deg.");
    EXPECT_DOUBLE_EQ(labels.zero_degree_label.left, g.x0());
    EXPECT_EQ(labels.end_degree_label.caption, c.end_caption);
    // The end-degree label sits 12 units in from the surface's bottom-right corner.
    EXPECT_DOUBLE_EQ(labels.end_degree_label.left, g.SW - 12);
    EXPECT_DOUBLE_EQ(labels.end_degree_label.top, g.SH - 12);
}

// Each case's name becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(engines, detail_engine_frame, ::testing::ValuesIn(kEngines),
                         [](const auto& info) { return std::string(info.param.name); });

// Fixes the design surface size and centre, and shows where the 166 used for marker offsets comes
// from: the rounded width W of the linear axis.
TEST(detail_engine_frame_design, span_of_the_linear_diagram_is_166_units)
{
    const detail_geometry g = recording_surface().geometry();
    EXPECT_NEAR(g.SW, 321.54, 0.01);
    EXPECT_NEAR(g.SH, 143.28, 0.01);
    EXPECT_NEAR(g.C().x(), 69.31, 0.01);
    EXPECT_NEAR(g.C().y(), 71.64, 0.01);
    EXPECT_EQ(round_half_even(g.W()), 166);
}

// Codes 100 and 200 have no caption, so the label keeps what it had: the default Label1 at first,
// then A3 and B7 from the previous drawing after the swapped redraw. The label is still shown.
TEST(detail_engine_frame_design, codes_100_and_200_keep_the_caption_the_label_had)
{
    sensor_rec r = engine(4, 2, 2);
    r.firing_order[0] = 100;
    r.firing_order[1] = 200;
    r.firing_angle[1] = 360;
    drawn_frame f(r);
    EXPECT_EQ(f.labels.polar_cylinder_labels[0].caption, "Label1");
    EXPECT_EQ(f.labels.linear_cylinder_labels[1].caption, "Label1");
    EXPECT_TRUE(f.labels.polar_cylinder_labels[1].visible);

    r.firing_order[0] = 103;
    r.firing_order[1] = 207;
    f.draw(r);
    r.firing_order[0] = 200;
    r.firing_order[1] = 100;
    f.draw(r);
    EXPECT_EQ(f.labels.polar_cylinder_labels[0].caption, "A3");
    EXPECT_EQ(f.labels.linear_cylinder_labels[1].caption, "B7");
}

TEST(detail_engine_frame_design, no_cylinders_draw_ring_axes_and_texts_and_touch_no_label)
{
    // With no cylinders both texts are still printed, but no label is set, so the labels equal a
    // default-constructed set.
    const drawn_frame f(engine(4, 4, 0));
    // ring 256, vertical and horizontal axis, two arrow heads of two lines, the end tick
    EXPECT_EQ(f.s.lines.size(), 256u + 2 + 4 + 1);
    EXPECT_EQ(f.s.printed(), (std::vector<QString>{"4 stroke engine 720 degrees", "0 cylinder in line"}));
    EXPECT_EQ(f.labels, detail_labels{});
}

TEST(detail_engine_frame_design, frame_mode_draws_ring_and_axes_only)
{
    // The frame mode ignores the six cylinders: the same 263 lines as the empty engine, no text
    // and no label change.
    const drawn_frame f(engine(4, 4, 6), engine_drawing::frame);
    EXPECT_EQ(f.s.lines.size(), 256u + 2 + 4 + 1);
    EXPECT_TRUE(f.s.texts.empty());
    EXPECT_EQ(f.labels, detail_labels{});
}

TEST(detail_engine_frame_design, cylinder_counts_beyond_the_tables_draw_24)
{
    // Counts above kMaxCylinders, 65535 included, are capped for spokes, markers and labels, while
    // the printed text keeps the real count.
    for (const std::int32_t num_cyl : {25, 65535}) {
        SCOPED_TRACE(num_cyl);
        sensor_rec r = engine(2, 2, num_cyl);
        r.firing_angle.fill(15);
        const drawn_frame f(r);
        EXPECT_EQ(f.spoke_ends().size(), std::size_t(kMaxCylinders));
        EXPECT_EQ(f.marker_xs().size(), std::size_t(kMaxCylinders));
        EXPECT_TRUE(f.labels.polar_cylinder_labels[kMaxCylinders - 1].visible);
        EXPECT_TRUE(f.labels.linear_cylinder_labels[kMaxCylinders - 1].visible);
        EXPECT_EQ(f.s.printed().back(), QString::number(num_cyl) + " cylinder V - type");
    }
}

TEST(detail_engine_frame_design, markers_and_spokes_stay_within_a_cycle_however_large_the_firing_angles)
{
    sensor_rec r = engine(4, 4, kMaxCylinders);
    // Angles of 65535 on every cylinder sum far past a cycle, yet markers must stay inside the
    // 166-unit span and spoke angles within 0 to 360.
    r.firing_angle.fill(65535);
    const drawn_frame f(r);
    for (const double x : f.marker_xs()) {
        EXPECT_GE(x, f.g.x0());
        EXPECT_LT(x, f.g.x0() + 166);
    }
    for (const double a : spoke_angles(r)) {
        EXPECT_GE(a, 0);
        EXPECT_LT(a, 360);
    }
}

} // namespace
} // namespace vesk
