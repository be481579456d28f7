// The player's name and experience bar, the focused province's title, and the two instruction pages opened by
// name, on the engine harness.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/campaign/tests/CampaignFixture.h"
#include "features/hud/AllianceHudView.h"
#include "features/hud/HudDropList.h"
#include "features/hud/HudInfoViews.h"
#include "features/hud/HudView.h"
#include "features/hud/LoginRewardHudView.h"
#include "foundation/I18N.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/AllianceParams.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace campaign_test;

// Adds to the campaign fixture what the HUD views need: a canvas, the registered widget and view
// types, a short experience table and a record of the sounds played. The alliance tests further
// down build on it too.
class HudInfoViewsTest : public CampaignFixture {
protected:
    void SetUp() override {
        CampaignFixture::SetUp();
        // The player's level is used directly as the index into this list, so 100 belongs to level
        // 0 and 400 to level 2. Level 3 has no entry.
        data.PlayerSection().ExpPerLevel = {100, 200, 400};
        // Load follows the change to the design data. Tests that add rows of their own call it
        // again for the same reason.
        data.Load();
        RegisterUiWidgetTypes();
        RegisterHudInfoTypes();
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        canvas = h.Engine().CreateScene("Hud")->CreateRoot("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // The hook captures this fixture and is static, so it has to go before the fixture does. The
    // base class is torn down last, in the reverse order of SetUp.
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        I18N::ResetStaticFields();
        CampaignFixture::TearDown();
    }
    UserInfoView* AddUserInfo() {
        engine::Node* node = canvas->CreateChild("UserInfo");
        // The view is inactive until its text, slider and list of change types are set, so it
        // wakes with all of them in place. The two frames afterwards let it fill them in before a
        // test reads them.
        node->SetActive(false);
        auto* view = node->AddComponent<UserInfoView>();
        view->UserDataCommandTypeEnums = {UserDataChangeTypeEnum::UserInfoChange};
        view->NameText = node->CreateChild("Name")->AddComponent<engine::Text>();
        view->ExpProgressSlider = node->CreateChild("Exp")->AddComponent<engine::Slider>();
        node->SetActive(true);
        h.StepFrames(2);
        return view;
    }

    testsupport::EngineHarness h;
    engine::Node* canvas = nullptr;
    std::vector<std::string> sounds;
};

TEST_F(HudInfoViewsTest, ThePlayerShowsNameAndExperienceAgainstTheLevelsEntry) {
    struct Case {
        int32_t level;
        int32_t exp;
        float progress;
    };
    // Level 1 needs 200, so 50 gives 0.25; level 2 needs 400, so 100 gives 0.25 as well. Level 0
    // with nothing gained is 0. Level 3 has no entry to divide by and shows a full bar whatever
    // the experience, here 10.
    for (const Case& c : {Case{1, 50, 0.25f}, Case{2, 100, 0.25f}, Case{0, 0, 0.0f}, Case{3, 10, 1.0f}}) {
        SCOPED_TRACE(c.level);
        Player(R"("nickname": "Rook", "exp": )" + std::to_string(c.exp));
        // The level is set on the new player before the view is created, because the view reads it
        // when it wakes.
        user->Level = c.level;
        UserInfoView* view = AddUserInfo();
        EXPECT_EQ(view->NameText->text, "Rook");
        EXPECT_FLOAT_EQ(view->ExpProgressSlider->Value(), c.progress) << "level 3 lies past the list: full";
        EXPECT_EQ(view->ModelView().Level, c.level);
        // Each case gets a new view, and the step lets the old one go before the next node of the
        // same name is made.
        view->GetEngine()->Destroy(view->GetNode());
        h.Step();
    }
}

TEST_F(HudInfoViewsTest, TheProvinceTitleShowsTheFocusedProvinceAndClicksWhenShown) {
    // The expected texts exist only in this language table. A view that printed the key itself
    // would show title_p2 and fail.
    testsupport::LoadLanguage({"title_p2=Province II\nname_p2=Highlands\n"});
    Json p2 = Province("p2", {"s4", "s5"}, Json());
    p2["title"] = "title_p2";
    data.Add("Province", p2);
    data.Load();
    // The focus is static state. It is set before the view wakes because nothing later in this
    // test announces a change of province.
    ProvinceModelView::FocusedSeasonIndex = 1;
    ProvinceModelView::FocusedProvinceIndex = 2;
    engine::Node* node = canvas->CreateChild("Title");
    node->SetActive(false);
    auto* view = node->AddComponent<ProvinceInfoView>();
    view->ProvinceNumberText = node->CreateChild("Number")->AddComponent<engine::Text>();
    view->ProvinceNameText = node->CreateChild("Name")->AddComponent<engine::Text>();
    node->SetActive(true);
    h.StepFrames(2);
    EXPECT_EQ(view->ProvinceNumberText->text, "Province II");
    EXPECT_EQ(view->ProvinceNameText->text, "Highlands");
    // Nobody pressed anything here: showing the title plays the click sound by itself, and exactly
    // once.
    EXPECT_EQ(sounds, std::vector<std::string>{"NormalButtonClick"});
}

TEST_F(HudInfoViewsTest, TheInstructionPagesOpenByNameAndCloseOnAPress) {
    testsupport::UiFixture ui(h);
    // Registering again after the UiFixture is built makes the lookups below independent of what
    // its construction does to the screen registry.
    RegisterHudInfoTypes();
    for (const auto& [name, type] :
         {std::pair{"OnlineTreasureGuide", "OnlineTreasureGuideView"}, std::pair{"WantedGuide", "WantedGuideView"}}) {
        SCOPED_TRACE(name);
        const ScreenEntry* entry = ScreenRegistry::Find(name);
        // This stops the test on a missing screen, since the entry is dereferenced in the lines
        // that follow.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->layer, UiLayerEnum::Popup);
        // The template is a single node with nothing but the page's view on it. Anchors from 0 to
        // 1 with a size delta of 0 stretch it over its whole parent, so a press does not have to
        // find a button.
        Json root = {{"name", name},
                     {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                     {"components", Json::array({{{"type", type}}})}};
        h.Content().Put(std::string(entry->path), Json{{"format", "template/1"}, {"root", root}}.dump());
        ui.Manager().ShowUi(name);
        // The screen opens over several frames, because its template is loaded first. The test
        // waits until it is on the stack, and the extra frames below let it settle before the
        // press.
        ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(name); }, 10));
        h.StepFrames(3);
        h.TapAt({900, 1800});
        h.StepFrames(2);
        EXPECT_FALSE(ui.Manager().CheckUiExistInStack(name));
    }
}

