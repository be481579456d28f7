// The HUD screen over a player on the engine harness: the store and arena gates, the quest entry's point, the
// bag point, the login-reward version bound, the maintenance countdown and tip, the notification prompt after
// the first-day reward, and the fixed order of the later features' entry slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "features/alliance/chat/ChatData.h"
#include "features/hud/HudView.h"
#include "features/hud/LoginRewardHudView.h"
#include "features/invites/InviteRedPointManager.h"
#include "features/profile/PlayerInfoModelView.h"
#include "features/welfare/loginreward/LoginRewardView.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/RedPointButton.h"
#include "net/ChatInfo.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/Layout.h"
#include "platform/native/AndroidHelper.h"
#include "player/UserData.h"
#include "player/records/OfferRecords.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/DialogueTypes.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/JumpTargets.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace hud_screen_test {

namespace {

using dialoguetest::Json;
using dialoguetest::Node;
using dialoguetest::Ref;

constexpr int64_t Now = 100000;

// A red-point button node: its dot "Dot", count "Num", caption "Name" and its own background image.
Json RedPoint(const std::string& name) {
    return Node(name,
                Json::array({{{"type", "RedPointButton"},
                              {"fields",
                               {{"RedPoint", Ref(name + "/Dot")},
                                {"Num", Ref(name + "/Num#engine::Text")},
                                {"Bg", Ref(name + "#engine::Image")},
                                {"Name", Ref(name + "/Name#engine::Text")}}}},
                             {{"type", "engine::Image"}}}),
                Json::array({Node("Dot"), dialoguetest::Text("Num"), dialoguetest::Text("Name")}));
}

std::string HudTemplate() {
    Json fields = {{"QuestsButton", Ref("Quest#engine::Button")},
                   {"QuestRedPointButton", Ref("QuestRed#RedPointButton")},
                   {"HeroRedPointButton", Ref("HeroRed#RedPointButton")},
                   {"StoreRedPointButton", Ref("StoreRed#RedPointButton")},
                   {"HudDropList", Ref("DropList#HudDropList")},
                   {"LoginRewardHudView", Ref("LoginReward#LoginRewardHudView")},
                   {"BagRedPointButton", Ref("BagRed#RedPointButton")},
                   {"PvpBtn", Ref("Pvp#RedPointButton")},
                   {"MallHideRoot", Ref("MallRoot")},
                   {"MallBehindLayoutGroup", Ref("Column#engine::VerticalLayoutGroup")},
                   {"QuestHideRoot", Ref("QuestRoot")},
                   {"MainteinanceCountDownBtn", Ref("Maintenance#engine::Button")},
                   {"MainteinanceCountDownText", Ref("Maintenance/Time#ShowTimeText")},
                   {"ChatHudView", Ref("Chat#ChatHudView")},
                   {"InviteButton", Ref("Invite#engine::Button")},
                   {"InviteRedButton", Ref("Invite/Red")},
                   {"PlayerInfoButton", Ref("PlayerInfo#engine::Button")}};
    Json invite = dialoguetest::Button("Invite", {300, 300});
    invite["children"].push_back(Node("Red"));
    Json pvp = RedPoint("Pvp");
    pvp["components"].push_back({{"type", "engine::Button"}});
    pvp["components"][0]["fields"]["Btn"] = Ref("Pvp#engine::Button");
    pvp["components"][0]["fields"]["SpecialRedPoint"] = Ref("Pvp/Special");
    pvp["children"].push_back(Node("Special"));
    // The chat strip: its waiting node until the chat mirror has messages, else its lines.
    Json chat = Node("Chat",
                     Json::array({{{"type", "ChatHudView"},
                                   {"fields",
                                    {{"ChatPanel", Ref("Chat/Panel")},
                                     {"ChatPanelContent", Ref("Chat/Panel/Content")},
                                     {"WaitPanel", Ref("Chat/Wait")}}}}}),
                     Json::array({Node("Panel", Json::array(), Json::array({Node("Content")})), Node("Wait")}));
    pvp["rect"]["anchoredPosition"] = {-300, 0};
    Json maintenance = dialoguetest::Button("Maintenance", {300, -300});
    maintenance["children"].push_back(
        Node("Time", Json::array({{{"type", "engine::Text"}}, {{"type", "ShowTimeText"}}})));
    return dialoguetest::TemplateText(
        "Hud", "HudView", fields,
        Json::array({dialoguetest::Button("Quest", {0, 300}), RedPoint("QuestRed"), RedPoint("HeroRed"),
                     RedPoint("StoreRed"), RedPoint("BagRed"), pvp,
                     Node("DropList",
                          Json::array({{{"type", "HudDropList"}, {"fields", {{"Content", Ref("DropList/Content")}}}}}),
                          Json::array({Node("Content")})),
                     Node("LoginReward", Json::array({{{"type", "LoginRewardHudView"},
                                                       {"fields", {{"HudDropList", Ref("DropList#HudDropList")}}}}})),
                     Node("MallRoot"), Node("Column", Json::array({{{"type", "engine::VerticalLayoutGroup"}}})),
                     Node("QuestRoot"), maintenance, chat, invite,
                     dialoguetest::Button("PlayerInfo", {-300, 300})}));
}

Json SignZero(const std::string& version) {
    return Json{{"id", "0"},
                {"name", "0"},
                {"start_time", 0},
                {"duration", 0},
                {"final_time", 0},
                {"is_newbie_sign", false},
                {"player_requirements", Json::array()},
                {"daily_rewards", Json::array()},
                {"import_rewards_index", Json::array()},
                {"accumulate_rewards", Json::object()},
                {"export_oldest_version", version}};
}

Json IconStyle(int32_t buttonType, const std::string& key, bool judge, Json timed = Json::array()) {
    return Json{{"button_type", buttonType},
                {"default_icon", "Icons/" + key},
                {"default_key", key},
                {"judge", judge},
                {"time_control_icon_list", std::move(timed)}};
}

class HudScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterUiDialogueTypes();
        RegisterHudTypes();
        ResetAll();
        testsupport::LoadLanguage(
            {"ui_pvp_locked_info=Arena locked\nserver_maintenance_countdown_info={0} min\n"
             "server_maintenance_start_anytime=Any time\nhero_xmas=hero_xmas\nhero_north=hero_north\n"
             "quest_north=quest_north\nhero_default=hero_default\nquest_default=quest_default\n"});
        Json shard = testsupport::ItemRow("shard");
        shard["type"] = "4";  // lucky loot
        shard["display_type"] = "2";
        shard["lucky_cost_num"] = 5;
        shard["max_num"] = 999;
        data.Add("Item", shard);
        data.Load();
        user = UserData::GetUserDataFromJson(
            R"({"id": "p1", "level": 5, "update_time": 1000, "items": {"shard": {"id": "shard", "num": 5}}})");
        UserDataUpdateManager::UserDataInstance = user;
        UserDataUpdateManager::Time = Now;
        h.Content().Put(std::string(ScreenRegistry::Find("Hud")->path), HudTemplate());
        for (const char* screen : {"PveListView", "ArenaListView", "OpenNotificationView"})
            ui.AddScreenTemplate(screen);
        CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });
        h.Step();
    }
    void TearDown() override {
        ResetAll();
        StartupHooks::Clear();
        I18N::ResetStaticFields();
        platform::AndroidHelper::Reset();
    }
    void ResetAll() {
        HudView::ResetStaticFields();
        HudView::Slots = {};
        HudView::PveRedPointUpdate = nullptr;
        HudView::PveRedPointShown = nullptr;
        HudView::PveRedPointClear = nullptr;
        InviteRedPointManager::ResetStaticFields();
        LoginRewardView::ResetStaticFields();
        ChatData::ResetStaticFields();
        CommonNoticeTip::ShowNoticeTipAction.Clear();
        ForcePopUpManager::CancelPopupAction.Clear();
        VersionCheckLoadingItem::ResetStaticFields();
        ConnectLoadingItem::SetServerMaintenanceStartTime(0);
        ConnectLoadingItem::SetServerMaintenanceEndTime(0);
        UserData::ResetStaticFields();
        UserDataUpdateManager::ResetStaticFields();
    }
    HudView* OpenHud() {
        VersionCheckLoadingItem::IsLatest = true;
        ui.Manager().ShowUi("Hud");
        h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("Hud"); }, 10);
        h.StepFrames(2);
        engine::Node* node = ui.Layer(UiLayerEnum::Base)->Find("Hud");
        return node ? node->GetComponent<HudView>() : nullptr;
    }
    bool Active(HudView* hud, const char* path) { return hud->GetNode()->Find(path)->ActiveSelf(); }
    bool Opened(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }

    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::string> tips;
};

