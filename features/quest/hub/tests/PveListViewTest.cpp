// The PVE hub screen "PveListView" on the engine harness: its template built in code (the fixed entries at
// their own places, the banner holders, the list content), the dynamic entry, challenge-event banner and
// special quest banner templates in the content store, design rows and a player built in the test, and the
// screens it opens on recording screens. The server clock and the engine clock move together.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/events/EventCommands.h"
#include "features/events/spseason/SpQuestSetView.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/hub/PveChallengeEventItemView.h"
#include "features/quest/hub/PveDynamicEntry.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListModelViews.h"
#include "features/quest/hub/PveListView.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/pool/ObjectPool.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/JumpTargets.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EventTowerViewIps.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace pve_list_view_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Seconds of server time. At 1500 a set or record running from 1000 to 2000 is open, sp_senior
// (until 1400) is over, and what ends at kNow + 3 is three Pass seconds away.
constexpr int64_t kNow = 1500;
// Tap puts this in front of its path because the harness taps by the full path from the canvas,
// while At and the helpers on it take the same path from the hub's own node.
constexpr const char* kHub = "UiCanvas/Normal/PveListView/";
// SetUp gives each of these a recording template and Tap closes those still showing. A further
// screen that a hub tap can open has to be listed here, or it gets no template and is not closed
// before the next tap.
const char* const kScreens[] = {"QuestListView",  "TrainTowerDetailView", "HistoryView",        "WorldBossView",
                                "EventTowerView", "QuestStageListView",   "ChallengeEventView", "Drama"};

