/*
 * Checks how team saves are judged, kept in the player mirror and sent to the loopback game
 * server. One fixture builds a small roster, and the tests run the commands for ordinary teams,
 * the default team and the special kinds of team over it. EditTeamCommand::GetResultCode is the
 * shared check; special kinds put rules of their own in front of it, and co-op leaves it out. A
 * save that passes is stored team by team and sent as a request, from which the stash can rebuild
 * the command. Some tests write statics in CommonData and GdsManager, so TearDown has to clear
 * them.
 */
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "features/hero_growth/commands/EditTeamCommand.h"
#include "features/hero_growth/commands/SetDefaultTeamCommand.h"
#include "features/hero_growth/commands/SetModeTeamsCommand.h"
#include "features/hero_growth/commands/tests/GrowthServerFixture.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace growth_tests {
namespace {

using K = GdsEnumSpecialTeamType;
using testsupport::PlayerDesignData;

// The outer key says which team is saved; the object under it may leave out fields, even its id,
// as many rows below do.
Dict<TeamData> Teams(const std::string& json) { return Json::parse(json).get<Dict<TeamData>>(); }

// Heroes "r1" to "r6" (red), "b1" (blue) and "pre" (marked pre); bag troops "tr1", "tr2" (red), "tb" (blue) and "tp"
// (marked pre), the red base troop "base" outside the bag; the items "potion" and "spent" (none left). Every hero
// costs 2 of the limit 10, "rmax" (at the highest ascension) 4 and "one" (a step past three stars) 1.
class TeamCommandsTest : public GrowthServerFixture {
protected:
    // The design rows must be complete before data.Load, and the values set directly on the user
    // need UsePlayer to have run first. Element 3 is red and 4 is blue throughout.
    void SetUp() override {
        GrowthServerFixture::SetUp();
        data.AddHeroBasics();
        data.Add("Hero", PlayerDesignData::HeroRow("red", 3, "0", 3));
        data.Add("Hero", PlayerDesignData::HeroRow("blue", 3, "0", 4));
        data.Add("Troop", PlayerDesignData::TroopRow("red2", 2, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("blue2", 2, 4));
        data.Add("Troop", PlayerDesignData::TroopRow("3", 1, 3, 0));
        data.Add("GVE", PlayerDesignData::GveRow("g1", "0", 60, 1));
        data.Add("ChallengeEvent", Json::parse(R"({"id": "ce1", "name": "e", "event_position": 0, "op_area": [],
            "challenge_modes": [{"province": "p1", "ranking_reward": [], "hero_constraint": [["he", {"element": [3]}]],
                                 "troop_constraint": [["te", {"element": 4}]], "item_constraint": []}]})"));
        // TeamCost has to be created before entries can go in. Each key is a grow_star value with
        // two costs, the second for a hero at its highest ascension: "30" costs 2, or 4 for
        // "rmax", and "31" costs 1.
        data.HeroSection().TeamCost.emplace();
        data.HeroSection().TeamCost->insert_or_assign("30", std::vector<int32_t>{2, 4});
        data.HeroSection().TeamCost->insert_or_assign("31", std::vector<int32_t>{1, 1});
        data.Load();
        Json heroes = Json::object();
        for (const char* id : {"r1", "r2", "r3", "r4", "r5", "r6"})
            heroes[id] = Json{{"id", id}, {"base_id", "red"}, {"grow_star", 30}};
        heroes["one"] = Json{{"id", "one"}, {"base_id", "red"}, {"grow_star", 31}};
        heroes["rmax"] = Json{{"id", "rmax"}, {"base_id", "red"}, {"grow_star", 30}, {"ascension_level", 2}};
        heroes["b1"] = Json{{"id", "b1"}, {"base_id", "blue"}, {"grow_star", 30}};
        heroes["pre"] = Json{{"id", "pre"}, {"base_id", "red"}, {"grow_star", 30}, {"is_pre", true}};
        // The outer keys of special_teams are the kinds: 2 is the alliance war and 4 the co-op.
        // The event tower has no entry, which lets a later test see a save create a missing kind.
        Json player{
            {"id", "p1"},
            {"update_time", 100},
            {"heroes", heroes},
            {"troops", Json::parse(R"({"tr1": {"id": "tr1", "base_id": "red2"},
                        "tr2": {"id": "tr2", "base_id": "red2"}, "tb": {"id": "tb", "base_id": "blue2"},
                        "base": {"id": "base", "base_id": "3"}, "tp": {"id": "tp", "base_id": "red2", "is_pre": true}})")},
            {"items", Json::parse(R"({"potion": {"id": "potion", "num": 1}, "spent": {"id": "spent", "num": 0}})")},
            {"teams", Json::parse(R"({"0": {"id": "0", "name": "kept"}, "1": {"id": "1"}})")},
            {"special_teams", Json::parse(R"({"2": {"0": {"id": "0"}, "1": {"id": "1"}},
                        "4": {"0": {"id": "0"}, "1": {"id": "1", "name": "activity"}}})")}};
        UsePlayer(player);
        user->MaxTeamCost = 10;
        // These ids decide which rules a special team meets. In the war "1" attacks and "0"
        // defends, in ToL "0" is the easy level and "1" the hard one, and a tournament save has to
        // bring "0".
        user->GvgDefenceTeamId = "0";
        user->GvgAttackTeamId = "1";
        user->EasyToLTeamId = "0";
        user->HardToLTeamId = "1";
        user->TournamentAttackTeamId = "0";
    }
    // Both are statics that outlive the fixture. The war setting points at a local variable of one
    // test, so leaving it set would hand the next test a dangling pointer.
    void TearDown() override {
        CommonData::GvgBackUpTeam.reset();
        GdsManager::GdsAllianceWarSetting = nullptr;
        GrowthServerFixture::TearDown();
    }

    // gveId comes before challengeEventId here but after it in the constructor, and both are
    // optional strings, so a swap would compile unnoticed. Event rows pass {} for the co-op id to
    // reach their own argument.
    std::shared_ptr<SetSpecialTeamCommand> Special(K kind, const std::string& teams, bool manualEdit = false,
                                                   std::optional<std::string> gveId = std::nullopt,
                                                   std::optional<std::string> challengeEventId = std::nullopt,
                                                   int32_t modeIndex = 0) {
        return std::make_shared<SetSpecialTeamCommand>(time, user, kind, Teams(teams), std::move(challengeEventId),
                                                       modeIndex, manualEdit, gveId, std::nullopt);
    }

    // 5000 lies inside the war's fight, which runs from 2000 to 8000, before the end of event
    // "ce1" at 6000 and just past the 4999 of "ended". Moving it changes the expected codes.
    int64_t time = 5000;
};

}  // namespace

// Teams are walked in order and, within a team, heroes are tested before items. The last two rows
// show it: a missing hero beats an unknown item of its own team (200), while an unknown item in
// team 0 beats a missing hero in team 1 (500).
TEST_F(TeamCommandsTest, TheSharedTeamCheckAnswersTheFirstFailureInTeamAndSlotOrder) {
    struct Case {
        const char* teams;
        int32_t code;
    };
    // Five heroes cost 5 x 2 = 10, which is allowed, and six cost 12. With "rmax" the sum is 2 + 2
    // + 2 + 4 = 10, and "one" lifts it to 11. A bag troop may stand once in a team but again in
    // another team. "base", outside the bag, escapes both the duplicate and the element test. A
    // troop in slot 3 with no hero there is not looked up, but an empty id under a hero is
    // refused. An item needs a record, though its count may be zero.
    for (const Case& c : {
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2"}, "troops": {"0": "tr1", "1": "tr2"}}})", 0},
             Case{R"({"0": {"heroes": {"0": "missing"}}})", 200},
             Case{R"({"0": {"heroes": {"0": "pre"}}})", 200},
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "r4", "4": "r5"}}})", 0},  // 10: the limit
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "r4", "4": "r5", "5": "r6"}}})", 212},
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": "gone"}}})", 208},
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": "tp"}}})", 208},
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": "tb"}}})", 209},
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2"}, "troops": {"0": "tr1", "1": "tr1"}}})", 210},
             // The same bag troop in two teams; a troop outside the bag twice and of another element than its
             // hero; a troop under an empty position is never tested.
             // A hero at its highest ascension counts the second cost: 2 + 2 + 2 + 4, then one point more.
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "rmax"}}})", 0},
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "rmax", "4": "one"}}})", 212},
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": "tr1"}}, "1": {"heroes": {"0": "r2"},
                 "troops": {"0": "tr1"}}})",
                  0},
             Case{R"({"0": {"heroes": {"0": "r1", "1": "b1"}, "troops": {"0": "base", "1": "base"}}})", 0},
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"3": "gone"}}})", 0},
             // A hero placed without a troop of its element stands with an empty troop id.
             Case{R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": ""}}})", 208},
             Case{R"({"0": {"heroes": {"0": "r1", "1": "r2"}, "troops": {"0": "tr1", "1": ""}}})", 208},
             Case{R"({"0": {"heroes": {"0": "r1"}, "items": {"0": "potion"}}})", 0},
             Case{R"({"0": {"heroes": {"0": "r1"}, "items": {"0": "bomb"}}})", 500},
             Case{R"({"0": {"heroes": {"0": "r1"}, "items": {"0": "spent"}}})", 0},  // held, none left
             Case{R"({"0": {"heroes": {"0": "missing"}, "items": {"0": "bomb"}}})", 200},
             Case{R"({"0": {"items": {"0": "bomb"}}, "1": {"heroes": {"0": "missing"}}})", 500},
         })
        EXPECT_EQ(EditTeamCommand::GetResultCode(*user, Teams(c.teams)), c.code) << c.teams;
}

