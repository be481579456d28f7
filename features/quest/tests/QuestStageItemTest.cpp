// The stage items of the quest stage list and of the special quest board on the engine harness: one item
// template built in code for both (the shared look), the stage skill button template in the content store, the
// design rows and the player loaded from JSON in the test, and "EditTeamPage" and "Drama" on recording
// screens. Stored settings live in the harness's data folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/presentation/StageSkillButton.h"
#include "features/campaign/map/CampaignMapTypes.h"
#include "features/campaign/map/PlotPathView.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "features/events/spseason/SpQuestStageListBoardView.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestStageItemModelView.h"
#include "features/quest/QuestStageItemView.h"
#include "features/quest/SpQuestStageItemView.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/PlayerPrefsUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewManager.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace quest_stage_item_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

// Returns one node of a template as JSON. The braces become an object because each inner pair
// begins with a text. Components and children must be arrays, and the empty defaults give a bare
// node that can only be shown or hidden.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
// A path alone refers to the node; with "#" and a type after it, to that component on the node.
// Paths start at the item's root, not at the node that holds the reference.
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type, Json fields = Json::object()) { return {{"type", type}, {"fields", fields}}; }
// Lists with one element are spelled out with Json::array, since a brace list around a single JSON
// value can be taken as a copy of that value instead of an array holding it.
Json TextNode(const std::string& name) { return Node(name, Json::array({Typed("engine::Text")})); }
// The references spell out "Path/" because they count from the item's root, so a dot built here
// works only as a child of the node "Path".
Json PathDot(const std::string& name) {
    return Node(name,
                Json::array({Typed("PlotPathView", {{"AvailableNode", Ref("Path/" + name + "/On")},
                                                    {"InavailableNode", Ref("Path/" + name + "/Off")}})}),
                {Node("On"), Node("Off")});
}

// One stage item of the given view type with every member of the shared look but the reward list.
std::string ItemTemplate(const std::string& type) {
    // Each key is a member of the view and each reference must match a node in the tree built
    // below; renaming a node there means changing its reference here. The same fields serve both
    // view types, and only the type name differs.
    Json fields = {{"QuestStageButton", Ref("Button#engine::Button")},
                   {"FightCostText", Ref("CostList/Cost#engine::Text")},
                   {"WorldEnergyFloatTarget", Ref("CostList/Cost#FloatTarget")},
                   {"TeamPowerText", Ref("Power#engine::Text")},
                   {"TeamPowerFloatTarget", Ref("Power#FloatTarget")},
                   {"StageIndexNumText", Ref("Num#engine::Text")},
                   {"StageTitleText", Ref("Title#engine::Text")},
                   {"LockedObject", Ref("Locked")},
                   {"CurrentObject", Ref("Current")},
                   {"PassedObject", Ref("Passed")},
                   {"CostListObject", Ref("CostList")},
                   {"PassedTextObject", Ref("PassedText")},
                   {"PlatPathObject", Ref("Path")},
                   {"PlotPathList", Json::array({Ref("Path/Dot0#PlotPathView"), Ref("Path/Dot1#PlotPathView")})},
                   {"SkillPanel", Ref("Skills")},
                   {"ReflectIcon", Ref("Reflect#engine::Image")}};
    Json cost = Node("Cost", {Typed("engine::Text"), Typed("FloatTarget")});
    Json skills = Node("Skills");
    // The panel starts hidden, so a test that finds it shown knows that the view opened it.
    skills["active"] = false;
    Json children = {Node("Button", {Typed("engine::Image"), Typed("engine::Button")}),
                     Node("CostList", Json::array(), Json::array({cost})),
                     Node("Power", {Typed("engine::Text"), Typed("FloatTarget")}),
                     TextNode("Num"),
                     TextNode("Title"),
                     Node("Locked"),
                     Node("Current"),
                     Node("Passed"),
                     Node("PassedText"),
                     Node("Path", Json::array(), {PathDot("Dot0"), PathDot("Dot1")}),
                     skills,
                     Node("Reflect", Json::array({Typed("engine::Image")}))};
    return Json{{"format", "template/1"}, {"root", Node("Item", Json::array({Typed(type, fields)}), children)}}.dump();
}

// Makes a stage row whose texts can be told apart by id: stage "a2" has the number text "1-a2",
// the name key "name_a2" and the modes "a2_easy" and "a2_normal". An energy of 0 still writes a
// cost entry, and an element of 0 means no immune icon.
Json Stage(const std::string& id, int32_t energy = 0, int32_t element = 0) {
    Json row = testsupport::StageRow(id, "bv");
    row["modes_data"] = Json::array({id + "_easy", id + "_normal"});
    // Parsed from text to keep the nested arrays: written in braces, a list of pairs that begin
    // with a text would turn into an object. With an energy of 6 the result is [[["c",
    // ["p-world_energy", 6]]]].
    row["fight_cost"] = Json::parse(R"([[["c", ["p-world_energy", )" + std::to_string(energy) + "]]]]");
    row["team_power"] = 1500;
    row["title"] = "1-" + id;
    row["display_name"] = "name_" + id;
    row["reflect_icon"] = element;
    return row;
}