// The path starts below the template's root, whose own name is left out. With "#Type" it points at
// a component on that node; without it, at the node itself, as "End" does for EndTip.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Type(const std::string& type, Json fields = Json::object()) { return {{"type", type}, {"fields", fields}}; }
// A node of 100 by 60 at `at` from its parent's centre.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0}) {
    return {{"name", name},
            {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {100, 60}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
Json TextNode(const std::string& name) { return Node(name, Json::array({Type("engine::Text")})); }
Json ButtonNode(const std::string& name, std::pair<float, float> at) {
    return Node(name, Json::array({Type("engine::Image"), Type("engine::Button")}), Json::array(), at);
}
std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// A fixed entry at its own place: its root is the tappable image; texts, marks and the countdown are children.
Json Entry(const std::string& name, PveListItemEnum kind, std::pair<float, float> at) {
    const std::string p = "Content/" + name;
    // The kind goes into the template as its number, since a template is plain JSON text.
    Json fields = {{"Type", static_cast<int>(kind)},
                   {"ItemButton", Ref(p + "#engine::Button")},
                   {"ProgressText", Ref(p + "/Progress#engine::Text")},
                   {"LockedText", Ref(p + "/Locked#engine::Text")},
                   {"LeftTimeInfoText", Ref(p + "/Info#engine::Text")},
                   {"WorldBossRankText", Ref(p + "/Rank/Text#engine::Text")},
                   {"WorldBossServerLockedText", Ref(p + "/Server#engine::Text")},
                   {"EventGoingMark", Ref(p + "/Going")},
                   {"RedPointObject", Ref(p + "/Red")},
                   {"BannerImg", Ref(p + "/Banner#engine::Image")},
                   {"LeftTime", Ref(p + "/Time/Left#ShowTimeText")}};
    // Image and button share the root node, so a tap on the entry's own path reaches the button,
    // and Grey on that path reads the same image.
    return Node(
        name, Json::array({Type("engine::Image"), Type("engine::Button"), Type("PveListItemView", fields)}),
        Json::array({TextNode("Progress"), TextNode("Locked"), TextNode("Info"),
                     Node("Rank", Json::array(), Json::array({TextNode("Text")})), TextNode("Server"), Node("Going"),
                     Node("Red"), Node("Banner", Json::array({Type("engine::Image")})),
                     Node("Time", Json::array(),
                          Json::array({Node("Left", Json::array({Type("engine::Text"), Type("ShowTimeText")}))}))}),
        at);
}

// The root is stretched over its parent. The tappable entries sit 200 apart and are 100 wide, so
// no tap can land on a neighbour.
std::string HubTemplate() {
    Json fields = {{"WorldBossObject", Ref("Content/WorldBoss")},
                   {"ScrollContent", Ref("Content")},
                   {"PveBannerContent", Ref("Banners")},
                   {"SpQuestTopBanner", Ref("SpBanner")},
                   {"Quest", Ref("Content/Quest")},
                   {"DailyQuest", Ref("Content/Daily")}};
    // Seven children, a number the dynamic entry test counts on (4 + 7 nodes). WorldBoss is the
    // sixth of them, neither first nor last, so finding it at either end proves that the screen
    // moved it.
    Json content = Node("Content", Json::array(),
                        Json::array({Entry("Quest", PveListItemEnum::Quest, {-400, 800}), Node("Daily"),
                                     Node("Challenge"), Entry("TrainTower", PveListItemEnum::TrailTower, {-200, 800}),
                                     Entry("History", PveListItemEnum::History, {0, 800}),
                                     Entry("WorldBoss", PveListItemEnum::WorldBoss, {200, 800}),
                                     Entry("EventTower", PveListItemEnum::EventTower, {400, 800})}));
    Json root = {{"name", "PveListView"},
                 {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                 {"components", Json::array({Type("PveListView", fields)})},
                 {"children", Json::array({content, Node("Banners", Json::array(), Json::array(), {0, 500}),
                                           Node("SpBanner", Json::array(), Json::array(), {0, -700})})}};
    return TemplateOf(std::move(root));
}

// A quest set's entry whose button sits at `at`, apart from the other sets' buttons.
std::string DynamicTemplate(const std::string& name, std::pair<float, float> at) {
    // The button is a child of its own here, unlike in the fixed entries, so tests tap
    // "<entry>/Button".
    Json fields = {{"ProgressText", Ref("Progress#engine::Text")},
                   {"CountDownTime", Ref("Time#ShowTimeText")},
                   {"QuestButton", Ref("Button#engine::Button")}};
    return TemplateOf(
        Node(name, Json::array({Type("PveDynamicEntry", fields)}),
             Json::array({TextNode("Progress"), Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")})),
                          ButtonNode("Button", at)})));
}

// A cost met from the player level on.
Json LevelCost(int32_t level) { return Json::array({Json::array({"b", Json::array({"p-level", level, -1})})}); }

// Without areas and requirement the event is open to players of any area and level. All rows name
// the same banner template, so one Fail or Hold of "Pve/Banner" covers whichever event is picked.
Json ChallengeEventRow(const std::string& id, Json areas = Json::array(), Json requirement = Json::array()) {
    return {{"id", id},
            {"name", id},
            {"display_name", id},
            {"event_position", 1},
            {"entry_prefab", "entry"},
            {"pve_banner_prefab", "Pve/Banner"},
            {"begin_drama", "drama_" + id},
            {"op_area", std::move(areas)},
            {"requirement", std::move(requirement)},
            {"challenge_modes", Json::array()}};
}

// Builds the content, design rows, language and clocks once per test, while the player is set by
// the test itself. The usual order is Hold, then OpenHub, then Tap and Opened or tips, then
// CloseHub. Hold has to come before OpenHub because it sets both the player and the time that the
// screen shows. A test that loops over cases keeps the same UI and static state from one case to
// the next, so it closes the hub after each.
class PveListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterQuestCommands();
        RegisterEventCommands();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : kScreens) ui->AddScreenTemplate(screen);
        // The grey look is a material loaded from the content store. Without this entry Grey would
        // have nothing to find.
        h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
        // The path is taken from the screen's registration, so the template lands where ShowUi
        // will look for it.
        h.Content().Put(std::string(ScreenRegistry::Find(PveListView::Name)->path), HubTemplate());
        // The four buttons lie in one row 200 apart and below the fixed entries, so each can be
        // tapped although all entries hang under the same Content node.
        h.Content().Put("Quest/Entries/Single", DynamicTemplate("Single", {-300, -300}));
        h.Content().Put("Quest/Entries/Double", DynamicTemplate("Double", {-100, -300}));
        h.Content().Put("Quest/Entries/Treble", DynamicTemplate("Treble", {100, -300}));
        h.Content().Put("Quest/Entries/Tavern", DynamicTemplate("Tavern", {300, -300}));
        h.Content().Put("Pve/Banner", TemplateOf(Node("Banner", Json::array({Type("PveChallengeEventItemView")}))));
        h.Content().Put(
            "Sp/Banner",
            TemplateOf(Node(
                "SpBanner",
                Json::array(
                    {Type("SpQuestSetView", {{"ShowTimeText", Ref("Time#ShowTimeText")}, {"EndTip", Ref("End")}})}),
                Json::array({Node("Time", Json::array({Type("engine::Text"), Type("ShowTimeText")})), Node("End")}))));

        // Level 10, the level Hold gives, just meets this; the locked case uses level 9 and gets
        // "Unlock at 10".
        data.Setting.QuestRequirement = 10;
        // Quest provinces: "pa" to "pc" end at 2000 for sets started at 1000, "short" at kNow + 3.
        for (const char* id : {"pa", "pb", "pc"}) {
            // The stage ids are the province id followed by 1 and 2, the same form that Cleared
            // writes, so the player's records match these rows. The last argument is the length:
            // 1000 + 1000 = 2000.
            Json province = testsupport::ProvinceRow(id, {std::string(id) + "1", std::string(id) + "2"}, 1000);
            // A language key, not the text shown: "name_pa" becomes "Alpha" through the language
            // lines loaded below.
            province["display_name"] = std::string("name_") + id;
            data.Add("Province", province);
        }
        // The length is 1503 - 1000 = 503, so a set started at 1000 ends at 1503.
        data.Add("Province", testsupport::ProvinceRow("short", {"short1", "short2"}, kNow + 3 - 1000));
        // Gives the set its Easy province list. The Normal and Hard lists are added afterwards by
        // the sets that have them.
        auto questSet = [&](const std::string& id, const std::string& province, int32_t type, const char* entry) {
            Json row = testsupport::QuestSetRow(id, 1000, 0, {province}, type);
            if (entry) row["pve_list_entry"] = entry;
            return row;
        };
        data.Add("QuestSets", questSet("single", "short", 0, "Quest/Entries/Single"));
        // Easy is "pa" and Normal "pb", so clearing pa1 and pa2 moves this set on to Normal while
        // "pb" is still untouched.
        Json two = questSet("double", "pa", 0, "Quest/Entries/Double");
        two["quest_list_2"] = Json::array({"pb"});
        data.Add("QuestSets", two);
        // "pb" serves as both Easy and Normal here, and "pc" as Hard.
        Json three = questSet("treble", "pb", 0, "Quest/Entries/Treble");
        three["quest_list_2"] = Json::array({"pb"});
        three["quest_list_3"] = Json::array({"pc"});
        data.Add("QuestSets", three);
        data.Add("QuestSets", questSet("tavern", "pc", 1, "Quest/Entries/Tavern"));

        // The table order is first, second, elsewhere, here, senior. The banner cases list the
        // player's records in a different order to tell the two apart.
        for (const char* id : {"first", "second"}) data.Add("ChallengeEvent", ChallengeEventRow(id));
        data.Add("ChallengeEvent", ChallengeEventRow("elsewhere", Json::array({"us"})));
        data.Add("ChallengeEvent", ChallengeEventRow("here", Json::array({"eu"})));
        data.Add("ChallengeEvent", ChallengeEventRow("senior", Json::array(), LevelCost(50)));
        Json eu = testsupport::PlayerDesignData::KingdomRow("k_eu", 0, 0);
        eu["op_area"] = "eu";
        data.Add("Kingdom", eu);
        Json us = testsupport::PlayerDesignData::KingdomRow("k_us", 0, 0);
        us["op_area"] = "us";
        data.Add("Kingdom", us);
        // The player's kingdom was created at 1000, so at 1500 the protected period of 100000 is
        // still running. The area is "eu" as in k_eu, which leaves the protection as the
        // difference between the two kingdoms.
        Json shielded = testsupport::PlayerDesignData::KingdomRow("k_shielded", 100000, 1);
        shielded["op_area"] = "eu";
        data.Add("Kingdom", shielded);

        data.Add("WorldBoss",
                 Json{{"id", "0"}, {"name", "boss"}, {"view_ranking_list", 5}, {"player_cost", LevelCost(1)}});
        data.Add("TrainTowerSetting", Json{{"id", "1"},
                                           {"name", "t"},
                                           {"daily_fights_price", Json::array()},
                                           {"time_reward_duration", 3600},
                                           {"unlock_cost", LevelCost(1)}});
        // Exactly the level of the held player, so the history case also tests that the limit
        // itself is enough.
        data.Add("HistorySetting", Json{{"id", "1"}, {"name", "h"}, {"open_condition", LevelCost(10)}});
        data.Add("ChallengeBattle", testsupport::ChallengeBattleRow("cb1", Json::array()));
        // The tower can be seen from 500 and fought from 1000: at 700 it is in preview, at 1500 it
        // is open.
        data.Add("EventTower", Json::parse(R"({"id": "t1", "name": "tower", "display_name": "tower_name",
            "init_battle": "cb1", "player_requirements": [["b", ["p-level", 1, -1]]], "lose_cost": [],
            "schedule": [{"view_time_start": 500, "view_time_end": 4000, "fight_time_start": 1000,
                          "fight_time_end": 3000}],
            "progress_chest": [], "rank_rewards": [], "popup_duration": 0, "popup_title": ""})"));
        // A special quest set whose cost fails runs until 1400, then one the player meets until kNow + 3.
        Json senior = testsupport::SpQuestSetRow("sp_senior", 1000, 1400, {});
        senior["unlock_cost"] = LevelCost(50);
        senior["banner_prefab"] = "Sp/Banner";
        data.Add("SPQuestSets", senior);
        Json open = testsupport::SpQuestSetRow("sp_open", 1000, kNow + 3, {});
        open["unlock_cost"] = LevelCost(1);
        open["banner_prefab"] = "Sp/Banner";
        data.Add("SPQuestSets", open);
        data.Load();

        testsupport::LoadLanguage(
            {"unlock_at_level=Unlock at {0}\nui_event_not_opened=Not open\nce_in_preview=In preview\n"
             "quest_passed=Passed\nquest_difficulty_2=Easy\nquest_difficulty_3=Normal\nquest_difficulty_4=Hard\n"
             "name_pa=Alpha\nname_pb=Beta\nname_pc=Gamma\n"});
        // The harness owns the clock, so the shared pointer gets a deleter that does nothing.
        // TearDown has to take the clock out again, or the static would point at a destroyed
        // harness.
        Foundation::Utility::SetClock(std::shared_ptr<const engine::IClock>(&h.Clock(), [](const engine::IClock*) {}));
        // With no offset, the time worked out from the clock equals the server time that SetNow
        // writes.
        Foundation::Utility::SetLocalServerDeltaTime(0);
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
        // Counts the notices so that a test can show that the focus was written without raising
        // one.
        focusNotices_ = QuestSetItemModelView::FocusQuestChangeEvent.Subscribe([this](bool) { ++focusNotices; });
    }
    void TearDown() override {
        // Both events are static and outlive the fixture, and the callbacks hold `this`, so the
        // subscriptions end before anything else is taken down.
        tips_.Reset();
        focusNotices_.Reset();
        ui.reset();
        // One more frame after the UI is gone, while the player and the clock are still in place;
        // the statics are cleared after it.
        h.StepFrames(1);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        PveListView::ResetStaticFields();
        QuestSetItemModelView::ResetStaticFields();
        // The first-show flags are static and would carry over into the next test, which would
        // then no longer see a first opening.
        for (auto& [kind, first] : PveListItemModelView::ItemFirstShowDic) first = true;
        PveDailyQuestModelView::FirstShow = true;
        JumpTargets::Clear();
        Foundation::Utility::ResetStaticFields();
        Foundation::Utility::SetClock(nullptr);
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Holds player "p1" of level 10 in kingdom "k_eu" at `now`, with further members of its JSON form.
    UserData& Hold(const Json& members = Json::object(), int64_t now = kNow) {
        Json player{
            {"id", "p1"}, {"update_time", now}, {"level", 10}, {"kingdom_id", "k_eu"}, {"kingdom_create_time", 1000}};
        // Replaces whole top-level members: {"level", 9} takes the place of the 10 above, and
        // members not named keep their defaults.
        player.update(members);
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
        SetNow(now);
        return *user;
    }
    // The stage records of a province of two stages, both cleared.
    static Json Cleared(const std::string& province) {
        return {{province + "1", {{"id", province + "1"}, {"defaulted", 1}}},
                {province + "2", {{"id", province + "2"}, {"defaulted", 1}}}};
    }
    // Server time counts seconds and the engine clock milliseconds, so 1500 sets the clock to
    // 1500000. Setting just one of the two would let countdowns and time windows disagree.
    void SetNow(int64_t now) {
        UserDataUpdateManager::Time = now;
        h.Clock().SetUnixMillis(now * 1000);
    }
    // Server time and the clock move on by whole seconds, a frame each.
    void Pass(int64_t seconds) {
        // One second per frame rather than one jump, so that the countdowns run through their
        // seconds and reach zero as they would in play.
        for (int64_t i = 0; i < seconds; ++i) {
            SetNow(UserDataUpdateManager::Time + 1);
            h.StepFrames(1);
        }
    }
    // A challenge event record of the player, shown from `begin` to `end` and fought throughout.
    static Json EventRecord(int64_t begin, int64_t end, bool passed = false) {
        return {{"view_start_time", begin},
                {"fight_start_time", begin},
                {"fight_end_time", end},
                {"view_end_time", end},
                {"stages", passed ? Json{{"s1", {{"id", "s1"}}}} : Json::object()}};
    }

    // The four frames cover the load of the screen and of its banner at the harness's normal
    // speed. The result is null if the screen did not come up, so callers assert on it before
    // going on.
    PveListView* OpenHub() {
        ui->Manager().ShowUi(PveListView::Name);
        h.StepFrames(4);
        engine::Node* node = UiLayer::GetUiNode(PveListView::Name);
        return node ? node->GetComponent<PveListView>() : nullptr;
    }
    // Does nothing but step frames if the hub's node does not exist. After the close the node can
    // still be found, which is how tests look into the emptied holders.
    void CloseHub() {
        if (PveListView* view = Hub()) view->CloseMethod();
        h.StepFrames(2);
    }
    PveListView* Hub() {
        engine::Node* node = UiLayer::GetUiNode(PveListView::Name);
        return node ? node->GetComponent<PveListView>() : nullptr;
    }
    // A refresh of the screen's model, as a command success would raise it.
    void RefreshHub() { Hub()->ModelView().InvokeDataChangeEvent(); }
    // Finds inactive nodes too, so tests can ask whether a node is hidden. It returns null for an
    // unknown path, which TextAt, Grey and ChildNames do not check.
    engine::Node* At(const std::string& path) {
        engine::Node* hub = UiLayer::GetUiNode(PveListView::Name);
        return hub ? hub->Find(path) : nullptr;
    }
    std::string TextAt(const std::string& path) { return At(path)->GetComponent<engine::Text>()->text; }
    // The templates give their images no material, so one that is set came from the screen. It is
    // loaded, so a test has to step a few frames after opening before it asks.
    bool Grey(const std::string& path) { return At(path)->GetComponent<engine::Image>()->material != nullptr; }
    Names ChildNames(const std::string& path) {
        Names names;
        for (engine::Node* child : At(path)->Children()) names.push_back(child->Name());
        return names;
    }

    // Screens opened since the last call, by name.
    Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // Closes the screens a tap opened, so that the hub is on top again, then taps a node of the hub.
    void Tap(const std::string& path) {
        for (const char* screen : kScreens) {
            // A closed screen can still be returned here, so only one that is showing is closed.
            testsupport::TestScreen* shown = ui->Screen(screen);
            if (shown && shown->GetNode()->ActiveInHierarchy()) shown->CloseMethod();
        }
        h.StepFrames(3);
        // Closing the screens was recorded as well, so the calls are dropped before the tap, and
        // with them the old tips. What Opened and `tips` hold afterwards comes from this tap.
        testsupport::LifecycleRecorder::Take();
        tips.clear();
        h.Tap(kHub + path);
        h.StepFrames(3);
    }
    // Null if the story screen was not opened or got a parameter of another type. Otherwise it is
    // the parameter of its latest opening, whose callback the test can run itself.
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    Names tips;
    int focusNotices = 0;

private:
    Event<const std::string&, bool>::Subscription tips_;
    Event<bool>::Subscription focusNotices_;
};

}  // namespace

