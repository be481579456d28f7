// The guide line on the engine harness against the loopback game server: the HUD entry (hidden, glowing, its
// text and its way to the screen), the screen's default content until the record's reply, its rows by status,
// the task claim with its reward pop-up, the chapter claim and the hand-over to the reward box, and the pushed
// progress reaching the open screen and the entry at once.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "features/hud/HudView.h"
#include "features/tasks/ActivityTaskView.h"
#include "features/tasks/NewGuideTaskCommands.h"
#include "features/tasks/NewGuideTaskMainView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/rules/YieldItem.h"
#include "net/ServerPushMessageListener.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/ui/Canvas.h"
#include "player/HeroData.h"
#include "player/records/TaskRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/TestData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/GoNow.h"
#include "ui/facade/JumpTargets.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/CommonReceiveIps.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYield.h"

namespace new_guide_task_test {

namespace {

using namespace task_test;
using Names = std::vector<std::string>;

Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array()) {
    return {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
}
Json Ref(const std::string& path) { return {{"ref", path}}; }
Json Typed(const std::string& type) { return {{"type", type}}; }
Json Text(const std::string& name) {
    return Node(name, {{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}});
}
// Takes the node by value and returns the changed copy. The rect entry does not exist yet; the
// first index by "rect" creates it.
Json Sized(Json node, float w, float h, float x = 0, float y = 0) {
    node["rect"]["sizeDelta"] = {w, h};
    node["rect"]["anchoredPosition"] = {x, y};
    return node;
}
// The path is that of the node being built, given in full because references start below the root:
// the row's list is "Main/Rows/Row/Rewards" and the chapter's is "Main/Rewards". The cell template
// it names is put into the content by SetUp.
Json Rewards(const std::string& name, const std::string& path) {
    return Node(name,
                {{{"type", "UiYield"}, {"fields", {{"Content", Ref(path)}, {"AttrTemplatePath", "Cells/Attr"}}}}});
}

// The screen: a column of 100-high rows, the chapter's texts, reward list, claim button and banner, all under
// the faded group.
std::string ScreenTemplate() {
    // Prefix for references into the row. It ends in a slash, which is cut off again where the row
    // itself is meant: "Main/Rows/Row/" becomes "Main/Rows/Row#NewGuideTaskItemView".
    const std::string r = "Main/Rows/Row/";
    // Face0 and Face1 are the two looks of the button, bound in this order to GoNowImage; Rows()
    // reports them by that index.
    Json go = Sized(Node("Go", {Typed("engine::Image"), Typed("engine::Button")}, {Text("Label"), Node("Face0"), Node("Face1")}),
                    80, 60, 200, 0);
    Json claimed = Node("Claimed");
    // The claimed mark and the effect start hidden, so a row that shows one of them was told to by
    // its view.
    claimed["active"] = false;
    Json effect = Node("Effect");
    effect["active"] = false;
    Json row = Sized(Node("Row",
                          {{{"type", "NewGuideTaskItemView"},
                            {"fields",
                             {{"TaskNameText", Ref(r + "Name#engine::Text")},
                              {"GoNowButton", Ref(r + "Go#engine::Button")},
                              {"ButtonText", Ref(r + "Go/Label#engine::Text")},
                              {"UiYield", Ref(r + "Rewards#UiYield")},
                              {"ButtonImage", Ref(r + "Claimed")},
                              {"CanCollectEffect", Ref(r + "Effect")},
                              {"BgButton", Ref(r + "Bg#engine::Button")},
                              {"GoNowImage", Json::array({Ref(r + "Go/Face0"), Ref(r + "Go/Face1")})}}}}},
                          {Sized(Node("Bg", Json::array({Typed("engine::Button")})), 600, 100), Text("Name"),
                           Rewards("Rewards", r + "Rewards"), claimed, effect, go}),
                     600, 100);
    // The row is the pattern for the real rows. It lies in the same container as they do, so it
    // has to stay inactive to be left out of the layout.
    row["active"] = false;
    // The layout group stacks the rows, so taps on different rows cannot meet the same spot. At
    // 600 high it has room for six rows of 100; the larger chapter has five tasks.
    Json rows =
        Sized(Node("Rows", Json::array({Typed("engine::VerticalLayoutGroup")}), Json::array({row})), 600, 600, 0, 100);
    // Placed below the list: with centred pivots the list reaches from 400 down to -200 and this
    // button from -370 to -430, so neither covers the other.
    Json collect =
        Sized(Node("Collect", {Typed("engine::Image"), Typed("engine::Button")}, Json::array({Text("Label")})), 120, 60,
              0, -400);
    // The canvas group sits on the node above all the content, so its one alpha value fades texts,
    // rows, button and banner together. The chapter change is checked through it.
    Json main = Node("Main", Json::array({Typed("engine::CanvasGroup")}),
                     {Text("Title"), Text("Summary"), rows, Rewards("Rewards", "Main/Rewards"), collect,
                      Node("Banner", {Typed("engine::Image"),
                                      {{"type", "AsynchronousLoadSpriteComponent"},
                                       {"fields", {{"Image", Ref("Main/Banner#engine::Image")}}}}})});
    Json fields = {{"TitleText", Ref("Main/Title#engine::Text")},
                   {"SummaryText", Ref("Main/Summary#engine::Text")},
                   {"TaskItemsContent", Ref("Main/Rows")},
                   {"NewGuideTaskItemTemplate", Ref(r.substr(0, r.size() - 1) + "#NewGuideTaskItemView")},
                   {"RewardContent", Ref("Main/Rewards#UiYield")},
                   {"CollectButton", Ref("Main/Collect#engine::Button")},
                   {"CollectButtonText", Ref("Main/Collect/Label#engine::Text")},
                   {"BannerImage", Ref("Main/Banner#AsynchronousLoadSpriteComponent")},
                   {"NewGuideTaskMain", Ref("Main#engine::CanvasGroup")}};
    Json root =
        Node("NewGuideTaskMainView", {{{"type", "NewGuideTaskMainView"}, {"fields", fields}}}, Json::array({main}));
    // Stretches the root over its layer; Main and its parts are then placed relative to it.
    root["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}};
    return Json{{"format", "template/1"}, {"root", root}}.dump();
}

// A reply's reward list.
Json Paid(int32_t n) { return Json::array({Json::array({"u", Json::array({"p-gem", n})})}); }
// The reward list as design data writes it, one level deeper than a reply's. Gems(5) gives
// [["r",0,["u",["p-gem",5]]]], while Paid(5) gives [["u",["p-gem",5]]]. Json::array is spelled out
// because a braced list of pairs that start with a string would turn into an object.
Json Gems(int32_t n) { return Json::array({Json::array({"r", 0, Json::array({"u", Json::array({"p-gem", n})})})}); }

// With jump the task gets a view entry leading to "AllianceView"; without it the list is empty,
// and an unachieved task then has no button in its row.
Json SubTask(const std::string& id, bool jump) {
    return Json{{"id", id},
                {"name", id},
                {"points", 0},
                {"order", 0},
                {"action_times", 1},
                {"requirement", Json::parse(R"([["us", ["s1"]]])")},
                {"view", jump ? Json::parse(R"(["View", {"other_view": "AllianceView", "view_data": ""}])") : Json::array()},
                {"rewards", Gems(1)},
                {"bp_points", Json::array()}};
}

// Line "g1" of chapter c1 (tasks t1 with a jump, t2 without, t3, t4, t5) and the last chapter c2 (task t6).
class NewGuideTaskTest : public TaskServerFixture {
protected:
    // The order matters: types before templates, the UI before its layers and mask are used,
    // design rows before data.Load(), and the player's record last.
    void SetUp() override {
        TaskServerFixture::SetUp();
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        RegisterTaskScreens();
        AssetBundleManager::ResetStaticFields();
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        ui.emplace(h);
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The one-node cell that the reward lists name as AttrTemplatePath.
        h.Content().Put(
            "Cells/Attr",
            Json{{"format", "template/1"}, {"root", Node("Cell", Json::array({Typed("UiYieldItem")}))}}.dump());
        // Gives both image addresses something to load, so the tests can read the address back
        // from the image's sprite. Chapter c2 has an empty banner and needs none.
        for (const char* sprite : {NewGuideTaskHudMissionView::IconPath, "Banners/c1"}) h.Content().Put(sprite, "sprite");
        h.Content().Put(RegisteredViewPath(NewGuideTaskMainView::Name), ScreenTemplate());
        for (const char* screen : {"BagUseLuckyLoot", "CommonReceivePopupView"}) ui->AddScreenTemplate(screen);
        // The mask hangs beside the layers, so it is found through a layer's parent. The claim
        // test reads this node's active state while a reply is held back.
        engine::Node* mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        // The routes and the listener leave static state behind, which TearDown clears through
        // RespondRoutes and ViewRespondListener.
        RegisterMailTaskRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // Rows and chapters carry keys such as "chapter_c1"; with these lines loaded the tests
        // compare the displayed text, "Chapter one". "Collect" is the label on a task row and
        // "Claim" the one on the chapter button.
        testsupport::LoadLanguage({"chapter_c1=Chapter one\nchapter_c2=Chapter two\nui_go=Go\nui_collect=Collect\n"
                                   "ui_collected=Collected\nui_be_collected=Claim\n"});
        data.Add("GuideTask", Json{{"id", "g1"}, {"name", "g1"}, {"display_name", "guide"},
                                   {"task_chapter", {"c1", "c2"}}, {"unlock_cost", Json::array()}});
        data.Add("GuideTaskChapter", Json{{"id", "c1"}, {"name", "c1"}, {"display_name", "chapter_c1"},
                                          {"banner", "Banners/c1"}, {"rewards", Gems(5)},
                                          {"tasks", {"t1", "t2", "t3", "t4", "t5"}}, {"detail", "First steps"}});
        data.Add("GuideTaskChapter", Json{{"id", "c2"}, {"name", "c2"}, {"display_name", "chapter_c2"},
                                          {"banner", ""}, {"rewards", Gems(9)}, {"tasks", {"t6"}},
                                          {"detail", "Last steps"}});
        // These tasks have no jump target. The task t1 is added on its own as the one that has.
        for (const char* id : {"t2", "t3", "t4", "t5", "t6"}) data.Add("ScheduledSubTask", SubTask(id, false));
        data.Add("ScheduledSubTask", SubTask("t1", true));
        data.AddHeroBasics();
        // The hero that the claim reply hands out; its row has to be loaded for the new hero to be
        // built from it.
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero1", 3, "0"));
        data.Load();
        // The statuses are chosen so that one screen shows the different row states: 0 is not
        // achieved, 1 claimable (Accepted), 2 ended and 3 claimed (Collected). The progress of 4
        // for t1 lets a later test see whether a reply replaces the whole record.
        Guide(R"({"id": "g1", "state": 0, "chapter_status": {"c1": 0, "c2": 0},
                  "tasks": {"t1": 0, "t2": 0, "t3": 1, "t4": 3, "t5": 2, "t6": 0}, "player_progress": {"t1": 4}})");
        // The handler reads serverRecord when a request arrives, so a test can change the answer
        // after SetUp without registering a new one.
        server.Reply("refresh_guide_task",
                     [this](const testsupport::GameServer::Request&) { return Json{{"guide_task", serverRecord}}; });
        StartupHooks::SoundManagerNormalButtonClick = [] {};
    }
    void TearDown() override {
        // The UI goes first, while the hooks and static slots its views may use are still set; the
        // base teardown comes last.
        ui.reset();
        // One test installs a lambda that refers to its own local table, so it must not outlive
        // that test.
        TutorialGuideHook::IsGuiding = nullptr;
        StartupHooks::SoundManagerNormalButtonClick = nullptr;
        JumpTargets::Clear();
        // The jump test creates this component in its scene; the static reference would otherwise
        // carry over to the next test.
        GoNow::_instance = engine::Ref<GoNow>();
        HudView::Slots = HudView::EntrySlots{};
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        NewGuideTaskItemView::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        TaskServerFixture::TearDown();
    }

    // The player holding the guide record (and the members given); the server holds the same record.
    void Guide(const std::string& record, const std::string& members = "") {
        // Extra members are joined on with a comma, so they are given without one of their own, as
        // in "items": {...}. Calling this again sets up a new player state, so it comes before the
        // screen or the entry is made.
        Player(R"("guide_task": )" + record + (members.empty() ? "" : ", " + members));
        serverRecord = Json::parse(record);
    }
    // Reads the player's current record at each call. A refresh replaces the record, so the
    // reference should not be kept across a reply.
    const NewGuideTask& Record() const { return *user->GuideTaskDic; }

    // Builds the HUD entry by hand, without a template. Each call adds another one to the base
    // layer, so a test that loops destroys its entry before the next round.
    NewGuideTaskHudMissionView* Entry() {
        engine::Node* root = ui->Layer(UiLayerEnum::Base)->CreateChild("GuideEntry");
        // Kept inactive while the component is added and its fields are filled, so that its
        // start-up code runs at SetActive(true) with everything bound.
        root->SetActive(false);
        auto* entry = root->AddComponent<NewGuideTaskHudMissionView>();
        engine::Node* panel = root->CreateChild("Panel");
        // The entry hides by switching off this panel and not its own node, so it stays active.
        // The two effects are children of the entry and not of the panel.
        entry->TaskPanel = panel;
        entry->MissionInfoText = panel->CreateChild("Info")->AddComponent<engine::Text>();
        engine::Node* icon = panel->CreateChild("Icon");
        icon->AddComponent<engine::Image>();
        entry->MissionIcon = icon->AddComponent<AsynchronousLoadSpriteComponent>();
        entry->MissionIcon.Get()->Image = icon->GetComponent<engine::Image>();
        engine::Node* open = panel->CreateChild("Open");
        // The button needs a size and an image to be hit by a tap.
        open->Rect().sizeDelta = {120, 120};
        open->AddComponent<engine::Image>();
        entry->MissionInfoButton = open->AddComponent<engine::Button>();
        entry->MissionLightGlowEffect = root->CreateChild("Glow");
        entry->MissionLightFrameEffect = root->CreateChild("Frame");
        root->SetActive(true);
        return entry;
    }
    // "hidden", or the entry's text followed by " glow" while both effects show.
    static std::string Shown(NewGuideTaskHudMissionView* entry) {
        // The leftover text is appended on purpose: a comparison with "hidden" passes only if the
        // text was emptied as well.
        if (!entry->TaskPanel.Get()->ActiveSelf()) return "hidden" + entry->MissionInfoText.Get()->text;
        const bool glow = entry->MissionLightGlowEffect.Get()->ActiveSelf();
        // Both effects must agree, so the text needs to report just one of them.
        EXPECT_EQ(glow, entry->MissionLightFrameEffect.Get()->ActiveSelf());
        return entry->MissionInfoText.Get()->text + (glow ? " glow" : "");
    }

    bool IsOpen(const std::string& name) { return ui->Manager().CheckUiExistInStack(name); }
    // Null also when the node exists but is inactive, so a screen that was closed and kept does
    // not count as shown.
    NewGuideTaskMainView* Screen() {
        engine::Node* node = ui->Layer(UiLayerEnum::Popup)->Find(NewGuideTaskMainView::Name);
        return node && node->ActiveInHierarchy() ? node->GetComponent<NewGuideTaskMainView>() : nullptr;
    }
    // The first frames let requests go out, the wait covers as many replies as the server has
    // requests by then, and the last frames let the views take the replies in. A held request
    // would never be answered here, so it has to be released first.
    void Settle() {
        h.StepFrames(3);
        network->UntilAnswered(server, server.Requests().size());
        h.StepFrames(3);
    }
    NewGuideTaskMainView* OpenScreen() {
        // The parameter is wrapped as a std::string: a bare literal would put a const char* into
        // the std::any, which a cast to string does not match.
        ui->Manager().ShowUi(NewGuideTaskMainView::Name, std::any(std::string("g1")));
        h.RunUntil([&] { return Screen() != nullptr; }, 30);
        Settle();
        return Screen();
    }
    // Each row as "task: button text colour face, marks".
    static Names Rows(NewGuideTaskMainView* screen) {
        // Tells a hidden button from an empty one by the trailing space: "t2:" has no button,
        // while "t5: " has one with neither label nor face. A claimable task reads "t3: Collect
        // claim-colour face1 effect".
        Names out;
        for (const auto& ref : screen->TaskItems) {
            NewGuideTaskItemView* row = ref.Get();
            // Passes over empty references and rows that are switched off, so a screen without
            // content gives an empty list.
            if (!row || !row->GetNode()->ActiveSelf()) continue;
            std::string line = row->TaskId() + ":";
            if (row->GoNowButton.Get()->GetNode()->ActiveSelf()) {
                const engine::Text* label = row->ButtonText.Get();
                line += " " + label->text;
                // The colour is reported for a label with text only, and whatever differs from
                // #473f6d counts as the claim colour.
                if (!label->text.empty())
                    line += label->color == ColorUtil::ParseHexToColor("#473f6d") ? " go-colour" : " claim-colour";
                for (size_t i = 0; i < row->GoNowImage.size(); ++i)
                    if (row->GoNowImage[i].Get()->ActiveSelf()) line += " face" + std::to_string(i);
            }
            if (row->CanCollectEffect.Get()->ActiveSelf()) line += " effect";
            if (row->ButtonImage.Get()->ActiveSelf()) line += " claimed";
            if (!row->BgButton.Get()->interactable) line += " bg-off";
            out.push_back(line);
        }
        return out;
    }
    // Gives the path to tap for a task's button. The new row name stays afterwards, which does no
    // harm since rows are looked up by task id; a task without a row gives an empty path.
    std::string RowButton(NewGuideTaskMainView* screen, const std::string& task) {
        for (const auto& ref : screen->TaskItems)
            if (ref.Get() && ref.Get()->TaskId() == task) {
                // Rows share their template's name; the tap's path names this one.
                ref.Get()->GetNode()->SetName("Row_" + task);
                return ref.Get()->GoNowButton.Get()->GetNode()->Path();
            }
        return {};
    }
    // Adds up comparisons as 0 or 1, so it counts the requests of that name received so far.
    size_t Sent(const std::string& name) const {
        size_t n = 0;
        for (const auto& r : server.Requests()) n += r.name == name;
        return n;
    }
    // Closes the reward pop-up as its close button would, running its close action.
    void CloseRewardPopup() {
        testsupport::TestScreen* popup = ui->Screen("CommonReceivePopupView");
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_NE(popup, nullptr);
        // The parameter comes in more than one kind: a task claim opens the pop-up with a plain
        // Yield, and then there is no close action to run. It is read before the tap, while the
        // screen is certain to be there.
        const auto record = UiViewParam::ParamAs<CommonReceiveIps>(popup->LastParam);
        h.Tap(ui->ClosePath("CommonReceivePopupView"));
        h.StepFrames(2);
        if (record && record->AfterClosePopupAction) record->AfterClosePopupAction(record->AfterCloseData);
    }
    // The listener is given its connection while its node is inactive, so that it starts with the
    // connection already known. A test that pushes has to call this before server.Push.
    void ListenToPushes() {
        engine::Node* holder = network->Root->CreateChild("Pushes");
        holder->SetActive(false);
        holder->AddComponent<ServerPushMessageListener>()->ConnectWebSocketField = network->Connection;
        holder->SetActive(true);
    }

    // What the server answers to a refresh. It equals the player's record after Guide() unless a
    // test changes it.
    Json serverRecord;
    std::optional<testsupport::UiFixture> ui;
};

TEST_F(NewGuideTaskTest, TheHudEntryShowsTheCurrentChapterAndGlowsWhileSomethingCanBeClaimed) {
    struct Case {
        const char* what;
        bool guiding;
        const char* record;
        const char* shown;
    };
    // The first number counts the chapter's claimed tasks, not those merely achieved: with t1 and
    // t4 at 3 and t3 at 1 the text is "(2/5)", and t3 adds the glow instead. The chapter shown is
    // the first that is not yet claimed.
    for (const Case& c : {
             Case{"no guide line", false, R"({"id": ""})", "hidden"},
             Case{"a tutorial guides", true, R"({"id": "g1", "tasks": {"t3": 1}})", "hidden"},
             Case{"a task of the chapter claimable", false,
                  R"({"id": "g1", "chapter_status": {"c1": 0}, "tasks": {"t1": 3, "t3": 1, "t4": 3}})",
                  "Chapter one(2/5) glow"},
             Case{"the chapter's own reward claimable", false, R"({"id": "g1", "chapter_status": {"c1": 1}})",
                  "Chapter one(0/5) glow"},
             Case{"statuses the record lacks read as not achieved", false, R"({"id": "g1"})", "Chapter one(0/5)"},
             Case{"the first chapter claimed", false,
                  R"({"id": "g1", "chapter_status": {"c1": 3, "c2": 0}, "tasks": {"t6": 3}})", "Chapter two(1/1)"},
             Case{"every chapter claimed", false, R"({"id": "g1", "chapter_status": {"c1": 3, "c2": 3}})", "hidden"},
         }) {
        SCOPED_TRACE(c.what);
        Guide(c.record);
        // Refers to this round's case. The next round replaces it and TearDown removes the last
        // one, so it is not called on a case that is gone.
        TutorialGuideHook::IsGuiding = [&c] { return c.guiding; };
        NewGuideTaskHudMissionView* entry = Entry();
        entry->RefreshView();
        EXPECT_EQ(Shown(entry), c.shown);
        // Removed with a step to take effect, so the next case starts with its own entry alone.
        h.Engine().Destroy(entry->GetNode());
        h.Step();
    }
}

TEST_F(NewGuideTaskTest, TheHudSlotRefreshesTheEntryWhoseTapOpensTheScreenWithTheLine) {
    NewGuideTaskHudMissionView* entry = Entry();
    engine::Node* hudNode = h.Engine().ActiveScene()->CreateRoot("Hud");
    // The HUD stays inactive, so its own start-up does not run; it serves here as the parent under
    // which the slot finds the entry.
    hudNode->SetActive(false);
    auto* hud = hudNode->AddComponent<HudView>();
    entry->GetNode()->SetParent(hudNode);
    ASSERT_TRUE(HudView::Slots.GuideMissionHudView);
    HudView::Slots.GuideMissionHudView(*hud);
    // From the record in SetUp: t4 is the one claimed task of five, and the claimable t3 makes the
    // entry glow.
    EXPECT_EQ(Shown(entry), "Chapter one(1/5) glow");
    h.StepFrames(3);
    EXPECT_EQ(entry->MissionIcon.Get()->GetNode()->GetComponent<engine::Image>()->sprite.address,
              NewGuideTaskHudMissionView::IconPath);

    // Back under the canvas, since the HUD node is inactive and a tap could not reach the entry
    // there.
    entry->GetNode()->SetParent(ui->Layer(UiLayerEnum::Base));
    h.Tap(entry->MissionInfoButton.Get()->GetNode()->Path());
    h.RunUntil([&] { return Screen() != nullptr; }, 30);
    ASSERT_NE(Screen(), nullptr);
    Settle();
    // Opening the screen through the entry sends a single refresh, not one from the entry and
    // another from the screen.
    EXPECT_EQ(Sent("refresh_guide_task"), 1u);
}

TEST_F(NewGuideTaskTest, TheScreenShowsItsDefaultContentUntilTheRecordArrivesAndThenTheChapter) {
    // Set before the screen opens, because opening is what sends the refresh.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "refresh_guide_task"});
    // The server's record differs from the mirror's: t1 is now claimable and the progress counters are gone.
    serverRecord = Json::parse(R"({"id": "g1", "state": 0, "chapter_status": {"c1": 0, "c2": 0},
        "tasks": {"t1": 1, "t2": 0, "t3": 1, "t4": 3, "t5": 2, "t6": 0}})");
    // OpenScreen() is not used here: it settles, which waits for replies, and this one is being
    // held.
    ui->Manager().ShowUi(NewGuideTaskMainView::Name, std::any(std::string("g1")));
    ASSERT_TRUE(h.RunUntil([&] { return Screen() != nullptr; }, 60));
    // The server thread takes the request in its own time: waited for in real time, not in frames.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() == 1; }, std::chrono::seconds(10)));
    h.StepFrames(3);
    NewGuideTaskMainView* screen = Screen();
    EXPECT_EQ(Rows(screen), Names{}) << "the default content while the reply is out";
    EXPECT_EQ(screen->TitleText.Get()->text, "");
    // The fade-in does not wait for the reply: the group is fully opaque although there is nothing
    // in it yet.
    EXPECT_EQ(screen->NewGuideTaskMain.Get()->alpha, 1.0f) << "faded in";

    server.ReleaseHeld();
    Settle();
    // Only t1 differs from the player's earlier record: it went from 0 to 1 and so from a go
    // button to a claim button.
    EXPECT_EQ(Rows(screen), (Names{"t1: Collect claim-colour face1 effect", "t2:",
                                   "t3: Collect claim-colour face1 effect", "t4: claimed bg-off", "t5: "}));
    EXPECT_EQ(screen->TitleText.Get()->text, "Chapter one");
    EXPECT_EQ(screen->SummaryText.Get()->text, "First steps");
    EXPECT_FALSE(screen->CollectButton.Get()->GetNode()->ActiveSelf()) << "the chapter is not achieved";
    EXPECT_EQ(screen->BannerImage.Get()->GetNode()->GetComponent<engine::Image>()->sprite.address, "Banners/c1");
    EXPECT_TRUE(Record().PlayerProgress->empty()) << "the reply replaced the whole record";
    EXPECT_EQ(Record().Tasks->at("t1"), ScheduledTaskStatus::Accepted);
}

TEST_F(NewGuideTaskTest, ARowShowsItsButtonByStatusAndItsGoButtonJumpsAndClosesTheScreen) {
    NewGuideTaskMainView* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // t1 goes, t2 has no jump target, t3 is claimable, t4 claimed, t5 ended.
    EXPECT_EQ(Rows(screen),
              (Names{"t1: Go go-colour face0", "t2:", "t3: Collect claim-colour face1 effect", "t4: claimed bg-off",
                     "t5: "}));
    // The jump goes through this component, so it must exist before the tap. The target set below
    // belongs to the "AllianceView" that SubTask gives t1.
    h.Engine().ActiveScene()->CreateRoot("GoNow")->AddComponent<GoNow>();
    int jumps = 0;
    JumpTargets::AllianceButtonClick = [&] { ++jumps; };
    h.Tap(RowButton(screen, "t1"));
    h.StepFrames(3);
    EXPECT_EQ(jumps, 1);
    EXPECT_FALSE(IsOpen(NewGuideTaskMainView::Name));
}

TEST_F(NewGuideTaskTest, ATaskClaimGrantsTheItemsAndTheNewHeroAndShowsBothInTheRewardPopup) {
    // The reply leaves out the task's own status, yet t3 must end as claimed. It does report the
    // chapter as 1, which is what brings up the chapter's claim button.
    server.Reply("claim_guide_mission_reward", [](const testsupport::GameServer::Request&) {
        return Json{{"yield_result", Paid(2)}, {"heroes", {{"hi-1", "hero1"}}}, {"chapter_status", {{"c1", 1}}}};
    });
    // The hold names the claim alone, so the refresh made by OpenScreen() is still answered.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "claim_guide_mission_reward"});
    NewGuideTaskMainView* screen = OpenScreen();
    // Taken after the screen has settled and before the tap, so the difference of 2 comes from the
    // claim.
    const int64_t gems = user->GetGem();
    h.Tap(RowButton(screen, "t3"));
    ASSERT_TRUE(h.RunUntil([&] { return server.HeldCount() == 1; }, 60));
    EXPECT_TRUE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf()) << "the mask while it is out";
    EXPECT_EQ(Record().Tasks->at("t3"), ScheduledTaskStatus::Accepted) << "nothing changes before the reply";
    EXPECT_EQ(server.Requests().back().parameters.at("mission_id"), "t3");
    server.ReleaseHeld();
    Settle();
    h.RunUntil([&] { return IsOpen("CommonReceivePopupView"); }, 30);

