// The quest stage list on the engine harness: the screen "QuestStageListView" opened by name on its template
// built in code (scroll views per level, level toggles, the appear animation), stage item templates in the
// content store, the design rows and the player built in the test, and "Drama", "PveListView" and
// "EditTeamPage" on recording screens. Toggles and the close button are tapped by path, frames stepped on the
// manual clock; stored flags live in the harness's data folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/presentation/StageSkillButton.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestStageItemView.h"
#include "features/quest/QuestStageListView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/QelToggleButton.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/ScrollRect.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace quest_stage_list_view_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;
using Texts = std::vector<std::string>;

Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type, Json fields = Json::object()) { return {{"type", type}, {"fields", fields}}; }
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          std::pair<float, float> at = {0, 0}, std::pair<float, float> size = {100, 60}) {
    // An empty brace list makes null, not a list.
    if (components.is_null()) components = Json::array();
    if (children.is_null()) children = Json::array();
    return {{"name", name},
            {"rect", {{"anchoredPosition", {at.first, at.second}}, {"sizeDelta", {size.first, size.second}}}},
            {"components", std::move(components)},
            {"children", std::move(children)}};
}
std::string TemplateOf(Json root) { return Json{{"format", "template/1"}, {"root", std::move(root)}}.dump(); }

// A level toggle: its image is its background, its child "Label" its text.
Json Toggle(const std::string& name, float x) {
    const std::string at = "Toggles/" + name;
    return Node(name,
                {Typed("engine::Image"), Typed("engine::Button"),
                 Typed("QelToggleButton", {{"Btn", Ref(at + "#engine::Button")},
                                           {"Bg", Ref(at + "#engine::Image")},
                                           {"ButtonText", Ref(at + "/Label#engine::Text")}})},
                Json::array({Node("Label", Json::array({Typed("engine::Text", {{"raycastTarget", false}})}))}),
                {x, 700});
}
// A level's scroll view whose tall content keeps a centred item inside its bounds.
Json Scroll(const std::string& name) {
    return Node(
        name, Json::array({Typed("engine::ScrollRect", {{"content", Ref(name + "/Content")}, {"horizontal", false}})}),
        Json::array({Node("Content", {}, {}, {0, 0}, {100, 4000})}), {0, 0}, {600, 1000});
}

