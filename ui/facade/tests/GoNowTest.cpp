/*
 * Runs jumps through GoNow::GoNowJump frame by frame and compares the ordered record of what they
 * caused with an expected sequence. The base fixture builds a city scene with a mask and a GoNow
 * component, puts recording callbacks into JumpTargets and gives the game a player. Run starts a
 * jump, steps the engine and hands back the record through Take, which also empties it, so events
 * left over from an earlier step would show up in the next comparison. Scene state, targets,
 * dictionary, command catalogue and current player are process-wide, hence the resets in TearDown.
 * A derived fixture adds a small campaign and a recording command for the stage, season and
 * history jumps.
 */
#include "ui/facade/GoNow.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/I18N.h"
#include "gamedata/records/arena/GdsTournamentSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/SettingSections.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/PlayerJson.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/params/AllianceParams.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/HeroParams.h"
#include "ui/params/MissionItemType.h"

// Deep links driven on the engine harness with the real UI manager: test screens stand under the registered
// names, the HUD, map, hub and city operations are recording targets, and one sequence holds what happened in
// order: "jump:<target call>", "mask:on" and "mask:off", "tip:<text>" and "<screen>:open".

namespace {

using Json = nlohmann::ordered_json;
using testsupport::LifecycleRecorder;
using Seq = std::vector<std::string>;

// The channel name becomes the prefix: Record("quest") is compared later as "jump:quest".
void Record(const std::string& what) { LifecycleRecorder::Record("jump", what); }

// Records the jump mask's showing and hiding.
class MaskProbe : public engine::Component {
protected:
    // Fires when the mask's node becomes active, not on every request to show it, so showing a
    // mask that is already up adds no second "mask:on".
    void OnEnable() override { LifecycleRecorder::Record("mask", "on"); }
    // In the same way, hiding a mask that is already hidden records nothing; the camera timeout
    // test relies on this.
    void OnDisable() override { LifecycleRecorder::Record("mask", "off"); }
};

// A feature view handed out by a target: a component on a node of its own, named by the id.
class TargetView : public engine::Component {};

struct GoNowTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Built from h, so it has to stay declared after it: members are constructed in declaration
    // order and destroyed in reverse.
    testsupport::UiFixture ui{h};
    GoNow* goNow = nullptr;
    engine::Node* mask = nullptr;
    // The same object as UserDataUpdateManager::UserDataInstance, so a test can change a field
    // such as Level here and the next jump sees it.
    std::shared_ptr<UserData> user;
    Event<const std::string&, bool>::Subscription tips;
    // Whether the camera targets report the end of their moves at once.
    bool camerasReport = true;
    // When false, the two map camera targets return null instead of a province view, which is the
    // case of a map that has nothing to show.
    bool cameraMoveHandsView = true;
    // Restored after the test that replaces it.
    decltype(UserData::GetMaxAreasUnlockedIndexFunc) savedAreasFunc = UserData::GetMaxAreasUnlockedIndexFunc;