    EXPECT_FALSE(ui->Manager().CommonMaskTemplate.Get()->GetNode()->ActiveSelf());
    EXPECT_EQ(user->GetGem(), gems + 2) << "the reward items are granted";
    ASSERT_TRUE(user->HeroDictionary && user->HeroDictionary->contains("hi-1"));
    // The cast through a pointer gives null instead of throwing if the pop-up was opened with
    // another type, and the assertion below then reports it.
    const auto* shown = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
    ASSERT_TRUE(shown && *shown);
    Names items;
    for (const auto& item : (*shown)->Items) items.push_back(std::dynamic_pointer_cast<YieldItemHero>(item) ? "hero" : "other");
    // One pop-up shows both parts of the reply: the items from yield_result first, then the hero
    // added from the separate heroes map.
    EXPECT_EQ(items, (Names{"other", "hero"})) << "the gems and the hero";
    EXPECT_EQ(Record().Tasks->at("t3"), ScheduledTaskStatus::Collected);
    EXPECT_EQ(Record().ChapterStatus->at("c1"), ScheduledTaskStatus::Accepted);
    // Rows follow the chapter's task order, so index 2 is t3.
    EXPECT_EQ(Rows(screen)[2], "t3: claimed bg-off") << "the screen reloaded";
    EXPECT_TRUE(screen->CollectButton.Get()->GetNode()->ActiveSelf());
    EXPECT_EQ(screen->CollectButtonText.Get()->text, "Claim");
}

