#include "ui/controls/strip_chart_buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using vesk::strip_chart_buffer;

namespace {

bool present(double v) { return !std::isnan(v); }

// The reduction done the slow way, point by point, for comparison (times ascending).
std::vector<strip_chart_buffer::entry> reduce_slowly(const strip_chart_buffer& b, int ch, double start, double width,
                                                     int count, std::int64_t max_join_ms)
{
    const auto first = b.first_index(), end = b.next_index();
    auto column_of = [&](std::int64_t i) {
        int edges_before = 0;
        for (int k = 0; k <= count; ++k)
            edges_before += double(b.time_ms(i)) > start + k * width;
        return edges_before - 1; // -1 before the view, count after it
    };
    auto v = [&](std::int64_t i) { return b.value(ch, i); };
    auto joined = [&](std::int64_t i) {
        return present(v(i)) && i > first && present(v(i - 1)) && b.time_ms(i) - b.time_ms(i - 1) <= max_join_ms;
    };

    std::vector<strip_chart_buffer::entry> out;
    std::int64_t i = first;
    while (i < end && column_of(i) < 0)
        ++i;
    if (i > first && present(v(i - 1))) {
        const float f = float(v(i - 1));
        out.push_back({(b.time_ms(i - 1) - start) / width, f, f, f, f, false});
    }
    for (int k = 0; k < count; ++k) {
        const std::int64_t a = i;
        float mn = INFINITY, mx = -INFINITY;
        for (; i < end && column_of(i) == k; ++i)
            if (present(v(i))) {
                mn = std::min(mn, float(v(i)));
                mx = std::max(mx, float(v(i)));
            }
        if (a < i && mn <= mx)
            out.push_back({k + 0.5, float(v(a)), float(v(i - 1)), mn, mx, joined(a)});
    }
    if (i < end && joined(i)) {
        const float f = float(v(i));
        out.push_back({(b.time_ms(i) - start) / width, f, f, f, f, true});
    }
    return out;
}

} // namespace

TEST(strip_chart_buffer, ring_drops_the_oldest_points_and_keeps_counting_indexes)
{
    strip_chart_buffer b(5);
    b.add_channel();
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(b.set_value(0, b.add_point(1000 * i), i * 10));
    EXPECT_EQ(b.size(), 5);
    EXPECT_EQ(b.first_index(), 2);
    EXPECT_EQ(b.next_index(), 7);
    EXPECT_FALSE(b.set_value(0, 1, 99)); // dropped
    EXPECT_FALSE(b.set_value(0, 7, 99)); // not yet added
    EXPECT_FALSE(b.set_value(1, 6, 99)); // no such channel
    EXPECT_TRUE(std::isnan(b.value(0, 1)));
    EXPECT_EQ(b.value(0, 2), 20);
    EXPECT_EQ(b.value(0, 6), 60);
    EXPECT_EQ(b.time_ms(2), 2000);
}

TEST(strip_chart_buffer, a_point_without_a_value_is_a_gap_and_a_new_channel_starts_empty)
{
    strip_chart_buffer b(10);
    b.add_channel();
    const auto i = b.add_point(0);
    b.add_channel();
    EXPECT_TRUE(std::isnan(b.value(0, i)));
    EXPECT_TRUE(std::isnan(b.value(1, i)));
    b.remove_channels();
    EXPECT_EQ(b.channel_count(), 0);
    EXPECT_EQ(b.size(), 1);
}

TEST(strip_chart_buffer, changing_the_capacity_keeps_the_newest_points)
{
    strip_chart_buffer b(8);
    b.add_channel();
    for (int i = 0; i < 11; ++i) // wrapped: oldest is index 3
        b.set_value(0, b.add_point(i), i);
    b.set_capacity(4);
    EXPECT_EQ(b.first_index(), 7);
    EXPECT_EQ(b.value(0, 7), 7);
    EXPECT_EQ(b.value(0, 10), 10);
    b.set_capacity(100);
    b.set_value(0, b.add_point(11), 11);
    EXPECT_EQ(b.size(), 5);
    EXPECT_EQ(b.value(0, 11), 11);
    b.set_capacity(0); // at least one point stays
    EXPECT_EQ(b.size(), 1);
    EXPECT_EQ(b.value(0, 11), 11);
}

