// The Quest scene and the quest list on the engine harness: a scene root with anchors built in code, quest-set
// templates in the content store (a level panel with its animator and clickable buttons), the design rows and
// the player built in the test, and "Drama", "QuestStageListView", "PveListView" and "CommonDialogue" on
// recording screens. Stored flags live in the harness's data folder.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/hud/HudView.h"
#include "features/quest/QuestClickableButton.h"
#include "features/quest/QuestCommands.h"
#include "features/quest/QuestModesPanel.h"
#include "features/quest/QuestSceneView.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemModelView.h"
#include "features/quest/QuestSetItemView.h"
#include "foundation/I18N.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/Clickable.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/StoryParams.h"
#include "ui/respond/ViewRespondListener.h"

namespace quest_scene_test {

namespace {

using Json = nlohmann::ordered_json;
using Names = std::vector<std::string>;

Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Template(Json root) { return {{"format", "template/1"}, {"root", std::move(root)}}; }

// A state of the panel's animator that calls `method` at its end.
Json State(const std::string& name, const std::string& method) {
    return {{"name", name}, {"length", 0.5}, {"events", Json::array({{{"time", 1.0}, {"method", method}}})}};
}

// A quest-set node: its button, texts, banners and, with a panel, the level panel whose opening state plays
// when it is shown, with its two level buttons and a background button whose outside touches close it.
// References start at `at`, the node's path inside a larger template.
std::string QuestSetTemplate(const std::string& name, bool panel, const std::string& at = "") {
    Json fields = {{"QuestButton", Ref(at + "Button#engine::Button")},
                   {"QuestSetTitle", Ref(at + "Title#engine::Text")},
                   {"QuestSetType", Ref(at + "Type#engine::Text")},
                   {"IsNewBannerObject", Ref(at + "New")},
                   {"CompleteBannerObject", Ref(at + "Done")}};
    Json children = {Node("Button", {{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}),
                     Node("Title", {{{"type", "engine::Text"}}}), Node("Type", {{{"type", "engine::Text"}}}),
                     Node("New"), Node("Done")};
    if (panel) {
        fields["ModesPanel"] = Ref(at + "Panel#QuestModesPanel");
        fields["NormalClickableButton"] = Ref(at + "Panel/Normal#QuestClickableButton");
        fields["HardClickableButton"] = Ref(at + "Panel/Hard#QuestClickableButton");
        auto button = [&at](const std::string& n) {
            return Node(n, {{{"type", "Clickable"}},
                            {{"type", "QuestClickableButton"},
                             {"fields", {{"ButtonClickable", Ref(at + "Panel/" + n + "#Clickable")}}}}});
        };
        Json controller = {
            {"layers", Json::array({{{"name", "Base"},
                                     {"defaultState", "QuestModesOpen"},
                                     {"states", Json::array({State("QuestModesOpen", "OnOpenAnimComplete"),
                                                             State("QuestModesClose", "OnCloseAnimComplete")})}}})}};
        Json panelNode = Node("Panel",
                              {{{"type", "engine::Animator"}, {"fields", {{"controller", controller}}}},
                               {{"type", "QuestModesPanel"},
                                {"fields",
                                 {{"ClickableButton", Ref(at + "Panel/Back#QuestClickableButton")},
                                  {"ButtonAnimator", Ref(at + "Panel#engine::Animator")}}}}},
                              {button("Back"), button("Normal"), button("Hard")});
        panelNode["active"] = false;
        children.push_back(panelNode);
    }
    return Template(Node(name, {{{"type", "QuestSetItemView"}, {"fields", fields}}}, children)).dump();
}

class QuestSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterFoundationComponentTypes();
        engine::RegisterAnimatorTypes();
        RegisterQuestCommands();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui = std::make_unique<testsupport::UiFixture>(h);
        for (const char* screen : {"Drama", "QuestStageListView", "PveListView", "CommonDialogue", "Hud"})
            ui->AddScreenTemplate(screen);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        h.Content().Put("Quest/Prefabs/Prov/QuestSetA", QuestSetTemplate("QuestSetA", false));
        h.Content().Put("Quest/Prefabs/Prov/QuestSetB", QuestSetTemplate("QuestSetB", true));
        h.Content().Put("Event/Entry", Template(Node("Entry", {{{"type", "ChallengeEventEntryView"}}})).dump());

        // Provinces p1..p3 use template A, d1 template B; each lasts 1000 s from the set's start at 1000.
        for (const char* id : {"p1", "p2", "p3", "d1", "d2"}) {
            Json province = testsupport::ProvinceRow(id, {std::string(id) + "s"}, 1000);
            province["title_prefab"] = id[0] == 'd' ? "Quest/Prefabs/Prov/QuestSetB" : "Quest/Prefabs/Prov/QuestSetA";
            province["start_dialogue"] = std::string("begin_") + id;
            province["end_dialogue"] = std::string("end_") + id;
            data.Add("Province", province);
        }
        data.Add("QuestSets", testsupport::QuestSetRow("qs9", 1000, 0, {"p1", "p2", "p3"}));
        data.Add("QuestSets", testsupport::QuestSetRow("single", 1000, 0, {"p1"}));
        data.Add("QuestSets", testsupport::QuestSetRow("ended", 0, 0, {"p1"}));
        Json twoLevels = testsupport::QuestSetRow("double", 1000, 0, {"d1"});
        twoLevels["quest_list_2"] = Json::array({"d2"});
        data.Add("QuestSets", twoLevels);
        Json hardOnly = testsupport::QuestSetRow("treble", 1000, 0, {"p1"});
        hardOnly["quest_list_2"] = Json::array();
        hardOnly["quest_list_3"] = Json::array({"d2"});
        data.Add("QuestSets", hardOnly);
        for (const char* id : {"ce1", "ce2"}) {
            Json event = {{"id", id},
                          {"entry_prefab", "Event/Entry"},
                          {"event_position", 2},
                          {"challenge_modes", Json::array()},
                          {"op_area", Json::array()}};
            data.Add("ChallengeEvent", event);
        }
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("k1", 0, 0));
        data.Add("Kingdom", testsupport::PlayerDesignData::KingdomRow("shielded", 100000, 1));
        data.Load();
        UserDataUpdateManager::Time = 1200;
        clock->SetUnixMillis(1200 * 1000);
        Foundation::Utility::SetClock(clock);
        success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
            [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
                if (kind == AbstractCommand::CommandExecuteEnum::LocalCheckSuccess)
                    executed.push_back(command.Name().value_or(""));
            });
    }
    void TearDown() override {
        success_.Reset();
        ui.reset();
        Foundation::Utility::SetClock(nullptr);
        UserDataUpdateManager::UserDataInstance.reset();
        UserDataUpdateManager::Time = 0;
        QuestSetItemModelView::ResetStaticFields();
        QuestListView::ResetStaticFields();
        QuestStageItemModelView::ResetStaticFields();
        QuestClickableButton::ResetStaticFields();
        QuestSceneView::ResetStaticFields();
        HudView::ResetStaticFields();
        Clickable::ResetStaticFields();
        ViewRespondListener::PushNewQuestSetEvent.Clear();
        ViewRespondListener::QuestCompleteEvent.Clear();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        CommandCatalogue::Clear();
    }

    // Player "1001" holding the quest sets (JSON members of "quest_sets") and the challenge events.
    void Hold(const std::string& questSets, const std::string& events = "", const std::string& kingdom = "k1") {
        std::string json = R"({"id": "1001", "update_time": 1200, "kingdom_id": ")" + kingdom +
                           R"(", "kingdom_create_time": 1000, "quest_sets": {)" + questSets + "}";
        if (!events.empty()) json += R"(, "challenge_events": {)" + events + "}";
        user = UserData::GetUserDataFromJson(json + "}");
        UserDataUpdateManager::UserDataInstance = user;
    }
    // A held set; `stages` are the JSON members of its easy stage records.
    static std::string Set(const std::string& id, int index, int pos, const std::string& stages = "",
                           bool isNew = false) {
        return "\"" + id + R"(": {"id": ")" + id + R"(", "province_index": )" + std::to_string(index) + R"(, "pos": )" +
               std::to_string(pos) + (isNew ? R"(, "is_new": true)" : "") +
               (stages.empty() ? "" : R"(, "stages": {)" + stages + "}") + "}";
    }
    static std::string Event(const std::string& id, int64_t begin, int64_t end) {
        return "\"" + id + R"(": {"view_start_time": )" + std::to_string(begin) + R"(, "view_end_time": )" +
               std::to_string(end) + "}";
    }

    // The Quest scene root with four anchors, enabled once its fields are set.
    QuestSceneView* OpenScene() {
        engine::Node* root = h.Engine().ActiveScene()->CreateRoot("Quest");
        root->SetActive(false);
        std::vector<engine::NodeRef> anchors;
        for (int i = 0; i < 4; ++i) anchors.emplace_back(root->CreateChild("Pos" + std::to_string(i)));
        auto* scene = root->AddComponent<QuestSceneView>();
        scene->QuestPositions = anchors;
        root->SetActive(true);
        h.StepFrames(4);
        return scene;
    }
    // A node of the scene by "Quest/..." path.
    engine::Node* At(const std::string& path) {
        for (engine::Node* root : h.Engine().ActiveScene()->RootNodes())
            if (root->Name() == "Quest") return path == "Quest" ? root : root->Find(path.substr(6));
        return nullptr;
    }
    int Flag(const std::string& key) { return engine::Engine::CurrentSettings()->GetInt(key, 0); }

    // Screens opened since the last call, by name.
    Names Opened() {
        Names opened;
        for (const std::string& call : testsupport::LifecycleRecorder::Take())
            if (call.find(":SetData") != std::string::npos) opened.push_back(call.substr(0, call.find(':')));
        return opened;
    }
    // The story the open "Drama" was given.
    std::shared_ptr<StoryLineViewParam> Story() {
        testsupport::TestScreen* drama = ui->Screen("Drama");
        return drama ? UiViewParam::ParamAs<StoryLineViewParam>(drama->LastParam) : nullptr;
    }

    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    testsupport::PlayerDesignData data;
    std::shared_ptr<UserData> user;
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    Names executed;