    void SetUp() override {
        // A static that earlier code may have moved; the tests count on starting in the city
        // unless they set another scene.
        SceneController::CurrentSceneState = SceneEnum::City;
        // These are screen names, which can differ from the name a jump carries: a jump to
        // "TournamentArenaView" opens "TournamentView", and "TroopListPageView" opens
        // "HeroListPage".
        for (const char* name : {"Hud", "HeroListPage", "ArenaView", "RankArenaView", "TournamentView", "ChatView",
                                 "SummonShowViewNew", "MissionTabView", "MallView", "PveListView",
                                 "TrainTowerDetailView", "ChallengeBattleMainView", "AllianceView"})
            ui.AddScreenTemplate(name);
        engine::Scene* scene = h.Engine().CreateScene("City");
        mask = scene->CreateRoot("JumpMask");
        // The mask starts hidden, so the first "mask:on" of a test comes from the jump itself.
        mask->SetActive(false);
        mask->AddComponent<MaskProbe>();
        // Nothing here assigns GoNow::_instance; the static GoNowJump finds this component because
        // it registers itself.
        goNow = scene->CreateRoot("GoNow")->AddComponent<GoNow>();
        goNow->Mask = mask;
        tips = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [](const std::string& text, bool) { LifecycleRecorder::Record("tip", text); });
        InstallTargets();
        // Each key translates to itself, so a recorded tip such as "tip:ui_locked" shows which key
        // was looked up.
        for (const char* key : {"ui_locked", "huodongweikaifang", "zhanyi_zanwei_kaifang", "zhanyi_shangwei_kaishi",
                                "challenge_battle_go_info", "ui_chat_locked_info"})
            I18N::Dictionary()[key] = key;
        // These two keep a placeholder, so that the tests also see the value filled in: level 15
        // gives "tip:Level 15".
        I18N::Dictionary()["unlock_at_level"] = "Level {0}";
        I18N::Dictionary()["history_stage_go_info"] = "Clear {0} first";
        // An empty player: no alliance, no buildings and no stage records, which is what the tests
        // assume when they set nothing else.
        Player(Json::object());
        // One frame lets the new components start; the Take after it drops whatever the set-up
        // recorded, so a test begins with an empty sequence.
        h.Step();
        LifecycleRecorder::Take();
    }
    void TearDown() override {
        // The callbacks capture this fixture, so they must not outlive it.
        JumpTargets::Clear();
        SceneController::CurrentSceneState = SceneEnum::City;
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommandCatalogue::Clear();
        I18N::Dictionary().clear();
        UserData::ResetStaticFields();
        // Comes after the reset of UserData's statics, so the saved function has the last word
        // whatever the reset does to this one.
        UserData::GetMaxAreasUnlockedIndexFunc = savedAreasFunc;
        GoNow::ResetStaticFields();
    }

    // Replaces the player as a whole. Field changes made through user before this call belong to
    // the old object, so tests set Level and the like afterwards.
    void Player(const Json& json) {
        user = UserData::GetUserDataFromJson(json.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    std::map<std::string, engine::Component*> views;
    // The reference points into the map, so the view created on first use is stored there at once.
    // Later calls with the same name get the same component, and a camera move and the click after
    // it concern one view.
    engine::Component* TargetOf(const std::string& name) {
        engine::Component*& view = views[name];
        // The node goes into the "City" scene even while the state says Map: the tests change only
        // CurrentSceneState and load no other scene.
        if (!view) view = h.Engine().GetScene("City")->CreateRoot(name)->AddComponent<TargetView>();
        return view;
    }
    // A null view is recorded as "none", so a wrong call shows in the comparison instead of
    // crashing the recorder.
    static std::string NameOf(engine::Component* view) { return view ? view->GetNode()->Name() : "none"; }

    void InstallTargets() {
        // Acts as the HUD's toggle: from the city to the map, from any other state to the city.
        // The state flips inside the call, so a jump's wait for the scene has nothing left to wait
        // for.
        JumpTargets::CityMapButtonClick = [](engine::Node* hud) {
            Record("switch from " + std::string(hud ? hud->Name() : "no hud"));
            SceneController::CurrentSceneState =
                SceneController::CurrentSceneState == SceneEnum::City ? SceneEnum::Map : SceneEnum::City;
        };
        JumpTargets::CityQuestButtonClick = [](engine::Node*) { Record("quest"); };
        JumpTargets::HistoryButtonClick = [](engine::Node*) { Record("history"); };
        JumpTargets::AllianceButtonClick = [] { Record("alliance"); };
        JumpTargets::BuildingView = [this](const std::string& id) { return TargetOf("building " + id); };
        // With camerasReport set, the end of the move is reported before this call returns; the
        // jump therefore has to be ready for the report when it clicks.
        JumpTargets::BuildingClick = [this](engine::Component* view, bool select) {
            Record("click " + NameOf(view) + (select ? " select" : ""));
            if (camerasReport) JumpTargets::CityCameraMoveFinishEvent.Invoke();
        };
        JumpTargets::CityCameraClickEvent = [this](engine::Component* view, bool select) {
            Record("camera to " + NameOf(view) + (select ? " select" : ""));
            if (camerasReport) JumpTargets::CityCameraMoveFinishEvent.Invoke();
        };
        // The function is recorded as its number, so pressing Craft on building 4 reads "press
        // building 4 4". Returning true tells the jump that the button was found and pressed.
        JumpTargets::PressPopupButton = [](engine::Component* view, GdsEnumBuildingFunction function) {
            Record("press " + NameOf(view) + " " + std::to_string(static_cast<int32_t>(function)));
            return true;
        };
        // Neither map target reports the end of its move; a test that gets this far has to invoke
        // MapCameraMoveFinishEvent itself.
        JumpTargets::CameraMoveToProvince = [this](int32_t season, int32_t province, bool byGoNow) {
            Record("map to " + std::to_string(season) + "-" + std::to_string(province) + (byGoNow ? " by jump" : ""));
            return cameraMoveHandsView ? TargetOf("province") : nullptr;
        };
        JumpTargets::CameraMoveToCurrentProvince = [this](bool byGoNow) {
            Record(std::string("map to current") + (byGoNow ? " by jump" : ""));
            return cameraMoveHandsView ? TargetOf("province") : nullptr;
        };
        JumpTargets::RefreshViewData = [](engine::Component* view) { Record("refresh " + NameOf(view)); };
        // One count for whichever province is shown, enough for the three stages of "p1".
        JumpTargets::PlotViewCount = [](engine::Component*) { return 3; };
        // The index counts from zero: stage 1-1-2 arrives here as plot 1.
        JumpTargets::OnPlotViewClick = [](engine::Component* view, int32_t index) {
            Record("plot " + NameOf(view) + " " + std::to_string(index));
        };
        // The id "missing" stands for an event the hub has no entry for.
        JumpTargets::GetChallengeEventItemById = [this](const std::string& id) {
            Record("entry " + id);
            return id == "missing" ? nullptr : TargetOf("entry " + id);
        };
        JumpTargets::TriggerEvent = [](engine::Component* entry) { Record("trigger " + NameOf(entry)); };
    }

    // The sequence since the last call: target calls, mask changes, tips and screens as they open.
    Seq Take() {
        Seq seq;
        for (const std::string& call : LifecycleRecorder::Take()) {
            // Target calls, mask changes and tips pass unchanged. Of a screen's lifecycle only the
            // end of its enabling is kept, so "Hud:AfterBaseOnEnable" becomes "Hud:open", and its
            // other calls, closing included, are dropped.
            if (call.starts_with("jump:") || call.starts_with("mask:") || call.starts_with("tip:"))
                seq.push_back(call);
            else if (call.ends_with(":AfterBaseOnEnable"))
                seq.push_back(call.substr(0, call.find(':')) + ":open");
        }
        return seq;
    }
    // Ten frames are enough for a jump that loads a screen. Jumps that also pause after a camera
    // move or a scene change are given more, mostly 60, since a sequence cut short would look like
    // a missing step.
    Seq Run(const ViewJump& jump, int frames = 10) {
        GoNow::GoNowJump(jump);
        h.StepFrames(frames);
        return Take();
    }
    bool MaskShown() const { return mask->ActiveSelf(); }
};

// The data travels in ViewData, apart from the target name; without it the field stays empty.
ViewJump ToView(const std::string& name, std::optional<std::string> data = std::nullopt) {
    ViewJump jump(JumpType::View, name);
    jump.ViewData = std::move(data);
    return jump;
}

}  // namespace

