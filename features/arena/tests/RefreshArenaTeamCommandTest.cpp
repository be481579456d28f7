// The arena defence command's rule checks by arena kind and its local change, on a fixture player with five
// Red heroes, Red troops "t1" and "t2" and the Blue troop "tb" outside the bag.

#include "features/arena/RefreshArenaTeamCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/arena/ArenaCommands.h"
#include "features/arena/TournamentApplyCommand.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/Constraint.h"
#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;

// A team of the heroes at the positions "0" onwards, with troops by position and items.
Json Team(const std::vector<std::string>& heroes, Json troops = Json::object(), Json items = Json::object()) {
    // Positions become string keys, because the command's maps are keyed by them: {"h1", "h2"}
    // turns into {"0": "h1", "1": "h2"}. An empty list gives an empty object, which stands for a
    // team without heroes.
    Json map = Json::object();
    for (size_t i = 0; i < heroes.size(); ++i) map[std::to_string(i)] = heroes[i];
    return Json{{"heroes", map}, {"troops", std::move(troops)}, {"items", std::move(items)}};
}

// Builds the design tables first and the player second, then leaves the tests to wrap team JSON
// into commands through Command(). Every command shares the one player in user, so whatever an
// executed command stores is still there for the next one in the same test.
class RefreshArenaTeamCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The key "30" is the grow_star that each of the five heroes gets below.
        data.HeroSection().TeamCost.emplace().insert_or_assign("30", std::vector<int32_t>{1, 1});
        data.Add("Hero", PlayerDesignData::HeroRow("red", 3, "0", 3));
        data.Add("Troop", PlayerDesignData::TroopRow("rt", 2, 3));
        data.Add("Troop", PlayerDesignData::TroopRow("bt", 2, 4, 0));
        data.Add("ArenaSetting", Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
            "stages": [], "season_reward": [], "daily_reward": [], "battle_record_count": 20, "revenge_times": 3,
            "daily_mail_title": "", "season_mail_content": "", "battle_cost": [],
            "player_group_config": {"default": []}})"));
        // The tournament's rules: heroes of at most 2 stars ("red" has 3), troops of at most 1 ("rt" has 2).
        auto rule = [](const char* id, Json heroes, Json troops) {
            return Json{{"id", id},          {"name", id},
                        {"display_name", ""}, {"desc", ""},
                        {"stage_buff", ""},   {"constraint_hero", std::move(heroes)},
                        {"constrain_troop", std::move(troops)}};
        };
        data.Add("SpecialRule", rule("low_heroes", Json::parse(R"([["hs", {"star": 2}]])"), Json::array()));
        data.Add("SpecialRule", rule("low_troops", Json::parse(R"([["hs", {"star": 5}]])"),
                                     Json::parse(R"([["ts", {"star": 1}]])")));
        // Rows are collected with Add and take effect with Load, so every table row has to be
        // added before this call.
        data.Load();
        Json heroes = Json::object();
        // All five heroes share the base "red", so a rule that refuses one of them refuses any of
        // them.
        for (const char* id : {"h1", "h2", "h3", "h4", "h5"})
            heroes[id] = Json{{"id", id}, {"base_id", "red"}, {"grow_star", 30}};
        user = UserData::GetUserDataFromJson(Json{{"id", "p1"},
                                                  {"update_time", 100},
                                                  {"heroes", heroes},
                                                  {"troops", Json::parse(R"({"t1": {"id": "t1", "base_id": "rt"},
                                                      "t2": {"id": "t2", "base_id": "rt"},
                                                      "tb": {"id": "tb", "base_id": "bt"}})")},
                                                  {"items", Json::parse(R"({"i1": {"id": "i1", "num": 1}})")}}
                                                 .dump());
        user->MaxTeamCost = 10;
        // The ranked arena is visible from 100 to 500. Command()'s default time of 200 lies
        // inside, and the closed case uses 600. The defence team id "1" is the key under which the
        // ranked cases pass their team.
        user->RankArenaId = "ra";
        user->RankArenaViewStartTime = 100;
        user->RankArenaViewEndTime = 500;
        user->RankArenaDefenceTeamId = "1";
    }

    // Turns team JSON into the typed map the command takes. Each entry must hold "heroes",
    // "troops" and "items", which Team() guarantees.
    std::shared_ptr<RefreshArenaTeamCommand> Command(const Json& teams, bool changeFormation = false,
                                                     int64_t time = 200) {
        Dict<TeamData> map;
        for (auto it = teams.begin(); it != teams.end(); ++it) {
            TeamData team;
            team.Id = it.key();
            for (auto h = (*it)["heroes"].begin(); h != (*it)["heroes"].end(); ++h)
                team.Heroes.insert_or_assign(h.key(), h->get<std::string>());
            for (auto t = (*it)["troops"].begin(); t != (*it)["troops"].end(); ++t)
                team.Troops.insert_or_assign(t.key(), t->get<std::string>());
            for (auto i = (*it)["items"].begin(); i != (*it)["items"].end(); ++i) {
                team.Items.insert_or_assign(i.key(), i->get<std::string>());
                // Items and ItemNum are parallel maps, so every position with an item also gets a
                // count, here 1.
                team.ItemNum.insert_or_assign(i.key(), 1);
            }
            map.insert_or_assign(it.key(), std::move(team));
        }
        return std::make_shared<RefreshArenaTeamCommand>(time, user, map, true, changeFormation);
    }

    // Declared before user, so it is destroyed after the player.
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