TEST_F(PveListViewTest, TheDailyQuestsTakeTheQuestEntrysPlace) {
    // The second round runs on a hub that has already swapped the two entries, so it also shows
    // that the swap is undone.
    for (bool daily : {true, false}) {
        Hold().HasDailyQuest = daily;
        ASSERT_NE(OpenHub(), nullptr);
        EXPECT_EQ(At("Content/Daily")->ActiveSelf(), daily);
        EXPECT_EQ(At("Content/Quest")->ActiveSelf(), !daily);
        CloseHub();
    }
}

TEST_F(PveListViewTest, OnlyTheFirstQualifyingChallengeEventGetsABanner) {
    struct Case {
        const char* name;
        Json events;
        const char* kingdom;
        const char* banner;  // the event shown; empty for none
    };
    // The records keep the order written here because Json is the ordered type; plain
    // nlohmann::json would sort the keys and put "first" before "second". In the second case
    // "senior" fails on level 50 against 10 and "elsewhere" on area "us" against "eu", which
    // leaves "here". In the fourth, 1600 has not come yet and the end at 1500 is already outside.
    const Case cases[] = {
        {"the player's record order, not the table's",
         {{"second", EventRecord(1000, 2000)}, {"first", EventRecord(1000, 2000)}},
         "k_eu",
         "second"},
        {"a level requirement above the player's and another area are passed over",
         {{"senior", EventRecord(1000, 2000)},
          {"elsewhere", EventRecord(1000, 2000)},
          {"here", EventRecord(1000, 2000)}},
         "k_eu",
         "here"},
        {"an empty area list shows in every area", {{"first", EventRecord(1000, 2000)}}, "k_us", "first"},
        {"before its view window and at its end",
         {{"first", EventRecord(1600, 2000)}, {"second", EventRecord(1000, kNow)}},
         "k_eu",
         ""},
        {"the protected period shows none", {{"first", EventRecord(1000, 2000)}}, "k_shielded", ""},
    };
    for (const Case& c : cases) {
        Hold({{"challenge_events", c.events}, {"kingdom_id", c.kingdom}});
        ASSERT_NE(OpenHub(), nullptr) << c.name;
        // A std::string, so that the comparison with `id` below compares the text and not two
        // pointers.
        const std::string shown = c.banner;
        EXPECT_EQ(At("Banners")->ActiveSelf(), !shown.empty()) << c.name;
        EXPECT_EQ(At("Banners")->ChildCount(), shown.empty() ? 0u : 1u) << c.name;
        // All five ids are asked for, so an event that was passed over but still registered a
        // banner would be noticed.
        for (const char* id : {"first", "second", "senior", "elsewhere", "here"}) {
            PveChallengeEventItemView* banner = PveListView::GetChallengeEventItemById(id);
            EXPECT_EQ(banner != nullptr, shown == id) << c.name << ": " << id;
            if (banner) {
                EXPECT_EQ(banner->ModelView().Id(), id);
            }
        }
        // Closing returns the banner to the pool and empties the registry.
        CloseHub();
        EXPECT_EQ(At("Banners")->ChildCount(), 0u) << c.name;
        EXPECT_EQ(PveListView::GetChallengeEventItemById(shown), nullptr) << c.name;
    }
}