TEST_F(GoNowTest, AJumpStartedWhileAnotherRunsStopsItAndTheMaskClosesOnceAtTheEnd) {
    // The quest jump waits for the HUD's template; the province jump replaces it before it arrives.
    GoNow::GoNowJump(ViewJump(JumpType::Quest, std::nullopt));
    EXPECT_EQ(Take(), (Seq{"mask:on"}));
    // The mask is still up from the quest jump, so this one adds no second "mask:on".
    GoNow::GoNowJump(ViewJump(JumpType::Province, std::string("p7")));
    h.StepFrames(10);
    // No "jump:quest" appears although the HUD it waited for did open: the first jump was dropped,
    // not delayed.
    EXPECT_EQ(Take(), (Seq{"Hud:open", "jump:switch from Hud", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
}

TEST_F(GoNowTest, AProvinceJumpOnlySwitchesToTheMapWhateverItsTarget) {
    for (const char* target : {"", "p9", "1-2-3"}) {
        // The previous pass ended on the map, where the jump would have nothing to switch.
        SceneController::CurrentSceneState = SceneEnum::City;
        EXPECT_EQ(Run(ViewJump(JumpType::Province, std::string(target))),
                  (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "mask:off"}))
            << target;
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
        // Closes the HUD so that the next pass records "Hud:open" again; the step and Take then
        // discard what the closing caused.
        ui.Manager().ClearUi(UiLayerEnum::Base);
        h.Step();
        Take();
    }
    // Already on the map: the HUD opens, nothing switches.
    EXPECT_EQ(Run(ViewJump(JumpType::Province, std::nullopt)), (Seq{"mask:on", "Hud:open", "mask:off"}));
}

TEST_F(GoNowTest, AHudThatDoesNotLoadClosesTheMaskWithoutSwitching) {
    testsupport::LogCapture log;
    // Makes the load of the HUD's template fail, so the jump's wait ends without a screen.
    h.Fail(*UiManager::GetPathByName("Hud"));
    EXPECT_EQ(Run(ViewJump(JumpType::Province, std::nullopt)), (Seq{"mask:on", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "did not load"));
}

// The sequence alone can't tell the three HeroListPage rows apart, so each case also checks the
// parameter the screen received.
TEST_F(GoNowTest, AViewJumpOpensItsRowsScreenWithTheRowsParameter) {
    struct Case {
        const char* viewId;
        const char* screen;
        std::function<bool(const std::any&)> param;
    };
    // Builds a check for one exact type and value. The pointer form of any_cast gives null on a
    // type mismatch, so a parameter of another type fails the check instead of throwing.
    auto is = [](auto expected) {
        return [expected](const std::any& param) {
            const auto* value = std::any_cast<decltype(expected)>(&param);
            return value && *value == expected;
        };
    };
    const std::vector<Case> cases{
        {"HeroListPage", "HeroListPage", is(HeroListPageType::Hero)},
        {"TroopListPageView", "HeroListPage", is(HeroListPageType::Troop)},
        {"EquipView", "HeroListPage", is(HeroListPageType::Equipment)},
        {"SummonShowView", "SummonShowViewNew", is(std::string("d1"))},
        {"ActivityTaskView", "MissionTabView", is(MissionItemType::ActivityTask)},
        {"ChatView", "ChatView", is(std::string("d1"))},
        {"MallView", "MallView", is(std::string("d1"))},  // a name no row names: that screen, with the data
        {"ArenaView", "ArenaView",
         [](const std::any& param) {
             // Null when the parameter is of another kind, hence the test of arena before its
             // fields are read.
             auto arena = UiViewParam::ParamAs<ArenaViewParam>(param);
             return arena && arena->ArenaType == GdsEnumArenaType::Junior && !arena->NeedAutoShowSearchPopup;
         }},
    };
    for (const Case& c : cases) {
        // Every case passes "d1", including rows that carry a fixed parameter, which shows that
        // those rows ignore the data.
        GoNow::GoNowJump(ToView(c.viewId, "d1"));
        // The screen is asked for at once (its template arrives in the next frame); the mask closes one frame
        // later.
        EXPECT_TRUE(MaskShown()) << c.viewId;
        h.Step();
        EXPECT_FALSE(MaskShown()) << c.viewId;
        h.StepFrames(5);
        EXPECT_EQ(Take(), (Seq{"mask:on", std::string(c.screen) + ":open", "mask:off"})) << c.viewId;
        // Stops the test here, because the next line reads through the pointer.
        ASSERT_NE(ui.Screen(c.screen), nullptr) << c.viewId;
        EXPECT_TRUE(c.param(ui.Screen(c.screen)->LastParam)) << c.viewId;
        // Several rows share HeroListPage. Closing it makes the next row open it afresh, with a
        // new "open" record and its own parameter.
        ui.Manager().ClearAllNormalAndPopUpView();
        h.Step();
        Take();
    }
}

TEST_F(GoNowTest, AViewJumpToANameTheRegistryLacksLeavesTheErrorToTheUiManagerAndClosesTheMask) {
    testsupport::LogCapture log;
    GoNow::GoNowJump(ToView("NoSuchScreen"));
    // The error is logged within the call, before any frame; the mask still waits for the next
    // frame, as it does for a screen that opens.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NoSuchScreen"));
    EXPECT_TRUE(MaskShown());
    h.Step();
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(Take(), (Seq{"mask:on", "mask:off"}));
}

TEST_F(GoNowTest, LockedViewTargetsShowTheirNoticeTipInsteadOfTheScreen) {
    // The status decides the outcome: 0 and 2 each give a tip of their own, and 1 opens the
    // screen.
    JumpTargets::GetChallengeBattleStatus = [] { return 0; };
    EXPECT_EQ(Run(ToView("ChallengeBattleMainView")), (Seq{"mask:on", "tip:zhanyi_zanwei_kaifang", "mask:off"}));
    JumpTargets::GetChallengeBattleStatus = [] { return 2; };
    EXPECT_EQ(Run(ToView("ChallengeBattleMainView")), (Seq{"mask:on", "tip:zhanyi_shangwei_kaishi", "mask:off"}));
    JumpTargets::GetChallengeBattleStatus = [] { return 1; };
    EXPECT_EQ(Run(ToView("ChallengeBattleMainView")), (Seq{"mask:on", "ChallengeBattleMainView:open", "mask:off"}));

    // The tournament: its record's level first, then the view window against the player's last update.
    testsupport::PlayerDesignData data;
    data.Add("TournamentSetting", testsupport::PlayerDesignData::TournamentRow("t1", {"a1"}));
    data.Load();
    const GdsTournamentSetting* tournament = nullptr;
    // Stops the test if the row did not load, since tournament is read right below.
    ASSERT_TRUE(GdsManager::IdTournamentSettingDictionary->TryGetValue("t1", tournament));
    struct Case {
        int32_t level;
        int64_t updateTime;
        Seq expected;
    };
    // Taken from the loaded record, so the cases stay just below and exactly at the level whatever
    // the row helper sets.
    const int32_t unlock = tournament->UnlockLevel;
    for (const Case& c : std::vector<Case>{
             {unlock - 1, 1500, {"mask:on", "tip:Level " + std::to_string(unlock), "mask:off"}},
             {unlock, 999, {"mask:on", "tip:huodongweikaifang", "mask:off"}},
             {unlock, 2001, {"mask:on", "tip:huodongweikaifang", "mask:off"}},
             {unlock, 1500, {"mask:on", "TournamentView:open", "mask:off"}},
         }) {
        // The window is 1000 to 2000. The first case has a time inside it and is still refused,
        // which shows the level being checked first; 999 and 2001 then fall outside at a
        // sufficient level, and 1500 opens the screen.
        user->Level = c.level;
        user->UpdateTime = c.updateTime;
        user->GdsTournamentSetting = tournament;
        user->TournamentViewStartTime = 1000;
        user->TournamentViewEndTime = 2000;
        EXPECT_EQ(Run(ToView("TournamentArenaView")), c.expected) << c.level << " " << c.updateTime;
        ui.Manager().ClearAllNormalAndPopUpView();
        h.Step();
        Take();
    }
    // Without a tournament record nothing opens.
    user->GdsTournamentSetting = nullptr;
    // The level and the time still fit from the last case, so the missing record alone keeps the
    // screen shut.
    EXPECT_EQ(Run(ToView("TournamentArenaView")), (Seq{"mask:on", "mask:off"}));
}

TEST_F(GoNowTest, TheRankedArenaAndTheChatCheckTheirUnlockCosts) {
    testsupport::PlayerDesignData data;
    Json arena = testsupport::PlayerDesignData::RankingArenaRow("ra1", {"a1"});
    // Asks for player level 15. The chat below asks for 20, so a single level can fail or pass
    // both.
    arena["unlock_cost"] = Json::parse(R"([["b", ["p-level", 15, -1]]])");
    data.Add("RankingArena", arena);
    data.Setting.Chat = std::make_shared<Chat>();
    data.Setting.Chat->UnlockCost = std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", 20, -1]]])"));
    data.Load();
    user->RankArenaId = "ra1";
    user->Level = 14;
    // The arena's tip names the level its cost asks for, while the chat shows one fixed text.
    EXPECT_EQ(Run(ToView("RankingArenaView")), (Seq{"mask:on", "tip:Level 15", "mask:off"}));
    EXPECT_EQ(Run(ToView("ChatView")), (Seq{"mask:on", "tip:ui_chat_locked_info", "mask:off"}));
    // Above the arena's 15 and exactly the chat's 20: reaching the required level is enough.
    user->Level = 20;
    EXPECT_EQ(Run(ToView("RankingArenaView")), (Seq{"mask:on", "RankArenaView:open", "mask:off"}));
    // Null if the parameter is not a bool, so the check covers both type and value.
    const bool* flag = std::any_cast<bool>(&ui.Screen("RankArenaView")->LastParam);
    EXPECT_TRUE(flag && *flag);
    EXPECT_EQ(Run(ToView("ChatView")), (Seq{"mask:on", "ChatView:open", "mask:off"}));
}

// The player has no alliance at first, so all three rows press the button and open no screen
// themselves.
TEST_F(GoNowTest, TheAllianceRowsGoThroughTheAllianceButtonUnlessThePlayerHasAnAlliance) {
    EXPECT_EQ(Run(ToView("AllianceView")), (Seq{"mask:on", "jump:alliance", "mask:off"}));
    EXPECT_EQ(Run(ToView("AllianceCreateViewView")), (Seq{"mask:on", "jump:alliance", "mask:off"}));
    EXPECT_EQ(Run(ToView("AllianceTitansView")), (Seq{"mask:on", "jump:alliance", "mask:off"}));
    // A member goes straight to the titans' page of the alliance screen.
    user->AllianceId = "al1";
    EXPECT_EQ(Run(ToView("AllianceTitansView")), (Seq{"mask:on", "AllianceView:open", "mask:off"}));
    auto page = UiViewParam::ParamAs<AllianceViewIps>(ui.Screen("AllianceView")->LastParam);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->PageType, AllianceViewPageType::TiTansPanel);
}

