/*
 * Tests the ASCII frame helpers: the LRC checksum and its check, hex formatting with minimum
 * widths, strict and lenient hex parsing, and cutting a frame after its first CRLF.
 */
#include "core/hex.h"

#include <gtest/gtest.h>

using namespace vesk;

// Example: for ":8009" the bytes after the first are 0x38, 0x30, 0x30 and 0x39, summing to 0xD1,
// and 0x100 - 0xD1 gives 2f in lower-case digits.
TEST(checksum, calc_lrc_sums_bytes_after_the_first_and_negates)
{
    const struct {
        const char* text;
        const char* lrc;
    } cases[] = {
        {":8009", "2f"}, {":00", "a0"}, {":abc", "da"},
        {":", "00"},     {"", "00"},    {":\xff", "01"}, // bytes count as unsigned
    };
    for (const auto& c : cases)
        EXPECT_EQ(calc_lrc(c.text), QByteArray(c.lrc)) << c.text;
}

// The two characters before CRLF are compared with calc_lrc of everything before them; in
// ":00\r\n" that is "00" against the checksum of ":".
TEST(checksum, check_lrc_compares_the_digits_before_crlf_case_sensitively)
{
    const struct {
        const char* frame;
        bool ok;
    } cases[] = {
        {":00a0\r\n", true},  {":00A0\r\n", false}, // upper-case digits are refused
        {":00\r\n", true},                          // 5 characters: 00 compared with the checksum of ":"
        {":00a1\r\n", false}, {":01807D04D5df\r\n", true}, {"abcd", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(check_lrc(c.frame), c.ok) << c.frame;
}

TEST(checksum, check_lrc_throws_for_frames_shorter_than_four)
{
    for (const char* f : {"", ":", ":\r\n"})
        EXPECT_THROW(check_lrc(f), conversion_error) << f;
}

// hex2 and hex4 pad to at least two and four digits but keep every digit of a longer value, as 300
// and 70000 show.
TEST(hex_format, pads_and_never_cuts)
{
    EXPECT_EQ(hex2(5), "05");
    EXPECT_EQ(hex2(10), "0A");
    EXPECT_EQ(hex2(255), "FF");
    EXPECT_EQ(hex2(-1), "FFFF");
    EXPECT_EQ(hex2(300), "12C");
    EXPECT_EQ(hex4(0), "0000");
    EXPECT_EQ(hex4(300), "012C");
    EXPECT_EQ(hex4(70000), "11170");
    EXPECT_EQ(hex4(-1), "FFFFFFFF");
}

TEST(hex_parse, hex_to_long_reads_unsigned_and_rejects_non_hex)
{
    EXPECT_EQ(hex_to_long("ffff"), 65535);
    EXPECT_EQ(hex_to_long("FFFF"), 65535);
    EXPECT_EQ(hex_to_long("7F79"), 0x7F79);
    EXPECT_EQ(hex_to_long("0"), 0);
    // Empty text, blanks, CR, signs and a ninth digit all throw.
    for (const char* bad : {"", "1z", " 12", "12\r", "-1", "+1", "123456789"})
        EXPECT_THROW(hex_to_long(bad), conversion_error) << bad;
}

// Parsing stops at the first non-hex character, gives 0 when none leads, and wraps the result to a
// signed 16-bit value, so FFFF reads as -1.
TEST(hex_parse, hex_to_int_reads_leading_digits_as_16_bit)
{
    EXPECT_EQ(hex_to_int("1z"), 1);
    EXPECT_EQ(hex_to_int("zz"), 0);
    EXPECT_EQ(hex_to_int(""), 0);
    EXPECT_EQ(hex_to_int("01"), 1);
    EXPECT_EQ(hex_to_int("ff"), 255);
    EXPECT_EQ(hex_to_int("FFFF"), -1);
}

TEST(frame_text, cut_at_crlf_keeps_the_first_crlf_only)
{
    EXPECT_EQ(cut_at_crlf("ab\r\ncd\r\n"), "ab\r\n");
    EXPECT_EQ(cut_at_crlf("abc"), "abc");
    EXPECT_EQ(cut_at_crlf(""), "");
    EXPECT_EQ(cut_at_crlf("a\rb\nc"), "a\rb\nc");
    EXPECT_EQ(cut_at_crlf("\r\n"), "\r\n");
}