TEST_F(HudScreenTest, TheStoreEntryFollowsTheMallAndTheClosedArenaStaysVisibleButLocked) {
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    auto* column = hud->GetNode()->Find("Column")->GetComponent<engine::VerticalLayoutGroup>();
    struct Case {
        bool mallOpen;
        int32_t top;
    };
    for (const Case& c : {Case{false, -15}, Case{true, 90}, Case{false, -15}}) {
        hud->ModelView().MallOpen = c.mallOpen;
        hud->Refresh();
        EXPECT_EQ(Active(hud, "MallRoot"), c.mallOpen);
        EXPECT_EQ(column->padding.top, c.top) << c.mallOpen;
    }

    auto* pvpImage = hud->GetNode()->Find("Pvp")->GetComponent<engine::Image>();
    auto material = [pvpImage] { return pvpImage->material ? pvpImage->material->name : "none"; };
    hud->ModelView().ArenaOpen = false;
    hud->Refresh();
    h.StepFrames(3);
    EXPECT_TRUE(Active(hud, "Pvp"));
    EXPECT_EQ(material(), "UiGray");
    h.Tap("UiCanvas/Base/Hud/Pvp");
    h.StepFrames(3);
    EXPECT_EQ(tips, std::vector<std::string>{"Arena locked"});
    EXPECT_FALSE(Opened("ArenaListView"));

    hud->ModelView().ArenaOpen = true;
    hud->Refresh();
    EXPECT_EQ(material(), "none");
    h.Tap("UiCanvas/Base/Hud/Pvp");
    EXPECT_TRUE(h.RunUntil([&] { return Opened("ArenaListView"); }, 10));
    EXPECT_EQ(tips.size(), 1u);
}