TEST_F(NewGuideTaskTest, AChapterClaimMovesToTheNextChapterThroughAFade) {
    // The chapter's status is 1, claimable, and its five tasks are claimed, so the chapter button
    // is the one claim left.
    Guide(R"({"id": "g1", "chapter_status": {"c1": 1, "c2": 0}, "tasks": {"t1": 3, "t2": 3, "t3": 3, "t4": 3, "t5": 3}})");
    server.Reply("claim_guide_chapter_reward", [](const testsupport::GameServer::Request&) {
        return Json{{"yield_result", Paid(5)}, {"chapter_status", {{"c1", 3}, {"c2", 0}}}, {"state", 0}};
    });
    NewGuideTaskMainView* screen = OpenScreen();
    EXPECT_TRUE(screen->CollectButton.Get()->GetNode()->ActiveSelf());
    h.Tap(screen->CollectButton.Get()->GetNode()->Path());
    Settle();
    EXPECT_EQ(server.Requests().back().parameters.at("chapter_id"), "c1");
    h.RunUntil([&] { return IsOpen("CommonReceivePopupView"); }, 30);
    // The reply has already made c2 the current chapter; the screen turns to it through the
    // pop-up's close action, not on the reply.
    EXPECT_EQ(screen->TitleText.Get()->text, "Chapter one") << "until the pop-up closes";
    CloseRewardPopup();
    h.StepFrames(3);
    EXPECT_EQ(screen->TitleText.Get()->text, "Chapter two");
    engine::CanvasGroup* group = screen->NewGuideTaskMain.Get();
    // The times add up: at about 0.55 s the content is gone, at 0.9 s it is still gone, and by 1.5
    // s it is back. The middle check is what shows that there is a pause and not a fade straight
    // back in.
    h.StepSeconds(0.55);
    EXPECT_EQ(group->alpha, 0.0f) << "faded out";
    h.StepSeconds(0.35);
    EXPECT_EQ(group->alpha, 0.0f) << "the wait";
    h.StepSeconds(0.6);
    EXPECT_EQ(group->alpha, 1.0f) << "faded in";
    EXPECT_TRUE(IsOpen(NewGuideTaskMainView::Name));
    EXPECT_FALSE(IsOpen("BagUseLuckyLoot"));
}