TEST_F(HudInfoViewsTest, TheLoginRewardEntryStaysUpToSixClaimedDaysAndGoesFromTheSeventh) {
    // The bundle manager keeps static state. It is reset here so that it starts from this
    // harness's content, and again at the end so that nothing of it reaches the next test.
    AssetBundleManager::ResetStaticFields();
    // The entry's template names no sprites, so an empty object will do as the atlas.
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put(LoginRewardHudView::EntryTemplatePath,
                    Json{{"format", "template/1"}, {"root", {{"name", "LoginEntry"}}}}.dump());
    engine::Node* root = canvas->CreateChild("DropList");
    // The list wakes only after the login reward view has been given its reference to it; the view
    // hands its loaded entry to this list.
    root->SetActive(false);
    auto* list = root->AddComponent<HudDropList>();
    list->MaxItemNumber = 4;
    list->Content = root->CreateChild("Content");
    auto* entry = canvas->CreateChild("LoginReward")->AddComponent<LoginRewardHudView>();
    entry->HudDropList = list;
    root->SetActive(true);
    h.Step();

    // Builds the body of a JSON object with six claimed days, "1": 1 up to "6": 1, which is the
    // last count at which the entry still stays.
    std::string days;
    for (int day = 1; day <= 6; ++day)
        days += std::string(days.empty() ? "" : ", ") + "\"" + std::to_string(day) + "\": 1";
    Player(R"("login_rewards": {)" + days + "}");
    // The first call starts loading the template and the second comes before it has arrived. If
    // the view did not remember the pending load, two entries would end up in the column, which
    // the child count of 1 below rules out.
    entry->RefreshView();
    entry->RefreshView();  // while the template loads
    h.StepFrames(3);
    ASSERT_NE(entry->Entry(), nullptr);
    EXPECT_EQ(list->Content->ChildCount(), 1u) << "loaded once";
    EXPECT_EQ(entry->Entry()->Parent(), list->Content.Get()) << "in the drop list";

    // The seventh day is added to the same player in place. A refresh alone must then take the
    // entry out of the list, drop the view's pointer to it and destroy the node; the two frames
    // leave time for the destruction.
    user->LoginRewardDictionary->insert_or_assign("7", 1);
    entry->RefreshView();
    h.StepFrames(2);
    EXPECT_EQ(entry->Entry(), nullptr);
    EXPECT_EQ(list->Content->ChildCount(), 0u) << "removed and destroyed";
    AssetBundleManager::ResetStaticFields();
}