TEST_F(PveListViewTest, ARefreshReplacesTheBannerOfTheEventShownAndTheDeepLinkReachesIt) {
    // The event has a passed stage, so its banner's tap opens it without the story.
    Hold({{"challenge_events", {{"first", EventRecord(1000, 2000, true)}}}});
    ASSERT_NE(OpenHub(), nullptr);
    // The second refresh comes one frame after the first, when the first one's banner may still be
    // loading. Both requests have to end in a single banner.
    RefreshHub();
    h.StepFrames(1);
    RefreshHub();
    h.StepFrames(4);
    EXPECT_EQ(At("Banners")->ChildCount(), 1u);
    PveChallengeEventItemView* banner = PveListView::GetChallengeEventItemById("first");
    ASSERT_NE(banner, nullptr);
    // Shows that the registry points at the banner in the holder and not at one that a refresh has
    // replaced.
    EXPECT_EQ(banner->GetNode()->Parent(), At("Banners"));

    // The deep link goes through a replaceable function, so it is checked to be set before it is
    // called.
    ASSERT_TRUE(JumpTargets::GetChallengeEventItemById);
    EXPECT_EQ(JumpTargets::GetChallengeEventItemById("first"), banner);
    EXPECT_EQ(JumpTargets::GetChallengeEventItemById("second"), nullptr);
    // Drops the calls recorded while the hub opened, so that the check below sees just what the
    // trigger opened.
    Opened();
    JumpTargets::TriggerEvent(banner);
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"ChallengeEventView"}));

    // The soft reload's reset empties the registry.
    StaticResetRegistry::Find("PveListView")();
    EXPECT_EQ(PveListView::GetChallengeEventItemById("first"), nullptr);
}

