/*
 * Runs the battle board's presentation: pacing values, pawn colour, pawn views, pooled effects and
 * the reset between battles. OnCreate publishes the instance, after which the static accessors
 * read the scene's values instead of the defaults. OnEnable subscribes to static events that drive
 * much of the rest: a monster's death or a pawn's empty hit spawns a tracked effect, a DeleteSelf
 * post returns it to the pool, and a battle reset or a change to another scene leads to
 * ResetStates. Commands pass through UpdateState to BattleState, and listeners hear of them
 * afterwards.
 */
#include "battle/board/GateView.h"

#include <stdexcept>

#include "base/Exceptions.h"
#include "battle/board/PawnView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/BattleState.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/scene/ChallengeEventGiveUpView.h"
#include "foundation/EventsPoster.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "net/AbstractCommand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/SceneController.h"
#include "ui/framework/AsyncLoadResourceList.h"

namespace {
// The 35 cells of the board.
constexpr size_t BoardCellCount = 35;

// A missing handle and one still loading both give null, so callers need a single check before
// spawning.
const engine::Template* Loaded(const GateView::TemplateHandle& handle) {
    return handle && handle->Loaded ? handle->Resource : nullptr;
}
}  // namespace

const BattlePaceSetting* GateView::Pace() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->BattlePaceSetting.get() : nullptr;
}

float GateView::PawnDistance() {
    GateView* view = Instance();
    return view ? view->PawnDistanceField : DefaultPawnDistance;
}

float GateView::EnterInterval() {
    GateView* view = Instance();
    return view ? view->EnterIntervalField : DefaultEnterInterval;
}

float GateView::RearrangeInterval() {
    GateView* view = Instance();
    return view ? view->RearrangeIntervalField : DefaultRearrangeInterval;
}

float GateView::GemTriggerInterval() {
    GateView* view = Instance();
    return view ? view->GemTriggerIntervalField : DefaultGemTriggerInterval;
}

float GateView::ReExchangeDelayInterval() {
    GateView* view = Instance();
    return view ? view->ReExchangeDelayIntervalField : DefaultReExchangeDelayInterval;
}

float GateView::SoldierMoveUpMaxY() {
    GateView* view = Instance();
    return view ? view->SoldierMoveUpMaxYField : DefaultSoldierMoveUpMaxY;
}

float GateView::BeAttackedEffectShowDelay() {
    GateView* view = Instance();
    return view ? view->BeAttackedEffectShowDelayField : DefaultBeAttackedEffectShowDelay;
}

float GateView::ColEnterDelayInterval() {
    const BattlePaceSetting* pace = Pace();
    return pace ? pace->PawnColDelay : 0;
}

float GateView::ExchangeInterval() {
    const BattlePaceSetting* pace = Pace();
    return pace ? pace->PawnExchange : 0;
}

void GateView::SetSelectItemIndex(int32_t value) {
    if (value == _selectItemIndex) return;
    // Stored before the event is raised, so a listener that reads SelectItemIndex sees the new
    // slot. Going from -1 to 2 raises once; writing 2 again raises nothing.
    _selectItemIndex = value;
    SelectItemChangeAction.Invoke();
}

engine::Color GateView::PawnDarkColor() {
    if (!_pawnDarkColor) {
        const BattlePaceSetting* pace = Pace();
        // A BoardDarkenPercent of 0.4 gives a grey of 0.6 in all three channels.
        float grey = 1 - (pace ? pace->BoardDarkenPercent : 0);
        _pawnDarkColor = engine::Color{grey, grey, grey, 1};
    }
    return *_pawnDarkColor;
}

void GateView::TweenPawnsColor(engine::Color endColor) {
    const BattlePaceSetting* pace = Pace();
    double duration = pace ? pace->BoardDarkenDuration : 0;
    // The colour is static and the lambdas capture nothing, so the tween does not depend on a gate
    // view staying alive.
    auto tween = engine::Tweens::To<engine::Color>([] { return _pawnColor; },
                                                   [](const engine::Color& c) { _pawnColor = c; }, endColor, duration);
    tween->OnUpdate([] { PawnChangeColorEvent.Invoke(_pawnColor); });
}