TEST_F(HudScreenTest, TheArenaPointTakesTheRankedRewardAndTheNewRecords) {
    testsupport::PlayerDesignData rows;
    rows.Add("RankingArena", testsupport::PlayerDesignData::RankingArenaRow("ra", {}));
    rows.Load();
    // The player's data time is 1000; the ranked season is viewed from 900 to 1100.
    struct Case {
        const char* name;
        int64_t fightStart, fightEnd;
        int32_t fightTimes;
        int32_t missionStatus;  // of the arena mission's one task
        int32_t openType;       // the ranked arena's function configuration entry
        const char* newRecordArena;
        bool dot, special;
    };
    const Case cases[] = {
        {"nothing to do", 800, 950, 0, 3, 1, "", false, false},
        {"a reward after the fights", 800, 950, 0, 1, 1, "", true, false},
        {"a reward while fighting without fights left", 950, 1050, 0, 1, 1, "", true, false},
        {"fights left hide the plain dot behind the mark", 950, 1050, 2, 1, 1, "", false, true},
        {"a ranked arena closed by configuration", 800, 950, 0, 1, 2, "", false, false},
        {"a new junior arena record", 800, 950, 0, 3, 1, "0_a", true, false},
        {"a new tournament record", 800, 950, 0, 3, 1, "3_t", true, false},
        {"a new senior record is not counted", 800, 950, 0, 3, 1, "1_s", false, false},
    };
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const Case& c : cases) {
        Json player = {{"id", "p1"},
                       {"level", 5},
                       {"update_time", 1000},
                       {"rank_arena_fight_times", c.fightTimes},
                       {"active_tasks", {{"at1", {{"id", "at1"}, {"tasks", {{"m1", c.missionStatus}}}}}}}};
        if (*c.newRecordArena)
            player["arena_records"] = {{"r1", {{"id", "r1"}, {"arena_id", c.newRecordArena}, {"flag", -1}}}};
        auto ranked = UserData::GetUserDataFromJson(player.dump());
        ranked->FunctionConfig = Dict<GdsEnumOpenType>{};
        ranked->FunctionConfig->insert_or_assign("18", static_cast<GdsEnumOpenType>(c.openType));
        ranked->RankArenaId = "ra";
        ranked->RankArenaViewStartTime = 900;
        ranked->RankArenaViewEndTime = 1100;
        ranked->RankArenaFightStartTime = c.fightStart;
        ranked->RankArenaFightEndTime = c.fightEnd;
        UserDataUpdateManager::UserDataInstance = ranked;
        hud->Refresh();
        EXPECT_EQ(Active(hud, "Pvp/Dot"), c.dot) << c.name;
        EXPECT_EQ(Active(hud, "Pvp/Special"), c.special) << c.name;
    }
}

