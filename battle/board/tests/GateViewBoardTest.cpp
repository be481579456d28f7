// The gate view as the board's presenter: input gating, the pawn view registry, the wait for completion, the
// road to the battle model, the board fade, the effects it tracks and the reset between battles, on the
// engine harness with its manual clock.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/BattleState.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "foundation/EventsPoster.h"
#include "foundation/Messenger.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/EngineHarness.h"
#include "ui/framework/AsyncLoadResourceList.h"

namespace {

// Fixture of the tests below: one scene with a gate view whose node has a board sprite and a
// parent for pawns. Much of what is tested lives in static fields, which outlast a test, so they
// are reset both before and after it. The settings, templates and pawn belong to the fixture.
class GateViewBoardTest : public ::testing::Test {
protected:
    // State kept in other classes is not covered here: tests that change AssetBundleManager,
    // BattleState or the fight data put those back themselves.
    static void ResetStatics() {
        GateView::ResetStaticFields();
        PawnView::ResetStaticFields();
        MonsterView::ResetStaticFields();
        MonsterModelView::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        EventsPoster::ResetStaticFields();
        Messenger::ResetStaticFields();
    }

    // The statics are reset before the gate view is added, because it subscribes to static events
    // while it is enabled; a reset after that point could drop its subscriptions.
    void SetUp() override {
        ResetStatics();
        // Registered by name because the templates built by Loaded() refer to their components as
        // text, such as {"type": "PawnView"}.
        engine::ComponentRegistry::Instance().Register<PawnView>("PawnView");
        engine::ComponentRegistry::Instance().Register<EventsPoster>("EventsPoster");
        pace = std::make_shared<BattlePaceSetting>();
        // With these two values the board fade waits until 0.5 s and ends at 1.0 s. The steps in
        // the fade and reset tests are chosen around those times, so they must change together.
        pace->BoardShowDelay = 0.5f;
        pace->BoardShowDuration = 0.5f;
        setting.BattlePaceSetting = pace;
        // The manager gets the address of a fixture member, which is why TearDown sets it back to
        // null before the fixture is destroyed.
        GdsManager::_gdsSetting = &setting;
        scene = h.Engine().CreateScene("Battle");
        h.Engine().SetActiveScene("Battle");
        gateNode = scene->CreateRoot("GateView");
        gate = gateNode->AddComponent<GateView>();
        board = gateNode->CreateChild("Board")->AddComponent<engine::SpriteRenderer>();
        gate->PawnBoardSpriteRenderer = board;
        gate->RootTransform = gateNode->CreateChild("Pawns");
    }
    // The fade test ends with the countdown running and with a queue callback that captures the
    // fixture, so both are dropped while the fixture still exists.
    void TearDown() override {
        AbstractBattleViewEvent::StopCountDown();
        AbstractBattleViewEvent::Queue = {};
        ResetStatics();
        GdsManager::_gdsSetting = nullptr;
    }