// The rows both item kinds share: the stages, the engine types, the item templates and the two recording
// screens. The player is loaded from JSON by each test.
class StageItemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterCampaignMapTypes();
        // The component registry outlives a single test, so the type is registered only if an
        // earlier test has not done so.
        if (!engine::ComponentRegistry::Instance().Find("StageSkillButton")) StageSkillButton::RegisterType();
        RegisterQuestCommands();
        AssetBundleManager::ResetStaticFields();
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : {"EditTeamPage", "Drama"}) ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The only element icon put in the content store. It belongs to element 3, which the quest
        // tests give to stage a1.
        h.Content().Put("Res/IconBuff/IconBattleBuffImmuneRed", "sprite");
        h.Content().Put(
            StageSkillButton::Path,
            Json{{"format", "template/1"}, {"root", Node("StageSkillButton", Json::array({Typed("StageSkillButton")}))}}
                .dump());
        // The order matters: Make() picks index 0 for the quest item and index 1 for the special
        // quest item.
        for (const char* type : {"QuestStageItemView", "SpQuestStageItemView"})
            templates.push_back(engine::Template::Parse(ItemTemplate(type), type));
        // Only a2 has a text in the language table, so it is the stage whose translated title the
        // tests check.
        testsupport::LoadLanguage({"name_a2=The Ford\n"});
        board = h.Engine().ActiveScene()->CreateRoot("Board");
        UserDataUpdateManager::Time = 1200;
    }
    void TearDown() override {
        // The screens were built on the harness, so they go first, while it and its engine are
        // still there.
        ui.reset();
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        // The focus, the selected stage and the board parameters are static and would otherwise
        // carry over into the next test.
        QuestSetItemModelView::ResetStaticFields();
        QuestStageItemModelView::ResetStaticFields();
        SpQuestStageItemModelView::ResetStaticFields();
        SpQuestStageListBoardView::ResetStaticFields();
        AnyDataChangeListener::AnyDataChangeEvent.Clear();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Player `id` from the JSON members after the id (each ends with a comma or is empty).
    void Load(const std::string& members, const std::string& id = "1001") {
        // The members are followed directly by "kingdom_id", hence the comma they must end with.
        // Update time and server time both stand at 1200, which is 200 s after the kingdom was
        // created.
        user = UserData::GetUserDataFromJson(R"({"id": ")" + id + R"(", "update_time": 1200, )" + members +
                                             R"("kingdom_id": "k1", "kingdom_create_time": 1000})");
        // The login's quest step, which names the two Tavern teams.
        user->InitQuestSetData();
        UserDataUpdateManager::UserDataInstance = user;
    }

    // A new item of the view type under the board root, named Item + the count so far.
    template <class V>
    V* Make() {
        // The choice falls at compile time: QuestStageItemView takes the first template, and any
        // other view type takes the second.
        const engine::Template& source = *templates[std::is_same_v<V, QuestStageItemView> ? 0 : 1];
        // The running number gives each item its own name, "Item0", "Item1" and so on. Taps look
        // their target up by path, so two items under one name could not be told apart.
        engine::Node* node = h.Engine().Instantiate(source, board, "Item" + std::to_string(made++));
        return node->GetComponent<V>();
    }
    // Looks at the node's own switch and not at its parents, so a node below a hidden panel can
    // still count as shown. A path that finds nothing gives false as well.
    bool Shown(engine::Component* item, const std::string& path) {
        engine::Node* node = item->GetNode()->Find(path);
        return node && node->ActiveSelf();
    }
    // The path must lead to a node with a text component, because neither lookup is checked.
    std::string Text(engine::Component* item, const std::string& path) {
        return item->GetNode()->Find(path)->GetComponent<engine::Text>()->text;
    }
    void Tap(engine::Component* item) {
        // The path is put together from the board and the item's name, so this works only for
        // items made by Make(). The frames after it give a screen time to open.
        h.Tap("Board/" + item->GetNode()->Name() + "/Button");
        h.StepFrames(3);
    }

    // Screens opened since the last call, by name.
    Names Opened() {
        Names opened;
        // Take() hands over the recorded calls and empties the record. For this reason the tests
        // call Opened() once before a tap and ignore the result, to throw away what came earlier.
        // An entry that starts with "Drama:SetData" counts as "Drama"; other lifecycle calls are
        // skipped.
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // Gives null when no editor screen exists, so a test must check the pointer before reading the
    // parameters.
    std::shared_ptr<EditTeamPageParam> EditorParam() {
        testsupport::TestScreen* editor = ui->Screen("EditTeamPage");
        return editor ? UiViewParam::ParamAs<EditTeamPageParam>(editor->LastParam) : nullptr;
    }
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }

    // Declared first and therefore destroyed last, after the members below that were built on it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::vector<std::unique_ptr<engine::Template>> templates;
    engine::Node* board = nullptr;
    int made = 0;
};

