// The equipment grids' id lists: the grouped layouts by suit, star and part with their headers and fillers,
// the suit order, the flat lists by power and level, the filter tests and the comparers, the suit builder's
// own filters, and the stable order of equal pieces.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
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

const std::string ES = "empty_start";
const std::string EE = "empty_end";

int32_t Sign(int32_t value) { return (value > 0) - (value < 0); }

Json SuitRow(const std::string& id, int32_t star, const std::string& name, const std::string& piece) {
    return Json{{"id", id},          {"name", name},         {"display_name", id},
                {"suit_star", star}, {"suit_part", {piece}}, {"parts_effect", Json::object()}};
}

class EquipmentFilterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddEquipmentBasics();  // suit "s1" of 5 stars: w5, h5a, a5, s5
        // Three suits of 4 stars: "10" is preferred; "7" and "8" order by name.
        data.Add("EquipmentSuit", SuitRow("8", 4, "bb", "w8"));
        data.Add("EquipmentSuit", SuitRow("7", 4, "aa", "w7"));
        data.Add("EquipmentSuit", SuitRow("10", 4, "zz", "w10"));
        data.Add("EquipmentSuit", SuitRow("5", 4, "yy", "w55"));  // preferred after "10"
        for (const char* id : {"w8", "w7", "w10", "w55"})
            data.Add("Equipment", PlayerDesignData::EquipmentRow(id, 1, 4));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("plain3", 2, 3));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("plain4", 3, 4));
        data.Add("Equipment", PlayerDesignData::EquipmentRow("plain6", 4, 6));  // a star no grid groups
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
        Json& list = player["equipments"] = Json::object();
        for (const auto& [id, design, level] : pieces)
            list[id] = Json{{"id", id}, {"base_id", design}, {"level", level}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }
    void Mark(const std::string& id, const std::string& heroId, bool locked) {
        user->GetEquipment(id)->HeroId = heroId;
        user->GetEquipment(id)->LockStatus = locked;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(EquipmentFilterManagerTest, SuitGroupsFollowStarThenThePreferredSuitsThenNamesAndOtherComesLast) {
    SignIn({{"p3", "plain3", 1}, {"e8", "w8", 1}, {"h", "h5a", 1}, {"e10", "w10", 1}, {"e7", "w7", 1}, {"w", "w5", 1}});
    EXPECT_EQ(EquipmentFilterManager::SortEnum, EquipmentSortEnum::Suit) << "the default choice";
    const Ids expected = {"suit-w",   ES, ES, ES, "w",       "h", EE, EE,  // suit of 5 stars, weapon before helmet
                          "suit-e10", ES, ES, ES, "e10",     EE,  EE, EE, "suit-e7", ES, ES, ES,
                          "e7",       EE, EE, EE, "suit-e8", ES,  ES, ES, "e8",      EE, EE, EE,
                          "suit-p3",  ES, ES, ES, "p3",      EE,  EE, EE, ES,        ES, ES, ES};
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(), expected);
}

TEST_F(EquipmentFilterManagerTest, StarGroupsPadTheirLastRowAndAFullRowGetsNoPad) {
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
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByStar(), expected);
}

TEST_F(EquipmentFilterManagerTest, PartGroupsAndFlatListsOrderByTheirKeys) {
    SignIn({{"armour", "plain4", 9}, {"helmet", "plain3", 1}, {"weapon4", "w8", 3}, {"weapon5", "w5", 1}});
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
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByLevel(), (Ids{"armour", "weapon4", "weapon5", "helmet"}));
}

TEST_F(EquipmentFilterManagerTest, WithoutPiecesOnlyTheClosingRowIsLeft) {
    SignIn({});
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(), (Ids{ES, ES, ES, ES}));
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByStar(), (Ids{ES, ES, ES, ES}));
    EXPECT_TRUE(EquipmentFilterManager::GetEquipmentListSortedByPower().empty());
    EquipmentFilterManager::SortEnum = EquipmentSortEnum::Power;
    EquipmentFilterManager::ResetStaticFields();
    EXPECT_EQ(EquipmentFilterManager::SortEnum, EquipmentSortEnum::Suit);
}

}  // namespace