TEST_F(HudInfoViewsTest, TheAllianceEntryIsLockedBelowItsCostAndOpensTheHallOrTheCreation) {
    testsupport::UiFixture ui(h);
    for (const char* screen : {"AllianceView", "AllianceCreateView"}) ui.AddScreenTemplate(screen);
    // The sound hook is set once more now that the UiFixture exists, so the sounds counted at the
    // end do not depend on what building it does to the hook.
    StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    data.Setting.Alliance = std::make_shared<::Alliance>();
    // The cost is a condition on the player's level: the level 5 of a default player does not meet
    // it, and level 10 does.
    data.Setting.Alliance->UnLockCost = std::make_shared<Cost>(Json::parse(R"([["b", ["p-level", 10, -1]]])"));
    data.Load();
    // Registering the HUD types also installs the jump target, a static callback through which
    // other screens can press the alliance entry without knowing it. The test clears it at the
    // end.
    RegisterHudTypes();
    EXPECT_TRUE(JumpTargets::AllianceButtonClick) << "the deep links reach the entry";
    std::vector<std::string> tips;
    // The subscription is kept in a variable for the length of the test, and its handler writes to
    // the local list of tips.
    auto tip =
        CommonNoticeTip::ShowNoticeTipAction.Subscribe([&](const std::string& text, bool) { tips.push_back(text); });
    testsupport::LoadLanguage({"ui_alliance_locked_info=Reach level 10\n"});

    // The entry sits in the Base layer of the UI canvas, which gives it the path the taps below
    // use.
    engine::Node* node = ui.Layer(UiLayerEnum::Base)->CreateChild("Alliance");
    node->SetActive(false);
    auto* entry = node->AddComponent<AllianceHudView>();
    node->AddComponent<engine::Image>();
    entry->AllianceButton = node->AddComponent<engine::Button>();
    entry->AllianceImage = node->CreateChild("Image")->AddComponent<engine::Image>();
    // The picture lies on top of the button and would catch the tap in its place if it took part
    // in raycasts.
    entry->AllianceImage->raycastTarget = false;
    entry->TitanEnergyView = node->CreateChild("Titan");
    auto* marks = node->CreateChild("Marks")->AddComponent<RedPointButton>();
    marks->RedPoint = marks->GetNode()->CreateChild("Red");
    marks->SpecialRedPoint = marks->GetNode()->CreateChild("Special");
    entry->AllianceRedPoint = marks;
    node->SetActive(true);

    Player();  // level 5
    // Both marks are switched on by hand first. A refresh of a locked entry has to switch them
    // off, which could not be seen if they had been off from the start.
    marks->ShowRedPointAndShowSpecial(true, true);
    entry->RefreshView();
    EXPECT_FALSE(entry->TitanEnergyView->ActiveSelf());
    EXPECT_FALSE(marks->RedPoint->ActiveSelf());
    EXPECT_FALSE(marks->SpecialRedPoint->ActiveSelf());
    // Below the required level the press ends in a notice with the localized reason, and no screen
    // opens.
    h.Tap("UiCanvas/Base/Alliance");
    h.StepFrames(3);
    EXPECT_EQ(tips, std::vector<std::string>{"Reach level 10"});
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("AllianceCreateView"));

    // Level 10 exactly is enough, so the bound is inclusive. The refresh brings back the titan
    // energy display that the lock had hidden.
    user->Level = 10;
    entry->RefreshView();
    EXPECT_TRUE(entry->TitanEnergyView->ActiveSelf());
    h.Tap("UiCanvas/Base/Alliance");
    h.StepFrames(3);
    EXPECT_TRUE(ui.Manager().CheckUiExistInStack("AllianceCreateView")) << "no alliance yet";
    // The creation screen is closed first so that the next press starts from a clear stack.
    ui.Manager().CloseUi("AllianceCreateView");
    h.StepFrames(2);

    // With an alliance id the same press leads to the hall. It goes through the jump target this
    // time, so both ways into the entry are covered.
    user->AllianceId = "a1";
    JumpTargets::AllianceButtonClick();
    h.StepFrames(3);
    ASSERT_TRUE(ui.Manager().CheckUiExistInStack("AllianceView"));
    // The hall is opened with a parameter naming the page to start on. The cast must succeed
    // before the page type can be read.
    auto hall = UiViewParam::ParamAs<AllianceViewIps>(ui.Screen("AllianceView")->LastParam);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->PageType, AllianceViewPageType::MembersPanel);
    // Three presses left only two sounds, which matches the two screens that opened.
    EXPECT_EQ(sounds, (std::vector<std::string>{"NormalButtonClick", "NormalButtonClick"}));
    JumpTargets::AllianceButtonClick = nullptr;
}

