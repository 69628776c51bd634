#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace vesk {

// The strip chart's store: a ring of time points (stamps in ms since the epoch),
// each holding one value per channel or none (NaN, drawn as a gap). Points are
// addressed by an absolute index that keeps counting when the ring drops its
// oldest point. Every block of kBlock slots keeps the minimum and maximum of its
// values, so reducing a day of points to pixel columns reads a few hundred
// values per column instead of all of them.
class strip_chart_buffer {
public:
    static constexpr int kBlock = 64;

    explicit strip_chart_buffer(int capacity);

    int capacity() const { return capacity_; }
    void set_capacity(int capacity); // at least 1; keeps the newest points
    int size() const { return size_; }
    std::int64_t first_index() const { return next_index_ - size_; }
    std::int64_t next_index() const { return next_index_; }
    bool holds(std::int64_t index) const { return index >= first_index() && index < next_index_; }

    int channel_count() const { return int(values_.size()); }
    void add_channel();
    void remove_channels();

    std::int64_t add_point(std::int64_t time_ms);
    // False when the channel does not exist or the point is no longer (or not yet) stored.
    bool set_value(int channel, std::int64_t index, double value);
    double value(int channel, std::int64_t index) const; // NaN when none
    std::int64_t time_ms(std::int64_t index) const;      // 0 when not stored
    std::int64_t latest_time_ms() const { return size_ ? time_at(size_ - 1) : 0; }

    // Pixel columns over time: column k holds the points stamped in
    // (start + k * width, start + (k + 1) * width].
    struct columns {
        double start_ms = 0;
        double ms_per_column = 1;
        int count = 0;
        std::vector<int> bounds; // count + 1 positions (0 = oldest stored point)
    };
    columns make_columns(double start_ms, double ms_per_column, int count) const;

    // One channel reduced to its columns, in time order. x is in column units
    // (column k's centre is k + 0.5); a point just outside either end of the view
    // appears with its own x, so a trace runs on to the edge. A joined entry
    // continues the trace from the entry before it: first is where the line
    // arrives, last where it leaves; min and max span the column. Two values
    // are joined only when their points follow each other at most max_join_ms
    // apart: a longer wait had no data, and a line across it would look real.
    struct entry {
        double x;
        float first, last, min, max;
        bool joined;
    };
    static constexpr std::int64_t kJoinAlways = std::numeric_limits<std::int64_t>::max();
    void reduce(int channel, const columns& cols, std::vector<entry>& out,
                std::int64_t max_join_ms = kJoinAlways) const;

private:
    int slot_of(int pos) const; // pos: 0 = oldest stored point
    std::int64_t time_at(int pos) const { return times_[slot_of(pos)]; }
    void grow_storage();
    void reset_block(int block);
    void recompute_block(int channel, int block);
    int live_block_end(int block) const;
    bool in_stale_part(int slot) const;
    void min_max(int channel, int from, int to, float& mn, float& mx) const;

    int capacity_;
    int size_ = 0;
    int start_ = 0; // slot of the oldest point once the ring is full
    std::int64_t next_index_ = 0;
    std::vector<std::int64_t> times_;
    std::vector<std::vector<float>> values_;                // per channel, per slot
    std::vector<std::vector<float>> block_min_, block_max_; // per channel, per block
};

} // namespace vesk