private:
    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
};

}  // namespace

TEST_F(QuestSceneTest, ATapPlaysTheOpeningOnceStoringItsFlagAsItStartsThenOpensTheStageList) {
    Hold(Set("qs9", 2, 0) + ", " + Set("single", 0, 1, R"("p1s": {"id": "p1s"})"));
    EXPECT_EQ(QuestListView::GetSavedQuestKey("qs9"), "1001qs92p3");
    OpenScene();
    ASSERT_NE(At("Quest/Pos0/Quest0"), nullptr);
    ASSERT_NE(At("Quest/Pos1/Quest1"), nullptr);
    Opened();

    // Fought already (on another device): straight to the stage list, no dialogue, no flag.
    h.Tap("Quest/Pos1/Quest1/Button");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"QuestStageListView"}));
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetId, "single");
    EXPECT_EQ(Flag("quest_begin_1001single0p1"), 0);

    // Neither flag nor stages: the opening of the current quest, its flag stored before it ends.
    h.Tap("Quest/Pos0/Quest0/Button");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->StoryLineId, "begin_p3");
    EXPECT_EQ(Flag("quest_begin_1001qs92p3"), 1);
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"QuestStageListView"}));
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetId, "qs9");
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Easy);

    // A second tap finds the flag.
    h.Tap("Quest/Pos0/Quest0/Button");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"QuestStageListView"}));
}

