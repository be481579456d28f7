// The gate view's item use and the end of a battle, on the engine harness with its manual clock, the loopback
// game server recording the commands and the UI manager with the screens on templates built in code.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/FightInfo.h"
#include "battle/flow/FightSettlement.h"
#include "battle/flow/PveDropCommand.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/commands/ItemInfo.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "battle/scene/BattleEndType.h"
#include "battle/scene/BattleSceneView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "battle/scene/WinOrLosePopup.h"
#include "battle/scene/tests/GiveUpPageFixture.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/CommandChangeInfo.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/BattleLog.h"
#include "net/records/TeamData.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Renderers.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/GameServer.h"
#include "testsupport/LogCapture.h"
#include "testsupport/LoopbackNetwork.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using namespace std::chrono_literals;
using Json = nlohmann::ordered_json;
using Kind = AbstractCommand::CommandExecuteEnum;
using testsupport::GameServer;

// Drives the gate view through item use, the end of a battle, the give-up page and wave changes,
// and checks the commands, server requests, sounds and screens that follow. GateViewBattleEndTest
// installs a campaign battle, connects a player to the loopback server and records commands in two
// lists, those that passed their local check and those it refused. GateViewGiveUpPageTest switches
// this battle to a lost challenge event. Tests start an end with End or RunEnd and step the
// harness clock; server replies need the waits on external work. Much of the state is static, so
// ResetEndStatics runs before and after a test.
constexpr const char* kChallengeEvent = "ce";

// The pop-up's template: the screen on the root and one child per outcome.
std::string WinOrLoseTemplate() {
    auto root = [](const char* name, const char* id) { return Json{{"name", name}, {"id", id}}; };
    // The "$win", "$lose" and "$timeout" references name the ids of the child nodes built below,
    // so an id and its reference have to change together.
    Json screen = {
        {"type", "WinOrLosePopup"},
        {"fields",
         {{"WinRoot", {{"ref", "$win"}}}, {"LoseRoot", {{"ref", "$lose"}}}, {"TimeOutRoot", {{"ref", "$timeout"}}}}}};
    Json node = {
        {"name", "WinOrLose"},
        {"components", Json::array({screen})},
        {"children", Json::array({root("WinRoot", "win"), root("LoseRoot", "lose"), root("TimeOutRoot", "timeout")})}};
    return Json{{"format", "template/1"}, {"root", node}}.dump();
}

// An installed campaign battle (stage_1, the first and only stage of province p1 of season 1) under a gate view,
// a UI with the pop-up and test screens for the result pages, and a player on the loopback server who holds two
// of the battle item and has it in slot 0 of the team in battle. The next revive costs 150 gems, the one after
// 151.
class GateViewBattleEndTest : public presentationtest::PresentationFixture {
protected:
    GateViewBattleEndTest() : server(GameServer::WakingHarness(h)) {}

    // Static state is cleared first, then game data, UI, network, player and fight are set up in
    // turn. The gate view comes last and gets one step, so it starts with the whole battle in
    // place.
    void SetUp() override {
        testsupport::LoopbackNetwork::ResetStatics();
        ResetEndStatics();
        Settings.PveReviveGemCosts = {150, 151};
        Add("Season", testsupport::SeasonRow("1", {"p1"}));
        Add("Province", testsupport::ProvinceRow("p1", {battletest::kStage}));
        Add("EquipmentSetting", testsupport::EquipmentSettingRow(0));
        PresentationFixture::SetUp();
        ui.emplace(h);
        ConnectionSettings::Set({GameServer::TestKey});
        RegisterBattleFlowCommands();
        network.emplace(h, true);
        ASSERT_TRUE(network->Connect(server));
        // The player's data fit the checks to come: 500 free gems pay a revive of 150, two items
        // allow two uses, and the time of 1000 set below lies between the event's 900 and 5000.
        player = UserData::GetUserDataFromJson(R"({"id": "p1", "level": 5, "update_time": 1000,
            "channel_gem": {"free": 500}, "items": {"item_heal": {"id": "item_heal", "num": 2}},
            "challenge_events": {"ce": {"fight_start_time": 900, "view_end_time": 5000}},
            "teams": {"0": {"id": "0", "items": {"0": "item_heal"}, "item_num": {"0": 2}}}})");
        UserDataUpdateManager::UserDataInstance = player;
        UserDataUpdateManager::Time = 1000;
        CommonData::InBattleTeam = std::make_shared<TeamData>(player->Teams->at("0"));

        WinOrLosePopup::RegisterType();
        h.Content().Put(std::string(ScreenRegistry::Find(WinOrLosePopup::Name)->path), WinOrLoseTemplate());
        giveuptest::PutGiveUpPage(h);
        I18N::Dictionary()["ui_go"] = "Go";
        for (const char* name :
             {"StageWinPage", "StageDefeatPageView", "ChallengeEventStageResultView", "GvgFightStartInfoPopupView",
              "MallView", "BuildingConfirmCostGemView", "CommonDialogue"})
            ui->AddScreenTemplate(name);
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        // A command is recorded at its local check and not again when the reply arrives, so one
        // use gives one entry even after the server has answered.
        successToken =
            AbstractCommand::ExecuteSuccessEvent.Add([this](AbstractCommand& c, Kind kind, const CommandChangeInfo&) {
                // The commands the gate view sends, not the automatic follow-ups of their local changes.
                if (kind == Kind::LocalCheckSuccess && !c.Auto()) executed.push_back(c.Name().value_or(""));
            });
        // Refusals are kept as name and code, for example "stage_consume_item 120", so a test can
        // tell why a command was turned down.
        failToken = AbstractCommand::ExecuteFailEvent.Add([this](AbstractCommand& c, Kind kind, int32_t code) {
            if (kind == Kind::LocalCheckSuccess) refused.push_back(c.Name().value_or("") + " " + std::to_string(code));
        });

