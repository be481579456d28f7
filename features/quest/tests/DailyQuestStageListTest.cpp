// The daily stage list on the engine harness: its template built in code (a list two rows high with a pass
// row and a battle row), the design rows of one daily province and its stages, a player holding the daily set
// on the manual server clock, and "Drama", "EditTeamPage" and "DailyQuestListView" on recording screens.
// Stored flags live in the harness's data folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/quest/QuestCommands.h"
#include "features/quest/daily/DailyQuestStageListItemBattle.h"
#include "features/quest/daily/DailyQuestStageListItemPass.h"
#include "features/quest/daily/DailyQuestStageListView.h"
#include "features/quest/daily/DailyQuestViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/StoryParams.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"

namespace daily_quest_stage_list_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using Status = DailyQuestStageListView::Status;
constexpr int64_t Day = 86400;
// The weekly refresh; three started days before it are a Friday, two a weekend day.
constexpr int64_t WeeklyRefresh = 400 * Day;
// Works out to 34,300,900 seconds, that is 100 seconds into the day that starts three days before
// the refresh. Adding one Day leaves two days to the refresh, which the last test uses to reach
// the weekend.
constexpr int64_t Friday = WeeklyRefresh - 3 * Day + 100;

// Builds one template node as JSON. Components and children default to empty arrays, so a bare
// node such as Pass needs just its name.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// Paths start below the template's root, so the root's own name is left out. A plain path stands
// for the node, while "path#Type" stands for that component on it.
Json Ref(const std::string& path) { return {{"ref", path}}; }
// Takes the node by value and returns the changed copy, so calls can be nested inside a child
// list. Indexing "rect" creates the object when the node has none yet.
Json Sized(Json node, float w, float hgt) {
    node["rect"]["sizeDelta"] = {w, hgt};
    return node;
}
Json Typed(const std::string& type) { return {{"type", type}}; }
// A single component is wrapped with Json::array because nlohmann's braces around one Json value
// can be read by some compilers as a copy of that value instead of a one-element array.
Json TextNode(const std::string& name) { return Node(name, Json::array({Typed("engine::Text")})); }

