// The equipment grids' id lists: the grouped layouts by suit, star and part with their headers and fillers,
// the suit order, and the flat lists by power and level.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "features/equipment/model/EquipmentFilterManager.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Ids = std::vector<std::string>;

// Spelled out here and not taken from EquipmentFilterManager, so that a changed marker text fails
// the expected layouts.
const std::string ES = "empty_start";
const std::string EE = "empty_end";

// A suit with a single member and no bonuses, enough to give that piece a suit with a chosen star
// and name.
Json SuitRow(const std::string& id, int32_t star, const std::string& name, const std::string& piece) {
    return Json{{"id", id},          {"name", name},         {"display_name", id},
                {"suit_star", star}, {"suit_part", {piece}}, {"parts_effect", Json::object()}};
}

// The lists are built from static state: the signed-in player, the loaded design tables and
// SortEnum. Each test therefore sets the player through SignIn, and TearDown resets all three so
// that nothing leaks into the next test.
class EquipmentFilterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddEquipmentBasics();  // suit "s1" of 5 stars: w5, h5a, a5, s5
        // Three suits of 4 stars: "10" is preferred; "7" and "8" order by name.
        data.Add("EquipmentSuit", SuitRow("8", 4, "bb", "w8"));
        data.Add("EquipmentSuit", SuitRow("7", 4, "aa", "w7"));
        data.Add("EquipmentSuit", SuitRow("10", 4, "zz", "w10"));
        for (const char* id : {"w8", "w7", "w10"}) data.Add("Equipment", PlayerDesignData::EquipmentRow(id, 1, 4));
        // No suit row added here names these two ids. They serve as the pieces without a suit:
        // plain3 is a helmet of 3 stars and plain4 an armour of 4 stars.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("plain3", 2, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("plain4", 3, 4));
        data.Load();
    }
    void TearDown() override {
        EquipmentFilterManager::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsAbstractFighter::ResetStaticFields();
    }
    // Pieces as (id, design id, level), in the equipment map's order.
    void SignIn(const std::vector<std::tuple<std::string, std::string, int32_t>>& pieces) {
        Json player;
        // Set to an object up front, so that a player without pieces still has an empty
        // "equipments" map. The ordered JSON type keeps the pieces in the order the test gives
        // them.
        Json& list = player["equipments"] = Json::object();
        for (const auto& [id, design, level] : pieces)
            list[id] = Json{{"id", id}, {"base_id", design}, {"level", level}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// Suit "10" is named "zz" and would come last by name, so its place ahead of "7" and "8" comes
// from the preferred list alone. Those two then follow their names, "aa" before "bb".
TEST_F(EquipmentFilterManagerTest, SuitGroupsFollowStarThenThePreferredSuitsThenNamesAndOtherComesLast) {
    SignIn({{"p3", "plain3", 1}, {"e8", "w8", 1}, {"h", "h5a", 1}, {"e10", "w10", 1}, {"e7", "w7", 1}, {"w", "w5", 1}});
    EXPECT_EQ(EquipmentFilterManager::SortEnum, EquipmentSortEnum::Suit) << "the default choice";
    // A group takes one row for its header and then whole rows of pieces: two pieces need two
    // pads, one piece needs three. The header carries the first id after sorting, so it is
    // "suit-w" although "h" was signed in earlier.
    const Ids expected = {"suit-w",   ES, ES, ES, "w",       "h", EE, EE,  // suit of 5 stars, weapon before helmet
                          "suit-e10", ES, ES, ES, "e10",     EE,  EE, EE, "suit-e7", ES, ES, ES,
                          "e7",       EE, EE, EE, "suit-e8", ES,  ES, ES, "e8",      EE, EE, EE,
                          "suit-p3",  ES, ES, ES, "p3",      EE,  EE, EE, ES,        ES, ES, ES};
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(), expected);
}

TEST_F(EquipmentFilterManagerTest, StarGroupsPadTheirLastRowAndAFullRowGetsNoPad) {
    // The stars alternate in the input, so the groups have to be gathered. Among 5 stars the
    // levels 3, 2 and 1 decide. Among 4 stars, four_b leads with level 2; the other three tie on
    // level 1 and fall to suit order: "10", then "7", then the piece without a suit.
    SignIn({{"four_a", "plain4", 1},
            {"five_low", "w5", 1},
            {"four_b", "w8", 2},
            {"five_high", "a5", 3},
            {"four_c", "w10", 1},
            {"five_mid", "s5", 2},
            {"four_d", "w7", 1}});
    // Within a star: level, then suit order (a suit before none, "10" before "7"), then part.
    const Ids expected = {"star-five_high",
                          ES,
                          ES,
                          ES,
                          "five_high",
                          "five_mid",
                          "five_low",
                          EE,
                          "star-four_b",
                          ES,
                          ES,
                          ES,
                          "four_b",
                          "four_c",
                          "four_d",
                          "four_a",
                          ES,
                          ES,
                          ES,
                          ES};
    // Three pieces of 5 stars take one pad, while four pieces of 4 stars fill their row exactly,
    // so the closing row follows at once with no "empty_end" between.
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByStar(), expected);
}

TEST_F(EquipmentFilterManagerTest, PartGroupsAndFlatListsOrderByTheirKeys) {
    SignIn({{"armour", "plain4", 9}, {"helmet", "plain3", 1}, {"weapon4", "w8", 3}, {"weapon5", "w5", 1}});
    // weapon5 leads weapon4 despite its lower level, 1 against 3, so level is not the first key
    // inside a part. No shoes are signed in, and a part without pieces leaves neither header nor
    // row.
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPart(), (Ids{"part-weapon5",
                                                                           ES,
                                                                           ES,
                                                                           ES,
                                                                           "weapon5",
                                                                           "weapon4",
                                                                           EE,
                                                                           EE,
                                                                           "part-helmet",
                                                                           ES,
                                                                           ES,
                                                                           ES,
                                                                           "helmet",
                                                                           EE,
                                                                           EE,
                                                                           EE,
                                                                           "part-armour",
                                                                           ES,
                                                                           ES,
                                                                           ES,
                                                                           "armour",
                                                                           EE,
                                                                           EE,
                                                                           EE,
                                                                           ES,
                                                                           ES,
                                                                           ES,
                                                                           ES}));
    // Power is level x 10 + star x 100: armour 490, weapon5 510, weapon4 430, helmet 310.
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPower(), (Ids{"weapon5", "armour", "weapon4", "helmet"}));
    // weapon5 and helmet tie on level 1. The helmet was signed in earlier yet comes second, so the
    // tie is not settled by input order.
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByLevel(), (Ids{"armour", "weapon4", "weapon5", "helmet"}));
}

// The grouped lists end with their closing row even when there is no group at all, whereas the
// flat lists come back truly empty.
TEST_F(EquipmentFilterManagerTest, WithoutPiecesOnlyTheClosingRowIsLeft) {
    SignIn({});
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(), (Ids{ES, ES, ES, ES}));
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByStar(), (Ids{ES, ES, ES, ES}));
    EXPECT_TRUE(EquipmentFilterManager::GetEquipmentListSortedByPower().empty());
    // Moved off the default first; otherwise the check after the reset would pass even if the
    // reset did nothing.
    EquipmentFilterManager::SortEnum = EquipmentSortEnum::Power;
    EquipmentFilterManager::ResetStaticFields();
    EXPECT_EQ(EquipmentFilterManager::SortEnum, EquipmentSortEnum::Suit);
}

}  // namespace
