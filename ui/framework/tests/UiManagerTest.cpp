// The UI manager driven as a person would: screens opened by name on templates built in code, close buttons
// tapped by path, frames stepped on the manual clock, and the screens' calls recorded in order.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/I18N.h"
#include "net/TutorialGuideHook.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Layout.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/UiFixture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using testsupport::LifecycleRecorder;
using testsupport::TestScreen;
using testsupport::TestScreenParam;
using Trace = std::vector<std::string>;

// The any has to hold exactly shared_ptr<UiViewParam>: a cast out of std::any matches the stored
// type and not a base of it, so storing the derived pointer would hide it from code that asks for
// the base.
std::any Param(const std::string& text) {
    return std::shared_ptr<UiViewParam>(std::make_shared<TestScreenParam>(text));
}

// Collects what the manager announces into one trace: opened names, pops and view log entries, in
// the order they happen. The screens' own lifecycle calls go to LifecycleRecorder instead, so a
// test can check either sequence alone. The harness is declared before the UI fixture because the
// fixture is constructed from it.
struct UiManagerTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    Trace events;

    void SetUp() override {
        h.Step();
        // BagView is not among these; the test of a failing load relies on it having no template
        // at first.
        for (const char* name : {"Hud", "BattleUiPage", "ArenaView", "AllianceView", "InboxView", "NewTosPopupView",
                                 "AdsTowerPopupView", "PreloadErrorDialogue"})
            ui.AddScreenTemplate(name);
        UiManager::OpenViewNameEvent.Add([this](const std::string& name) { events.push_back("open " + name); });
        UiManager::ViewPoppedEvent.Add([this] { events.push_back("popped"); });
        StartupHooks::DataLogUtilityViewDataLog = [this](const std::string& op, const std::string& name,
                                                         const std::optional<std::string>& data, double seconds) {
            // Absent data is written as "-" and the seconds are cut to a whole number, so closing
            // ArenaView without a parameter reads "log 0 ArenaView - 0".
            events.push_back("log " + op + " " + name + " " + data.value_or("-") + " " +
                             std::to_string(static_cast<int>(seconds)));
        };
    }
    UiManager& M() { return ui.Manager(); }
    // Asks for the node's own active flag, so a screen that is covered and hidden counts as not
    // shown even while it is in its stack, and so does one without an instance.
    bool Shown(const std::string& name) {
        TestScreen* screen = ui.Screen(name);
        return screen && screen->GetNode()->ActiveSelf();
    }
    // Hands over the trace and leaves it empty, so the next check covers only what happened since
    // this one.
    Trace Take() { return std::exchange(events, {}); }
};

TEST_F(UiManagerTest, OpeningANewScreenAndReopeningItFromTheCacheRunTheStepsInOrder) {
    StartupHooks::SoundManagerPlayCloseViewSoundEvent = [this] { events.push_back("close sound"); };
    M().ShowUi("ArenaView", Param("first"));
    // The template arrives with the next step. Until then the screen counts as loading and the
    // waiting mask is up.
    EXPECT_TRUE(ui.WaitingMask()->ActiveSelf());
    EXPECT_EQ(M().InLoadingViewCount(), 1);
    h.Step();
    EXPECT_FALSE(ui.WaitingMask()->ActiveSelf());
    // Enabling draws the view before SetData has run, hence the first "Refresh " with nothing
    // after it. That spends the immediate first refresh of the activation, so the change made by
    // SetData has to wait for the end-of-frame pass.
    EXPECT_EQ(
        LifecycleRecorder::Take(),
        (Trace{"ArenaView:Create", "ArenaView:BeforeBaseOnEnable", "ArenaView:ModelView.Activate closeListeners=1",
               "ArenaView:ModelView.UpdateInternalData", "ArenaView:Refresh ", "ArenaView:AfterBaseOnEnable",
               "ArenaView:SetData first", "ArenaView:ModelView.UpdateInternalData", "ArenaView:Refresh first"}))
        << "the parameter's change refreshes at the end of the frame in which the screen arrived";

    h.Tap(ui.ClosePath("ArenaView"));
    h.Step();
    EXPECT_EQ(LifecycleRecorder::Take(), (Trace{"ArenaView:ModelView.ClearData", "ArenaView:BeforeBaseOnDisable",
                                                "ArenaView:ModelView.Deactivate", "ArenaView:AfterBaseOnDisable"}));
    EXPECT_EQ(ui.Screen("ArenaView")->CloseListenerCount(), 0u) << "the close buttons are unbound";

    M().ShowUi("ArenaView", Param("second"));
    // No step is needed here, as a cached screen arrives inside the call. The refresh during
    // enabling still draws "first", because SetData comes after it; the one that would draw
    // "second" belongs to the end of a frame not stepped yet.
    EXPECT_EQ(LifecycleRecorder::Take(),
              (Trace{"ArenaView:BeforeBaseOnEnable", "ArenaView:ModelView.Activate closeListeners=1",
                     "ArenaView:ModelView.UpdateInternalData", "ArenaView:Refresh first", "ArenaView:AfterBaseOnEnable",
                     "ArenaView:SetData second"}))
        << "the cached instance, created once";
    // Op 1 goes with a show and op 0 with a close, and the close still carries the parameter the
    // screen was opened with. The close sound comes only once, from the tap on the close button,
    // ahead of the log entry.
    EXPECT_EQ(Take(),
              (Trace{"open ArenaView", "log 1 ArenaView param first 0", "close sound", "log 0 ArenaView param first 0",
                     "open play", "popped", "open ArenaView", "log 1 ArenaView param second 0"}));
}