TEST_F(QuestSceneTest, ATwoLevelSetOffersItsPanelWhoseButtonsWaitForTheAnimation) {
    Hold(Set("double", 0, 0) + ", " + Set("treble", 0, 1));
    OpenScene();
    Opened();

    // A Treble set never shows a panel: after its dialogue the stage list opens at Easy.
    h.Tap("Quest/Pos1/Quest1/Button");
    h.StepFrames(3);
    ASSERT_NE(Story(), nullptr);
    Story()->OnCompleteCallback();
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"Drama", "QuestStageListView"}));
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetEnum, QuestSetEnum::Treble);
    // The focus fades the placed nodes out; the HUD's return to its map look drops it and fades them back.
    h.StepSeconds(0.3);
    EXPECT_FALSE(At("Quest/Pos0/Quest0")->ActiveSelf());
    HudView::HudModeChangeEvent.Invoke(false);
    EXPECT_FALSE(QuestSetItemModelView::FocusedQuestSetId.has_value());
    EXPECT_TRUE(At("Quest/Pos0/Quest0")->ActiveSelf());
    h.StepSeconds(0.3);

    h.Tap("Quest/Pos0/Quest0/Button");
    h.StepFrames(3);
    ASSERT_NE(Story(), nullptr);
    Story()->OnCompleteCallback();
    h.StepFrames(1);
    EXPECT_EQ(Opened(), Names({"Drama"}));
    engine::Node* panel = At("Quest/Pos0/Quest0/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveSelf());
    auto* item = At("Quest/Pos0/Quest0")->GetComponent<QuestSetItemView>();
    EXPECT_FALSE(item->ModesPanelOpened());

    // During the opening animation the level buttons open nothing; the release, outside the panel's
    // background, closes it.
    h.Tap("Quest/Pos0/Quest0/Panel/Hard");
    h.StepFrames(1);
    EXPECT_TRUE(Opened().empty());
    h.StepSeconds(0.6);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_TRUE(Opened().empty());

    // Once more from the dialogue (its flag dropped): the opening ends, a release on the background keeps the
    // panel, and the second button opens the second level.
    engine::Engine::CurrentSettings()->SetInt("quest_begin_1001double0d1", 0);
    h.Tap("Quest/Pos0/Quest0/Button");
    h.StepFrames(3);
    ASSERT_NE(Story(), nullptr);
    Story()->OnCompleteCallback();
    h.StepSeconds(0.6);
    EXPECT_TRUE(item->ModesPanelOpened());
    h.Tap("Quest/Pos0/Quest0/Panel/Back");
    h.StepSeconds(0.6);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(Opened(), Names({"Drama"}));
    h.Tap("Quest/Pos0/Quest0/Panel/Hard");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"QuestStageListView"}));
    EXPECT_EQ(QuestSetItemModelView::FocusQuestProvinceEnum, QuestProvinceEnum::Normal);
    EXPECT_EQ(QuestSetItemModelView::FocusedQuestSetEnum, QuestSetEnum::Double);
}