void GateView::PawnBoardColorFade() {
    const BattlePaceSetting* pace = Pace();
    auto sequence = engine::Tweens::NewSequence();
    sequence->AppendInterval(pace ? pace->BoardShowDelay : 0);
    if (engine::SpriteRenderer* board = PawnBoardSpriteRenderer.Get())
        sequence->Append(engine::TweenFade(*board, 1, pace ? pace->BoardShowDuration : 0));
    // Last in the sequence, so the countdown waits for the fade; without a board renderer it
    // follows the delay alone.
    sequence->AppendCallback([] { AbstractBattleViewEvent::StartCountDown(); });
    _tweens.push_back(sequence);
}

// ---- Pawn view registry.

void GateView::AddPawnView(PawnView* pawnView) {
    if (!pawnView) return;
    const int32_t index = pawnView->Index();
    // An index equal to the size is allowed because it appends. The list therefore grows without
    // gaps: with three views, 0 to 2 replace, 3 appends and 4 throws.
    if (index < 0 || static_cast<size_t>(index) > _pawnViews.size()) throw ArgumentOutOfRangeException("index");
    if (static_cast<size_t>(index) < _pawnViews.size())
        _pawnViews[index] = pawnView;
    else
        _pawnViews.emplace_back(pawnView);
}

PawnView* GateView::GetPawnViewFromIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= _pawnViews.size()) return nullptr;
    return _pawnViews[index].Get();
}

PawnView* GateView::SpawnPawnView(int32_t x, int32_t y, const std::shared_ptr<PawnElement>& pawnElement,
                                  bool refreshPosition, const std::function<void(PawnView*)>& action) {
    const PawnView* prototype = PawnViewResource();
    if (!prototype) return nullptr;
    auto* view = engine::Engine::Current()->Pool().Take(*prototype, RootTransform.Get());
    if (!view) return nullptr;
    view->GetNode()->Rect().localScale = engine::Vector3{1, 1, 1};
    // Scale and data are set before the callback runs, so action receives a view already bound to
    // its cell and pawn.
    view->SetData(x, y, pawnElement, refreshPosition);
    if (action) action(view);
    return view;
}

void GateView::StartWaitToCompleteRoutine() {
    if (GateView* view = Instance()) view->StartRoutine(view->WaitToCompleteRoutine());
}

engine::Routine GateView::WaitToCompleteRoutine() {
    while (!BusyPawnViews.empty()) co_await engine::NextFrame{};
    // The state is read after the wait, so a change made while pawns were moving counts. Inside
    // the class the bare name means the static member, hence the leading :: on the enum's values.
    PawnBoardStateEnum = PawnBoardStateEnum == ::PawnBoardStateEnum::EliminateOrTrigger ? ::PawnBoardStateEnum::Fill
                                                                                        : ::PawnBoardStateEnum::Idle;
}

// ---- The road to the battle model.

BattleEventResponseEnum GateView::UpdateState(AbstractBattleCommand* command) {
    const BattleEventResponseEnum response = BattleState::UpdateState(command);
    // Raised after the model has answered, so listeners see its state with the command already
    // handled. A null command still goes to the model but raises nothing, as the event passes a
    // reference.
    if (command) UpdateStateEvent.Invoke(*command, response);
    return response;
}

void GateView::ResetRoundSettlementProcess() {
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::PlayerTurn);
    RoundSettlementCompleteEvent.Invoke();
}

// ---- Effects.

const engine::Template* GateView::DieEffectTemplate(GdsEnumMonsterType monsterType) {
    // Several monster types share one effect. A type outside the cases falls through to null,
    // which callers treat like an effect that has not loaded: nothing is spawned.
    switch (monsterType) {
        case GdsEnumMonsterType::Normal:
        case GdsEnumMonsterType::Rare:
        case GdsEnumMonsterType::BattleHero:
            return Loaded(NormalMonsterDieEffect);
        case GdsEnumMonsterType::Boss:
        case GdsEnumMonsterType::BigBoss:
            return Loaded(BossDieEffect);
        case GdsEnumMonsterType::Titan:
        case GdsEnumMonsterType::RareTitan:
            return Loaded(TitanDieEffect);
    }
    return nullptr;
}

