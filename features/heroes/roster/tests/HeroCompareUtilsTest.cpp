// Roster orderings over a player built in the test: hero sorts by every method, team order and the break-down
// order, troop and equipment orders, the colour filter, the stored sort methods and the reset.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "base/Exceptions.h"
#include "base/ListSort.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Settings.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Method = HeroOrTroopSortMethod;
using Ids = std::vector<std::string>;

// One row of the Hero design table, using the element and realm numbers listed in SetUp. The
// special flag defaults to false, so ordinary designs leave it out.
struct HeroSpec {
    std::string id;
    int32_t star;
    int32_t element;
    int32_t realm;
    bool sp = false;
};

// SetUp loads the designs, SignIn builds a player and publishes it through statics, and the tests
// then sort lists of ids. TearDown clears those statics so that no test sees the player of the one
// before.
class HeroCompareUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // Designs: stars, elements (1 yellow .. 5 green) and realms (0 none, 1 Wei, 2 Shu, 3 Wu).
        for (const HeroSpec& spec : std::vector<HeroSpec>{{"d_a", 4, 3, 2},
                                                          {"d_b", 4, 3, 2},
                                                          {"d_yellow", 4, 1, 2},
                                                          {"d_five", 5, 3, 2},
                                                          {"d_five_sp", 5, 3, 2, true},
                                                          {"d_wei", 4, 3, 1},
                                                          {"d_wu", 4, 3, 3},
                                                          {"d_none", 4, 3, 0}}) {
            // The helper fills a complete row from star and element. Realm and the special flag
            // are then written over it, realm as text and the flag as 0 or 1.
            Json row = PlayerDesignData::HeroRow(spec.id, spec.star, "0", spec.element);
            row["realm"] = std::to_string(spec.realm);
            row["is_after_sp"] = spec.sp ? 1 : 0;
            data.Add("Hero", row);
        }
        // The numbers are star and element. The two yellow troops differ in star, 3 against 4,
        // which lets a test reach the star tie-break.
        data.Add("Troop", PlayerDesignData::TroopRow("tr_red", 3, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("tr_yellow", 3, 1));
        data.Add("Troop", PlayerDesignData::TroopRow("tr_yellow4", 4, 1));
        // The one four-star piece; the other pieces in the equipment test have five stars.
        data.Add("Equipment", PlayerDesignData::EquipmentRow("w4", 1, 4));
        // Comes after every Add, so the loaded tables hold all the rows.
        data.Load();
    }
    void TearDown() override {
        // Runs while the player is still alive, because the reset empties that player's special
        // teams in place.
        HeroCompareUtils::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        GdsAbstractFighter::ResetStaticFields();
    }

    // Heroes as (id, design id, power); teams and anything else given as JSON members.
    void SignIn(const std::vector<std::tuple<std::string, std::string, int32_t>>& heroes, Json extra = Json::object()) {
        // Starts from a copy of extra, then replaces any heroes member in it, so the heroes come
        // from the first argument alone.
        Json player = extra;
        // An ordered_json object keeps its members in a vector. Adding another member to player
        // after this line could move them and leave list dangling.
        Json& list = player["heroes"] = Json::object();
        for (const auto& [id, design, power] : heroes)
            list[id] = Json{{"id", id}, {"base_id", design}, {"level", 1}, {"ascension_level", 1}};
        user = UserData::GetUserDataFromJson(player.dump());
        // The power formula is attack + defence + health; the stats are set directly.
        for (const auto& [id, design, power] : heroes) {
            // Dereferenced without a check because the loop above has just put this id into the
            // player.
            HeroData& hero = *user->GetHeroDataByGuid(id);
            hero.Attack = power;
            hero.Defence = hero.Health = 0;
        }
        // The player has to be published first: CommonHeroSortSetData takes no argument and points
        // the team statics at the signed-in player's own teams.
        UserDataUpdateManager::UserDataInstance = user;
        HeroCompareUtils::CommonHeroSortSetData();
    }
    // Takes the list by value, so one constant input can serve several orders. Setting decompose
    // asks for the break-down order.
    static Ids Sorted(Ids list, Method method, bool decompose = false) {
        HeroCompareUtils::CommonHeroSort(list, method, decompose);
        return list;
    }

    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