        AbstractBattleCommand::FightData().ItemInfoDic.insert_or_assign(0, ItemInfo(battletest::kItem, 2));
        AbstractBattleCommand::FightData().FightType = FightType::Pve;
        PveFightCommand::StageId = battletest::kStage;
        PveFightCommand::SelectModeIndex = 0;
        PveFightCommand::ChallengeEventId = kChallengeEvent;
        // Starts from false so that a test can see the end of the battle switch it back to true.
        network->Manager->SetCanSuspend(false);
        gate = AddGateView();
        h.Step();
    }
    // The recorders go first, because they write into this fixture's lists, then the UI, the
    // network and the static state. The base fixture is torn down last.
    void TearDown() override {
        AbstractCommand::ExecuteSuccessEvent.Remove(successToken);
        AbstractCommand::ExecuteFailEvent.Remove(failToken);
        ui.reset();
        network.reset();
        testsupport::LoopbackNetwork::ResetStatics();
        ConnectionSettings::ResetStaticFields();
        ResetEndStatics();
        PresentationFixture::TearDown();
    }
    // Hooks, listeners and static battle state outlive a fixture; a hook left by one test would
    // refer to local variables that no longer exist.
    static void ResetEndStatics() {
        StartupHooks::Clear();
        BattleFeatureHooks::IsTutorialBattle = nullptr;
        BattleFeatureHooks::CampaignMapSelection = nullptr;
        BattleFeatureHooks::SetProvinceUnlock = nullptr;
        BattleFeatureHooks::SetStageWinPlayerOldLevel = nullptr;
        BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel = nullptr;
        BattleSceneView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        ChallengeEventGiveUpView::ResetStaticFields();
        PveReviveConsumeGemCommand::ResetStaticFields();
        I18N::Dictionary().clear();
        AssetBundleManager::ResetStaticFields();
        CommonData::ResetStaticFields();
        PveFightCommand::ResetStaticFields();
        PveDropCommand::ResetStaticFields();
        Messenger::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
    }

    // The requests the server has received so far, by name.
    std::vector<std::string> Received() const {
        std::vector<std::string> names;
        for (const auto& request : server.Requests()) names.push_back(request.name);
        return names;
    }
    // Waits (in frames) until the server has n requests.
    void UntilReceived(size_t n) {
        // The server works outside the manual clock, hence the wait with a limit of 10 real
        // seconds. A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_TRUE(h.RunUntilExternal([&] { return server.RequestCount() >= n; }, 10s)) << n;
    }
    bool Open(const char* name) { return ui->Manager().CheckUiExistInStack(name); }
    // Gives null while the layer or the pop-up does not exist, which ShownRoots treats as not
    // shown.
    engine::Node* PopupRoot(const char* root) {
        engine::Node* layer = ui->Layer(UiLayerEnum::Popup);
        return layer ? layer->Find(std::string("WinOrLose/") + root) : nullptr;
    }
    // The roots of the pop-up that are shown.
    std::vector<std::string> ShownRoots() {
        std::vector<std::string> shown;
        for (const char* root : {"WinRoot", "LoseRoot", "TimeOutRoot"})
            if (engine::Node* node = PopupRoot(root); node && node->ActiveSelf()) shown.push_back(root);
        return shown;
    }
    // The battle-model events posted while running f.
    static std::vector<std::string> Posted(const std::function<void()>& f) {
        battletest::EventRecorder events;
        f();
        return events.names;
    }
    // Starts the end as a routine; its first part runs at once, which lets tests check the
    // commands sent before a frame has been stepped.
    void End(BattleEndType type) { gate->StartRoutine(gate->ProcessBattleResult(type)); }
    // Runs the end of a battle until the pop-up has come and gone.
    void RunEnd(BattleEndType type) {
        // Waits for the pop-up to open before waiting for it to close: the second condition is
        // also true before it opens and would pass at once. The three extra frames let the steps
        // after the closing run.
        End(type);
        ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 600));
        ASSERT_TRUE(h.RunUntil([&] { return !Open(WinOrLosePopup::Name); }, 600));
        h.StepFrames(3);
    }

    GameServer server;
    std::optional<testsupport::UiFixture> ui;
    std::optional<testsupport::LoopbackNetwork> network;
    std::shared_ptr<UserData> player;
    GateView* gate = nullptr;
    std::vector<std::string> sounds;
    std::vector<std::string> executed;
    std::vector<std::string> refused;
    EventToken successToken = 0;
    EventToken failToken = 0;
};

// ---- Item use.

