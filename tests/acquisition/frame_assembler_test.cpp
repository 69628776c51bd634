/*
 * Feeds byte chunks to a frame_assembler and records each frame its callback hands on. Each row
 * gives the chunks, the frames expected in order and the running count after every chunk, so a row
 * checks both what comes out and at which chunk it comes out.
 */
#include "acquisition/frame_assembler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vesk;

namespace {

struct assembly_case {
    const char* name;
    std::vector<QByteArray> chunks;
    std::vector<QByteArray> frames;      // every frame handed on, in order
    std::vector<int> frames_after_chunk; // running count after each chunk
};

// This is kMaxFrame + 1 bytes counting the colon. Its first kMaxFrame bytes make the longest frame
// body that is still kept.
const QByteArray kOverlong = ':' + QByteArray(frame_assembler::kMaxFrame, 'A');

// Row names double as test names, so they hold only letters, digits and underscores. The noise row
// gives its length as 14 so that the leading NUL byte does not end the literal.
const assembly_case kCases[] = {
    {"frame_split_over_three_chunks_is_handed_on_once_at_its_lf",
     {":01807D", "04D5df", "\r\n"},
     {":01807D04D5df\r\n"},
     {0, 0, 1}},
    {"two_frames_in_one_chunk_come_in_order",
     {":0100010002ab\r\n:0100030004cd\r\n"},
     {":0100010002ab\r\n", ":0100030004cd\r\n"},
     {2}},
    {"a_cr_inside_a_frame_is_dropped_and_the_frame_goes_on", {":01AB\rCD", "ef\r\n"}, {":01ABCDef\r\n"}, {0, 1}},
    {"an_lf_without_cr_is_dropped_and_the_frame_goes_on", {":01AB\nCD\r\n"}, {":01ABCD\r\n"}, {1}},
    {"a_colon_restarts_the_frame", {":01AB", "CD:08XY\r\n"}, {":08XY\r\n"}, {0, 1}},
    {"bytes_outside_frames_are_dropped", {"noise\r\n", QByteArray("\0\xff:00Z\r\nmore\r\n", 14)}, {":00Z\r\n"}, {0, 1}},
    {"a_frame_over_the_cap_is_dropped_whole_and_the_next_one_is_kept",
     {kOverlong, "B\r\n:01ok\r\n"},
     {":01ok\r\n"},
     {0, 1}},
    {"a_frame_of_exactly_the_cap_is_kept",
     {kOverlong.first(frame_assembler::kMaxFrame), "\r\n"},
     {kOverlong.first(frame_assembler::kMaxFrame) + "\r\n"},
     {0, 1}},
    {"an_empty_frame_is_handed_on", {":\r\n"}, {":\r\n"}, {1}},
};

void PrintTo(const assembly_case& c, std::ostream* os) { *os << c.name; }

class frame_assembly : public testing::TestWithParam<assembly_case> {};

TEST_P(frame_assembly, hands_on_the_frames_of_the_chunk_sequence)
{
    const assembly_case& c = GetParam();
    frame_assembler a;
    std::vector<QByteArray> got;
    for (size_t i = 0; i < c.chunks.size(); ++i) {
        a.feed(c.chunks[i], [&](const QByteArray& f) { got.push_back(f); });
        // The count after each chunk shows that a frame is handed on in the chunk holding its LF
        // and not before.
        EXPECT_EQ(int(got.size()), c.frames_after_chunk[i]) << "after chunk " << i;
    }
    EXPECT_EQ(got, c.frames);
}

INSTANTIATE_TEST_SUITE_P(chunks, frame_assembly, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