    // A loaded template handle of a node named `name` (with an event poster, as effects carry).
    GateView::TemplateHandle Loaded(const std::string& name,
                                    const std::string& components = R"({"type": "EventsPoster"})") {
        // The handle receives a plain pointer to the parsed template, so the vector has to own it
        // for the rest of the test. Holding unique_ptr keeps that address stable when the vector
        // grows.
        templates.push_back(engine::Template::Parse(
            R"({"format": "template/1", "root": {"name": ")" + name + R"(", "components": [)" + components + "]}}",
            name));
        auto handle = std::make_shared<GateView::TemplateUnit>(name, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        handle->Resource = templates.back().get();
        // Marked as loaded by hand, so a test can use the handle at once without running the asset
        // loader.
        handle->Loaded = true;
        return handle;
    }
    // Binding through SetData is also what enters the view into the gate view's registry, under
    // index 7 * y + x; no separate AddPawnView call is needed. The last argument true places the
    // view on its cell.
    PawnView* NewPawnView(int32_t x, int32_t y) {
        auto* view = gate->RootTransform.Get()->CreateChild("Pawn")->AddComponent<PawnView>();
        view->SetData(x, y, pawn, true);
        return view;
    }
    // The active nodes named `name` among the loaded scenes' roots.
    size_t ActiveRoots(const std::string& name) const {
        // Inactive nodes are skipped, so an effect that went back to the pool no longer counts,
        // and a result of 0 means that each one was returned.
        size_t n = 0;
        for (engine::Node* root : scene->RootNodes())
            if (root->Name() == name && root->ActiveSelf()) ++n;
        return n;
    }

    // Declared first and therefore destroyed last, after the settings, templates and pawn below.
    // The four plain pointers that follow refer to engine objects and own nothing.
    testsupport::EngineHarness h;
    engine::Scene* scene = nullptr;
    engine::Node* gateNode = nullptr;
    GateView* gate = nullptr;
    engine::SpriteRenderer* board = nullptr;
    GdsSetting setting;
    std::shared_ptr<BattlePaceSetting> pace;
    std::vector<std::unique_ptr<engine::Template>> templates;
    // One element shared by the views a test creates; what matters is which object a view holds,
    // not its colour or type.
    std::shared_ptr<PawnElement> pawn =
        std::make_shared<PawnElement>(GdsEnumPawnType::Normal, ElementEnum::Red, GdsEnumPawnStatus::Normal);
};

// The action depends on a change of value, not on the write itself, while the value reads back
// correctly after each write.
TEST_F(GateViewBoardTest, TheSelectedItemRaisesItsActionOnlyWhenItChanges) {
    int raised = 0;
    auto subscription = GateView::SelectItemChangeAction.Subscribe([&] { ++raised; });
    struct Write {
        int32_t value;
        int raisedAfter;
    };
    // The index starts at -1 after the static reset, so the first write of -1 raises nothing. Then
    // 2 raises once, the second 2 does not, 0 makes it two, -1 makes it three, and the last -1
    // leaves it at three.
    for (const Write& w : {Write{-1, 0}, Write{2, 1}, Write{2, 1}, Write{0, 2}, Write{-1, 3}, Write{-1, 3}}) {
        GateView::SetSelectItemIndex(w.value);
        EXPECT_EQ(GateView::SelectItemIndex(), w.value);
        EXPECT_EQ(raised, w.raisedAfter) << "after writing " << w.value;
    }
}

// The board has 7 columns and 5 rows, so the valid indexes run from 0 to 34. Views are bound row
// by row, since the registry grows at its end and refuses a cell beyond it. Lookups outside the
// range give null instead of throwing.
TEST_F(GateViewBoardTest, TheRegistryHoldsOneViewPerCellInIndexOrder) {
    for (int32_t index : {-1, 0, 34, 35}) EXPECT_EQ(gate->GetPawnViewFromIndex(index), nullptr) << "before the board";

    // Set before any view is bound, because binding computes the position from this spacing.
    gate->PawnDistanceField = 2;
    std::vector<PawnView*> views;
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x) views.push_back(NewPawnView(x, y));
    struct Lookup {
        int32_t index;
        PawnView* expected;
    };
    for (const Lookup& l :
         {Lookup{-1, nullptr}, Lookup{0, views[0]}, Lookup{8, views[8]}, Lookup{34, views[34]}, Lookup{35, nullptr}})
        EXPECT_EQ(gate->GetPawnViewFromIndex(l.index), l.expected) << "index " << l.index;
    // A bound view stands on its cell: (D (x - 3), D (2 - y)); bound to enter, five rows below.
    EXPECT_EQ(views[8]->GetNode()->Rect().LocalPosition(), (engine::Vector3{-4, 2, 0}));
    // The same cell (1, 1) bound with false: x stays 2 * (1 - 3) = -4, while y drops from 2 * (2 -
    // 1) = 2 by five rows of 2 to -8.
    views[8]->SetData(1, 1, pawn, false);
    EXPECT_EQ(views[8]->GetNode()->Rect().LocalPosition(), (engine::Vector3{-4, -8, 0}));