TEST_F(GateViewBattleEndTest, ALiveUseIsAppliedInItsOwnFrameOnceItsConsumeCommandPasses) {
    // The player holds two of the item, so both uses pass. The event must come inside the call
    // itself, before a frame is stepped or the server has answered.
    for (int use = 1; use <= 2; ++use) {
        const auto posted = Posted([] { GateView::CheckAndUseItem(0, -1); });
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "I"), 1) << "use " << use;
    }
    EXPECT_EQ(executed, (std::vector<std::string>{"stage_consume_item", "stage_consume_item"}));
    const BattleData& battle = AbstractBattleCommand::BattleData();
    EXPECT_EQ(battle.ConsumeItemList, (std::vector<std::string>{battletest::kItem, battletest::kItem}));
    // Each recorded use adds one paid use, which the battle model's item command spends at once.
    ASSERT_TRUE(battle.IdConsumeItemDic);
    // The entry goes up by one with a recorded use and down again when the model spends it, so
    // after two uses it stands at 0 and not at 2.
    EXPECT_EQ(*battle.IdConsumeItemDic, (OrderedMap<std::string, int32_t>{{battletest::kItem, 0}}));
    UntilReceived(2);
    EXPECT_EQ(Received(), (std::vector<std::string>{"stage_consume_item", "stage_consume_item"}));
}

TEST_F(GateViewBattleEndTest, AUseThatIsReplayedMissingOrRefusedSendsOrAppliesOnlyWhatItShould) {
    struct Case {
        const char* what;
        int32_t slot;
        std::string replayLog;
        int32_t held;  // the player's count of the item
        bool applied;
        std::vector<std::string> executed;
        std::vector<std::string> refused;
    };
    // A filled replay log marks a replay, which applies the use without a command. An unknown slot
    // does nothing, and a player holding none of the item is refused by the local check with code
    // 120.
    const std::vector<Case> cases = {
        {"a replayed use", 0, "{}", 2, true, {}, {}},
        {"a slot the fight lacks", 9, "", 2, false, {}, {}},
        {"a refused consume", 0, "", 0, false, {}, {"stage_consume_item 120"}},
    };
    for (const Case& c : cases) {
        BattleSceneView::ReplayBattleLog = c.replayLog;
        player->GetItemByItemId(battletest::kItem)->itemNum = c.held;
        executed.clear();
        refused.clear();
        // Emptied for each case, so the size checked below counts this case's use alone.
        AbstractBattleCommand::BattleData().ConsumeItemList.clear();
        const auto posted = Posted([&] { GateView::CheckAndUseItem(c.slot, 1); });
        h.StepFrames(3);
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "I"), c.applied ? 1 : 0) << c.what;
        EXPECT_EQ(AbstractBattleCommand::BattleData().ConsumeItemList.size(), c.applied ? 1u : 0u) << c.what;
        EXPECT_EQ(executed, c.executed) << c.what;
        EXPECT_EQ(refused, c.refused) << c.what;
    }
    h.StepFrames(5);
    // Checked once after the loop: none of the three cases may have reached the server, the
    // replayed use included.
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(GateViewBattleEndTest, TheLateReplyOfAnEarlierUseNeverReleasesARefusedLaterOne) {
    // Holds back the reply to the first consume, so that the second use is refused while the first
    // is still open.
    server.AddFault(GameServer::Fault(GameServer::FaultKind::Hold, 1, "stage_consume_item"));
    GateView::CheckAndUseItem(0, -1);
    UntilReceived(1);
    // With no item left, the second use fails its local check.
    player->GetItemByItemId(battletest::kItem)->itemNum = 0;
    // Recording starts after the first use, whose own event would otherwise be counted; the
    // expected number is therefore 0.
    battletest::EventRecorder events;
    GateView::CheckAndUseItem(0, -1);
    ASSERT_EQ(server.ReleaseHeld(), 1u);
    ASSERT_TRUE(h.RunUntilExternal([&] { return network->Manager->PendingRequestCount() == 0; }, 10s));
    h.StepFrames(5);
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), "I"), 0);
    // The one entry belongs to the first use, which was applied before its reply came.
    EXPECT_EQ(AbstractBattleCommand::BattleData().ConsumeItemList.size(), 1u);
    EXPECT_EQ(refused, (std::vector<std::string>{"stage_consume_item 120"}));
}

// ---- The end of a battle.

TEST_F(GateViewBattleEndTest, AWonCampaignBattleReportsAtOnceShowsThePopUpAndOpensTheWinPageAfterTheStory) {
    std::vector<std::string> storyKeys;
    // The listener must call the passed function, since the end of the battle waits for the story
    // to report that it is over.
    Messenger::AddListener<std::string, std::function<void()>>("storyLine_stage_end",
                                                               [&](std::string key, std::function<void()> done) {
                                                                   storyKeys.push_back(key);
                                                                   done();
                                                               });
    std::vector<bool> unlocks;
    std::vector<int32_t> oldLevels;
    BattleFeatureHooks::SetProvinceUnlock = [&](bool unlock) { unlocks.push_back(unlock); };
    BattleFeatureHooks::SetStageWinPlayerOldLevel = [&](int32_t level) { oldLevels.push_back(level); };
    int musicReapplied = 0;
    StartupHooks::SoundManagerAdaptionBgmVolume = [&] { ++musicReapplied; };

    End(BattleEndType::Win);
    EXPECT_EQ(executed, (std::vector<std::string>{"stage_fight"})) << "sent in the frame the battle ended";
    // The unlock is first set to false and then to true; a stage cleared before would leave just
    // the false.
    EXPECT_EQ(unlocks, (std::vector<bool>{false, true})) << "the first clear of the province's only stage";
    EXPECT_EQ(oldLevels, (std::vector<int32_t>{5}));
    // The report has gone out long before, but the pop-up is still held back after 3.4 s.
    h.StepSeconds(3.4);
    EXPECT_FALSE(Open(WinOrLosePopup::Name));
    UntilReceived(1);
    ASSERT_EQ(server.Requests().at(0).name, "stage_fight");
    EXPECT_TRUE(server.Requests().at(0).parameters.contains("log"));

    ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 60));
    h.Step();
    EXPECT_EQ(ShownRoots(), (std::vector<std::string>{"WinRoot"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"BattleVictory"}));
    // Together with the single step above, the pop-up has been open for just under 2 s and must
    // still be there, with the story not yet begun.
    h.StepSeconds(1.9);
    EXPECT_TRUE(Open(WinOrLosePopup::Name)) << "kept for its minimum time";
    EXPECT_TRUE(storyKeys.empty());
    ASSERT_TRUE(h.RunUntil([&] { return !Open(WinOrLosePopup::Name); }, 30));
    EXPECT_EQ(storyKeys, (std::vector<std::string>{"s1p1s1"}));
    EXPECT_EQ(musicReapplied, 1);
    ASSERT_TRUE(h.RunUntil([&] { return Open("StageWinPage"); }, 30));
    EXPECT_FALSE(Open("StageDefeatPageView"));
    // SetUp had switched this off, so true shows that the end of the battle restored it.
    EXPECT_TRUE(network->Manager->CanSuspend());
}