TEST_F(UiManagerTest, CloseButtonsCallTheScreensOwnCloseMethod) {
    // Takes the place of the plain InboxView template from SetUp, so the screen that opens has a
    // close method of its own.
    ui.AddScreenTemplate("InboxView", {.customClose = true});
    ui.Open("InboxView");
    LifecycleRecorder::Take();
    h.Tap(ui.ClosePath("InboxView"));
    h.Step();
    Trace calls = LifecycleRecorder::Take();
    ASSERT_FALSE(calls.empty());
    // The screen's own method has to be the first call, ahead of the disabling steps, and it must
    // still lead to the screen leaving its stack.
    EXPECT_EQ(calls.front(), "InboxView:CustomClose");
    EXPECT_FALSE(M().CheckUiExistInStack("InboxView"));
}

TEST_F(UiManagerTest, RefusedCallsLogTheirTextAndChangeNothing) {
    testsupport::LogCapture log;
    // An unknown name and a registered one in the wrong case are refused alike, since names are
    // matched exactly.
    for (const char* name : {"NoSuchView", "arenaview"}) {
        bool called = false;
        // A non-null marker that is never dereferenced: it lets the check tell a callback that was
        // given null from a variable nobody wrote to.
        IView* given = reinterpret_cast<IView*>(1);
        M().ShowUi(name, {}, true, false, nullptr, [&](IView* view) {
            called = true;
            given = view;
        });
        // A refused show still runs its callback, and does so inside the call, so a caller that
        // waits for the screen is not left waiting.
        EXPECT_TRUE(called) << name;
        EXPECT_EQ(given, nullptr) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string(name) + "这个这界面信息没有被注册过")) << name;
    }
    EXPECT_EQ(M().InLoadingViewCount(), 0);

    try {
        // The last argument asks for the screen before to be popped, which the Base layer answers
        // with an exception. One frame later Hud must still be in no stack, so the refused call
        // has left no load behind that would open it.
        M().ShowUi("Hud", {}, true, true);
        FAIL() << "a Base screen cannot pop the one before";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Base层ui暂时不支持弹出");
    }
    h.Step();
    EXPECT_FALSE(M().CheckUiExistInStack("Hud"));

    ui.Open("NewTosPopupView");
    ui.Open("AdsTowerPopupView");
    // Both screens lie on the Popup layer and Normal is empty, so a pop with the wrong layer finds
    // nothing to close. It must not fall back to looking for the name on another layer.
    M().PopUi("NewTosPopupView", UiLayerEnum::Normal);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Normal层没有可以关闭的界面"));
    EXPECT_EQ(M().PopupLayerViewCount(), 2);
    EXPECT_EQ(M().GetActiveViewName(UiLayerEnum::Popup), "AdsTowerPopupView") << "the stack is as it was";
}

// A template that never arrives must not leave its screen pending behind the waiting mask for good.
TEST_F(UiManagerTest, ATemplateThatFailsToLoadEndsItsLoadingAndALaterShowTriesAgain) {
    testsupport::LogCapture log;
    std::vector<IView*> given;
    // BagView is registered, so the name is accepted and a load begins; only the template is
    // absent. The failure therefore shows up in later frames and not inside the call.
    M().ShowUi("BagView", {}, true, false, nullptr, [&](IView* view) { given.push_back(view); });
    EXPECT_TRUE(ui.WaitingMask()->ActiveSelf());
    EXPECT_EQ(M().InLoadingViewCount(), 1);
    for (int i = 0; i < 3; ++i) h.Step();
    EXPECT_EQ(M().InLoadingViewCount(), 0);
    EXPECT_FALSE(ui.WaitingMask()->ActiveSelf());
    // Exactly one callback with null: the caller learns of the failure once, and the frames after
    // it do not report it again.
    EXPECT_EQ(given, std::vector<IView*>{nullptr});
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "BagView: the template Bag/BagView/Templates/BagView did not load"));
    EXPECT_FALSE(M().CheckUiExistInStack("BagView"));

    ui.AddScreenTemplate("BagView");
    // The failed load must not be remembered. With the template now present the same call gives a
    // second callback, this time with a view.
    M().ShowUi("BagView", {}, true, false, nullptr, [&](IView* view) { given.push_back(view); });
    for (int i = 0; i < 3; ++i) h.Step();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_NE(given[1], nullptr);
    EXPECT_TRUE(Shown("BagView"));
}