TEST_F(EquipmentFilterManagerTest, FilterTestsReadThePiecesPartStarAndSuit) {
    SignIn({{"w", "w5", 1}, {"p", "plain3", 1}});  // weapon of 5 stars in a suit; helmet of 3 stars, no suit
    const EquipmentData& w = *user->GetEquipment("w");
    const EquipmentData& p = *user->GetEquipment("p");
    using P = EquipmentPartFilterEnum;
    using S = EquipmentStarFilterEnum;
    using T = EquipmentTypeFilterEnum;
    const auto part = [](const EquipmentData& piece, P filter) {
        return EquipmentFilterManager::CheckEquipmentPart(piece, filter);
    };
    const auto star = [](const EquipmentData& piece, S filter) {
        return EquipmentFilterManager::CheckEquipmentStar(piece, filter);
    };
    const auto type = [](const EquipmentData& piece, T filter) {
        return EquipmentFilterManager::CheckEquipmentType(piece, filter);
    };
    const struct {
        const char* what;
        bool passes;
        bool expected;
    } cases[] = {
        {"part None", part(w, P::None), false},
        {"part All", part(w, P::All), true},
        {"weapon, a weapon", part(w, P::Weapon), true},
        {"weapon, a helmet", part(p, P::Weapon), false},
        {"helmet or shoes, a helmet", part(p, P::Helmet | P::Shoes), true},
        {"armour or shoes, a helmet", part(p, P::Armor | P::Shoes), false},
        {"star None", star(w, S::None), false},
        {"star All", star(w, S::All), true},
        {"five, 5 stars", star(w, S::Five), true},
        {"four, 5 stars", star(w, S::Four), false},
        {"one or three, 3 stars", star(p, S::One | S::Three), true},
        {"four or five, 3 stars", star(p, S::Four | S::Five), false},
        {"suit, a suit piece", type(w, T::Suit), true},
        {"suit, a single piece", type(p, T::Suit), false},
        {"single, a suit piece", type(w, T::Single), false},
        {"single, a single piece", type(p, T::Single), true},
        {"type All, a suit piece", type(w, T::All), true},
        {"type All, a single piece", type(p, T::All), true},
        {"type None", type(w, T::None), false},
        {"a type of no choice", type(p, static_cast<T>(7)), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.passes, c.expected) << c.what;
}

TEST_F(EquipmentFilterManagerTest, TheCurrentFiltersNarrowEveryBuilder) {
    SignIn({{"p3", "plain3", 1}, {"w", "w5", 1}, {"p4", "plain4", 1}, {"e10", "w10", 1}, {"h", "h5a", 1}});
    EquipmentFilterManager::PartFilterEnum = EquipmentPartFilterEnum::Weapon;
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPart(),
              (Ids{"part-w", ES, ES, ES, "w", "e10", EE, EE, ES, ES, ES, ES}))
        << "only the weapon group";
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPower(), (Ids{"w", "e10"}));

    EquipmentFilterManager::PartFilterEnum = EquipmentPartFilterEnum::All;
    EquipmentFilterManager::TypeFilterEnum = EquipmentTypeFilterEnum::Single;
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByLevel(), (Ids{"p4", "p3"}));
    EquipmentFilterManager::TypeFilterEnum = EquipmentTypeFilterEnum::Suit;
    EquipmentFilterManager::StarFilterEnum = EquipmentStarFilterEnum::Four;
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByStar(),
              (Ids{"star-e10", ES, ES, ES, "e10", EE, EE, EE, ES, ES, ES, ES}));

    EquipmentFilterManager::TypeFilterEnum = EquipmentTypeFilterEnum::All;
    EquipmentFilterManager::StarFilterEnum = EquipmentStarFilterEnum::None;
    for (const Ids& grouped : {EquipmentFilterManager::GetEquipmentListSortedByStar(),
                               EquipmentFilterManager::GetEquipmentListSortedByPart(),
                               EquipmentFilterManager::GetEquipmentDictSortedBySuit()})
        EXPECT_EQ(grouped, (Ids{ES, ES, ES, ES})) << "only the closing row";
    EXPECT_TRUE(EquipmentFilterManager::GetEquipmentListSortedByPower().empty());
    EXPECT_TRUE(EquipmentFilterManager::GetEquipmentListSortedByLevel().empty());

    EquipmentFilterManager::ResetStaticFields();
    EXPECT_EQ(EquipmentFilterManager::PartFilterEnum, EquipmentPartFilterEnum::All);
    EXPECT_EQ(EquipmentFilterManager::StarFilterEnum, EquipmentStarFilterEnum::All);
    EXPECT_EQ(EquipmentFilterManager::TypeFilterEnum, EquipmentTypeFilterEnum::All);
}

