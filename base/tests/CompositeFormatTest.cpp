/*
 * Checks Format, which puts arguments into numbered items with an optional width and format, by
 * exact output for good patterns and by FormatException for bad ones.
 */
#include "base/CompositeFormat.h"

#include <gtest/gtest.h>

#include "base/Exceptions.h"

using namespace base;

TEST(CompositeFormatTest, FillsItemsWithFormatsAndAlignment) {
    EXPECT_EQ(Format("{0} and {1}", "a", 2), "a and 2");
    EXPECT_EQ(Format("{1}{0}{1}", 1, "x"), "x1x");
    EXPECT_EQ(Format("{0:D2}:{1:D2}:{2:D3}", 3, 4, 5), "03:04:005");
    EXPECT_EQ(Format("{0:F1}%", 12.25), "12.3%");
    EXPECT_EQ(Format("{0:N0}", 1234567), "1,234,567");
    // A positive width pads on the left and a negative one on the right, here with three spaces to
    // reach five characters.
    EXPECT_EQ(Format("[{0,5}][{0,-5}]", "ab"), "[   ab][ab   ]");
    EXPECT_EQ(Format("[{0,3}]", "\xE4\xBD\xA0"), "[  \xE4\xBD\xA0]");  // width counts characters
    // Doubled braces stand for literal ones, so the outer pairs print { and } around the item.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("{0 , 3 }|{0 :D}", true), "True|True");
    EXPECT_EQ(Format("{0}", 0.5f), "0.5");
    EXPECT_EQ(Format("no items"), "no items");
    EXPECT_EQ(Format("{0}{1}{2}", 'c', uint8_t{200}, int8_t{-5}), "c200-5");  // a char is a character
    EXPECT_EQ(Format("{0:yyyy-MM-dd HH:mm:ss}", DateTime{2024, 2, 29, 23, 5, 9}), "2024-02-29 23:05:09");
}

TEST(CompositeFormatTest, MalformedItemsAreFormatErrors) {
    const char* malformed[] = {"{", "}", "a}b", "{0", "{x}", "{ 0}", "{0,}", "{0:a{b}", "{-1}", "{0,a}", "{0 1}"};
    for (const char* f : malformed) EXPECT_THROW(Format(f, 1), FormatException) << f;
    // A well-formed item still fails when its index has no argument.
    EXPECT_THROW(Format("{1}", 1), FormatException);
    EXPECT_THROW(Format("{0}"), FormatException);
}