    // Binding another view to a cell replaces its entry; a missing view changes nothing.
    views[34]->SetData(3, 0, pawn, true);
    // The view is now found under two indexes, 3 and 34, and views[3] has lost its entry.
    // Rebinding a view does not clear the cell it stood on before.
    EXPECT_EQ(gate->GetPawnViewFromIndex(3), views[34]);
    gate->AddPawnView(nullptr);
    EXPECT_EQ(gate->GetPawnViewFromIndex(34), views[34]) << "the old entry stays until its cell is bound again";
    EXPECT_EQ(gate->GetPawnViewFromIndex(35), nullptr);
}

// The registry is still empty here, so index 5 lies past its end. Cells have to be bound in order:
// an index may replace an existing entry or extend the registry by one, but may not leave a gap.
TEST_F(GateViewBoardTest, ACellPastTheEndOfTheRegistryIsRefused) {
    auto* view = gate->RootTransform.Get()->CreateChild("Pawn")->AddComponent<PawnView>();
    EXPECT_THROW(view->SetData(5, 0, pawn, true), ArgumentOutOfRangeException);
    // The refused binding leaves no partial entry behind.
    EXPECT_EQ(gate->GetPawnViewFromIndex(5), nullptr);
}

// Follows one view through spawn, return to the pool and second spawn. What the spawn has to set
// afresh each time is the cell, the element and the scale, since a pooled view keeps what it had
// before.
TEST_F(GateViewBoardTest, ASpawnedPawnViewComesFromThePoolBoundAndUnderTheBoardRoot) {
    std::vector<PawnView*> handed;
    auto record = [&](PawnView* view) { handed.push_back(view); };
    // Without a template the spawn gives null and does not run the callback, so callers must
    // expect a null view.
    EXPECT_EQ(gate->SpawnPawnView(0, 0, pawn, true, record), nullptr) << "no pawn template yet";
    EXPECT_TRUE(handed.empty());

    gate->PawnNodeResource = Loaded("Pawn", R"({"type": "PawnView"})");
    // A template scale other than 1 shows that the spawn sets the scale itself instead of taking
    // it from the template.
    gate->PawnNodeResource->Resource->Root()->Rect().localScale = engine::Vector3{3, 3, 3};
    PawnView* first = gate->SpawnPawnView(0, 0, pawn, true, record);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode()->Parent(), gate->RootTransform.Get());
    EXPECT_EQ(first->GetNode()->Rect().localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(first->PawnElement(), pawn);
    EXPECT_EQ(gate->GetPawnViewFromIndex(0), first);
    EXPECT_EQ(handed, std::vector<PawnView*>{first});

    // Back in the pool and taken again: the same view, bound to its new cell, without an action.
    h.Engine().Pool().Return(first);
    // Changed while the view is pooled, to prove that the second spawn also restores the scale to
    // 1.
    first->GetNode()->Rect().localScale = engine::Vector3{2, 2, 2};
    // The pool holds just this one instance of the template, so it must be handed out again. The
    // callback is left out here, and the recorded list therefore stays at one entry.
    PawnView* second = gate->SpawnPawnView(1, 0, pawn, false);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(second->GetNode()->Rect().localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(handed.size(), 1u);
}

// Completion is decided by the static set of busy views. EliminateOrTrigger moves on to Fill,
// because removed pawns leave cells to refill; the other states tried here go to Idle.
TEST_F(GateViewBoardTest, TheWaitForCompletionSettlesTheBoardOnceNoViewIsBusy) {
    struct Case {
        PawnBoardStateEnum before;
        PawnBoardStateEnum after;
    };
    // An empty busy set settles the state at once, in the same frame.
    for (const Case& c : {Case{PawnBoardStateEnum::EliminateOrTrigger, PawnBoardStateEnum::Fill},
                          Case{PawnBoardStateEnum::Exchange, PawnBoardStateEnum::Idle},
                          Case{PawnBoardStateEnum::Rearrange, PawnBoardStateEnum::Idle},
                          Case{PawnBoardStateEnum::Fill, PawnBoardStateEnum::Idle},
                          Case{PawnBoardStateEnum::Null, PawnBoardStateEnum::Idle}}) {
        GateView::PawnBoardStateEnum = c.before;
        // No frame is stepped between the start and the check, so with nothing busy the routine
        // must finish its work inside this call.
        GateView::StartWaitToCompleteRoutine();
        EXPECT_EQ(GateView::PawnBoardStateEnum, c.after) << static_cast<int>(c.before);
    }

    // A busy view holds the state until it is done; the check after that comes in the next frame.
    PawnView* busy = NewPawnView(0, 0);
    GateView::BusyPawnViews.insert(busy);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::EliminateOrTrigger;
    GateView::StartWaitToCompleteRoutine();
    // Several frames pass to show that the routine keeps waiting while the set holds a view,
    // instead of settling after a fixed number of frames.
    h.StepFrames(3);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::EliminateOrTrigger);
    GateView::BusyPawnViews.erase(busy);
    // Taking the view out of the set does not notify anyone. The routine looks at the set once per
    // frame, so the state changes in the following step.
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::EliminateOrTrigger);
    h.Step();
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Fill);
}