TEST_F(QuestSceneTest, TheClosingDialoguePlaysOncePerQuestAndTheCompletionReturnsTheHud) {
    // The current quest's easy level is cleared.
    Hold(Set("qs9", 2, 0, R"("p3s": {"id": "p3s", "defaulted": 1})"));
    ASSERT_TRUE(user->CheckQuestSetComplete("qs9", QuestProvinceEnum::Easy));
    QuestSetItemModelView::SetFocusedQuest("qs9", QuestProvinceEnum::Easy, QuestSetEnum::Single);
    QuestStageItemModelView::SelectedQuestIndex = 2;
    ui->Open("Hud");
    Opened();

    QuestSceneView* scene = OpenScene();
    EXPECT_EQ(Opened(), Names({"Drama"}));
    ASSERT_NE(Story(), nullptr);
    EXPECT_EQ(Story()->StoryLineId, "end_p3");
    EXPECT_EQ(Flag("quest_complete_1001qs92p3"), 1);

    // The scene comes back: the flag holds it.
    scene->GetNode()->SetActive(false);
    scene->GetNode()->SetActive(true);
    h.StepFrames(3);
    EXPECT_TRUE(Opened().empty());

    // The focused set completes: the HUD leaves its province look (the focus drops with it) and the end notice
    // shows; the set's node goes.
    Names hudModes;
    auto modes = HudView::HudModeChangeEvent.Subscribe(
        [&](bool toProvince) { hudModes.push_back(toProvince ? "province" : "map"); });
    ViewRespondListener::QuestCompleteEvent.Invoke(CommandChangeInfo(std::make_shared<std::string>("qs9")));
    h.StepFrames(3);
    EXPECT_EQ(hudModes, Names({"map"}));
    EXPECT_FALSE(QuestSetItemModelView::FocusedQuestSetId.has_value());
    EXPECT_EQ(Opened(), Names({"CommonDialogue"}));
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonDialogue")->LastParam);
    ASSERT_NE(dialogue, nullptr);
    EXPECT_EQ(dialogue->Title, "~quest_over_title");
    EXPECT_EQ(dialogue->Contents, "~quest_over_desc");
    EXPECT_EQ(dialogue->Button0Contents, "~quest_over_button");
    EXPECT_EQ(At("Quest/Pos0/Quest0"), nullptr);
}