engine::Node* GateView::SpawnTrackedEffect(const engine::Template* source, engine::Vector3 position) {
    if (!source) return nullptr;
    engine::Node* effect = engine::Engine::Current()->Pool().Take(*source);
    if (!effect) return nullptr;
    effect->Rect().SetPosition(position);
    if (!_effectHashSet) _effectHashSet.emplace();
    // The node id is the key by which EffectPostEvent later recognises the effect as one of its
    // own.
    _effectHashSet->emplace(effect->Id(), effect);
    return effect;
}

void GateView::PlayMonsterDieEffect(GdsEnumMonsterType monsterType, engine::Vector3 position, engine::Vector3 scale) {
    if (engine::Node* effect = SpawnTrackedEffect(DieEffectTemplate(monsterType), position))
        effect->Rect().localScale = scale;
}

void GateView::PlayPawnHitEmptyEffect(engine::Vector3 position) {
    SpawnTrackedEffect(Loaded(PawnHitEmptyEffectResource), position);
}

void GateView::EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string&) {
    // The event is static and carries posts from other posters too, so anything but a DeleteSelf
    // is dropped here and untracked nodes on the next check.
    if (eventEnum != EventEnum::DeleteSelf || !poster || !_effectHashSet || _effectHashSet->empty()) return;
    engine::Node* node = poster->GetNode();
    // Erasing comes before the return to the pool, so a second DeleteSelf from the same node finds
    // no entry and cannot return it twice.
    if (!node || _effectHashSet->erase(node->Id()) == 0) return;
    engine::Engine::Current()->Pool().Return(node);
}

void GateView::DespawnTrackedEffects() {
    if (!_effectHashSet) return;
    engine::Engine* engine = engine::Engine::Current();
    // An effect whose node is already gone is skipped; its entry disappears with the whole set
    // below.
    for (const auto& [id, effect] : *_effectHashSet)
        if (engine::Node* node = effect.Get(); node && engine) engine->Pool().Return(node);
    _effectHashSet.reset();
}

// ---- Lifecycle.

void GateView::OnCreate() {
    _instance = this;
    // This reserves capacity only. The list stays empty, so the first view added must have index
    // 0.
    _pawnViews.reserve(BoardCellCount);
}

void GateView::OnEnable() {
    _checkUseItemSuccess = false;
    // Events with different arguments have different subscription types. A shared_ptr<void> holds
    // them in one list and still runs the right destructor, which unsubscribes. The handlers
    // capture this, so they must not outlive the component.
    auto keep = [this](auto subscription) {
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    keep(SceneController::BeforeSceneChangeEvent.Subscribe([this](SceneEnum scene) { BeforeSceneChangeEvent(scene); }));
    keep(MonsterView::PlayDeathEffectEvent.Subscribe(
        [this](GdsEnumMonsterType type, engine::Vector3 position, engine::Vector3 scale) {
            PlayMonsterDieEffect(type, position, scale);
        }));
    keep(PawnView::PlayPawnHitEmptyEffectEvent.Subscribe([this](engine::Vector3 p) { PlayPawnHitEmptyEffect(p); }));
    keep(EventsPoster::Event.Subscribe([this](EventsPoster* poster, EventEnum kind, const std::string& data) {
        EffectPostEvent(poster, kind, data);
    }));
    keep(AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            ExecuteSuccessEvent(command, kind, info);
        }));
    keep(ChallengeEventGiveUpView::GiveUpAction.Subscribe([this] { ChallengeEventGiveUp(); }));
    keep(BattleResetEvent.Subscribe([this] { ResetStates(); }));
    BattleUiView::ShowMask(false);
}

