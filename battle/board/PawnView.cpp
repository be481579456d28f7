/*
 * Shows one pawn at one board cell and is reused through the object pool. SetData binds the view
 * to a cell and pawn, resets its look and registers it with the gate view. Event subscriptions are
 * made once in OnCreate and last until OnDestroy, so a view waiting in the pool still hears
 * events; several handlers therefore ask IsActive first. OnEnable restores the default look, while
 * OnDisable stops tweens and clears the busy state so that nothing leaks into the next use.
 */
#include "battle/board/PawnView.h"

#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/facade/ViewHelper.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

void SetActive(const engine::NodeRef& ref, bool active) {
    if (engine::Node* node = ref.Get()) node->SetActive(active);
}

}  // namespace

// Builds the asset address of the pawn's picture. For sheet a/b/c, a sprite named c or without a
// name gives a/b/c, while one named c_2 gives a/b/c[c_2]. Without a sprite the reference is empty.
engine::AssetRef PawnView::PawnPicture(const ::PawnElement& pawnElement) {
    const engine::Sprite* sprite = GateView::GetPawnSprite(pawnElement);
    if (!sprite) return {};
    const size_t slash = sprite->sheet.rfind('/');
    const std::string last = sprite->sheet.substr(slash == std::string::npos ? 0 : slash + 1);
    if (sprite->name.empty() || sprite->name == last) return {sprite->sheet};
    return {sprite->sheet + "[" + sprite->name + "]"};
}

bool PawnView::OnBoard(int32_t x, int32_t y) {
    return x >= 0 && x < PawnsData::Width && y >= 0 && y < PawnsData::Height;
}

// Yellow, 1, becomes 0. A missing pawn gives -1, which ActiveIndexNode takes as no variant at all.
int32_t PawnView::ColourIndex(const ::PawnElement* pawnElement) {
    return pawnElement ? static_cast<int32_t>(pawnElement->ElementEnum) - 1 : -1;
}

// Falls back to a default-constructed setting that lives as long as the program, so callers can
// keep the reference without a null test.
const BattlePaceSetting& PawnView::Pace() {
    static const BattlePaceSetting none;
    const BattlePaceSetting* pace = GateView::Pace();
    return pace ? *pace : none;
}

void PawnView::KillTween(engine::TweenPtr& tween) {
    if (tween && tween->IsActive()) tween->Kill();
    // Dropping the handle also for a finished tween means a later call finds nothing to kill.
    tween.reset();
}

void PawnView::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<PawnView>("PawnView", engine::PhaseNone);
    engine::AddField(type, "SpriteRenderer", &PawnView::SpriteRenderer);
    engine::AddField(type, "DeleteEffects", &PawnView::DeleteEffects);
    engine::AddField(type, "SelectedFrameNode", &PawnView::SelectedFrameNode);
    engine::AddField(type, "BombsRoot", &PawnView::BombsRoot);
    engine::AddField(type, "GemsRoot", &PawnView::GemsRoot);
    engine::AddField(type, "CakeRoot", &PawnView::CakeRoot);
    engine::AddField(type, "DumplingRoot", &PawnView::DumplingRoot);
    engine::AddField(type, "GemObjects", &PawnView::GemObjects);
    engine::AddField(type, "BombObjects", &PawnView::BombObjects);
    engine::AddField(type, "CakeObjects", &PawnView::CakeObjects);
    engine::AddField(type, "DumplingObjects", &PawnView::DumplingObjects);
    engine::AddField(type, "BlurEffectRoot", &PawnView::BlurEffectRoot);
}

// ---- Binding and registry.

void PawnView::SetData(int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawnElement, bool refreshPosition) {
    // Changes on every binding, even one to the same cell and pawn.
    ++_binding;
    // A reused view may still carry the blur, alpha and tint of its last pawn, so these are reset
    // before the new pawn is shown.
    _alpha = 1;
    SetActive(BlurEffectRoot, false);
    SetSpriteColor(kWhite);
    _refreshPosition = refreshPosition;
    _x = x;
    _y = y;
    _pawnElement = pawnElement;

    const bool normal = pawnElement && pawnElement->GdsEnumPawnType == GdsEnumPawnType::Normal;
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) {
        // The renderer shows normal pawns only. Bombs and gems have their own nodes, and a null
        // pawn shows neither.
        renderer->SetEnabled(normal);
        if (normal) renderer->sprite = PawnPicture(*pawnElement);
    }
    ShowBombOrGem();

    // Reads _x and _y, so it has to come after they are assigned. Without refreshPosition the view
    // is placed EnterRowsBelow rows away from its cell.
    SetLocalPosition(refreshPosition ? 0 : EnterRowsBelow);
    // Registered last, when the cell and the pawn are both in place.
    if (GateView* gate = GateView::Instance()) gate->AddPawnView(this);
}