TEST_F(QuestSceneTest, PlacementCompletesFinishedSetsShowsOneChallengeEventAndCollapsesPushes) {
    // "ended" ended at 1000; "qs9" sits on an anchor the scene lacks.
    // "treble" is new: its node marks it seen once.
    Hold(Set("ended", 0, 0) + ", " + Set("qs9", 0, 9) + ", " + Set("treble", 0, 1, "", true),
         Event("ce0", 1300, 2000) + ", " + Event("ce1", 1000, 1200) + ", " + Event("ce2", 1000, 2000) + ", " +
             Event("ce3", 1100, 2000));
    ASSERT_TRUE(user->QuestSets->at("treble").IsNew);
    QuestSceneView* scene = OpenScene();
    EXPECT_EQ(executed, Names({"quest_complete", "set_player_quest_flag"}));
    EXPECT_EQ(user->QuestSets->count("ended"), 0u);
    EXPECT_FALSE(user->QuestSets->at("treble").IsNew);
    EXPECT_EQ(At("Quest/Pos0")->ChildCount(), 0);
    EXPECT_NE(scene->GetQuestSetItemViewById("treble"), nullptr);
    EXPECT_EQ(scene->GetQuestSetItemViewById("qs9"), nullptr);
    // Only the first event in view: ce0 is not yet, ce1 has ended at this very second, ce3 comes after ce2.
    EXPECT_EQ(At("Quest/Pos2")->ChildCount(), 1);
    ASSERT_NE(scene->GetChallengeEventEntryViewById("ce2"), nullptr);
    EXPECT_EQ(scene->GetChallengeEventEntryViewById("ce2")->ModelView().Id(), "ce2");
    EXPECT_EQ(scene->GetChallengeEventEntryViewById("ce1"), nullptr);
    EXPECT_EQ(scene->GetChallengeEventEntryViewById("ce3"), nullptr);

    // Three pushes within a second: one rebuild, a second after the first. The nodes are named by the running
    // index over the held sets.
    engine::Node* before = At("Quest/Pos1/Quest2");
    ASSERT_NE(before, nullptr);
    for (int i = 0; i < 3; ++i) {
        ViewRespondListener::PushNewQuestSetEvent.Invoke(CommandChangeInfo());
        h.StepSeconds(0.3);
    }
    EXPECT_EQ(At("Quest/Pos1/Quest2"), before);
    h.StepSeconds(0.3);
    h.StepFrames(3);
    engine::Node* after = At("Quest/Pos1/Quest1");
    EXPECT_NE(after, nullptr);
    EXPECT_NE(after, before);
    h.StepSeconds(1.5);
    EXPECT_EQ(At("Quest/Pos1/Quest1"), after);
}

TEST_F(QuestSceneTest, NoChallengeEventEntryDuringTheProtectedPeriod) {
    Hold(Set("treble", 0, 1), Event("ce1", 1000, 3000), "shielded");
    QuestSceneView* scene = OpenScene();
    EXPECT_EQ(At("Quest/Pos2")->ChildCount(), 0);
    EXPECT_EQ(scene->GetChallengeEventEntryViewById("ce1"), nullptr);
    EXPECT_NE(scene->GetQuestSetItemViewById("treble"), nullptr);
}