TEST_F(HeroCompareUtilsTest, EachMethodOrdersByItsKeyThenPowerElementAndDesignId) {
    // The heroes are chosen to tie step by step. "a" and "b" differ in design id alone, "yellow"
    // equals them in power but has element 1 instead of 3, and "five" and "five_sp" share power
    // 50.
    SignIn({{"a", "d_a", 100},
            {"b", "d_b", 100},
            {"strong", "d_a", 300},
            {"yellow", "d_yellow", 100},
            {"five", "d_five", 50},
            {"five_sp", "d_five_sp", 50},
            {"wei", "d_wei", 10},
            {"wu", "d_wu", 20},
            {"none", "d_none", 400}});
    // The weakest hero, at power 10, gets ascension 3 against 1 for the rest, so its lead under
    // Ascend cannot come from power.
    user->GetHeroDataByGuid("wei")->AscensionLevel = 3;
    const Ids all = {"a", "b", "strong", "yellow", "five", "five_sp", "wei", "wu", "none"};
    struct Case {
        Method method;
        Ids expected;
    };
    // Nobody is in a team here, so Usage expects the same order as Power. In the Realm case "none"
    // comes last in spite of the greatest power, 400, which shows that realm is compared first.
    const std::vector<Case> cases = {
        // Equal power and element: the greater design id first.
        {Method::Power, {"none", "strong", "yellow", "b", "a", "five_sp", "five", "wu", "wei"}},
        {Method::Usage, {"none", "strong", "yellow", "b", "a", "five_sp", "five", "wu", "wei"}},
        // Lower element first: yellow (1) before every red (3).
        {Method::Element, {"yellow", "none", "strong", "b", "a", "five_sp", "five", "wu", "wei"}},
        {Method::Ascend, {"wei", "none", "strong", "yellow", "b", "a", "five_sp", "five", "wu"}},
        // A 5-star special hero counts one star more than a 5-star ordinary one.
        {Method::Star, {"five_sp", "five", "none", "strong", "yellow", "b", "a", "wu", "wei"}},
        // Shu before Wei before Wu, realm-less last.
        {Method::Realm, {"strong", "yellow", "b", "a", "five_sp", "five", "wei", "wu", "none"}},
    };
    // A mismatch does not stop the loop, and the printed number tells which method failed.
    for (const Case& c : cases)
        EXPECT_EQ(Sorted(all, c.method), c.expected) << "method " << static_cast<int32_t>(c.method);
}

TEST_F(HeroCompareUtilsTest, StarCountsASwitchFormThenGrowStar) {
    // "plain" has by far the greatest power, 900, and is still expected last, so both star keys
    // must be compared before power.
    SignIn({{"plain", "d_five", 900}, {"switch", "d_five", 1}, {"grown", "d_five", 2}, {"sp", "d_five_sp", 3}});
    user->GetHeroDataByGuid("switch")->Switch = "other";
    // With power 2 against 900, "grown" can pass "plain" only through this value. It still stays
    // behind the two heroes that count six stars.
    user->GetHeroDataByGuid("grown")->GrowStar = 51;
    // Special and switch forms both count 6 stars; then the power decides between them.
    EXPECT_EQ(Sorted({"plain", "grown", "switch", "sp"}, Method::Star), (Ids{"sp", "switch", "grown", "plain"}));
}

TEST_F(HeroCompareUtilsTest, UsagePutsTeamsFirstByTeamAndSlotAndTheBreakDownOrderReversesIt) {
    const Json teams = Json::parse(R"({"teams": {
        "0": {"id": "0", "heroes": {"0": "t0s1", "1": "t0s0"}},
        "1": {"id": "1", "heroes": {"0": "t1"}}}})");
    // The slot keys are the teams' own: "t0s1" holds slot 0.
    SignIn({{"t1", "d_a", 999},
            {"t0s0", "d_a", 1},
            {"t0s1", "d_a", 2},
            {"free_weak", "d_a", 10},
            {"free_strong", "d_a", 50},
            {"free_locked", "d_a", 900}},
           teams);
    // Given the greatest power of the free heroes, 900, so that its place shows whether lock or
    // power is compared first.
    user->GetHeroDataByGuid("free_locked")->IsLock = true;
    const Ids all = {"free_weak", "t1", "free_locked", "t0s0", "free_strong", "t0s1"};
    // Team 0 comes before team 1 although "t1" has power 999. The free heroes follow by power,
    // 900, 50, 10, and the lock plays no part.
    EXPECT_EQ(Sorted(all, Method::Usage), (Ids{"t0s1", "t0s0", "t1", "free_locked", "free_strong", "free_weak"}));
    // Break-down: heroes in no team first, unlocked before locked, then teams in reverse team and slot order.
    EXPECT_EQ(Sorted(all, Method::Power, true), (Ids{"free_strong", "free_weak", "free_locked", "t1", "t0s0", "t0s1"}));
    // Power alone ignores the teams.
    EXPECT_EQ(Sorted(all, Method::Power), (Ids{"t1", "free_locked", "free_strong", "free_weak", "t0s1", "t0s0"}));
}

