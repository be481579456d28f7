// The development server's event tower answers read by the client's own commands over the loopback server: a
// tower created on its first floor, climbed floor by floor, its chest readied by the floors won and paid once,
// the score kept for the rank query, and the refusals of a tower that is not designed, not open or not held.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/tests/FightServerFixture.h"
#include "features/eventtower/CreateEventTowerCommand.h"
#include "features/eventtower/EventTowerCommands.h"
#include "features/eventtower/EventTowerFightBeginCommand.h"
#include "features/eventtower/EventTowerFightEndCommand.h"
#include "features/eventtower/EventTowerQueryCommands.h"
#include "foundation/StaticResetRegistry.h"
#include "player/records/ModeRecords.h"
#include "testsupport/EventTowerAnswers.h"
#include "testsupport/StageRows.h"

namespace {

using namespace fight_test;
using testsupport::EventTowerAnswers;

// Tower "t1" of three floors on the boss layout "bv_boss", viewed from 0 to 10000 and fought until 9000, with a
// chest of 20 gems after two floors; tower "t_late" opens at 5000. The player holds no tower at first.
class EventTowerAnswersTest : public FightServerFixture {
protected:
    void SetUp() override {
        FightServerFixture::SetUp();
        StaticResetRegistry::Clear();
        RegisterEventTowerCommands();
        AddBossStage("st");
        Json battle = testsupport::ChallengeBattleRow("cb1", Json::array());
        for (int i = 0; i < 3; ++i) battle["normal_stages"].push_back({{"battle_views", {"bv_boss"}}});
        data.Add("ChallengeBattle", battle);
        for (const auto& [id, start] : {std::pair<const char*, int64_t>{"t1", 0}, {"t_late", 5000}})
            data.Add("EventTower",
                     Json{{"id", id},
                          {"name", id},
                          {"init_battle", "cb1"},
                          {"schedule",
                           {{{"view_time_start", start},
                             {"view_time_end", 10000},
                             {"fight_time_start", start},
                             {"fight_time_end", 9000}}}},
                          {"progress_chest",
                           {{{"stages_cleared", 2}, {"free_chest", Json::parse(R"([[0, 0, ["u", ["p-gem", 20]]]])")}}}},
                          {"rank_rewards", Json::array()}});
        Connect();
        EventTowerAnswers::Serve(server);
        Player("");
    }
    void TearDown() override {
        FightServerFixture::TearDown();
        CommandCatalogue::Clear();
        StaticResetRegistry::Clear();
    }
    void ResetAll() override {
        FightServerFixture::ResetAll();
        EventTowerFightEndCommand::ResetStaticFields();
    }
    const EventTowerData* Tower(const std::string& id = "t1") {
        return user->EventTowerDataDict ? user->EventTowerDataDict->get(id) : nullptr;
    }
    // A fight on the next floor, begun and ended with the outcome.
    void Fight(bool won) {
        Run(std::make_shared<EventTowerFightBeginCommand>(1000, user, "t1", Tower()->WinLevel));
        Run(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
            BattleFeatureHooks::EventTowerFightEndName, 1000, user, Log(FightType::EventTower, won, "t1")));
    }
    int32_t Refusal(const std::string& name) {
        const Failure* failure = FailureOf(name);
        return failure ? failure->code : 0;
    }
    void Claim() { Run(std::make_shared<ClaimEventTowerRewardCommand>(1000, user, "t1", 0)); }
    ScheduledTaskStatus Chest() { return Tower()->BoxStatus->at("0"); }
};

TEST_F(EventTowerAnswersTest, ATowerIsClimbedFloorByFloorAndItsChestIsPaidOnce) {
    Run(std::make_shared<CreateEventTowerCommand>(1000, user, "t1"));
    ASSERT_TRUE(Tower());
    EXPECT_EQ(Tower()->WinLevel, 0);
    EXPECT_EQ(Tower()->ViewEndTime, 10000);
    ASSERT_TRUE(Tower()->Stage);
    EXPECT_EQ(Tower()->Stage->StageLevel, 1);
    EXPECT_EQ(Tower()->Stage->BattleViewId, "bv_boss");
    EXPECT_EQ(Tower()->Stage->StageEnemies, R"([["f_boss",["titan"],[1],[],[""]]])");
    EXPECT_EQ(Chest(), ScheduledTaskStatus::Unaccepted);

    // A chest not yet reached is refused.
    Claim();
    EXPECT_EQ(Refusal("claim_event_tower"), EventTowerAnswers::RefusedStatus);

    Fight(true);
    EXPECT_EQ(Tower()->WinLevel, 1);
    EXPECT_EQ(Tower()->Stage->StageLevel, 2);
    EXPECT_EQ(Chest(), ScheduledTaskStatus::Unaccepted);
    Fight(false);
    EXPECT_EQ(Tower()->WinLevel, 1) << "a lost fight stays on its floor";
    Fight(true);
    EXPECT_EQ(Tower()->WinLevel, 2);
    EXPECT_EQ(Chest(), ScheduledTaskStatus::Accepted) << "two floors won reach the chest";
    ASSERT_TRUE(EventTowerFightEndCommand::FightSettlement);
    EXPECT_EQ(EventTowerFightEndCommand::FightSettlement->TotalScore, 200);

    Claim();
    EXPECT_EQ(user->GetGem(), 20);
    EXPECT_EQ(Chest(), ScheduledTaskStatus::Collected);
    failures.clear();
    Claim();
    EXPECT_EQ(Refusal("claim_event_tower"), EventTowerAnswers::RefusedStatus) << "paid once";
    EXPECT_EQ(user->GetGem(), 20);

    // The server keeps the record: created again, it answers the floors won.
    Run(std::make_shared<CreateEventTowerCommand>(1000, user, "t1"));
    EXPECT_EQ(Tower()->WinLevel, 2);
    Run(std::make_shared<GetMyEventTowerRankInfoCommand>(1000, user, "t1"));
    EXPECT_EQ(Tower()->MyScore, 400);
    EXPECT_EQ(Tower()->MyRankNumber, 0);
}

TEST_F(EventTowerAnswersTest, ATowerNotDesignedNotOpenOrNotHeldIsRefused) {
    for (const char* tower : {"t_unknown", "t_late"}) {
        SCOPED_TRACE(tower);
        Run(std::make_shared<CreateEventTowerCommand>(1000, user, tower));
        EXPECT_EQ(Refusal("create_event_tower"), EventTowerAnswers::UnknownTowerStatus);
        EXPECT_FALSE(Tower(tower));
    }
    Run(std::make_shared<GetMyEventTowerRankInfoCommand>(1000, user, "t1"));
    EXPECT_EQ(Refusal("get_event_tower_data"), EventTowerAnswers::UnknownTowerStatus);
    Run(std::make_shared<ClaimEventTowerRewardCommand>(1000, user, "t1", 0));
    EXPECT_EQ(Refusal("claim_event_tower"), EventTowerAnswers::UnknownTowerStatus);
    // A fight end without a fight begun.
    Run(CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
        BattleFeatureHooks::EventTowerFightEndName, 1000, user, Log(FightType::EventTower, true, "t1")));
    EXPECT_EQ(Refusal("event_tower_fight_end"), EventTowerAnswers::RefusedStatus);
}

}  // namespace