TEST_F(PveListViewTest, ABannerThatFailsOrArrivesAfterTheCloseIsNotPlaced) {
    Hold({{"challenge_events", {{"first", EventRecord(1000, 2000)}}}});
    // The holder must stay hidden when nothing can be put into it; an active but empty holder
    // would leave a gap on the screen.
    h.Fail("Pve/Banner");
    ASSERT_NE(OpenHub(), nullptr);
    EXPECT_FALSE(At("Banners")->ActiveSelf());
    EXPECT_EQ(At("Banners")->ChildCount(), 0u);
    CloseHub();

    // Lifts the failure set above, so that the second half deals with a late load and not with a
    // failing one.
    h.Assets().ClearControls();
    // This is the harness's Hold, which keeps the load waiting, not the fixture's Hold that sets
    // the player. The load is released after the close, so its answer meets a screen that no
    // longer wants it.
    h.Hold("Pve/Banner");
    OpenHub();
    CloseHub();
    h.Unhold("Pve/Banner");
    h.StepFrames(3);
    EXPECT_EQ(At("Banners")->ChildCount(), 0u);
    EXPECT_EQ(PveListView::GetChallengeEventItemById("first"), nullptr);
    // Opened again, the screen loads and places it.
    OpenHub();
    h.StepFrames(2);
    EXPECT_EQ(At("Banners")->ChildCount(), 1u);
    EXPECT_NE(PveListView::GetChallengeEventItemById("first"), nullptr);
}