// Quest sets "qs" (normal) and "tol" (Tavern of Legend) at their second quest: Easy e1 [a1 a2 a3], Normal n1
// [b1 b2 b3 b4], Hard h1 [c1]. a1 is immune to Red and has two stage skills; a2 costs 6 world energy.
class QuestStageItemTest : public StageItemFixture {
protected:
    void SetUp() override {
        StageItemFixture::SetUp();
        data.Add("Province", testsupport::ProvinceRow("e0", {"a0"}, 1000));
        data.Add("Province", testsupport::ProvinceRow("e1", {"a1", "a2", "a3"}, 1000));
        data.Add("Province", testsupport::ProvinceRow("n1", {"b1", "b2", "b3", "b4"}, 1000));
        data.Add("Province", testsupport::ProvinceRow("h1", {"c1"}, 1000));
        // The two sets differ only in id and type, so a difference in behaviour between them comes
        // from the type.
        for (auto [id, type] : {std::pair{"qs", 0}, {"tol", 1}}) {
            Json set = testsupport::QuestSetRow(id, 1000, 0, {"e0", "e1"}, type);
            // Every level list begins with e0, so the one province index of 1 leads to e1, n1 or
            // h1, depending on the level in focus.
            set["quest_list_2"] = Json::array({"e0", "n1"});
            set["quest_list_3"] = Json::array({"e0", "h1"});
            data.Add("QuestSets", set);
        }
        Json a1 = Stage("a1", 0, 3);
        // The second skill leaves out its turns, which covers the default of 0.
        a1["battle_skill"] = Json::array({{{"stage_skill", "quake"}, {"turns", 3}}, {{"stage_skill", "rain"}}});
        data.Add("Stage", a1);
        data.Add("Stage", Stage("a2", 6));
        for (const char* id : {"a3", "b1", "b2", "b3", "b4", "c1"}) data.Add("Stage", Stage(id));
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("k1", 0, 0));
        data.Load();
    }

    // The player holding both sets at index 1, with a1 cleared and b1 recorded uncleared in each; `members`
    // go before.
    void Hold(const std::string& members = "") {
        // "hard_stages" is the record of the Normal level, which is why b1 stands there. The Hard
        // level gets no record at all, so c1 covers a level the player has not touched.
        auto set = [](const std::string& id) {
            return "\"" + id + R"(": {"id": ")" + id + R"(", "province_index": 1, "pos": 0,
                "stages": {"a1": {"id": "a1", "defaulted": 1}}, "hard_stages": {"b1": {"id": "b1", "defaulted": 0}}})";
        };
        // The world energy of 5 is one short of the 6 that a2 costs, so its cost starts out as not
        // affordable.
        Load(members + R"("world_energy": 5, "quest_sets": {)" + set("qs") + ", " + set("tol") + "},");
    }

    QuestStageItemView* Item(const std::string& set, int32_t index, const std::string& stage, int32_t dots = 2) {
        auto* item = Make<QuestStageItemView>();
        item->SetData(set, stage, index, dots);
        // The item fills itself only once the skill button template has loaded, and these frames
        // let that happen.
        h.StepFrames(3);
        return item;
    }
};

}  // namespace

TEST_F(QuestStageItemTest, TheModelTakesItsStateInTheFocusedLevelAndItsLastFlagFromTheEasyProvince) {
    Hold();
    EXPECT_EQ(QuestStageItemModelView().DotNum, 2);
    struct Case {
        QuestProvinceEnum level;
        int32_t index;
        const char* stage;
        PvePlotOpenEnum state;
        bool last;
    };
    using P = PvePlotOpenEnum;
    using L = QuestProvinceEnum;
    // The rule behind the table: a cleared stage is Complete, the first stage or the one after a
    // cleared stage is InProgress, and all others are Locked. With a1 cleared, a2 is open and a3
    // stays locked.
    for (const Case& c : {Case{L::Easy, 0, "a1", P::Complete, false}, Case{L::Easy, 1, "a2", P::InProgress, false},
                          Case{L::Easy, 2, "a3", P::Locked, true},
                          // b1 is recorded but not cleared: it stays open and keeps the next one locked.
                          Case{L::Normal, 0, "b1", P::InProgress, false}, Case{L::Normal, 1, "b2", P::Locked, false},
                          // The Easy province has three stages: the third of Normal is last, its own last is not.
                          Case{L::Normal, 2, "b3", P::Locked, true}, Case{L::Normal, 3, "b4", P::Locked, false},
                          Case{L::Hard, 0, "c1", P::InProgress, false}}) {
        SCOPED_TRACE(c.stage);
        // The model takes its level from the shared focus, not from a member of its own, so the
        // focus must be set before the update.
        QuestSetItemModelView::FocusQuestProvinceEnum = c.level;
        QuestStageItemModelView model;
        model.StageIndex = c.index;
        model.QuestSetId = "tol";
        model.SetStageId(c.stage);
        ASSERT_TRUE(model.DataReady());
        model.UpdateInternalData();
        EXPECT_EQ(model.QuestStageEnum, c.state);
        EXPECT_EQ(model.IsLast, c.last);
        // Both sets hold the same stages, so the type can only have come from the design row of
        // "tol".
        EXPECT_EQ(model.QuestType, QuestType::TavernOfLegend);
    }
}