TEST_F(GateViewBattleEndTest, AStageFightSettlementPassesTheOldLevelAndUnlocksTheProvinceOnlyOnAFirstCampaignClear) {
    std::vector<bool> unlocks;
    std::vector<int32_t> oldLevels;
    BattleFeatureHooks::SetProvinceUnlock = [&](bool unlock) { unlocks.push_back(unlock); };
    BattleFeatureHooks::SetChallengeEventResultPlayerOldLevel = [&](int32_t level) { oldLevels.push_back(level); };
    // The old level of 7 differs from the player's level of 5, so a 7 in the results can come from
    // the settlement alone.
    auto settlement = [](FightType type, bool first) {
        auto record = std::make_shared<FightSettlement>(type);
        record->OldLevel = 7;
        record->IsFirst = first;
        record->StageId = battletest::kStage;
        return CommandChangeInfo(record);
    };
    struct Case {
        const char* what;
        CommandChangeInfo info;
        std::vector<bool> unlocks;
        std::vector<int32_t> oldLevels;
    };
    const std::vector<Case> cases = {
        {"a first clear of the province's last stage", settlement(FightType::Pve, true), {false, true}, {7}},
        {"a stage cleared before", settlement(FightType::Pve, false), {false}, {7}},
        {"a first clear outside the campaign", settlement(FightType::Quest, true), {false}, {7}},
        {"data that is no settlement", CommandChangeInfo(), {}, {}},
    };
    // The command is built just to be passed along; it is not executed, and the settlement in the
    // change info decides the outcome.
    auto log = std::make_shared<BattleLog>();
    log->FightType = static_cast<int32_t>(FightType::Pve);
    PveDropCommand command(1000, player,
                           std::make_shared<StageFightInfo>(log, "", "", FightInfo::Instances{}, FightInfo::Instances{},
                                                            FightInfo::Instances{}, battletest::kStage, 0));
    for (const Case& c : cases) {
        unlocks.clear();
        oldLevels.clear();
        // Called directly as a response, so no server takes part. Data that is no settlement must
        // leave both hooks alone, which the empty lists in the last case check.
        gate->ExecuteSuccessEvent(command, Kind::Response, c.info);
        EXPECT_EQ(unlocks, c.unlocks) << c.what;
        EXPECT_EQ(oldLevels, c.oldLevels) << c.what;
    }
}

TEST_F(GateViewBattleEndTest, ALostCampaignBattleSendsNothingAndATimedOutOneReportsWithoutTheWinPage) {
    struct Case {
        BattleEndType type;
        std::vector<std::string> executed;
        std::vector<std::string> shown;
    };
    for (const Case& c : {Case{BattleEndType::Lose, {}, {"LoseRoot"}},
                          Case{BattleEndType::TimeOut, {"stage_fight"}, {"TimeOutRoot"}}}) {
        executed.clear();
        sounds.clear();
        // Closes the defeat page of the case before, which would otherwise satisfy the wait below
        // at once.
        ui->Manager().ClearAllNormalAndPopUpView();
        End(c.type);
        // Checked before a frame is stepped: a lost battle sends nothing here, while a timed-out
        // one reports at once.
        EXPECT_EQ(executed, c.executed);
        ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 600));
        h.Step();
        EXPECT_EQ(ShownRoots(), c.shown);
        // A time-out shows its own root but shares the defeat sound and, further down, the defeat
        // page.
        EXPECT_EQ(sounds, (std::vector<std::string>{"BattleDefeat"}));
        ASSERT_TRUE(h.RunUntil([&] { return Open("StageDefeatPageView"); }, 600));
        EXPECT_FALSE(Open("StageWinPage"));
    }
}

TEST_F(GateViewBattleEndTest, APopUpOfAnUnknownEndTypeIsRefusedWithoutASound) {
    testsupport::LogCapture log;
    // The value 7 is none of the outcomes the pop-up knows. The screen still opens, but it logs an
    // error, plays nothing and stays at scale 0.
    gate->ShowWinOrLose(static_cast<BattleEndType>(7));
    ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 60));
    h.StepFrames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of the range"));
    EXPECT_TRUE(sounds.empty());
    ASSERT_TRUE(PopupRoot("WinRoot"));
    EXPECT_EQ(PopupRoot("WinRoot")->Parent()->Rect().localScale, (engine::Vector3{0, 0, 0}));
}