TEST_F(PveListViewTest, TheWorldBossEntryFollowsItsFeatureAndWindow) {
    struct Case {
        const char* name;
        bool featureOpen;
        int64_t now;
        bool shown;
        bool first;  // else last
        bool grey;
        Names opened;
        Names tips;
    };
    // The view window runs from 500 to 4000. At 4000 the entry is already grey and last, yet the
    // tap still opens the screen; one second later the tap gives the tip instead. The two limits
    // differ by that one second, so both sides are tested.
    const Case cases[] = {
        {"feature closed", false, 2000, false, false, false, {}, {}},
        {"inside its window", true, 2000, true, true, false, {"WorldBossView"}, {}},
        {"at its view end the tap still opens it", true, 4000, true, false, true, {"WorldBossView"}, {}},
        {"after its window", true, 4001, true, false, true, {}, {"Not open"}},
    };
    for (const Case& c : cases) {
        Hold(Json::object(), c.now);
        // The function configuration comes with the login, beside the player.
        user->FunctionConfig.emplace();
        // With the feature closed the configuration exists but has no entry "19", and the world
        // boss must then be hidden although its window is open.
        if (c.featureOpen) user->FunctionConfig->emplace("19", GdsEnumOpenType::Open);
        user->WorldBossInfo = std::make_shared<WorldBossInfo>();
        user->WorldBossInfo->WorldBossUnlocked = true;
        user->WorldBossStateData = std::make_shared<WorldBossStateData>(WorldBossStateData{500, 4000, 1000, 3000});
        ASSERT_NE(OpenHub(), nullptr) << c.name;
        h.StepFrames(2);  // the grey material arrives
        engine::Node* boss = At("Content/WorldBoss");
        EXPECT_EQ(boss->ActiveSelf(), c.shown) << c.name;
        if (c.shown) {
            const Names order = ChildNames("Content");
            // This player has no quest sets, so no dynamic entry can take the top place from the
            // boss.
            EXPECT_EQ(c.first ? order.front() : order.back(), "WorldBoss") << c.name;
            EXPECT_EQ(Grey("Content/WorldBoss"), c.grey) << c.name;
            if (c.now >= 4000) {
                EXPECT_EQ(TextAt("Content/WorldBoss/Info"), "Not open") << c.name;
            }
            Tap("Content/WorldBoss");
            EXPECT_EQ(Opened(), c.opened) << c.name;
            EXPECT_EQ(tips, c.tips) << c.name;
        }
        CloseHub();
    }
}

TEST_F(PveListViewTest, TheFixedEntriesOpenTheirModesOrTip) {
    struct Case {
        const char* name;
        int32_t level;
        int64_t now;
        const char* entry;
        Names opened;
        Names tips;
    };
    // The tower at 700 lies between its view start 500 and fight start 1000, so the tap gives a
    // tip. Level 9 misses the quest requirement of 10 by one.
    const Case cases[] = {
        {"quests", 10, kNow, "Content/Quest", {"QuestListView"}, {}},
        {"trial tower", 10, kNow, "Content/TrainTower", {"TrainTowerDetailView"}, {}},
        {"history", 10, kNow, "Content/History", {"HistoryView"}, {}},
        {"event tower fighting", 10, kNow, "Content/EventTower", {"EventTowerView"}, {}},
        {"event tower in preview", 10, 700, "Content/EventTower", {}, {"In preview"}},
        {"quests locked", 9, kNow, "Content/Quest", {}, {"Unlock at 10"}},
    };
    for (const Case& c : cases) {
        Hold({{"level", c.level}, {"event_towers", {{"t1", {{"base_id", "t1"}, {"win_level", 0}}}}}}, c.now);
        ASSERT_NE(OpenHub(), nullptr) << c.name;
        Tap(c.entry);
        EXPECT_EQ(Opened(), c.opened) << c.name;
        EXPECT_EQ(tips, c.tips) << c.name;
        if (std::string(c.entry) == "Content/EventTower") {
            // In the tower it is the banner child that turns grey, while the world boss greys its
            // root image.
            EXPECT_EQ(Grey("Content/EventTower/Banner"), c.now == 700) << "the tower's banner is grey in preview";
        }
        if (c.opened == Names{"EventTowerView"}) {
            // The opened screen must be told which tower to show, so the id in its parameter is
            // checked too.
            auto ips = UiViewParam::ParamAs<EventTowerViewIps>(ui->Screen("EventTowerView")->LastParam);
            ASSERT_NE(ips, nullptr);
            EXPECT_EQ(ips->EventTowerId, "t1");
        }
        CloseHub();
    }
}