TEST_F(UiManagerTest, CallsDuringOneTemplateLoadMakeOneInstanceAndKeepTheLatestFollowUp) {
    Trace calls;
    // Each call carries its text in the parameter, the close action and the shown callback, so the
    // traces tell which parts of which call survived.
    auto show = [&](const std::string& text) {
        M().ShowUi(
            "ArenaView", Param(text), true, false, [&, text] { calls.push_back("closed " + text); },
            [&, text](IView* view) { calls.push_back("shown " + text + (view ? "" : " null")); });
    };
    show("one");
    show("two");
    h.Step();
    // The first call's callback belongs to the load itself, while the second call waits as the
    // follow-up and is run on the same instance afterwards. That is why there are two SetData
    // entries but only one Create.
    EXPECT_EQ(calls, (Trace{"shown one", "shown two"}));
    Trace steps = LifecycleRecorder::Take();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "ArenaView:Create"), 1);
    auto setData = [](const Trace& t) {
        Trace out;
        for (const std::string& s : t)
            if (s.find(":SetData ") != std::string::npos) out.push_back(s);
        return out;
    };
    EXPECT_EQ(setData(steps), (Trace{"ArenaView:SetData one", "ArenaView:SetData two"}));
    EXPECT_EQ(M().InLoadingViewCount(), 0);

    // Both calls supplied a close action, but a screen keeps one, so a single close must run just
    // one of them.
    M().CloseUi("ArenaView");
    EXPECT_EQ(calls.back(), "closed two") << "the second close action replaced the first";
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "closed one"), 0);

    // A third call replaces the second's follow-up (on a template not loaded yet: a loaded one is cached and
    // arrives inside the call).
    calls.clear();
    LifecycleRecorder::Take();
    for (const char* text : {"a", "b", "c"})
        M().ShowUi("AllianceView", Param(text), true, false, nullptr,
                   [&calls, text = std::string(text)](IView*) { calls.push_back("shown " + text); });
    h.Step();
    // The first call started the load and keeps its callback. The middle one is dropped whole: its
    // parameter never reaches SetData and its callback is not run, not even with null, so a caller
    // cannot count on hearing back from every show.
    EXPECT_EQ(calls, (Trace{"shown a", "shown c"}));
    EXPECT_EQ(setData(LifecycleRecorder::Take()), (Trace{"AllianceView:SetData a", "AllianceView:SetData c"}));
}

TEST_F(UiManagerTest, FullScreensHideWhatLiesBelowAndClosingShowsItAgain) {
    ui.Open("Hud");
    ui.Open("ArenaView");
    ui.Open("AllianceView");
    EXPECT_FALSE(Shown("Hud"));
    EXPECT_FALSE(Shown("ArenaView"));
    EXPECT_TRUE(Shown("AllianceView"));
    // Three screens are open, but Hud lies on the Base layer and is not counted here.
    EXPECT_EQ(M().NormalLayerViewCount(), 2);
    // Drops the events of the three openings, so the counts further down see only what closing
    // announces.
    Take();

    // Closing uncovers one screen at a time: Hud stays hidden as long as ArenaView still covers
    // it.
    M().CloseUi("AllianceView");
    EXPECT_TRUE(Shown("ArenaView"));
    EXPECT_FALSE(Shown("Hud"));
    M().CloseUi("ArenaView");
    EXPECT_TRUE(Shown("Hud"));
    EXPECT_EQ(M().NormalUiStackNum, 0);
    Trace log = Take();
    // A screen that comes back into view is announced as opened again, once for each uncovering.
    EXPECT_EQ(std::count(log.begin(), log.end(), "open ArenaView"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "open Hud"), 1);

    // Removes the last screen below, so the close that follows has nothing to uncover and
    // announces "play" in place of a screen name.
    M().PopUi("Hud", UiLayerEnum::Base);
    ui.Open("ArenaView");
    Take();
    M().CloseUi("ArenaView");
    EXPECT_EQ(Take(), (Trace{"log 0 ArenaView - 0", "open play", "popped"}));
}

