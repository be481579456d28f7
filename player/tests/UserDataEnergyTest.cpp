/*
 * Checks how UserData keeps its energies, recovery timers, experience and level, and how it reads
 * resource counts and task progress. The fixture writes periods and tables into the shared design
 * section and prepares a player with maxima of 20 and two co-op stages. An energy below its
 * maximum runs a timer holding the time of the next recovery, and a timer of 0 means that none
 * runs. Tests that subscribe to the static change events reset them at their end, since the
 * handlers refer to local counters.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "player/UserData.h"
#include "testsupport/PlayerDesignData.h"

namespace {

using Json = nlohmann::ordered_json;

// Builds a yield with a single "u" entry that adds the amount to the player field behind the
// address: "p-food" with 7 raises Food by 7.
std::shared_ptr<Yield> Reward(const std::string& address, int32_t amount) {
    return std::make_shared<Yield>(
        Json::array({Json::array({0, 0, Json::array({"u", Json::array({address, amount})})})}));
}

class UserDataEnergyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each kind gets a different period, so a timer computed with the wrong one gives a wrong
        // time.
        data.PlayerSection().WorldEnergyRecDur = 300;
        data.PlayerSection().TitanEnergyRecDur = 600;
        data.PlayerSection().ArenaEnergyRecDur = 900;
        data.PlayerSection().ChallengeBattleEnergyRecDur = 1200;
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("g0", "0", 3600, 5));
        data.Add("GVE", testsupport::PlayerDesignData::GveRow("g1", "1", 3600, 2));
        data.Load();
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 900,
            "gve_player_datas": {"g0": {"gve_energy_time": 100}, "g1": {}}})");
        // Sets the two stage ids directly instead of through InitGve, so no Kingdom row is needed.
        // The energy setters below find the right counter by these ids.
        user->NormalGveId = "g0";
        user->ActivityGveId = "g1";
        // The timers depend on these maxima: below 20 an energy recovers, at 20 it stops.
        user->MaxWorldEnergy = 20;
        user->MaxTitanEnergy = 20;
        user->MaxArenaEnergy = 20;
        user->MaxChallengeBattleEnergy = 20;
    }

    // The values are indexed by player level, so {0, 100, 200} gives 200 at level 2. A second call
    // for the same kind replaces the first.
    void SetLevelBuff(BuffEffectEnum kind, const char* address, std::vector<int32_t> values) {
        data.PlayerSection().AttrPerLevel.insert_or_assign(
            kind, std::make_shared<BuffEffect>(std::move(values), UnifiedAttr::Create(address)));
    }

    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
};

}  // namespace

TEST_F(UserDataEnergyTest, UpdateEnergyTimeStartsAndStopsTimersButNeverMovesARunningOne) {
    user->WorldEnergy = 10;
    user->UpdateEnergyTime(1000);
    EXPECT_EQ(user->WorldEnergyTime, 1300);
    // A restart would give 1100 + 300 = 1400; keeping 1300 means that frequent updates cannot push
    // the recovery away.
    user->UpdateEnergyTime(1100);
    EXPECT_EQ(user->WorldEnergyTime, 1300);
    user->WorldEnergy = 20;
    user->UpdateEnergyTime(1100);
    EXPECT_EQ(user->WorldEnergyTime, 0);

    // Each kind takes its own period; time 0 stands for the record's own clock.
    EXPECT_EQ(user->TitanEnergyTime, 1000 + 600);
    // The first update at 1000 started this timer, and the two at 1100 left it alone.
    EXPECT_EQ(user->ArenaEnergyTime, 1000 + 900);
    EXPECT_EQ(user->ChallengeBattleEnergyTime, 1000 + 1200);
    user->WorldEnergy = 19;
    // The player's update_time is 900, which stands in for the 0 passed here.
    user->UpdateEnergyTime(0);
    EXPECT_EQ(user->WorldEnergyTime, 900 + 300);

    // A period of 0 in the design data recovers nothing: no timer is started.
    data.PlayerSection().WorldEnergyRecDur = 0;
    // A running timer is not moved, so the energy is first filled to stop the old one. Only then
    // does the energy of 3 show that a period of 0 starts none.
    user->WorldEnergy = 20;
    user->UpdateEnergyTime(1000);
    user->WorldEnergy = 3;
    user->UpdateEnergyTime(1000);
    EXPECT_EQ(user->WorldEnergyTime, 0);
}

// The handlers count calls rather than values, so the final comparison also shows that each setter
// raises its event once, even when the value was clamped.
TEST_F(UserDataEnergyTest, SettersClampRaiseTheirEventAndRestartTheTimer) {
    int world = 0, gvg = 0, ticket = 0, gve = 0;
    UserData::WorldEnergyChangeEvent.Add([&] { ++world; });
    UserData::GvgEnergyChangeEvent.Add([&] { ++gvg; });
    UserData::TrainTowerTicketChangeEvent.Add([&] { ++ticket; });
    UserData::GveFightTimesChangeEvent.Add([&] { ++gve; });

    // Clamped to 0, which is below the maximum of 20, so the timer starts at 1000 + 300.
    user->SetWorldEnergy(1000, -5);
    EXPECT_EQ(user->WorldEnergy, 0);
    EXPECT_EQ(user->WorldEnergyTime, 1300);
    user->SetGvgEnergy(1000, -1);
    user->SetTrainTowerTicket(-2);
    EXPECT_EQ(user->GvgEnergy, 0);
    EXPECT_EQ(user->TrainTowerTicket, 0);

    user->SetGveFightTimes("g0", 7, 3);
    user->SetGveFightTimes("g1", -4, 0);
    // Matches neither stage id, so no energy or purchase count is written.
    user->SetGveFightTimes("unknown", 9, 5);
    EXPECT_EQ(user->NormalGveEnergy, 7);
    EXPECT_EQ(user->ActiveGveEnergy, 0);
    EXPECT_EQ(user->GvePlayerDataDict->get("g0")->BuyGveEnergyTimes, 3);
    EXPECT_EQ(user->GvePlayerDataDict->get("g1")->BuyGveEnergyTimes, 0) << "a purchase count of 0 is not stored";
    EXPECT_EQ(user->GetGveEnergy("g0"), 7);
    EXPECT_EQ(user->GetGveEnergy(""), 0);
    EXPECT_EQ(user->GetGveEnergy("unknown"), 0);
    EXPECT_EQ((std::vector<int>{world, gvg, ticket, gve}), (std::vector<int>{1, 1, 1, 3}))
        << "an unknown co-op id changes nothing but still raises its event";
    // The handlers hold references to this test's local counters, so the events are reset before
    // those go out of scope.
    UserData::ResetStaticFields();
}

TEST_F(UserDataEnergyTest, SetEnergyTimeCarriesTheUnspentPeriodOver) {
    // The second half of a recovery step at 1950 from a timer at 1300: three periods, 900 s.
    user->WorldEnergy = 10;
    user->WorldEnergyTime = 1300;
    // The new timer is the old one plus the recovered span, 1300 + 900 = 2200. Counting from the
    // current time would give 1950 + 300 = 2250 and lose the 50 already waited.
    user->SetEnergyTime(1950, EnergyEnum::World, 13, 900);
    EXPECT_EQ(user->WorldEnergy, 13);
    EXPECT_EQ(user->WorldEnergyTime, 2200);
    user->SetEnergyTime(2200, EnergyEnum::World, 20, 300);
    EXPECT_EQ(user->WorldEnergyTime, 0) << "full: the timer stops";

    // The co-op timer lives in the stage record, where g0 started at 100: 100 + 7200 = 7300. The
    // current time of 5000 does not enter into it.
    user->SetEnergyTime(5000, EnergyEnum::NormalGve, 12, 7200);
    EXPECT_EQ(user->NormalGveEnergy, 12);
    EXPECT_EQ(user->GvePlayerDataDict->get("g0")->GveEnergyTime, 7300);

    // This kind stores the time passed in and adds no span to it.
    user->SetEnergyTime(5000, EnergyEnum::Gvg, 4, 1);
    EXPECT_EQ(user->GvgEnergy, 4);
    EXPECT_EQ(user->GvgEnergyRecoverTime, 5000);

    // These kinds have no recovery here, and both methods refuse them with an exception instead of
    // ignoring the call.
    for (EnergyEnum kind : {EnergyEnum::TrainTowerTicket, EnergyEnum::WorldBoss, EnergyEnum::RankArena}) {
        EXPECT_THROW(user->SetEnergyTime(5000, kind, 1, 1), ArgumentException);
        EXPECT_THROW(user->RecoverEnergyData(kind, 1, 1), ArgumentException);
    }
}

// Unlike the setters, this neither clamps nor computes a timer nor raises an event: 50 stays above
// the maximum of 20 and the given time is kept.
TEST_F(UserDataEnergyTest, RecoverEnergyDataStoresTheReplyAsItIs) {
    int events = 0;
    UserData::ArenaEnergyChangeEvent.Add([&] { ++events; });
    user->RecoverEnergyData(EnergyEnum::Arena, 50, 4321);
    user->RecoverEnergyData(EnergyEnum::ActivityGve, 6, 777);
    user->RecoverEnergyData(EnergyEnum::Gvg, 2, 888);
    EXPECT_EQ(user->ArenaEnergy, 50) << "not capped";
    EXPECT_EQ(user->ArenaEnergyTime, 4321);
    EXPECT_EQ(user->ActiveGveEnergy, 6);
    EXPECT_EQ(user->GvePlayerDataDict->get("g1")->GveEnergyTime, 777);
    EXPECT_EQ(user->GvgEnergy, 2);
    EXPECT_EQ(user->GvgEnergyRecoverTime, 888);
    EXPECT_EQ(events, 0);
    UserData::ResetStaticFields();
}

TEST_F(UserDataEnergyTest, AddExpRaisesTheLevelAsFarAsTheTableGoes) {
    data.PlayerSection().PlayerMaxLevel = 10;
    // Indexed by the level being left. Six entries cover levels 0 to 5, so there is no price for
    // leaving level 6.
    data.PlayerSection().ExpPerLevel = {100, 100, 100, 100, 100, 100};
    user->Level = 3;
    user->Exp = 20;
    // 20 + 150 = 170 pays the 100 of level 3 and leaves 70, too little for level 4.
    user->AddExp(150);
    EXPECT_EQ(user->Level, 4);
    EXPECT_EQ(user->Exp, 70);

    // The table, not the maximum, bounds the climb: level 6 is the last the table leaves.
    user->AddExp(1000);
    EXPECT_EQ(user->Level, 6);
    EXPECT_EQ(user->Exp, 870);

    user->Level = 10;
    user->AddExp(30);
    EXPECT_EQ(user->Exp, 0) << "at the maximum level experience is not kept";
}

// Climbs two levels in one call, so that effects applied per level can be told from those applied
// once for the whole climb.
TEST_F(UserDataEnergyTest, ALevelUpMovesTheMaximaRefillsTheEnergiesAndGrantsEachLevelsReward) {
    data.PlayerSection().PlayerMaxLevel = 10;
    // The 20 experience added below pay 10 for level 3 and 10 for level 4, ending exactly at level
    // 5.
    data.PlayerSection().ExpPerLevel = {0, 0, 0, 10, 10, 10};
    // Indexed by the level left, like the experience table. The 1000 food belong to leaving level
    // 5, which does not happen here, so Food must end at 7.
    data.PlayerSection().RewardPerLevel = {
        nullptr, nullptr, nullptr, Reward("p-food", 7), Reward("p-iron", 3), Reward("p-food", 1000)};
    SetLevelBuff(BuffEffectEnum::MaxWorldEnergy, "p-max_world_energy", {0, 10, 20, 30, 40, 50});
    user->Level = 3;
    // The level buff is added to the current maximum, so the fixture's 20 has to go first or the
    // result would be 50 instead of 30.
    user->MaxWorldEnergy = 0;
    user->ApplyLevelUpgradeBuffEffect(0, 3);
    ASSERT_EQ(user->MaxWorldEnergy, 30);
    user->WorldEnergy = 5;
    // A running timer, so that the 0 after the climb is known to come from the refill.
    user->WorldEnergyTime = 1234;
    user->TitanEnergy = 1;
    user->MaxTitanEnergy = 8;

    user->AddExp(20);
    EXPECT_EQ(user->Level, 5);
    EXPECT_EQ(user->MaxWorldEnergy, 50) << "the level-3 value taken away, the level-5 value added";
    EXPECT_EQ(user->WorldEnergy, 5 + 40 + 50) << "refilled by the maxima of levels 4 and 5, not capped";
    EXPECT_EQ(user->WorldEnergyTime, 0) << "above its maximum: no recovery";
    EXPECT_EQ(user->TitanEnergy, 1 + 8 + 8) << "a kind without its buff refills by its current maximum";
    EXPECT_EQ(user->Food, 7);
    EXPECT_EQ(user->Iron, 3) << "the rewards of the levels left, 3 and 4";
}

TEST_F(UserDataEnergyTest, ClearBuffsResetsTheLevelBuffAttributes) {
    // The buff brings MaxFood to 200 first, so the 0 afterwards is the work of ClearBuffs.
    SetLevelBuff(BuffEffectEnum::MaxFood, "p-max_food", {0, 100, 200});
    user->ApplyLevelUpgradeBuffEffect(0, 2);
    EXPECT_EQ(user->MaxFood, 200);
    user->ClearBuffs();
    EXPECT_EQ(user->MaxFood, 0);
}

TEST_F(UserDataEnergyTest, ResourceCountsAndMaxima) {
    // Gem and jade counts are sums over their channels: 5 + 6 = 11 and 1 + 2 = 3.
    auto loaded = UserData::GetUserDataFromJson(R"({"food": 11, "iron": 12, "recruits": 13,
        "channel_gem": {"free": 5, "google": 6}, "channel_jade": {"free": 1, "google": 2},
        "teams": {"0": {"id": "0"}, "1": {"id": "1"}}, "extra_equipment_num": 4, "extra_max_hero_num": 3})");
    loaded->MaxFood = 100;
    loaded->BuffMaxHeroNum = 20;
    // Set to 77 to show that neither lookup reads this field for the kind of the same name; both
    // give 0.
    loaded->MaxWorldEnergy = 77;
    using R = PlayerResourceEnum;
    struct Case {
        R kind;
        int64_t count;
        int64_t maximum;
    };
    // Some counts are derived: 20 + 3 = 23 heroes, 2 entries in the teams map, and 4 extra
    // equipment places on top of a base of 200.
    for (const Case& c :
         {Case{R::None, 0, 0}, Case{R::Food, 11, 100}, Case{R::Iron, 12, 0}, Case{R::Recruits, 13, 0},
          Case{R::Gem, 11, 0}, Case{R::Jade, 3, 0}, Case{R::MaxWorldEnergy, 0, 0}, Case{R::ExtraMaxHeroNum, 23, 0},
          Case{R::ExtraNormalTeam, 2, 0}, Case{R::ExtraEquipmentNum, 204, 0}, Case{R::KingdomOpenAge, 0, 0}}) {
        EXPECT_EQ(loaded->GetResourceCountByResourceType(c.kind), c.count) << static_cast<int>(c.kind);
        EXPECT_EQ(loaded->GetResourceMaxCountByResourceType(c.kind), c.maximum) << static_cast<int>(c.kind);
    }
}

// Counters such as crafted items stop at the target, 25 of 10 reading as 10, while a state such as
// the highest hero level is returned as it is.
TEST_F(UserDataEnergyTest, EndCostProgressCapsOnlyTheCounters) {
    user->AccumulateCollectPropCount = 25;
    user->HeroMaxLevel = 25;
    user->AccumulateCollectIronCount = 4;
    EndCost craft;
    craft.TaskType = TaskTypeEnum::Craft;
    craft.Min = 10;
    EXPECT_EQ(user->GetEndCostProgress(craft), 10);
    EndCost heroLevel = craft;
    heroLevel.TaskType = TaskTypeEnum::HeroMaxLevel;
    EXPECT_EQ(user->GetEndCostProgress(heroLevel), 25);
    EndCost iron = craft;
    iron.TaskType = TaskTypeEnum::CollectResource;
    iron.PlayerResourceEnum = PlayerResourceEnum::Iron;
    EXPECT_EQ(user->GetEndCostProgress(iron), 4);

    auto staged = UserData::GetUserDataFromJson(R"({"stages": {"s1": {"id": "s1", "stars": {"hard": 3}}},
        "buildings": {"0": {"id": "0", "base_id": "3", "level": 2}, "1": {"id": "1", "base_id": "3", "level": 5}}})");
    EndCost stage;
    stage.TaskType = TaskTypeEnum::Stage;
    stage.TargetId = "s1";
    stage.GdsEnumStageMode = GdsEnumStageMode::Hard;
    // Progress is 1 for a stage with stars in the asked mode, not the 3 stars themselves; a mode
    // without an entry gives 0.
    EXPECT_EQ(staged->GetEndCostProgress(stage), 1);
    stage.GdsEnumStageMode = GdsEnumStageMode::Easy;
    EXPECT_EQ(staged->GetEndCostProgress(stage), 0);
    // This stage type is rejected with an exception, although the target id exists.
    stage.GdsEnumStageType = GdsEnumStageType::ChallengeEvent;
    EXPECT_THROW(staged->GetEndCostProgress(stage), ArgumentException);
    EndCost farms;
    farms.TaskType = TaskTypeEnum::BuildingNumber;
    farms.BuildingEnum = BuildingEnum::Farm;
    // Both buildings have base id "3", the farm. Their number is 2, and their level progress is
    // the higher of 2 and 5.
    EXPECT_EQ(staged->GetEndCostProgress(farms), 2);
    farms.TaskType = TaskTypeEnum::BuildingLevel;
    EXPECT_EQ(staged->GetEndCostProgress(farms), 5);
    EndCost unknown;
    unknown.TaskType = static_cast<TaskTypeEnum>(99);
    EXPECT_THROW(staged->GetEndCostProgress(unknown), ArgumentException);
}

TEST_F(UserDataEnergyTest, CheckCostBetweenAndGemPoints) {
    user->Food = 5;
    // The "b" entry holds for food from 3 to 7. The "c" entry asks for 999 gems, which this player
    // lacks, and must not affect the result.
    Cost ranges(Json::parse(R"([["b", ["p-food", 3, 7]], ["c", ["p-gem", 999]]])"));
    EXPECT_TRUE(user->CheckCostBetween(ranges)) << "only the range conditions count";
    user->Food = 8;
    EXPECT_FALSE(user->CheckCostBetween(ranges));
    EXPECT_TRUE(user->CheckCostBetween(Cost(Json::array())));
    user->AddJadeAndGemPoint(4);
    user->AddJadeAndGemPoint(5);
    EXPECT_EQ(user->GemPoint, 9);
}
