#include "base/Utf8.h"

#include <gtest/gtest.h>

using namespace base;

TEST(Utf8Test, EachMaximalInvalidSubsequenceBecomesOneReplacement) {
    const std::string R = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"\xE4\xBD\xA0\xF0\x9F\x98\x80", "\xE4\xBD\xA0\xF0\x9F\x98\x80"},  // valid 3- and 4-byte sequences
        {"a\x80"
         "b",
         "a" + R + "b"},      // lone continuation
        {"\xC0\xAF", R + R},  // overlong lead: each byte
        {"\xE4\xBD", R},      // truncated at the end: one
        {"\xE4\xBD"
         "x",
         R + "x"},
        {"\xED\xA0\x80", R + R + R},          // a surrogate: the lead alone
        {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
        {"\xF0\x9F\x98", R},
        {"\xFF", R},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplaceInvalidUtf8(c.in), c.out);
        EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out);
    }
    EXPECT_EQ(Utf8SequenceLength("\xE4\xBD\xA0", 0), 3u);
    EXPECT_EQ(Utf8SequenceLength("\xE4\xBD", 0), 0u);
    EXPECT_EQ(Utf8SequenceLength("a", 1), 0u);
}