TEST_F(UiManagerTest, ShowingAnOpenScreenBringsItForwardWithTheNewParameterWithoutMovingItInItsStack) {
    EXPECT_EQ(M().ShownCount("NewTosPopupView"), 0u);
    ui.Open("NewTosPopupView");
    ui.Open("AdsTowerPopupView");
    EXPECT_EQ(M().ShownCount("NewTosPopupView"), 1u);
    Trace calls;
    M().ShowUi(
        "NewTosPopupView", Param("again"), true, false, [&] { calls.push_back("closed new"); },
        [&](IView* view) { calls.push_back(view ? view->ViewName() : "null"); });
    // The screen is open already, so the callback runs inside the call with no frame between.
    EXPECT_EQ(calls, Trace{"NewTosPopupView"});
    engine::Node* node = ui.Screen("NewTosPopupView")->GetNode();
    // Order among siblings and order in the stack part here: the node moves to the end of its
    // parent's children, while the stack goes on naming the other pop-up as the active one.
    EXPECT_EQ(node->SiblingIndex(), static_cast<int>(node->Parent()->ChildCount()) - 1);
    EXPECT_EQ(M().GetActiveViewName(UiLayerEnum::Popup), "AdsTowerPopupView") << "its place in the stack stays";
    Trace steps = LifecycleRecorder::Take();
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "NewTosPopupView:SetData again"), 1);
    // The count goes by calls to ShowUi that were accepted, not by instances, so bringing an open
    // screen forward raises it from 1 to 2 and leaves the other pop-up at 1.
    EXPECT_EQ(M().ShownCount("NewTosPopupView"), 2u) << "shown again while open counts anew";
    EXPECT_EQ(M().ShownCount("AdsTowerPopupView"), 1u);
    {
        testsupport::LogCapture log;
        M().ShowUi("NoSuchView");
    }
    EXPECT_EQ(M().ShownCount("NoSuchView"), 0u) << "an unregistered name is never shown";
    // The first opening gave no close action; the one that came with the second show is taken over
    // by the open screen.
    M().CloseUi("NewTosPopupView");
    EXPECT_EQ(calls.back(), "closed new");
}

TEST_F(UiManagerTest, PoppingThePreviousScreenMovesTheTopOfTheLayerToTheCache) {
    TestScreen* arena = ui.Open("ArenaView");
    // The last argument pops ArenaView inside the call, before the new template has arrived. For
    // the rest of that frame neither of the two screens is in the stack's place of an open one, so
    // the count is checked only after a step.
    M().ShowUi("AllianceView", {}, true, true);
    EXPECT_FALSE(M().CheckUiExistInStack("ArenaView"));
    h.Step();
    EXPECT_EQ(M().NormalLayerViewCount(), 1);
    EXPECT_EQ(M().GetActiveViewName(UiLayerEnum::Normal), "AllianceView");
    EXPECT_EQ(ui.Open("ArenaView"), arena) << "reopened from the cache";
}

TEST_F(UiManagerTest, ABuiltInTemplateOpensInsideTheCall) {
    ui.AddBuiltinScreenTemplate("PreloadErrorDialogue");
    IView* shown = nullptr;
    // The last argument selects the built-in store, which answers at once. The callback has run
    // when the call returns, and neither the loading count nor the waiting mask is left behind.
    M().ShowUi(
        "PreloadErrorDialogue", {}, true, false, nullptr, [&](IView* view) { shown = view; }, true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ViewName(), "PreloadErrorDialogue");
    EXPECT_EQ(M().InLoadingViewCount(), 0);
    EXPECT_FALSE(ui.WaitingMask()->ActiveSelf());
    EXPECT_EQ(shown->ViewObject()->Parent(), ui.Layer(UiLayerEnum::Error));
}

TEST_F(UiManagerTest, RebuildLayoutLaysOutTheListedNodesAndTheirSubtreesAtOnce) {
    TestScreen* screen = ui.Open("ArenaView");
    engine::Node* list = screen->GetNode()->CreateChild("List");
    engine::Node* grid = list->CreateChild("Grid");
    grid->Rect().sizeDelta = {300, 300};
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->cellSize = {100, 50};
    for (const char* name : {"A", "B"}) grid->CreateChild(name)->Rect().sizeDelta = {10, 10};
    // Only the parent is listed, so the grid is reached through its subtree. The cell size of 100
    // by 50 has to replace the 10 by 10 the children were given, and their positions must differ,
    // or both would sit in one cell.
    screen->NodesNeedRebuildLayout = {list};
    screen->RebuildLayout();
    EXPECT_EQ(grid->Find("B")->Rect().sizeDelta, (engine::Vector2{100, 50}));
    EXPECT_NE(grid->Find("B")->Rect().anchoredPosition, grid->Find("A")->Rect().anchoredPosition);
}