// The screen; "PopupAppear" lasts 0.5 s.
std::string ScreenTemplate() {
    Json controller = {
        {"layers", Json::array({{{"name", "Base"},
                                 {"defaultState", "PopupAppear"},
                                 {"states", Json::array({{{"name", "PopupAppear"}, {"length", 0.5}}})}}})}};
    Json fields = {
        {"QuestTitleText", Ref("Title#engine::Text")},       {"TimeLeftText", Ref("Time#ShowTimeText")},
        {"EasyScrollRect", Ref("Easy#engine::ScrollRect")},  {"NormalScrollRect", Ref("Normal#engine::ScrollRect")},
        {"HardScrollRect", Ref("Hard#engine::ScrollRect")},  {"NormalScrollContent", Ref("Normal/Content")},
        {"HardScrollContent", Ref("Hard/Content")},          {"CloseButton", Ref("Close#engine::Button")},
        {"AppearAnimator", Ref("#engine::Animator")},        {"ToggleButtonPanel", Ref("Toggles")},
        {"EasyButton", Ref("Toggles/Easy#QelToggleButton")}, {"NormalButton", Ref("Toggles/Normal#QelToggleButton")},
        {"HardButton", Ref("Toggles/Hard#QelToggleButton")}, {"TolRuleInfoButton", Ref("Rule#engine::Button")}};
    Json children = {Node("Title", Json::array({Typed("engine::Text", {{"raycastTarget", false}})})),
                     Node("Time", {Typed("engine::Text", {{"raycastTarget", false}}), Typed("ShowTimeText")}),
                     Node("Close", {Typed("engine::Image"), Typed("engine::Button")}, {}, {450, 850}),
                     Node("Rule", {Typed("engine::Image"), Typed("engine::Button")}, {}, {-450, 850}),
                     Node("Toggles", {}, {Toggle("Easy", -300), Toggle("Normal", 0), Toggle("Hard", 300)}),
                     Scroll("Easy"),
                     Scroll("Normal"),
                     Scroll("Hard")};
    return TemplateOf(Json{
        {"name", "QuestStageListView"},
        {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
        {"components", {Typed("engine::Animator", {{"controller", controller}}), Typed("QuestStageListView", fields)}},
        {"children", children}});
}

// A stage item (or the stage skill button the items preload): the root carries the component of its name.
std::string ItemTemplate(const std::string& name, const std::string& type = "QuestStageItemView") {
    return TemplateOf(Node(name, Json::array({Typed(type)})));
}

Texts Ids(const std::string& prefix, int count) {
    Texts ids;
    for (int i = 1; i <= count; ++i) ids.push_back(prefix + std::to_string(i));
    return ids;
}

// Province e8 (Easy) has the 8 stages e1..e8 and no item template of its own; n9 (Normal) the 9 stages
// n1..n9 with "Items/Normal"; h2 (Hard) h1..h2 with "Items/Hard". Sets: "single" (e8), "double" (e8, n9),
// "legend" (e8, n9, h2), a Tavern of Legend. Each quest lasts 1000 s from 1000.
class QuestStageListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        engine::RegisterAnimatorTypes();
        RegisterQuestCommands();
        if (!engine::ComponentRegistry::Instance().Find("StageSkillButton")) StageSkillButton::RegisterType();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : {"Drama", "PveListView", "EditTeamPage"}) ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put(std::string(ScreenRegistry::Find("QuestStageListView")->path), ScreenTemplate());
        h.Content().Put(QuestStageListView::DefaultItemTemplatePath, ItemTemplate("DefaultItem"));
        h.Content().Put("Items/Normal", ItemTemplate("NormalItem"));
        h.Content().Put("Items/Hard", ItemTemplate("HardItem"));
        h.Content().Put(StageSkillButton::Path, ItemTemplate("StageSkillButton", "StageSkillButton"));
        testsupport::LoadLanguage(
            {"quest_difficulty_2=Beginner\nquest_difficulty_3=Veteran\nquest_difficulty_4=Legend\ne8_name=Old "
             "Roads\n"});

        const std::pair<const char*, int> provinces[] = {{"e8", 8}, {"n9", 9}, {"h2", 2}};
        for (const auto& [id, count] : provinces) {
            Json province = testsupport::ProvinceRow(id, Ids(std::string(1, id[0]), count), 1000);
            province["display_name"] = std::string(id) + "_name";
            province["end_dialogue"] = std::string("end_") + id;
            data.Add("Province", province);
            for (const std::string& stage : Ids(std::string(1, id[0]), count)) {
                Json row = testsupport::StageRow(stage, "");
                if (stage == "n1") row["preview_img"] = "Items/Normal";
                if (stage == "h1") row["preview_img"] = "Items/Hard";
                data.Add("Stage", row);
            }
        }
        data.Add("QuestSets", testsupport::QuestSetRow("single", 1000, 0, {"e8"}));
        Json two = testsupport::QuestSetRow("double", 1000, 0, {"e8"});
        two["quest_list_2"] = Json::array({"n9"});
        data.Add("QuestSets", two);
        Json three = testsupport::QuestSetRow("legend", 1000, 0, {"e8"}, 1);
        three["quest_list_2"] = Json::array({"n9"});
        three["quest_list_3"] = Json::array({"h2"});
        data.Add("QuestSets", three);
        data.Load();
        UserDataUpdateManager::Time = 1200;
        clock->SetUnixMillis(1200 * 1000);
        Foundation::Utility::SetClock(clock);
        AnyDataChangeListener::EnterGameBefore = true;  // the back key acts only in the game
    }
    void TearDown() override {
        AnyDataChangeListener::EnterGameBefore = false;
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        QuestSetItemModelView::ResetStaticFields();
        QuestSetItemModelView::FocusedQuestSetEnum = QuestSetEnum::Single;
        QuestListView::ResetStaticFields();
        QuestStageItemModelView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // A player holding the set with its easy stage records (JSON members), focused at a level.
    void Hold(const std::string& set, QuestSetEnum kind, QuestProvinceEnum level, const std::string& easy = "",
              const std::string& player = "1001") {
        user = UserData::GetUserDataFromJson(R"({"id": ")" + player + R"(", "update_time": 1200, "quest_sets": {")" +
                                             set + R"(": {"id": ")" + set + R"(", "stages": {)" + easy + "}}}}");
        UserDataUpdateManager::UserDataInstance = user;
        QuestSetItemModelView::SetFocusedQuest(set, level, kind);
    }
    static std::string Cleared(int count) {
        std::string members;
        for (const std::string& id : Ids("e", count))
            members += (members.empty() ? "" : ", ") + ("\"" + id + R"(": {"id": ")" + id + R"(", "defaulted": 1})");
        return members;
    }

    QuestStageListView* Open() {
        ui->Manager().ShowUi("QuestStageListView");
        h.RunUntil([&] { return ui->Manager().CheckUiExistInStack("QuestStageListView"); }, 10);
        h.StepFrames(4);
        engine::Node* node = At("");
        return node ? node->GetComponent<QuestStageListView>() : nullptr;
    }
    engine::Node* At(const std::string& path) {
        engine::Node* layer = ui->Layer(UiLayerEnum::Normal);
        if (!layer) return nullptr;
        return layer->Find(path.empty() ? "QuestStageListView" : "QuestStageListView/" + path);
    }
    bool Shown(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->ActiveSelf();
    }
    void Tap(const std::string& path, int frames = 1) {
        h.Tap("UiCanvas/Normal/QuestStageListView/" + path);
        h.StepFrames(frames);
    }
    std::string Label(const std::string& toggle) {
        return At("Toggles/" + toggle + "/Label")->GetComponent<engine::Text>()->text;
    }
    bool Selected(const std::string& toggle) {
        return At("Toggles/" + toggle)->GetComponent<QelToggleButton>()->Selected();
    }
    // The shown items of a level's content, by node name, with their dot counts.
    std::vector<std::pair<std::string, int>> ShownItems(const std::string& level) {
        std::vector<std::pair<std::string, int>> items;
        engine::Node* content = At(level + "/Content");
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (engine::Node* child = content->Child(i); child->ActiveSelf())
                items.emplace_back(child->Name(), child->GetComponent<QuestStageItemView>()->ModelView().DotNum);
        return items;
    }
    float ContentY(const std::string& level) { return At(level + "/Content")->Rect().LocalPosition().y; }
    engine::ScrollRect::MovementType Movement(const std::string& level) {
        return At(level)->GetComponent<engine::ScrollRect>()->movementType;
    }
    // Screens opened since the last call, by name.
    static Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    std::string Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        auto param = drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
        return param ? param->StoryLineId : "";
    }

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
};

}  // namespace

