/*
 * Keeps time points in a ring of fixed capacity, with one float array per channel in which NaN
 * marks a missing value, and per-block minimum and maximum summaries for each channel. add_point
 * appends a point, or once the ring is full overwrites the oldest slot and clears that block's
 * summary when the write starts a block. set_value keeps the block summary current. make_columns
 * finds by binary search which points fall in each pixel column. reduce then turns each column
 * into one entry with first, last, minimum and maximum, getting the extremes from min_max, which
 * reads whole blocks through their summaries and partial blocks value by value.
 */
#include "ui/controls/strip_chart_buffer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vesk {

namespace {

// The fill for slots without a value, and what value returns for an unknown channel or an index no
// longer held.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
// An empty summary starts at min +inf and max -inf, so the first value widens both to itself.
constexpr float kInf = std::numeric_limits<float>::infinity();

// Only NaN compares unequal to itself.
inline bool present(float v) { return v == v; }

inline void widen(float v, float& mn, float& mx)
{
    // NaN compares false both ways, so a missing value changes nothing.
    if (v < mn)
        mn = v;
    if (v > mx)
        mx = v;
}

float to_float(double v)
{
    // Out of float range the cast would be undefined; keep the sign as an infinity.
    if (v > std::numeric_limits<float>::max())
        return kInf;
    if (v < -std::numeric_limits<float>::max())
        return -kInf;
    return float(v);
}

} // namespace

// A capacity below 1 becomes 1, so there is always a slot to write.
strip_chart_buffer::strip_chart_buffer(int capacity) : capacity_(std::max(capacity, 1)) {}

// pos counts from the oldest point; with 10 stored slots and start_ 7, pos 5 gives 12, wrapped to
// slot 2.
int strip_chart_buffer::slot_of(int pos) const
{
    const int s = start_ + pos;
    const int n = int(times_.size());
    return s >= n ? s - n : s;
}

// From an empty buffer with capacity 10000 the reservations go 1024, 2048, 4096, 8192, then 10000.
void strip_chart_buffer::grow_storage()
{
    // Grow towards the capacity, never beyond it, so a full chart costs what it holds.
    const auto want = std::min<std::size_t>(std::size_t(capacity_), std::max<std::size_t>(1024, 2 * times_.capacity()));
    times_.reserve(want);
    for (auto& v : values_)
        v.reserve(want);
}

// A channel added later gets NaN for every point already stored and an empty summary per block, so
// its values line up slot for slot with the other channels.
void strip_chart_buffer::add_channel()
{
    auto& v = values_.emplace_back();
    v.reserve(times_.capacity());
    v.assign(times_.size(), kNone);
    const std::size_t blocks = (times_.size() + kBlock - 1) / kBlock;
    block_min_.emplace_back(blocks, kInf);
    block_max_.emplace_back(blocks, -kInf);
}

void strip_chart_buffer::remove_channels()
{
    values_.clear();
    block_min_.clear();
    block_max_.clear();
}

// The returned index keeps counting across wrap-around; set_value and value map it back to a slot
// through first_index.
std::int64_t strip_chart_buffer::add_point(std::int64_t time_ms)
{
    if (size_ < capacity_) {
        if (times_.size() == times_.capacity())
            grow_storage();
        const int slot = size_;
        times_.push_back(time_ms);
        for (auto& v : values_)
            v.push_back(kNone);
        // A block's summaries are appended when its first slot is used, so there is one summary
        // per started block.
        if (slot % kBlock == 0) {
            for (auto& b : block_min_)
                b.push_back(kInf);
            for (auto& b : block_max_)
                b.push_back(-kInf);
        }
        ++size_;
    } else {
        // Full ring: the oldest slot is reused, and advancing start_ makes the next point the
        // oldest.
        const int slot = start_;
        times_[slot] = time_ms;
        for (auto& v : values_)
            v[slot] = kNone;
        if (slot % kBlock == 0)
            reset_block(slot / kBlock);
        start_ = start_ + 1 == capacity_ ? 0 : start_ + 1;
    }
    return next_index_++;
}

