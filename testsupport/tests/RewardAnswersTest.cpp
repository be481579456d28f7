// The reward entries the development server pays from a designed reward: each names what the client adds.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Yield.h"
#include "testsupport/RewardAnswers.h"

namespace {

using Json = nlohmann::ordered_json;

TEST(RewardAnswersTest, EachEntryNamesItsAttributeOrTheItemOrHeroItCounts) {
    const Yield reward(Json::parse(R"([[0, 0, ["u", ["p-gem", 30]]], [0, 0, ["u", ["i-item_potion", 5]]],
                                       [0, 0, ["u", ["i-item_lucky_bag", 1]]], [0, 0, ["u", ["h-hero_ember", 1]]]])"));
    // Two items of different ids stay two entries, each with its own id, and each amount is multiplied.
    EXPECT_EQ(testsupport::ResourceEntries(&reward, 2),
              Json::parse(R"([["u", ["p-gem", 60]], ["u", ["i-item_potion", 10]], ["u", ["i-item_lucky_bag", 2]],
                              ["u", ["h-hero_ember", 2]]])"));
    EXPECT_EQ(testsupport::ResourceEntries(nullptr), Json::array());
}

}  // namespace