void GateView::OnDisable() {
    // Subscriptions go first, so no event can make EffectPostEvent erase from the set while
    // DespawnTrackedEffects walks it.
    _subscriptions.clear();
    _awaitingGiveUpDecision = false;
    DespawnTrackedEffects();
}

void GateView::BeforeSceneChangeEvent(SceneEnum sceneEnum) {
    if (sceneEnum != SceneEnum::Battle) ResetStates();
}

// Puts the board back to its state before a battle. The pawn view list is kept, and the next
// battle's views replace its entries by index. Tracked effects are not despawned here; DeleteSelf
// or OnDisable ends them. IsWinOrLose, GotoNextWave and the pawn colour are left as they are.
void GateView::ResetStates() {
    // Killed before the board colour is set, or a running fade could write its alpha again and
    // start the countdown of a battle that is over. Finished tweens stay in the list until now,
    // hence the IsActive check.
    for (const engine::TweenPtr& tween : _tweens)
        if (tween && tween->IsActive()) tween->Kill();
    _tweens.clear();

    // Alpha 0 is the starting point from which PawnBoardColorFade raises the picture to 1.
    if (engine::SpriteRenderer* board = PawnBoardSpriteRenderer.Get()) board->color = engine::Color{1, 1, 1, 0};

    // Null rather than Idle, so the board takes no player input after the reset.
    PawnBoardStateEnum = ::PawnBoardStateEnum::Null;
    InRoundSettlementProcessing = false;
    _awaitingGiveUpDecision = false;
    // The set holds raw pointers, so it is emptied before the event below sends the views back to
    // the pool.
    BusyPawnViews.clear();

    PawnView::DropEliminationTimers();
    DespawnPawnsOrMonsterEvent.Invoke();

    // Soldier tweens end before the soldiers are returned, so that none keeps moving a node that
    // is already in the pool.
    for (const engine::TweenPtr& tween : PawnView::SoldierTweenList)
        if (tween && tween->IsActive()) tween->Kill();
    PawnView::SoldierTweenList.clear();
    if (engine::Engine* engine = engine::Engine::Current())
        for (const engine::NodeRef& soldier : PawnView::SoldierTransformList)
            if (engine::Node* node = soldier.Get()) engine->Pool().Return(node);
    PawnView::SoldierTransformList.clear();

    AbstractBattleViewEvent::PlayingSkillEffectCount = 0;
    BattleState::SelectEnemyIndex = -1;
    MonsterModelView::SetSelectMonsterModelView(nullptr);
    if (BattleViewEventListener* listener = BattleViewEventListener::Instance()) listener->Reset();

    // Resources go last, once the pawns, monsters and soldiers that may use them have been sent
    // back.
    if (SkillResourceList) SkillResourceList->Unload();
    UnloadAutoUnloadResource();
}

// Returns the statics to their starting values for a soft reload. Handlers are cleared first, so
// the assignments that follow notify nobody.
void GateView::ResetStaticFields() {
    DespawnPawnsOrMonsterEvent.Clear();
    RoundSettlementCompleteEvent.Clear();
    EnterNextWaveCompleteEvent.Clear();
    PawnChangeColorEvent.Clear();
    ShowWaveInfoEvent.Clear();
    ShowCurrentWaveEvent.Clear();
    SelectItemChangeAction.Clear();
    BattleResetEvent.Clear();
    UpdateStateEvent.Clear();
    PawnBoardStateEnum = ::PawnBoardStateEnum::Null;
    // From here Instance() is null and the pacing accessors fall back to their defaults until
    // another gate view is created.
    _instance = nullptr;
    IsWinOrLose = false;
    InRoundSettlementProcessing = false;
    GotoNextWave = false;
    _activePawnBoardMask = false;
    _checkUseItemSuccess = false;
    _pawnColor = engine::Color{1, 1, 1, 1};
    // Written directly, not through SetSelectItemIndex, so no change event is raised.
    _selectItemIndex = -1;
    BusyPawnViews.clear();
    ResetResourceStaticFields();
}