// Nested layouts: a column that fits its content holds a grid whose height follows its width and a row
// sized by its own fitter; one call settles every level.
TEST_F(UiManagerTest, RebuildLayoutSettlesNestedLayoutsInOneCall) {
    TestScreen* screen = ui.Open("ArenaView");
    engine::Node* column = screen->GetNode()->CreateChild("Column");
    column->Rect().sizeDelta = {250, 10};
    auto* vertical = column->AddComponent<engine::VerticalLayoutGroup>();
    vertical->spacing = 5;
    // In the order left, right, top, bottom: 250 - 4 - 4 leaves the children 242 of width, and 6
    // is added above the first child and below the last.
    vertical->padding = {4, 4, 6, 6};
    vertical->childControlWidth = true;
    vertical->childControlHeight = true;
    vertical->childForceExpandHeight = false;
    column->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;

    engine::Node* grid = column->CreateChild("Grid");
    auto* cells = grid->AddComponent<engine::GridLayoutGroup>();
    // Four cells in a row would need 4 * 60 + 3 * 2 = 246, more than the 242 there is, while three
    // need 184. The grid's height thus depends on its width, which the column has to settle first:
    // two rows give 2 * 40 + 2 = 82.
    cells->cellSize = {60, 40};
    cells->spacing = {2, 2};
    for (const char* name : {"A", "B", "C", "D", "E"}) grid->CreateChild(name);

    engine::Node* row = column->CreateChild("Row");
    auto* horizontal = row->AddComponent<engine::HorizontalLayoutGroup>();
    horizontal->spacing = 3;
    horizontal->childControlWidth = true;
    horizontal->childControlHeight = true;
    horizontal->childForceExpandWidth = false;
    // The items prefer heights of 15 and 25. The row takes the larger one, and both items are
    // stretched to it, so Item30 is expected 25 high and not 15.
    for (float width : {30.0f, 50.0f}) {
        engine::Node* item = row->CreateChild("Item" + std::to_string(static_cast<int>(width)));
        auto* element = item->AddComponent<engine::LayoutElement>();
        element->preferredWidth = width;
        element->preferredHeight = width / 2;
    }
    // A group that places its children by their current heights, one of which its own fitter sets only
    // afterwards: the first pass places the tail below the note's old height.
    engine::Node* notes = column->CreateChild("Notes");
    auto* stack = notes->AddComponent<engine::VerticalLayoutGroup>();
    stack->childForceExpandHeight = false;
    engine::Node* note = notes->CreateChild("Note");
    // This height is out of date from the start, as the fitter brings it to 18. The tail's centre
    // must end at 18 + 5 = 23 below the top; a single pass using the old height would leave it at
    // 200 + 5 = 205.
    note->Rect().sizeDelta = {0, 200};
    note->AddComponent<engine::LayoutElement>()->preferredHeight = 18;
    note->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    engine::Node* tail = notes->CreateChild("Tail");
    tail->Rect().sizeDelta = {0, 10};
    engine::Node* hidden = column->CreateChild("Hidden");
    hidden->AddComponent<engine::LayoutElement>()->preferredHeight = 500;
    // An inactive child must take no part. Counted, it would add its 500 and one more spacing of 5
    // to the column's expected height of 157.
    hidden->SetActive(false);

    screen->NodesNeedRebuildLayout = {column};
    screen->RebuildLayout();
    // For the children, the position is that of the node's centre from its parent's top left
    // corner, with y negative downwards. E is the second cell of the second row: x = 60 + 2 + 30 =
    // 92 and y = -(40 + 2 + 20) = -62. Item50 lies at x = 30 + 3 + 25 = 58.
    struct Expected {
        engine::Node* node;
        engine::Vector2 size;
        engine::Vector2 position;
    };
    // 242 wide inside the padding: three cells a row, so two rows; the column is 6 + 82 + 5 + 25 + 5 + 28 + 6.
    for (const Expected& e :
         {Expected{column, {250, 157}, {0, 0}}, Expected{grid, {242, 82}, {125, -47}},
          Expected{grid->Find("E"), {60, 40}, {92, -62}}, Expected{row, {242, 25}, {125, -105.5f}},
          Expected{row->Find("Item30"), {30, 25}, {15, -12.5f}}, Expected{row->Find("Item50"), {50, 25}, {58, -12.5f}},
          Expected{notes, {242, 28}, {125, -137}}, Expected{note, {0, 18}, {0, -9}},
          Expected{tail, {0, 10}, {0, -23}}}) {
        EXPECT_EQ(e.node->Rect().sizeDelta, e.size) << e.node->Name();
        EXPECT_EQ(e.node->Rect().anchoredPosition, e.position) << e.node->Name();
    }
}

