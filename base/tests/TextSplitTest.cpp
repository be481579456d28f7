/*
 * Checks that n separators give n + 1 pieces, empty ones included: "a--b" gives three, and empty
 * text gives one empty piece.
 */
#include "base/TextSplit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TextSplit, KeepsEveryPieceBetweenSeparators) {
    struct Case {
        std::string text;
        std::vector<std::string_view> pieces;
    };
    const std::vector<Case> cases = {
        {"", {""}}, {"7", {"7"}}, {"1-2-3", {"1", "2", "3"}}, {"a-", {"a", ""}}, {"-b", {"", "b"}}, {"a--b", {"a", "", "b"}},
    };
    for (const Case& c : cases) EXPECT_EQ(base::SplitText(c.text, '-'), c.pieces) << c.text;
}