TEST_F(HudScreenTest, ANewChatMessageRefreshesTheHudWhileItIsOpen) {
    auto chat = std::make_shared<ChatData>();
    chat->ResetChannels();
    UserDataUpdateManager::ChatDataInstance = chat;
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->Refresh();
    EXPECT_TRUE(Active(hud, "Chat/Wait"));
    EXPECT_FALSE(Active(hud, "Chat/Panel/Content"));

    // The first page of messages arrives: the HUD's refresh shows the strip's lines instead of the wait.
    chat->GetMessage = true;
    chat->AddMessage(ChatInfo::FromJson(nlohmann::ordered_json{{"id", "1"}, {"content", "hi"}, {"channel_type", "2"}}));
    EXPECT_FALSE(Active(hud, "Chat/Wait"));
    EXPECT_TRUE(Active(hud, "Chat/Panel/Content"));

    // A hidden HUD no longer listens.
    hud->GetNode()->SetActive(false);
    EXPECT_TRUE(ChatData::OnAddAllianceMessage.Empty());
}

TEST_F(HudScreenTest, TheQuestEntryClearsItsPointAtOnceAndOpensTheHub) {
    bool shown = true;
    int updates = 0;
    HudView::PveRedPointUpdate = [&] { ++updates; };
    HudView::PveRedPointShown = [&] { return shown; };
    HudView::PveRedPointClear = [&] { shown = false; };
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->Refresh();
    EXPECT_GE(updates, 1);
    EXPECT_TRUE(Active(hud, "QuestRed/Dot"));
    EXPECT_FALSE(Active(hud, "QuestRed/Num"));  // a plain point, no count
    const int updatesBefore = updates;
    h.Tap("UiCanvas/Base/Hud/Quest");
    h.Step();
    // Cleared by the tap itself, not by a later update of the hub's point.
    EXPECT_FALSE(Active(hud, "QuestRed/Dot"));
    EXPECT_EQ(updates, updatesBefore);
    EXPECT_TRUE(h.RunUntil([&] { return Opened("PveListView"); }, 10));

    // A deep link presses the same entry of the open HUD.
    shown = true;
    ui.Manager().CloseUi("PveListView");
    h.StepFrames(2);
    ASSERT_FALSE(Opened("PveListView"));
    JumpTargets::CityQuestButtonClick(hud->GetNode());
    EXPECT_FALSE(shown);
    EXPECT_TRUE(h.RunUntil([&] { return Opened("PveListView"); }, 10));
}

TEST_F(HudScreenTest, TheStoreBadgeAddsTheGemDealsAndARunningCyclePackageDiscount) {
    HudView::Slots.GemDealRedPointNumber = [] { return 2; };
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    auto* store = hud->GetNode()->Find("StoreRed")->GetComponent<RedPointButton>();
    struct Case {
        bool discount;
        int64_t end;
        int32_t count;
    };
    for (const Case& c : {Case{false, 0, 2}, Case{true, Now + 1, 3}, Case{true, Now, 2}}) {
        user->CyclePackageDiscount = nullptr;
        if (c.discount) {
            user->CyclePackageDiscount = std::make_shared<CycleDiscount>();
            user->CyclePackageDiscount->EndTime = c.end;
        }
        hud->Refresh();
        EXPECT_EQ(store->Number, c.count) << c.end;
    }
}

TEST_F(HudScreenTest, AUsableFragmentWithoutNewItemsShowsAPlainBagPoint) {
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->Refresh();
    EXPECT_TRUE(Active(hud, "BagRed/Dot"));
    EXPECT_FALSE(Active(hud, "BagRed/Num"));
    user->ItemDictionary->at("shard")->itemNum = 4;  // below the lucky draw's cost
    hud->Refresh();
    EXPECT_FALSE(Active(hud, "BagRed/Dot"));
}

TEST_F(HudScreenTest, TheLoginRewardBoundIsTheSignInVersionWithoutDots) {
    struct Case {
        const char* version;
        int32_t bound;
    };
    for (const Case& c : {Case{"1.2.3", 123}, Case{"", 0}, Case{"10.0", 100}, Case{"1.2b", 0}}) {
        testsupport::PlayerDesignData rows;
        rows.Add("Sign", SignZero(c.version));
        rows.Load();
        EXPECT_EQ(HudView::LoginRewardVersionBound(), c.bound) << c.version;
    }
}

