/*
 * Runs a carousel in which five card nodes circulate through five fixed slots while the entries of
 * a list of any length pass over them. SummonScrollView holds the layout: a turn rotates Pos,
 * refills the one card that wrapped round, then moves the cards to their slots and updates the
 * centre panel. SummonTouchControl decides when to turn, from a timer, a drag or a release, and
 * moves the cards directly while the pointer is held. SummonScrollView::Init must run first, since
 * it builds the slots and then has the touch control copy them; until then turns and updates do
 * nothing.
 */
#include "features/summon/SummonScrollView.h"

#include <cmath>
#include <cstdlib>

#include "features/heroes/detail/HeroDetailPageView.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "features/heroes/reveal/ReceiveHeroListView.h"
#include "features/summon/AwardPoolItemCardView.h"
#include "features/summon/SummonHeroAttView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonShowView.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/dialogues/CommonReceivePopupView.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"

namespace {

// Brightness of the cards outside the centre. The tints keep r, g and b equal, and MoveHero relies
// on that when it blends only the red channel.
constexpr float kGrey = 1.0f / 3.0f;

engine::Vector3 Uniform(float s) { return {s, s, s}; }

void StopTweens(engine::Node* node) {
    if (node) engine::Tweens::Kill(node);
}

}  // namespace

float SummonScrollView::Width() const {
    engine::Node* screen = FullScreen.Get();
    return screen ? screen->Rect().GetRect().width : 0.0f;
}

// A negative index becomes a huge size_t and fails the bounds check, so it gives null just like
// one past the end.
AwardPoolItemCardView* SummonScrollView::Card(int32_t card) const {
    const auto index = static_cast<size_t>(card);
    return index < AwardPoolItemCardViews.size() ? AwardPoolItemCardViews[index].Get() : nullptr;
}

// Unlike Card, this throws on an index outside 0 to 4; null means that the card has no node.
engine::Node* SummonScrollView::CardNode(int32_t card) const { return _itemCardList.at(static_cast<size_t>(card)).Get(); }

engine::Node* SummonScrollView::GlowNode(int32_t card) const {
    AwardPoolItemCardView* view = Card(card);
    ::CommonHeroEffectLightComponent* glow = view ? view->CommonHeroEffectLightComponent.Get() : nullptr;
    return glow ? glow->GetNode() : nullptr;
}

// Maps any integer onto a valid entry, or 0 for an empty list. With 7 entries, -2 gives 5 and 7
// gives 0.
int32_t SummonScrollView::CheckDataIndex(int32_t index) const {
    if (_itemCount <= 0) return 0;
    // A true remainder: the same as one wrap for two or more entries, and inside the list for fewer.
    const int32_t wrapped = index % _itemCount;
    return wrapped < 0 ? wrapped + _itemCount : wrapped;
}

// Wraps by a single lap only, so the input must lie between -5 and 9. That is enough for callers,
// which go one step past either end: 5 gives 0 and -1 gives 4.
int32_t SummonScrollView::CheckCardIndex(int32_t index) {
    if (index > CardCount - 1) return index - CardCount;
    if (index < 0) return index + CardCount;
    return index;
}

// Records the entry before touching the view, so EntryAtSlot stays right even if the card has no
// view. The entry must already be wrapped by CheckDataIndex, as at() throws outside the list.
void SummonScrollView::Fill(int32_t card, int32_t entry) {
    _saveCardData.at(static_cast<size_t>(card)).index = entry;
    if (AwardPoolItemCardView* view = Card(card)) view->SetData(_itemData.at(static_cast<size_t>(entry)));
}

// Reads the centre through Pos, so it has to run after a turn has rotated the slots.
void SummonScrollView::ShowCentre() {
    if (::SummonHeroAttView* panel = SummonHeroAttView.Get())
        panel->SetData(_itemData.at(static_cast<size_t>(EntryAtSlot(CentreSlot))));
}