TEST_F(GateViewBattleEndTest, AWonTutorialBattleShowsThePopUpTellsTheTutorialAndSendsNothing) {
    // The hook alone makes this a tutorial battle; the installed fight remains the campaign one,
    // which would otherwise send "stage_fight".
    BattleFeatureHooks::IsTutorialBattle = [] { return true; };
    std::vector<TutorialStepEventEnum> steps;
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                  [&](TutorialStepEventEnum step) { steps.push_back(step); });
    RunEnd(BattleEndType::Win);
    EXPECT_EQ(sounds, (std::vector<std::string>{"BattleVictory"}));
    EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::BattleEnd}));
    EXPECT_TRUE(executed.empty());
    EXPECT_TRUE(network->Manager->CanSuspend());
    // A few more frames give a late win page or request the chance to appear before both are ruled
    // out.
    h.StepFrames(10);
    EXPECT_FALSE(Open("StageWinPage"));
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(GateViewBattleEndTest, AnEndedReplaySendsNothingShowsThePopUpAndLeavesTheReplay) {
    BattleSceneView::InBattleReplay = true;
    int left = 0;
    auto leaving = BattleSceneView::BeforeQuitFromBattleReplayEvent.Subscribe([&] { ++left; });
    int finished = 0;
    auto finish = BattleUiView::BattleFinishEvent.Subscribe([&] { ++finished; });
    End(BattleEndType::Lose);
    // The finish event comes in the frame the battle ended, ahead of the pop-up.
    EXPECT_EQ(finished, 1);
    RunEnd(BattleEndType::Lose);  // a second end while the first runs: both leave once the pop-up is gone
    // Two ends are running and may both play the sound, so the first entry is checked and not the
    // whole list. For the same reason the quit event below is expected at least once.
    EXPECT_EQ(sounds.front(), "BattleDefeat");
    EXPECT_FALSE(BattleSceneView::InBattleReplay);
    EXPECT_GE(left, 1);
    EXPECT_TRUE(executed.empty());
    EXPECT_FALSE(Open("StageDefeatPageView"));
    EXPECT_EQ(server.RequestCount(), 0u);
}

// A lost challenge-event fight under the real give-up page.
class GateViewGiveUpPageTest : public GateViewBattleEndTest {
protected:
    // The fight type is set after the base SetUp, which makes it a campaign fight and would
    // overwrite it.
    void SetUp() override {
        GateViewBattleEndTest::SetUp();
        AbstractBattleCommand::FightData().FightType = FightType::ChallengeEvent;
        AnyDataChangeListener::EnterGameBefore = true;  // the back key works only once in the game
    }
    void TearDown() override {
        AnyDataChangeListener::EnterGameBefore = false;
        GateViewBattleEndTest::TearDown();
    }
    // Taps need the full path from the canvas, while PageControl searches from the pop-up layer;
    // both take the same control name.
    static std::string PagePath(const std::string& control) {
        return std::string("UiCanvas/Popup/") + ChallengeEventGiveUpView::Name + "/" + control;
    }
    engine::Node* PageControl(const std::string& control) {
        engine::Node* layer = ui->Layer(UiLayerEnum::Popup);
        return layer ? layer->Find(std::string(ChallengeEventGiveUpView::Name) + "/" + control) : nullptr;
    }
    // Loses the fight and waits for the page with its revive button.
    void LoseToThePage() {
        End(BattleEndType::Lose);
        ASSERT_TRUE(h.RunUntil([&] { return Open(ChallengeEventGiveUpView::Name) && PageControl("Revive"); }, 30));
        h.StepFrames(2);
        ASSERT_TRUE(PageControl("Revive")->ActiveSelf()) << "a revive of 150 gems is offered";
    }
    // What the gem confirmation does on its confirm: the battle's revive count, then "revive".
    void ConfirmRevive() {
        PveReviveConsumeGemCommand::ReviveCount = AbstractBattleCommand::BattleData().ReviveNumber;
        std::make_shared<PveReviveConsumeGemCommand>(1000, player)->Execute();
    }
    // Sets the free gems outright, it does not add to them.
    void Hold(int32_t gems) { player->ChannelGem->Free = gems; }
};

TEST_F(GateViewGiveUpPageTest, TheEndCommandAndThePopUpFollowAtOnceWithoutACheapReviveOrOnceThePlayerGivesUp) {
    struct Case {
        const char* what;
        int32_t reviveNumber;
        std::function<void()> decide;  // what the player does on the page, and the frame that hears it; null when
                                       // the page does not open
    };
    const std::vector<Case> cases = {
        {"a revive of 151 gems", 1, nullptr},
        {"a tapped give-up", 0,
         [this] {
             h.Tap(PagePath("GiveUp"));
             h.Step();
         }},
        {"the back key", 0,
         [this] {
             h.BackKey();
             h.Step();
         }},
    };
    // Runs on over the cases because the server keeps its earlier requests: the first case waits
    // for one request, the third for three.
    size_t requests = 0;
    for (const Case& c : cases) {
        GateView::BattleResetEvent.Invoke();  // the battle before is over
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(2);
        executed.clear();
        AbstractBattleCommand::BattleData().ReviveNumber = c.reviveNumber;
        std::vector<std::string> posted;
        if (c.decide) {
            LoseToThePage();
            // While the page is open nothing may be sent and no pop-up may appear, however many
            // frames pass.
            h.StepFrames(10);
            EXPECT_TRUE(executed.empty()) << c.what << ": the battle waits for the decision";
            EXPECT_FALSE(Open(WinOrLosePopup::Name)) << c.what;
            // Covers the decision and its one frame, so the expected "BattleOver" must follow the
            // tap or the back key at once. In the case without a page the list stays empty.
            posted = Posted(c.decide);
        } else {
            End(BattleEndType::Lose);
            h.StepFrames(2);
            EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name)) << c.what;
        }
        EXPECT_EQ(executed, (std::vector<std::string>{"stage_fight"})) << c.what;
        EXPECT_EQ(std::count(posted.begin(), posted.end(), "BattleOver"), c.decide ? 1 : 0) << c.what;
        UntilReceived(++requests);
        EXPECT_EQ(server.Requests().back().name, "stage_fight") << c.what;
        ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 600)) << c.what;
        EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name)) << c.what;
        h.Step();
        EXPECT_EQ(ShownRoots(), (std::vector<std::string>{"LoseRoot"})) << c.what;
        ASSERT_TRUE(h.RunUntil([&] { return Open("ChallengeEventStageResultView"); }, 600)) << c.what;
    }
}