// The screen: title, countdown, and a list 400 high whose rows are 200 high.
std::string ScreenTemplate() {
    const std::string list = "List/";
    const std::string pass = list + "ItemPass/";
    const std::string battle = list + "ItemBattle/";
    // NumRoot and NumText lead to the same node, as do LockTextRoot and LockText: one reference is
    // for showing or hiding the node, the other for writing its text. These keys must match the
    // field names of the row component.
    Json passFields = {{"NumRoot", Ref(pass + "Num")},
                       {"PassRoot", Ref(pass + "Pass")},
                       {"BgOnRoot", Ref(pass + "BgOn")},
                       {"LockRoot", Ref(pass + "Lock")},
                       {"LockTextRoot", Ref(pass + "LockTip")},
                       {"BgOffRoot", Ref(pass + "BgOff")},
                       {"NumText", Ref(pass + "Num#engine::Text")},
                       {"LockText", Ref(pass + "LockTip#engine::Text")},
                       {"LockTextI18N", "daily_stage_lock"}};
    Json passRow =
        Sized(Node("ItemPass", {{{"type", "DailyQuestStageListItemPass"}, {"fields", passFields}}},
                   {TextNode("Num"), Node("Pass"), Node("BgOn"), Node("Lock"), TextNode("LockTip"), Node("BgOff")}),
              600, 200);
    // Both row nodes serve as item templates of the list and are inactive themselves; the rows
    // that the tests read are the ones the list shows under Content.
    passRow["active"] = false;
    // ReflectI18nTexts is looked up by a stage's reflect_icon: icon 3 gives the key immune_3,
    // which the language text in SetUp turns into "Immune to red".
    Json battleFields = {{"BgCanBattleRoot", Ref(battle + "BgCan")},
                         {"BgCannotBattleRoot", Ref(battle + "BgCannot")},
                         {"BgCannotBattleMaskRoot", Ref(battle + "BgMask")},
                         {"NewRoot", Ref(battle + "New")},
                         {"AttrDefRoot", Ref(battle + "Def")},
                         {"NewImg", Ref(battle + "New#engine::Image")},
                         {"AttrDefImg", Ref(battle + "Def#engine::Image")},
                         {"NumText", Ref(battle + "Num#engine::Text")},
                         {"AttrAtkText", Ref(battle + "Atk#engine::Text")},
                         {"AttrDefText", Ref(battle + "Def/Text#engine::Text")},
                         {"CostText", Ref(battle + "Cost#engine::Text")},
                         {"RewardList", Ref(battle + "Rewards#UiYield")},
                         {"ReflectI18nTexts", Json::array({"", "immune_1", "immune_2", "immune_3"})},
                         {"BattleBtn", Ref(battle + "Battle#engine::Button")}};
    // Content points back at the Rewards node itself, and AttrTemplatePath must equal the key
    // under which SetUp stores the cell template.
    Json rewards =
        Node("Rewards", {{{"type", "UiYield"},
                          {"fields", {{"Content", Ref(battle + "Rewards")}, {"AttrTemplatePath", "Cells/Attr"}}}}});
    // The button carries an image and a 100 x 100 size because a test taps it by its path; the
    // other children are just switched, read or filled.
    Json battleRow =
        Sized(Node("ItemBattle", {{{"type", "DailyQuestStageListItemBattle"}, {"fields", battleFields}}},
                   {Node("BgCan"), Node("BgCannot"), Node("BgMask"), Node("New", Json::array({Typed("engine::Image")})),
                    Node("Def", Json::array({Typed("engine::Image")}), Json::array({TextNode("Text")})),
                    TextNode("Num"), TextNode("Atk"), TextNode("Cost"), rewards,
                    Sized(Node("Battle", {Typed("engine::Image"), Typed("engine::Button")}), 100, 100)}),
              600, 200);
    battleRow["active"] = false;
    // The scroll numbers in the tests rest on these sizes: five rows of 200 make 1000, and with a
    // view of 400 the list can scroll 600 at most.
    Json view = Sized(
        Node("List",
             {Typed("engine::Image"),
              {{"type", "engine::ScrollRect"}, {"fields", {{"content", Ref(list + "Content")}, {"horizontal", false}}}},
              {{"type", "engine::LoopListView"},
               {"fields", {{"itemTemplates", Json::array({Ref(list + "ItemPass"), Ref(list + "ItemBattle")})}}}}},
             {Sized(Node("Content"), 600, 400), passRow, battleRow}),
        600, 400);
    Json root = Node(DailyQuestStageListView::Name,
                     {{{"type", "DailyQuestStageListView"},
                       {"fields",
                        {{"title", Ref("Title#engine::Text")},
                         {"listView", Ref("List#engine::LoopListView")},
                         {"timeText", Ref("Time#ShowTimeText")}}}}},
                     {TextNode("Title"), Node("Time", {Typed("engine::Text"), Typed("ShowTimeText")}), view});
    // Anchors at the two opposite corners with a zero size difference stretch the root over its
    // whole parent.
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// Holds the world that every test here starts from. A test first calls Hold to create the player,
// then Open to show the list, and reads the result through the small helpers. Province and
// Open(Province()) need the user that Hold sets.
class DailyQuestStageListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The templates name their components by string, so the types are registered before any
        // screen is built from them.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterQuestCommands();
        // Static state outlives a single test, so it is cleared here as well as in TearDown.
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : {"Drama", "EditTeamPage", "DailyQuestListView"}) ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(RegisteredViewPath(DailyQuestStageListView::Name), ScreenTemplate());
        Json cell = Node("Cell", Json::array({Typed("UiYieldItem")}));
        h.Content().Put("Cells/Attr", Json{{"format", "template/1"}, {"root", cell}}.dump());
        // The suffix of a New sprite is a language number. There is none for 20 or 1, which lets
        // the tests see the fall back to 10. Only the address of a sprite is checked, not its
        // content.
        for (const char* sprite : {"Quest/DailyQuest/DailyQuestNew10", "Quest/DailyQuest/DailyQuestNew22",
                                   "Quest/DailyQuest/DailyQuestNew41", "Res/IconBuff/IconBattleBuffImmuneRed"})
            h.Content().Put(sprite, "sprite");
        testsupport::LoadLanguage({"daily_stage_lock=Reach level {0}\nprov_dp=Iron Pass\nimmune_3=Immune to red\n"});

        // Stage i has team power 100 x i, costs i world energy and gives 20 food twice and 5 iron on its first
        // clear; s3's enemies are immune to red.
        Json province = testsupport::ProvinceRow("dp", {"s1", "s2", "s3", "s4", "s5"});
        province["display_name"] = "prov_dp";
        // The position in this array is the stage's index. Against a player of level 20, s2 with
        // 25 is locked and s3 with 20 is just open. The -1 for s4 and the lack of an entry for s5
        // both mean no level lock.
        province["daily_quest_unlock_level"] = Json::array({0, 25, 20, -1});
        data.Add("Province", province);
        for (int i = 1; i <= 5; ++i) {
            const std::string id = "s" + std::to_string(i);
            Json stage = testsupport::StageRow(id, "bv");
            // Only the first of the two ids gets a row below; for s3 that is s3m, the id the
            // battle button has to pass on.
            stage["modes_data"] = Json::array({id + "m", id + "hard"});
            // For i = 3 the text parses to a list with one cost of 3 p-world_energy, and the row
            // then shows "3". The second, empty list belongs to the same outer array.
            stage["fight_cost"] =
                Json::array({Json::parse(R"([["c", ["p-world_energy", )" + std::to_string(i) + "]]]"), Json::array()});
            stage["team_power"] = 100 * i;
            stage["reflect_icon"] = i == 3 ? 3 : 0;
            data.Add("Stage", stage);
            Json mode = testsupport::StageModeRow(id + "m", {});
            // The two food entries are kept apart by the iron one, so merging them has to work on
            // entries that are not neighbours: three entries become two cells.
            mode["first_finish_yield"] = Json::parse(
                R"([[0, 0, ["u", ["p-food", 20]]], [0, 0, ["u", ["p-iron", 5]]], [0, 0, ["u", ["p-food", 20]]]])");
            data.Add("StageModesData", mode);
        }
        // All six entries offer the same single province, so moving the clock to another day
        // changes the day but not which province Province() finds.
        std::vector<std::vector<testsupport::Texts>> weeks(6, {{"dp"}});
        data.Add("QuestSetsDaily", testsupport::DailyQuestSetRow("daily", 0, 4102444800, weeks));
        // Loading comes after the last Add, so that the tables contain every row built above.
        data.Load();
        Foundation::Utility::SetClock(clock);
        SetNow(Friday);
    }
    // The screens go first, while the harness they were built on and the player data they show
    // still exist. The rest resets statics that would otherwise carry this test's player, clock,
    // last province or texts into the next one.
    void TearDown() override {
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        DailyQuestViewHelper::LastEnterProvinceId.clear();
        DailyQuestViewHelper::LastWeekEnum = WeekEnum::Monday;
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Two sources of time must agree: the manual clock counts milliseconds and
    // UserDataUpdateManager::Time counts seconds. Setting just one would let parts of the code see
    // different days.
    void SetNow(int64_t seconds) {
        clock->SetUnixMillis(seconds * 1000);
        UserDataUpdateManager::Time = seconds;
    }
    // Player "1001" of level 20 with a quest team, holding the daily set with the stage records and the
    // completed stages (JSON members).
    void Hold(const std::string& stages, const std::string& complete) {
        // The next refresh lies 3600 seconds after Friday, which is the countdown the first test
        // expects. The stages and complete arguments are spliced in between braces, so an empty
        // string gives an empty object.
        user = UserData::GetUserDataFromJson(
            R"({"id": "1001", "level": 20, "team_types": {"2": "team7"}, "cycle_refresh_time": {"1": )" +
            std::to_string(WeeklyRefresh) +
            R"(}, "daily_quest_sets": {"daily": {"id": "daily", "next_refresh_time": )" +
            std::to_string(Friday + 3600) + R"(, "stages": {)" + stages + R"(}, "complete_stages": {)" + complete +
            "}}}}");
        // Derives the current day and the current daily set from the player and the clock, so
        // SetNow has to come before Hold, and a later change of day needs this call again.
        user->InitQuestSetDailyData();
        UserDataUpdateManager::UserDataInstance = user;
    }
    // Record("s1", 1) gives "s1": {"id": "s1", "defaulted": 1}. In these tests 0 is a lost fight,
    // while 1 and 2 both count as cleared.
    static std::string Record(const std::string& id, int defaulted) {
        return "\"" + id + R"(": {"id": ")" + id + R"(", "defaulted": )" + std::to_string(defaulted) + "}";
    }
    const GdsProvince* Province() { return user->GetWeekProvinces(user->CurrWeekEnum).front(); }

    // Opens the list (with the province, or without a parameter as a fight's end does).
    DailyQuestStageListView* Open(const GdsProvince* province) {
        // Leaving the parameter out is a different call from passing a null province, and it makes
        // the list fall back on the province and day remembered from the last open.
        if (province)
            ui->Manager().ShowUi(DailyQuestStageListView::Name, province);
        else
            ui->Manager().ShowUi(DailyQuestStageListView::Name);
        h.StepFrames(3);
        engine::Node* node = UiLayer::GetUiNode(DailyQuestStageListView::Name);
        // Null when the layer has no node for the view, so tests that expect an open list assert
        // on the result first.
        return node ? node->GetComponent<DailyQuestStageListView>() : nullptr;
    }
    bool IsOpen() { return ui->Manager().CheckUiExistInStack(DailyQuestStageListView::Name); }
    // The index is that of the stage, not the position on screen, and a row that is scrolled out
    // of view may give null.
    engine::Node* Row(DailyQuestStageListView* view, int index) { return view->listView->ShownItemByIndex(index); }
    // Grows as the list scrolls down: 0 shows row 0 at the top, 400 shows row 2 there.
    float ScrollOffset(DailyQuestStageListView* view) {
        return view->listView->GetNode()->Find("Content")->Rect().anchoredPosition.y;
    }
    static bool Shown(engine::Node* row, const std::string& child) { return row->Find(child)->ActiveSelf(); }
    static std::string Text(engine::Node* row, const std::string& child) {
        return row->Find(child)->GetComponent<engine::Text>()->text;
    }
    // Returns the recording screens that received data since the last call, in order;
    // "Drama:SetData" becomes "Drama". Taking the calls also empties the recorder, so a bare
    // Opened() before an action drops what came earlier.
    Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // Null both when Drama has not been shown and when its last parameter is of another type.
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }
    // A flag that was not stored reads as 0, the same as one that is off.
    int Flag(const std::string& key) { return engine::Engine::CurrentSettings()->GetInt(key, 0); }

    // Declared first, so the harness is destroyed last, after the screens that were built on it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

}  // namespace