TEST_F(QuestStageItemTest, EachStateShowsItsLookPathDotsAndCost) {
    Hold();
    QuestSetItemModelView::FocusQuestProvinceEnum = QuestProvinceEnum::Easy;
    QuestStageItemView* done = Item("qs", 0, "a1", 1);
    QuestStageItemView* open = Item("qs", 1, "a2");
    QuestStageItemView* locked = Item("qs", 2, "a3");

    struct Case {
        QuestStageItemView* item;
        bool locked, current, passed;
    };
    for (const Case& c :
         {Case{done, false, false, true}, Case{open, false, true, false}, Case{locked, true, false, false}}) {
        SCOPED_TRACE(c.item->GetNode()->Name());
        EXPECT_EQ(Shown(c.item, "Locked"), c.locked);
        EXPECT_EQ(Shown(c.item, "Current"), c.current);
        EXPECT_EQ(Shown(c.item, "Passed"), c.passed);
        EXPECT_EQ(Shown(c.item, "PassedText"), c.passed);
        EXPECT_EQ(Shown(c.item, "CostList"), !c.passed);
        EXPECT_EQ(Shown(c.item, "Title"), !c.passed);
        for (const char* dot : {"Path/Dot0", "Path/Dot1"}) {
            // A dot has two looks, and the available one is on only behind a cleared stage. This
            // is checked for both dots, including those whose own node is hidden.
            auto* path = c.item->GetNode()->Find(dot)->GetComponent<PlotPathView>();
            EXPECT_EQ(path->AvailableNode->ActiveSelf(), c.passed);
        }
    }
    // One dot for the cleared item, two by default; the last stage of the province has no path after it.
    EXPECT_TRUE(Shown(done, "Path/Dot0"));
    EXPECT_FALSE(Shown(done, "Path/Dot1"));
    EXPECT_TRUE(Shown(open, "Path/Dot1"));
    EXPECT_TRUE(Shown(open, "Path"));
    EXPECT_FALSE(Shown(locked, "Path"));
    // A cleared stage writes none of its texts.
    EXPECT_EQ(Text(done, "CostList/Cost"), "");
    EXPECT_EQ(Text(open, "CostList/Cost"), "6");
    EXPECT_EQ(Text(open, "Power"), "1500");
    EXPECT_EQ(Text(open, "Num"), "1-a2");
    EXPECT_EQ(Text(open, "Title"), "The Ford");
    // A cost of nothing is written as "0" and not left blank.
    EXPECT_EQ(Text(locked, "CostList/Cost"), "0");
}

TEST_F(QuestStageItemTest, APlaceholderShowsUntilTheSkillButtonTemplateLoadsThenTheSkillsAreButtons) {
    Hold();
    QuestSetItemModelView::FocusQuestProvinceEnum = QuestProvinceEnum::Easy;
    // a1 is recorded uncleared here, so it shows its skills.
    user->QuestSets->find("qs")->second.EasyStages->find("a1")->second.Defaulted = StageStateEnum::None;
    // Made without Item(), which steps frames and would skip the placeholder that the next checks
    // look for.
    auto* item = Make<QuestStageItemView>();
    item->SetData("qs", "a1", 0, 2);
    EXPECT_FALSE(Shown(item, "Current"));
    // The stage is already set at this point, yet neither its texts nor its state are written
    // until the template is there.
    EXPECT_EQ(Text(item, "Power"), "");

    h.StepFrames(3);
    EXPECT_TRUE(Shown(item, "Current"));
    EXPECT_TRUE(Shown(item, "Skills"));
    const auto& buttons = item->StageSkillButtons();
    // One button for each skill of a1, in the order of the row: quake with 3 turns, then rain,
    // whose missing turns read as 0.
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->TotalTurns, 3);
    EXPECT_EQ(buttons[1]->TotalTurns, 0);
    EXPECT_TRUE(buttons[0]->IsShowFloatView);
    EXPECT_EQ(buttons[0]->GetNode()->Parent(), item->GetNode()->Find("Skills"));
    // A stage without skills leaves the panel as it was; disabling returns the buttons to the pool.
    item->SetData("qs", "a2", 1, 2);
    h.StepFrames(3);
    EXPECT_TRUE(Shown(item, "Skills"));
    EXPECT_EQ(item->StageSkillButtons().size(), 2u);
    // The pooled buttons must leave the item when it is disabled, so the list has to be empty
    // afterwards.
    item->GetNode()->SetActive(false);
    EXPECT_TRUE(item->StageSkillButtons().empty());
}