// The team's key selects the arena kind: "0" and the letters are junior teams, "1" is the ranked
// one. A code of 0 means the command may run.
TEST_F(RefreshArenaTeamCommandTest, EachArenaKindRunsItsOwnChecks) {
    struct Case {
        const char* what;
        Json teams;
        int64_t time;
        int32_t code;
    };
    Json six = Json::object();
    // All six teams hold the same single hero. The expected code is still the one for the number
    // of teams, so repeating a hero across junior teams does not get reported first.
    for (const char* key : {"0", "a", "b", "c", "d", "e"}) six[key] = Team({"h1"});
    // The troop rows belong together. "t1" twice within one team gives 210, "t1" once in each of
    // two junior teams passes, and "tb", which is not in the bag, may fill two positions of the
    // same team although its colour differs from the heroes'.
    const Case cases[] = {
        {"a junior team", Json{{"0", Team({"h1", "h2"}, {{"0", "t1"}})}}, 200, 0},
        {"six junior teams", six, 200, RefreshArenaTeamCommand::TooManyTeams},
        {"a junior team without heroes, items or not", Json{{"0", Team({}, {}, {{"0", "i1"}})}}, 200,
         RefreshArenaTeamCommand::JuniorTeamWithoutHeroes},
        {"a junior team with a battle item", Json{{"0", Team({"h1"}, {}, {{"0", "i1"}})}}, 200,
         RefreshArenaTeamCommand::JuniorItemsNotAllowed},
        {"a troop outside the bag may differ and repeat", Json{{"0", Team({"h1", "h2"}, {{"0", "tb"}, {"1", "tb"}})}},
         200, 0},
        {"a bag troop twice", Json{{"0", Team({"h1", "h2"}, {{"0", "t1"}, {"1", "t1"}})}}, 200, 210},
        {"one bag troop in two junior teams", Json{{"0", Team({"h1"}, {{"0", "t1"}})}, {"a", Team({"h2"}, {{"0", "t1"}})}},
         200, 0},
        {"a ranked team of five", Json{{"1", Team({"h1", "h2", "h3", "h4", "h5"})}}, 200, 0},
        {"a ranked team of four", Json{{"1", Team({"h1", "h2", "h3", "h4"})}}, 200,
         RefreshArenaTeamCommand::FiveHeroesNeeded},
        {"a ranked team after the view window", Json{{"1", Team({"h1", "h2", "h3", "h4", "h5"})}}, 600,
         RefreshArenaTeamCommand::RankArenaClosed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The command is only asked for its code and never executed, so no row changes the player
        // for the rows after it.
        auto command = Command(c.teams, false, c.time);
        EXPECT_EQ(command->GetResultCode(), c.code);
    }
}

TEST_F(RefreshArenaTeamCommandTest, TheLocalChangeStoresTheTeamsAndTheFormationTimeOnlyWhenChanged) {
    CommandChangeInfo info;
    // The local change is applied directly, without Execute, so this test covers only what is
    // written to the player. The formation flag is left false here.
    Command(Json{{"0", Team({"h1"})}})->ServerClientCommonUpdateData(info);
    ASSERT_TRUE(user->ArenaTeams && user->ArenaTeams->contains("0"));
    // Without a formation change the whole map may be absent or may merely lack the junior entry;
    // both satisfy the check.
    EXPECT_FALSE(user->ArenaFormationRefreshTime &&
                 user->ArenaFormationRefreshTime->contains(GdsEnumArenaType::Junior));

    // The time 250 differs from the default 200, so the value checked at the end can only be this
    // command's own time.
    auto command = Command(Json{{"1", Team({"h1", "h2", "h3", "h4", "h5"})}}, true, 250);
    // Element 1 of the request data is the body. Its manual_edit carries the changeFormation flag.
    EXPECT_EQ(command->RequestData()[1]["manual_edit"], true);
    EXPECT_TRUE(command->RequestData()[1]["teams"].contains("1"));
    command->ServerClientCommonUpdateData(info);
    ASSERT_TRUE(user->ArenaFormationRefreshTime);
    // The team key "1" is filed under the Senior kind, and the stored time is the command's, not a
    // clock reading.
    EXPECT_EQ(*user->ArenaFormationRefreshTime->get(GdsEnumArenaType::Senior), 250);
}

// The tournament of these tests: seen from 100 to 900, signed up for from 100 to 300, fought from 300 to 600,
// with 4 fights a day recovering to 2 an hour into the fighting.
class TournamentSignUpTest : public RefreshArenaTeamCommandTest {
protected:
    void SetUp() override {
        // The base set-up creates user, so it has to run before the tournament fields are written.
        RefreshArenaTeamCommandTest::SetUp();
        setting.UnlockLevel = 5;
        setting.DailyChance = 4;
        // The larger key goes in first on purpose of the check below: the first recovery uses the
        // smallest key, 0, whatever the insertion order.
        setting.RecoverPeriod.insert_or_assign(3600, 2);
        setting.RecoverPeriod.insert_or_assign(0, 4);
        // The player holds a pointer to the fixture's setting, so a test that edits setting
        // changes what the player's commands see.
        user->GdsTournamentSetting = &setting;
        user->Level = 10;
        user->TournamentViewStartTime = 100;
        user->TournamentFightStartTime = 300;
        user->TournamentFightEndTime = 600;
        user->TournamentViewEndTime = 900;
        // Records the name of each command as it is sent, in order. A command without a name would
        // appear as an empty string, so it still counts.
        sent_ = AbstractCommand::RequestSendOutEvent.Subscribe(
            [this](AbstractCommand& command) { sent.push_back(command.Name().value_or("")); });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to be unsubscribed before the fixture goes
        // away.
        sent_.Reset();
        // Registrations live in a shared catalogue; clearing it keeps those made by one test from
        // reaching the next.
        CommandCatalogue::Clear();
    }

    GdsTournamentSetting setting;
    std::vector<std::string> sent;

private:
    Event<AbstractCommand&>::Subscription sent_;
};

// Both ends of the window are inclusive for a direct sign-up: 100 and 300 pass, 99 and 301 do not.
// An earlier sign-up counts only if it is later than view start, so with view start at 100 an
// apply time of 100 is ignored and 150 blocks.
TEST_F(TournamentSignUpTest, TheSignUpIsOpenFromViewStartToFightStartOncePerSeason) {
    struct Case {
        const char* what;
        int64_t time;
        int64_t applied;
        int32_t level;
        int32_t code;
    };
    const Case cases[] = {
        {"at view start", 100, 0, 10, 0},
        {"at fight start", 300, 0, 10, 0},
        {"a second after fight start", 301, 0, 10, TournamentApplyCommand::OutsideApplyWindow},
        {"before view start", 99, 0, 10, TournamentApplyCommand::OutsideApplyWindow},
        {"signed up at view start does not count", 200, 100, 10, 0},
        {"signed up in this window", 200, 150, 10, TournamentApplyCommand::AlreadyApplied},
        {"below the unlock level", 200, 0, 4, TournamentApplyCommand::LevelTooLow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both fields are set for each row, so no row depends on the one before.
        user->TournamentApplyTime = c.applied;
        user->Level = c.level;
        EXPECT_EQ(TournamentApplyCommand(c.time, user).GetResultCode(), c.code);
    }
    user->GdsTournamentSetting = nullptr;
    EXPECT_EQ(TournamentApplyCommand(200, user).GetResultCode(), TournamentApplyCommand::OutsideApplyWindow)
        << "no tournament serves the player";
    // The setting is put back because the sign-up below reads its daily fights and recovery
    // periods.
    user->GdsTournamentSetting = &setting;

    // The sign-up gives the daily fights, the first recovery at fight start plus the smallest key; it is
    // stashed and rebuilt at its own time.
    user->TournamentApplyTime = 0;
    // The last row left the level at 4, which would refuse the sign-up.
    user->Level = 10;
    auto apply = std::make_shared<TournamentApplyCommand>(200, user);
    apply->Execute();
    EXPECT_EQ(user->TournamentApplyTime, 200);
    EXPECT_EQ(user->TournamentFightTimes, 4);
    // Fight start 300 plus the smallest key 0 gives 300. Counting from the sign-up would give 200,
    // and using the key 3600 would give 3900.
    EXPECT_EQ(user->TournamentFightTimesRecoverTime, 300);
    EXPECT_EQ(sent, (std::vector<std::string>{"tournament_apply"}));
    EXPECT_TRUE(apply->NeedStash());
    // The rebuild looks the command up by name, so the arena commands must be registered first.
    RegisterArenaCommands();
    auto rebuilt = AbstractUserCommand::GetCommandFromStringFunc(user, "tournament_apply", apply->RequestData()[1]);
    // Checks the concrete type as well as success, and stops the test before a null pointer is
    // used.
    ASSERT_TRUE(std::dynamic_pointer_cast<TournamentApplyCommand>(rebuilt));
    EXPECT_EQ(rebuilt->Time, 200);
    EXPECT_EQ(rebuilt->RequestData(), apply->RequestData());
}

// The automatic sign-up uses strict bounds, unlike the direct one: at exactly 100 or 300 a direct
// sign-up passes, but a defence save signs nobody up.
TEST_F(TournamentSignUpTest, TheFirstDefenceSaveStrictlyInsideTheSignUpWindowSignsThePlayerUp) {
    // The key "3" marks the tournament's defence team.
    const Json defence = Json{{"3", Team({"h1", "h2", "h3", "h4", "h5"})}};
    // At view start itself the window is not yet open for the automatic sign-up.
    Command(defence, false, 100)->Execute();
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_arena_defence"}));
    EXPECT_EQ(user->TournamentApplyTime, 0);

    sent.clear();
    Command(defence, false, 200)->Execute();
    // The sign-up goes out before the save that triggered it.
    EXPECT_EQ(sent, (std::vector<std::string>{"tournament_apply", "refresh_arena_defence"}));
    EXPECT_EQ(user->TournamentApplyTime, 200);
    EXPECT_EQ(user->TournamentFightTimes, 4);

    // A second save in the same window saves only the team.
    sent.clear();
    // The apply time 200 is later than view start 100, so the player counts as signed up. A
    // repeated sign-up would show as a second name and as an apply time of 250.
    Command(defence, false, 250)->Execute();
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_arena_defence"}));
    EXPECT_EQ(user->TournamentApplyTime, 200);

    // Neither a save at fight start nor a save of another arena signs anybody up.
    user->TournamentApplyTime = 0;
    // With the apply time back at 0, an earlier sign-up cannot be what prevents a new one.
    sent.clear();
    Command(defence, false, 300)->Execute();
    Command(Json{{"0", Team({"h1"})}}, false, 300)->Execute();
    EXPECT_EQ(sent, (std::vector<std::string>{"refresh_arena_defence", "refresh_arena_defence"}));
    EXPECT_EQ(user->TournamentApplyTime, 0);
}

TEST_F(TournamentSignUpTest, ATournamentDefenceTeamMustPassTheSeasonsHeroThenTroopConstraints) {
    struct Case {
        const char* what;
        const char* rule;
        int32_t code;
    };
    // "low_heroes" allows 2 stars and "red" has 3, so the hero check fails. "low_troops" allows
    // heroes up to 5 stars, so the check goes on to the troops, where the 2 stars of "rt" exceed
    // 1.
    const Case cases[] = {
        {"a hero above the hero constraint: the constraint's own code", "low_heroes", ConstraintItem::Failed},
        {"a troop above the troop constraint", "low_troops", RefreshArenaTeamCommand::TournamentTroopConstraintFailed},
        {"a rule the table does not hold constrains nothing", "gone", 0},
    };
    const Json defence = Json{{"3", Team({"h1", "h2"}, {{"0", "t1"}})}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        user->TournamentSpecialRuleId = c.rule;
        sent.clear();
        // Yields a null value while the player has no stored teams, so the comparison also works
        // before anything was ever saved.
        auto stored = [&] { return user->ArenaTeams ? Json(*user->ArenaTeams) : Json(); };
        const Json before = stored();
        auto command = Command(defence, false, 200);
        command->Execute();
        if (c.code == 0) {
            // Only the last name is checked, because 200 lies inside the sign-up window and a
            // sign-up may be sent ahead of the save.
            EXPECT_EQ(sent.back(), "refresh_arena_defence");
            continue;
        }
        EXPECT_EQ(command->GetResultCode(), c.code);
        EXPECT_TRUE(sent.empty()) << "nothing stored or sent";
        // The refused team must leave the stored teams exactly as they were, whether absent or
        // present.
        EXPECT_EQ(stored(), before);
    }
}

}  // namespace