TEST_F(TeamCommandsTest, SetTeamStoresTheGivenTeamsAndKeepsTheOthers) {
    std::vector<int32_t> fails;
    AbstractCommand::ExecuteFailEvent.Add([&](AbstractCommand&, auto, int32_t code) { fails.push_back(code); });
    // The limit counts the teams in the map, not those held. Six are refused with 206, while five
    // pass even though the player then holds six: the five saved and "0", which the map left out.
    const std::string six = R"({"0": {}, "1": {}, "2": {}, "3": {}, "4": {}, "5": {}})";
    std::make_shared<EditTeamCommand>(time, user, Teams(six))->Execute();
    EXPECT_EQ(fails, (std::vector<int32_t>{206}));
    EXPECT_EQ(user->Teams->size(), 2u);
    std::make_shared<EditTeamCommand>(time, user, Teams(R"({"1": {}, "2": {}, "3": {}, "4": {}, "5": {}})"))->Execute();
    EXPECT_EQ(fails.size(), 1u) << "five teams pass";
    EXPECT_EQ(user->Teams->size(), 6u);

    auto command = std::make_shared<EditTeamCommand>(time, user, Teams(R"({"1": {"id": "1", "heroes": {"0": "r1"}},
        "4": {"id": "4"}})"));
    command->Execute();
    EXPECT_EQ(fails.size(), 1u);
    EXPECT_EQ(user->Teams->at("0").TeamName, "kept") << "a team the map leaves out stays";
    EXPECT_EQ(*user->Teams->at("1").Heroes.get("0"), "r1");
    EXPECT_TRUE(user->Teams->contains("4"));
    // The request carries the two teams given, not the six the player now holds.
    EXPECT_EQ(command->RequestData().at(1).at("teams").size(), 2u);

    // A hero the hero panel placed without a troop of its element: refused before anything is stored or sent.
    ExpectRefused(std::make_shared<EditTeamCommand>(time, user, Teams(R"({"1": {"heroes": {"0": "r1"},
        "troops": {"0": ""}}})")),
                  208, "an empty troop id under a hero");
}