TEST_F(GateViewGiveUpPageTest, ARevivePaidOnThePageRevivesClosesItAndEndsTheWatchWhileARefusedOneKeepsItWaiting) {
    // The heroes are dead at the start, so health above 0 further down proves that the revive took
    // effect.
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
        if (hero) hero->SetHealth(0);
    BattleData& battle = AbstractBattleCommand::BattleData();
    battle.UserUseGemsNumberInLatestBattle = 0;
    int fightOn = 0;
    auto continuing = BattleUiView::ContinueFight.Subscribe([&] { ++fightOn; });
    LoseToThePage();
    h.Tap(PagePath("Revive"));
    ASSERT_TRUE(h.RunUntil([&] { return Open("BuildingConfirmCostGemView"); }, 30));
    // The tap on the button already raises the continue event, before a gem is paid.
    EXPECT_EQ(fightOn, 1);

    // The gems went elsewhere before the confirmation: "revive" is refused by its local check.
    Hold(100);
    auto refusedPosted = Posted([&] { ConfirmRevive(); });
    h.StepFrames(10);
    EXPECT_EQ(refused, (std::vector<std::string>{"revive 103"}));
    EXPECT_EQ(std::count(refusedPosted.begin(), refusedPosted.end(), "R"), 0);
    EXPECT_TRUE(Open(ChallengeEventGiveUpView::Name)) << "the page stays for the decision";
    EXPECT_EQ(battle.UserUseGemsNumberInLatestBattle, 0);
    EXPECT_EQ(battle.ReviveNumber, 0);
    EXPECT_TRUE(executed.empty()) << "the battle waits";
    EXPECT_FALSE(Open(WinOrLosePopup::Name));

    // Paid: the cost joins the battle's gem budget, which the revive spends, so the heroes stand up again.
    Hold(500);
    auto posted = Posted([&] { ConfirmRevive(); });
    // The model's revive event must come once and within the call, not after the server's reply.
    EXPECT_EQ(std::count(posted.begin(), posted.end(), "R"), 1);
    EXPECT_EQ(battle.ReviveNumber, 1);
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes) {
        if (hero) {
            EXPECT_GT(hero->Health(), 0);
        }
    }
    EXPECT_EQ(executed, (std::vector<std::string>{"revive"}));
    ASSERT_TRUE(h.RunUntil([&] { return !Open(ChallengeEventGiveUpView::Name); }, 10));

    // The decision is made: the page never comes back, and the battle fights on without an end.
    ui->Manager().ClearAllNormalAndPopUpView();
    h.StepFrames(20);
    EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name));
    EXPECT_FALSE(Open(WinOrLosePopup::Name));
    EXPECT_EQ(executed, (std::vector<std::string>{"revive"}));
}

TEST_F(GateViewGiveUpPageTest, APageClosedByTheGemShortageDialogueComesBackOnceNoNormalOrPopupScreenIsOpen) {
    // With 100 gems the page still offers the revive of 150, but a tap leads to the shortage
    // dialogue and not to the confirmation.
    Hold(100);
    LoseToThePage();
    h.Tap(PagePath("Revive"));
    ASSERT_TRUE(h.RunUntil([&] { return Open("CommonDialogue"); }, 30));
    // The dialogue is a bare template here, so the test takes the callback from the parameters it
    // was opened with and calls it in place of a tap.
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue && dialogue->Button0CallBack);
    EXPECT_EQ(dialogue->Button0Contents, "Go");

    // "Go": the shop opens and every pop-up closes, the page with them.
    dialogue->Button0CallBack();
    ASSERT_TRUE(h.RunUntil([&] { return Open("MallView"); }, 10));
    EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name));
    // Ten frames with the shop open give the watch time to bring the page back too early.
    h.StepFrames(10);
    EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name)) << "not over the shop";
    // With the shop gone, no normal or pop-up screen is open, which is the condition for the page
    // to return.
    ui->Manager().PopUi("MallView", UiLayerEnum::Normal);
    ASSERT_TRUE(h.RunUntil([&] { return Open(ChallengeEventGiveUpView::Name) && PageControl("GiveUp"); }, 30));
    EXPECT_TRUE(executed.empty()) << "the battle still waits for the decision";

    // The page that came back works: a tapped give-up ends the battle and the watch.
    h.StepFrames(2);
    h.Tap(PagePath("GiveUp"));
    h.Step();
    EXPECT_EQ(executed, (std::vector<std::string>{"stage_fight"}));
    ASSERT_TRUE(h.RunUntil([&] { return Open(WinOrLosePopup::Name); }, 600));
    EXPECT_FALSE(Open(ChallengeEventGiveUpView::Name));
}

