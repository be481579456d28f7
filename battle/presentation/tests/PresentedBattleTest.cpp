// A whole battle of the fixture presented through the real queue: every move is a battle command, every step the
// model announces is played one at a time in the battle scene, and the last settlement hands the battle's end to
// the gate view's result routine. The stash file holds the log as it stood before the last event, and the log
// replays to the battle's result and final state.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/PveFightCommand.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/presentation/RoundSettlementBattleViewEvent.h"
#include "battle/presentation/tests/EventQueueFixture.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/NetworkConnectWebSocketSingleton.h"
#include "platform/engine/Files.h"
#include "player/UserData.h"
#include "testsupport/AutoFightDriver.h"
#include "testsupport/LogCapture.h"

using namespace presentationtest;

namespace {

using Kinds = std::vector<std::string>;

std::string Kind(const AbstractBattleViewEvent* event) {
    if (dynamic_cast<const RoundSettlementBattleViewEvent*>(event)) return "RoundSettlement";
    return KindOf(event);
}

class PresentedBattleTest : public EventQueueFixture {
protected:
    void SetUp() override {
        // The equipment setting the battle report reads.
        Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));
        EventQueueFixture::SetUp();
        // A best combo no battle here beats: the common ending sends no record.
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Ana", "level": 5, "combo": 1000})");
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        pace.EnemyAttackDelay = 0.2f;
        pace.EnemyAttackInterval = 0.3f;
        finished = BattleUiView::BattleFinishEvent.Subscribe([this] { ++finishes; });
    }
    void TearDown() override {
        BattleState::AutoFightRandom() = BattleRandom();
        RoundSettlementBattleViewEvent::ResetStaticFields();
        PveFightCommand::StageId.clear();
        NetworkConnectWebSocketSingleton::PersistentPath.reset();
        UserDataUpdateManager::UserDataInstance = nullptr;
        EventQueueFixture::TearDown();
    }

    // Steps frames until no event plays or waits; the kinds started, in order.
    Kinds Play(int maxFrames = 1200) {
        Kinds kinds;
        const AbstractBattleViewEvent* last = BattleViewEventListener::CurrentProcessingEvent.get();
        for (int i = 0; i < maxFrames; ++i) {
            h.Step();
            const AbstractBattleViewEvent* now = BattleViewEventListener::CurrentProcessingEvent.get();
            if (now && now != last) kinds.push_back(Kind(now));
            last = now;
            if (!BattleViewEventListener::IsProcessing() && BattleViewEventListener::BattleViewEventQueue().empty())
                break;
        }
        return kinds;
    }

    int32_t finishes = 0;
    Event<>::Subscription finished;
};

// One move's events: a swap or trigger (or a cast) first; a move of the board clears lines (each elimination
// followed by its refill) and ends the round with its settlement, a rearrangement coming only after a refill.
void ExpectMoveShape(const Kinds& kinds, bool cast) {
    ASSERT_FALSE(kinds.empty());
    if (cast) {
        EXPECT_EQ(kinds.front(), "S");
        return;
    }
    EXPECT_TRUE(kinds.front() == "E" || kinds.front() == "T") << kinds.front();
    EXPECT_EQ(kinds.back(), "RoundSettlement");
    bool eliminated = false;
    for (size_t i = 1; i + 1 < kinds.size(); ++i) {
        const std::string& kind = kinds[i];
        if (kind == "PawnsEliminate") {
            eliminated = true;
            ASSERT_LT(i + 1, kinds.size());
            EXPECT_EQ(kinds[i + 1], "PawnsFill") << "a refill follows every elimination";
        } else if (kind == "PawnsRearrange") {
            EXPECT_EQ(kinds[i - 1], "PawnsFill") << "the board is rearranged once it has settled";
        } else {
            EXPECT_TRUE(kind == "PawnsFill" || kind == "T" || kind == "S") << kind;
        }
    }
    EXPECT_TRUE(eliminated) << "a move clears at least one line";
}