void SummonScrollView::Init(const std::vector<std::pair<bool, std::string>>& data) {
    // Cleared first so that the early return below leaves the carousel inert: turns, RefreshArray
    // and the touch control all check this flag.
    _built = false;
    _itemData = data;
    _midIndex = 0;
    _itemCount = static_cast<int32_t>(_itemData.size());
    if (_itemCount == 0 || static_cast<int32_t>(AwardPoolItemCardViews.size()) < CardCount) return;
    for (int32_t k = 0; k < CardCount; ++k) {
        AwardPoolItemCardView* view = Card(k);
        _itemCardList[static_cast<size_t>(k)] = engine::NodeRef(view ? view->GetNode() : nullptr);
    }

    const float w = Width();
    // The two outer slots share scale, glow and tint. Both the jump of a wrapping card and the
    // blending of slot 0 with slot 4 in MoveHero depend on this symmetry.
    constexpr float scales[CardCount] = {1.0f, 1.5f, 3.0f, 1.5f, 1.0f};
    for (int32_t s = 0; s < CardCount; ++s) {
        const auto i = static_cast<size_t>(s);
        EffectScales[i] = Uniform(s == CentreSlot ? 1.0f : 0.0f);
        ControlColor[i] = s == CentreSlot ? engine::Color{1, 1, 1, 1} : engine::Color{kGrey, kGrey, kGrey, 1};
        Scales[i] = Uniform(scales[i]);
        // Slots lie half a width apart: for a width of 1000, x runs -1000, -500, 0, 500, 1000.
        _positions[i] = {w * static_cast<float>(s - CentreSlot) / 2.0f, 0.0f, 0.0f};
    }

    // Entry 0 starts in the centre with its neighbours wrapped around it. A short list repeats: 3
    // entries fill the slots with 1, 2, 0, 1, 2.
    for (int32_t k = 0; k < CardCount; ++k) {
        _saveCardData[static_cast<size_t>(k)] = {CheckDataIndex(_midIndex + k - CentreSlot), k};
        Fill(k, _saveCardData[static_cast<size_t>(k)].index);
        Pos[static_cast<size_t>(k)] = k;
    }
    // Scale, tint and glow are set here because RefreshArray without slow motion sets only
    // positions.
    for (int32_t k = 0; k < CardCount; ++k) {
        const auto i = static_cast<size_t>(k);
        if (engine::Node* node = CardNode(k)) node->Rect().localScale = Scales[i];
        if (AwardPoolItemCardView* view = Card(k)) view->SetColor(ControlColor[i]);
        if (engine::Node* glow = GlowNode(k)) glow->Rect().localScale = EffectScales[i];
    }
    // Must precede RefreshArray and the touch control's Init, which both return early while it is
    // false.
    _built = true;
    RefreshArray(false);
    ShowCentre();
    if (SummonTouchControl* control = GetComponent<SummonTouchControl>()) control->Init();
}

void SummonScrollView::LeftMove(bool slowMotion) {
    if (!_built) return;
    // Each slot takes the card of its right neighbour: 0 1 2 3 4 becomes 1 2 3 4 0, so card 0
    // leaves the left end for the right one.
    for (auto& card : Pos) card = CheckCardIndex(card + 1);
    // Only the wrapped card needs new content, the entry after the one now in slot 3. With 7
    // entries the first turn gives it entry 3, following 2.
    Fill(Pos[4], CheckDataIndex(EntryAtSlot(3) + 1));
    RefreshArray(slowMotion);
    ShowCentre();
}

void SummonScrollView::RightMove(bool slowMotion) {
    if (!_built) return;
    // The mirror of LeftMove: 0 1 2 3 4 becomes 4 0 1 2 3, and the card now at the left end gets
    // the entry before that of slot 1.
    for (auto& card : Pos) card = CheckCardIndex(card - 1);
    Fill(Pos[0], CheckDataIndex(EntryAtSlot(1) - 1));
    RefreshArray(slowMotion);
    ShowCentre();
}

// Springs the cards back after a short drag. Pos is unchanged, so each card counts as moved by 0
// slots and tweens home.
void SummonScrollView::NotMove(bool slowMotion) {
    if (!_built) return;
    Fill(Pos[4], EntryAtSlot(4));
    RefreshArray(slowMotion);
    ShowCentre();
}

void SummonScrollView::RefreshArray(bool slowMotion) {
    if (!_built) return;
    for (int32_t s = 0; s < CardCount; ++s) {
        const auto slot = static_cast<size_t>(s);
        const int32_t c = Pos[slot];
        CardData& saved = _saveCardData[static_cast<size_t>(c)];
        engine::Node* node = CardNode(c);
        // Compares the slot of the last refresh with the new one. An ordinary turn gives 1, a wrap
        // from slot 0 to 4 or back gives 4 and takes the jump, which keeps the card from sliding
        // across the whole row.
        const int32_t moved = std::abs(saved.pos - s);
        if (node) {
            if (slowMotion && moved < CardCount - 1) {
                engine::TweenLocalMove(*node, _positions[slot], AnimationTime);
                engine::TweenScale(*node, Scales[slot], AnimationTime);
                if (engine::Node* glow = GlowNode(c)) engine::TweenScale(*glow, EffectScales[slot], AnimationTime);
                if (AwardPoolItemCardView* view = Card(c)) view->DoSetColor(ControlColor[slot]);
            } else {
                // A card that wraps from one end to the other jumps: scale, glow and tint match at both ends.
                StopTweens(node);
                node->Rect().SetLocalPosition(_positions[slot]);
            }
        }
        // Updated only after the comparison above, ready for the next turn.
        saved.pos = s;
        // Makes the centre card the last child of its parent, after its smaller neighbours.
        if (s == CentreSlot && node && node->Parent())
            node->SetSiblingIndex(static_cast<int>(node->Parent()->ChildCount()) - 1);
    }
}