TEST_F(QuestStageItemTest, TheImmuneIconIsTheElementsIconOrHidden) {
    Hold();
    // Stage a1 is already cleared in this player, so the icon is shown on a passed stage too.
    QuestStageItemView* red = Item("qs", 0, "a1");
    QuestStageItemView* none = Item("qs", 1, "a2");
    EXPECT_TRUE(Shown(red, "Reflect"));
    // Element 3 of the stage row selects the Red icon, and its address must be the one the fixture
    // put in the content store.
    EXPECT_EQ(red->ReflectIcon->sprite.address, "Res/IconBuff/IconBattleBuffImmuneRed");
    EXPECT_FALSE(Shown(none, "Reflect"));
}

TEST_F(QuestStageItemTest, TheCostIsRecolouredOnAResourceChangeOnly) {
    Hold();
    QuestStageItemView* item = Item("qs", 1, "a2");
    // Reads the colour afresh on each call, so the same expression serves before and after the
    // events.
    auto colour = [item] { return item->FightCostText->color; };
    EXPECT_EQ(colour(), item->CheckFailedColor);

    user->WorldEnergy = 6;
    // The energy already covers the cost here, but a hero change must not trigger the check, so
    // the old colour stays.
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::HeroChange, CommandChangeInfo());
    EXPECT_EQ(colour(), item->CheckFailedColor);
    AnyDataChangeListener::AnyDataChangeEvent.Invoke(UserDataChangeTypeEnum::ResourceChange, CommandChangeInfo());
    // Having exactly the cost is enough: 6 in hand for a price of 6 passes.
    EXPECT_EQ(colour(), item->CheckOkColor);
    EXPECT_EQ(item->CheckOkColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(item->CheckFailedColor, (engine::Color{1, 0, 0, 1}));
}

TEST_F(QuestStageItemTest, TheCostAndPowerTargetsShowTheWorldEnergyAndRecommendedPowerTips) {
    InstallViewHelperHooks();
    testsupport::PutFloatTipTemplates(h);
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    // The event stands for the end of loading, so it is raised only after the tip templates, the
    // icons and the ViewHelper component are in place.
    LoadingItemBase::AllCompleteEvent.Invoke();
    Hold();
    Item("qs", 1, "a2");

    struct Case {
        const char* target;
        const char* tip;
        std::string name;
    };
    for (const Case& c :
         {Case{"CostList/Cost", "ResourceFloatView",
               FloatViewManager::GetResourceNameByResourceEnum(PlayerResourceEnum::WorldEnergy)},
          Case{"Power", "NormalFloatView", FloatViewManager::GetAttrNameByEnum(GameAttrEnum::RecommendPower)}}) {
        SCOPED_TRACE(c.tip);
        // The item made above is the first of this test and therefore named "Item0".
        h.Tap(std::string("Board/Item0/") + c.target);
        h.StepFrames(2);
        engine::Node* tip = UiLayer::GetUiNode(c.tip);
        ASSERT_TRUE(tip && tip->ActiveInHierarchy());
        // Guards the comparison below, which would also hold if the expected name and the shown
        // text were both empty.
        ASSERT_FALSE(c.name.empty());
        EXPECT_EQ(tip->GetComponent<FloatView>()->Name->text, c.name);
        // Hidden again so that the tip of one case neither covers the next target nor passes for
        // its result.
        tip->SetActive(false);
    }
}

