// The cumulative-recharge claim over the loopback game server: its request, the rewards granted, the steps it
// marks collected (every step, or the step of its index) and the full reward handed on; a stashed request
// rebuilds it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/shop/package/ClaimAccrueRewardCommand.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "ui/respond/tests/RespondServerFixture.h"

namespace {

using respond_test::Json;
using respond_test::Kind;

// Each test runs against the loopback server with one AccrueReward row, "goal", of two steps. The
// player's task_status is keyed by the step's gem_point_count written as text, so index 0 means
// "300" and index 1 means "680".
class ClaimAccrueRewardCommandTest : public respond_test::RespondServerFixture {
protected:
    void SetUp() override {
        RespondServerFixture::SetUp();
        // The catalogue is static and outlives a test, so it is emptied before registering here
        // and again in TearDown.
        CommandCatalogue::Clear();
        RegisterAccrueRewardCommands();
        // The row has to be added before Load.
        data.Add("AccrueReward", Json{{"id", "goal"},
                                      {"name", "goal"},
                                      {"gem_point_count", {300, 680}},
                                      {"sku", {"sku_a", "sku_b"}},
                                      {"event_time", {{"view_time_start", 0}, {"view_time_end", 5000}}}});
        data.Load();
    }
    void TearDown() override {
        CommandCatalogue::Clear();
        RespondServerFixture::TearDown();
    }
    testsupport::PlayerDesignData data;
};

TEST_F(ClaimAccrueRewardCommandTest, TheReplyGrantsTheRewardsAndMarksEveryStepOrTheStepOfItsIndexCollected) {
    struct Case {
        const char* what;
        int32_t index;
        bool all;
        Json statuses;
        size_t warnings;  // a step past the goal's is logged once
    };
    // With all set, both steps turn from 1 to 3. Otherwise only the indexed one does: index 1
    // changes "680" and leaves "300" at 1. Indices 5 and -1 name no step, so both stay at 1 and
    // one warning is logged.
    const std::vector<Case> cases{
        {"all", 0, true, Json{{"300", 3}, {"680", 3}}, 0},
        {"the second step", 1, false, Json{{"300", 1}, {"680", 3}}, 0},
        {"an index past the steps", 5, false, Json{{"300", 1}, {"680", 1}}, 1},
        {"a negative index", -1, false, Json{{"300", 1}, {"680", 1}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The player is rebuilt for each case, so food starts at 10 and both steps at 1 whatever
        // the case before did.
        user = UserData::GetUserDataFromJson(
            Json{{"id", "p1"},
                 {"update_time", 1000},
                 {"food", 10},
                 {"accrue_charges",
                  {{"goal", {{"id", "goal"}, {"current", 700}, {"task_status", {{"300", 1}, {"680", 1}}}}}}}}
                .dump());
        UserDataUpdateManager::UserDataInstance = user;
        server.Reply("claim_accrue_reward", Json{{"yield_result", Json::parse(R"([["u", ["p-food", 40]]])")},
                                                 {"heroes", nullptr},
                                                 {"troops", nullptr},
                                                 {"equipments", nullptr}});
        auto command = std::make_shared<ClaimAccrueRewardCommand>(1000, user, "goal", c.index, c.all);
        std::shared_ptr<Yield> handed;
        // The event is static and hears other commands too, hence the comparison by address. Only
        // the Response kind carries the Yield wanted here.
        auto heard = command->ExecuteSuccessEvent.Subscribe(
            [&](AbstractCommand& sent, Kind kind, const CommandChangeInfo& info) {
                if (&sent == command.get() && kind == Kind::Response) handed = info.As<Yield>();
            });
        // The capture starts just before sending, so warnings from building the player are not
        // counted.
        testsupport::LogCapture log;
        Send(command);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), c.warnings);
        const auto request = server.Requests().back();
        EXPECT_EQ(request.name, "claim_accrue_reward");
        EXPECT_EQ(request.parameters.value("id", ""), "goal");
        EXPECT_EQ(request.parameters.value("index", -1), c.index);
        // The fallback is the opposite of the expected value, so a request without is_all fails as
        // well.
        EXPECT_EQ(request.parameters.value("is_all", !c.all), c.all);
        // 10 held plus 40 granted. An index outside the steps still grants the reward; only the
        // marking is skipped.
        EXPECT_EQ(user->Food, 50);
        ASSERT_TRUE(handed);
        ASSERT_EQ(handed->Items.size(), 1u);
        EXPECT_EQ(Json(*user)["accrue_charges"]["goal"]["task_status"], c.statuses);
    }
}

TEST_F(ClaimAccrueRewardCommandTest, AStashedClaimIsRebuiltFromItsParametersAndNothingElse) {
    const CommandRow* row = CommandCatalogue::Find("claim_accrue_reward");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->Stashed);
    const auto built = row->Build(1000, user, Json{{"id", "goal"}, {"index", 1}, {"is_all", false}});
    const auto* claim = dynamic_cast<const ClaimAccrueRewardCommand*>(built.get());
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->Id, "goal");
    EXPECT_EQ(claim->Index, 1);
    EXPECT_FALSE(claim->IsAll);
    // An index given as text is not converted: the row builds nothing and returns null.
    EXPECT_EQ(row->Build(1000, user, Json{{"id", "goal"}, {"index", "1"}, {"is_all", false}}), nullptr);
}

}  // namespace