void SummonScrollView::Register() {
    using V = SummonScrollView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    // The carousel has no update phase and moves only when called; the touch control below is
    // registered for updates and drives it.
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "FullScreen", &V::FullScreen);
    engine::AddField(type, "AwardPoolItemCardViews", &V::AwardPoolItemCardViews);
    engine::AddField(type, "SummonHeroAttView", &V::SummonHeroAttView);
    engine::AddField(type, "AnimationTime", &V::AnimationTime);
    auto& control = registry.Register<SummonTouchControl>(SummonTouchControl::TypeName, engine::PhaseUpdate);
    engine::AddField(control, "_rangeX", &SummonTouchControl::_rangeX);
    engine::AddField(control, "_rangeY", &SummonTouchControl::_rangeY);
}

// The touch control.

void SummonTouchControl::Init() {
    // Found on the same node. If the carousel is not built, the copies below are skipped, and
    // OnUpdate stays idle by the same check.
    SummonScrollView* view = GetComponent<SummonScrollView>();
    _summonScrollView = engine::Ref<SummonScrollView>(view);
    if (!view || !view->Built()) return;
    for (int32_t k = 0; k < SummonScrollView::CardCount; ++k)
        _itemCards[static_cast<size_t>(k)] = engine::NodeRef(view->CardNode(k));
    _fullScreenWidth = view->Width();
    _scales = view->Scales;
    _effectScales = view->EffectScales;
    _changeColor = view->ControlColor;
}

float SummonTouchControl::PointerX() const {
    engine::Engine* engine = GetEngine();
    return engine ? engine->GetInput().PointerPosition().x : 0.0f;
}

// True pauses, false resumes; it is one flag, not a count, so the latest event decides. Restarting
// the timer gives a full interval after a resume, and moving the start point to the pointer keeps
// a drag that outlasts the pause from jumping.
void SummonTouchControl::ControlAutoAnimation(bool isCancel) {
    _isCancel = isCancel;
    _startPosX = PointerX();
    UpdateTime = 0.0f;
}

bool SummonTouchControl::CheckTouchRange() const {
    engine::Engine* engine = GetEngine();
    if (!engine) return false;
    const auto& app = engine->GetApplication();
    const float width = static_cast<float>(app.ScreenWidth());
    const float height = static_cast<float>(app.ScreenHeight());
    const engine::Vector2 p = engine->GetInput().PointerPosition();
    // The bounds are inclusive. With the default ranges on a screen 1000 high, a press counts from
    // y 300 to 800 at any x on the screen.
    return p.x >= _rangeX.x * width && p.x <= _rangeX.y * width && p.y >= _rangeY.x * height &&
           p.y <= _rangeY.y * height;
}

void SummonTouchControl::OnEnable() {
    // Keeps each token with the event that issued it, so OnDisable can remove the handlers, which
    // capture this.
    auto join = [this](Event<bool>& source) {
        _pauseTokens.emplace_back(&source, source.Add([this](bool cancel) { ControlAutoAnimation(cancel); }));
    };
    join(SummonHeroReceive::ControlSummonScroll);
    join(AwardPoolItemCardView::ControlSummonScroll);
    join(SummonHeroAttView::ControlSummonScroll);
    join(CommonReceivePopupView::CannotSummonScroll);
    join(TroopDetailPageView::ControlSummonScrollAction);
    join(SummonShowView::ControlSummonScroll);
    // The two slots hold one function each: the active carousel takes them.
    HeroDetailPageView::ControlSummonScrollAction = [this](bool cancel) { ControlAutoAnimation(cancel); };
    ReceiveHeroListView::ControlSummonScroll = [this](bool cancel) { ControlAutoAnimation(cancel); };
}

void SummonTouchControl::OnDisable() {
    for (auto& [source, token] : _pauseTokens) source->Remove(token);
    _pauseTokens.clear();
    HeroDetailPageView::ControlSummonScrollAction = nullptr;
    ReceiveHeroListView::ControlSummonScroll = nullptr;
}

void SummonTouchControl::OnUpdate() {
    SummonScrollView* view = _summonScrollView.Get();
    if (!view || !view->Built() || _isCancel) return;
    engine::Engine* engine = GetEngine();
    // The timer runs before the touch handling, so a press or drag in the same frame sets it back
    // to zero and holding a card delays the next automatic turn.
    AutoAnimation(engine ? static_cast<float>(engine->DeltaTime()) : 0.0f);
    TouchControl();
}