TEST_F(GoNowTest, ASlowSceneChangeIsFollowedByAPauseOfEqualLength) {
    // The HUD's toggle asks for the city; the scene arrives when the test says so.
    JumpTargets::CityMapButtonClick = [](engine::Node*) { Record("switch"); };
    SceneController::CurrentSceneState = SceneEnum::Map;
    GoNow::GoNowJump(ViewJump(JumpType::Quest, std::nullopt));
    Seq seen;
    // Steps until the switch is recorded, collecting events on the way, so that the times below
    // count from the frame in which the wait for the city starts.
    ASSERT_TRUE(h.RunUntil([&] {
        for (std::string& call : Take()) seen.push_back(std::move(call));
        return !seen.empty() && seen.back() == "jump:switch";
    }));
    EXPECT_EQ(seen, (Seq{"mask:on", "Hud:open", "jump:switch"}));
    // About 0.2 s go by with the state still at Map.
    h.StepSeconds(0.2, 0.05);
    SceneController::CurrentSceneState = SceneEnum::City;
    h.Step(0.05);  // the wait sees the city after about a quarter of a second, and pauses as long
    // 0.15 s is less than the pause of about 0.25 s, so the quest button must not have been
    // pressed yet.
    h.StepSeconds(0.15, 0.05);
    EXPECT_EQ(Take(), Seq{});
    // Now 0.35 s in all, which is past the pause.
    h.StepSeconds(0.2, 0.05);
    const Seq after = Take();
    ASSERT_FALSE(after.empty());
    // Only the first event is fixed; the mask may already have closed within the same stretch of
    // time.
    EXPECT_EQ(after.front(), "jump:quest");
}