TEST_F(HeroCompareUtilsTest, NoneAndNormalLeaveTheListUntouchedAndAnUnheldIdFailsWithoutLosingTheList) {
    SignIn({{"a", "d_a", 1}, {"b", "d_b", 2}});
    // Nothing is compared, so ids the player does not hold stay too.
    for (Method method : {Method::None, Method::Normal})
        EXPECT_EQ(Sorted({"a", "ghost", "b"}, method), (Ids{"a", "ghost", "b"}));
    // "b" is stronger than "a", so a finished sort would put "b" ahead. Finding the old order
    // after the exception shows that no partial result was written back.
    Ids list = {"a", "ghost", "b"};
    EXPECT_THROW(HeroCompareUtils::CommonHeroSort(list, Method::Power, false), KeyNotFoundException);
    EXPECT_EQ(list, (Ids{"a", "ghost", "b"}));
}

TEST_F(HeroCompareUtilsTest, TroopsInTeamsComeFirstThenTheChosenKey) {
    const Json extra = Json::parse(R"({
        "troops": {"red": {"id": "red", "base_id": "tr_red", "level": 1},
                   "yellow": {"id": "yellow", "base_id": "tr_yellow", "level": 1},
                   "yellow4": {"id": "yellow4", "base_id": "tr_yellow4", "level": 1},
                   "teamed": {"id": "teamed", "base_id": "tr_red", "level": 1}},
        "teams": {"0": {"id": "0", "troops": {"0": "teamed"}}}})");
    // No heroes are needed; the troops and their team come in through extra.
    SignIn({}, extra);
    user->GetTroopDataById("red")->Power = 500;
    user->GetTroopDataById("yellow")->Power = 100;
    user->GetTroopDataById("yellow4")->Power = 100;
    // The lowest power of all, so the lead of "teamed" in both orders comes from its team. The
    // yellow pair share 100, which leaves star to decide between them.
    user->GetTroopDataById("teamed")->Power = 1;
    auto sorted = [](Ids list, TroopSortEnum method) {
        base::SortByComparison(list, [&](const std::string& a, const std::string& b) {
            return HeroCompareUtils::TroopsCompareMethod(a, b, method);
        });
        return list;
    };
    const Ids all = {"yellow", "red", "teamed", "yellow4"};
    EXPECT_EQ(sorted(all, TroopSortEnum::Power), (Ids{"teamed", "red", "yellow4", "yellow"}));
    // "red" drops to the end despite power 500, because element 3 comes after element 1.
    EXPECT_EQ(sorted(all, TroopSortEnum::Element), (Ids{"teamed", "yellow4", "yellow", "red"}));
    // A positive result places the first argument later, so three-star "yellow" follows four-star
    // "yellow4". Unlike the hero sort, None still compares here and goes by the tie-breaks.
    EXPECT_EQ(HeroCompareUtils::TroopsCompareMethod("yellow", "yellow4", TroopSortEnum::None), 1)
        << "equal element and power: the higher design star first";
}