void PawnView::SetData(int32_t x, int32_t y, bool refreshPosition) {
    // Tested before the board is read, so that no outside cell is looked up. Here, as with an
    // empty cell, the view keeps its previous binding.
    if (!OnBoard(x, y)) return;
    const std::shared_ptr<::PawnElement>& pawn = AbstractBattleCommand::PawnsData().GetBattleElement(x, y);
    if (!pawn) return;
    SetData(x, y, pawn, refreshPosition);
}

void PawnView::SetLocalPosition(int32_t deltaY) {
    GetNode()->Rect().SetLocalPosition(GetLocalPosition(_x, _y + deltaY));
}

// ---- Looks and animations.

engine::Vector3 PawnView::GetLocalPosition(int32_t x, int32_t y) {
    // Column HalfWidth sits at x 0; with a pawn distance of 1.2, the column two further on lies at
    // 2.4.
    return {GateView::PawnDistance() * static_cast<float>(x - HalfWidth), GetLocalPositionY(y), 0};
}

// Picks at most one of four roots from the pawn's type and its food status, then the variant of
// its colour. A yellow gem shows GemsRoot with entry 0 of GemObjects; with food status it shows
// CakeRoot with entry 0 of CakeObjects. A normal or missing pawn hides all four.
void PawnView::ShowBombOrGem() {
    const ::PawnElement* pawn = _pawnElement.get();
    const GdsEnumPawnType type = pawn ? pawn->GdsEnumPawnType : GdsEnumPawnType::Normal;
    const bool food = pawn && pawn->GdsEnumPawnStatus == GdsEnumPawnStatus::Food;
    const int32_t colourIndex = ColourIndex(pawn);
    const bool bomb = type == GdsEnumPawnType::Bomb;
    const bool gem = type == GdsEnumPawnType::Gem;
    struct Look {
        const engine::NodeRef& root;
        const std::vector<engine::NodeRef>& variants;
        bool shown;
    };
    const Look looks[] = {
        {BombsRoot, BombObjects, bomb && !food},
        {GemsRoot, GemObjects, gem && !food},
        {DumplingRoot, DumplingObjects, bomb && food},
        {CakeRoot, CakeObjects, gem && food},
    };
    for (const Look& look : looks) {
        SetActive(look.root, look.shown);
        if (look.shown) ActiveIndexNode(look.variants, colourIndex);
    }
}

// An index outside the list, such as -1, switches every node off.
void PawnView::ActiveIndexNode(const std::vector<engine::NodeRef>& nodes, int32_t activeIndex) {
    for (size_t i = 0; i < nodes.size(); ++i) SetActive(nodes[i], static_cast<int32_t>(i) == activeIndex);
}

// Swaps the sprite's node for the delete effect of the pawn's colour. This is separate from the
// renderer's enabled flag set in SetData: a bomb in the normal state has an active sprite node
// with a disabled renderer.
void PawnView::SetNormalState(bool normal) {
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->GetNode()->SetActive(normal);
    ActiveIndexNode(DeleteEffects, normal ? -1 : ColourIndex(_pawnElement.get()));
}

void PawnView::ClearTweens() {
    StopHintEvent();
    KillTween(_enterTween);
    KillTween(_waitToEliminateTween);
    KillTween(_afterEliminateDeleteSelfTween);
}

bool PawnView::IsActive() const { return GetNode() && GetNode()->ActiveInHierarchy(); }

void PawnView::SetSpriteColor(const engine::Color& color) {
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->color = color;
}

void PawnView::ReturnToPool() { ViewHelper::Despawn(GetNode()); }

// ---- Lifecycle.

