// The daily quest screen on the engine harness: its template built in code (a recycling grid of weekday
// cards, each with two province cards), the daily set and provinces as design rows, and the player's weekly
// reset in UTC+8 on the server clock. "Drama", "DailyQuestStageListView" and "PveListView" are recording
// screens; stored flags live in the harness's data folder.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/quest/QuestCommands.h"
#include "features/quest/daily/DailyQuestListView.h"
#include "features/quest/daily/DailyQuestSetItemView.h"
#include "features/quest/daily/DailyQuestSetItemViewChild.h"
#include "features/quest/daily/DailyQuestViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace daily_quest_list_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

constexpr int64_t Hour = 3600;
constexpr int64_t Day = 24 * Hour;
// Monday 2026-12-28 00:00 in UTC+8: the weekly reset the player holds.
constexpr int64_t MondayReset = 1798387200;
constexpr int64_t SetStart = MondayReset - 14 * Day;

Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Sized(Json node, float w, float hgt, float x = 0, float y = 0) {
    node["rect"]["sizeDelta"] = {w, hgt};
    node["rect"]["anchoredPosition"] = {x, y, 0};
    return node;
}
Json Image(bool raycast = true) { return {{"type", "engine::Image"}, {"fields", {{"raycastTarget", raycast}}}}; }
Json Text() { return {{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}; }

// A province card at `at`: background button, mask with its lock, title, icon row with its template and the
// progress text.
Json ProvinceCard(const std::string& name, const std::string& at, float x) {
    const std::string p = at + name + "/";
    Json fields = {{"BgImg", Ref(p + "Bg#engine::Image")}, {"BgBtn", Ref(p + "Bg#engine::Button")},
                   {"MaskRoot", Ref(p + "Mask")},          {"MaskImg", Ref(p + "Mask#engine::Image")},
                   {"MaskLockRoot", Ref(p + "Mask/Lock")}, {"TitleText", Ref(p + "Title#engine::Text")},
                   {"RewardIconRoot", Ref(p + "Icons")},   {"RewardIconTemplate", Ref(p + "IconTemplate")},
                   {"LastLevelRoot", Ref(p + "Level")},    {"LevelText", Ref(p + "Level#engine::Text")},
                   {"ClearedLevelColor", "FFAA00"}};
    Json iconTemplate = Node("IconTemplate", Json::array(), Json::array({Node("Img", Json::array({Image(false)}))}));
    iconTemplate["active"] = false;
    return Sized(
        Node(name, {{{"type", "DailyQuestSetItemViewChild"}, {"fields", fields}}},
             {Sized(Node("Bg", {Image(), {{"type", "engine::Button"}}}), 280, 300),
              Sized(Node("Mask", Json::array({Image(false)}), Json::array({Node("Lock")})), 280, 300),
              Node("Title", Json::array({Text()})), Node("Icons"), iconTemplate, Node("Level", Json::array({Text()}))}),
        280, 300, x, 0);
}

// The screen: a grid showing two of its 600x400 weekday cards at a time, and a close button.
std::string DailyQuestTemplate() {
    const std::string grid = "Body/Grid/";
    const std::string at = grid + "QuestSetItemDaily/";
    Json cardFields = {{"endTimeRoot", Ref(at + "EndTime")},
                       {"endTimeText", Ref(at + "EndTime#ShowTimeText")},
                       {"weekName", Ref(at + "WeekName#engine::Text")},
                       {"weekNameCenter", Ref(at + "WeekNameCenter#engine::Text")},
                       {"weekTitleBg", Ref(at + "TitleBg#engine::Image")},
                       {"weekTitleDeco", Ref(at + "TitleDeco#engine::Image")},
                       {"child1", Ref(at + "Child1#DailyQuestSetItemViewChild")},
                       {"child2", Ref(at + "Child2#DailyQuestSetItemViewChild")}};
    Json card =
        Sized(Node("QuestSetItemDaily", {{{"type", "DailyQuestSetItemView"}, {"fields", cardFields}}},
                   {Node("EndTime", {Text(), {{"type", "ShowTimeText"}}}), Node("WeekName", Json::array({Text()})),
                    Node("WeekNameCenter", Json::array({Text()})), Node("TitleBg", Json::array({Image(false)})),
                    Node("TitleDeco", Json::array({Image(false)})), ProvinceCard("Child1", at, -150),
                    ProvinceCard("Child2", at, 150)}),
              600, 400);
    card["active"] = false;
    Json view = Sized(
        Node("Grid",
             {Image(),
              {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref(grid + "Content")}, {"horizontal", false}}}},
              {{"type", "engine::LoopGridView"},
               {"fields", {{"itemTemplates", Json::array({Ref(grid + "QuestSetItemDaily")})}}}}},
             {Sized(Node("Content"), 600, 800), card}),
        600, 800);
    return Json{{"format", "template/1"},
                {"root", Node("DailyQuestListView",
                              {{{"type", "DailyQuestListView"},
                                {"fields",
                                 {{"questLoopView", Ref("Body/Grid#engine::LoopGridView")},
                                  {"closeButton", Ref("Close#engine::Button")}}}}},
                              {Node("Body", Json::array(), Json::array({view})),
                               Sized(Node("Close", {Image(), {{"type", "engine::Button"}}}), 100, 100, -400, 800)})}}
        .dump();
}

class DailyQuestListTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterQuestCommands();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : {"Drama", "DailyQuestStageListView", "PveListView"}) ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Quest/Templates/DailyQuestView", DailyQuestTemplate());
        for (int i = 0; i <= 5; ++i) {
            h.Content().Put("Quest/DailyQuest/DailyQuestWeekBg" + std::to_string(i), "sprite");
            h.Content().Put("Quest/DailyQuest/DailyQuestWeekDeco" + std::to_string(i), "sprite");
        }
        for (const char* sprite : {"Icons/a", "Icons/b", "Bg/big"}) h.Content().Put(sprite, "sprite");

        // Monday: "mA" (element None, three stages: none, the player's level 5, level 10) and "mB" (Red).
        // Friday: "fA" alone. The other weekdays: two provinces of Yellow.
        Json mA = testsupport::ProvinceRow("mA", {"mA1", "mA2", "mA3"}, 0, {"Icons/a", "Icons/b"});
        mA["display_name"] = "name_mA";
        mA["daily_quest_unlock_level"] = Json::array({0, 5, 10});
        mA["daily_quest_big_bg"] = "Bg/big";
        data.Add("Province", mA);
        Json mB = testsupport::ProvinceRow("mB", {"mB1"}, 0, {"Icons/a"});
        mB["daily_quest_element_color"] = "3";
        data.Add("Province", mB);
        data.Add("Province", testsupport::ProvinceRow("fA", {"fA1"}));
        std::vector<std::vector<testsupport::Texts>> weeks;
        for (const char* week : {"m", "t", "w", "h", "f", "e"}) {
            const std::string w = week;
            if (w == "m") {
                weeks.push_back({{"mA", "mB"}});
                continue;
            }
            if (w == "f") {
                weeks.push_back({{"fA"}});
                continue;
            }
            for (const std::string& id : {w + "A", w + "B"}) {
                Json row = testsupport::ProvinceRow(id, {id + "1"});
                row["daily_quest_element_color"] = "1";
                data.Add("Province", row);
            }
            weeks.push_back({{w + "A", w + "B"}});
        }
        data.Add("QuestSetsDaily", testsupport::DailyQuestSetRow("ds", SetStart, MondayReset + 60 * Day, weeks));
        data.Load();
        Foundation::Utility::SetClock(clock);
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { tips.push_back(text); });
    }
    void TearDown() override {
        DailyQuestViewHelper::LastEnterProvinceId.clear();
        tips_.Reset();
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    void SetNow(int64_t now) {
        UserDataUpdateManager::Time = now;
        clock->SetUnixMillis(now * 1000);
    }
    // Player "1001" of level 5 at `now`, whose next weekly reset is `reset`; `daily` holds the JSON members of
    // the daily set's record after its id.
    void Hold(int64_t now, int64_t reset, const std::string& daily = "") {
        SetNow(now);
        user = UserData::GetUserDataFromJson(R"({"id": "1001", "level": 5, "update_time": )" + std::to_string(now) +
                                             R"(, "cycle_refresh_time": {"1": )" + std::to_string(reset) +
                                             R"(}, "daily_quest_sets": {"ds": {"id": "ds", "next_refresh_time": )" +
                                             std::to_string(now + 2 * Hour) + daily + "}}}");
        user->InitQuestSetDailyData();
        UserDataUpdateManager::UserDataInstance = user;
    }
    // The weekly reset passed: the server's next reset is a week on, the daily set refreshed.
    void CrossReset(int64_t now, int64_t reset) {
        SetNow(now);
        (*user->CyclePackagesRefreshTime)["1"] = reset;
        PlayerQuestSetDaily refreshed = *user->CurrPlayerQuestSetDaily;
        refreshed.NextRefreshTime = now + Day;
        user->RefreshQuestSetDailyData(refreshed);
    }

    DailyQuestListView* Open() {
        ui->Manager().ShowUi(DailyQuestListView::Name);
        h.StepFrames(5);
        engine::Node* node = UiLayer::GetUiNode(DailyQuestListView::Name);
        return node ? node->GetComponent<DailyQuestListView>() : nullptr;
    }
    static std::string CardPath(int week) {
        return "UiCanvas/Normal/DailyQuestListView/Body/Grid/Content/QuestSetItemDaily" + std::to_string(week);
    }
    engine::Node* Card(int week) {
        engine::Node* screen = UiLayer::GetUiNode(DailyQuestListView::Name);
        return screen ? screen->Find("Body/Grid/Content/QuestSetItemDaily" + std::to_string(week)) : nullptr;
    }
    DailyQuestSetItemViewChild* Province(int week, int child) {
        engine::Node* card = Card(week);
        engine::Node* node = card ? card->Find("Child" + std::to_string(child)) : nullptr;
        return node ? node->GetComponent<DailyQuestSetItemViewChild>() : nullptr;
    }
    std::string TextAt(int week, const std::string& path) {
        engine::Node* node = Card(week) ? Card(week)->Find(path) : nullptr;
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Screens opened since the last call, by name.
    Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }
    // The province the stage list was opened with; null for any other parameter.
    const GdsProvince* StageListProvince() {
        testsupport::TestScreen* list = ui->Screen("DailyQuestStageListView");
        if (!list) return nullptr;
        const auto* province = std::any_cast<const GdsProvince*>(&list->LastParam);
        return province ? *province : nullptr;
    }
    static const GdsProvince* Record(const std::string& id) {
        return OptionalRecord(GdsManager::IdProvinceDictionary, id);
    }
    // Closes the recording screens opened over the weekday screen, which comes back.
    void Back() {
        for (const char* name : {"DailyQuestStageListView", "Drama"})
            if (testsupport::TestScreen* screen = ui->Screen(name))
                if (screen->GetNode()->ActiveInHierarchy()) screen->CloseMethod();
        h.StepFrames(3);
    }
    int Flag(const std::string& key) { return engine::Engine::CurrentSettings()->GetInt(key, 0); }

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    Names tips;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace

TEST_F(DailyQuestListTest, TheWeekendIsCurrentOnSaturdayAndSundayAndMondayAfterTheReset) {
    struct Case {
        const char* when;
        int64_t before;  // seconds before the reset
        WeekEnum week;
    };
    for (const Case& c :
         {Case{"Friday 12:00", 60 * Hour, WeekEnum::Friday}, Case{"Saturday 10:00", 38 * Hour, WeekEnum::Weekends},
          Case{"Sunday 23:59", 60, WeekEnum::Weekends}}) {
        Hold(MondayReset - c.before, MondayReset);
        EXPECT_EQ(user->CurrWeekEnum, c.week) << c.when;
        EXPECT_EQ(DailyQuestViewHelper::CurrWeekEnumViewKey(), c.week == WeekEnum::Weekends ? "weekday_8" : "weekday_5")
            << c.when;
    }
    // Sunday night: the grid stands at its last rows, only the weekend card counts down and is open.
    DailyQuestListView* view = Open();
    ASSERT_NE(view, nullptr);
    engine::LoopGridView* grid = view->questLoopView.Get();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->ItemTotalCount(), 6);
    EXPECT_EQ(grid->ShownItemByIndex(0), nullptr);
    ASSERT_NE(Card(5), nullptr);
    ASSERT_NE(Card(4), nullptr);
    EXPECT_EQ(TextAt(5, "WeekName"), "~weekday_8");
    EXPECT_TRUE(Card(5)->Find("EndTime")->ActiveSelf());
    EXPECT_FALSE(Card(4)->Find("EndTime")->ActiveSelf());
    auto* countdown = Card(5)->Find("EndTime")->GetComponent<ShowTimeText>();
    EXPECT_EQ(countdown->Seconds(), 2 * Hour);
    EXPECT_TRUE(countdown->IsUpdate());
    EXPECT_FALSE(Card(5)->Find("Child1/Mask")->ActiveSelf());
    EXPECT_TRUE(Card(4)->Find("Child1/Mask")->ActiveSelf());
    EXPECT_FALSE(Card(4)->Find("Child1/Level")->ActiveSelf());
    // Friday has one province: its second card stays hidden.
    EXPECT_FALSE(Card(4)->Find("Child2")->ActiveSelf());

    // Friday's card is not today's.
    h.Tap(CardPath(4) + "/Child1/Bg");
    h.StepFrames(2);
    EXPECT_EQ(tips, Names({"~not_today"}));
    EXPECT_TRUE(Opened().empty());

    // Monday 00:00:30 in UTC+8, the next reset a week on: reopened, the grid goes back to Monday's row.
    CrossReset(MondayReset + 30, MondayReset + 7 * Day);
    EXPECT_EQ(user->CurrWeekEnum, WeekEnum::Monday);
    EXPECT_EQ(DailyQuestViewHelper::CurrWeekEnumViewKey(), "weekday_1");
    view->CloseMethod();
    h.StepFrames(3);
    view = Open();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(Card(0), nullptr);
    EXPECT_EQ(view->questLoopView.Get()->ShownItemByIndex(5), nullptr);
    EXPECT_TRUE(Card(0)->Find("EndTime")->ActiveSelf());
    EXPECT_EQ(Card(0)->Find("EndTime")->GetComponent<ShowTimeText>()->Seconds(), Day);
    EXPECT_FALSE(Card(1)->Find("EndTime")->ActiveSelf());
}