TEST_F(HeroCompareUtilsTest, EquipmentPutsWornPiecesFirstOrLastThenLockPowerStarAndDesignId) {
    const Json extra = Json::parse(R"({
        "equipments": {
            "worn_t1": {"id": "worn_t1", "base_id": "w5", "hero_id": "h1", "level": 1},
            "worn_t0": {"id": "worn_t0", "base_id": "w5", "hero_id": "h0", "level": 1},
            "bag_locked": {"id": "bag_locked", "base_id": "w5", "level": 5, "lock": true},
            "bag_strong": {"id": "bag_strong", "base_id": "w4", "level": 20},
            "bag_five": {"id": "bag_five", "base_id": "w5", "level": 1},
            "bag_helmet": {"id": "bag_helmet", "base_id": "h5a", "level": 1}},
        "teams": {"0": {"id": "0", "heroes": {"0": "h0"}}, "1": {"id": "1", "heroes": {"0": "h1"}}}})");
    // The wearers sit in team 0 and team 1. A worn piece has no team of its own and is placed by
    // the hero named in its hero_id.
    SignIn({{"h0", "d_a", 1}, {"h1", "d_a", 1}}, extra);
    // With teamStart the lock does not hold "bag_locked" back: its 550 stands above the 510
    // pieces. Without teamStart it falls behind them.
    auto sorted = [](bool teamStart, EquipmentSortEnum method) {
        // "worn_t1" is listed before "worn_t0", so the expected team order cannot be left over
        // from the input.
        Ids list = {"bag_five", "bag_helmet", "worn_t1", "bag_strong", "bag_locked", "worn_t0"};
        base::SortByComparison(list, [&](const std::string& a, const std::string& b) {
            return HeroCompareUtils::EquipmentsCompareMethod(a, b, teamStart, method);
        });
        return list;
    };
    // Power is level x 10 + star x 100: bag_strong (4 stars) 600, bag_locked 550, the others 510.
    EXPECT_EQ(sorted(true, EquipmentSortEnum::Power),
              (Ids{"worn_t0", "worn_t1", "bag_strong", "bag_locked", "bag_helmet", "bag_five"}));
    // "bag_strong" has the greatest power, 20 x 10 + 4 x 100 = 600, yet comes last because its
    // four stars are compared first. The two pieces at 510 are then split by design id, h5a before
    // w5.
    EXPECT_EQ(sorted(true, EquipmentSortEnum::Star),
              (Ids{"worn_t0", "worn_t1", "bag_locked", "bag_helmet", "bag_five", "bag_strong"}))
        << "by star, then power, then the smaller design id";
    // Without teamStart the unworn and unlocked pieces lead and worn ones follow in reverse team order.
    EXPECT_EQ(sorted(false, EquipmentSortEnum::Power),
              (Ids{"bag_strong", "bag_helmet", "bag_five", "bag_locked", "worn_t1", "worn_t0"}));
}