TEST_F(UiManagerTest, AScreenThatForbidsHidingStaysVisibleUnderTheNext) {
    // The flag sits on the screen that gets covered, not on the one that covers it. Without it
    // ArenaView would be hidden as soon as AllianceView opens.
    ui.AddScreenTemplate("ArenaView", {.forbiddenHidden = true});
    ui.Open("ArenaView");
    ui.Open("AllianceView");
    EXPECT_TRUE(Shown("ArenaView"));
    EXPECT_TRUE(Shown("AllianceView"));
}

TEST_F(UiManagerTest, ClosingAPopupBelowAnotherRemovesOnlyIt) {
    ui.Open("NewTosPopupView");
    ui.Open("AdsTowerPopupView");
    // The screen to close is not the top of its stack, so its entry has to be taken out from
    // beneath the other, which stays active and visible throughout.
    M().CloseUi("NewTosPopupView");
    EXPECT_FALSE(M().CheckUiExistInStack("NewTosPopupView"));
    EXPECT_EQ(M().GetActiveViewName(UiLayerEnum::Popup), "AdsTowerPopupView");
    EXPECT_EQ(M().PopupUiStackNum, 1);
    EXPECT_TRUE(Shown("AdsTowerPopupView"));
}

TEST_F(UiManagerTest, TheCacheKeepsAClosedScreenUntilThePurgeAfterSixtySecondsOfRealTime) {
    TestScreen* first = ui.Open("ArenaView");
    M().CloseUi("ArenaView");
    h.AdvanceRealTime(30);
    h.Step();
    // After 30 seconds the same instance comes back, which shows that no purge has run yet.
    EXPECT_EQ(ui.Open("ArenaView"), first);
    M().CloseUi("ArenaView");
    LifecycleRecorder::Take();

    // The two waits add up to 61 seconds, yet the last close is only 31 seconds ago. The screen is
    // destroyed all the same, so the sixty seconds are not counted from the moment it was last
    // closed.
    h.AdvanceRealTime(31);
    h.Step();
    h.Step();
    EXPECT_EQ(LifecycleRecorder::Take(), (Trace{"ArenaView:Destroy"}));
    // The name has to leave the layer registry together with the node: AddToLayer refuses a name
    // it already holds, and the reopening below would fail on it.
    EXPECT_EQ(UiLayer::GetUiNode("ArenaView"), nullptr);
    ui.Open("ArenaView");
    Trace calls = LifecycleRecorder::Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "ArenaView:Create") << "instantiated anew";
}

TEST_F(UiManagerTest, AnInactiveOpenIsRecordedButNotActive) {
    // The third argument opens the screen inactive. It takes its place in the stack, but the
    // question for the active screen passes it over.
    M().ShowUi("ArenaView", {}, false);
    h.Step();
    EXPECT_TRUE(M().CheckUiExistInStack("ArenaView"));
    EXPECT_EQ(M().GetActiveViewName(UiLayerEnum::Normal), std::nullopt);
    // SetData runs even so, which means a screen can receive its parameter before its Create has
    // run.
    EXPECT_EQ(LifecycleRecorder::Take(), (Trace{"ArenaView:SetData none"})) << "an inactive screen does not start";
}

TEST_F(UiManagerTest, ATopFullScreenTurnsTheScenesCamerasOffUnlessItKeepsThem) {
    engine::Scene* city = h.Engine().CreateScene("City");
    city->CreateRoot("Controllers")->AddComponent<SceneController>();
    auto* root = city->CreateRoot("RootCity")->AddComponent<SceneRootObj>();
    auto* camera = root->GetNode()->CreateChild("Camera")->AddComponent<engine::Camera>();
    root->SceneCameras = {camera};
    h.Step();

    ui.Open("ArenaView");
    EXPECT_FALSE(camera->Enabled());
    // Switches the cameras back on by hand, so that finding them off after the event proves the
    // rule was applied anew and not merely left standing.
    root->SetCamerasActive(true);
    SceneController::AfterSceneChangeEvent.Invoke();
    EXPECT_FALSE(camera->Enabled()) << "the rule runs again after a scene change";
    M().CloseUi("ArenaView");
    EXPECT_TRUE(camera->Enabled());

    // ArenaView is closed by now and the camera is on again; a full screen with this flag must
    // leave it so.
    ui.AddScreenTemplate("AllianceView", {.keepSceneCamera = true});
    ui.Open("AllianceView");
    EXPECT_TRUE(M().GetInStackUi("AllianceView")->DontCloseSceneCamera());
    EXPECT_TRUE(camera->Enabled());
}