TEST_F(NewGuideTaskTest, TheLastChapterHandsOverToTheRewardBoxOnlyWhileTheBoxIsHeld) {
    for (const bool held : {true, false}) {
        SCOPED_TRACE(held ? "holding two boxes" : "without the box");
        // Both rounds start with c1 claimed and c2 claimable, and differ just in the two boxes the
        // player holds.
        Guide(R"({"id": "g1", "chapter_status": {"c1": 3, "c2": 1}, "tasks": {"t6": 3}})",
              held ? R"("items": {"1640": {"id": "1640", "num": 2}})" : "");
        server.Reply("claim_guide_chapter_reward", [](const testsupport::GameServer::Request&) {
            return Json{{"yield_result", Paid(9)}, {"chapter_status", {{"c1", 3}, {"c2", 3}}}, {"state", 3}};
        });
        NewGuideTaskHudMissionView* entry = Entry();
        NewGuideTaskMainView* screen = OpenScreen();
        h.Tap(screen->CollectButton.Get()->GetNode()->Path());
        Settle();
        h.RunUntil([&] { return IsOpen("CommonReceivePopupView"); }, 30);
        CloseRewardPopup();
        // Longer than the 1.5 s in which a chapter change fades out and back, so a fade started
        // here would have ended before the checks.
        h.StepSeconds(2.0);
        EXPECT_EQ(Record().State, ScheduledTaskStatus::Collected);
        EXPECT_EQ(Shown(entry), "hidden") << "no chapter left";
        // One of the two is open in either round: with a box held the reward box takes the
        // screen's place, without one the guide screen stays.
        EXPECT_EQ(IsOpen("BagUseLuckyLoot"), held);
        EXPECT_EQ(IsOpen(NewGuideTaskMainView::Name), !held);
        if (held) {
            const auto para = UiViewParam::ParamAs<LuckyLootPara>(ui->Screen("BagUseLuckyLoot")->LastParam);
            ASSERT_NE(para, nullptr);
            EXPECT_EQ(para->Id, "1640");
            EXPECT_EQ(para->LuckyLootUseType, LuckyLootUseType::LuckyLoot);
            EXPECT_EQ(para->OwnNum, 2);
            // Closed so that the second round's check for an absent reward box does not meet the
            // one from this round.
            ui->Manager().CloseUi("BagUseLuckyLoot");
        } else {
            EXPECT_EQ(screen->TitleText.Get()->text, "Chapter two") << "the last chapter stays";
            EXPECT_FALSE(screen->CollectButton.Get()->GetNode()->ActiveSelf());
            EXPECT_EQ(screen->NewGuideTaskMain.Get()->alpha, 1.0f);
            ui->Manager().CloseUi(NewGuideTaskMainView::Name);
        }
        h.Engine().Destroy(entry->GetNode());
        h.StepFrames(3);
    }
}