TEST_F(QuestStageItemTest, AnOpenStageHandsTheQuestOrTavernTeamToTheTeamEditor) {
    struct Case {
        const char* set;
        QuestProvinceEnum level;
        int32_t index;
        const char* stage;
        const char* teams;
        EditTeamPageModeEnum mode;
        const char* team;
    };
    using L = QuestProvinceEnum;
    using M = EditTeamPageModeEnum;
    const char* questTeam = R"("team_types": {"QuestTeam": "7"}, )";
    // For "tol" the team follows the level, "1" in Hard and "0" otherwise, and the player's quest
    // team is ignored. For "qs" it is the team stored under "QuestTeam", here "7", or "0" when the
    // player has none.
    for (const Case& c :
         {Case{"tol", L::Hard, 0, "c1", questTeam, M::ToLTeam, "1"},
          Case{"tol", L::Normal, 0, "b1", questTeam, M::ToLTeam, "0"},
          Case{"tol", L::Easy, 1, "a2", "", M::ToLTeam, "0"}, Case{"qs", L::Easy, 1, "a2", "", M::QuestTeam, "0"},
          Case{"qs", L::Hard, 0, "c1", questTeam, M::QuestTeam, "7"}}) {
        SCOPED_TRACE(std::string(c.set) + " " + c.stage);
        Hold(c.teams);
        // The selection is static, so it is emptied before each case; otherwise the checks below
        // could pass on what the case before had chosen.
        QuestStageItemModelView::ResetStaticFields();
        QuestSetItemModelView::FocusQuestProvinceEnum = c.level;
        QuestStageItemView* item = Item(c.set, c.index, c.stage);
        // Drops the calls recorded so far, so that the next call returns only what the tap opened.
        Opened();
        Tap(item);
        EXPECT_EQ(Opened(), Names({"EditTeamPage"}));
        const std::shared_ptr<EditTeamPageParam> param = EditorParam();
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Mode, c.mode);
        EXPECT_EQ(param->TeamId, c.team);
        EXPECT_EQ(item->TeamId(), c.team);
        EXPECT_EQ(param->StageId, c.stage);
        EXPECT_EQ(param->ModesDataId, std::string(c.stage) + "_easy");
        EXPECT_EQ(param->ArenaType, static_cast<GdsEnumArenaType>(-1));
        EXPECT_EQ(param->SelectPos, 0);
        EXPECT_FALSE(param->EventTowerId.has_value());
        EXPECT_FALSE(param->ShowChangeFormation);
        EXPECT_EQ(QuestStageItemModelView::SelectedStageId, c.stage);
        EXPECT_EQ(QuestStageItemModelView::SelectedQuestSetId, c.set);
        // This is the set's province index, which is 1 in both held sets, and not the stage's
        // index, which is 0 in some of the cases.
        EXPECT_EQ(QuestStageItemModelView::SelectedQuestIndex, 1);
        // Closes the editor so that the next tap opens it anew and records another call.
        ui->Manager().PopUi("EditTeamPage", UiLayerEnum::Normal, true);
        h.StepFrames(2);
    }
}

TEST_F(QuestStageItemTest, ALockedOrClearedStageIgnoresTheTap) {
    Hold();
    QuestSetItemModelView::FocusQuestProvinceEnum = QuestProvinceEnum::Easy;
    QuestStageItemView* done = Item("qs", 0, "a1");
    QuestStageItemView* locked = Item("qs", 2, "a3");
    Opened();
    for (QuestStageItemView* item : {done, locked}) Tap(item);
    EXPECT_TRUE(Opened().empty());
    // The tap must be turned away before the selection is stored, not merely before the editor
    // opens.
    EXPECT_EQ(QuestStageItemModelView::SelectedStageId, "");
}

TEST_F(QuestStageItemTest, AStageTheTableLacksLeavesAReusedItemEmptyWithOneError) {
    Hold();
    QuestSetItemModelView::FocusQuestProvinceEnum = QuestProvinceEnum::Easy;
    QuestStageItemView* item = Item("qs", 1, "a2");
    // The item shows a2 first, so a text left over from it would be noticed after the change to
    // the unknown stage.
    ASSERT_EQ(Text(item, "CostList/Cost"), "6");

    testsupport::LogCapture log;
    item->SetData("qs", "zz", 1, 2);
    h.StepFrames(3);
    // The capture starts after the first fill, so it counts this change alone: one error, although
    // several frames have passed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "zz"));
    EXPECT_EQ(Text(item, "CostList/Cost"), "");
    EXPECT_FALSE(Shown(item, "Current"));
    Opened();
    Tap(item);
    // The button node is still there to be tapped, but without a stage the tap must lead nowhere.
    EXPECT_TRUE(Opened().empty());
}

namespace {

// Special quest set "sp1" (1000 to 9000) with season "ss": its Easy schedule opens province pe1 [x1 x2] (with
// the opening story "drama_pe1") at once and pe2 [x3] 100 s later, its Normal schedule pn1 [y1] at once.
class SpQuestStageItemTest : public StageItemFixture {
protected:
    void SetUp() override {
        StageItemFixture::SetUp();
        data.Add("SPQuestSets", testsupport::SpQuestSetRow("sp1", 1000, 9000, {"ss"}));
        // The pairs are a delay in seconds from the start and the province it opens. With the set
        // starting at 1000, pe2 is due at 1100, before the 1200 of the loaded player.
        Json season = testsupport::SpSeasonRow("ss", {{0, "pe1"}, {100, "pe2"}});
        // The Normal schedule is taken from a second, throwaway season row and appended, so it
        // becomes schedule 1. Its difficulty name has to be set afterwards to tell it from the
        // Easy one.
        season["schedules"].push_back(testsupport::SpSeasonRow("x", {{0, "pn1"}})["schedules"][0]);
        season["schedules"][1]["difficulty_name"] = "normal";
        data.Add("SPSeasons", season);
        Json pe1 = testsupport::SpProvinceRow("pe1", {"x1", "x2"});
        // Only pe1 has an opening story, which leaves the other two provinces for the case that
        // goes straight to the editor.
        pe1["start_drama"] = "drama_pe1";
        data.Add("SPProvinces", pe1);
        data.Add("SPProvinces", testsupport::SpProvinceRow("pe2", {"x3"}));
        data.Add("SPProvinces", testsupport::SpProvinceRow("pn1", {"y1"}));
        for (const char* id : {"x1", "x2", "x3", "y1"}) data.Add("Stage", Stage(id));
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("k1", 0, 0));
        data.Load();
    }