TEST_F(DailyQuestStageListTest, OnlyTheFirstOpenStageIsFightableAndTheListScrollsToIt) {
    // s1 cleared this week but not yet in the completed list; s2 needs level 25; s3 needs the player's own
    // level 20 and was completed in an earlier week; s5 was fought and lost this week.
    Hold(Record("s1", 1) + ", " + Record("s5", 0), R"("s3": 1, "s5": 2)");
    // Language 20 has no New sprite of its own, which the check on s4's mark relies on.
    engine::Engine::CurrentSettings()->SetInt(I18NLoadingItem::PrefsKey, 20);
    DailyQuestStageListView* view = Open(Province());
    ASSERT_NE(view, nullptr);
    // Each stage is judged in order: s1 has a winning record, s2 needs 25 against level 20, s3 is
    // the first one left and may be fought, and those after it wait. The completion of s3 in an
    // earlier week does not make it finished now.
    EXPECT_EQ(view->StageStatus, (std::vector<Status>{Status::Finished, Status::Locked, Status::Battle,
                                                      Status::NextBattle, Status::NextBattle}));
    // New depends on the completed list alone: s3 and s5 are in it and lose the mark, while s1
    // keeps it in spite of this week's win.
    EXPECT_EQ(view->StageNew, (std::vector<bool>{true, true, false, true, false}));
    EXPECT_EQ(DailyQuestViewHelper::LastEnterProvince(), Province());
    EXPECT_EQ(DailyQuestViewHelper::LastWeekEnum, WeekEnum::Friday);
    EXPECT_EQ(view->title->text, "Iron Pass");
    EXPECT_EQ(view->timeText->Seconds(), 3600);
    EXPECT_TRUE(view->timeText->IsUpdate());

    // Rows 2 and 3 fill the view.
    EXPECT_FLOAT_EQ(ScrollOffset(view), 400);
    engine::Node* fight = Row(view, 2);
    ASSERT_NE(fight, nullptr);
    h.StepFrames(3);
    auto* battle = fight->GetComponent<DailyQuestStageListItemBattle>();
    EXPECT_TRUE(battle->BattleBtn->interactable);
    EXPECT_TRUE(Shown(fight, "BgCan"));
    EXPECT_FALSE(Shown(fight, "BgCannot"));
    EXPECT_FALSE(Shown(fight, "BgMask"));
    EXPECT_FALSE(Shown(fight, "New"));
    // Row numbers count from one, so index 2 reads "3". The cost and the 300 team power come from
    // the same i = 3 in SetUp.
    EXPECT_EQ(Text(fight, "Num"), "3");
    EXPECT_EQ(Text(fight, "Cost"), "3");
    EXPECT_EQ(Text(fight, "Atk"), "300");
    EXPECT_TRUE(Shown(fight, "Def"));
    EXPECT_EQ(battle->AttrDefImg->sprite.address, "Res/IconBuff/IconBattleBuffImmuneRed");
    EXPECT_EQ(Text(fight, "Def/Text"), "Immune to red");
    EXPECT_EQ(battle->RewardList->YieldItems().size(), 2u) << "the two food rewards merged";

    engine::Node* waiting = Row(view, 3);
    ASSERT_NE(waiting, nullptr);
    auto* next = waiting->GetComponent<DailyQuestStageListItemBattle>();
    EXPECT_FALSE(next->BattleBtn->interactable);
    EXPECT_FALSE(Shown(waiting, "BgCan"));
    EXPECT_TRUE(Shown(waiting, "BgCannot"));
    EXPECT_TRUE(Shown(waiting, "BgMask"));
    EXPECT_FALSE(Shown(waiting, "Def"));
    EXPECT_TRUE(Shown(waiting, "New"));
    EXPECT_EQ(next->NewImg->sprite.address, "Quest/DailyQuest/DailyQuestNew10") << "language 20 has no mark";

    // Scrolled back: the cleared row and the locked one.
    view->listView->MovePanelToItemIndex(0, 0);
    // Only rows on show can be fetched, hence the scroll back before rows 0 and 1 are read. Both
    // use the pass template: a cleared and a locked stage differ just in which children are
    // active.
    engine::Node* cleared = Row(view, 0);
    engine::Node* locked = Row(view, 1);
    ASSERT_NE(cleared, nullptr);
    ASSERT_NE(locked, nullptr);
    ASSERT_NE(cleared->GetComponent<DailyQuestStageListItemPass>(), nullptr);
    EXPECT_EQ(Text(cleared, "Num"), "1");
    for (const char* on : {"Num", "Pass", "BgOn"}) EXPECT_TRUE(Shown(cleared, on)) << on;
    for (const char* off : {"Lock", "LockTip", "BgOff"}) EXPECT_FALSE(Shown(cleared, off)) << off;
    ASSERT_NE(locked->GetComponent<DailyQuestStageListItemPass>(), nullptr);
    EXPECT_EQ(Text(locked, "LockTip"), "Reach level 25");
    for (const char* on : {"Lock", "LockTip", "BgOff"}) EXPECT_TRUE(Shown(locked, on)) << on;
    for (const char* off : {"Num", "Pass", "BgOn"}) EXPECT_FALSE(Shown(locked, off)) << off;
}