TEST_F(PveListViewTest, TheQuestNamesRotateOneNamePerSleepAcrossRefreshes) {
    // "single" is left out because its province has no display name here. The other sets bring in
    // the names of "pa", "pb" and "pc".
    Hold({{"quest_sets",
           {{"double", {{"id", "double"}}}, {"treble", {{"id", "treble"}}}, {"tavern", {{"id", "tavern"}}}}}});
    ASSERT_NE(OpenHub(), nullptr);
    auto* quest = At("Content/Quest")->GetComponent<PveListItemView>();
    EXPECT_EQ(TextAt("Content/Quest/Progress"), "Alpha");
    // Two more refreshes of the open entry: its rotation starts over instead of running three times.
    quest->ModelView().InvokeDataChangeEvent();
    h.StepFrames(1);
    quest->ModelView().InvokeDataChangeEvent();
    h.StepFrames(1);
    // The times are read from the view, so the test still holds when they change. This check lies
    // 0.1 seconds before the sleep ends; a rotation left over from before the refreshes would have
    // moved the name on too early or more than once.
    h.StepSeconds(quest->AnimSleepTime - 0.1);
    EXPECT_EQ(TextAt("Content/Quest/Progress"), "Alpha");
    // Crosses the end of the sleep and the whole fade, plus 0.1 seconds. The next steps are one
    // sleep long, so they keep this distance to the change and meet one new name each.
    h.StepSeconds(0.1 + quest->FadeAnimInterval + 0.1);
    EXPECT_EQ(TextAt("Content/Quest/Progress"), "Beta");
    h.StepSeconds(quest->AnimSleepTime);
    EXPECT_EQ(TextAt("Content/Quest/Progress"), "Gamma");
    h.StepSeconds(quest->AnimSleepTime);
    EXPECT_EQ(TextAt("Content/Quest/Progress"), "Alpha") << "after the last, the first";
    // Lets the running fade finish, after which the text has to be fully visible again.
    h.StepSeconds(quest->FadeAnimInterval);
    EXPECT_FLOAT_EQ(At("Content/Quest/Progress")->GetComponent<engine::Text>()->color.a, 1.0f);
}

TEST_F(PveListViewTest, DynamicEntriesArePlacedOnceAtTheTopAndGoBackToThePoolOnClose) {
    Hold({{"quest_sets",
           {{"single", {{"id", "single"}}},
            {"double", {{"id", "double"}, {"stages", Cleared("pa")}}},
            {"treble", {{"id", "treble"}, {"stages", {{"pb1", {{"id", "pb1"}}}}}}},
            {"tavern", {{"id", "tavern"}, {"stages", Cleared("pc")}}}}}});
    // The entry templates arrive late, after a second refresh has asked for them again.
    h.SetLatency("Quest/Entries", 5);
    ASSERT_NE(OpenHub(), nullptr);
    RefreshHub();
    h.StepFrames(8);
    // The tavern goes on top although its record comes last; the others keep the record order. A
    // name is made of the template's root name, the set's id and a number, as in
    // "Single_single_0".
    const Names placed{"Tavern_tavern_0", "Single_single_0", "Double_double_0", "Treble_treble_0"};
    Names order = ChildNames("Content");
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(Names(order.begin(), order.begin() + 4), placed);
    // Had the second refresh placed its own copies there would be 4 + 4 + 7 = 15 nodes.
    EXPECT_EQ(order.size(), 4u + 7u) << "one node per entry";
    // With no stage recorded the first Easy stage is due. "double" has pa1 and pa2 and so is at
    // the first Normal stage, "treble" has pb1 and is at the second Easy one, and "tavern" has
    // both stages of its only province.
    EXPECT_EQ(TextAt("Content/Single_single_0/Progress"), "Easy1");
    EXPECT_EQ(TextAt("Content/Double_double_0/Progress"), "Normal1");
    EXPECT_EQ(TextAt("Content/Treble_treble_0/Progress"), "Easy2");
    EXPECT_EQ(TextAt("Content/Tavern_tavern_0/Progress"), "Passed");
    // 2000 - 1500 = 500 seconds.
    EXPECT_EQ(At("Content/Double_double_0/Time")->GetComponent<ShowTimeText>()->Seconds(), 2000 - kNow);

    // A refresh leaves the placed entries alone.
    engine::Node* single = At("Content/Single_single_0");
    RefreshHub();
    h.StepFrames(8);
    EXPECT_EQ(At("Content/Single_single_0"), single);
    EXPECT_EQ(ChildNames("Content").size(), 11u);

    // Closing returns them to the pool; opening again takes them back from it.
    CloseHub();
    EXPECT_EQ(ChildNames("Content").size(), 7u);
    EXPECT_EQ(single->Parent(), h.Engine().Pool().Container());
    EXPECT_FALSE(single->ActiveSelf());
    OpenHub();
    h.StepFrames(8);
    EXPECT_EQ(ChildNames("Content"), order);
    EXPECT_EQ(At("Content/Single_single_0"), single);

    // The single set's province ends: its entry hides itself.
    Pass(3);
    EXPECT_FALSE(single->ActiveSelf());
    EXPECT_TRUE(At("Content/Double_double_0")->ActiveSelf());
}