    // The player with the special quest records of `stages` (JSON members) and the members before.
    void Hold(const std::string& stages = "", const std::string& members = "", const std::string& id = "1001") {
        // The stages go between braces and may be empty. The members come before "sp_quests", so
        // they must be empty or end with a comma.
        Load(members + R"("sp_quests": {"sp1": {"id": "sp1", "select_ids": {"ss": 1}, "stages": {)" + stages + "}}},",
             id);
    }
    // Gives one member without outer braces, so that several can be joined with ", " and passed to
    // Hold().
    static std::string Cleared(const std::string& id) {
        return "\"" + id + R"(": {"id": ")" + id + R"(", "defaulted": 1})";
    }

    SpQuestStageItemView* Item(int32_t province, int32_t stage,
                               SpQuestStageListBoardViewPageType page = SpQuestStageListBoardViewPageType::Easy) {
        auto* item = Make<SpQuestStageItemView>();
        // Filled through the static card function with its four values: season, province index,
        // stage index and page. Both indexes count from 0, so Item(1, 0) on the Easy page is x3.
        SpQuestStageItemView::ProcessItemCard(item, {"ss", province, stage, page});
        h.StepFrames(3);
        return item;
    }
    // The key is given without the player id. The stored key has it in front, as in
    // "1001_sp_quest_drama_event_pe1sp1", so the answer depends on the player loaded at that
    // moment.
    bool StoryMark(const std::string& key) { return PlayerPrefsUtil::HasKey(key); }
};

}  // namespace

TEST_F(SpQuestStageItemTest, EachPageReadsItsScheduleAndSendsItsModeIndex) {
    using Page = SpQuestStageListBoardViewPageType;
    struct Case {
        Page page;
        int32_t province;
        const char* stage;
        int32_t modeIndex;
        const char* members;
        const char* team;
    };
    // The mode index follows the page, 0 for Easy and 1 for Normal. A player without a quest team
    // sends an empty team id here, unlike the ordinary quest set, which falls back to "0".
    for (const Case& c : {Case{Page::Easy, 1, "x3", 0, "", ""},
                          Case{Page::Normal, 0, "y1", 1, R"("team_types": {"QuestTeam": "7"}, )", "7"}}) {
        SCOPED_TRACE(c.stage);
        // With x1 and x2 both cleared, x3 in the second province can open. Normal's y1 is the
        // first stage of its own schedule and does not need them.
        Hold(Cleared("x1") + ", " + Cleared("x2"), c.members);
        SpQuestStageItemModelView::ResetStaticFields();
        SpQuestStageItemView* item = Item(c.province, 0, c.page);
        EXPECT_EQ(item->ModelView().StageId(), c.stage);
        EXPECT_EQ(item->ModelView().QuestStageEnum, PvePlotOpenEnum::InProgress);
        Opened();
        Tap(item);
        // Neither province has an opening story: the editor at once, and no mark stored.
        EXPECT_EQ(Opened(), Names({"EditTeamPage"}));
        // The mark's key is the prefix followed by the province id and the set id, without a
        // separator between the two.
        EXPECT_FALSE(StoryMark(std::string("sp_quest_drama_event_") + item->ModelView().ProvinceId + "sp1"));
        const std::shared_ptr<EditTeamPageParam> param = EditorParam();
        ASSERT_NE(param, nullptr);
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::SpQuest);
        EXPECT_EQ(param->TeamId, c.team);
        EXPECT_EQ(param->StageId, c.stage);
        EXPECT_EQ(param->ModesDataId, std::string(c.stage) + "_easy");
        EXPECT_EQ(param->FightType, "16");
        EXPECT_EQ(param->SpQuestSetId, "sp1");
        EXPECT_EQ(param->SpQuestModeIndex, c.modeIndex);
        EXPECT_EQ(SpQuestStageItemModelView::BoardParam(), (SpQuestStageListBoardParam{"sp1", "ss", c.page}));
        // Closed before the next case, so that its tap has to open the editor again.
        ui->Manager().PopUi("EditTeamPage", UiLayerEnum::Normal, true);
        h.StepFrames(2);
    }
}