TEST_F(NewGuideTaskTest, APushedProgressUpdatesTheOpenScreenAndTheHudEntryAtOnce) {
    Guide(R"({"id": "g1", "chapter_status": {"c1": 0}, "tasks": {"t1": 0, "t2": 0, "t3": 0}})");
    // Comes before the push and before the screen opens, so the message cannot arrive unheard.
    ListenToPushes();
    NewGuideTaskHudMissionView* entry = Entry();
    entry->RefreshView();
    NewGuideTaskMainView* screen = OpenScreen();
    EXPECT_EQ(Shown(entry), "Chapter one(0/5)");
    ASSERT_EQ(Rows(screen)[1], "t2:");

    // Carries task statuses alone. Of the five tasks t1 becomes claimed and t2 claimable, so the
    // entry goes from "(0/5)" to "(1/5) glow".
    server.Push("push_guide_task_progress", {{"tasks", {{"t1", 3}, {"t2", 1}, {"t3", 0}}}});
    // The message arrives over the connection in real time, so the wait is on the clock and not on
    // a number of frames. The frames after it let the views redraw, with no refresh asked for in
    // between.
    ASSERT_TRUE(h.RunUntilExternal([&] { return Record().Tasks->at("t2") == ScheduledTaskStatus::Accepted; },
                                   std::chrono::seconds(5)));
    h.StepFrames(3);
    EXPECT_EQ(Shown(entry), "Chapter one(1/5) glow");
    EXPECT_EQ(Rows(screen)[0], "t1: claimed bg-off");
    EXPECT_EQ(Rows(screen)[1], "t2: Collect claim-colour face1 effect");
}