TEST_F(PveListViewTest, ADynamicEntryPlaysTheOpeningOnceAndFocusesTheLevelToPlay) {
    Hold({{"quest_sets",
           {{"single", {{"id", "single"}}},
            {"double", {{"id", "double"}, {"stages", Cleared("pa")}}},
            {"treble", {{"id", "treble"}, {"stages", Cleared("pb")}}}}}});
    ASSERT_NE(OpenHub(), nullptr);
    engine::Settings* settings = engine::Engine::CurrentSettings();
    // Built from the list view's own parts, so the test reads the very key that the entry writes.
    const std::string flag = std::string(QuestListView::QuestBegin) + QuestListView::GetSavedQuestKey("single");

    // No easy stage recorded: the opening dialogue first, its flag stored as it starts.
    Tap("Content/Single_single_0/Button");
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    // The dialogue belongs to "short", the single set's Easy province.
    EXPECT_EQ(Story()->StoryLineId, "short_start");
    EXPECT_EQ(settings->GetInt(flag, 0), 1);
    // The focus must wait for the end of the story. The statics reset in TearDown make sure that
    // no earlier test has left one behind.
    EXPECT_FALSE(QuestSetItemModelView::FocusedQuestSetId.has_value());
    // The recording screen plays nothing, so the test ends the story itself; this is what leads on
    // to the stage list.
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"QuestStageListView"}));
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetId, "single");
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Easy);
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetEnum, QuestSetEnum::Single);

    struct Case {
        const char* button;
        const char* id;
        QuestProvinceEnum level;
        QuestSetEnum kind;
    };
    // The single set still has no recorded stage, so here the stored flag alone skips the
    // dialogue. For "double" the cleared "pa" completes Easy; for "treble" the cleared "pb"
    // completes it as well, and the focus still stays on Easy.
    const Case cases[] = {
        {"Content/Single_single_0/Button", "single", QuestProvinceEnum::Easy, QuestSetEnum::Single},  // the flag
        // Recorded easy stages open the list at once: a Double set with Easy complete on Normal, a Treble set
        // always on Easy.
        {"Content/Double_double_0/Button", "double", QuestProvinceEnum::Normal, QuestSetEnum::Double},
        {"Content/Treble_treble_0/Button", "treble", QuestProvinceEnum::Easy, QuestSetEnum::Treble},
    };
    for (const Case& c : cases) {
        Tap(c.button);
        EXPECT_EQ(Opened(), Names({"QuestStageListView"})) << c.id;
        EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetId, c.id);
        EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, c.level) << c.id;
        EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetEnum, c.kind) << c.id;
    }
    EXPECT_EQ(focusNotices, 0) << "the focus is written without its notice";
}

TEST_F(PveListViewTest, TheSpecialQuestBannerShowsARunningSetWhoseCostPasses) {
    // Until 1400 the first running set is one whose cost fails: no banner.
    Hold(Json::object(), 1300);
    ASSERT_NE(OpenHub(), nullptr);
    EXPECT_FALSE(At("SpBanner")->ActiveSelf());
    EXPECT_EQ(At("SpBanner")->ChildCount(), 0u);
    CloseHub();

    // Back at 1500, when sp_senior has ended and sp_open is the first running set.
    Hold();
    ASSERT_NE(OpenHub(), nullptr);
    RefreshHub();
    h.StepFrames(4);
    ASSERT_EQ(At("SpBanner")->ChildCount(), 1u) << "a refresh replaces the banner";
    EXPECT_TRUE(At("SpBanner")->ActiveSelf());
    auto* banner = At("SpBanner")->Child(0)->GetComponent<SpQuestSetView>();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->QuestId(), "sp_open");
    EXPECT_FALSE(banner->EndTip.Get()->ActiveSelf());
    // 1503 - 1500 = 3, which the Pass below uses up exactly.
    EXPECT_EQ(banner->ShowTimeText.Get()->Seconds(), 3);
    Pass(3);
    EXPECT_TRUE(banner->EndTip.Get()->ActiveSelf()) << "the set's end shows the end tip";
}

}  // namespace pve_list_view_test
