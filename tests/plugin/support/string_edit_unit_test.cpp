// The PC-safe name filter and the one-byte string edits.
#include <gtest/gtest.h>

#include <string.h>

#include "support/string_edit.h"

namespace {

// MakePCSafeName filters in place and returns the buffer. Dropped here are ':', '/', '?',
// '*<>|\\"', bytes below 0x20, 0x7F, 0x81 and 0x9F. Kept are 0x80, 0x8A, 0x91, 0x92, 0xA0 and
// 0xFF.
TEST(PCSafeName, DropsUnsafeBytesOnly) {
    char text[300];
    strcpy(text, "News: 10/11?");
    EXPECT_STREQ(MakePCSafeName(text), "News 1011");
    strcpy(text, "a\x80"
                 "b\x81"
                 "c\x8A"
                 "d\x91"
                 "e\x92"
                 "f\x9F"
                 "g\x7F"
                 "h\x1F"
                 "i\xA0\xFF"
                 "*<>|\\\"j");
    EXPECT_STREQ(MakePCSafeName(text), "a\x80"
                                       "bc\x8A"
                                       "d\x91"
                                       "e\x92"
                                       "fghi\xA0\xFF"
                                       "j");
    memset(text, 'x', 299); // longer than a file name; filtering in place is still safe
    text[299] = 0;
    EXPECT_EQ(strlen(MakePCSafeName(text)), 299u);
    // Only the low byte is judged: 0x100|':' is refused and 0x100|'a' is accepted.
    EXPECT_EQ(isPCSafeChar(0x100 | ':'), 0);
    EXPECT_EQ(isPCSafeChar(0x100 | 'a'), 1);
}

// strstrip1 drops the first byte. strstrip2 drops the byte at the index and copies unchanged when
// the index is at the end. stradd2 inserts before the index and gives the text unchanged at the
// end or on empty input. Output may share the input buffer.
TEST(StringEdits, StripAndInsert) {
    char out[32];
    EXPECT_STREQ(strstrip1(out, "abc"), "bc");
    EXPECT_STREQ(strstrip1(out, ""), "");
    char same[32] = "abc";
    EXPECT_STREQ(strstrip1(same, same), "bc");
    EXPECT_STREQ(strstrip2(out, 1, "abc"), "ac");
    EXPECT_STREQ(strstrip2(out, 0, "abc"), "bc");
    EXPECT_STREQ(strstrip2(out, 3, "abc"), "abc");
    strcpy(same, "abcd");
    EXPECT_STREQ(strstrip2(same, 3, same), "abc");
    EXPECT_STREQ(stradd2(out, 0, 'x', "abc"), "xabc");
    EXPECT_STREQ(stradd2(out, 2, 'x', "abc"), "abxc");
    EXPECT_STREQ(stradd2(out, 3, 'x', "abc"), "abc");
    EXPECT_STREQ(stradd2(out, 0, 'x', ""), "");
}

} // namespace