TEST_F(EquipmentFilterManagerTest, TheSuitBuilderTakesItsOwnFiltersLeavesIdsOutAndOrdersByLockWhenAsked) {
    SignIn({{"worn", "w5", 1},
            {"spare", "w5", 2},
            {"locked", "h5a", 1},
            {"bag", "a5", 1},
            {"wornLocked", "s5", 1},
            {"p3", "plain3", 1}});
    Mark("worn", "hero1", false);
    Mark("locked", "", true);
    Mark("wornLocked", "hero1", true);
    EquipmentFilterManager::StarFilterEnum = EquipmentStarFilterEnum::None;  // the builder's filters win
    const std::vector<std::string> leaveOut = {"spare", "not_held"};
    // Unlocked unworn, locked unworn, unlocked worn, locked worn: a group of four, so no "empty_end".
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(EquipmentPartFilterEnum::All,
                                                                   EquipmentStarFilterEnum::Five,
                                                                   EquipmentTypeFilterEnum::Suit, &leaveOut, true),
              (Ids{"suit-bag", ES, ES, ES, "bag", "locked", "worn", "wornLocked", ES, ES, ES, ES}));
    // Without the lock order: part ascending, then level descending.
    EXPECT_EQ(
        EquipmentFilterManager::GetEquipmentDictSortedBySuit(EquipmentPartFilterEnum::All, EquipmentStarFilterEnum::All,
                                                             EquipmentTypeFilterEnum::All, nullptr, false),
        (Ids{"suit-spare", ES, ES, ES, "spare", "worn", "locked", "bag", "wornLocked", EE, EE, EE,
             "suit-p3",    ES, ES, ES, "p3",    EE,     EE,       EE,    ES,           ES, ES, ES}));
}

TEST_F(EquipmentFilterManagerTest, ComparersOfIdsOrderByTheirKeyAndPutAMissingIdLast) {
    SignIn({{"w", "w5", 3}, {"p", "plain3", 1}, {"ghost", "no_such_design", 1}});
    Mark("w", "hero1", true);
    using Compare = int32_t (*)(std::string_view, std::string_view);
    const struct {
        const char* name;
        Compare compare;
        int32_t wAgainstP;  // w: weapon, 5 stars, level 3, worn and locked; p: helmet, 3 stars, level 1
    } comparers[] = {{"star", &EquipmentFilterManager::EquipmentCompareByStar, 1},
                     {"level", &EquipmentFilterManager::EquipmentCompareByLevel, 1},
                     {"power", &EquipmentFilterManager::EquipmentCompareByPower, 1},
                     {"part", &EquipmentFilterManager::EquipmentCompareByPart, -1},
                     {"lock", &EquipmentFilterManager::EquipmentCompareByLock, 1}};
    for (const auto& c : comparers) {
        EXPECT_EQ(Sign(c.compare("w", "p")), c.wAgainstP) << c.name;
        EXPECT_EQ(Sign(c.compare("p", "w")), -c.wAgainstP) << c.name;
        EXPECT_EQ(c.compare("p", "p"), 0) << c.name;
        EXPECT_GT(c.compare("missing", "p"), 0) << c.name;
        EXPECT_LT(c.compare("p", "missing"), 0) << c.name;
        EXPECT_GT(c.compare("ghost", "p"), 0) << c.name << ": a piece without a design counts as missing";
        EXPECT_EQ(c.compare("missing", "ghost"), 0) << c.name;
    }
    EXPECT_EQ(EquipmentFilterManager::EquipmentCompareByStar("w", "p"), 2) << "the star difference";
    EXPECT_EQ(EquipmentFilterManager::EquipmentCompareByLock("w", "p"), 3) << "locked and worn against neither";
}