TEST_F(PresentedBattleTest, AFoughtOutBattleIsPresentedStepByStepAndEndsWithTheResultRoutine) {
    // A seed whose board gets stuck once on the way.
    Install(Param(36));
    PveFightCommand::StageId = battletest::kStage;
    EXPECT_EQ(Play(), (Kinds{"G"}));
    ASSERT_TRUE(BattleViewEventListener::BattleHasStart);

    std::vector<Kinds> moves;
    std::string logBeforeLastEvents;
    int32_t settlements = 0;
    BattleState::AutoFightRandom() = BattleRandom(777);
    testsupport::AutoFightToEnd(false, 400, [&](const testsupport::AutoFightStep& step) {
        logBeforeLastEvents = Battle().CommandsRecorder->ToString();
        const Kinds kinds = Play();
        ExpectMoveShape(kinds, step.cast);
        for (const std::string& kind : kinds) settlements += kind == "RoundSettlement";
        moves.push_back(kinds);
        return !::testing::Test::HasFailure();
    });
    ASSERT_FALSE(HasFailure());
    ASSERT_TRUE(Fight().GetUserWin().has_value()) << "the battle is decided";
    ASSERT_GE(settlements, 2);
    EXPECT_EQ(moves.back().back(), "RoundSettlement") << "the last settlement ends the battle";
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(), [](const Kinds& kinds) {
        return std::find(kinds.begin(), kinds.end(), "PawnsRearrange") != kinds.end();
    })) << "the stuck board is rearranged";
    EXPECT_TRUE(GateView::IsWinOrLose);
    EXPECT_EQ(finishes, 1) << "the gate view's result routine has begun";
    EXPECT_TRUE(Fight().BattleHasEnd);

    // The last event was stashed before it handed the battle's end to the model.
    const std::string finalLog = Battle().CommandsRecorder->ToString();
    EXPECT_NE(finalLog, logBeforeLastEvents) << "the battle-over command joins the log at the end";
    const std::optional<std::vector<std::string>> stash =
        engine::Files::ReadLines(h.DataFolder() / "p1BattleLogStashFile.txt");
    ASSERT_TRUE(stash.has_value());
    ASSERT_EQ(stash->size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(stash->front())["Log"], logBeforeLastEvents);

    ExpectLogReplays();
}

// The search tries every move on a copy of the battle; the hook's subscribers hear the trials, but the
// presentation queues only what is played, or the screen would show the trials' boards.
TEST_F(PresentedBattleTest, TheSearchsTrialsQueueNothingAndThePlayedMoveIsShown) {
    Install(Param(36));
    PveFightCommand::StageId = battletest::kStage;
    EXPECT_EQ(Play(), (Kinds{"G"}));
    int32_t heard = 0;
    const auto listener =
        AbstractBattleCommand::BattleEvent().Subscribe([&](const std::string&, const std::any&) { ++heard; });

    const std::optional<BattleState::BoardMove> move = BattleState::ChooseBoardMoveWithAi();
    ASSERT_TRUE(move);
    EXPECT_GT(heard, 0) << "the trials' events reach the hook";
    EXPECT_TRUE(BattleViewEventListener::BattleViewEventQueue().empty());
    EXPECT_FALSE(BattleViewEventListener::IsProcessing());

    if (move->Trigger)
        BattleState::TriggerCommand(move->Code);
    else
        BattleState::ExchangeCommand(move->Code);
    const Kinds kinds = Play();
    ASSERT_FALSE(kinds.empty());
    EXPECT_EQ(kinds.front(), move->Trigger ? "T" : "E");
}

}  // namespace

namespace {

// Design data without the equipment setting, which the battle report reads.
class UnstashableBattleTest : public EventQueueFixture {
protected:
    void SetUp() override {
        EventQueueFixture::SetUp();
        UserDataUpdateManager::UserDataInstance =
            UserData::GetUserDataFromJson(R"({"id": "p1", "nickname": "Ana", "level": 5, "combo": 1000})");
        NetworkConnectWebSocketSingleton::PersistentPath = h.DataFolder().string();
    }
    void TearDown() override {
        NetworkConnectWebSocketSingleton::PersistentPath.reset();
        UserDataUpdateManager::UserDataInstance = nullptr;
        EventQueueFixture::TearDown();
    }
};

TEST_F(UnstashableBattleTest, AReportMissingADesignRecordIsLoggedAndTheEventsStillPlay) {
    testsupport::LogCapture logs;
    Install(Param(12345));
    EXPECT_EQ(PlayQueue(), (std::vector<std::string>{"G"}));
    EXPECT_TRUE(BattleViewEventListener::BattleHasStart);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "not stashed"));
    EXPECT_EQ(BattleViewEventListener::StashBattleLog, nullptr);
    EXPECT_FALSE(engine::Files::Exists(h.DataFolder() / "p1BattleLogStashFile.txt"));
    ExpectLogReplays();
}

}  // namespace