void PawnView::OnCreate() {
    using E = AbstractBattleViewEvent;
    // Subscription types differ with the event's arguments, so each is moved into a shared_ptr
    // that a single list can hold. The callbacks capture this, and the list must be cleared before
    // the view dies.
    auto keep = [this](auto subscription) {
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    keep(_exchangeFailEvent.Subscribe(
        [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { ExchangeFailEvent(x0, y0, x1, y1); }));
    keep(E::PawnsExchangeEvent.Subscribe(
        [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { ExchangeSuccessEvent(x0, y0, x1, y1); }));
    keep(E::PawnEliminateEvent.Subscribe(
        [this](const std::shared_ptr<PawnEliminateInfo>& info, float delay, float maxDelay, int32_t count,
               int32_t combo) { PawnsEliminateEvent(info, delay, maxDelay, count, combo); }));
    keep(E::PawnFallEvent.Subscribe([this](const FallInfo& fall) { PawnsFallEvent(fall); }));
    keep(E::PawnRearrangeEvent.Subscribe(
        [this](int32_t x0, int32_t y0, int32_t x1, int32_t y1) { PawnsRearrangeEvent(x0, y0, x1, y1); }));
    keep(E::PawnGenerateEvent.Subscribe(
        [this](int32_t x, int32_t y, const std::shared_ptr<::PawnElement>& pawn) { PawnsGenerateEvent(x, y, pawn); }));
    keep(E::PawnsEnterEvent.Subscribe([this] { PawnsEnterEvent(); }));
    keep(E::RefreshPawnEvent.Subscribe([this](int32_t index) { RefreshPawnEvent(index); }));
    keep(GateView::DespawnPawnsOrMonsterEvent.Subscribe([this] { DespawnPawnsEvent(); }));
    keep(GateView::PawnChangeColorEvent.Subscribe([this](const engine::Color& color) { PawnChangeColorEvent(color); }));
    keep(BattleUiView::StartHintEvent.Subscribe([this](int32_t x, int32_t y) { StartHintEvent(x, y); }));
    keep(BattleUiView::StopHintEvent.Subscribe([this] { StopHintEvent(); }));
    keep(_selectedIndexChangedEvent.Subscribe([this] { ResponseSelectedIndexChangedEvent(); }));
}

// Undoes what the last use may have left: the selection frame, a changed scale and the delete
// effect.
void PawnView::OnEnable() {
    SetActive(SelectedFrameNode, false);
    GetNode()->Rect().localScale = engine::Vector3{1, 1, 1};
    SetNormalState(true);
}

void PawnView::OnDisable() {
    ClearTweens();
    // The swap, fall and rearrangement moves too: finishing in the pool, they would register the view under a
    // cell again or end the busy state of the pawn it shows next.
    engine::Tweens::Kill(GetNode());
    // A view back in the pool is off the board and cannot hold it out of Idle.
    SetIsBusy(false);
}

void PawnView::OnDestroy() {
    // Goes first, so that no event reaches the view while the rest is taken down.
    _subscriptions.clear();
    ClearTweens();
    SetIsBusy(false);
}

// ---- Looks.

void PawnView::PawnChangeColorEvent(const engine::Color& color) {
    if (!IsActive()) return;
    // Takes only the tint from the event and keeps the view's own alpha, so a blurred pawn stays
    // translucent through a colour change.
    SetSpriteColor(engine::Color{color.r, color.g, color.b, _alpha});
}

void PawnView::RefreshPawnEvent(int32_t index) {
    if (index != Index()) return;
    const bool blur = _pawnElement && _pawnElement->GdsEnumPawnStatus == GdsEnumPawnStatus::Blur;
    _alpha = blur ? BlurAlpha : 1;
    SetActive(BlurEffectRoot, blur);
    // Writes the alpha alone, leaving a tint from PawnChangeColorEvent in place.
    if (engine::SpriteRenderer* renderer = SpriteRenderer.Get()) renderer->color.a = _alpha;
}

void PawnView::ResponseSelectedIndexChangedEvent() {
    if (!IsActive()) return;
    // Each active view compares itself with the selection, so the old frame goes out and the new
    // one lights up without anyone remembering the previous index.
    SetActive(SelectedFrameNode, SelectedIndex() == Index());
}

void PawnView::DespawnPawnsEvent() {
    // Keeps a view that is already in the pool from being returned a second time.
    if (!IsActive()) return;
    ReturnToPool();
}

// Clears state shared by all views, which would otherwise outlast them and carry old subscribers,
// timers and soldier entries into the next use.
void PawnView::ResetStaticFields() {
    ResetTouchStaticFields();
    DropEliminationTimers();
    WarriorManaChangeEvent.Clear();
    PlayPawnHitEmptyEffectEvent.Clear();
    SoldierTweenList.clear();
    SoldierTransformList.clear();
}