TEST_F(DailyQuestStageListTest, TheNewMarkHasTheGameLanguagesOwnSpriteOrTheEnglishOne) {
    // With no records, s1 is the first open stage and needs level 0, so row 0 uses the battle
    // template and has a New image.
    Hold("", "");
    DailyQuestStageListView* view = Open(Province());
    ASSERT_NE(view, nullptr);
    auto* battle = Row(view, 0)->GetComponent<DailyQuestStageListItemBattle>();
    ASSERT_NE(battle, nullptr);
    struct Case {
        int language;
        const char* sprite;
    };
    // The case for 20 follows 41 on purpose of the check: the image must change back to the
    // English sprite, and merely keeping the previous one would fail.
    for (const Case& c : {Case{22, "DailyQuestNew22"}, Case{41, "DailyQuestNew41"}, Case{20, "DailyQuestNew10"},
                          Case{1, "DailyQuestNew10"}}) {
        // The language is set before SetNew because the sprite is picked during that call, on the
        // same row each time.
        engine::Engine::CurrentSettings()->SetInt(I18NLoadingItem::PrefsKey, c.language);
        battle->SetNew(true);
        h.StepFrames(2);
        EXPECT_EQ(battle->NewImg->sprite.address, std::string("Quest/DailyQuest/") + c.sprite) << c.language;
    }
}