// UpdateState passes the command on and returns the model's answer; the numeric codes are compared
// to show that the gate view does not translate them.
TEST_F(GateViewBoardTest, ACommandReachesTheModelAndItsResponseComesBackUnchanged) {
    struct Case {
        const char* name;
        std::shared_ptr<AbstractBattleCommand> command;
        bool battleEnded;
        int32_t code;
    };
    // Cells 0 and 2 lie in one row with a cell between them, and 35 is one past the last index,
    // 34. The last case swaps the neighbours 0 and 1, so its answer comes from the ended battle
    // and not from the distance between the cells.
    const Case cases[] = {
        {"a swap of non-neighbours", std::make_shared<PawnsExchangeCommand>(0, 2), false, 2},
        {"a swap off the board", std::make_shared<PawnsExchangeCommand>(0, 35), false, 2},
        {"a trigger of an empty cell", std::make_shared<PawnTriggerCommand>(0), false, 3},
        {"a swap after the battle's end", std::make_shared<PawnsExchangeCommand>(0, 1), true, 17},
    };
    for (const Case& c : cases) {
        AbstractBattleCommand::FightData().BattleHasEnd = c.battleEnded;
        EXPECT_EQ(static_cast<int32_t>(GateView::UpdateState(c.command.get())), c.code) << c.name;
    }
    // The fight data is not part of ResetStatics, so the flag is cleared here to keep it from
    // reaching later tests.
    AbstractBattleCommand::FightData().BattleHasEnd = false;
}

// The completion event is raised with or without a tutorial. When a listener exists, the tutorial
// hears its step first and the completion follows.
TEST_F(GateViewBoardTest, TheRoundSettlementTellsTheTutorialOnlyWhileItListens) {
    std::vector<std::string> calls;
    auto subscription = GateView::RoundSettlementCompleteEvent.Subscribe([&] { calls.push_back("complete"); });
    EXPECT_NO_THROW(GateView::ResetRoundSettlementProcess()) << "no tutorial listens";
    EXPECT_EQ(calls, std::vector<std::string>{"complete"});

    calls.clear();
    // The step is written into the same list as the completion, so the comparison checks the order
    // of the two calls as well as their presence.
    Messenger::AddListener<TutorialStepEventEnum>("tutorial_step_event", [&](TutorialStepEventEnum step) {
        calls.push_back(std::to_string(static_cast<int>(step)));
    });
    GateView::ResetRoundSettlementProcess();
    EXPECT_EQ(calls, (std::vector<std::string>{"1", "complete"}));
}