// A member of alliance a1 on day 2 of the server clock: a co-op map g1 fighting from 195000 to 205000 and a war
// fighting from 190000 to 250000, both at 200000.
class AllianceMarksTest : public HudInfoViewsTest {
protected:
    // In days of 86400 s, 200000 falls on day 2 and 100000 on day 1. The two constants are
    // therefore on different days, which is what the test of unseen days needs.
    static constexpr int64_t Now = 200000;
    static constexpr int64_t Yesterday = 100000;

    void SetUp() override {
        HudInfoViewsTest::SetUp();
        // The unlock cost holds two alternative groups: a titan star of at least 1, or a historic
        // member power of at least 500. Meeting either of them opens the map.
        data.Add("GVE", Json{{"id", "g1"},
                             {"name", "g1"},
                             {"active_type", "0"},
                             {"unlock_cost", R"([[["b", ["a-max_titan_star", 1, -1]]],
                                                [["b", ["a-historic_member_power", 500, -1]]]])"},
                             {"daily_fights_price", Json::array()},
                             {"chapter", Json::array()},
                             {"op_area", Json::array()}});
        data.Load();
        Player(R"("alliance_id": "a1")");
        UserDataUpdateManager::Time = Now;
        alliance = std::make_shared<AllianceData>("a1", Now, "p1");
        // One star meets the first alternative, so the map is unlocked for every test until one
        // takes the star away.
        alliance->MaxTitanStar = 1;
        // The moments are in ascending order: view from 190000, fight from 195000 to 205000, view
        // until 210000, next round at 300000. The current time of 200000 is in the middle of the
        // fight.
        GveData& map = alliance->GveData["g1"];
        map.ViewStartTime = 190000;
        map.FightStartTime = 195000;
        map.FightEndTime = 205000;
        map.ViewEndTime = 210000;
        map.NextTime = 300000;
        UserDataUpdateManager::AllianceInstance = alliance;

        engine::Node* node = canvas->CreateChild("Alliance");
        // Only the red-point widget is wired. The refresh has to work without the button, the
        // picture and the titan node, which these tests do not look at.
        entry = node->AddComponent<AllianceHudView>();
        marks = node->CreateChild("Marks")->AddComponent<RedPointButton>();
        marks->RedPoint = marks->GetNode()->CreateChild("Red");
        marks->SpecialRedPoint = marks->GetNode()->CreateChild("Special");
        entry->AllianceRedPoint = marks;
    }
    // The war setting points at a local of a test body, which is gone by now, so the pointer is
    // cleared before anything else is torn down.
    void TearDown() override {
        GdsManager::GdsAllianceWarSetting = nullptr;
        HudInfoViewsTest::TearDown();
    }
    // Writes to the engine's settings, where the entry keeps what the player has already seen.
    // Values are strings even when they stand for a time, so text that is no number has to be
    // dealt with on reading.
    static void Store(const std::string& key, const std::string& value) {
        engine::Engine::CurrentSettings()->SetString(key, value);
    }
    // The tasks are named t0, t1 and so on and are assigned by key, so calling this twice replaces
    // tasks and does not add up.
    void AcceptTasks(int count) {
        for (int i = 0; i < count; ++i)
            user->AllianceMissionData->DailyTasks->insert_or_assign("t" + std::to_string(i),
                                                                    ScheduledTaskStatus::Accepted);
    }
    // Refreshes first and then reads, so a test may change the data and compare at once. The pair
    // is the plain red point first and the special one second.
    std::pair<bool, bool> Marks() {
        entry->RefreshView();
        return {marks->RedPoint->ActiveSelf(), marks->SpecialRedPoint->ActiveSelf()};
    }

    std::shared_ptr<AllianceData> alliance;
    AllianceHudView* entry = nullptr;
    RedPointButton* marks = nullptr;
};