TEST_F(GateViewBattleEndTest, EveryFightTypeSendsItsOwnEndCommandAndTimeOutCountsAsNotLost) {
    struct Case {
        FightType type;
        std::vector<std::string> onWin;
        std::vector<std::string> onLose;
    };
    const std::vector<std::string> stage = {"stage_fight"};
    // Types that settle by stage share "stage_fight" and send nothing when lost. The challenge
    // event sends it for a loss too, and the types after it have a command of their own for both
    // outcomes.
    const std::vector<Case> cases = {
        {FightType::Pve, stage, {}},
        {FightType::Quest, stage, {}},
        {FightType::Romance, stage, {}},
        {FightType::SpQuest, stage, {}},
        {FightType::DailyQuest, stage, {}},
        {FightType::ChallengeEvent, stage, stage},
        {FightType::Titan, {"titan_fight_end"}, {"titan_fight_end"}},
        {FightType::Arena, {"arena_fight_end"}, {"arena_fight_end"}},
        {FightType::ChallengeBattle, {"challenge_battle_end"}, {"challenge_battle_end"}},
        {FightType::RankingArena, {"rank_arena_fight_end"}, {"rank_arena_fight_end"}},
        {FightType::Gve, {"gve_fight_end"}, {"gve_fight_end"}},
        {FightType::Tournament, {"tournament_fight_end"}, {"tournament_fight_end"}},
        {FightType::Gvg, {"alliance_war_battle_log"}, {"alliance_war_battle_log"}},
    };
    for (const Case& c : cases) {
        AbstractBattleCommand::FightData().FightType = c.type;
        for (BattleEndType end : {BattleEndType::Win, BattleEndType::TimeOut, BattleEndType::Lose}) {
            executed.clear();
            refused.clear();
            // Called directly and not through the routine, so no pop-up or page is involved and
            // the cases need no frames.
            GateView::ProcessFightResultCheck(end);
            std::vector<std::string> ran = executed;
            // A command refused by its local check was still sent off by the gate view, so it
            // counts as well. The code is cut away: "stage_consume_item 120" becomes
            // "stage_consume_item".
            for (const std::string& r : refused) ran.push_back(r.substr(0, r.find(' ')));
            // A time-out is compared with the list for a win, since it reports like one.
            EXPECT_EQ(ran, end == BattleEndType::Lose ? c.onLose : c.onWin)
                << static_cast<int32_t>(c.type) << " " << static_cast<int32_t>(end);
        }
    }
}

TEST_F(GateViewBattleEndTest, FeatureEndCommandsGoByWireNameAndAMissingOneIsLoggedNotThrown) {
    std::vector<std::string> built;
    // Stands in for a builder registered by a feature. It notes its arguments and returns null, so
    // no command is run.
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>, int32_t>(
        std::string(BattleFeatureHooks::TrainTowerFightEndName),
        [&](int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog> log,
            int32_t level) -> std::shared_ptr<AbstractCommand> {
            built.push_back("train " + std::to_string(level) + (log ? " log" : ""));
            return nullptr;
        });
    struct Case {
        FightType type;
        std::string error;  // the logged error; empty when the builder is registered
    };
    // Just the first type has a builder; the other two must log the wire name they looked for and
    // must not throw.
    const std::vector<Case> cases = {
        {FightType::TrainTower, ""},
        {FightType::EventTower, "no command is registered as event_tower_fight_end"},
        {FightType::WorldBoss, "no command is registered as kingdom_boss_fight_end"},
    };
    for (const Case& c : cases) {
        AbstractBattleCommand::FightData().FightType = c.type;
        testsupport::LogCapture log;
        EXPECT_NO_THROW(GateView::ProcessFightResultCheck(BattleEndType::Lose));
        if (!c.error.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.error;
        }
    }
    // The builder ran once, with level 0 and a battle log that was not null.
    EXPECT_EQ(built, (std::vector<std::string>{"train 0 log"}));
    // Clearing takes out the test's builder, whose captured list ends with this test, and the
    // ordinary commands with it, so those are registered again.
    CommandCatalogue::Clear();
    RegisterBattleFlowCommands();

    // Types without an end command are refused with an exception, unlike a type whose command is
    // just not registered.
    for (FightType type : {FightType::None, FightType::Loot}) {
        AbstractBattleCommand::FightData().FightType = type;
        EXPECT_THROW(GateView::ProcessFightResultCheck(BattleEndType::Win), ArgumentOutOfRangeException);
    }
}

// ---- Waves.