void strip_chart_buffer::reset_block(int block)
{
    for (auto& b : block_min_)
        b[block] = kInf;
    for (auto& b : block_max_)
        b[block] = -kInf;
}

// Once the ring is full, the block being overwritten holds new points up to the
// write position and the oldest points after it; its summary covers the new part only.
int strip_chart_buffer::live_block_end(int block) const
{
    // E.g. with start_ partway into a block, that block's summary covers only its slots before
    // start_.
    if (size_ == capacity_ && start_ % kBlock != 0 && start_ / kBlock == block)
        return start_;
    return std::min(block * kBlock + kBlock, int(times_.size()));
}

bool strip_chart_buffer::in_stale_part(int slot) const
{
    // A slot at or after the write position in the block being overwritten still holds an old
    // point that its block's summary no longer covers.
    return size_ == capacity_ && start_ % kBlock != 0 && slot / kBlock == start_ / kBlock && slot >= start_;
}

void strip_chart_buffer::recompute_block(int channel, int block)
{
    float mn = kInf, mx = -kInf;
    const auto& v = values_[channel];
    for (int s = block * kBlock, end = live_block_end(block); s < end; ++s)
        widen(v[s], mn, mx);
    block_min_[channel][block] = mn;
    block_max_[channel][block] = mx;
}

bool strip_chart_buffer::set_value(int channel, std::int64_t index, double value)
{
    if (channel < 0 || channel >= channel_count() || !holds(index))
        return false;
    const int slot = slot_of(int(index - first_index()));
    float& cell = values_[channel][slot];
    const float old = cell;
    const float now = to_float(value);
    cell = now;
    if (in_stale_part(slot))
        return true; // about to be overwritten; its block summary no longer covers it
    const int block = slot / kBlock;
    // A new value can only widen the extremes, but replacing an existing one may shrink them, so
    // that case rescans the block.
    if (present(old))
        recompute_block(channel, block); // the old value may have been the block's extreme
    else
        widen(now, block_min_[channel][block], block_max_[channel][block]);
    return true;
}

double strip_chart_buffer::value(int channel, std::int64_t index) const
{
    if (channel < 0 || channel >= channel_count() || !holds(index))
        return kNone;
    return values_[channel][slot_of(int(index - first_index()))];
}

std::int64_t strip_chart_buffer::time_ms(std::int64_t index) const
{
    return holds(index) ? time_at(int(index - first_index())) : 0;
}

// Copies the newest points, oldest first, into fresh arrays so start_ becomes 0, then rebuilds
// every summary; shrinking 300 points to 100 keeps positions 200 to 299.
void strip_chart_buffer::set_capacity(int capacity)
{
    capacity = std::max(capacity, 1);
    if (capacity == capacity_)
        return;
    const int keep = std::min(size_, capacity);
    const int from = size_ - keep;
    std::vector<std::int64_t> times;
    times.reserve(keep);
    for (int p = from; p < size_; ++p)
        times.push_back(time_at(p));
    for (auto& v : values_) {
        std::vector<float> kept;
        kept.reserve(keep);
        for (int p = from; p < size_; ++p)
            kept.push_back(v[slot_of(p)]);
        v = std::move(kept);
    }
    times_ = std::move(times);
    capacity_ = capacity;
    size_ = keep;
    start_ = 0;
    const int blocks = (keep + kBlock - 1) / kBlock;
    for (int c = 0; c < channel_count(); ++c) {
        block_min_[c].assign(blocks, kInf);
        block_max_[c].assign(blocks, -kInf);
        for (int b = 0; b < blocks; ++b)
            recompute_block(c, b);
    }
}