TEST_F(TeamCommandsTest, EachSpecialKindRunsItsOwnRules) {
    const GdsAllianceWarSetting war(Json::parse(R"({"id": "w1", "name": "war", "chest_score": 0, "max_battle_time": 1,
        "show_count_down_time": 1, "match_time": 1, "final_set_team_duration": 1, "unlock_cost": [],
        "energy_recharge_time": [], "reward_score": "[]", "unlock_cost_player": [], "op_area": [],
        "schedule": [{"apply_time_start": 1000, "prepare_time_start": 1001, "fight_time_start": 2000,
                      "result_time_start": 8000, "result_time_end": 9000, "special_rule": ""}]})"));
    GdsManager::GdsAllianceWarSetting = &war;
    // The mark's time decides whether it counts for this war: 1000, the schedule's
    // apply_time_start, makes r2 used, while 9000, its result_time_end, no longer does so for r3.
    user->GetHeroDataByGuid("r2")->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, 1000);
    user->GetHeroDataByGuid("r3")->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, 9000);
    // Marks r4 as used for co-op type "0", the ActiveType of record "g1". Only the team under that
    // type's key is searched for used heroes, so r4 under "1" passes. Without a known record there
    // is no type and therefore no search.
    user->GetHeroDataByGuid("r4")->SetGveUsed("0", true);
    // The mark belongs to the hard level alone, so r5 is refused in team "1" and accepted in "0".
    user->GetHeroDataByGuid("r5")->SetActiveUsed(GdsEnumHeroUsedType::TavernOfLegendHard, 10);
    // At 5000 "ce1" is still open and "ended" is over, which gives 1600, the same code as a save
    // without an event id.
    user->ChallengeEvents.emplace();
    (*user->ChallengeEvents)["ce1"].FightEndTime = 6000;
    (*user->ChallengeEvents)["ended"].FightEndTime = 4999;
    // Four heroes are too few for the war defence and the tournament, but in the rank arena only
    // when manualEdit is set. The five-hero text includes r2, already used in the war attack, and
    // still passes as a defence team.
    const std::string four = R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "r4"}}})";
    const std::string five = R"({"0": {"heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "r4", "4": "r5"}}})";
    struct Case {
        const char* what;
        std::shared_ptr<SetSpecialTeamCommand> command;
        int32_t code;
    };
    // The codes also show the order of the tests. A blue troop under a red hero gives the event's
    // 226, not the 209 of the shared check, so the kind's own rules come first. In the rank arena
    // a map without team "0" gives 211 although its one hero is also too few for a manual edit. A
    // missing hero passes for co-op and for K::None, so neither reaches the shared check.
    for (const Case& c : {
             Case{"rank arena: two teams", Special(K::RankArena, R"({"0": {}, "1": {}})"), 206},
             Case{"rank arena: items", Special(K::RankArena, R"({"0": {"items": {"0": "potion"}}})"), 236},
             Case{"rank arena: four heroes edited", Special(K::RankArena, four, true), 237},
             Case{"rank arena: four heroes", Special(K::RankArena, four), 0},
             Case{"rank arena: shared check", Special(K::RankArena, R"({"0": {"heroes": {"0": "pre"}}})"), 200},
             Case{"rank arena: no team 0", Special(K::RankArena, R"({"1": {"heroes": {"0": "r1"}}})", true), 211},
             Case{"war defence: no defence team", Special(K::AllianceWar, R"({"2": {}})"), 211},
             Case{"tournament: no attack team", Special(K::Tournament, R"({"1": {}})"), 211},
             Case{"war attack first: two teams", Special(K::AllianceWar, R"({"1": {}, "0": {}})"), 206},
             Case{"war attack: items", Special(K::AllianceWar, R"({"1": {"items": {"0": "potion"}}})"), 3001},
             Case{"war attack: used", Special(K::AllianceWar, R"({"1": {"heroes": {"0": "r1", "1": "r2"}}})"), 3002},
             Case{"war attack: used at the end", Special(K::AllianceWar, R"({"1": {"heroes": {"0": "r3"}}})"), 0},
             Case{"war defence: four", Special(K::AllianceWar, four), 237},
             Case{"war defence: five", Special(K::AllianceWar, five), 0},
             Case{"co-op: three teams", Special(K::Gve, R"({"0": {}, "1": {}, "2": {}})"), 206},
             Case{"co-op: items", Special(K::Gve, R"({"0": {"items": {"0": "potion"}}})"), 236},
             Case{"co-op: used", Special(K::Gve, R"({"0": {"heroes": {"0": "r4"}}, "1": {}})", false, "g1"), 2900},
             Case{"co-op: no shared check", Special(K::Gve, R"({"0": {"heroes": {"0": "missing"}}})", false, "g1"), 0},
             Case{"co-op: no team under its type", Special(K::Gve, R"({"1": {"heroes": {"0": "r4"}}})", false, "g1"),
                  0},
             Case{"co-op rebuilt without its id", Special(K::Gve, R"({"0": {"heroes": {"0": "r4"}}})"), 0},
             Case{"co-op id without a record", Special(K::Gve, R"({"0": {"heroes": {"0": "r4"}}})", false, "dropped"),
                  0},
             Case{"co-op id without a record: counts stay",
                  Special(K::Gve, R"({"0": {}, "1": {}, "2": {}})", false, "dropped"), 206},
             Case{"event tower without its id", Special(K::EventTower, R"({"t1": {"heroes": {"0": "pre"}}})"), 200},
             Case{"ToL: hard used", Special(K::ToL, R"({"1": {"heroes": {"0": "r5"}}})"), 238},
             Case{"ToL: used at the other level", Special(K::ToL, R"({"0": {"heroes": {"0": "r5"}}})"), 0},
             Case{"tournament: four", Special(K::Tournament, four), 237},
             Case{"challenge battle: none", Special(K::ChallengeBattle, R"({"0": {}})"), 1750},
             Case{"challenge event: no id", Special(K::ChallengeEvent, R"({"0": {}})"), 1600},
             Case{"challenge event: ended", Special(K::ChallengeEvent, R"({"0": {}})", false, {}, "ended"), 1600},
             Case{"challenge event: mode", Special(K::ChallengeEvent, R"({"1": {}})", false, {}, "ce1", 1), 1601},
             Case{"challenge event: two", Special(K::ChallengeEvent, R"({"0": {}, "1": {}})", false, {}, "ce1"), 224},
             Case{"challenge event: key", Special(K::ChallengeEvent, R"({"1": {}})", false, {}, "ce1"), 211},
             Case{"challenge event: blue",
                  Special(K::ChallengeEvent, R"({"0": {"heroes": {"0": "b1"}}})", false, {}, "ce1"), 225},
             Case{"challenge event: blue troop",
                  Special(K::ChallengeEvent, R"({"0": {"heroes": {"0": "r1"}, "troops": {"0": "tb"}}})", false, {},
                          "ce1"),
                  226},
             Case{"challenge event: red",
                  Special(K::ChallengeEvent, R"({"0": {"heroes": {"0": "r1"}}})", false, {}, "ce1"), 0},
             Case{"no kind", Special(K::None, R"({"0": {"heroes": {"0": "missing"}}})"), 0},
         })
        EXPECT_EQ(c.command->GetResultCode(), c.code) << c.what;

    // Both ends of the fight are inclusive: a battle that begins and ends at 5000 is open.
    // Beginning one later gives 1751 and ending one earlier 1752. The table above ran with no
    // battle at all, which is 1750.
    for (const auto& [begin, end, code] : std::initializer_list<std::tuple<int64_t, int64_t, int32_t>>{
             {5001, 6000, 1751}, {4000, 4999, 1752}, {5000, 5000, 0}}) {
        user->ChallengeBattle = std::make_shared<ChallengeBattle>();
        user->ChallengeBattle->FightBeginTime = begin;
        user->ChallengeBattle->FightEndTime = end;
        EXPECT_EQ(Special(K::ChallengeBattle, R"({"0": {}})")->GetResultCode(), code) << begin;
    }
}