TEST_F(HudScreenTest, TheLoginRewardEntryIsRefreshedOnlyForPlayersRegisteredBelowTheBound) {
    h.Content().Put(LoginRewardHudView::EntryTemplatePath,
                    dialoguetest::TemplateText("Entry", "engine::Image", Json::object(), Json::array()));
    struct Case {
        const char* version;
        int32_t registered;
        bool entry;
    };
    // The entry, once made, stays: the case that makes it comes last.
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const Case& c : {Case{"", 0, false}, Case{"1.2.3", 123, false}, Case{"1.2.3", 122, true}}) {
        testsupport::PlayerDesignData rows;
        rows.Add("Sign", SignZero(c.version));
        rows.Load();
        user->RegisterClientVersion = c.registered;
        hud->Refresh();
        h.StepFrames(3);
        EXPECT_EQ(hud->LoginRewardHudView->Entry() != nullptr, c.entry) << c.version << " " << c.registered;
    }
}

TEST_F(HudScreenTest, TheEventIconsFollowTheKingdomsAreaAndTheTimedWindows) {
    const Json timed =
        Json::array({{{"icon", "Icons/xmas"}, {"key", "hero_xmas"}, {"start", Now - 10}, {"end", Now + 10}}});
    struct Case {
        const char* kingdomArea;
        int64_t time;
        const char* heroCaption;
        const char* questCaption;
    };
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    for (const Case& c :
         {Case{"north", Now, "hero_xmas", "quest_north"}, Case{"north", Now + 10, "hero_north", "quest_north"},
          Case{"west", Now, "hero_default", "quest_default"}}) {
        testsupport::PlayerDesignData rows;
        rows.Add("HudSetting", {{"id", "1"},
                                {"name", "1"},
                                {"event_icon_setting", Json::array({IconStyle(1, "hero_default", false, timed),
                                                                    IconStyle(0, "quest_default", false)})},
                                {"op_area", Json::array({"south"})}});
        rows.Add("HudSetting", {{"id", "2"},
                                {"name", "2"},
                                {"event_icon_setting", Json::array({IconStyle(1, "hero_north", true, timed),
                                                                    IconStyle(0, "quest_north", true)})},
                                {"op_area", Json::array({"north"})}});
        Json kingdom = testsupport::PlayerDesignData::KingdomRow("kN", 0, 1);
        kingdom["op_area"] = c.kingdomArea;
        rows.Add("Kingdom", kingdom);
        rows.Load();
        user->KingdomId = "kN";
        UserDataUpdateManager::Time = c.time;
        hud->RefreshEventIcon();
        auto caption = [hud](const char* path) {
            return hud->GetNode()->Find(path)->GetComponent<engine::Text>()->text;
        };
        EXPECT_EQ(caption("HeroRed/Name"), c.heroCaption) << c.kingdomArea << " " << c.time;
        EXPECT_EQ(caption("QuestRed/Name"), c.questCaption) << c.kingdomArea << " " << c.time;
    }
}

TEST_F(HudScreenTest, TheMaintenanceCountsDownToZeroAndGoesAfterItsEnd) {
    ConnectLoadingItem::SetServerMaintenanceStartTime(Now + 90);
    ConnectLoadingItem::SetServerMaintenanceEndTime(Now + 600);
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    hud->Refresh();
    EXPECT_TRUE(hud->ShowMaintenance());
    EXPECT_TRUE(Active(hud, "Maintenance"));
    EXPECT_EQ(HudView::MaintenanceTipText(Now), "2 min");
    EXPECT_EQ(HudView::MaintenanceTipText(Now + 30), "1 min");

    auto* time = hud->GetNode()->Find("Maintenance/Time")->GetComponent<ShowTimeText>();
    UserDataUpdateManager::Time = Now + 120;  // 30 s after the start
    h.Step();
    EXPECT_EQ(time->Seconds(), 0);
    EXPECT_TRUE(Active(hud, "Maintenance"));
    EXPECT_EQ(HudView::MaintenanceTipText(Now + 120), "Any time");

    UserDataUpdateManager::Time = Now + 601;
    h.Step();
    EXPECT_FALSE(Active(hud, "Maintenance"));
    EXPECT_FALSE(hud->ShowMaintenance());
    EXPECT_EQ(HudView::MaintenanceTipText(Now + 601), "");
    // A refresh without a future start keeps it hidden.
    hud->Refresh();
    EXPECT_FALSE(Active(hud, "Maintenance"));
}