// Column k holds the points stamped after start_ms + k * ms_per_column, up to and including the
// next edge, which gives count + 1 bounds; a negative count becomes 0.
strip_chart_buffer::columns strip_chart_buffer::make_columns(double start_ms, double ms_per_column, int count) const
{
    columns c;
    c.start_ms = start_ms;
    c.ms_per_column = ms_per_column;
    c.count = std::max(count, 0);
    c.bounds.resize(c.count + 1);
    int lo = 0;
    for (int k = 0; k <= c.count; ++k) {
        const double edge = start_ms + k * ms_per_column;
        // First point stamped after the edge; starting at the last bound keeps the
        // bounds ordered even if the clock was set back.
        int a = lo, b = size_;
        while (a < b) {
            const int mid = a + (b - a) / 2;
            if (double(time_at(mid)) > edge)
                b = mid;
            else
                a = mid + 1;
        }
        c.bounds[k] = a;
        lo = a;
    }
    return c;
}

// Positions run from from up to but not including to; an empty range or a range of gaps leaves mn
// above mx.
void strip_chart_buffer::min_max(int channel, int from, int to, float& mn, float& mx) const
{
    mn = kInf;
    mx = -kInf;
    if (from >= to)
        return;
    const float* v = values_[channel].data();
    const float* bmin = block_min_[channel].data();
    const float* bmax = block_max_[channel].data();
    // Values are read one by one up to a block boundary, then whole blocks through their
    // summaries, then the rest one by one.
    auto piece = [&](int s, int e) {
        for (; s < e && s % kBlock; ++s)
            widen(v[s], mn, mx);
        for (; s + kBlock <= e; s += kBlock) {
            widen(bmin[s / kBlock], mn, mx);
            widen(bmax[s / kBlock], mn, mx);
        }
        for (; s < e; ++s)
            widen(v[s], mn, mx);
    };
    // A range that runs past the end of storage is split into two pieces, the second starting at
    // slot 0.
    const int s = slot_of(from);
    const int len = to - from;
    const int first = std::min(len, int(times_.size()) - s);
    piece(s, s + first);
    if (len > first)
        piece(0, len - first);
}

void strip_chart_buffer::reduce(int channel, const columns& cols, std::vector<entry>& out,
                                std::int64_t max_join_ms) const
{
    out.clear();
    if (channel < 0 || channel >= channel_count() || cols.count <= 0 || size_ == 0)
        return;
    const auto& v = values_[channel];
    auto at = [&](int pos) { return v[slot_of(pos)]; };
    auto x_of = [&](int pos) { return (double(time_at(pos)) - cols.start_ms) / cols.ms_per_column; };
    // pos > 0; the point before it holds a value too, close enough in time
    auto joins_previous = [&](int pos) {
        return present(at(pos)) && present(at(pos - 1)) && time_at(pos) - time_at(pos - 1) <= max_join_ms;
    };

    // The point just before the first column becomes an entry at its own (negative) x, so a trace
    // can enter from the left edge.
    const int before = cols.bounds.front() - 1;
    if (before >= 0 && present(at(before))) {
        const float b = at(before);
        out.push_back({x_of(before), b, b, b, b, false});
    }
    for (int k = 0; k < cols.count; ++k) {
        const int a = cols.bounds[k], e = cols.bounds[k + 1];
        if (a >= e)
            continue;
        float mn, mx;
        min_max(channel, a, e, mn, mx);
        // With only NaN in the column, mn stays +inf and mx stays -inf.
        if (!(mn <= mx))
            continue; // only gaps in this column
        const float first = at(a);
        // Joined only when the point before is a value too; that point closed the entry before.
        const bool joined = a > 0 && joins_previous(a) && !out.empty();
        // Each column's entry sits at its centre, e.g. column 3 at x 3.5.
        out.push_back({k + 0.5, first, at(e - 1), mn, mx, joined});
    }
    // The first point after the last column is added as a joined entry, so the trace runs on to
    // the right edge.
    const int after = cols.bounds.back();
    if (after < size_ && after > 0 && joins_previous(after) && !out.empty()) {
        const float f = at(after);
        out.push_back({x_of(after), f, f, f, f, true});
    }
}

} // namespace vesk