TEST_F(TeamCommandsTest, ASavedKindReplacesItsTeamsByIdAndAFailedOneStoresNothing) {
    Special(K::Gve, R"({"0": {"id": "0", "heroes": {"0": "r1"}}})", false, "g1")->Execute();
    EXPECT_EQ(*user->GveTeams().at("0").Heroes.get("0"), "r1");
    EXPECT_EQ(user->GveTeams().at("1").TeamName, "activity") << "a team the map leaves out stays";

    // Three teams are one over the co-op limit. Team "0" comes without heroes here, so a partly
    // stored save would show as the loss of r1.
    Special(K::Gve, R"({"0": {"id": "0"}, "1": {}, "2": {}})", false, "g1")->Execute();
    EXPECT_EQ(*user->GveTeams().at("0").Heroes.get("0"), "r1") << "206: nothing stored";

    Special(K::EventTower, R"({"t1": {"id": "t1", "heroes": {"0": "r2"}}})")->Execute();
    EXPECT_EQ(*user->EventTowerTeams().at("t1").Heroes.get("0"), "r2") << "a kind the player lacked is created";

    Special(K::AllianceWar, R"({"1": {"id": "1", "heroes": {"0": "r1"}}})")->Execute();
    ASSERT_NE(CommonData::GvgBackUpTeam, nullptr);
    EXPECT_EQ(*CommonData::GvgBackUpTeam, user->GvgTeams().at("1")) << "the war's copy of the attack team";
    user->SpecialTeams->at("2").at("1").Heroes.clear();
    EXPECT_EQ(CommonData::GvgBackUpTeam->Heroes.size(), 1u) << "shares nothing with the player state";
    // Cleared so that a copy found after the defence save could only come from that save. The team
    // needs its five heroes: four would be refused with 237, and the null check would pass without
    // anything having been stored.
    CommonData::GvgBackUpTeam.reset();
    Special(K::AllianceWar, R"({"0": {"id": "0", "heroes": {"0": "r1", "1": "r2", "2": "r3", "3": "r4", "4": "r5"}}})")
        ->Execute();
    EXPECT_EQ(*user->GvgTeams().at("0").Heroes.get("4"), "r5");
    EXPECT_EQ(CommonData::GvgBackUpTeam, nullptr) << "only the attack team is copied";

    // K::None gets code 0 from the check, so this is not a refusal. The command runs through, and
    // the text of the player state must still come out the same.
    const std::string before = user->ToString();
    Special(K::None, R"({"0": {"heroes": {"0": "r1"}}})")->Execute();
    EXPECT_EQ(user->ToString(), before) << "a kind outside 0 to 7 changes nothing";
}