// The three checks fall at 0.45 s, 0.75 s and 1.05 s: before the delay of 0.5 s ends, halfway
// through the fade, and just after its end at 1.0 s.
TEST_F(GateViewBoardTest, TheBoardFadesInAfterItsDelayAndThenStartsTheCountdown) {
    // The queue's component and the time left are set before the fade begins, so that they are in
    // place when its end starts the countdown.
    AbstractBattleViewEvent::Queue.Component = [this]() -> engine::Component* { return gate; };
    AbstractBattleViewEvent::LeftTime = 30;
    board->color = engine::Color{1, 1, 1, 0};
    gate->PawnBoardColorFade();
    h.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(board->color.a, 0) << "still waiting";
    h.StepSeconds(0.3);
    EXPECT_GT(board->color.a, 0);
    EXPECT_LT(board->color.a, 1);
    // Checked in the middle of the fade, to tell a countdown that waits for the full fade from one
    // that starts when the delay is over.
    EXPECT_FALSE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(board->color.a, 1);
    EXPECT_TRUE(AbstractBattleViewEvent::CountDownTimeCor.IsRunning());
}

// The event names the scene being entered. Going to Battle keeps the board state, whereas City
// resets it to Null.
TEST_F(GateViewBoardTest, OnlyAScenesOtherThanBattleResetsTheBoard) {
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    SceneController::BeforeSceneChangeEvent.Invoke(SceneEnum::Battle);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    SceneController::BeforeSceneChangeEvent.Invoke(SceneEnum::City);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Null);

    // The state is raised to Idle again, as the reset above already left Null and the next check
    // would otherwise prove nothing.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    GateView::BattleResetEvent.Invoke();
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Null) << "a replay resets too";
}