namespace {

Json Sized(Json node, float w, float hgt, float x = 0, float y = 0) {
    node["rect"]["sizeDelta"] = {w, hgt};
    node["rect"]["anchoredPosition"] = {x, y, 0};
    return node;
}

// The list screen: a recycling list with one row template per province template name, and its two close
// buttons.
std::string QuestListTemplate() {
    const std::string list = "Body/List";
    Json rows = Json::array();
    Json children = Json::array({Sized(Node("Content"), 600, 1200)});
    for (const char* name : {"QuestSetA", "QuestSetB"}) {
        Json row = Json::parse(QuestSetTemplate(name, false, list + "/" + name + "/"))["root"];
        row = Sized(row, 600, 200);
        row["active"] = false;
        children.push_back(row);
        rows.push_back(Ref(list + "/" + name));
    }
    Json view = Sized(Node("List",
                           {{{"type", "engine::Image"}},
                            {{"type", "engine::ScrollRect"},
                             {"fields", {{"content", Ref(list + "/Content")}, {"horizontal", false}}}},
                            {{"type", "engine::LoopListView"}, {"fields", {{"itemTemplates", rows}}}}},
                           children),
                      600, 1200);
    Json button = {{"type", "engine::Image"}};
    return Template(Node("QuestListView",
                         {{{"type", "QuestListView"},
                           {"fields",
                            {{"QuestLoopView", Ref(list + "#engine::LoopListView")},
                             {"CloseButton", Ref("Close#engine::Button")},
                             {"BottomBackButton", Ref("Back#engine::Button")},
                             {"AdsPveButton", Ref("Ads#engine::Button")}}}}},
                         {Node("Body", Json::array(), Json::array({view})),
                          Sized(Node("Close", {button, {{"type", "engine::Button"}}}), 100, 100, -400, 800),
                          Sized(Node("Back", {button, {{"type", "engine::Button"}}}), 100, 100, 400, -800),
                          Sized(Node("Ads", {button, {{"type", "engine::Button"}}}), 100, 100, 0, -800)}))
        .dump();
}

}  // namespace

TEST_F(QuestSceneTest, TheListNamesItsRowsByTemplateKeepsThemWhenEmptiedAndClosesBackToTheHub) {
    h.Content().Put("Quest/Templates/QuestView", QuestListTemplate());
    Hold(Set("qs9", 2, 0) + ", " + Set("double", 0, 1) + ", " + Set("ended", 0, 2));
    ui->Manager().ShowUi(QuestListView::Name);
    h.StepFrames(5);
    engine::Node* screen = UiLayer::GetUiNode(QuestListView::Name);
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<QuestListView>();
    engine::LoopListView* loop = view->QuestLoopView.Get();
    ASSERT_NE(loop, nullptr);
    // The finished set is completed and left out; each row is its template's name and its index.
    EXPECT_EQ(executed, Names({"quest_complete"}));
    EXPECT_EQ(loop->ItemTotalCount(), 2);
    ASSERT_NE(loop->ShownItemByIndex(0), nullptr);
    EXPECT_EQ(loop->ShownItemByIndex(0)->Name(), "QuestSetA0");
    ASSERT_NE(loop->ShownItemByIndex(1), nullptr);
    EXPECT_EQ(loop->ShownItemByIndex(1)->Name(), "QuestSetB1");
    EXPECT_EQ(loop->ShownItemByIndex(1)->GetComponent<QuestSetItemView>()->ModelView().QuestSetId(), "double");
    EXPECT_FALSE(screen->Find("Ads")->ActiveSelf());

    // A push that leaves no set: the rows stay as they were.
    user->QuestSets->clear();
    ViewRespondListener::PushNewQuestSetEvent.Invoke(CommandChangeInfo());
    h.StepFrames(3);
    EXPECT_EQ(loop->ItemTotalCount(), 2);
    EXPECT_EQ(loop->ShownItemByIndex(0)->Name(), "QuestSetA0");
    Opened();

    // Closing opens the hub when it is not open, then closes.
    h.Tap("UiCanvas/Normal/QuestListView/Close");
    h.StepFrames(3);
    EXPECT_EQ(Opened(), Names({"PveListView"}));
    EXPECT_FALSE(screen->ActiveInHierarchy());
    EXPECT_TRUE(ui->Manager().CheckUiExistInStack("PveListView"));

    ui->Manager().ShowUi(QuestListView::Name);
    h.StepFrames(3);
    Opened();
    h.Tap("UiCanvas/Normal/QuestListView/Back");
    h.StepFrames(3);
    EXPECT_TRUE(Opened().empty());
    EXPECT_FALSE(UiLayer::GetUiNode(QuestListView::Name)->ActiveInHierarchy());
}

}  // namespace quest_scene_test
