/*
 * Follows items in the player's bag from being added to being spent, listed, counted against a
 * cost and marked as seen. The fixture supplies design rows that differ in type, subtype, display
 * type, red point and order, and Bag builds a player holding chosen counts and flags. Lists and
 * marks join a held item with its design row, so an item without a row is held but not listed. A
 * flag of -1 stands for an item the player has not seen yet.
 */
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTrainHero.h"
#include "player/UserData.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

class UserDataItemsTest : public ::testing::Test {
protected:
    // The rows vary one trait at a time: quiet has no red point, story has another type but the
    // same subtype and display type as box, and stone has another subtype. The last number of the
    // lucky rows is the pieces needed, 5 and 2.
    void SetUp() override {
        // id, type, subtype, display type, red point, order
        Item("box", "1", "1", "1", 1, 3);
        Item("stone", "1", "0", "1", 1, 1);
        Item("quiet", "1", "1", "1", 0, 2);
        Item("story", "3", "1", "1", 1, 0);
        Item("lucky_a", "4", "0", "3", 1, 1, 5);
        Item("lucky_b", "4", "0", "3", 1, 2, 2);
        // Combines food, stones and a \"t\" entry, which takes no part in how many pieces can be
        // made.
        Json craftable = testsupport::ItemRow("craftable");
        craftable["craft_cost"] = Json::parse(R"([["c", ["p-food", 300]], ["c", ["i-stone", 2]], ["t", [60]]])");
        data.Add("Item", craftable);
        data.Add("TrainHero", Json::parse(R"({"id": "plan", "name": "plan", "heroes": [], "icon_path": "",
            "display_name": "", "description": "", "train_cost": [["c", ["p-iron", 10]], ["t", [60]]]})"));
        data.Load();
    }

    void Item(const std::string& id, const char* type, const char* subtype, const char* display, int32_t redPoint,
              int32_t order, int32_t luckyCost = 0) {
        // Starts from a complete default row and overwrites the traits these tests depend on.
        Json row = testsupport::ItemRow(id);
        row.update(Json{{"type", type},
                        {"subtype", subtype},
                        {"display_type", display},
                        {"red_point", redPoint},
                        {"order", order},
                        {"lucky_cost_num", luckyCost}});
        data.Add("Item", row);
    }

    // A player holding the items as {id: [count, flag]}, in that order.
    static std::shared_ptr<UserData> Bag(const Json& held) {
        // The ordered JSON keeps the items in the order given, and the list of new item ids is
        // later compared in that order.
        Json items = Json::object();
        for (const auto& [id, item] : held.items()) items[id] = Json{{"id", id}, {"num", item[0]}, {"flag", item[1]}};
        return UserData::GetUserDataFromJson(Json{{"food", 1000}, {"iron", 35}, {"items", items}}.dump());
    }