TEST_F(GoNowTest, SeasonTwoBeforeSeasonOneIsFinishedShowsLockedAndStaysInTheScene) {
    // The refusal comes before the HUD is asked for, so neither "Hud:open" nor a switch appears.
    EXPECT_EQ(Run(ToView("SeasonTwoStageView")), (Seq{"mask:on", "tip:ui_locked", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    // Season one needs no finished season: the map, and no mode is stored for an unfinished season.
    EXPECT_EQ(Run(ToView("SeasonOneStageView")), (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
}

TEST_F(GoNowTest, ABuildingJumpFromTheMapSwitchesToTheCityFirst) {
    // The jump's target is a kind and not a building's id: "3" is the farm's kind, and the jump
    // has to find the player's farm, whose id is 12.
    Player(testsupport::CityJson({testsupport::BuildingJson("12", BuildingEnum::Farm, 2)}));
    SceneController::CurrentSceneState = SceneEnum::Map;
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("3")), 60),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "jump:click building 12 select",
                   "jump:press building 12 0", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    // From the city the scene check passes at once: no HUD, no switch.
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("3")), 60),
              (Seq{"mask:on", "jump:click building 12 select", "jump:press building 12 0", "mask:off"}));
    // The collect rows of the view jump take over with their building and function.
    EXPECT_EQ(Run(ToView("CollectFoodView"), 60),
              (Seq{"mask:on", "jump:click building 12 select", "jump:press building 12 6", "mask:off"}));
    // A kind the player lacks and that stands on no plain or ruin: the mask closes and nothing else happens.
    testsupport::PlayerDesignData data;
    // Kind 7 gets a row but the player owns none, so the lookup in the table succeeds and the jump
    // ends for lack of a building.
    data.Add("Building", testsupport::PlayerDesignData::BuildingRow("7", 2));
    data.Load();
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("7"))), (Seq{"mask:on", "mask:off"}));
    // Broken targets: a kind that is no number, and one the building table lacks; each is logged.
    testsupport::LogCapture log;
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("farm"))), (Seq{"mask:on", "mask:off"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"farm\" is not a number"));
    // The missing row makes the jump's routine fail. The engine logs the failure, and the mask
    // must close all the same, or it would keep covering the screen.
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("10"))), (Seq{"mask:on", "mask:off"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Routine failed on GoNow"));
}

TEST_F(GoNowTest, AKindBuiltOnAPlainWithoutOneBuiltMovesToTheLowestPlainAndClicksIt) {
    testsupport::PlayerDesignData data;
    Json plain = testsupport::PlayerDesignData::BuildingRow("11", 1);
    // Lists kind 3 as something a plain can be turned into, which is what sends a jump for an
    // unbuilt farm to a plain.
    plain["basic_attr"][0]["convert_to"] = Json::array({"3"});
    data.Add("Building", plain);
    data.Add("Building", testsupport::PlayerDesignData::BuildingRow("12", 1));
    data.Add("Building", testsupport::PlayerDesignData::BuildingRow("3", 3));
    data.Setting.Building = std::make_shared<::Building>();
    // One area, index 0, made up of tiles 20 and 21.
    data.Setting.Building->AreaToTiles = {{20, 21}};
    data.Load();
    // Reports area 0 as the furthest one unlocked, so tiles outside 20 and 21 count as locked.
    // TearDown puts the former function back.
    UserData::GetMaxAreasUnlockedIndexFunc = [](UserData&, std::vector<std::vector<int32_t>>&) { return 0; };
    // Tile 20 holds no plain and tile 30 is locked, which leaves 21 although 30 comes first in the
    // list.
    Player(testsupport::CityJson({testsupport::BuildingJson("30", BuildingEnum::Plain, 0),
                                  testsupport::BuildingJson("21", BuildingEnum::Plain, 0)}));
    // The camera moves without selecting; once it arrives the plain on an unlocked tile is clicked.
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("3"))),
              (Seq{"mask:on", "jump:camera to building 21", "jump:click building 21 select", "mask:off"}));
    // No plain on an unlocked tile: the mask closes.
    Player(testsupport::CityJson({testsupport::BuildingJson("30", BuildingEnum::Plain, 0)}));
    EXPECT_EQ(Run(ViewJump(JumpType::Building, std::string("3"))), (Seq{"mask:on", "mask:off"}));
}

TEST_F(GoNowTest, AResearchJumpForTheForgePressesCraftOnlyWhenTheForgeIsIdle) {
    struct Case {
        GdsEnumBuildingState state;
        Seq expected;
    };
    for (const Case& c : std::vector<Case>{
             {GdsEnumBuildingState::Idle,
              {"mask:on", "Hud:open", "jump:click building 4 select", "jump:press building 4 4", "mask:off"}},
             {GdsEnumBuildingState::Upgrading, {"mask:on", "Hud:open", "jump:click building 4 select", "mask:off"}},
         }) {
        // A new player for each state; the forge is building 4 and its kind is the "9" the jump
        // asks for.
        Player(testsupport::CityJson({testsupport::BuildingJson("4", BuildingEnum::Forge, 3, c.state)}));
        // Sixty frames also outlast the pause after the camera move, so the missing press of a
        // forge being upgraded means refusal and not a sequence cut short. Unlike a building jump,
        // this one opens the HUD even in the city.
        EXPECT_EQ(Run(ViewJump(JumpType::Research, std::string("9")), 60), c.expected);
        // Without closing the HUD, the second case would record no "Hud:open".
        ui.Manager().ClearUi(UiLayerEnum::Base);
        h.Step();
        Take();
    }
}

TEST_F(GoNowTest, TheResearchFunctionFollowsTheBuildingKind) {
    using F = GdsEnumBuildingFunction;
    EXPECT_EQ(GoNow::ResearchFunction(BuildingEnum::WatchTower), F::Enter);
    EXPECT_EQ(GoNow::ResearchFunction(BuildingEnum::TrainingCamp), F::TrainHero);
    EXPECT_EQ(GoNow::ResearchFunction(BuildingEnum::Forge), F::Craft);
    EXPECT_EQ(GoNow::ResearchFunction(BuildingEnum::Barrack), F::TrainTroop);
    // Kinds without a research button of their own fall back to More instead of failing.
    for (BuildingEnum kind : {BuildingEnum::None, BuildingEnum::Stronghold, BuildingEnum::Farm, BuildingEnum::Ruin})
        EXPECT_EQ(GoNow::ResearchFunction(kind), F::More);
    // 13 is a value the mapping does not know; it throws rather than falling back to More.
    EXPECT_THROW(GoNow::ResearchFunction(static_cast<BuildingEnum>(13)), ArgumentOutOfRangeException);
}

TEST_F(GoNowTest, ACameraMoveThatDoesNotReportWithinFiveRealSecondsClosesTheMaskAndTheJumpGoesOn) {
    Player(testsupport::CityJson({testsupport::BuildingJson("4", BuildingEnum::Forge, 3)}));
    // The click still happens but no end of the move is reported, so the jump depends on its time
    // limit.
    camerasReport = false;
    GoNow::GoNowJump(ViewJump(JumpType::Building, std::string("9")));
    // In the city a building jump reaches the click within the call itself, before any frame.
    EXPECT_EQ(Take(), (Seq{"mask:on", "jump:click building 4 select"}));
    // Moves the real clock only; the frames after it give the waiting routine a chance to look at
    // it. 4.9 s is just short of the limit.
    h.AdvanceRealTime(4.9);
    h.StepFrames(3);
    EXPECT_TRUE(MaskShown()) << "still waiting for the camera";
    EXPECT_TRUE(goNow->CityCameraIsMoving());
    // Brings the total to 5.0 s, and the next frame ends the wait.
    h.AdvanceRealTime(0.1);
    h.Step();
    // The order is the reverse of a normal jump: the timeout closes the mask first and the press
    // follows in the same frame, with no pause of equal length.
    EXPECT_EQ(Take(), (Seq{"mask:off", "jump:press building 4 0"}));
    EXPECT_FALSE(goNow->CityCameraIsMoving());
    h.StepFrames(3);
    EXPECT_EQ(Take(), Seq{}) << "the end finds the mask closed";
}