TEST_F(DailyQuestStageListTest, TheBattleButtonOpensTheTeamEditorForTheDailyFight) {
    Hold(Record("s1", 1), "");
    DailyQuestStageListView* view = Open(Province());
    ASSERT_NE(view, nullptr);
    // s2 is locked: s3 is the one to fight, s4 waits.
    Row(view, 2)->SetName("Open");
    // Rows made from one template are told apart by these names, which the tap paths below use.
    // Both are on show because the list opened scrolled to row 2.
    Row(view, 3)->SetName("Waiting");
    // Drops anything recorded while the list opened, so the checks below see just the effect of
    // the taps.
    Opened();
    const std::string list = "UiCanvas/Normal/DailyQuestStageListView/List/Content/";

    // The waiting row's button does not answer.
    h.Tap(list + "Waiting/Battle");
    h.StepFrames(2);
    EXPECT_TRUE(Opened().empty());

    h.Tap(list + "Open/Battle");
    h.StepFrames(2);
    EXPECT_EQ(Opened(), Names({"EditTeamPage"}));
    auto param = UiViewParam::ParamAs<EditTeamPageParam>(ui->Screen("EditTeamPage")->LastParam);
    ASSERT_NE(param, nullptr);
    EXPECT_EQ(param->Mode, EditTeamPageModeEnum::DailyQuest);
    // Pins the number behind the enum name, so that renumbering the enum is noticed.
    EXPECT_EQ(static_cast<int>(param->Mode), 19);
    EXPECT_EQ(param->StageId, "s3");
    // The first id in the stage's modes_data, and the team below is the one Hold stores under team
    // type "2".
    EXPECT_EQ(param->ModesDataId, "s3m");
    EXPECT_EQ(param->TeamId, "team7");
    EXPECT_EQ(param->ArenaType, GdsEnumArenaType::None);
    EXPECT_EQ(param->SelectPos, 0);
    EXPECT_FALSE(param->EventTowerId.has_value());
    EXPECT_FALSE(param->ShowChangeFormation);
    EXPECT_EQ(param->FightType, "17");
}