TEST_F(DailyQuestListTest, TheCardsShowElementNameProgressAndRewardIcons) {
    // Of mA's three stages the first is defeated, the second unlocks at the player's level 5, the third at 10.
    Hold(MondayReset + Hour, MondayReset + 7 * Day, R"(, "stages": {"mA1": {"id": "mA1", "defaulted": 1}})");
    I18N::Dictionary()["weekday_1"] = "Monday";
    I18N::Dictionary()["name_mA"] = "Ember Pass";
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Card(0), nullptr);

    // The first province is of element None: the name is centred and the decoration off.
    EXPECT_EQ(TextAt(0, "WeekName"), "");
    EXPECT_EQ(TextAt(0, "WeekNameCenter"), "Monday");
    EXPECT_FALSE(Card(0)->Find("TitleDeco")->GetComponent<engine::Image>()->Enabled());
    EXPECT_EQ(Card(0)->Find("TitleBg")->GetComponent<engine::Image>()->sprite.address,
              "Quest/DailyQuest/DailyQuestWeekBg0");
    // Another weekday's first province is Yellow: name on the left, decoration of element 1.
    ASSERT_NE(Card(1), nullptr);
    EXPECT_EQ(TextAt(1, "WeekName"), "~weekday_2");
    EXPECT_EQ(TextAt(1, "WeekNameCenter"), "");
    auto* deco = Card(1)->Find("TitleDeco")->GetComponent<engine::Image>();
    EXPECT_TRUE(deco->Enabled());
    EXPECT_EQ(deco->sprite.address, "Quest/DailyQuest/DailyQuestWeekDeco1");

    // One locked, one defeated of three: one to clear over two unlocked.
    EXPECT_EQ(TextAt(0, "Child1/Title"), "Ember Pass");
    EXPECT_EQ(TextAt(0, "Child1/Level"), "<color=#FFAA00>1</color>/2");
    EXPECT_EQ(TextAt(0, "Child2/Level"), "<color=#FFAA00>1</color>/1");
    EXPECT_EQ(Card(0)->Find("Child1/Bg")->GetComponent<engine::Image>()->sprite.address, "Bg/big");

    // Reward icons: one per address under the icon root; refreshed with fewer, the extra one hides and none is
    // made anew.
    DailyQuestSetItemViewChild* child = Province(0, 1);
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->RewardIcons().size(), 2u);
    EXPECT_EQ(child->RewardIcons()[0]->sprite.address, "Icons/a");
    EXPECT_EQ(child->RewardIcons()[1]->sprite.address, "Icons/b");
    engine::Node* icons = Card(0)->Find("Child1/Icons");
    child->Refresh(true, Record("mB"), WeekEnum::Monday, 0);
    h.StepFrames(5);
    ASSERT_EQ(child->RewardIcons().size(), 2u);
    EXPECT_EQ(icons->ChildCount(), 2u);
    EXPECT_TRUE(icons->Child(0)->ActiveSelf());
    EXPECT_FALSE(icons->Child(1)->ActiveSelf());
}