TEST_F(HeroCompareUtilsTest, TheColourFilterPassesItsElementAndAnUnknownDesignNever) {
    struct Case {
        HeroFilterColorType color;
        std::string design;
        bool passes;
    };
    // A colour's number is not the element's number: Red is 1 but passes element 3, and Yellow is
    // 2 but passes element 1. All still refuses a design that does not exist, and 9, which is no
    // colour, refuses "d_a".
    const std::vector<Case> cases = {
        {HeroFilterColorType::All, "d_a", true},         {HeroFilterColorType::All, "unknown", false},
        {HeroFilterColorType::Red, "d_a", true},         {HeroFilterColorType::Red, "d_yellow", false},
        {HeroFilterColorType::Yellow, "d_yellow", true}, {HeroFilterColorType::Blue, "d_a", false},
        {HeroFilterColorType::Red, "unknown", false},    {static_cast<HeroFilterColorType>(9), "d_a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeroCompareUtils::IsHeroInColor(c.color, c.design), c.passes)
            << static_cast<int32_t>(c.color) << " " << c.design;
}

TEST(HeroCompareUtilsStoredSort, EachScreenReadsBackAnAcceptedMethodOrItsDefault) {
    // The stored methods live in the engine's settings, so this test needs a running engine but no
    // player, and does without the fixture.
    testsupport::EngineHarness h;
    engine::Settings& settings = h.Engine().GetSettings();
    using Load = HeroOrTroopSortMethod (*)();
    struct Case {
        std::string key;
        Load load;
        // Empty means that the key is absent, which is a different case from a stored number the
        // screen rejects.
        std::optional<int32_t> stored;
        Method expected;
    };
    // Each screen accepts its own set. A stored 7 comes back as Usage for the common and
    // resurrection lists but as Power for break-down and level-up. Equipment falls back to Star,
    // both for -3 and for a missing key.
    const std::vector<Case> cases = {
        {"SortMethodEnum", &HeroCompareUtils::CommonHeroLoadSortType, std::nullopt, Method::Power},
        {"SortMethodEnum", &HeroCompareUtils::CommonHeroLoadSortType, 2, Method::Power},
        {"SortMethodEnum", &HeroCompareUtils::CommonHeroLoadSortType, 7, Method::Usage},
        {"SortMethodEnum", &HeroCompareUtils::CommonHeroLoadSortType, 5, Method::Realm},
        {"SortBreakDownMethodEnum", &HeroCompareUtils::SortBreakDownHeroLoadSortType, 7, Method::Power},
        {"SortBreakDownMethodEnum", &HeroCompareUtils::SortBreakDownHeroLoadSortType, 4, Method::Star},
        {"SortLevelUpPageMethodEnum", &HeroCompareUtils::LevelUpPageHeroLoadSortType, 7, Method::Power},
        {"SortResurrectionMethodEnum", &HeroCompareUtils::ResurrectionHeroLoadSortType, 7, Method::Usage},
        {"TroopSortMethodEnum", &HeroCompareUtils::TroopHeroLoadSortType, 3, Method::Power},
        {"EquipmentSortMethodEnum", &HeroCompareUtils::EquipmentHeroLoadSortType, std::nullopt, Method::Star},
        {"EquipmentSortMethodEnum", &HeroCompareUtils::EquipmentHeroLoadSortType, 1, Method::Power},
        {"EquipmentSortMethodEnum", &HeroCompareUtils::EquipmentHeroLoadSortType, -3, Method::Star},
    };
    for (const Case& c : cases) {
        // Several cases share a key, so a number left by one case would otherwise reach the next
        // and spoil those that need the key absent.
        settings.DeleteAll();
        if (c.stored) settings.SetInt(c.key, *c.stored);
        // -99 appears in the message when nothing was stored; no case stores that number.
        EXPECT_EQ(c.load(), c.expected) << c.key << " " << c.stored.value_or(-99);
    }

    // Saving writes the number under the screen's own key, to the file.
    settings.DeleteAll();
    HeroCompareUtils::TroopHeroSaveSortType(Method::Element);
    HeroCompareUtils::EquipmentHeroSaveSortType(Method::Power);
    // A second settings object on the same path knows just what is in the file, so these reads
    // show that saving reached the disk. The default -1 would reveal a missing key.
    const engine::Settings reread(settings.FilePath());
    EXPECT_EQ(reread.GetInt("TroopSortMethodEnum", -1), 2);
    EXPECT_EQ(reread.GetInt("EquipmentSortMethodEnum", -1), 1);
    // Two saves give two keys, so neither save wrote under a further name.
    EXPECT_EQ(reread.Count(), 2u);
    EXPECT_EQ(HeroCompareUtils::TroopHeroLoadSortType(), Method::Power) << "a saved Element reads back as Power";
}

TEST_F(HeroCompareUtilsTest, TheResetEmptiesTheSpecialTeamsInPlaceAndRestoresTheColours) {
    // One special team is put in on purpose; with an empty map the check after the reset would
    // prove nothing.
    SignIn({}, Json::parse(R"({"special_teams": {"1": {"0": {"id": "0"}}}})"));
    // Compares addresses: the static refers to the player's own map, not to a copy. The later
    // checks depend on this, so a failure stops the test.
    ASSERT_EQ(HeroCompareUtils::SortCeTeam, &*user->SpecialTeams);
    // Both colours are moved away from All, their value after a reset, so that the reset has
    // something to undo.
    HeroCompareUtils::HeroListPageViewColor = HeroFilterColorType::Green;
    HeroCompareUtils::ResurrectionHeroViewColor = HeroFilterColorType::Red;
    HeroCompareUtils::ResetStaticFields();
    // Read through the player rather than the static: the reset changes the signed-in player's
    // data, and code still holding that player sees the teams gone.
    EXPECT_TRUE(user->SpecialTeams->empty());
    EXPECT_EQ(HeroCompareUtils::HeroSortTeam, nullptr);
    EXPECT_EQ(HeroCompareUtils::SortNormalTeam, nullptr);
    EXPECT_EQ(HeroCompareUtils::SortArenaTeam, nullptr);
    // The other three team pointers become null, but this one keeps pointing at a map. The
    // assertion guards the dereference on the next line.
    ASSERT_NE(HeroCompareUtils::SortCeTeam, nullptr);
    EXPECT_TRUE(HeroCompareUtils::SortCeTeam->empty());
    EXPECT_EQ(HeroCompareUtils::HeroListPageViewColor, HeroFilterColorType::All);
    EXPECT_EQ(HeroCompareUtils::ResurrectionHeroViewColor, HeroFilterColorType::All);
}

}  // namespace
