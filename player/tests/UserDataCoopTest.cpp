/*
 * Checks the co-op and alliance war parts of UserData against a small set of design rows. The
 * fixture fills the Kingdom and GVE tables, loads them, registers the hero growth commands and
 * listens to the static success event of AbstractCommand, so that requests passing their local
 * check land in one list. The tests then build a player from JSON text, call its methods and
 * compare the resulting fields and recorded requests. Settings, events and the command catalogue
 * are static and outlive a single test, which is why the fixture resets them after each one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace user_data_coop_test {

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using S = ScheduledTaskStatus;

// A co-op stage serving the areas, with its energy at the fight start, recovery period and province claims.
Json Gve(const std::string& id, const std::string& type, std::vector<std::string> areas, int32_t initEnergy = 5,
         int32_t extraProvinceClaims = 0) {
    // The 600 is the recovery period: a fight starting at 1000 gets its energy timer set to 1600
    // in the season test.
    Json row = PlayerDesignData::GveRow(id, type, 600, 1);
    row["op_area"] = areas;
    row["challenge_times"] = initEnergy;
    // These claims come on top of the free one, so a province closes after 1 + extraProvinceClaims
    // claims: one for 0, two for 1.
    row["rewards_times"] = extraProvinceClaims;
    return row;
}

// Kingdom "k1" lies in "north", which n0, n0b and n1 serve and south0 does not. Kind "0" is the
// normal co-op and kind "1" the activity one.
class UserDataCoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json kingdom = PlayerDesignData::KingdomRow("k1", 0, 0);
        kingdom["op_area"] = "north";
        data.Add("Kingdom", kingdom);
        // In table order: the first stage of each kind serving "north" wins.
        data.Add("GVE", Gve("south0", "0", {"south"}));
        // "north" is the second area here, so the choice has to search the whole list and not just
        // its first entry.
        data.Add("GVE", Gve("n0", "0", {"west", "north"}));
        // Matches as well, but comes after n0 in the table and must lose to it.
        data.Add("GVE", Gve("n0b", "0", {"north"}));
        // Energy 3 differs from the default of 5, so the season test can tell that the value comes
        // from this row.
        data.Add("GVE", Gve("n1", "1", {"north"}, 3));
        data.Load();
        RegisterHeroGrowthCommands();
        // The event is static while the handler captures this, so the subscription must not
        // outlast the fixture object.
        AbstractCommand::ExecuteSuccessEvent.Add(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                // The event also passes a kind; filtering on one kind keeps a command from being
                // recorded again if it is reported under another.
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess)
                    executed.push_back(command.RequestData());
            });
    }
    void TearDown() override {
        // The alliance war test points this static at a local variable, so it must be null again
        // before another test reads it.
        GdsManager::GdsAllianceWarSetting = nullptr;
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    static std::shared_ptr<UserData> User(const std::string& json) { return UserData::GetUserDataFromJson(json); }

    PlayerDesignData data;
    // Each entry is a request array with the command name at index 0 and its arguments at index 1.
    // Entries pile up during a test until it clears them.
    std::vector<Json> executed;
};

}  // namespace

TEST_F(UserDataCoopTest, InitGveChoosesTheAreasStagesAndEmptiesOnlyTeamsHoldingUsedHeroes) {
    // Hero "1" is used in the normal co-op ("0"); "2" only in the activity one.
    auto user = User(R"({"id": "p", "update_time": 700, "kingdom_id": "k1",
        "heroes": {"1": {"id": "1", "gve_used": {"0": true}}, "2": {"id": "2", "gve_used": {"1": false, "0": true}}},
        "special_teams": {"4": {"0": {"id": "0", "heroes": {"0": "1"}, "troops": {"0": "t"}},
                                "1": {"id": "1", "heroes": {"0": "2"}}}}})");
    // Needs the kingdom's area to pick the stages and the gve_used marks of the heroes to decide
    // which teams to empty.
    user->InitGve();
    EXPECT_EQ(user->NormalGveId, "n0");
    EXPECT_EQ(user->ActivityGveId, "n1");
    EXPECT_EQ(std::make_pair(user->NormalGveTeamId, user->ActivityGveTeamId),
              std::make_pair(std::string("0"), std::string("1")));

    const Dict<TeamData>& teams = user->GveTeams();
    EXPECT_TRUE(teams.at("0").Heroes.empty());
    EXPECT_EQ(teams.at("0").Troops.at("0"), "t") << "only the heroes go";
    // The mark is looked up under the team's own id: hero "2" has false for "1", and its true for
    // "0" does not matter to this team.
    EXPECT_EQ(teams.at("1").Heroes.at("0"), "2") << "its hero is not used for team \"1\"";
    // Only team "0" changed, and the change goes out as a single request.
    ASSERT_EQ(executed.size(), 1u);
    EXPECT_EQ(executed[0][0], "set_special_teams");
    EXPECT_EQ(executed[0][1]["time"], 700) << "at the player's clock";
    EXPECT_EQ(executed[0][1]["special_team_type"], "4");
    EXPECT_TRUE(executed[0][1]["teams"]["0"]["heroes"].empty());

    // Nothing used: no team changes and no command runs; a player of an area no stage serves gets none.
    executed.clear();
    // No Kingdom row was added for "nowhere", so there is no area to match and both stage ids must
    // stay empty without an error.
    auto fresh = User(R"({"id": "q", "update_time": 700, "kingdom_id": "nowhere",
        "heroes": {"1": {"id": "1"}}, "special_teams": {"4": {"0": {"id": "0", "heroes": {"0": "1"}}}}})");
    fresh->InitGve();
    EXPECT_TRUE(executed.empty());
    // Hero "1" carries no gve_used marks here; a missing mark counts as not used, so the team
    // keeps it.
    EXPECT_EQ(fresh->GveTeams().at("0").Heroes.at("0"), "1");
    EXPECT_TRUE(fresh->NormalGveId.empty());
    EXPECT_TRUE(fresh->ActivityGveId.empty());
}

// Runs one season of the activity stage n1. The player also starts with values for the normal
// co-op, so that a reset reaching the wrong kind would show.
TEST_F(UserDataCoopTest, TheSeasonOfAStageStartsAndEnds) {
    auto user = User(R"({"id": "p", "normal_gve_energy": 2, "active_gve_energy": 4, "normal_gve_hero_active_times": 3,
        "active_gve_hero_active_times": 2,
        "gve_player_datas": {"n1": {"gve_score_rewards": {"0": 1}, "gve_buy_times": 2, "gve_energy_time": 50,
            "gve_final_reward": 1, "gve_start_cutscene": true, "force_pop_state": true, "gve_fight_end_time": 99}},
        "heroes": {"1": {"id": "1", "gve_used": {"1": true, "0": true}}}})");
    // Replaces the energy of 4 by the 3 of the design row, rather than adding to it, and starts
    // the timer at 1000 + 600 = 1600.
    user->GveFightStartTime(1000, "n1");
    EXPECT_EQ(user->ActiveGveEnergy, 3) << "the stage's initial energy";
    EXPECT_EQ(user->GetGvePlayerData("n1")->GveEnergyTime, 1600);

    // Clears the season's progress in the stage record, the energy and revivals of its kind and
    // the heroes' marks for that kind. The fight end time of 99 survives.
    user->GveEnd("n1");
    const GvePlayerData& record = *user->GetGvePlayerData("n1");
    EXPECT_TRUE(record._gveScoreRewards->empty());
    EXPECT_EQ(std::make_tuple(record.BuyGveEnergyTimes, record.GveEnergyTime, record.GveFinalRewards,
                              record.GveStartCutScene, record.PopupView, record.FightEndTime),
              std::make_tuple(0, int64_t{0}, S::Unaccepted, false, false, int64_t{99}));
    EXPECT_EQ(user->ActiveGveEnergy, 0);
    EXPECT_EQ(user->NormalGveEnergy, 2);
    EXPECT_EQ(user->ActiveGveHeroActiveTimes, 0);
    EXPECT_EQ(user->NormalGveHeroActiveTimes, 3) << "the other kind's revivals stay";
    HeroData& hero = *user->GetHeroDataByGuid("1");
    EXPECT_FALSE(hero.GetGveUsed("1"));
    EXPECT_TRUE(hero.GetGveUsed("0")) << "the other kind's mark stays";

    // A stage the player holds no record of changes nothing; a stage without a design record is a lookup error.
    user->ActiveGveEnergy = 7;
    // n0 has a design row but no record on this player, so both calls must return without touching
    // either energy.
    user->GveFightStartTime(2000, "n0");
    user->GveEnd("n0");
    EXPECT_EQ(std::make_pair(user->NormalGveEnergy, user->ActiveGveEnergy), std::make_pair(2, 7));
    // With a record in place GveEnd gets as far as the design lookup, which throws because no GVE
    // row is called "gone".
    user->GvePlayerDataDict->insert_or_assign("gone", GvePlayerData{});
    EXPECT_THROW(user->GveEnd("gone"), KeyNotFoundException);
}

// During the fight, energy or a waiting reward is enough to show the point; in settlement only a
// waiting reward counts; while preparing or not opened, nothing does.
TEST_F(UserDataCoopTest, TheRedPointFollowsThePhaseTheEnergyAndTheWaitingRewards) {
    struct Case {
        GveDataStatus status;
        int32_t energy;
        const char* record;
        bool shown;
    };
    // Status 1 marks a reward as waiting, while the 2 and 3 used here do not. Stage n0 allows one
    // claim per province, so a count of 1 already uses it up.
    const Case cases[] = {
        {GveDataStatus::Fighting, 1, "{}", true},
        {GveDataStatus::Fighting, 0, "{}", false},
        {GveDataStatus::Fighting, 0, R"({"gve_score_rewards": {"3": 1}})", true},
        {GveDataStatus::Fighting, 0, R"({"gve_final_reward": 1})", true},
        {GveDataStatus::Fighting, 0, R"({"gve_province_reward_status": {"p": 1}})", true},
        // A province reward already taken once is not waiting any more.
        {GveDataStatus::Fighting, 0,
         R"({"gve_province_reward_status": {"p": 1}, "gve_province_reward_times": {"p": 1}})", false},
        {GveDataStatus::Fighting, 0, R"({"gve_score_rewards": {"3": 3}, "gve_final_reward": 2})", false},
        {GveDataStatus::Settlement, 5, "{}", false},
        {GveDataStatus::Settlement, 5, R"({"gve_final_reward": 1})", true},
        {GveDataStatus::Preparing, 5, R"({"gve_final_reward": 1})", false},
        {GveDataStatus::NotOpened, 5, "{}", false},
    };
    for (const Case& c : cases) {
        auto user = User(R"({"gve_player_datas": {"n0": )" + std::string(c.record) + "}}");
        // The energy is set on the loaded player, so each record text needs to hold nothing but
        // the rewards.
        user->NormalGveEnergy = c.energy;
        user->ActiveGveEnergy = 9;  // the activity energy does not count for a normal stage
        EXPECT_EQ(user->ShowGveRedPoint("n0", c.status), c.shown)
            << static_cast<int>(c.status) << " energy " << c.energy << " " << c.record;
    }
    // An activity stage counts the activity energy only.
    auto activity = User(R"({"gve_player_datas": {"n1": {}}})");
    activity->NormalGveEnergy = 0;
    activity->ActiveGveEnergy = 1;
    EXPECT_TRUE(activity->ShowGveRedPoint("n1", GveDataStatus::Fighting));
    activity->NormalGveEnergy = 9;
    activity->ActiveGveEnergy = 0;
    EXPECT_FALSE(activity->ShowGveRedPoint("n1", GveDataStatus::Fighting));

    auto user = User(R"({"gve_player_datas": {"n0": {}}})");
    EXPECT_FALSE(user->ShowGveRedPoint("", GveDataStatus::Fighting));
    // n1 has a design row, yet the player holds a record for n0 only, and without a record there
    // is no point to show.
    EXPECT_FALSE(user->ShowGveRedPoint("n1", GveDataStatus::Fighting)) << "no record of the stage";
}

// Status and claim count are stored separately, but setting the count also moves the status to
// Collected once it reaches the stage's limit.
TEST_F(UserDataCoopTest, TheRewardRecordsReadTheirFallbacksAndCloseAProvinceAtItsClaimCount) {
    // The empty area list keeps these two rows out of any choice by area.
    data.Add("GVE", Gve("once", "0", {}, 5, 0));   // one claim
    data.Add("GVE", Gve("twice", "0", {}, 5, 1));  // the free claim and one bought
    data.Load();
    GvePlayerData record;
    EXPECT_EQ(record.GetGveScoreRewardsStatus(2), S::Unaccepted);
    EXPECT_EQ(record.GetGveProvinceRewardsStatus("p"), S::Unaccepted);
    EXPECT_EQ(record.GetGveProvinceRewardsTimes("p"), 0);
    record.SetGveScoreRewardsStatus("2", S::Accepted);
    EXPECT_EQ(record.GetGveScoreRewardsStatus(2), S::Accepted) << "the index reads as its decimal text";

    record.SetGveProvinceRewardsStatus("p", S::Accepted);
    // Takes the stage id because the limit comes from its design row: for "once" it is 1, so the
    // first claim closes "p".
    record.SetGveProvinceRewardsTimes("once", "p", 1);
    EXPECT_EQ(record.GetGveProvinceRewardsStatus("p"), S::Collected);
    record.SetGveProvinceRewardsStatus("q", S::Accepted);
    // One claim of two leaves the status at Accepted; the second one below closes the province.
    record.SetGveProvinceRewardsTimes("twice", "q", 1);
    EXPECT_EQ(record.GetGveProvinceRewardsStatus("q"), S::Accepted);
    record.SetGveProvinceRewardsTimes("twice", "q", 2);
    EXPECT_EQ(record.GetGveProvinceRewardsStatus("q"), S::Collected);
    EXPECT_EQ(record.GetGveProvinceRewardsTimes("q"), 2);
    EXPECT_THROW(record.SetGveProvinceRewardsTimes("none", "q", 1), KeyNotFoundException);
}

TEST_F(UserDataCoopTest, TheAllianceWarUnlocksByItsCostAndKeepsItsTeamKeys) {
    auto user = User(R"({"id": "p", "level": 10})");
    EXPECT_FALSE(user->CheckPlayerUnlockAllianceWar()) << "no settings record";
    GdsAllianceWarSetting war;
    // Only the address is stored, so war has to stay alive for as long as the player checks
    // against it.
    GdsManager::GdsAllianceWarSetting = &war;
    // Level 10 meets a range starting at 10 but not one starting at 11. The -1 as upper bound sets
    // no limit, or level 10 would fail both.
    for (const auto& [level, unlocked] : {std::pair{10, true}, std::pair{11, false}}) {
        war.PlayerUnlockAllianceWarSystem =
            std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", )" + std::to_string(level) + ", -1]]]"));
        EXPECT_EQ(user->CheckPlayerUnlockAllianceWar(), unlocked) << level;
    }
    user->InitGvgData();
    EXPECT_EQ(std::make_pair(user->GvgAttackTeamId, user->GvgDefenceTeamId),
              std::make_pair(std::string("1"), std::string("0")));
}

}  // namespace user_data_coop_test