// The block summaries must give exactly what a point-by-point pass gives: after the
// ring wrapped part-way through a block, after values were rewritten (also among the
// oldest points, which are overwritten next), with columns wider and narrower than a block.
TEST(strip_chart_buffer, reduction_matches_a_point_by_point_pass)
{
    const struct {
        int capacity, points;
        bool rewrites;
        int more;
        double view_start, view_span; // as fractions of the stored time range
        int columns;
        std::int64_t max_join_ms = strip_chart_buffer::kJoinAlways;
    } cases[] = {
        {1000, 700, false, 0, 0.0, 1.0, 37},        // not yet full
        {1000, 2537, true, 0, 0.0, 1.0, 37},        // wrapped, write position inside a block
        {1000, 2537, true, 0, 0.3, 0.4, 200},       // more columns than points in some
        {777, 5000, true, 10, -0.2, 0.5, 13},       // capacity not a multiple of the block
        {256, 1024, false, 0, 0.5, 0.9, 60},        // window running past the newest point
        {64, 64, true, 0, 0.0, 1.0, 1},             // one column, one block
        {5000, 12345, false, 0, 0.0, 1.0, 7},       // hundreds of points per column
        {5000, 12345, true, 0, 0.0, 1.0, 9},        // ... with rewritten values
        {5000, 12345, true, 130, 0.0, 1.0, 11},     // ... and the rewritten oldest ones overwritten
        {1000, 700, false, 0, 0.3, 0.4, 200, 1500}, // waits of up to 2 s: some joins broken
        {256, 1024, false, 0, -0.1, 1.2, 60, 1000}, // ... also at both ends of the view
    };
    for (const auto& c : cases) {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<double> noise(-5, 5);
        std::uniform_int_distribution<int> step(0, 2000);
        // a slow swing, so that stale extremes differ from fresh ones
        auto value = [&](int i) { return 100 * std::sin(i * 0.003) + noise(rng); };
        strip_chart_buffer b(c.capacity);
        b.add_channel();
        b.add_channel();
        std::int64_t t = 1'700'000'000'000;
        auto add = [&](int i) {
            t += step(rng);
            const auto idx = b.add_point(t);
            for (int ch = 0; ch < 2; ++ch)
                if (rng() % 5 != 0) // one in five missing
                    b.set_value(ch, idx, value(i));
        };
        for (int i = 0; i < c.points; ++i)
            add(i);
        if (c.rewrites) {
            const auto first = b.first_index(), newest = b.next_index() - 1;
            // the newest points rewritten, so their block is summed up again
            for (int pass = 0; pass < 2; ++pass)
                for (int k = 0; k < 20 && k < b.size(); ++k)
                    b.set_value(k % 2, newest - k, value(k));
            // extremes among the oldest points, which the next points overwrite
            for (int k = 0; k < 60 && k < b.size(); ++k)
                b.set_value(k % 2, first + k, k % 4 < 2 ? 300 : -300);
            // extremes taken back again elsewhere
            for (int k = 1; k <= 40; ++k) {
                const auto idx = first + std::int64_t(b.size()) * k / 41;
                b.set_value(k % 2, idx, 300);
                b.set_value(k % 2, idx, k % 3 ? value(k) : NAN);
            }
        }
        for (int i = 0; i < c.more; ++i)
            add(c.points + i);
        const double t0 = double(b.time_ms(b.first_index())), t1 = double(b.latest_time_ms());
        const double start = t0 + c.view_start * (t1 - t0), width = c.view_span * (t1 - t0) / c.columns;
        const auto cols = b.make_columns(start, width, c.columns);
        for (int ch = 0; ch < 2; ++ch) {
            std::vector<strip_chart_buffer::entry> fast;
            b.reduce(ch, cols, fast, c.max_join_ms);
            const auto slow = reduce_slowly(b, ch, start, width, c.columns, c.max_join_ms);
            ASSERT_EQ(fast.size(), slow.size()) << "capacity " << c.capacity << " channel " << ch;
            for (std::size_t i = 0; i < fast.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "capacity " << c.capacity << " points " << c.points << " channel "
                                                << ch << " entry " << i);
                EXPECT_DOUBLE_EQ(fast[i].x, slow[i].x);
                EXPECT_EQ(fast[i].min, slow[i].min);
                EXPECT_EQ(fast[i].max, slow[i].max);
                EXPECT_EQ(fast[i].joined, slow[i].joined);
                if (fast[i].joined) {
                    EXPECT_EQ(fast[i].first, slow[i].first);
                }
                if (i + 1 < fast.size() && fast[i + 1].joined) {
                    EXPECT_EQ(fast[i].last, slow[i].last);
                }
            }
        }
    }
}