TEST_F(DailyQuestStageListTest, ReturningAfterTheLastClearPlaysTheClosingDialogueOncePerWeek) {
    // s2 counts as finished although its level lock of 25 would still apply: a winning record
    // comes before the lock. That leaves s5 as the one open stage.
    Hold(Record("s1", 1) + ", " + Record("s2", 2) + ", " + Record("s3", 1) + ", " + Record("s4", 1), "");
    // The key joins the set id, the count of open weeks and the province id, so a new week has a
    // fresh flag and the dialogue can play again. The week count is known only after Hold.
    const std::string flag = "daily_quest_complete_daily_" + std::to_string(user->DailyQuestOpenWeeks) + "_dp";
    DailyQuestStageListView* view = Open(Province());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->StageStatus.back(), Status::Battle);
    // Row 4 would start at 4 x 200 = 800, but the offset stops at 1000 - 400 = 600.
    EXPECT_FLOAT_EQ(ScrollOffset(view), 600) << "row 4 as far as the list reaches";
    view->CloseMethod();
    Opened();

    // The fight clears s5; its end opens the list without a parameter.
    Stage won;
    won.Id = "s5";
    won.Defaulted = StageStateEnum::NormalDefeated;
    // The win is written straight into the player's current set, where the list looks for records
    // when it opens next.
    user->CurrPlayerQuestSetDaily->Stages->insert_or_assign("s5", won);
    view = Open(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    // The story id is the province id followed by "_end".
    EXPECT_EQ(Story()->StoryLineId, "dp_end");
    EXPECT_FALSE(Story()->OnCompleteCallback);
    // The flag is already stored while the dialogue is still on screen, not after it has been
    // finished.
    EXPECT_EQ(Flag(flag), 1);
    EXPECT_EQ(view->GdsProvince, Province());
    EXPECT_EQ(view->StageStatus, std::vector<Status>(5, Status::Finished));
    EXPECT_FLOAT_EQ(ScrollOffset(view), 0) << "no open row: row 0";
    // Both screens are closed so that the next opens start afresh and any new Drama would be
    // recorded again.
    ui->Manager().CloseUi("Drama");
    view->CloseMethod();
    h.StepFrames(2);

    // Neither a second return nor a card's open plays it again.
    EXPECT_EQ(Open(nullptr)->StageStatus, std::vector<Status>(5, Status::Finished));
    EXPECT_TRUE(IsOpen());
    Open(Province());
    EXPECT_TRUE(IsOpen());
    // Covers the two opens above together, since the recorder was last emptied before them.
    EXPECT_TRUE(Opened().empty());
}

