/*
 * Checks colour parsing from text in two forms: one that always returns a colour, and one that
 * returns an empty optional for text it can't read. Channels are compared as fractions of 255
 * within a small tolerance.
 */
#include <gtest/gtest.h>

#include <optional>

#include "foundation/ui/ColorUtil.h"

namespace {

struct ParseCase {
    const char* text;
    engine::Color expected;
};

TEST(ColorUtilTest, ParsesHexFormsAndNamesAndGivesTransparentBlackOtherwise) {
    // In the short forms each hex digit is doubled, so "#f0a" reads as FF, 00, AA, which gives
    // blue 170 / 255. Text that fails gives zero in all four channels.
    const ParseCase cases[] = {
        {"#FF000080", {1, 0, 0, 128 / 255.0f}},
        {"#FF7D55", {1, 125 / 255.0f, 85 / 255.0f, 1}},
        {"#f0a", {1, 0, 170 / 255.0f, 1}},
        {"#f0a8", {1, 0, 170 / 255.0f, 136 / 255.0f}},
        {"Red", {1, 0, 0, 1}},
        {"zz", {0, 0, 0, 0}},
        {"", {0, 0, 0, 0}},
        {"#", {0, 0, 0, 0}},
        {"#FF00", {1, 1, 0, 0}},  // four digits: the short form with alpha
        {"#FF0000F", {0, 0, 0, 0}},
        {"#GG0000", {0, 0, 0, 0}},
        {"FF0000", {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        engine::Color got = ColorUtil::ParseHexToColor(c.text);
        EXPECT_NEAR(got.r, c.expected.r, 1e-6) << c.text;
        EXPECT_NEAR(got.g, c.expected.g, 1e-6) << c.text;
        EXPECT_NEAR(got.b, c.expected.b, 1e-6) << c.text;
        EXPECT_NEAR(got.a, c.expected.a, 1e-6) << c.text;
    }
}

TEST(ColorUtilTest, TheTryFormTellsATransparentBlackTextFromOneThatDoesNotParse) {
    // Both texts parse to alpha 0, so has_value is what separates them from a failure.
    for (const char* text : {"#00000000", "#0000"}) {
        std::optional<engine::Color> got = ColorUtil::TryParseHtmlString(text);
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_EQ(got->a, 0.0f) << text;
    }
    for (const char* text : {"zz", "", "#GG0000", "#FF0000F", "FF0000"})
        EXPECT_FALSE(ColorUtil::TryParseHtmlString(text).has_value()) << text;
    EXPECT_NEAR(ColorUtil::TryParseHtmlString("#FF8800")->g, 136 / 255.0f, 1e-6);
}

}  // namespace