// The back key does nothing until the game has been entered, so these tests start with that flag
// set. Without it the checks that the key is ignored would pass for the wrong reason.
struct BackKeyTest : UiManagerTest {
    void SetUp() override {
        UiManagerTest::SetUp();
        AnyDataChangeListener::EnterGameBefore = true;
    }
};

TEST_F(BackKeyTest, ClosesTheTopPopupThenTheTopFullScreen) {
    ui.Open("ArenaView");
    ui.Open("NewTosPopupView");
    // One press closes one screen: the pop-up goes, and ArenaView stays until the second press.
    h.BackKey();
    h.Step();
    EXPECT_FALSE(M().CheckUiExistInStack("NewTosPopupView"));
    EXPECT_TRUE(M().CheckUiExistInStack("ArenaView"));
    h.BackKey();
    h.Step();
    EXPECT_FALSE(M().CheckUiExistInStack("ArenaView"));
}

TEST_F(BackKeyTest, IsIgnoredWhereTheScreenOrTheGameStateSaysSo) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case sets up a single obstacle over the same two open screens, so a case that fails
    // points to the one condition that was not respected.
    const Case cases[] = {
        {"a pop-up that refuses the key", [&] { ui.Screen("NewTosPopupView")->SetCanBeClosedByEscapeBtn(false); }},
        {"an error screen", [&] { ui.Open("PreloadErrorDialogue"); }},
        {"a tutorial guide", [&] { TutorialGuideHook::IsGuiding = [] { return true; }; }},
        {"before the game is entered", [&] { AnyDataChangeListener::EnterGameBefore = false; }},
        {"the debug menu", [&] { UserDataUpdateManager::DebugMenuIsOpen = true; }},
    };
    for (const Case& c : cases) {
        ui.Open("ArenaView");
        ui.Open("NewTosPopupView");
        c.arrange();
        h.BackKey();
        h.Step();
        EXPECT_TRUE(M().CheckUiExistInStack("NewTosPopupView")) << c.what;
        EXPECT_TRUE(M().CheckUiExistInStack("ArenaView")) << c.what;

        // Undoes what any of the cases may have arranged, whichever has just run. A condition left
        // standing would block the key in the next case too and hide a failure there. The Error
        // layer is cleared on its own, as the call after it deals with the Normal and Popup
        // layers.
        ui.Screen("NewTosPopupView")->SetCanBeClosedByEscapeBtn(true);
        TutorialGuideHook::IsGuiding = nullptr;
        AnyDataChangeListener::EnterGameBefore = true;
        UserDataUpdateManager::DebugMenuIsOpen = false;
        M().ClearUi(UiLayerEnum::Error);
        M().ClearAllNormalAndPopUpView();
        // Confirms that the next case starts with both stacks empty, so its screens are opened
        // afresh.
        EXPECT_EQ(M().NormalLayerViewCount() + M().PopupLayerViewCount(), 0);
    }
}

TEST_F(BackKeyTest, WithNoScreenOpenTheSceneDecides) {
    int map = 0, battle = 0;
    UiManager::QuitInMapSceneEvent.Add([&] { ++map; });
    UiManager::QuitInBattleSceneEvent.Add([&] { ++battle; });
    struct Case {
        const char* scene;
        int map, battle;
    };
    // Only Map and Battle have an event to raise; in the other two scenes the key passes without
    // either. The numbers are the calls expected from one press.
    for (const Case& c : {Case{"Map", 1, 0}, Case{"Battle", 0, 1}, Case{"Loading", 0, 0}, Case{"Gve", 0, 0}}) {
        // The handlers stay subscribed through all the cases, so the counters go back to zero
        // before each press.
        map = battle = 0;
        if (!h.Engine().GetScene(c.scene)) h.Engine().CreateScene(c.scene);
        h.Engine().SetActiveScene(c.scene);
        h.BackKey();
        h.Step();
        EXPECT_EQ(map, c.map) << c.scene;
        EXPECT_EQ(battle, c.battle) << c.scene;
    }
}