TEST_F(HudScreenTest, TheFirstDayRewardPromptsForNotificationsOnlyWhenTheStateIsEmpty) {
    int cancels = 0;
    ForcePopUpManager::CancelPopupAction.Add([&] { ++cancels; });
    ASSERT_NE(OpenHud(), nullptr);

    platform::AndroidHelper::SetAnswer("getNotificationSettingState", "1");
    LoginRewardView::FirstRewardCollect.Invoke();
    h.StepFrames(5);
    EXPECT_EQ(cancels, 0);
    EXPECT_FALSE(Opened("OpenNotificationView"));

    platform::AndroidHelper::SetAnswer("getNotificationSettingState", "");
    LoginRewardView::FirstRewardCollect.Invoke();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(Opened("OpenNotificationView"));  // one frame later
    EXPECT_TRUE(h.RunUntil([&] { return Opened("OpenNotificationView"); }, 10));
}

TEST_F(HudScreenTest, TheLaterFeaturesEntriesRefreshInTheirFixedOrder) {
    std::vector<std::string> calls;
    auto record = [&calls](const char* name) { return [&calls, name](HudView&) { calls.push_back(name); }; };
    HudView::Slots.GemDealHudEntryShow = record("GemDeal");
    HudView::Slots.GuideMissionHudView = record("GuideTask");
    HudView::Slots.WelfareHudView = record("Welfare");
    HudView::Slots.EventEntryHudView = record("EventEntries");
    // An empty slot is skipped.
    HudView::Slots.ChoicePackageHudView = record("ChoicePackage");
    HudView::Slots.OnlineBoxStartCollect = record("OnlineBoxStart");
    HudView::Slots.OnlineBoxHudEntries = [&calls](HudView&, const engine::Template&) {
        calls.push_back("OnlineBoxEntries");
    };
    h.Content().Put(HudView::OnlineTreasureEntryPath,
                    dialoguetest::TemplateText("Entry", "RedPointButton", Json::object(), Json::array()));
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    calls.clear();
    hud->Refresh();
    EXPECT_EQ(calls, (std::vector<std::string>{"GemDeal", "GuideTask", "Welfare", "EventEntries", "ChoicePackage",
                                               "OnlineBoxStart", "OnlineBoxEntries"}));
}

TEST_F(HudScreenTest, TheInvitationPointFollowsEitherLadderFlagOnceTheButtonIsShown) {
    HudView* hud = OpenHud();
    ASSERT_NE(hud, nullptr);
    InviteRedPointManager::CanShowInviteRewardRedPoint = true;
    InviteRedPointManager::RedPointStateEvent.Invoke();
    EXPECT_FALSE(hud->ModelView().InviteOpen) << "no campaign row: no button";
    EXPECT_FALSE(Active(hud, "Invite/Red"));

    data.Add("FriendInvite", Json{{"id", "c1"},
                                  {"name", "c1"},
                                  {"invitor_requirments", Json::array()},
                                  {"ab_group", ""},
                                  {"invitor_rewards", Json::array()}});
    data.Load();
    ModelViewBase::ForcePostDataChangeEvent.Invoke();
    h.StepFrames(2);
    ASSERT_TRUE(hud->ModelView().InviteOpen);
    struct Case {
        bool inviter, friendFlag, shown;
    };
    for (const Case& c : {Case{true, false, true}, Case{false, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.inviter) + std::to_string(c.friendFlag));
        InviteRedPointManager::CanShowInviteRewardRedPoint = c.inviter;
        InviteRedPointManager::CanShowFriendRewardRedPoint = c.friendFlag;
        InviteRedPointManager::RedPointStateEvent.Invoke();
        EXPECT_EQ(Active(hud, "Invite/Red"), c.shown);
    }
}

TEST_F(HudScreenTest, ThePlayerButtonOpensTheProfileOnItsInformationTab) {
    ui.AddScreenTemplate("PlayerInfoView");
    ASSERT_NE(OpenHud(), nullptr);
    h.Tap("UiCanvas/Base/Hud/PlayerInfo");
    ASSERT_TRUE(h.RunUntil([&] { return Opened("PlayerInfoView"); }, 10));
    const auto param = UiViewParam::ParamAs<PlayerInfoViewParam>(ui.Screen("PlayerInfoView")->LastParam);
    ASSERT_TRUE(param);
    EXPECT_EQ(param->OpenPageType, PlayerInfoModelView::TabType::PlayerInformationDisplay);
    EXPECT_FALSE(param->ClickBindingAccountBtnRightNow);
}

}  // namespace

}  // namespace hud_screen_test
