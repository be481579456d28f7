// The guide mission entry on the engine harness against the loopback game server: the task it recommends, its
// text and icon, the entry hidden while a tutorial guides, the fold with its two delays and the inactive HUD
// that stops it, and a claim behind the common mask whose confirmation shows the reward and the next task.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/hud/GuideMissionHudView.h"
#include "features/tasks/tests/TaskFixture.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "player/TaskData.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace {

using namespace task_test;
using Names = std::vector<std::string>;
using Entry = GuideMissionHudView;

// Used twice: as the address under which SetUp registers a sprite and as the address the tests
// expect on the icon.
constexpr const char* kEnergyIcon = "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy";
constexpr const char* kGemIcon = "Common/Sprites/CommonIconAttr/AttrGem";

// Tests follow one order: Load supplies the task records, Player sets up the player against them,
// Build creates the entry, and RefreshView makes it pick a task. The helpers below then read the
// entry's nodes, animator and shown task.
class GuideMissionHudViewTest : public TaskServerFixture {
protected:
    void SetUp() override {
        TaskServerFixture::SetUp();
        AssetBundleManager::ResetStaticFields();
        // Created here and not as a plain member because it needs the harness after the base
        // fixture has been set up; TearDown drops it before the base is torn down.
        ui.emplace(h);
        RegisterUiWidgetTypes();
        Entry::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* icon : {kEnergyIcon, kGemIcon}) h.Content().Put(icon, "sprite");
        h.Content().Put(Entry::DefaultIconPath, "sprite");
        ui->AddScreenTemplate("CommonReceivePopupView");
        // The mask is a sibling of the Base layer, hence the step up to the parent. If it is
        // missing, the fatal check ends SetUp and the test body does not run.
        mask = ui->Layer(UiLayerEnum::Base)->Parent()->Find("CommonMask");
        ASSERT_TRUE(mask);
        // The test keeps the node and reads its active flag to see whether input is being blocked
        // during a claim.
        ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();
        RegisterMailTaskRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        // One string holds several key=value lines. The keys are those the missions name through
        // Desc, so the expected texts can be read off here.
        testsupport::LoadLanguage({"task_clear3=Clear 3 stages\ntask_zero=Log in\ntask_a=First\ntask_b=Second"});
    }
    void TearDown() override {
        // Reset here because the text test ends with the guide still on, which would hide the
        // entry in whatever test ran next.
        TutorialManager::IsGuiding = false;
        // The UI fixture was built on the harness, so it goes before the base TearDown. The routes
        // and listener statics are cleared because they would otherwise carry over into the next
        // test.
        ui.reset();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        AnyDataChangeListener::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
        I18N::ResetStaticFields();
        TaskServerFixture::TearDown();
    }

    // The offsets passed by Build keep the 80 by 80 controls apart, so a tap on one does not land
    // on another.
    engine::Node* Child(engine::Node* parent, const std::string& name, float x = 0, float y = 0) {
        engine::Node* node = parent->CreateChild(name);
        node->Rect().sizeDelta = {80, 80};
        node->Rect().anchoredPosition = {x, y};
        return node;
    }
    // The image gives the button an area that a tap can hit.
    engine::Button* ButtonAt(engine::Node* parent, const std::string& name, float x, float y) {
        engine::Node* node = Child(parent, name, x, y);
        node->AddComponent<engine::Image>();
        return node->AddComponent<engine::Button>();
    }
    // The entry under the Base layer: the text panel starts hidden and the unfold arrow shown, so an opening
    // is seen on both; the animator knows the open and fold states.
    Entry* Build(const std::string& name = "Guide") {
        root = ui->Layer(UiLayerEnum::Base)->CreateChild(name);
        root->Rect().sizeDelta = {1000, 1000};
        // Inactive while it is wired; switching it on at the end lets the entry enable itself with
        // all its references present. A second Build leaves the earlier entry on the layer and
        // points root and entry at the new one, so repeated calls need different names for the tap
        // paths to stay unambiguous.
        root->SetActive(false);
        auto* animator = root->AddComponent<engine::Animator>();
        engine::AnimatorLayerData layer;
        // Idle is a state besides the two the tests look for, so an animator resting there counts
        // as neither open nor folded.
        for (const char* state : {"Idle", Entry::OpenState, Entry::FoldState}) {
            engine::AnimatorStateData data;
            data.name = state;
            layer.states.push_back(data);
        }
        animator->controller.layers.push_back(layer);
        Entry* view = root->AddComponent<Entry>();
        view->MissionAnimator = animator;
        engine::Node* panel = Child(root, "TaskPanel");
        panel->Rect().sizeDelta = {1000, 1000};
        view->TaskPanel = panel;
        view->MissionButton = ButtonAt(panel, "MissionButton", -300, 0);
        engine::Node* info = Child(panel, "InfoPanel", 100, 0);
        info->Rect().sizeDelta = {400, 200};
        view->MissionInfoPanel = info;
        auto* text = Child(info, "Text", 0, 80)->AddComponent<engine::Text>();
        // The label must not catch taps meant for the controls; the icon below is treated the same
        // way.
        text->raycastTarget = false;
        view->MissionInfoText = text;
        view->MissionInfoButton = ButtonAt(info, "InfoButton", 0, -50);
        info->SetActive(false);
        auto* icon = Child(panel, "Icon", -300, 200)->AddComponent<engine::Image>();
        icon->raycastTarget = false;
        view->MissionIcon = icon;
        view->MissionRightArrow = Child(panel, "RightArrow", 400, 300);
        view->MissionLeftButton = ButtonAt(panel, "LeftButton", 400, -300);
        view->MissionLightGlowEffect = Child(panel, "Glow", -300, -300);
        view->MissionLightFrameEffect = Child(panel, "Frame", -200, -300);
        // The two delays differ so that a test can stop between them, at 0.3 s, and see the panel
        // gone while the arrow is still hidden.
        view->DisappearTimeInfoPanel = 0.2f;
        view->DisappearTimeRightArrow = 0.5f;
        root->SetActive(true);
        entry = view;
        return view;
    }

    // A path that does not exist counts as not shown. The flag is the node's own, so a child of a
    // hidden panel can still read as shown.
    bool Shown(const std::string& path) const {
        const engine::Node* node = root->Find(path);
        return node && node->ActiveSelf();
    }
    // Needs both signs. In the middle of a fold, with the panel hidden and the arrow not yet back,
    // this is already false, so a false result alone does not prove that the arrow returned.
    bool PanelOpen() const { return Shown("TaskPanel/InfoPanel") && !Shown("TaskPanel/RightArrow"); }
    // Both effects must be on. To prove that both are off, a test has to check them one by one, as
    // the case without a task does.
    bool Glowing() const { return Shown("TaskPanel/Glow") && Shown("TaskPanel/Frame"); }
    // A disabled animator is in no state, whatever it last played.
    bool InState(const char* state) const {
        const engine::Animator* animator = entry->MissionAnimator.Get();
        return animator->Enabled() && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    std::string ShownId() const { return entry->ShownTask() ? entry->ShownTask()->Id : std::string("none"); }
    std::string Text() const { return entry->MissionInfoText->text; }
    // Takes a path below TaskPanel of the latest entry. The extra step gives the click's handler a
    // frame to run.
    void Tap(const std::string& control) {
        h.Tap("UiCanvas/Base/" + root->Name() + "/TaskPanel/" + control);
        h.Step();
    }
    // The rewards of the open reward list; null when none is open.
    std::shared_ptr<Yield> RewardList() {
        if (!ui->Manager().CheckUiExistInStack("CommonReceivePopupView")) return nullptr;
        // The pointer form of any_cast gives null for a parameter of another type instead of
        // throwing, so such a screen also reads as no reward list.
        const auto* yield = std::any_cast<std::shared_ptr<Yield>>(&ui->Screen("CommonReceivePopupView")->LastParam);
        return yield ? *yield : nullptr;
    }

    std::optional<testsupport::UiFixture> ui;
    engine::Node* mask = nullptr;
    engine::Node* root = nullptr;
    Entry* entry = nullptr;
};