TEST_F(DailyQuestStageListTest, ReturningOnAnotherDayOrWithoutTheSetClosesTheList) {
    // Each case spoils one condition for a return; opened lists the recording screens that should
    // then appear, with an empty list meaning none.
    struct Case {
        const char* what;
        bool nextDay;
        bool setGone;
        bool provinceGone;
        Names opened;
    };
    for (const Case& c : {Case{"the weekend began", true, false, false, {"DailyQuestListView"}},
                          Case{"the daily set is gone", false, true, false, {}},
                          Case{"the province left the tables", false, false, true, {}}}) {
        // The weekend case leaves the clock a day ahead, so the time is set back before Hold works
        // out the day.
        SetNow(Friday);
        Hold("", "");
        // Opening with a province stores it and Friday as the last visit; the return below is
        // compared with that. It also replaces the "gone" id or other day of an earlier case.
        Open(Province())->CloseMethod();
        h.StepFrames(2);
        if (c.nextDay) {
            SetNow(Friday + Day);
            // The same player is kept and only the day is worked out again, so the remembered
            // Friday no longer matches.
            user->InitQuestSetDailyData();
            ASSERT_EQ(user->CurrWeekEnum, WeekEnum::Weekends) << c.what;
        }
        if (c.setGone) user->HasDailyQuest = false;
        // No Province row has this id, so the lookup of the remembered province finds nothing.
        if (c.provinceGone) DailyQuestViewHelper::LastEnterProvinceId = "gone";
        Opened();
        // The returned view is ignored, because in each case the list is expected to close itself
        // again.
        Open(nullptr);
        // Only the change of day leads on to DailyQuestListView; the other two cases close the
        // list without opening a recording screen.
        EXPECT_EQ(Opened(), c.opened) << c.what;
        EXPECT_FALSE(IsOpen()) << c.what;
        EXPECT_TRUE(Story() == nullptr) << c.what << ": no closing dialogue";
        // Clears the screen left by the weekend case, so that the next case starts without it.
        ui->Manager().CloseUi("DailyQuestListView");
        h.StepFrames(2);
    }
}

}  // namespace daily_quest_stage_list_test