TEST_F(GateViewBattleEndTest, AWaveChangeWaitsForTheFieldThenScrollsTheRoadAndBringsInTheWave) {
    BattlePaceSetting& pace = *setting.BattlePaceSetting;
    // First and later waves get different distances, durations and curves, so a mix-up between
    // them would show in the offsets.
    pace.FirstBgScrollDistance = 2;
    pace.FirstBgScrollDuration = 1;
    pace.FirstBgScrollType = "Linear";
    pace.OtherBgScrollDistance = 0.5f;
    pace.OtherBgScrollDuration = 0.4f;
    pace.OtherBgScrollType = "InQuad";
    pace.EnemyShowDelay = 0.2f;
    auto material = std::make_shared<engine::Material>("Road");
    auto* road = scene->CreateRoot("Road")->AddComponent<engine::MeshRenderer>();
    road->SetSharedMaterial(material);
    gate->RollRoadRenderer = road;
    // The offset is read through the renderer's own material and not through the one created
    // above.
    auto offset = [&] { return road->GetMaterial()->GetTextureOffset("_MainTex").y; };
    AbstractBattleCommand::FightData().WaveCount = 3;
    // The wave counts from 0 here but from 1 in the event, so wave 0 of 3 is announced as "info
    // 1/3".
    AbstractBattleViewEvent::CurrentWave = 0;
    AbstractBattleCommand::FightData().FightType = FightType::Gvg;

    // The wave's enemies: one alive, one already dead in the live model.
    auto prepared = [&](const char* name) {
        auto* view = scene->CreateRoot(name)->AddComponent<MonsterView>();
        view->GetNode()->SetActive(false);
        return view;
    };
    MonsterView* alive = prepared("Alive");
    MonsterView* dead = prepared("Dead");
    // The second enemy is dead in the model, so its prepared view, second in the list below, must
    // stay hidden.
    EnemyAt(1)->SetHealth(0);
    MonsterView::PreSpawnMonsterViews = {{alive, dead}};
    auto* dying = scene->CreateRoot("Dying")->AddComponent<MonsterView>();
    // A view still on the field holds the wave back until the test clears the list.
    MonsterView::MonsterViews = {dying};

    std::vector<std::string> events;
    auto info = GateView::ShowWaveInfoEvent.Subscribe([&](int32_t wave, int32_t count) {
        events.push_back("info " + std::to_string(wave) + "/" + std::to_string(count));
    });
    auto current = GateView::ShowCurrentWaveEvent.Subscribe([&] { events.push_back("current"); });
    auto complete = GateView::EnterNextWaveCompleteEvent.Subscribe([&] { events.push_back("complete"); });
    std::vector<TutorialStepEventEnum> steps;
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName,
                                                  [&](TutorialStepEventEnum step) { steps.push_back(step); });

    // The flag goes up at once, while the scroll still waits for the field to clear.
    gate->RollRoadAndRefreshMonsters(true);
    EXPECT_TRUE(GateView::GotoNextWave);
    h.StepSeconds(1);
    EXPECT_TRUE(events.empty()) << "a dying monster's view is still on the field";
    EXPECT_FLOAT_EQ(offset(), 0);
    MonsterView::MonsterViews.clear();
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"info 1/3"}));

    // At a linear speed of 2 per second, 0.45 s should give about 0.9; the tolerance covers the
    // frames around the start.
    h.StepSeconds(0.45);
    EXPECT_NEAR(offset(), 0.9f, 0.05f) << "linear over the first-wave second";
    EXPECT_FALSE(Open("GvgFightStartInfoPopupView"));
    // Now about 0.55 s into the scroll, just past half of its one second, where the start pop-up
    // of this fight type is due.
    h.StepSeconds(0.1);
    EXPECT_TRUE(Open("GvgFightStartInfoPopupView")) << "halfway through the first scroll";
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(offset(), 2);
    EXPECT_EQ(events.size(), 1u) << "the enemies wait EnemyShowDelay";
    // About 1.3 s have passed, more than the scroll of 1 s and the show delay of 0.2 s together,
    // so the enemies are in.
    h.StepSeconds(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"info 1/3", "current"}));
    ASSERT_EQ(MonsterView::MonsterViews.size(), 1u);
    EXPECT_EQ(MonsterView::MonsterViews[0].Get(), alive);
    EXPECT_TRUE(alive->GetNode()->ActiveSelf());
    EXPECT_FALSE(dead->GetNode()->ActiveSelf());
    // Showing the enemies does not finish the change: the flag drops with the complete event,
    // within the next 0.3 s.
    EXPECT_TRUE(GateView::GotoNextWave);
    h.StepSeconds(0.3);
    EXPECT_EQ(events, (std::vector<std::string>{"info 1/3", "current", "complete"}));
    EXPECT_FALSE(GateView::GotoNextWave);
    EXPECT_EQ(steps, (std::vector<TutorialStepEventEnum>{TutorialStepEventEnum::WaveBegin}));

    // A later wave: the other distance, duration and curve, and no start pop-up.
    ui->Manager().ClearAllNormalAndPopUpView();
    // Field and prepared views are emptied, so the second change starts without waiting and brings
    // in no enemies.
    MonsterView::MonsterViews.clear();
    MonsterView::PreSpawnMonsterViews.clear();
    AbstractBattleViewEvent::CurrentWave = 1;
    events.clear();
    gate->RollRoadAndRefreshMonsters(false);
    h.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"info 2/3"}));
    // The step above has already used one frame, so one frame less lands on 0.2 s, half the
    // duration. The offset goes on from 2, and a quarter of 0.5 adds 0.125.
    h.StepSeconds(0.2 - testsupport::EngineHarness::kFrame);
    EXPECT_NEAR(offset(), 2.125f, 0.03f) << "InQuad at half of 0.4 s covers a quarter of 0.5";
    h.StepSeconds(0.25);
    // The scroll of 0.4 s is over after about 0.45 s and ends at 2 + 0.5, not at the later wave's
    // distance alone.
    EXPECT_FLOAT_EQ(offset(), 2.5f);
    h.StepSeconds(1);
    EXPECT_EQ(events, (std::vector<std::string>{"info 2/3", "current", "complete"}));
    EXPECT_FALSE(Open("GvgFightStartInfoPopupView"));
}

}  // namespace