// Covers the choice in two stages: recommended tasks from both lists compete by order, and only
// when none is left does the smallest order among the unclaimed tasks decide.
TEST_F(GuideMissionHudViewTest, TheRecommendedTaskOfSmallestOrderWinsAcrossBothListsElseTheFirstUnclaimedByOrder) {
    // Level 7 meets the goals of "ua", "uc", "u20" and "u10"; the others wait on level 100.
    Load({Mission("ua", "level").Recommended().Order(5), Mission("ib", "level", 100).Recommended().Order(3),
          Mission("uc", "level").Recommended().Order(5), Mission("id", "level", 100).Recommended().Order(5),
          Mission("u20", "level").Order(20), Mission("u10", "level").Order(10), Mission("i1", "level", 100).Order(1)});
    struct Case {
        const char* what;
        Names claimed;  // reported Claimed at login, so out of both lists
        std::string shown;
        bool glow;
        Names unclaimedAfter;  // the player's Unclaimed list after the update
    };
    // With nothing claimed, "ib" of order 3 beats the three recommended tasks of order 5. Once it
    // is claimed, "ua", "uc" and "id" tie at 5 and the first unclaimed one wins. With no
    // recommended task left, "u10" comes before "u20". The task "i1" has the smallest order of all
    // but is neither recommended nor unclaimed, so it is never chosen.
    const Case cases[] = {
        {"an incomplete task of smaller order beats the unclaimed ones", {}, "ib", false, {"ua", "uc", "u20", "u10"}},
        {"on equal orders the unclaimed task, listed first, wins", {"ib"}, "ua", true, {"ua", "uc", "u20", "u10"}},
        {"without a recommended task the unclaimed list is put in order",
         {"ua", "uc", "ib", "id"},
         "u10",
         true,
         {"u10", "u20"}},
        {"without a recommended or an unclaimed task the entry hides",
         {"ua", "uc", "ib", "id", "u20", "u10"},
         "none",
         false,
         {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string missions;
        // Joins the ids into JSON members such as "ua": 3, "uc": 3, where 3 is the claimed state.
        for (const std::string& id : c.claimed) missions += (missions.empty() ? "" : ", ") + ("\"" + id + "\": 3");
        Player(R"("missions": {)" + missions + "}");
        Build("Guide" + std::to_string(n++));
        entry->RefreshView();
        EXPECT_EQ(ShownId(), c.shown) << c.what;
        // Reads the player's own list, not a copy: the refresh sorts it in place in the case
        // without a recommended task and leaves its order alone while one exists.
        EXPECT_EQ(Ids(TaskState::Unclaimed), c.unclaimedAfter) << c.what;
        EXPECT_EQ(Glowing(), c.glow) << c.what;
        // The request to open the panel is used up by the first update, even when there is no task
        // to open it on.
        EXPECT_FALSE(entry->IsShowMission()) << c.what;
        if (c.shown == "none") {
            EXPECT_FALSE(Shown("TaskPanel")) << c.what;
            // Checked with an or, because Glowing would also be false if just one of the two
            // effects had been left on.
            EXPECT_FALSE(Shown("TaskPanel/Glow") || Shown("TaskPanel/Frame")) << c.what;
            EXPECT_EQ(Text(), "") << c.what;
            EXPECT_FALSE(PanelOpen()) << c.what << ": the panel is not opened on no task";
            // An incomplete task is still there, so the entry hides because that task is not
            // recommended, not because the player has run out of tasks.
            EXPECT_EQ(Ids(TaskState::Incomplete), (Names{"i1"})) << c.what;
        } else {
            EXPECT_TRUE(Shown("TaskPanel")) << c.what;
            EXPECT_TRUE(PanelOpen()) << c.what << ": the first update opens the panel";
            EXPECT_TRUE(InState(Entry::OpenState)) << c.what;
        }
    }
}

// Each player has one of the two tasks already claimed, so the other must be shown. "c3" gives
// energy and then a gem, and the icon has to follow the first of them.
TEST_F(GuideMissionHudViewTest, TheTextReadsTheProgressOverTheTargetAndTheIconIsTheFirstRewards) {
    Load({Mission("c3", "chat_times", 3).Desc("task_clear3").Recommended().Gives("world_energy", 5).Gives("gem", 1),
          Mission("z0", "chat_times", 0).Desc("task_zero").Recommended().Order(1)});
    struct Case {
        const char* what;
        const char* members;
        std::string text;
        const char* icon;
    };
    const Case cases[] = {
        {"progress 1 of 3", R"("chat_times": 1, "missions": {"z0": 3})", "Clear 3 stages(1/3)", kEnergyIcon},
        {"a target of 0 reads 1; no reward shows the gem", R"("missions": {"c3": 3})", "Log in(0/1)",
         Entry::DefaultIconPath},
    };
    int n = 0;
    for (const Case& c : cases) {
        Player(c.members);
        Build("Guide" + std::to_string(n++));
        entry->RefreshView();
        EXPECT_EQ(Text(), c.text) << c.what;
        // The address is still empty right after the refresh, so a reader of the icon must allow
        // some frames for the load.
        EXPECT_EQ(entry->MissionIcon->sprite.address, "") << c.what << ": the icon loads on a later frame";
        h.StepFrames(2);
        EXPECT_EQ(entry->MissionIcon->sprite.address, c.icon) << c.what;
    }

    // While a tutorial guides the entry is cleared and keeps everything else, so the panel opens afterwards.
    Player(R"("chat_times": 1, "missions": {"z0": 3})");
    // Set before Build, so the entry is under the guide from the moment it is enabled and has not
    // picked a task yet.
    TutorialManager::IsGuiding = true;
    Build("Guided");
    entry->RefreshView();
    EXPECT_FALSE(Shown("TaskPanel"));
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(ShownId(), "none");
    // The opening request survives a refresh made under the guide, unlike one made without it.
    // That is why the next refresh opens the panel.
    EXPECT_TRUE(entry->IsShowMission());
    TutorialManager::IsGuiding = false;
    entry->RefreshView();
    EXPECT_EQ(ShownId(), "c3");
    EXPECT_TRUE(PanelOpen());
    // A guide that starts later hides the entry but leaves its task.
    TutorialManager::IsGuiding = true;
    entry->RefreshView();
    EXPECT_FALSE(Shown("TaskPanel"));
    EXPECT_EQ(Text(), "");
    // Hiding clears the panel and the text but not the chosen task. Here it was already "c3",
    // whereas the guided entry above had none to keep.
    EXPECT_EQ(ShownId(), "c3");
}

TEST_F(GuideMissionHudViewTest, TheFoldHidesThePanelAndShowsTheArrowAfterTheirDelaysUnlessTheHudIsInactive) {
    testsupport::LogCapture log;
    // The level goal of 100 is out of reach, so the mission button toggles the panel in this test
    // and does not claim.
    Load({Mission("far", "level", 100).Desc("task_a").Recommended()});
    Player();
    Build();
    entry->RefreshView();
    ASSERT_TRUE(PanelOpen());

    Tap("LeftButton");
    EXPECT_TRUE(InState(Entry::FoldState));
    // 0.3 s lies past the panel's 0.2 s and short of the arrow's 0.5 s; the next 0.3 s brings the
    // total to 0.6 s and passes both.
    h.StepSeconds(0.3);
    EXPECT_FALSE(Shown("TaskPanel/InfoPanel")) << "hidden after 0.2 s";
    EXPECT_FALSE(Shown("TaskPanel/RightArrow")) << "the arrow waits its own 0.5 s";
    h.StepSeconds(0.3);
    EXPECT_TRUE(Shown("TaskPanel/RightArrow"));

    // On an incomplete task the mission button opens a folded panel and folds an open one.
    Tap("MissionButton");
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(InState(Entry::OpenState));
    Tap("MissionButton");
    EXPECT_TRUE(InState(Entry::FoldState));
    h.StepSeconds(0.6);
    EXPECT_FALSE(PanelOpen());
    Tap("MissionButton");
    ASSERT_TRUE(PanelOpen());

    // The HUD's node, present and inactive, stops the fold; active, it does not.
    engine::Node* hud = h.Engine().ActiveScene()->CreateRoot("Hud");
    hud->SetActive(false);
    Tap("LeftButton");
    // One second is longer than both delays, so a fold that had been started in spite of the
    // inactive HUD would show by now.
    h.StepSeconds(1);
    EXPECT_TRUE(PanelOpen());
    EXPECT_TRUE(InState(Entry::OpenState));
    hud->SetActive(true);
    Tap("LeftButton");
    h.StepSeconds(1);
    EXPECT_FALSE(PanelOpen());

    // The go button of an incomplete task jumps and folds; nothing is claimed.
    Tap("MissionButton");
    Tap("InfoPanel/InfoButton");
    EXPECT_TRUE(InState(Entry::FoldState));
    h.StepSeconds(1);
    EXPECT_FALSE(PanelOpen());
    EXPECT_EQ(server.RequestCount(), 0u);
}

// Follows one claim from the tap to the confirmation, with the reply held back so that the state
// in between can be checked.
TEST_F(GuideMissionHudViewTest, ACollectedTaskShowsItsRewardAndTheNextTaskWithItsPanelOpen) {
    // "a" is complete at level 7. "b" follows it and needs level 100, so after the claim the entry
    // moves on to a task that cannot be collected yet.
    Load({Mission("a", "level").Desc("task_a").Recommended().Order(1).Gives("gem", 3),
          Mission("b", "level", 100).Desc("task_b").Recommended().Order(2).After("a")});
    server.Reply("mission_collect", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 3]]])")}});
    // Without the hold the reply could arrive before the checks on the mask and on the unchanged
    // task had run.
    server.AddFault(testsupport::GameServer::Fault(testsupport::GameServer::FaultKind::Hold, 1, "mission_collect"));
    Player(R"("channel_gem": {"free": 10})");
    Build();
    entry->RefreshView();
    ASSERT_EQ(ShownId(), "a");
    EXPECT_TRUE(Glowing());
    // The progress is capped at the target: level 7 against a target of 1 reads 1/1, while the
    // next task reads 7/100.
    EXPECT_EQ(Text(), "First(1/1)");
    h.StepFrames(2);
    EXPECT_EQ(entry->MissionIcon->sprite.address, kGemIcon);
    // Folded first, so that the open panel at the end is a result of the claim and not left over
    // from the first refresh.
    Tap("LeftButton");
    h.StepSeconds(1);
    ASSERT_FALSE(PanelOpen());

    Tap("MissionButton");
    EXPECT_TRUE(mask->ActiveSelf());
    // The claim asks for the panel to be opened, and the request stays pending until the
    // confirmation has brought the next task.
    EXPECT_TRUE(entry->IsShowMission());
    // The request has to reach the server before it can be inspected; once one is held, the
    // request list has a last element to read.
    ASSERT_TRUE(h.RunUntilExternal([&] { return server.HeldCount() >= 1; }, std::chrono::seconds(10)));
    const auto request = server.Requests().back();
    EXPECT_EQ(request.name, "mission_collect");
    EXPECT_EQ(request.parameters, (Json{{"time", 1000}, {"player_id", "p1"}, {"mission_id", "a"}}));
    EXPECT_EQ(ShownId(), "a") << "nothing moves before the confirmation";
    EXPECT_EQ(server.ReleaseHeld(), 1u);
    UntilAnswered(1);
    h.StepFrames(2);

    EXPECT_FALSE(mask->ActiveSelf());
    const GdsTask* record = OptionalRecord(GdsManager::IdTaskDictionary, "a");
    ASSERT_NE(record, nullptr);
    // Compares pointers, so the list must have been opened with the record's own reward object and
    // not with one built from the reply.
    EXPECT_EQ(RewardList(), record->YieldResult) << "the reward of the collected task's record";
    // The 10 free gems from the login plus the 3 in the reply's result.
    EXPECT_EQ(user->GetGem(), 13);
    EXPECT_EQ(ShownId(), "b");
    EXPECT_EQ(Text(), "Second(7/100)");
    EXPECT_FALSE(Glowing());
    EXPECT_TRUE(PanelOpen()) << "the next task opens although it is not collectable";
    EXPECT_TRUE(InState(Entry::OpenState));
    EXPECT_FALSE(entry->IsShowMission());

    // Disabled, the entry hears nothing; enabled again, it listens once.
    root->SetActive(false);
    EXPECT_EQ(ViewRespondListener::TaskFinishEvent.Count(), 0u);
    root->SetActive(true);
    EXPECT_EQ(ViewRespondListener::TaskFinishEvent.Count(), 1u);
    // A count of one after disabling and enabling shows that the click handler was not added a
    // second time, which would make one tap act twice.
    EXPECT_EQ(entry->MissionButton->onClick.ListenerCount(), 1u);
}

}  // namespace