TEST_F(AllianceMarksTest, ACoopFightWithEnergyMarksTheEntrySpecialWhateverTheMissions) {
    user->NormalGveId = "g1";
    // Storing today as the time the tasks were last seen keeps the mark for an unseen day out of
    // the result, which leaves the co-op map as the only reason for a mark.
    Store("AllianceMissionTaskTime", std::to_string(Now));
    user->NormalGveEnergy = 2;
    EXPECT_EQ(Marks(), std::pair(false, true)) << "fighting with co-op energy, no mission open";
    AcceptTasks(1);
    EXPECT_EQ(Marks(), std::pair(false, true)) << "and with one";

    // Both reasons are taken away together, the accepted task and the energy. The fight itself is
    // still on, so a running fight without energy does not mark the entry.
    user->AllianceMissionData->DailyTasks->clear();
    user->NormalGveEnergy = 0;
    EXPECT_EQ(Marks(), std::pair(false, false)) << "no energy left, nothing open";
    // No star and a power of 499 miss both alternatives, the second by one point.
    alliance->MaxTitanStar = 0;
    alliance->HistoricMemberPower = 499;
    EXPECT_EQ(alliance->GetGveStatus(Now, "g1"), GveDataStatus::Lock) << "neither threshold reached";
    alliance->HistoricMemberPower = 500;
    EXPECT_EQ(alliance->GetGveStatus(Now, "g1"), GveDataStatus::Fighting) << "the power threshold alone unlocks";
    // The end of a phase already belongs to the next one: at 205000 the fight is over and
    // settlement has begun, and at 210000 the map is not open at all. An id without a map counts
    // as locked.
    EXPECT_EQ(alliance->GetGveStatus(205000, "g1"), GveDataStatus::Settlement);
    EXPECT_EQ(alliance->GetGveStatus(210000, "g1"), GveDataStatus::NotOpened);
    EXPECT_EQ(alliance->GetGveStatus(Now, "unknown"), GveDataStatus::Lock);
}

TEST_F(AllianceMarksTest, TheMissionNumberCountsAcceptedTasksAndAnUnseenDayOfTheActivity) {
    struct Case {
        const char* what;
        std::string storedTaskTime;
        int64_t activityStart, activityEnd;
        bool missionRecord;
        std::string activityMark;
        int32_t number;
    };
    // The two accepted tasks are the base of each number, and an unseen day of the activity adds
    // one. With the end at the current time the activity is already over, so yesterday's visit
    // gives 2 and not 3. A stored time read as 0 lies on day 0, which counts as unseen.
    const Case cases[] = {
        {"yesterday, in the activity", std::to_string(Yesterday), Now - 10, Now + 10, true, "", 3},
        {"seen today", std::to_string(Now), Now - 10, Now + 10, true, "", 2},
        {"yesterday, the activity over", std::to_string(Yesterday), Now - 20, Now, true, "", 2},
        {"a stored time that is no number reads 0", "300000x", Now - 10, Now + 10, true, "", 3},
        {"no mission record: the activity mark", std::to_string(Now), 0, 0, false, "", 3},
        {"no mission record, the activity page seen", std::to_string(Now), 0, 0, false, "1", 2},
    };
    // The tasks are accepted once before the loop, since the cases differ only in the stored
    // values and the mission record.
    AcceptTasks(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store("AllianceMissionTaskTime", c.storedTaskTime);
        Store("AllianceMissionActivityNew", c.activityMark);
        // The record is dropped at the start of each case so that none is left from the case
        // before. Without one, the stored activity mark decides: empty adds one, "1" adds nothing.
        alliance->AllianceMissionData = nullptr;
        if (c.missionRecord) {
            alliance->AllianceMissionData = std::make_shared<AllianceMissionData>();
            alliance->AllianceMissionData->StartTime = c.activityStart;
            alliance->AllianceMissionData->EndTime = c.activityEnd;
        }
        EXPECT_EQ(AllianceHudView::GetAllianceMissionNum(), c.number);
        // A mission number above zero shows as the special mark alone, never together with the
        // plain one here.
        EXPECT_EQ(Marks(), std::pair(false, true));
    }
    // The accepted tasks are still there; the empty alliance id is enough to make the number 0.
    user->AllianceId.clear();
    EXPECT_EQ(AllianceHudView::GetAllianceMissionNum(), 0) << "no alliance";
}