TEST_F(GoNowTest, AShortCameraMoveIsFollowedByAPauseOfEqualLength) {
    Player(testsupport::CityJson({testsupport::BuildingJson("4", BuildingEnum::Forge, 3)}));
    camerasReport = false;
    GoNow::GoNowJump(ViewJump(JumpType::Building, std::string("9")));
    // Drops "mask:on" and the click, which the test before has checked.
    Take();
    h.StepFrames(6, 0.05);  // 0.3 s
    JumpTargets::CityCameraMoveFinishEvent.Invoke();
    h.Step(0.05);  // the wait notices the end after 0.35 s and pauses as long
    // 0.3 s of the 0.35 s pause: still nothing.
    h.StepSeconds(0.3, 0.05);
    EXPECT_EQ(Take(), Seq{});
    // The last 0.05 s completes the pause, and the button is pressed.
    h.Step(0.05);
    EXPECT_EQ(Take(), (Seq{"jump:press building 4 0"}));
    // The mask closes one frame after the press, not together with it.
    h.Step();
    EXPECT_EQ(Take(), (Seq{"mask:off"}));
}

TEST_F(GoNowTest, ALinkJumpOpensOnlyWebAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Only the http and https schemes go through; other schemes and an empty address are refused.
    for (const Case& c : std::vector<Case>{{"https://example.org/update", true},
                                           {"http://example.org", true},
                                           {"ftp://example.org/file", false},
                                           {"javascript:alert(1)", false},
                                           {"file:///etc/passwd", false},
                                           {"market://details?id=x", false},
                                           {"", false}}) {
        // The list of opened addresses grows over the loop, so each case is measured against its
        // own starting count.
        const size_t before = h.Engine().GetApplication().OpenedAddresses().size();
        // Opened or refused, the sequence is the same: a refused address shows no tip, so the
        // count below is what tells them apart.
        EXPECT_EQ(Run(ViewJump(JumpType::Link, std::string(c.address)), 1), (Seq{"mask:on", "mask:off"}));
        const auto& opened = h.Engine().GetApplication().OpenedAddresses();
        EXPECT_EQ(opened.size(), before + (c.opened ? 1 : 0)) << c.address;
        if (c.opened) {
            EXPECT_EQ(opened.back(), c.address);
        }
    }
}

TEST_F(GoNowTest, AJumpThatNeedsTheCityOrTheMapStartedElsewhereClosesItsMaskAtOnce) {
    // The player owns a forge, kind 9, so a missing building can't be the reason why the building
    // and research jumps end.
    Player(testsupport::CityJson({testsupport::BuildingJson("4", BuildingEnum::Forge, 3)}));
    for (SceneEnum scene : {SceneEnum::Battle, SceneEnum::Quest, SceneEnum::Gve, SceneEnum::GVG}) {
        SceneController::CurrentSceneState = scene;
        for (const ViewJump& jump :
             {ViewJump(JumpType::Stage, std::string("s1")), ViewJump(JumpType::Building, std::string("9")),
              ViewJump(JumpType::Research, std::string("9")), ViewJump(JumpType::Province, std::nullopt),
              ViewJump(JumpType::HistoryStage, std::nullopt), ViewJump(JumpType::City, std::nullopt),
              ToView("SeasonOneStageView"), ToView("CollectIronView")}) {
            GoNow::GoNowJump(jump);
            // Compared before any frame has run: the mask goes up and down within the call.
            EXPECT_EQ(Take(), (Seq{"mask:on", "mask:off"})) << static_cast<int>(jump.JumpType);
            // Confirms that no routine was left behind that would act a few frames later.
            h.StepFrames(3);
            EXPECT_EQ(Take(), Seq{});
        }
        EXPECT_EQ(SceneController::CurrentSceneState, scene);
    }
}

TEST_F(GoNowTest, TheCityJumpSwitchesOnlyFromTheMap) {
    // Already in the city, so the jump does not even open the HUD.
    EXPECT_EQ(Run(ViewJump(JumpType::City, std::nullopt)), (Seq{"mask:on", "mask:off"}));
    SceneController::CurrentSceneState = SceneEnum::Map;
    EXPECT_EQ(Run(ViewJump(JumpType::City, std::nullopt)),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
}

TEST_F(GoNowTest, QuestAndChallengeEventJumpsPressTheQuestButtonInTheCity) {
    SceneController::CurrentSceneState = SceneEnum::Map;
    // The HUD opened here stays up, which is why the later sequences of this test have no
    // "Hud:open".
    EXPECT_EQ(Run(ViewJump(JumpType::Quest, std::nullopt), 60),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "jump:quest", "mask:off"}));
    // The event's hub entry is looked up a frame after the button and triggered 0.25 s later.
    GoNow::GoNowJump(ViewJump(JumpType::ChallengeEvent, std::string("ev1")));
    h.StepFrames(2);
    EXPECT_EQ(Take(), (Seq{"mask:on", "jump:quest", "jump:entry ev1"}));
    // 0.2 s is short of the 0.25 s wait; the 0.1 s further down carries it past.
    h.StepSeconds(0.2);
    EXPECT_EQ(Take(), Seq{});
    h.StepSeconds(0.1);
    EXPECT_EQ(Take(), (Seq{"jump:trigger entry ev1", "mask:off"}));
    // With no entry to trigger, the jump ends after the lookup and closes its mask.
    EXPECT_EQ(Run(ViewJump(JumpType::ChallengeEvent, std::string("missing")), 30),
              (Seq{"mask:on", "jump:quest", "jump:entry missing", "mask:off"}));

    // Below the quests' level the mask closes together with the button (the HUD is open already).
    testsupport::PlayerDesignData data;
    // The quest button asks for level 5. The player is set to 4 first and then to exactly 5, which
    // is enough.
    data.Setting.QuestRequirement = 5;
    data.Load();
    user->Level = 4;
    GoNow::GoNowJump(ViewJump(JumpType::Quest, std::nullopt));
    // The button is pressed even below the level; what differs is the mask, which closes within
    // the call instead of a frame later.
    EXPECT_EQ(Take(), (Seq{"mask:on", "jump:quest", "mask:off"}));
    h.StepFrames(3);
    user->Level = 5;
    GoNow::GoNowJump(ViewJump(JumpType::Quest, std::nullopt));
    EXPECT_EQ(Take(), (Seq{"mask:on", "jump:quest"}));
    h.Step();
    EXPECT_EQ(Take(), (Seq{"mask:off"}));
}