    static std::vector<std::string> Ids(const std::vector<std::shared_ptr<ItemData>>& list) {
        std::vector<std::string> ids;
        for (const auto& item : list) ids.push_back(item->itemId);
        return ids;
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(UserDataItemsTest, AddedItemsStayHeldAndListsFollowTheirCounts) {
    UserData user;
    user.AddItem("box", 5);
    // The pointer is kept across later adds and costs; the checks through it show that the same
    // record is changed and not replaced.
    const ItemData* box = user.GetItemByItemId("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(std::make_pair(box->itemNum, box->flag), std::make_pair(5, -1));
    user.AddItem("box", 3);
    EXPECT_EQ(std::make_pair(box->itemNum, box->flag), std::make_pair(8, -1)) << "the mark is kept";
    EXPECT_EQ(Ids(user.GetItemListByType(ItemDisplayType::Materials)), std::vector<std::string>{"box"});

    user.CostItem("box", 8);
    EXPECT_EQ(user.GetItemByItemId("box"), box) << "spent to 0 it stays held";
    EXPECT_EQ(user.GetItemCountByItemId("box"), 0);
    EXPECT_TRUE(user.GetItemListByType(ItemDisplayType::Materials).empty());
    EXPECT_EQ(user.GetNewItemNumber(), 1) << "an unseen record of 0 pieces still counts as new";

    // Spending is not stopped at 0: the count goes to -2. The list by display type leaves out a
    // count of exactly 0, so the item returns there, while the list by subtype wants a count above
    // 0.
    user.CostItem("box", 2);
    EXPECT_EQ(Ids(user.GetItemListByType(ItemDisplayType::Materials)), std::vector<std::string>{"box"})
        << "a negative count is not 0";
    EXPECT_TRUE(user.GetItemListBySubType(GdsEnumItemSubtype::Ingredients).empty()) << "nor above 0";
}

TEST_F(UserDataItemsTest, BagListsByDisplayTypeAndSubtypeInDesignOrder) {
    auto user = Bag(Json::parse(R"({"box": [1, 1], "ghost": [4, -1], "quiet": [2, 1], "stone": [3, 1],
        "story": [1, 1], "lucky_b": [1, 1], "lucky_a": [1, 1]})"));
    // Sorted by the design order 0, 1, 2, 3 and not by the order held, which began with box.
    EXPECT_EQ(Ids(user->GetItemListByType(ItemDisplayType::Materials)),
              (std::vector<std::string>{"story", "stone", "quiet", "box"}));
    EXPECT_EQ(Ids(user->GetItemListByType(ItemDisplayType::General)), (std::vector<std::string>{"lucky_a", "lucky_b"}));
    EXPECT_TRUE(user->GetItemListByType(ItemDisplayType::Battle).empty());
    // Story shares the subtype but has type 3, so it is left out although the display list above
    // includes it.
    EXPECT_EQ(Ids(user->GetItemListBySubType(GdsEnumItemSubtype::Ingredients)),
              (std::vector<std::string>{"quiet", "box"}))
        << "loot only";
    EXPECT_EQ(Ids(user->GetItemListBySubType(GdsEnumItemSubtype::AscensionMaterials)),
              (std::vector<std::string>{"stone"}));
    EXPECT_EQ(user->GetItemCountByItemId("ghost"), 4) << "held, though in no list";
}

TEST_F(UserDataItemsTest, PiecesACostPaysFor) {
    const Json cost300And2 = Json::parse(R"([["c", ["p-food", 300]], ["c", ["i-stone", 2]]])");
    struct Case {
        const char* what;
        Json cost;
        int32_t food, stones, count;
    };
    // The scarcest part decides, each division rounded down. 1000 food by 300 gives 3 and 5 stones
    // by 2 gives 2, so the result is 2. With 100000 food, 3 stones still allow 1. A requirement of
    // 0 gives 0 and must not reach a division; a cost naming no resource or item sets no limit and
    // gives the largest int32.
    for (const Case& c : {
             Case{"food and stones", cost300And2, 1000, 5, 2},
             Case{"too little food", cost300And2, 250, 5, 0},
             Case{"stones decide", cost300And2, 100000, 3, 1},
             Case{"a requirement of 0", Json::parse(R"([["c", ["p-food", 0]]])"), 1000, 5, 0},
             Case{"neither resources nor items", Json::parse(R"([["t", [60]]])"), 1000, 5,
                  std::numeric_limits<int32_t>::max()},
             Case{"an item not held", Json::parse(R"([["c", ["i-box", 1]]])"), 1000, 5, 0},
         }) {
        auto user = Bag(Json{{"stone", {c.stones, 1}}});
        user->Food = c.food;
        const Cost cost(c.cost);
        EXPECT_EQ(user->GetCanMakeCount(&cost), c.count) << c.what;
    }
    auto user = Bag(Json{{"stone", {5, 1}}});
    // A null cost is accepted and behaves like a cost without limits.
    EXPECT_EQ(user->GetCanMakeCount(nullptr), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(user->GetCanCraftItemCount(*GdsManager::IdItemDictionary->Item("craftable")), 2);
    EXPECT_EQ(user->GetCanTrainHeroCount(*GdsManager::IdTrainHeroDictionary->Item("plan")), 3) << "35 iron by 10";
}

TEST_F(UserDataItemsTest, UnseenMarksAndLuckyLoot) {
    auto user = Bag(Json::parse(R"({"box": [1, -1], "ghost": [1, -1], "quiet": [1, -1], "stone": [2, 1],
        "story": [1, -1], "lucky_a": [3, -1], "lucky_b": [1, 1]})"));
    EXPECT_EQ(user->GetNewItemNumber(), 3) << "box, story and lucky_a: quiet takes no part, ghost has no record";
    // The ids come in the order held, box before story, and not in the design order, where story
    // is first.
    EXPECT_EQ(user->GetNewItemListToCommand(), (std::vector<std::string>{"box", "story", "lucky_a"}));
    EXPECT_EQ(user->GetNewItemByType(ItemDisplayType::Materials), 2);
    // Box alone remains: quiet has no red point and story is not of the loot type.
    EXPECT_EQ(user->GetNewItemByType(GdsEnumItemSubtype::Ingredients), 1) << "story is no loot";
    EXPECT_EQ(user->CheckNewItem("box"), std::make_pair(true, 1));
    EXPECT_EQ(user->CheckNewItem("stone"), std::make_pair(false, 0));
    EXPECT_EQ(user->CheckNewItem("quiet"), std::make_pair(false, 0)) << "an unseen item without red points";
    // Unlike the list and count calls, which pass over an id without a design row, CheckNewItem
    // throws, whether or not the player holds the item.
    EXPECT_THROW(user->CheckNewItem("ghost"), KeyNotFoundException);
    EXPECT_THROW(user->CheckNewItem("lucky_missing"), KeyNotFoundException);

    EXPECT_FALSE(user->GetLuckyItemByType(ItemDisplayType::General)) << "3 of 5 and 1 of 2";
    // Brings lucky_b to its 2 of 2. One loot item with enough pieces is sufficient; lucky_a still
    // stands at 3 of 5.
    user->AddItem("lucky_b", 1);
    EXPECT_TRUE(user->GetLuckyItemByType(ItemDisplayType::General));
    EXPECT_FALSE(user->GetLuckyItemByType(ItemDisplayType::Materials)) << "no lucky loot there";
}