TEST_F(EquipmentFilterManagerTest, SuitOrderOfIdsAndOfPieces) {
    const struct {
        const char* a;
        const char* b;
        int32_t sign;
    } cases[] = {
        {"s1", "", -1},           // a suit before none
        {"", "", 0},              //
        {"unknown", "7", 1},      // a suit with a record first
        {"unknown", "other", 0},  // neither has one
        {"s1", "10", -1},         // higher suit star
        {"7", "10", 1},           // a preferred suit before an unlisted one
        {"10", "5", -1},          // preferred ones in their listed order
        {"5", "10", 1},           //
        {"7", "8", -1},           // unlisted: by name "aa" before "bb"
        {"8", "7", 1},            //
        {"7", "7", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sign(EquipmentFilterManager::EquipmentCompareBySuit(std::string_view(c.a), c.b)), c.sign)
            << '"' << c.a << "\" vs \"" << c.b << '"';
    }
    SignIn({{"e7", "w7", 1}, {"e10", "w10", 1}, {"p", "plain4", 1}});
    EXPECT_GT(EquipmentFilterManager::EquipmentCompareBySuit(*user->GetEquipment("e7"), *user->GetEquipment("e10")), 0);
    EXPECT_LT(EquipmentFilterManager::EquipmentCompareBySuit(*user->GetEquipment("e7"), *user->GetEquipment("p")), 0);
}

TEST_F(EquipmentFilterManagerTest, GroupBuildersKeepTheMapOrderAndSkipPiecesNoGroupHolds) {
    SignIn({{"p3", "plain3", 1},
            {"six", "plain6", 1},
            {"ghost", "no_such_design", 1},
            {"w", "w5", 1},
            {"e10", "w10", 1},
            {"h", "h5a", 1}});
    using P = EquipmentPartFilterEnum;
    using S = EquipmentStarFilterEnum;
    using T = EquipmentTypeFilterEnum;
    const auto stars = EquipmentFilterManager::GetStarFilterList(P::All, S::All, T::All);
    EXPECT_EQ(stars, (std::array<Ids, 5>{Ids{"w", "h"}, Ids{"e10"}, Ids{"p3"}, Ids{}, Ids{}}))
        << "6 stars and a missing design belong to no group";
    const auto parts = EquipmentFilterManager::GetPartFilterList(P::All, S::All, T::All);
    EXPECT_EQ(parts, (std::array<Ids, 4>{Ids{"w", "e10"}, Ids{"p3", "h"}, Ids{}, Ids{"six"}}));
    const std::vector<std::string> leaveOut = {"h"};
    const auto suits = EquipmentFilterManager::GetSuitFilterList(P::All, S::All, T::All, &leaveOut);
    std::vector<std::pair<std::string, Ids>> listed;
    for (const auto& [key, ids] : suits) listed.emplace_back(key, ids);
    EXPECT_EQ(listed,
              (std::vector<std::pair<std::string, Ids>>{{"other", {"p3", "six"}}, {"s1", {"w"}}, {"10", {"e10"}}}));
    // The flat lists hold every piece with a design, whatever its star.
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPower(), (Ids{"six", "w", "h", "e10", "p3"}));
}

TEST_F(EquipmentFilterManagerTest, PiecesEqualOnEveryKeyKeepTheEquipmentMapsOrder) {
    // Enough pieces that an unstable sort would reorder them: ids descending in the map, levels alternating.
    std::vector<std::tuple<std::string, std::string, int32_t>> pieces;
    Ids high, low;
    for (int32_t i = 39; i >= 0; --i) {
        const std::string id = "n" + std::to_string(i);
        pieces.emplace_back(id, "plain4", i % 2 == 0 ? 2 : 1);
        (i % 2 == 0 ? high : low).push_back(id);
    }
    SignIn(pieces);
    Ids expected = high;
    expected.insert(expected.end(), low.begin(), low.end());
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByLevel(), expected);
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentListSortedByPower(), expected);
    const Ids bySuit = EquipmentFilterManager::GetEquipmentDictSortedBySuit();
    EXPECT_EQ(Ids(bySuit.begin() + 4, bySuit.begin() + 4 + 40), expected);
    EXPECT_EQ(EquipmentFilterManager::GetEquipmentDictSortedBySuit(), bySuit) << "a second build is the same";
}
