/*
 * Covers what a player state does with teams: finding the team and slot of a hero or troop,
 * summing power and cost, copying teams for the editor, replacing a hero, and preparing alliance
 * war attack teams. Teams are maps from slot text to ids, held in three families: normal, arena
 * and special, the last split again by kind. A numeric code names a team across the families, and
 * several tests depend on its ranges. The fixture loads the design rows that supply element, star,
 * power and name. The automatic team test also uses global war settings and commands, which
 * TearDown resets.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using Codes = std::optional<std::vector<std::string>>;
using testsupport::PlayerDesignData;

// Fields left out of the text keep their defaults, so a test states just the slots it needs.
Dict<TeamData> Teams(const std::string& json) { return Json::parse(json).get<Dict<TeamData>>(); }

class UserDataTeamsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddHeroBasics();
        data.AddEquipmentBasics();
        // The fourth value is the element: 2 is purple, 3 red and 4 blue. It decides ties between
        // heroes and which troop suits a hero.
        data.Add("Hero", PlayerDesignData::HeroRow("red_a", 3, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("red_b", 3, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("blue", 3, "0", 4));
        data.Add("Hero", PlayerDesignData::HeroRow("tree3", 3, "0", 3, "tree"));
        data.Add("Hero", PlayerDesignData::HeroRow("zed", 3, "0", 2));
        data.Add("Hero", PlayerDesignData::HeroRow("\xc3\xa9lan", 3, "0", 2));  // "élan": above "z" by code point
        data.Add("TalentPoint", TalentPoint("p_left", 30));
        data.Add("TalentPoint", TalentPoint("p_right", 40));
        // All three layers offer the same pair, so the power of a talent text depends on its
        // choices alone: 30 for a left point, 40 for a right one.
        const Json layer{{"TalentPoints", {"p_left", "p_right"}}, {"LevelType", 0}, {"UnlockCost", Json::array()}};
        data.Add("TalentTree", Json{{"id", "tree"}, {"name", "tree"}, {"tree", {layer, layer, layer}}});
        // Troop design "3" is the red element's own troop, kept out of the bag.
        data.Add("Troop", PlayerDesignData::TroopRow("3", 1, 3, 0));
        data.Add("Troop", PlayerDesignData::TroopRow("red2", 2, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("blue4", 4, 4));
        data.HeroSection().TeamCost.emplace();
        // The key matches the grow_star of the heroes in the cost tests. The two values are the
        // costs before and at the highest ascension.
        data.HeroSection().TeamCost->insert_or_assign("30", std::vector<int32_t>{2, 5});
        data.Load();
    }
    void TearDown() override {
        // The pointer refers to a local object of the automatic team test and would dangle once
        // that test returns. The command event likewise holds a handler that captures that test's
        // locals.
        GdsManager::GdsAllianceWarSetting = nullptr;
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    static Json TalentPoint(const std::string& id, int32_t power) {
        return Json{{"id", id},          {"name", id},           {"display_name", id},
                    {"description", ""}, {"icon", ""},           {"extra_attr", Json::array()},
                    {"extra_skill", ""}, {"extra_power", power}, {"variable_tag", Json::array()}};
    }

    static std::shared_ptr<UserData> User(const std::string& json) { return UserData::GetUserDataFromJson(json); }

    // Takes the hero's power straight from the design record, without talents or equipment, so the
    // power test checks the summing and does not repeat the hero formula.
    int32_t HeroDesignPower(const UserData& user, const std::string& heroId) const {
        const HeroData& hero = *user.GetHeroDataByGuid(heroId);
        return RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId)
            .GetPower(hero.AscensionLevel, hero.Level, hero.SkillLevel, hero.GrowStar);
    }

    PlayerDesignData data;
};

}  // namespace

TEST_F(UserDataTeamsTest, TeamCodesComeFromTheFirstFamilyHoldingTheUnitInNumericOrder) {
    // "101" is written before "1" on purpose. The unit "both" is in each, and its codes must come
    // out as 51 and 151, by number and not by position in the map.
    const Dict<TeamData> normal = Teams(R"({"101": {"heroes": {"0": "both"}}, "1": {"heroes": {"0": "h1", "1": "both"}},
        "7": {"troops": {"2": "t7"}}})");
    const Dict<TeamData> arena = Teams(R"({"3": {"heroes": {"4": "arena"}}})");
    const Dict<TeamData> editing = Teams(R"({"2": {"heroes": {"0": "edit"}}})");
    // The outer key is the kind of special team, the inner one the team's own key.
    const auto special = Json::parse(R"({"0": {"1": {"heroes": {"0": "sp"}}},
        "1": {"0": {"heroes": {"0": "h1", "1": "second"}}}, "2": {"3": {"troops": {"0": "t3"}}}})")
                             .get<Dict<Dict<TeamData>>>();
    // "edit" is in editing team "2" and in normal team "0", but the result is the single code "2":
    // the search ends at the first family holding the unit.
    const Dict<TeamData> normalWithEdit = Teams(R"({"0": {"heroes": {"0": "edit"}}})");
    struct Case {
        const char* id;
        bool troop;
        const Dict<TeamData>* editing;
        const Dict<TeamData>* normal;
        Codes codes;
    };
    // A code is the team's key plus its family's base: nothing for the editing copy, 50 for
    // normal, 100 for arena, and 150, 200 and 250 for the special kinds "0", "1" and "2". Arena
    // team "3" gives 103, and troop "t3" in team "3" of kind "2" gives 253. Ranges can overlap:
    // 151 is normal team "101" and also special team "1" of kind "0".
    for (const Case& c : {
             Case{"h1", false, nullptr, &normal, Codes{{"51"}}},  // special team "0" of the second kind also holds it
             Case{"second", false, nullptr, &normal, Codes{{"200"}}},
             Case{"edit", false, &editing, &normalWithEdit, Codes{{"2"}}},
             Case{"both", false, nullptr, &normal, Codes{{"51", "151"}}},
             Case{"arena", false, nullptr, &normal, Codes{{"103"}}},
             Case{"sp", false, nullptr, nullptr, Codes{{"151"}}},
             Case{"t7", true, nullptr, &normal, Codes{{"57"}}},
             Case{"t3", true, nullptr, &normal, Codes{{"253"}}},
             Case{"nobody", false, &editing, &normal, std::nullopt},
         }) {
        const Codes codes = c.troop ? UserData::GetTroopInTeams(c.id, c.editing, c.normal, &arena, &special)
                                    : UserData::GetHeroInTeams(c.id, c.editing, c.normal, &arena, &special);
        EXPECT_EQ(codes, c.codes) << c.id;
    }
    // Null maps are skipped, and the result is no value, not an empty list.
    EXPECT_EQ(UserData::GetHeroInTeams("h1", nullptr, nullptr, nullptr, nullptr), std::nullopt) << "no maps";
}

TEST_F(UserDataTeamsTest, SlotLookupFollowsTheFirstCodeAndPassesOnWhenItsTeamLacksTheUnit) {
    const Dict<TeamData> normal = Teams(R"({"1": {"heroes": {"2": "x", "4": "h"}, "troops": {"3": "t"}}})");
    const Dict<TeamData> arena = Teams(R"({"2": {"heroes": {"0": "a"}}})");
    // Editing team "51" has the same key as the code of normal team "1" but holds another hero. A
    // lookup that stopped at the matching key would find no slot.
    const Dict<TeamData> editing = Teams(R"({"51": {"heroes": {"0": "x"}}, "3": {"heroes": {"1": "e"}}})");
    const auto special = Json::parse(R"({"0": {"1": {"heroes": {"3": "s"}}}, "1": {"1": {"heroes": {"0": "x"}}}})")
                             .get<Dict<Dict<TeamData>>>();
    struct Case {
        const char* id;
        bool troop;
        std::vector<std::string> codes;
        std::optional<std::string> slot;
    };
    // The lookup reverses the code ranges: 51 leads to normal team 1, 102 to arena team 2, and 201
    // to special team 1. A code without a team, an empty list and text that is no number all give
    // no slot and do not throw.
    for (const Case& c : {
             Case{"e", false, {"3"}, "1"},
             Case{"h", false, {"51", "3"}, "4"},  // the editing team "51" lacks it: the normal team of code 51
             Case{"t", true, {"51"}, "3"},
             Case{"a", false, {"102"}, "0"},
             Case{"s", false, {"201"}, "3"},  // the second kind's code finds team "1" of the first kind
             Case{"h", false, {"52"}, std::nullopt},
             Case{"h", false, {}, std::nullopt},
             Case{"h", false, {"none"}, std::nullopt},
         }) {
        const auto slot = c.troop ? UserData::GetTroopInTeamsPos(c.id, &editing, &normal, c.codes, &arena, &special)
                                  : UserData::GetHeroInTeamsPos(c.id, &editing, &normal, c.codes, &arena, &special);
        EXPECT_EQ(slot, c.slot) << c.id << " " << (c.codes.empty() ? "" : c.codes.front());
    }
}

TEST_F(UserDataTeamsTest, TeamPowerSumsHeroesTalentsTroopsAndWornPieces) {
    // Hero "3" wears a piece but is in no slot, so its power must stay out. Troop "10" is also in
    // slot "4", whose hero is empty, and counts once, for slot "0".
    auto user = User(R"({"heroes": {
        "1": {"id": "1", "base_id": "red_a", "level": 3, "ascension_level": 1},
        "2": {"id": "2", "base_id": "tree3", "level": 5, "ascension_level": 2, "talent": "012"},
        "3": {"id": "3", "base_id": "blue", "level": 1, "ascension_level": 1}},
        "troops": {"10": {"id": "10", "base_id": "red2", "level": 4}},
        "equipments": {"e1": {"id": "e1", "base_id": "w5", "hero_id": "1", "level": 2},
                       "e3": {"id": "e3", "base_id": "h5a", "hero_id": "3", "level": 1}},
        "teams": {"0": {"heroes": {"0": "1", "3": "2", "4": ""}, "troops": {"0": "10", "3": "", "4": "10"}}}})");
    user->InitEquipments();
    const int32_t heroes = HeroDesignPower(*user, "1") + HeroDesignPower(*user, "2");
    const int32_t talents = 30 + 40;  // layers 0 and 1 chosen left and right, the third not learnt
    const int32_t troop = 200 + 4;    // star 2's base plus the level, once: slot "4" holds no hero
    // The equipment share comes from the tested class itself, so this test proves that it is above
    // zero and enters the total, not that its amount is right.
    const int32_t worn = user->GetTeamEquipmentPower(*user->Teams, "0");
    EXPECT_GT(worn, 0);
    EXPECT_EQ(user->GetTeamPower(*user->Teams, "0"), heroes + talents + troop + worn);
    EXPECT_EQ(user->GetHeroDataByGuid("2")->TalentPower, talents) << "computed once and stored";

    // Another player's records: nothing worn counts without the pieces, and a stored talent power is kept.
    user->GetHeroDataByGuid("2")->TalentPower = 5;
    EXPECT_EQ(UserData::GetTeamPower(user->Teams->at("0"), *user->HeroDictionary, *user->TroopDictionary, {}),
              heroes + 5 + troop);
    // The two calls differ on an unknown team: the equipment sum is 0, while the full power
    // throws.
    EXPECT_EQ(user->GetTeamEquipmentPower(*user->Teams, "9"), 0);
    EXPECT_THROW(user->GetTeamPower(*user->Teams, "9"), KeyNotFoundException);
}

TEST_F(UserDataTeamsTest, TeamCostTakesTheSecondValueAtTheHighestAscension) {
    auto user = User(R"({"heroes": {
        "1": {"id": "1", "base_id": "red_a", "ascension_level": 2, "grow_star": 30},
        "2": {"id": "2", "base_id": "red_b", "ascension_level": 1, "grow_star": 30}},
        "teams": {"0": {"heroes": {"0": "1"}}, "1": {"heroes": {"0": "1", "1": "2", "2": ""}}}})");
    // Hero "1" at ascension 2 costs the second value, 5. In team "1", hero "2" at ascension 1 adds
    // the first value, 2, which makes 7, and the empty slot adds nothing.
    EXPECT_EQ(user->GetTeamCost(*user->Teams, "0"), 5);
    EXPECT_EQ(user->GetTeamCost(*user->Teams, "1"), 7);
    EXPECT_THROW(user->GetTeamCost(*user->Teams, "2"), KeyNotFoundException);
}

TEST_F(UserDataTeamsTest, TheEditorCopyIsTheModesSourceCopiedDeep) {
    using M = EditTeamPageModeEnum;
    auto user = User(R"({"teams": {"0": {"id": "0"}, "1": {"id": "1"}},
        "arena_teams": {"1": {"id": "1", "heroes": {"0": "h"}}, "3": {"id": "3"}},
        "special_teams": {"0": {"0": {}, "1": {}, "2": {"heroes": {"0": "h"}}}, "1": {"0": {}}, "2": {"0": {}, "1": {}},
                          "3": {"0": {}}, "4": {"0": {}, "1": {}}, "5": {"0": {}, "1": {}}, "6": {"0": {}},
                          "7": {"t9": {}}}})");
    // The war modes find their team through these two ids, and different ones show that defence
    // and attack are not mixed up.
    user->GvgDefenceTeamId = "0";
    user->GvgAttackTeamId = "1";
    struct Case {
        M mode;
        GdsEnumArenaType arena;
        int32_t index;
        bool hard;
        std::optional<std::string> tower;
        std::optional<std::vector<std::string>> keys;
    };
    using A = GdsEnumArenaType;
    using Keys = std::vector<std::string>;
    // Two kinds of nothing are kept apart. An event index outside the teams, such as 3 or -1,
    // gives no copy at all, while an arena type without a team or a missing tower gives an empty
    // one. Senior picks arena team "1", hard mode picks ToL team "1" instead of "0", and the world
    // mode copies all normal teams.
    for (const Case& c : {
             Case{M::ArenaDefenceTeam, A::Senior, 0, false, {}, Keys{"1"}},
             Case{M::ArenaDefenceTeam, A::None, 0, false, {}, Keys{}},
             Case{M::ArenaDefenceTeam, A::Top, 0, false, {}, Keys{}},  // no such arena team
             Case{M::ChallengeEventTeam, A::None, 2, false, {}, Keys{"2"}},
             Case{M::ChallengeEventTeam, A::None, 3, false, {}, std::nullopt},
             Case{M::ChallengeEventTeam, A::None, -1, false, {}, std::nullopt},
             Case{M::ChallengeBattleTeam, A::None, 0, false, {}, Keys{"0"}},
             Case{M::ToLTeam, A::None, 0, true, {}, Keys{"1"}},
             Case{M::ToLTeam, A::None, 0, false, {}, Keys{"0"}},
             Case{M::GvgDefense, A::None, 0, false, {}, Keys{"0"}},
             Case{M::GvgAttack, A::None, 0, false, {}, Keys{"1"}},
             Case{M::EventTower, A::None, 0, false, "t9", Keys{"t9"}},
             Case{M::EventTower, A::None, 0, false, std::nullopt, Keys{}},
             Case{M::WorldTeam, A::None, 0, false, {}, Keys{"0", "1"}},
         }) {
        const auto copy =
            UserData::GetCloneTeamDataByTeamTypeAndOtherType(*user, c.mode, c.arena, c.index, c.hard, c.tower);
        // The optional keeps "no copy" distinct from "a copy without teams", which a plain list of
        // keys would merge.
        std::optional<Keys> keys;
        if (copy) {
            keys.emplace();
            for (const auto& [key, team] : *copy) keys->push_back(key);
        }
        EXPECT_EQ(keys, c.keys) << static_cast<int32_t>(c.mode);
    }

    auto copy = UserData::GetCloneTeamDataByTeamTypeAndOtherType(*user, M::ArenaDefenceTeam, A::Senior, 0, false, {});
    copy->at("1").Heroes.clear();
    copy->at("1").TeamName = "edited";
    EXPECT_EQ(*user->ArenaTeams->at("1").Heroes.get("0"), "h") << "the player's team is unchanged";
    EXPECT_EQ(user->ArenaTeams->at("1").TeamName, "");

    // A tower that is named but has no team throws, unlike the missing tower name above.
    EXPECT_THROW(UserData::GetCloneTeamDataByTeamTypeAndOtherType(*user, M::EventTower, A::None, 0, false, "t8"),
                 KeyNotFoundException);
    // The tournament mode reads kind "6" and needs its team. Once the map is emptied the copy
    // fails, with no empty result to fall back on.
    user->SpecialTeams->at("6").clear();
    EXPECT_THROW(UserData::GetCloneTeamDataByTeamTypeAndOtherType(*user, M::TournamentTeam, A::None, 0, false, {}),
                 KeyNotFoundException);
}

TEST_F(UserDataTeamsTest, TheSpecialHerosNewFormTakesEveryHeroSlotOfTheOldOne) {
    // The id "h1" is placed in troop slots too, since hero and troop maps hold plain text alike. A
    // replacement that ran over both maps would change those entries as well.
    auto user = User(R"({"teams": {"0": {"heroes": {"0": "h1", "1": "h3"}, "troops": {"0": "h1"}}},
        "arena_teams": {"2": {"heroes": {"4": "h1"}}},
        "special_teams": {"5": {"0": {"heroes": {"2": "h1"}, "troops": {"2": "h1"}}}}})");
    user->SpHeroChangeTeam("h1", "h2");
    // Comparing the serialized text covers the slot order and the untouched hero "h3" together.
    EXPECT_EQ(Json(*user->Teams).dump(), Json(Teams(R"({"0": {"heroes": {"0": "h2", "1": "h3"},
        "troops": {"0": "h1"}}})"))
                                             .dump());
    EXPECT_EQ(*user->ArenaTeams->at("2").Heroes.get("4"), "h2");
    EXPECT_EQ(*user->ToLTeams().at("0").Heroes.get("2"), "h2");
    EXPECT_EQ(*user->ToLTeams().at("0").Troops.get("2"), "h1");
}

TEST_F(UserDataTeamsTest, ANewPlayerGetsFiveNamedEmptyTeams) {
    auto user = User("{}");
    UserData::InitNewPlayerTeamData(*user);
    ASSERT_EQ(user->Teams->size(), 5u);
    // Keys and ids count from 0 while the shown names count from 1: team "0" is "Team 1" and team
    // "4" is "Team 5".
    for (int32_t i = 0; i < 5; ++i) {
        const TeamData& team = user->Teams->at(std::to_string(i));
        EXPECT_EQ(team.Id, std::to_string(i));
        EXPECT_EQ(team.TeamName, "Team " + std::to_string(i + 1));
        EXPECT_TRUE(team.Heroes.empty() && team.Troops.empty() && team.Items.empty() && team.ItemNum.empty());
    }
    // Keys "0" to "2" are free here. Adding teams one by one until the clash at "3" would leave
    // three behind, but the size stays 1, so a refused call changes nothing.
    auto taken = User(R"({"teams": {"3": {"name": "mine"}}})");
    EXPECT_THROW(UserData::InitNewPlayerTeamData(*taken), ArgumentException);
    EXPECT_EQ(taken->Teams->size(), 1u) << "nothing added";
    EXPECT_EQ(taken->Teams->at("3").TeamName, "mine");
}

namespace {

// The war period from 1000 to 25000.
Json WarSetting() {
    Json row = Json::parse(R"({"id": "w1", "name": "war", "chest_score": 900, "max_battle_time": 180,
        "show_count_down_time": 10, "match_time": 60, "final_set_team_duration": 300, "unlock_cost": [],
        "energy_recharge_time": [], "reward_score": "[30, 20, 10]", "unlock_cost_player": [], "op_area": ["eu"]})");
    // The attack team test needs a current time between the first start and the result end for a
    // hero's use to count as part of this war.
    row["schedule"] = Json::array({Json{{"apply_time_start", 1000},
                                        {"prepare_time_start", 1001},
                                        {"fight_time_start", 2000},
                                        {"result_time_start", 20000},
                                        {"result_time_end", 25000},
                                        {"special_rule", ""}}});
    return row;
}

}  // namespace

TEST_F(UserDataTeamsTest, TheAttackTeamIsClearedOnlyByAUseInsideTheWar) {
    // The % is replaced by the time hero "1" was used, stored under use kind "3". Its team mates
    // are hero "2", which was never used, and "gone", which has no record; neither may clear the
    // team or break the check.
    const std::string json = R"({"heroes": {"1": {"id": "1", "base_id": "red_a", "active_used": {"3": %}},
        "2": {"id": "2", "base_id": "red_b"}},
        "special_teams": {"2": {"1": {"id": "1", "heroes": {"0": "2", "1": "1", "2": "gone"}, "troops": {"0": "t"}}}}})";
    struct Case {
        int64_t usedAt;
        bool cleared;
    };
    // The period includes its start and excludes its end: 1000 and 24999 clear the team, 999 and
    // 25000 do not. A single used hero empties all hero slots.
    for (const Case& c : {Case{25000, false}, Case{999, false}, Case{1000, true}, Case{24999, true}}) {
        std::string text = json;
        text.replace(text.find('%'), 1, std::to_string(c.usedAt));
        auto user = User(text);
        user->GvgAttackTeamId = "1";
        user->CheckAllianceWarAttackTeamUsed(1000, 25000);
        EXPECT_EQ(user->GvgTeams().at("1").Heroes.empty(), c.cleared) << c.usedAt;
        EXPECT_EQ(user->GvgTeams().at("1").Troops.size(), 1u) << "troops stay";
    }
}

TEST_F(UserDataTeamsTest, TheWarActivityMarksTheTeamsHeroesAndTheirSwitchPartners) {
    // Hero "9" is in no slot and is reached through the switch_id of hero "1". The id without a
    // record and the empty slot are passed over.
    auto user = User(R"({"heroes": {"1": {"id": "1", "base_id": "red_a", "switch_id": "9"},
        "9": {"id": "9", "base_id": "red_b"}, "5": {"id": "5", "base_id": "blue"}},
        "special_teams": {"2": {"1": {"heroes": {"0": "1", "1": "missing", "2": ""}}}}})");
    user->GvgAttackTeamId = "1";
    user->AllianceWarTeamActivity(1500);
    // The range from 1500 to 1501 is the narrowest that holds the mark, so it also pins the stored
    // time.
    for (const char* id : {"1", "9"}) EXPECT_TRUE(user->GetHeroDataByGuid(id)->GetGvgActiveUsed(1500, 1501)) << id;
    EXPECT_FALSE(user->GetHeroDataByGuid("5")->GetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack));
}

TEST_F(UserDataTeamsTest, TheAutomaticAttackTeamTakesFreeHeroesWithTroopsOfTheirElement) {
    const GdsAllianceWarSetting war(WarSetting());
    GdsManager::GdsAllianceWarSetting = &war;
    // The automatic edit sends its team through a command, so the commands must be registered
    // before it runs.
    RegisterHeroGrowthCommands();
    std::vector<std::string> executed;
    AbstractCommand::ExecuteSuccessEvent.Add(
        [&](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Filtering on one kind of event records the command's name once, when its local check
            // has passed.
            if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess) executed.push_back(*command.Name());
        });
    // Hero "2" outranks "1" (stronger); "3" was used in this war.
    auto user = User(R"({"id": "p", "update_time": 1,
        "heroes": {"1": {"id": "1", "base_id": "red_a", "level": 1, "ascension_level": 1, "grow_star": 30},
                   "2": {"id": "2", "base_id": "red_b", "level": 9, "ascension_level": 1, "grow_star": 30},
                   "3": {"id": "3", "base_id": "blue", "level": 9, "active_used": {"3": 5000}}},
        "troops": {"7": {"id": "7", "base_id": "3", "level": 1}},
        "special_teams": {"2": {"0": {"id": "0"}, "1": {"id": "1", "name": "old", "items": {"0": "x"}}}}})");
    user->GvgAttackTeamId = "1";
    user->GvgDefenceTeamId = "0";
    // The cap is far above the cost of the two free heroes, 2 each at ascension 1, so no hero is
    // dropped for cost.
    user->MaxTeamCost = 100;
    // Attack is set directly on the records and gives hero "2" the higher power, 50 against 10, so
    // it must take slot "0".
    user->GetHeroDataByGuid("1")->Attack = 10;
    user->GetHeroDataByGuid("2")->Attack = 50;

    // The time 6000 lies inside the war, and so does the use of hero "3" at 5000, which is why
    // that hero is left out. The old items are removed along with the former line-up.
    ASSERT_TRUE(user->AllianceWarAutoEditAttackTeam(6000));
    EXPECT_EQ(executed, (std::vector<std::string>{"set_special_teams"}));
    const TeamData& team = user->GvgTeams().at("1");
    EXPECT_EQ(Json(team.Heroes).dump(), R"({"0":"2","1":"1"})");
    EXPECT_EQ(Json(team.Troops).dump(), R"({"0":"7","1":"7"})") << "slot 1 repeats the element's own design";
    EXPECT_TRUE(team.Items.empty());

    // Every hero used in the war: nothing is built or executed.
    for (const auto& hero : user->GetAllHeroes()) hero->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, 6000);
    executed.clear();
    EXPECT_FALSE(user->AllianceWarAutoEditAttackTeam(6100));
    EXPECT_TRUE(executed.empty());
    EXPECT_EQ(Json(user->GvgTeams().at("1").Heroes).dump(), R"({"0":"2","1":"1"})");
}

TEST_F(UserDataTeamsTest, TheAutomaticTeamsOrdersOfHeroesAndTroops) {
    struct HeroCase {
        const char *a, *b;
        int32_t attackA, attackB, talentB;
        bool aFirst;
    };
    // Power decides first and includes talents: 9 loses to 5 + 5 = 10. Ties go to the lower
    // element number, then to the name in descending order, so "red_b" precedes "red_a" and the
    // accented name precedes "zed".
    for (const HeroCase& c : {
             HeroCase{"red_a", "red_b", 10, 9, 0, true},
             HeroCase{"red_a", "red_b", 9, 5, 5, false},  // talents count in the power
             HeroCase{"red_a", "zed", 9, 9, 0, false},    // purple (2) before red (3)
             HeroCase{"red_b", "red_a", 9, 9, 0, true},   // names in descending order
             HeroCase{"\xc3\xa9lan", "zed", 9, 9, 0, true},
             HeroCase{"red_a", "red_a", 9, 9, 0, false},
         }) {
        HeroData a, b;
        a.BaseId = c.a;
        a.Attack = c.attackA;
        b.BaseId = c.b;
        b.Attack = c.attackB;
        b.TalentPower = c.talentB;
        // Two equal heroes must compare as false in either direction, because sorting requires a
        // strict order.
        EXPECT_EQ(UserData::AllianceWarHeroCompareMethod(a, b), c.aFirst) << c.a << " " << c.b;
    }
    struct TroopCase {
        const char *a, *b;
        int32_t powerA, powerB;
        bool aFirst;
    };
    // Troops also rank by power, then by the lower element number, then by the higher star: "red2"
    // with star 2 precedes "3" with star 1. Identical troops compare as false.
    for (const TroopCase& c : {
             TroopCase{"3", "red2", 5, 4, true},
             TroopCase{"blue4", "red2", 5, 5, false},  // red (3) before blue (4)
             TroopCase{"red2", "3", 5, 5, true},       // the higher star first
             TroopCase{"3", "3", 5, 5, false},
         }) {
        // The records carry no element or star of their own. Both are found through BaseId in the
        // fixture's design rows, so each id used here must have been loaded in SetUp.
        TroopData a, b;
        a.BaseId = c.a;
        a.Power = c.powerA;
        b.BaseId = c.b;
        b.Power = c.powerB;
        EXPECT_EQ(UserData::AllianceWarTroopCompareMethod(a, b), c.aFirst) << c.a << " " << c.b;
    }
}