TEST_F(TeamCommandsTest, TheRequestCarriesItsKeysAndTheStashRebuildsIt) {
    // Each argument differs from its default in Special, so a value lost on the way into the
    // request or back out of it would show in the comparisons below.
    auto command = Special(K::Gve, R"({"0": {"id": "0", "heroes": {"0": "r1"}}})", true, "g1", "ce1", 2);
    EXPECT_EQ(command->GveType, "0") << "the co-op record's ActiveType";
    const Json request = command->RequestData();
    EXPECT_EQ(request.at(0), "set_special_teams");
    const Json& parameters = request.at(1);
    EXPECT_EQ(parameters.at("special_team_type"), "4");
    EXPECT_EQ(parameters.at("challenge_event_id"), "ce1");
    EXPECT_EQ(parameters.at("challenge_mode_index"), 2);
    EXPECT_EQ(parameters.at("manual_edit"), true);
    EXPECT_EQ(parameters.at("teams").at("0").at("heroes").at("0"), "r1");
    // Because the co-op id is not sent, the rebuilt command has no GveType, and the search for
    // used heroes is skipped for it. The row "co-op rebuilt without its id" covers that case.
    EXPECT_FALSE(parameters.contains("gve_id"));
    EXPECT_TRUE(Special(K::Gve, "{}")->RequestData().at(1).at("challenge_event_id").is_null());

    const CommandRow* row = CommandCatalogue::Find("set_special_teams");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    auto rebuilt = CommandCatalogue::Build("set_special_teams", time, user, parameters);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->RequestData(), request);
    EXPECT_EQ(std::static_pointer_cast<SetSpecialTeamCommand>(rebuilt)->GveType, std::nullopt);

    // Each text breaks one thing: no teams, teams as an array, a kind that is not a number,
    // manual_edit as an object. All of them give null. Keys that are merely left out, such as
    // manual_edit or the event id, are accepted, and the kind may come as text or as a number, as
    // the next build shows.
    for (const char* bad : {R"({"special_team_type": "4"})", R"({"teams": [], "special_team_type": 4})",
                            R"({"teams": {}, "special_team_type": "co-op"})",
                            R"({"teams": {}, "special_team_type": 4, "manual_edit": {}})"})
        EXPECT_EQ(CommandCatalogue::Build("set_special_teams", time, user, Json::parse(bad)), nullptr) << bad;
    auto numbered = CommandCatalogue::Build("set_special_teams", time, user,
                                            Json::parse(R"({"teams": {}, "special_team_type": 2})"));
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(std::static_pointer_cast<SetSpecialTeamCommand>(numbered)->SpecialTeamType, K::AllianceWar);
    EXPECT_NE(CommandCatalogue::Build("set_team", time, user, Json::parse(R"({"teams": {"0": {}}})")), nullptr);
}