// Covers both the result of a reset and its order. The board is cleared and the state set to Null
// first, then the views are told to despawn, and after that soldiers, counters and loaded assets
// go. The despawn handlers can thus still rely on the loaded units and skill effects.
TEST_F(GateViewBoardTest, TheResetClearsOneBattleInItsOrder) {
    // A battle in progress: its skill effects loaded, the board fading in, a view busy, a soldier flying,
    // counters raised, loaded units.
    AssetBundleManager::ResetStaticFields();
    const std::string skillAddress = "BattleCommon/Prefabs/Skill/Skill1";
    h.Content().Put(skillAddress, R"({"format": "template/1", "root": {"name": "Skill1"}})");
    // Loaded through the asset loader and not with Loaded(), because the test later asks
    // AssetBundleManager whether the address is still cached.
    GateView::SkillResourceList = std::make_shared<AsyncLoadResourceList<engine::Template>>();
    auto skill =
        std::make_shared<GateView::TemplateUnit>(skillAddress, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    GateView::SkillResourceList->Add(skill);
    GateView::SkillResourceList->BeginLoad();
    ASSERT_TRUE(h.RunUntil([&] { return skill->Loaded; }));
    ASSERT_TRUE(AssetBundleManager::IsCached(skillAddress));
    gate->PawnBoardColorFade();
    // At 0.75 s the delay has passed and the fade is halfway, so the reset has to stop a running
    // tween as well as clear the colour.
    h.StepSeconds(0.75);
    // Five seconds is far longer than the 0.5 s stepped after the reset, so if this tween is
    // inactive by then it was killed and did not simply finish.
    auto soldierTween = engine::Tweens::DelayedCall(5, [] {});
    auto soldierPrototype = Loaded("Soldier", "");
    engine::Node* soldier = h.Engine().Pool().Take(*soldierPrototype->Resource);
    // A flying soldier has an entry in each of two lists, one for its tween and one for its node;
    // the reset has to empty both.
    PawnView::SoldierTweenList.push_back(soldierTween);
    PawnView::SoldierTransformList.emplace_back(soldier);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Exchange;
    GateView::InRoundSettlementProcessing = true;
    GateView::BusyPawnViews.insert(NewPawnView(0, 0));
    AbstractBattleViewEvent::PlayingSkillEffectCount = 2;
    BattleState::SelectEnemyIndex = 1;
    MonsterModelView::SetSelectMonsterModelView(std::make_shared<MonsterModelView>());
    GateView::MonsterSpriteResourceDic = std::make_unique<StringMap<GateView::SpriteHandle>>();
    (*GateView::MonsterSpriteResourceDic)["m1"] =
        std::make_shared<GateView::SpriteUnit>("Units/m1", nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    gate->NeedClearDelegator = gateNode->CreateChild("Delegator");

    // What the views see when they are told to go back to the pool.
    std::vector<std::string> seen;
    // The handler records the state at the moment the views are told to despawn. This is what
    // reveals the order of the steps, since after the reset they have all taken effect.
    auto despawn = GateView::DespawnPawnsOrMonsterEvent.Subscribe([&] {
        seen.push_back(board->color == engine::Color{1, 1, 1, 0} ? "board clear" : "board shown");
        seen.push_back(GateView::PawnBoardStateEnum == PawnBoardStateEnum::Null &&
                               !GateView::InRoundSettlementProcessing && GateView::BusyPawnViews.empty()
                           ? "state null"
                           : "state kept");
        seen.push_back(PawnView::SoldierTweenList.empty() ? "soldiers dropped" : "soldiers flying");
        seen.push_back(AbstractBattleViewEvent::PlayingSkillEffectCount == 0 ? "counters reset" : "counters kept");
        seen.push_back(GateView::MonsterSpriteResourceDic->empty() ? "units unloaded" : "units loaded");
        seen.push_back(AssetBundleManager::IsCached(skillAddress) ? "skills loaded" : "skills released");
    });
    SceneController::BeforeSceneChangeEvent.Invoke(SceneEnum::City);
    // The first two entries are the steps done before the event and the other four are still to
    // come. Moving a step of the reset across the despawn event changes this list.
    EXPECT_EQ(seen, (std::vector<std::string>{"board clear", "state null", "soldiers flying", "counters kept",
                                              "units loaded", "skills loaded"}));

    // A surviving fade would reach full alpha within this half second, as it had only 0.25 s left
    // to run.
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(board->color.a, 0) << "the fade was killed";
    EXPECT_FALSE(soldierTween->IsActive());
    EXPECT_TRUE(PawnView::SoldierTweenList.empty());
    EXPECT_TRUE(PawnView::SoldierTransformList.empty());
    EXPECT_FALSE(soldier->ActiveSelf()) << "the soldier is back in the pool";
    // One pooled instance means that the soldier was returned for reuse and not destroyed.
    EXPECT_EQ(h.Engine().Pool().PooledCount(*soldierPrototype->Resource), 1u);
    EXPECT_EQ(AbstractBattleViewEvent::PlayingSkillEffectCount, 0);
    EXPECT_EQ(BattleState::SelectEnemyIndex, -1);
    EXPECT_EQ(MonsterModelView::SelectMonsterModelView(), nullptr);
    EXPECT_TRUE(GateView::MonsterSpriteResourceDic->empty());
    EXPECT_EQ(gate->NeedClearDelegator.Get(), nullptr);
    EXPECT_FALSE(AssetBundleManager::IsCached(skillAddress)) << "the skill effects are released";
    EXPECT_TRUE(GateView::SkillResourceList->ResourceUnits.empty());
    // BattleState and AssetBundleManager lie outside ResetStatics, so they are put back here for
    // the tests that follow.
    BattleState::SelectEnemyIndex = 0;
    AssetBundleManager::ResetStaticFields();
}

// Seven monster types share three templates: Normal, Rare and BattleHero use the first, Boss and
// BigBoss the second, Titan and RareTitan the third. Each effect is tracked from its spawn until
// its own poster raises DeleteSelf.
TEST_F(GateViewBoardTest, DeathEffectsFollowTheMonsterTypeAndGoBackWhenTheirPosterSaysSo) {
    GateView::NormalMonsterDieEffect = Loaded("NormalDeath");
    GateView::BossDieEffect = Loaded("BossDeath");
    GateView::TitanDieEffect = Loaded("TitanDeath");
    struct Case {
        GdsEnumMonsterType type;
        const char* effect;
    };
    // Position and scale differ from the usual defaults of 0 and 1, so a spawn that ignored the
    // event's arguments would show.
    const engine::Vector3 at{1, 2, 0};
    const engine::Vector3 scale{2, 2, 1};
    for (const Case& c :
         {Case{GdsEnumMonsterType::Normal, "NormalDeath"}, Case{GdsEnumMonsterType::Rare, "NormalDeath"},
          Case{GdsEnumMonsterType::BattleHero, "NormalDeath"}, Case{GdsEnumMonsterType::Boss, "BossDeath"},
          Case{GdsEnumMonsterType::BigBoss, "BossDeath"}, Case{GdsEnumMonsterType::Titan, "TitanDeath"},
          Case{GdsEnumMonsterType::RareTitan, "TitanDeath"}}) {
        MonsterView::PlayDeathEffectEvent.Invoke(c.type, at, scale);
        // Each round returns its effect, so exactly one is active even when the next type uses the
        // same template. The assertion stops the test here if none is, before the pointer found
        // below would be dereferenced as null.
        ASSERT_EQ(ActiveRoots(c.effect), 1u) << static_cast<int>(c.type);
        engine::Node* effect = nullptr;
        for (engine::Node* root : scene->RootNodes())
            if (root->Name() == c.effect && root->ActiveSelf()) effect = root;
        EXPECT_EQ(effect->Rect().Position(), at);
        EXPECT_EQ(effect->Rect().localScale, scale);
        EXPECT_EQ(gate->TrackedEffectCount(), 1u);
        // Another event of its poster leaves it; DeleteSelf returns it.
        auto* poster = effect->GetComponent<EventsPoster>();
        poster->AnimationEventTrigger(EventEnum::End, "");
        EXPECT_EQ(ActiveRoots(c.effect), 1u);
        poster->AnimationEventTrigger(EventEnum::DeleteSelf, "");
        EXPECT_EQ(ActiveRoots(c.effect), 0u);
        EXPECT_EQ(gate->TrackedEffectCount(), 0u);
    }
    // A type outside 1 to 7, or a template not loaded yet, leaves the effect out.
    MonsterView::PlayDeathEffectEvent.Invoke(static_cast<GdsEnumMonsterType>(8), at, scale);
    // A null handle must leave the effect out without throwing. One count of 0 below then covers
    // this call and the unknown type above.
    GateView::PawnHitEmptyEffectResource = nullptr;
    PawnView::PlayPawnHitEmptyEffectEvent.Invoke(at);
    EXPECT_EQ(gate->TrackedEffectCount(), 0u);
}

// EventsPoster::Event is shared by the posters of every view, so the gate view hears DeleteSelf
// from effects it did not spawn and has to compare the sender with its own tracked ones.
TEST_F(GateViewBoardTest, OnlyTrackedEffectsAreReturnedAndDisablingReturnsTheRest) {
    GateView::PawnHitEmptyEffectResource = Loaded("HitEmpty");
    auto untrackedTemplate = Loaded("OtherEffect");
    // Taken directly from the pool, so the gate view has no record of this node although it
    // carries the same kind of poster.
    engine::Node* untracked = h.Engine().Pool().Take(*untrackedTemplate->Resource);
    untracked->GetComponent<EventsPoster>()->AnimationEventTrigger(EventEnum::DeleteSelf, "");
    EXPECT_TRUE(untracked->ActiveSelf()) << "not the gate view's before it tracks any";

    PawnView::PlayPawnHitEmptyEffectEvent.Invoke(engine::Vector3{0, 1, 0});
    PawnView::PlayPawnHitEmptyEffectEvent.Invoke(engine::Vector3{0, 2, 0});
    EXPECT_EQ(ActiveRoots("HitEmpty"), 2u);
    // The same event is sent again now that two effects are tracked, because a lookup in an empty
    // list says nothing about one that has entries to compare.
    untracked->GetComponent<EventsPoster>()->AnimationEventTrigger(EventEnum::DeleteSelf, "");
    EXPECT_TRUE(untracked->ActiveSelf()) << "spawned by another view";
    EXPECT_EQ(gate->TrackedEffectCount(), 2u);

    // Disabled: the tracked effects go back, and the events no longer reach the gate view.
    gateNode->SetActive(false);
    EXPECT_EQ(ActiveRoots("HitEmpty"), 0u);
    // Both instances are counted in the pool, so disabling returns the effects for reuse and does
    // not merely hide them.
    EXPECT_EQ(h.Engine().Pool().PooledCount(*GateView::PawnHitEmptyEffectResource->Resource), 2u);
    // From here on each event would have a visible result if it were still heard: a third effect
    // for the hit, or a state of Null for the scene change and the battle reset.
    PawnView::PlayPawnHitEmptyEffectEvent.Invoke(engine::Vector3{0, 3, 0});
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    SceneController::BeforeSceneChangeEvent.Invoke(SceneEnum::City);
    GateView::BattleResetEvent.Invoke();
    EXPECT_EQ(ActiveRoots("HitEmpty"), 0u);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    EXPECT_EQ(gate->TrackedEffectCount(), 0u);
}

// Counts are compared with those taken while enabled, not with fixed numbers, so further listeners
// on the same events do not disturb the test.
TEST_F(GateViewBoardTest, TheGateViewHearsItsSevenEventsOnlyWhileEnabled) {
    struct Case {
        const char* name;
        // A function instead of a stored number, since each count is read again after disabling
        // and after enabling.
        std::function<size_t()> listeners;
    };
    const Case cases[] = {
        {"scene change", [] { return SceneController::BeforeSceneChangeEvent.Count(); }},
        {"monster death", [] { return MonsterView::PlayDeathEffectEvent.Count(); }},
        {"pawn hit empty", [] { return PawnView::PlayPawnHitEmptyEffectEvent.Count(); }},
        {"event poster", [] { return EventsPoster::Event.Count(); }},
        {"command success", [] { return AbstractCommand::ExecuteSuccessEvent.Count(); }},
        {"challenge give-up", [] { return ChallengeEventGiveUpView::GiveUpAction.Count(); }},
        {"battle reset", [] { return GateView::BattleResetEvent.Count(); }},
    };
    std::vector<size_t> enabled;
    for (const Case& c : cases) enabled.push_back(c.listeners());
    gateNode->SetActive(false);
    // One is added on the left instead of subtracted on the right, because the counts are unsigned
    // and 0 - 1 would wrap around.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].listeners() + 1, enabled[i]) << cases[i].name << " removed on disable";
    // Enabling again must bring back the same counts; a subscription left over from before would
    // show as one too many.
    gateNode->SetActive(true);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].listeners(), enabled[i]) << cases[i].name << " added once on enable";

    // The give-up body comes with the battle's end; hearing the action changes nothing yet.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    EXPECT_NO_THROW(ChallengeEventGiveUpView::GiveUpAction.Invoke());
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
}

// The mask is hidden as a step of enabling the gate view, and later calls can still show it.
TEST_F(GateViewBoardTest, EnablingHidesTheHudMask) {
    engine::Node* mask = scene->CreateRoot("Mask");
    BattleUiView::SetMaskNode(mask);
    // SetUp enabled the gate view before any mask existed, so it is switched off and on again to
    // run that step with the mask in place. The check in between shows that disabling leaves the
    // mask visible.
    gateNode->SetActive(false);
    EXPECT_TRUE(mask->ActiveSelf());
    gateNode->SetActive(true);
    EXPECT_FALSE(mask->ActiveSelf());
    BattleUiView::ShowMask(true);
    EXPECT_TRUE(mask->ActiveSelf());
}

}  // namespace