TEST_F(GoNowTest, ANullJumpOnlyClosesTheMaskAndNoInstanceMakesNoJump) {
    EXPECT_EQ(Run(ViewJump()), (Seq{"mask:on", "mask:off"}));
    // 11 is no known jump type. The instance method is called directly and the exception reaches
    // the caller.
    EXPECT_THROW(goNow->GoNowJumpInstance(ViewJump(static_cast<JumpType>(11), std::nullopt)),
                 ArgumentOutOfRangeException);

    // The soft reload forgets the instance; so does its destruction.
    GoNow::ResetStaticFields();
    testsupport::LogCapture log;
    // Without an instance the static call does nothing: not even the mask appears.
    GoNow::GoNowJump(ViewJump(JumpType::City, std::nullopt));
    EXPECT_EQ(Take(), Seq{});
    // Puts the instance back after the reset, so that the next check shows the destruction
    // clearing it.
    GoNow::_instance = goNow;
    h.Engine().Destroy(goNow->GetNode());
    // Lets the destruction take full effect; the Take below drops the events it causes.
    h.Step();
    Take();
    GoNow::GoNowJump(ViewJump(JumpType::Province, std::nullopt));
    h.StepFrames(5);
    EXPECT_EQ(Take(), Seq{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no instance"));
}

// The stage jump over a small campaign: season 1 of provinces "p1" (stages 1-1-1 to 1-1-3) and "p2" (1-2-1 and
// 1-2-2). The plot states come from a table the test sets; the season's mode is stored by a recording command.

namespace {

// Stores the season's mode locally, as the campaign's command does, and records its arguments.
class SeasonModeCommand : public AbstractCommand {
public:
    // The season and the mode follow the time and data in the order of the type arguments given to
    // AddIssued, which is how the catalogue can construct the command.
    SeasonModeCommand(int64_t time, std::shared_ptr<::Data> data, std::string seasonId, GdsEnumStageMode mode)
        : AbstractCommand(time, std::move(data)), seasonId_(std::move(seasonId)), mode_(mode) {}
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {
        // The time is part of the record, so the tests can check that the command carries the
        // player's update time: "at 250" for a player updated at 250.
        Record("save season " + seasonId_ + " mode " + std::to_string(static_cast<int32_t>(mode_)) + " at " +
               std::to_string(Time));
        // An unchecked cast: this command must be issued with the player's data.
        auto user = std::static_pointer_cast<UserData>(Data);
        // The map is optional and absent for a player who never chose a mode, so the first command
        // creates it.
        if (!user->SelectedSeasonDifficulty) user->SelectedSeasonDifficulty.emplace();
        // Overwrites an earlier mode, so a season can go from easy to normal and back.
        user->SelectedSeasonDifficulty->insert_or_assign(seasonId_, mode_);
    }

private:
    std::string seasonId_;
    GdsEnumStageMode mode_;
};

struct GoNowStageTest : GoNowTest {
    // Kept as a member so that a test can add rows and call Load again on top of the campaign
    // below.
    testsupport::PlayerDesignData data;
    // Plot states by "season-province" and "season-province-stage"; Locked when absent.
    std::map<std::string, PvePlotOpenEnum> states;

    void SetUp() override {
        // Runs first, because it installs the targets and the player that the rest of this method
        // builds on.
        GoNowTest::SetUp();
        UserData::ResetStaticFields();
        // The order of the provinces, and of the stages in them, is the order of progress: after
        // 1-1-3 comes 1-2-1, and 1-2-2 is the season's last stage.
        data.Add("Season", testsupport::SeasonRow("1", {"p1", "p2"}));
        data.Add("Province", testsupport::ProvinceRow("p1", {"1-1-1", "1-1-2", "1-1-3"}));
        data.Add("Province", testsupport::ProvinceRow("p2", {"1-2-1", "1-2-2"}));
        for (const char* id : {"1-1-1", "1-1-2", "1-1-3", "1-2-1", "1-2-2"})
            data.Add("Stage", testsupport::StageRow(id, "boss_only"));
        data.Add("BattleView", testsupport::BattleLayoutRow("boss_only", {}, {"b1"}));
        data.Load();
        JumpTargets::PvePlotOpenState = [this](UserData*, int32_t season, int32_t province,
                                               std::optional<int32_t> stage, GdsEnumStageMode mode) {
            // The jump has to ask for easy mode whichever mode is stored; any other request fails
            // the test from within the callback.
            EXPECT_EQ(mode, GdsEnumStageMode::Easy);
            // Without a stage the key names the province, such as "1-1"; with one it names the
            // stage, such as "1-1-2".
            std::string key = std::to_string(season) + "-" + std::to_string(province);
            if (stage) key += "-" + std::to_string(*stage);
            auto it = states.find(key);
            return it == states.end() ? PvePlotOpenEnum::Locked : it->second;
        };
        // Registers the recording command under the name the jump issues. TearDown clears the
        // catalogue again.
        CommandCatalogue::AddIssued<SeasonModeCommand, std::string, GdsEnumStageMode>("save_season_difficulty", true);
    }

    // A player whose campaign records give these stars ("easy" and "normal" counts) to the stages.
    void Stages(const Json& stars, int64_t updateTime = 100) {
        // {"1-1-1": {"easy": 3}} becomes a full stage record keyed by its id, with the given
        // counts as its stars.
        Json stages = Json::object();
        for (const auto& [id, record] : stars.items())
            stages[id] = Json{{"id", id}, {"stars", record}, {"defaulted", 1}};
        // Here "p1" is the player's id and has nothing to do with the province of that name. The
        // call replaces user, so level changes belong after it.
        Player(Json{{"id", "p1"}, {"update_time", updateTime}, {"stages", stages}});
    }
    // Runs the stage jump up to its camera wait, ends the map camera's move and runs it out.
    std::pair<Seq, Seq> StageJump(const ViewJump& jump) {
        // Returns two sequences, split at the end of the camera move, so a test can tell that the
        // plot is clicked after the camera has arrived and not before.
        GoNow::GoNowJump(jump);
        h.StepFrames(10);
        Seq beforeCamera = Take();
        // Stands in for the map camera's arrival, which the recording targets never report.
        JumpTargets::MapCameraMoveFinishEvent.Invoke();
        h.StepFrames(3);
        // Closing the HUD and returning to the city lets a test call this several times and get
        // the same opening sequence each time.
        ui.Manager().ClearUi(UiLayerEnum::Base);
        SceneController::CurrentSceneState = SceneEnum::City;
        h.Step();
        return {beforeCamera, Take()};
    }
};

}  // namespace

TEST_F(GoNowStageTest, AStageOfAProvinceInProgressIsOpenedWhenItIsInProgressElseTheNextEasyStage) {
    Stages({{"1-1-1", {{"easy", 3}}}});
    // 1-1-3 is absent from the table and so counts as locked.
    states = {{"1-1", PvePlotOpenEnum::InProgress}, {"1-1-2", PvePlotOpenEnum::InProgress}};
    // Both jumps share this first half; the province view is refreshed before the camera has
    // arrived.
    const Seq toMap{"mask:on", "Hud:open", "jump:switch from Hud", "jump:map to 1-1 by jump", "jump:refresh province"};
    EXPECT_EQ(StageJump(ViewJump(JumpType::Stage, std::string("1-1-2"))),
              (std::pair{toMap, Seq{"jump:plot province 1", "mask:off"}}));
    // A locked stage of that province: the stage after the player's progress, 1-1-2 again.
    EXPECT_EQ(StageJump(ViewJump(JumpType::Stage, std::string("1-1-3"))),
              (std::pair{toMap, Seq{"jump:plot province 1", "mask:off"}}));
}

TEST_F(GoNowStageTest, AStageOfAProvinceNotInProgressMovesToTheCurrentProvince) {
    // Season 1 unfinished: the next easy stage, and no mode is stored.
    Stages({{"1-1-1", {{"easy", 3}}}, {"1-1-2", {{"easy", 1}}}});
    const Seq toCurrent{"mask:on", "Hud:open", "jump:switch from Hud", "jump:map to current by jump",
                        "jump:refresh province"};
    // With no state set, province 1-2 is locked and the requested 1-2-1 plays no part. The
    // furthest record is 1-1-2, the next stage is 1-1-3, and that is plot 2.
    EXPECT_EQ(StageJump(ViewJump(JumpType::Stage, std::string("1-2-1"))),
              (std::pair{toCurrent, Seq{"jump:plot province 2", "mask:off"}}));

    // Season 1 finished in easy mode: normal mode is stored first (the player's update time), and the furthest
    // stage held in normal mode opens.
    Stages({{"1-2-2", {{"easy", 3}}}, {"1-1-2", {{"normal", 2}}}}, 250);
    // The easy stars on 1-2-2, the last stage, finish the season. In normal mode the furthest
    // record is 1-1-2, so plot 1 is clicked. The mode is saved after the switch and before the
    // camera moves.
    EXPECT_EQ(StageJump(ViewJump(JumpType::Stage, std::string("1-2-1"))),
              (std::pair{Seq{"mask:on", "Hud:open", "jump:switch from Hud", "jump:save season 1 mode 1 at 250",
                             "jump:map to current by jump", "jump:refresh province"},
                         Seq{"jump:plot province 1", "mask:off"}}));
    // Stored already: no second command.
    EXPECT_EQ(StageJump(ViewJump(JumpType::Stage, std::string("1-2-1"))).first, toCurrent);
}

TEST_F(GoNowStageTest, TheSeasonViewsStoreTheirModeOnceSeasonOneIsFinished) {
    // Stars on the season's last stage are enough to finish it; the earlier stages need no
    // records.
    Stages({{"1-2-2", {{"easy", 3}}}}, 300);
    EXPECT_EQ(Run(ToView("SeasonOneStageView")),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "jump:save season 1 mode 0 at 300", "mask:off"}));
    // The first jump ended on the map. The HUD stays open, so the second sequence starts with the
    // switch.
    SceneController::CurrentSceneState = SceneEnum::City;
    EXPECT_EQ(Run(ToView("SeasonTwoStageView")),
              (Seq{"mask:on", "jump:switch from Hud", "jump:save season 1 mode 1 at 300", "mask:off"}));
    EXPECT_EQ(*user->SelectedSeasonDifficulty->get("1"), GdsEnumStageMode::Normal);
    // A stage jump without a stage goes to the map and keeps season one in normal mode.
    user->SelectedSeasonDifficulty->insert_or_assign("1", GdsEnumStageMode::Easy);
    // Already on the map with the HUD open, so saving the mode is all that is left to do. It was
    // set back to easy because a mode already stored would issue no command.
    EXPECT_EQ(Run(ViewJump(JumpType::Stage, std::nullopt)),
              (Seq{"mask:on", "jump:save season 1 mode 1 at 300", "mask:off"}));
}