TEST_F(AllianceMarksTest, TheWarRedPointIsSpecialUntilTheSignedUpPlayerEntersTheBattlefield) {
    // The one scheduled war takes sign-ups from 150000, prepares from 160000, fights from 190000
    // and shows results from 250000 to 260000. The chest needs a score of 50.
    GdsAllianceWarSetting war(Json{{"id", "w"},
                                   {"name", "w"},
                                   {"chest_score", 50},
                                   {"max_battle_time", 100},
                                   {"show_count_down_time", 1},
                                   {"match_time", 1},
                                   {"final_set_team_duration", 1},
                                   {"unlock_cost", "[]"},
                                   {"energy_recharge_time", Json::array()},
                                   {"reward_score", "[1]"},
                                   {"unlock_cost_player", Json::array()},
                                   {"op_area", Json::array({"eu"})},
                                   {"schedule", Json::array({Json{{"apply_time_start", 150000},
                                                                  {"prepare_time_start", 160000},
                                                                  {"fight_time_start", 190000},
                                                                  {"result_time_start", 250000},
                                                                  {"result_time_end", 260000}}})}});
    GdsManager::GdsAllianceWarSetting = &war;
    // Today's visit is stored, so the missions add no special mark that could be taken for the
    // war's.
    Store("AllianceMissionTaskTime", std::to_string(Now));
    alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
    alliance->AllianceWarInfo->SignUpPlayerIds = std::vector<std::string>{"p1"};
    alliance->AllianceWarInfo->AllianceWarMatchState = AllianceWarMatchState::Target;
    alliance->AllianceWarSignUp = true;
    user->GvgEnergy = 1;

    struct Case {
        const char* what;
        std::string lastJoin;
        std::pair<bool, bool> marks;
    };
    // The war fights from 190000, so a last entry at 100 belongs to an earlier war and one at
    // 195000 to this one. Only the latter takes the special mark away; the plain red point stays.
    // "195000s" counts as 0, not as its leading digits. The case without a stored time must come
    // first, because the settings keep their value from one case to the next.
    for (const Case& c :
         {Case{"never entered", "", {true, true}}, Case{"entered in an earlier war", "100", {true, true}},
          Case{"a stored time that is no number reads 0", "195000s", {true, true}},
          Case{"entered during this war", "195000", {true, false}}}) {
        SCOPED_TRACE(c.what);
        // The key ends in the player's id, so two players on one device do not share the time.
        if (!c.lastJoin.empty()) Store("LastIntoGvgBattleFieldTime" + user->Id, c.lastJoin);
        EXPECT_EQ(Marks(), c.marks);
    }
    user->GvgEnergy = 0;
    EXPECT_EQ(Marks(), std::pair(false, false)) << "no war energy: no red point";
    // The energy is given back together with the change of state, so the missing opponent alone
    // explains why no mark shows.
    alliance->AllianceWarInfo->AllianceWarMatchState = AllianceWarMatchState::NoTarget;
    user->GvgEnergy = 1;
    EXPECT_EQ(Marks(), std::pair(false, false)) << "a bye";

    // The score equals the chest's 50, which is enough, yet a part in the war is needed as well.
    // The match state remains NoTarget through the chest steps, so the red point that appears can
    // only be the chest's.
    alliance->AllianceWarInfo->TreasureScore = 50;
    EXPECT_EQ(Marks(), std::pair(false, false)) << "no part in the war: no chest";
    alliance->AllianceWarInfo->TreasureDegree = 1;
    EXPECT_EQ(Marks(), std::pair(true, false)) << "the chest can be collected";
    alliance->AllianceWarInfo->TreasureIsClaim = true;
    EXPECT_EQ(Marks(), std::pair(false, false));

    // The time moves back into the sign-up phase, from 150000 to 160000. At 155000 the status is
    // SignUp with 160000 - 155000 = 5000 s left. The chest was claimed above, so the mark comes
    // from the missing sign-up.
    alliance->AllianceWarInfo->SignUpPlayerIds->clear();
    UserDataUpdateManager::Time = 155000;
    EXPECT_EQ(Marks(), std::pair(true, false)) << "sign-up open and the player not signed up";
    EXPECT_EQ(alliance->GetAllianceWarStatus(155000), std::pair(AllianceWarStatus::SignUp, 5000));
}

}  // namespace