TEST_F(DailyQuestListTest, TheOpeningDialoguePlaysOncePerWeekAndNeverForAPlayedProvince) {
    // mB has its stage in the complete list, though not cleared this week.
    Hold(MondayReset + Hour, MondayReset + 7 * Day, R"(, "complete_stages": {"mB1": 1})");
    ASSERT_EQ(user->DailyQuestOpenWeeks, 3);
    ASSERT_NE(Open(), nullptr);
    Opened();
    const std::string key = "daily_quest_begin_ds_3_mA";
    EXPECT_EQ(DailyQuestViewHelper::GetDramaKeyBegin(*Record("mA")), key);
    EXPECT_EQ(DailyQuestViewHelper::GetDramaKeyComplete(*Record("mA")), "daily_quest_complete_ds_3_mA");

    // A played province opens its stage list at once.
    h.Tap(CardPath(0) + "/Child2/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"DailyQuestStageListView"}));
    EXPECT_EQ(StageListProvince(), Record("mB"));
    Back();

    // The first tap plays the opening, its flag stored as it starts; its end opens the stage list.
    Opened();
    h.Tap(CardPath(0) + "/Child1/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->StoryLineId, "mA_start");
    EXPECT_EQ(Flag(key), 1);
    EXPECT_FALSE(Province(0, 1)->UseBeginDrama);
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"DailyQuestStageListView"}));
    EXPECT_EQ(StageListProvince(), Record("mA"));
    Back();

    // Back on the weekday screen, and after reopening it, the tap goes straight to the list.
    Opened();
    h.Tap(CardPath(0) + "/Child1/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"DailyQuestStageListView"}));
    Back();
    UiLayer::GetUiNode(DailyQuestListView::Name)->GetComponent<DailyQuestListView>()->CloseMethod();
    h.StepFrames(3);
    ASSERT_NE(Open(), nullptr);
    Opened();
    h.Tap(CardPath(0) + "/Child1/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"DailyQuestStageListView"}));
    Back();

    // The next week has a key of its own: the opening plays again.
    UiLayer::GetUiNode(DailyQuestListView::Name)->GetComponent<DailyQuestListView>()->CloseMethod();
    h.StepFrames(3);
    CrossReset(MondayReset + 7 * Day + Hour, MondayReset + 14 * Day);
    ASSERT_EQ(user->DailyQuestOpenWeeks, 4);
    ASSERT_NE(Open(), nullptr);
    Opened();
    h.Tap(CardPath(0) + "/Child1/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    EXPECT_EQ(Flag("daily_quest_begin_ds_4_mA"), 1);
}

TEST_F(DailyQuestListTest, AStageClearedThisWeekMeansNoOpeningDialogue) {
    Hold(MondayReset + Hour, MondayReset + 7 * Day, R"(, "stages": {"mA3": {"id": "mA3", "defaulted": 2}})");
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Province(0, 1)->UseBeginDrama);
    EXPECT_TRUE(Province(0, 2)->UseBeginDrama);
    Opened();
    h.Tap(CardPath(0) + "/Child1/Bg");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"DailyQuestStageListView"}));
    EXPECT_EQ(Flag("daily_quest_begin_ds_3_mA"), 0);
}