TEST_F(GoNowStageTest, AStageJumpWithoutATargetClosesTheMask) {
    Stages({{"1-1-1", {{"easy", 3}}}});
    // An id no season lists.
    EXPECT_EQ(Run(ViewJump(JumpType::Stage, std::string("nowhere"))),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "mask:off"}));
    // The map hands out no province view.
    cameraMoveHandsView = false;
    // The first jump switched to the map before it found no stage; going back makes the second one
    // switch again.
    SceneController::CurrentSceneState = SceneEnum::City;
    EXPECT_EQ(Run(ViewJump(JumpType::Stage, std::string("1-1-2"))),
              (Seq{"mask:on", "jump:switch from Hud", "jump:map to current by jump", "mask:off"}));
    // With no province view there is no move to wait for, and a flag left set would never be
    // cleared by an arrival.
    EXPECT_FALSE(goNow->MapCameraIsMoving());
}

TEST_F(GoNowStageTest, AHistoryJumpOpensTheBookOnlyWhenItsConditionPasses) {
    Json stage = testsupport::StageRow("h-1", "boss_only");
    // A text key, not the text itself; the dictionary entry added below turns it into "The Ford"
    // for the tip.
    stage["display_name"] = "stage_h1";
    data.Add("Stage", stage);
    Json romance = testsupport::RomanceRow("1", "1", 1);
    romance["unlock_condition"] = "h-1";
    data.Add("Romance", romance);
    // The condition under test: the book opens from player level 12.
    data.Add("HistorySetting", Json{{"id", "1"}, {"open_condition", Json::parse(R"([["b", ["p-level", 12, -1]]])")}});
    // The campaign was loaded in SetUp without these rows, so the tables have to be loaded again.
    data.Load();
    I18N::Dictionary()["stage_h1"] = "The Ford";
    user->Level = 11;
    // Level 11 is one short. The tip names the stage by its translated name, and the player stays
    // in the city.
    EXPECT_EQ(Run(ViewJump(JumpType::HistoryStage, std::string("h-1"))),
              (Seq{"mask:on", "tip:Clear The Ford first", "mask:off"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    user->Level = 12;
    // At exactly level 12 the condition passes, and the target no longer matters: an id that no
    // row has opens the book as well.
    EXPECT_EQ(Run(ViewJump(JumpType::HistoryStage, std::string("anything"))),
              (Seq{"mask:on", "Hud:open", "jump:switch from Hud", "jump:history", "mask:off"}));
}