TEST_F(NewGuideTaskTest, TheCommandsSendTheirKeysAndABrokenPushChangesNothing) {
    Run(std::make_shared<GetNewGuideTaskInfoCommand>(1000, user));
    Run(std::make_shared<GetNewGuideTaskChapterRewardCommand>(1000, user, "c1"));
    std::vector<std::string> sent;
    for (const auto& r : server.Requests()) {
        // A copy, from which the two parameters common to both requests are dropped; what remains
        // is the command's own keys.
        Json p = r.parameters;
        p.erase("time");
        p.erase("player_id");
        sent.push_back(r.name + " " + p.dump());
    }
    EXPECT_EQ(sent, (Names{"refresh_guide_task {}", R"(claim_guide_chapter_reward {"chapter_id":"c1"})"}));
    for (const char* name : {"refresh_guide_task", "claim_guide_mission_reward", "claim_guide_chapter_reward"}) {
        const CommandRow* row = CommandCatalogue::Find(name);
        // The three requests made by the player are neither stashed nor pushable, in contrast to
        // the progress command below.
        ASSERT_NE(row, nullptr) << name;
        EXPECT_FALSE(row->Stashed || row->Pushable) << name;
    }
    const CommandRow* push = CommandCatalogue::Find("push_guide_task_progress");
    ASSERT_NE(push, nullptr);
    EXPECT_TRUE(push->Automatic && push->Pushable);

    // A copy and not a reference, because the command works on this very record.
    const Dict<ScheduledTaskStatus> before = *Record().Tasks;
    // Built and executed directly, without the server. A text where a status number belongs must
    // leave the statuses as they were and must not throw.
    CommandCatalogue::Build("push_guide_task_progress", 1000, user, Json{{"tasks", {{"t1", "not a status"}}}})->Execute();
    EXPECT_EQ(*Record().Tasks, before);
    // The local success is still announced for the broken push, so its listeners are told and find
    // an unchanged record.
    const Success* local = SuccessOf("push_guide_task_progress", Kind::LocalCheckSuccess);
    ASSERT_NE(local, nullptr);
    // Compares the shared pointers: listeners get the player's own record and not a copy of it.
    EXPECT_EQ(local->info.As<NewGuideTask>(), user->GuideTaskDic);
}

}  // namespace