TEST_F(BackKeyTest, InTheCityItAsksBeforeQuitting) {
    ui.AddScreenTemplate("CommonDialogue");
    // Only the body text gets an entry. The other texts are looked up without one and come back as
    // their key behind a tilde, so "ui_exit" is expected as "~ui_exit".
    I18N::Dictionary()["exit_game_info"] = "Leave the game?";
    // The text goes however the test ends.
    struct ClearTexts {
        ~ClearTexts() { I18N::Dictionary().clear(); }
    } clearTexts;
    h.Engine().CreateScene("City");
    h.Engine().SetActiveScene("City");
    h.BackKey();
    h.Step();
    h.Step();
    ASSERT_TRUE(M().CheckUiExistInStack("CommonDialogue"));
    // Reads the parameter the dialogue was opened with, so the texts and callbacks can be checked
    // without going through its widgets.
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui.Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "~error_popup_title");
    EXPECT_EQ(dialogue->Contents, "Leave the game?");
    EXPECT_EQ(dialogue->Button0Contents, "~ui_exit");
    EXPECT_EQ(dialogue->Button1Contents, std::optional<std::string>("~ui_cancel"));
    EXPECT_TRUE(dialogue->ShowCloseBtn);
    EXPECT_FALSE(dialogue->Button1CallBack) << "cancel only closes the dialogue";
    ASSERT_TRUE(dialogue->Button0CallBack);
    // Checked before and after the callback: the key press alone must not request the quit, only
    // the answer on the first button does.
    EXPECT_FALSE(h.Engine().GetApplication().QuitRequested());
    dialogue->Button0CallBack();
    EXPECT_TRUE(h.Engine().GetApplication().QuitRequested());
}

// The registry: the 302 screens of the framework's list and the battle's unit float beside them.
constexpr int kFrameworkScreens = 2 + 1 + 77 + 222;  // Base, Error, Normal, Popup
constexpr int kBattleScreens = 1;                    // "BattleUnitFloatView", on the Popup layer

TEST(ScreenRegistryTest, HoldsEveryScreenOnceWithItsLayer) {
    std::map<UiLayerEnum, int> counts;
    std::set<std::string_view> names;
    for (const ScreenEntry& entry : ScreenRegistry::Entries()) {
        ++counts[entry.layer];
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    }
    // The set holds distinct names, so a doubled row cannot make up for an absent one: 2 + 1 + 77
    // + 222 = 302, and the battle's float makes 303. Adding or removing a screen means changing
    // these constants and the layer counts together.
    EXPECT_EQ(static_cast<int>(names.size()), kFrameworkScreens + kBattleScreens);
    EXPECT_EQ(counts[UiLayerEnum::Base], 2);
    EXPECT_EQ(counts[UiLayerEnum::Error], 1);
    EXPECT_EQ(counts[UiLayerEnum::Normal], 77);
    EXPECT_EQ(counts[UiLayerEnum::Popup], 222 + kBattleScreens);
    // Asking the map for a layer without rows inserts a zero, so this holds exactly when no screen
    // is registered on the Dialog layer.
    EXPECT_EQ(counts[UiLayerEnum::Dialog], 0);
    // The battle page loads the float from "BattleCommon/Prefabs/BattleUnitFloat"; its row names the folder's
    // templates as the other rows of the folder do.
    const ScreenEntry* unitFloat = ScreenRegistry::Find("BattleUnitFloatView");
    ASSERT_NE(unitFloat, nullptr);
    EXPECT_EQ(unitFloat->path, "BattleCommon/Templates/BattleUnitFloat");
    EXPECT_EQ(unitFloat->layer, UiLayerEnum::Popup);
}

TEST_F(UiManagerTest, TheManagerRegistersTheWholeTableAndAnswersAddressesByExactName) {
    EXPECT_EQ(UiManager::RegisteredCount(), static_cast<size_t>(kFrameworkScreens + kBattleScreens));
    // The address comes from the screen's row and cannot be derived from its name, as the template
    // here is called differently.
    EXPECT_EQ(UiManager::GetPathByName("ArenaLastSeasonPopupView"), "Arena/Templates/LastSeasonRankingPopup");
    EXPECT_EQ(UiManager::GetPathByName("ArenaView"), "Arena/Templates/ArenaView");
    // Differs from the registered name only in its first letter, and a lookup gives no value
    // rather than a near match.
    EXPECT_EQ(UiManager::GetPathByName("arenaLastSeasonPopupView"), std::nullopt);
    EXPECT_EQ(UiManager::GetPathByName("Nothing"), std::nullopt);
    // The table has registered Hud already, and a second registration is refused with an exception
    // instead of replacing the address.
    EXPECT_THROW(UiManager::RegisterView("Hud", "Hud/Templates/Hud", UiLayerEnum::Base), std::invalid_argument);

    UiManager::ResetStaticFields();
    EXPECT_EQ(UiManager::GetPathByName("ArenaView"), std::nullopt) << "empty after the soft reload's reset";
}

}  // namespace