TEST_F(QuestStageListViewTest, TheTogglesTheirLabelsAndTheRuleButtonFollowTheSetKind) {
    struct Case {
        const char* set;
        QuestSetEnum kind;
        bool panel, hard, rule;
        Texts labels;  // Easy, Normal, Hard
    };
    const Case cases[] = {
        {"single", QuestSetEnum::Single, false, false, false, {}},
        {"double", QuestSetEnum::Double, true, false, false, {"Veteran", "Legend"}},
        {"legend", QuestSetEnum::Treble, true, true, true, {"Beginner", "Veteran", "Legend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Hold(c.set, c.kind, QuestProvinceEnum::Easy);
        QuestListView::CurQuestState = QuestState::Map;
        ASSERT_TRUE(Open());
        EXPECT_EQ(Shown("Toggles"), c.panel);
        EXPECT_EQ(Shown("Toggles/Hard"), c.hard);
        EXPECT_EQ(Shown("Rule"), c.rule);
        EXPECT_EQ(QuestListView::CurQuestState, QuestState::StageList);
        EXPECT_EQ(At("Title")->GetComponent<engine::Text>()->text, "Old Roads");
        EXPECT_EQ(At("Time")->GetComponent<ShowTimeText>()->Seconds(), 800);
        const char* toggles[] = {"Easy", "Normal", "Hard"};
        for (size_t i = 0; i < c.labels.size(); ++i) EXPECT_EQ(Label(toggles[i]), c.labels[i]);
        if (c.panel) {
            EXPECT_TRUE(Selected("Easy"));
            EXPECT_FALSE(Selected("Normal"));
        }
        Tap("Close", 4);
    }

    // The Hard toggle of a three-level set: only the Hard list shows, and the quest focus follows.
    Hold("legend", QuestSetEnum::Treble, QuestProvinceEnum::Easy);
    ASSERT_TRUE(Open());
    Tap("Toggles/Hard", 4);
    EXPECT_TRUE(Selected("Hard"));
    EXPECT_FALSE(Selected("Easy"));
    EXPECT_FALSE(Shown("Easy"));
    EXPECT_FALSE(Shown("Normal"));
    EXPECT_TRUE(Shown("Hard"));
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Hard);
    EXPECT_EQ(ShownItems("Hard"),
              (std::vector<std::pair<std::string, int>>{{"QuestStageItem0", 2}, {"QuestStageItem1", 2}}));
}

TEST_F(QuestStageListViewTest, EightStagesDoNotScrollNineDoAndANewLevelDrawsOnceItsTemplateHasLoaded) {
    Hold("double", QuestSetEnum::Double, QuestProvinceEnum::Easy);
    QuestStageListView* view = Open();
    ASSERT_TRUE(view);
    std::vector<std::pair<std::string, int>> easy;
    for (int i = 0; i < 8; ++i) easy.emplace_back("QuestStageItem" + std::to_string(i), 2);
    EXPECT_FALSE(view->IsScroll());
    EXPECT_EQ(ShownItems("Easy"), easy);
    QuestStageItemView* third = view->ItemsOf(QuestProvinceEnum::Easy).at(2).Get();
    EXPECT_EQ(third->ModelView().QuestSetId, "double");
    EXPECT_EQ(third->ModelView().StageId(), "e3");
    EXPECT_EQ(third->ModelView().StageIndex, 2);

    // The Normal template arrives three frames later: until then the screen shows Easy as it was.
    h.SetLatency("Items/Normal", 3);
    Tap("Toggles/Normal");
    EXPECT_TRUE(Shown("Easy"));
    EXPECT_FALSE(Shown("Normal"));
    EXPECT_TRUE(ShownItems("Normal").empty());
    EXPECT_EQ(ShownItems("Easy"), easy);
    h.StepFrames(4);
    EXPECT_FALSE(Shown("Easy"));
    EXPECT_TRUE(Shown("Normal"));
    EXPECT_TRUE(view->IsScroll());
    std::vector<std::pair<std::string, int>> normal;
    for (int i = 0; i < 9; ++i) normal.emplace_back("QuestStageItem" + std::to_string(i), 1);
    EXPECT_EQ(ShownItems("Normal"), normal);
    EXPECT_EQ(At("Normal/Content")->Child(0)->GetComponent<QuestStageItemView>()->ModelView().StageId(), "n1");

    // Back to Easy, whose template this opening holds: drawn at once.
    Tap("Toggles/Easy");
    EXPECT_TRUE(Shown("Easy"));
    EXPECT_FALSE(Shown("Normal"));
    EXPECT_FALSE(view->IsScroll());

    // A recomputation after the quest's end: the countdown shows 0, not a negative time.
    UserDataUpdateManager::Time = 2500;
    view->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_EQ(view->ModelView().LeftTime, -500);
    EXPECT_EQ(At("Time")->GetComponent<ShowTimeText>()->Seconds(), 0);
}

TEST_F(QuestStageListViewTest, TheFirstCentringWaitsForTheAppearAnimationAndLaterRedrawsCentreAtOnce) {
    // Three Easy stages cleared: the list centres on the third (index 2).
    Hold("double", QuestSetEnum::Double, QuestProvinceEnum::Easy, Cleared(3));
    QuestStageListView* view = Open();
    ASSERT_TRUE(view);
    const auto& items = view->ItemsOf(QuestProvinceEnum::Easy);
    ASSERT_EQ(items.size(), 8u);
    for (size_t i = 0; i < items.size(); ++i)
        items[i]->GetNode()->Rect().anchoredPosition = {0, -100.0f * static_cast<float>(i)};
    EXPECT_FALSE(view->IsAnimComplete());
    EXPECT_FLOAT_EQ(ContentY("Easy"), 0);

    h.StepSeconds(0.5);
    EXPECT_TRUE(view->IsAnimComplete());
    EXPECT_NEAR(ContentY("Easy"), 200, 1e-3) << "the third item at the scroll view's origin";
    h.StepFrames(2);
    EXPECT_EQ(Movement("Easy"), engine::ScrollRect::MovementType::Elastic);

    // A redraw centres in the same frame.
    At("Easy/Content")->Rect().anchoredPosition = {0, 0};
    Tap("Toggles/Easy");
    EXPECT_NEAR(ContentY("Easy"), 200, 1e-3);
    h.StepFrames(2);
    EXPECT_EQ(Movement("Easy"), engine::ScrollRect::MovementType::Elastic);
    // Already at the origin: the scroll view stays clamped.
    Tap("Toggles/Easy", 3);
    EXPECT_NEAR(ContentY("Easy"), 200, 1e-3);
    EXPECT_EQ(Movement("Easy"), engine::ScrollRect::MovementType::Clamped);
}

TEST_F(QuestStageListViewTest, TheClosingStoryPlaysOncePerPlayerAndClosingReturnsToTheHub) {
    Hold("single", QuestSetEnum::Single, QuestProvinceEnum::Easy, Cleared(8));
    Opened();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Opened(), Names({"Drama"}));
    EXPECT_EQ(Story(), "end_e8");
    EXPECT_EQ(engine::Engine::CurrentSettings()->GetInt("quest_complete_1001single0e8", 0), 1);
    h.Tap(ui->ClosePath("Drama"));
    h.StepFrames(2);

    // Closing opens the hub, which is not open.
    Tap("Close", 4);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("QuestStageListView"));
    EXPECT_EQ(Opened(), Names({"PveListView"}));
    ASSERT_TRUE(ui->Manager().CheckUiExistInStack("PveListView"));

    // The second opening plays no story; with the hub open, the back key closes without opening it again.
    QuestStageListView* view = Open();
    ASSERT_TRUE(view);
    EXPECT_EQ(Opened(), Names());
    h.BackKey();
    h.StepFrames(4);
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("QuestStageListView"));
    EXPECT_EQ(Opened(), Names());
    // Every item went back to the pool, and the next opening waits for the appear animation again.
    EXPECT_FALSE(view->IsAnimComplete());
    EXPECT_TRUE(view->ItemsOf(QuestProvinceEnum::Easy).empty());
    EXPECT_EQ(At("Easy/Content")->ChildCount(), 0u);

    // Another player on the device sees it again; a level not cleared shows none.
    Hold("single", QuestSetEnum::Single, QuestProvinceEnum::Easy, Cleared(8), "1002");
    ASSERT_TRUE(Open());
    EXPECT_EQ(Opened(), Names({"Drama"}));
    Tap("Close", 4);
    Hold("single", QuestSetEnum::Single, QuestProvinceEnum::Easy, Cleared(7), "1003");
    Opened();
    ASSERT_TRUE(Open());
    EXPECT_EQ(Opened(), Names());
}

}  // namespace quest_stage_list_view_test