TEST_F(DailyQuestListTest, TheBuilderMakesNoCardOutsideTheSixWeekdaysAndCloseReturnsToTheHub) {
    Hold(MondayReset + Hour, MondayReset + 7 * Day);
    DailyQuestListView* view = Open();
    ASSERT_NE(view, nullptr);
    engine::LoopGridView& grid = *view->questLoopView.Get();
    EXPECT_EQ(view->OnGetItemByIndex(grid, 6, 6, 0), nullptr);
    EXPECT_EQ(view->OnGetItemByIndex(grid, -1, 0, 0), nullptr);
    Opened();

    // Without the hub open, closing opens it; with it open, closing only closes.
    DailyQuestSetItemViewChild* child = Province(0, 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GdsProvince, Record("mA"));
    h.Tap("UiCanvas/Normal/DailyQuestListView/Close");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"PveListView"}));
    EXPECT_FALSE(UiLayer::GetUiNode(DailyQuestListView::Name)->ActiveInHierarchy());
    // A hidden province card holds on to nothing.
    EXPECT_EQ(child->GdsProvince, nullptr);
    EXPECT_EQ(child->CurrPlayerQuestSetDaily, nullptr);
    EXPECT_EQ(child->UserData, nullptr);
    ASSERT_NE(Open(), nullptr);
    Opened();
    h.Tap("UiCanvas/Normal/DailyQuestListView/Close");
    h.StepFrames(3);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(UiLayer::GetUiNode(DailyQuestListView::Name)->ActiveInHierarchy());
}

TEST_F(DailyQuestListTest, TheProvinceEnteredLastIsLookedUpAgainInReloadedTables) {
    EXPECT_EQ(DailyQuestViewHelper::LastEnterProvince(), nullptr);
    DailyQuestViewHelper::SetLastEnterProvince(*Record("mA"), WeekEnum::Weekends);
    EXPECT_EQ(DailyQuestViewHelper::LastEnterProvince(), Record("mA"));
    EXPECT_EQ(DailyQuestViewHelper::LastWeekEnum, WeekEnum::Weekends);
    data.Load();
    ASSERT_NE(Record("mA"), nullptr);
    EXPECT_EQ(DailyQuestViewHelper::LastEnterProvince(), Record("mA"));
    DailyQuestViewHelper::LastEnterProvinceId = "gone";
    EXPECT_EQ(DailyQuestViewHelper::LastEnterProvince(), nullptr);
}

}  // namespace daily_quest_list_test