TEST_F(SpQuestStageItemTest, TheFirstStageOpensOnlyAfterTheProvinceStartLimit) {
    struct Case {
        int64_t time;
        int32_t stage;
        PvePlotOpenEnum state;
    };
    using P = PvePlotOpenEnum;
    // The limit is strict: pe1 is due at 1000 + 0, so its first stage is locked at 1000 and open
    // at 1001. The second stage stays locked at both times because x1 is not cleared.
    for (const Case& c :
         {Case{1000, 0, P::Locked}, Case{1000, 1, P::Locked}, Case{1001, 0, P::InProgress}, Case{1001, 1, P::Locked}}) {
        SCOPED_TRACE(std::to_string(c.time) + " " + std::to_string(c.stage));
        Hold();
        // Only the player's own time is moved. The server time stays at 1200 in all cases, so the
        // gate must read the player's.
        user->UpdateTime = c.time;
        SpQuestStageItemView* item = Item(0, c.stage);
        EXPECT_EQ(item->ModelView().QuestStageEnum, c.state);
        EXPECT_EQ(Shown(item, "Current"), c.state == P::InProgress);
    }
}

TEST_F(SpQuestStageItemTest, TheOpeningStoryPlaysOncePerPlayerBeforeTheFirstFight) {
    Hold();
    SpQuestStageItemView* item = Item(0, 0);
    Opened();
    Tap(item);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->StoryLineId, "drama_pe1");
    // Marked before the story ends, under the player's key with itself as value.
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetString("1001_sp_quest_drama_event_pe1sp1", ""),
              "sp_quest_drama_event_pe1sp1");
    // The recording screen plays nothing, so the end of the story is reported by hand; only then
    // does the editor open.
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"EditTeamPage"}));
    ASSERT_NE(EditorParam(), nullptr);
    EXPECT_EQ(EditorParam()->StageId, "x1");
    ui->Manager().PopUi("EditTeamPage", UiLayerEnum::Normal, true);
    h.StepFrames(2);

    // The same player taps again with the mark stored, so the story is skipped and the editor
    // opens at once.
    Tap(item);
    EXPECT_EQ(Opened(), Names({"EditTeamPage"}));
    ui->Manager().PopUi("EditTeamPage", UiLayerEnum::Normal, true);
    h.StepFrames(2);

    // A second player on the same stored settings. The mark carries the id of player 1001, so the
    // story plays again for 1002, even on the reused item.
    Hold("", "", "1002");
    Opened();
    Tap(item);
    EXPECT_EQ(Opened(), Names({"Drama"}));
}

TEST_F(SpQuestStageItemTest, TheBoardsRefreshRecomputesEveryEnabledItemKeepingItsStage) {
    // With only x1 cleared, x2 is open and x3 waits for it, so a win at x2 has to change two items
    // in different provinces.
    Hold(Cleared("x1"));
    SpQuestStageItemView* second = Item(0, 1);
    SpQuestStageItemView* next = Item(1, 0);
    // Shows the same stage as the item before it, so the two differ only in being enabled when the
    // refresh comes.
    SpQuestStageItemView* asleep = Item(1, 0);
    ASSERT_EQ(second->ModelView().QuestStageEnum, PvePlotOpenEnum::InProgress);
    ASSERT_EQ(next->ModelView().QuestStageEnum, PvePlotOpenEnum::Locked);
    asleep->GetNode()->SetActive(false);

    // x2 is won: nothing changes until the board raises its refresh.
    (*user->SpQuestDataDic->find("sp1")->second.Stages)["x2"].Defaulted = StageStateEnum::NormalDefeated;
    // The frames show that the items do not watch the player's records on their own.
    h.StepFrames(2);
    EXPECT_EQ(second->ModelView().QuestStageEnum, PvePlotOpenEnum::InProgress);
    SpQuestStageListBoardView::RefreshSpQuestItemStatus.Invoke(1);
    h.StepFrames(2);
    EXPECT_EQ(second->ModelView().QuestStageEnum, PvePlotOpenEnum::Complete);
    EXPECT_TRUE(Shown(second, "Passed"));
    // The refresh reaches beyond the stage that was won: clearing x2 completes the first province,
    // and that opens x3 in the next one.
    EXPECT_EQ(next->ModelView().QuestStageEnum, PvePlotOpenEnum::InProgress);
    EXPECT_TRUE(Shown(next, "Current"));
    EXPECT_EQ(second->ModelView().StageId(), "x2");
    EXPECT_EQ(next->ModelView().StageId(), "x3");
    // The disabled item did not hear the refresh and keeps its old state, while its enabled twin
    // for x3 has opened.
    EXPECT_EQ(asleep->ModelView().QuestStageEnum, PvePlotOpenEnum::Locked);
}

}  // namespace quest_stage_item_test