void SummonTouchControl::AutoAnimation(float dt) {
    UpdateTime += dt;
    if (UpdateTime > AutoTurnSeconds) {
        UpdateTime = 0.0f;
        if (SummonScrollView* view = _summonScrollView.Get()) view->LeftMove(true);
    }
}

void SummonTouchControl::TouchControl() {
    // These flags block touch only; the automatic turn has already been handled in OnUpdate.
    if (ReceiveHeroListView::CanNotScroll || HeroDetailPageView::CanNotScroll) return;
    const engine::Input& input = GetEngine()->GetInput();
    // Only the press is checked against the touch range. Once canControl is set, a drag may leave
    // the range and still ends with a proper Release.
    if (input.PointerDown() && CheckTouchRange()) {
        canControl = true;
        _mouseState = MouseState::ClickDown;
        Press();
    } else if (input.PointerHeld() && canControl) {
        _mouseState = MouseState::Drag;
        DragFrame();
    } else if (input.PointerUp() && canControl) {
        _mouseState = MouseState::ClickUp;
        Release();
        canControl = false;
    } else {
        canControl = false;
        _mouseState = MouseState::Normal;
    }
}

void SummonTouchControl::Press() {
    _startPosX = _endPosX = PointerX();
    SummonScrollView* view = _summonScrollView.Get();
    for (int32_t s = 0; s < SummonScrollView::CardCount; ++s) {
        engine::Node* node = view ? view->CardNode(view->Pos[static_cast<size_t>(s)]) : nullptr;
        // Stored by slot and read from the node itself, since a card may still be in the middle of
        // a turn when pressed.
        _lastPosX[static_cast<size_t>(s)] = node ? node->Rect().LocalPosition().x : 0.0f;
    }
    UpdateTime = 0.0f;
}

void SummonTouchControl::DragFrame() {
    UpdateTime = 0.0f;
    _currentPosX = PointerX();
    if (!_isCancel) MoveHero();
}

void SummonTouchControl::MoveHero() {
    SummonScrollView* view = _summonScrollView.Get();
    if (!view) return;
    const float diff = _currentPosX - _startPosX;
    // Half a width is the distance between two slots, so the drag has covered a full step. The
    // turn happens at once and the start point moves to the pointer, which lets one long drag turn
    // several cards.
    if (std::fabs(diff) >= _fullScreenWidth / 2.0f) {
        if (diff > 0)
            view->RightMove(true);
        else
            view->LeftMove(true);
        _startPosX = _currentPosX;
        return;
    }
    // Share of the way to the next slot, from 0 to 1. For a width of 1000 and a drag of 250 it is
    // 0.5, and the centre card's scale goes from 3 to 2.25.
    const float t = _fullScreenWidth > 0 ? 2.0f * std::fabs(diff) / _fullScreenWidth : 0.0f;
    for (int32_t s = 0; s < SummonScrollView::CardCount; ++s) {
        const auto slot = static_cast<size_t>(s);
        const int32_t c = view->Pos[slot];
        // The slot the card is heading for, wrapped at the ends.
        const auto next = static_cast<size_t>(SummonScrollView::CheckCardIndex(diff > 0 ? s + 1 : s - 1));
        engine::Node* node = view->CardNode(c);
        if (!node) continue;
        // A tween still running from an earlier turn would otherwise fight the position and scale
        // set here.
        StopTweens(node);
        engine::Vector3 position = node->Rect().LocalPosition();
        position.x = _lastPosX[slot] + diff;
        node->Rect().SetLocalPosition(position);
        const float grey = _changeColor[slot].r + (_changeColor[next].r - _changeColor[slot].r) * t;
        if (AwardPoolItemCardView* card = view->Card(c)) card->SetColor({grey, grey, grey, 1.0f});
        const float scale = _scales[slot].x + (_scales[next].x - _scales[slot].x) * t;
        node->Rect().localScale = Uniform(scale);
        if (engine::Node* glow = view->GlowNode(c)) {
            StopTweens(glow);
            glow->Rect().localScale =
                Uniform(_effectScales[slot].x + (_effectScales[next].x - _effectScales[slot].x) * t);
        }
    }
}

void SummonTouchControl::Release() {
    SummonScrollView* view = _summonScrollView.Get();
    _screenWidth = view ? view->Width() : 0.0f;
    _endPosX = PointerX();
    if (_isCancel || !view) return;
    // Measured from the press or from the last turn within the drag. For a width of 1000, more
    // than 150 to the right turns right, more than 150 to the left turns left, and exactly 150
    // springs back.
    if (_endPosX > _startPosX + ReleaseTurnFraction * _screenWidth)
        view->RightMove(true);
    else if (_endPosX < _startPosX - ReleaseTurnFraction * _screenWidth)
        view->LeftMove(true);
    else
        view->NotMove(true);
}