namespace {

// The sample content's guide screen binds the fields it names, shows the chapter and closes by its button.
TEST_F(NewGuideTaskTest, TheSampleScreenBindsItsFieldsAndShowsTheChapter) {
    // Replaces the small template from SetUp under the path the screen is registered with, so it
    // must be put before the screen opens.
    h.Content().Put(RegisteredViewPath(NewGuideTaskMainView::Name),
                    testsupport::ReadTestFile("content/sample/catalogue/Mission/Templates/NewPlayerMission.json"));
    h.Content().Put("Hud/Prefabs/HudYieldCell",
                    testsupport::ReadTestFile("content/sample/catalogue/Hud/Prefabs/HudYieldCell.json"));
    NewGuideTaskMainView* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // The same rows as with the small template, so the sample binds the row's button, faces,
    // effect and marks in the same way.
    EXPECT_EQ(Rows(screen), (Names{"t1: Go go-colour face0", "t2:", "t3: Collect claim-colour face1 effect",
                                   "t4: claimed bg-off", "t5: "}));
    EXPECT_EQ(screen->TitleText.Get()->text, "Chapter one");
    ASSERT_NE(screen->NewGuideTaskMain.Get(), nullptr);
    ASSERT_NE(screen->BannerImage.Get(), nullptr);
    // The close button is looked up from the screen's node, and its full path is what the tap
    // needs. The small template has no such button.
    h.Tap(screen->GetNode()->Find("Main/Close")->Path());
    h.StepFrames(3);
    EXPECT_FALSE(IsOpen(NewGuideTaskMainView::Name));
}

}  // namespace

}  // namespace new_guide_task_test