TEST_F(TeamCommandsTest, TeamSavesGoOutWithTheirKeysAndTheirRepliesCarryNothing) {
    const int64_t at = 100;  // the mirror's clock, so a refusal leaves even the update time alone
    ExpectRefused(std::make_shared<SetDefaultTeamCommand>(at, user, "9"), 211, "no such team");
    // Drops what the refusal recorded, so that the empty failures list at the end speaks for the
    // two saves alone.
    Clear();
    std::make_shared<SetDefaultTeamCommand>(at, user, "1")->Execute();
    EXPECT_EQ(user->DefaultShowTeamId, "1");
    std::make_shared<EditTeamCommand>(at, user, Teams(R"({"3": {"id": "3", "heroes": {"0": "r1"}}})"))->Execute();
    const auto requests = Received(2);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].name, "set_default_team_id");
    EXPECT_EQ(requests[0].parameters, Json::parse(R"({"time": 100, "player_id": "p1", "team_id": "1"})"));
    EXPECT_EQ(requests[1].name, "set_team");
    // The team was given only an id and one hero, yet it goes out with its other fields too, the
    // unset ones as empty texts or empty objects.
    EXPECT_EQ(requests[1].parameters, Json::parse(R"({"time": 100, "player_id": "p1", "teams": {"3": {"id": "3",
        "name": "", "troops": {}, "heroes": {"0": "r1"}, "items": {}, "item_num": {}, "formation": ""}}})"));
    // Both replies must be in before the loop, which would otherwise pass without having looked at
    // one of them.
    ASSERT_TRUE(Until([&] { return SuccessesOf(Kind::Response).size() >= 2; }));
    for (const Success* response : SuccessesOf(Kind::Response)) EXPECT_FALSE(response->info.HasValue());
    EXPECT_TRUE(failures.empty());
}

}  // namespace growth_tests