TEST(strip_chart_buffer, times_set_back_do_not_break_the_columns)
{
    strip_chart_buffer b(100);
    b.add_channel();
    for (std::int64_t t : {5000, 6000, 2000, 7000, 1000, 8000})
        b.set_value(0, b.add_point(t), 1);
    const auto cols = b.make_columns(0, 1000, 10);
    for (int k = 0; k < cols.count; ++k)
        EXPECT_LE(cols.bounds[k], cols.bounds[k + 1]);
    std::vector<strip_chart_buffer::entry> out;
    b.reduce(0, cols, out);
    EXPECT_FALSE(out.empty());
}

// Once the ring is full, the block being overwritten holds the newest points and,
// after the write position, the oldest ones; values written to those oldest points
// must not stay in the block's summary after they are overwritten.
TEST(strip_chart_buffer, values_of_overwritten_oldest_points_leave_no_trace)
{
    const struct {
        bool oldest_had_value, newest_rewritten;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        strip_chart_buffer b(128); // two blocks
        b.add_channel();
        for (int i = 0; i < 198; ++i) { // oldest is index 70, in the middle of the second block
            const auto idx = b.add_point(i * 1000);
            if (idx != 100 || c.oldest_had_value)
                b.set_value(0, idx, 1);
        }
        b.set_value(0, 100, 500);
        if (c.newest_rewritten)
            b.set_value(0, 197, 1);
        for (int i = 198; i < 256; ++i) // overwrite the rest of the second block
            b.set_value(0, b.add_point(i * 1000), 1);

        std::vector<strip_chart_buffer::entry> out;
        b.reduce(0, b.make_columns(0, 1e6, 1), out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].max, 1) << c.oldest_had_value;
    }
}

TEST(strip_chart_buffer, a_wait_longer_than_the_join_limit_breaks_the_trace_there_only)
{
    const struct {
        const char* name;
        std::int64_t wait_ms;
        bool joined;
    } cases[] = {{"wait_at_the_limit_joins", 3000, true}, {"wait_just_over_the_limit_breaks", 3001, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        strip_chart_buffer b(100);
        b.add_channel();
        std::int64_t t = 0;
        for (int i = 0; i < 20; ++i) {
            t += i == 10 ? c.wait_ms : 250;
            b.set_value(0, b.add_point(t), i);
        }
        std::vector<strip_chart_buffer::entry> out;
        b.reduce(0, b.make_columns(0, 100, 100), out, 3000); // one point per column
        ASSERT_EQ(out.size(), 20u);
        for (std::size_t i = 1; i < out.size(); ++i)
            EXPECT_EQ(out[i].joined, i == 10 ? c.joined : true) << "entry " << i;
    }
}
