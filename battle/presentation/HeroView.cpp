/*
 * Drives one hero card of the battle HUD. SetData binds the card to a slot of the fight's hero
 * list and files it under the hero's guid; Refresh paints it from the mirror. While enabled, the
 * card hears broadcast battle events, drops those meant for another guid through Own, and applies
 * the rest to the mirror, bars, tweens and pooled effects. Input goes the other way, as skill and
 * item calls on GateView. Shown health comes from the mirror, but death is decided by the live
 * model in CheckIfDead, shortly after a hit. OnDisable releases the subscriptions and pooled
 * effects.
 */
#include "battle/presentation/HeroView.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/SkillCommands.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/ActionResult.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleBuffItemRenderer.h"
#include "battle/presentation/BattleBuffModelViewObject.h"
#include "battle/presentation/BattleTalentEffect.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/ManaHpProgress.h"
#include "battle/presentation/MinionViewManager.h"
#include "battle/presentation/MonsterModelView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/scene/BattleSceneView.h"
#include "foundation/EventsPoster.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/board/GdsColorChange.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "net/TutorialGuideHook.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ColorSpriteImageSkeleton.h"

namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kTauntColor{1, 0, 0, 0.5f};
// Colour of the self-explosion loop's far end.

// The image address of a loaded sheet sprite (none for no sprite).
engine::AssetRef SpriteRef(const engine::Sprite* sprite) {
    // Sheet "ui/frames" with sprite "red" gives "ui/frames[red]". A sprite with no name, or named
    // like the last path part ("frames"), is the sheet's own image and gives plain "ui/frames".
    if (!sprite) return {};
    const size_t slash = sprite->sheet.rfind('/');
    const std::string last = sprite->sheet.substr(slash == std::string::npos ? 0 : slash + 1);
    if (sprite->name.empty() || sprite->name == last) return {sprite->sheet};
    return {sprite->sheet + "[" + sprite->name + "]"};
}

// The returned pointer is borrowed from the fight's hero list, so it is looked up again when
// needed and not kept across a wait.
const BattleUnit* LiveHero(const std::string& guid) {
    for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
        if (hero && hero->Guid == guid) return hero.get();
    return nullptr;
}

const BattleSetting* Setting() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting ? setting->BattleSetting.get() : nullptr;
}

// The grey UI material, kept for the run once loaded; none before.
engine::MaterialPtr GreyMaterial() {
    // While the material is not loaded the result is null, which SetMaterial treats as the normal
    // look; _useGrayMaterial then stays false and the next death check tries again.
    const auto& unit = ViewHelper::UiGrayMaterialResource;
    return unit && unit->Loaded ? unit->Resource : nullptr;
}

// The local position with another y.
engine::Vector3 WithY(const engine::Node& node, float y) {
    engine::Vector3 position = node.Rect().LocalPosition();
    position.y = y;
    return position;
}

void Trigger(const engine::Ref<engine::Animator>& animator, const char* name) {
    // An animator left unset on the card is skipped, so callers need no check of their own.
    if (engine::Animator* a = animator.Get()) a->SetTrigger(name);
}

}  // namespace

// ---- Statics.

HeroView* HeroView::GetHeroView(std::string_view guid) {
    // Null covers both an unknown guid and an entry whose view no longer resolves; callers have to
    // test for it.
    auto found = HeroViewDictionary.find(guid);
    return found == HeroViewDictionary.end() ? nullptr : found->second.Get();
}

void HeroView::ClearAllHeroes() {
    // The views are cleared while the map still holds them; emptying it first would leave nothing
    // to walk.
    for (auto& [guid, ref] : HeroViewDictionary)
        if (HeroView* view = ref.Get()) view->ClearData();
    HeroViewDictionary.clear();
}

bool HeroView::ManaIsChanging() {
    for (const auto& [guid, ref] : HeroViewDictionary)
        if (const HeroView* view = ref.Get())
            if (const ::ManaHpProgress* bar = view->ManaHpProgress.Get(); bar && bar->ManaIsChanging) return true;
    return false;
}

engine::Vector3 HeroView::ScenePoint(const engine::Node& node) {
    const engine::Vector3 position = node.Rect().Position();
    const engine::Camera* uiCamera = ViewHelper::UiCamera();
    // A missing camera skips its half of the conversion. The screen depth is handed on to the
    // scene camera, unlike in HeroSkillBattleViewEvent::UiToScenePosition, which passes 0, so
    // callers that need a fixed depth set z themselves.
    const engine::Vector3 screen = uiCamera ? uiCamera->WorldToScreenPoint(position) : position;
    const engine::Camera* sceneCamera = ViewHelper::SceneCamera();
    return sceneCamera ? sceneCamera->ScreenToWorldPoint(screen) : screen;
}

std::optional<engine::Vector3> HeroView::GetScenePosition(std::string_view guid) {
    const HeroView* view = GetHeroView(guid);
    // An empty optional tells "no such card" apart from a card that really stands at the origin.
    if (!view) return std::nullopt;
    engine::Vector3 point = ScenePoint(*view->GetNode());
    point.z = 0;
    return point;
}

void HeroView::ResetStaticFields() {
    HeroDieAction.Clear();
    HeroCastSkillAction.Clear();
    HeroViewDictionary.clear();
}

// ---- Binding and refresh.

void HeroView::SetData(int32_t index) {
    // The slot index is kept because skill and item commands name the hero by it. Clearing
    // _manaHpProgressInit makes the next Refresh bind the bars again.
    _index = index;
    _hasDead = false;
    _manaHpProgressInit = false;
    const auto& heroes = AbstractBattleCommand::FightData().Heroes;
    std::shared_ptr<BattleUnit> hero;
    // A negative index, one past the end, or an empty slot leaves hero null: the root is hidden
    // and nothing is bound.
    if (index >= 0 && static_cast<size_t>(index) < heroes.size()) hero = heroes[static_cast<size_t>(index)];
    if (engine::Node* root = Root.Get()) root->SetActive(hero != nullptr);
    if (!hero) return;
    // A guid that is already filed is pointed at this view, so the latest card bound to a hero is
    // the one that lookups find.
    HeroViewDictionary.insert_or_assign(hero->Guid, ViewRef(this));
    ModelView().SetData(hero);
    ::MinionViewManager* minions = GetNode()->GetComponent<::MinionViewManager>();
    // A manager from an earlier SetData is used again, so that binding twice does not put two of
    // them on the node. Init comes after the model view has its data because it receives that
    // model view.
    if (!minions) minions = GetNode()->AddComponent<::MinionViewManager>();
    minions->Init(*this, ModelView(), ManaHpProgress.Get());
    MinionViewManager = minions;
}

void HeroView::Refresh() {
    const MirrorPtr& mirror = ModelView().BattleUnitMVO;
    if (!mirror) {
        GetNode()->SetActive(false);
        return;
    }
    // The bars are bound once for each SetData. Later refreshes skip this block, so they do not
    // reset ManaIsChanging while a mana change is being shown.
    if (!_manaHpProgressInit) {
        if (::ManaHpProgress* bar = ManaHpProgress.Get()) {
            bar->SetWarrior(mirror);
            bar->ManaIsChanging = false;
        }
        _manaHpProgressInit = true;
    }
    if (const ::GdsAbstractFighter* fighter = mirror->GdsAbstractFighter) {
        if (engine::Image* head = HeadImage.Get()) {
            // The avatar may arrive after the image is gone, so the callback holds a Ref and tests
            // it instead of keeping the raw pointer.
            engine::Ref<engine::Image> target(head);
            GetSpriteUtil::GetHeroAvatarAsync(
                fighter->Id,
                [target](const engine::AssetRef& sprite, engine::Object*) {
                    if (engine::Image* image = target.Get()) image->sprite = sprite;
                },
                head);
        }
        if (engine::Image* frame = FrameImage.Get())
            frame->sprite = SpriteRef(GateView::GetHeroFrameSprite(fighter->Element));
        if (engine::Image* bg = BgImage.Get()) bg->sprite = SpriteRef(GateView::GetHeroBgSprite(fighter->Element));
    }
    RefreshSelectEffect();
    // The item button's image takes touches only while an item is selected; -1 means no selection.
    // Otherwise it would catch presses meant for the hero's own button.
    if (engine::Image* useItem = UseItemBtnImg.Get()) useItem->raycastTarget = GateView::SelectItemIndex() != -1;
    // Only a boost of 2 or more is shown: 3 gives "3x", while 1 and 0 give an empty text.
    if (engine::Text* boost = SpecialRuleBoostText.Get())
        boost->text =
            mirror->SpecialRuleBoostValue < 2 ? std::string() : std::to_string(mirror->SpecialRuleBoostValue) + "x";
}

void HeroView::RefreshSelectEffect() {
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    const bool itemTarget = GateView::SelectItemIndex() != -1 && ModelView().CanUseItem;
    // The item circle wins over the taunt mark: a taunting hero who can receive the selected item
    // shows only the circle, and the taunt returns when this runs again without a usable item.
    const bool taunt = mirror && mirror->IsTaunt() && !itemTarget;
    if (engine::Animator* tauntEffect = TauntEffect.Get())
        if (auto* image = tauntEffect->GetNode()->GetComponent<engine::Image>())
            image->color = taunt ? kTauntColor : kWhite;
    Trigger(ItemSelectCircle, itemTarget ? "Select" : "Normal");
    Trigger(TauntEffect, taunt ? "Select" : "Normal");
}

// ---- Input.

void HeroView::HeroClickDown() { AddCanvas(); }

void HeroView::HeroLongPress() {
    // The flag outlives this call so that the release which ends the long press does not also cast
    // the skill; HeroClickRelease clears it.
    _longPressTriggered = true;
    BattleUiView::ShowBattleUnitInfoAction.Invoke(ModelView().BattleUnitMVO);
}

void HeroView::HeroButtonClick() {
    // The button's click acts only while the tutorial guides. Otherwise the RepeatButton's release
    // is what casts, and acting on both would run the cast path twice.
    if (TutorialGuideHook::Guiding()) HeroClickRelease();
}

void HeroView::HeroClickRelease() {
    // This undoes the canvas from HeroClickDown, and it comes first so that the card drops back
    // whether or not a skill is cast.
    RemoveCanvas();
    // The shared pointer is copied, so the mirror stays alive for HeroCastSkillAction even if the
    // command makes the model view drop it.
    const MirrorPtr mirror = ModelView().BattleUnitMVO;
    // A cast needs a live fight outside replay, a short press, a full and unsilenced hero who is
    // not dead, and an idle, unmasked board. Failing any of these, the release does nothing but
    // tidy up.
    const bool ready = !BattleSceneView::InBattleReplay && !_longPressTriggered && mirror && mirror->IsManaFull() &&
                       !mirror->IsSilence() && !_hasDead && !GateView::ActivePawnBoardMask() &&
                       GateView::PawnBoardStateEnum == PawnBoardStateEnum::Idle &&
                       !AbstractBattleCommand::FightData().BattleHasEnd;
    if (ready) {
        int32_t target = -1;
        if (const auto& selected = MonsterModelView::SelectMonsterModelView(); selected && selected->BattleUnitMVO) {
            target = selected->Index();
            const auto& enemies = AbstractBattleCommand::FightData().WaveEnemies();
            const BattleUnit* enemy = target >= 0 && static_cast<size_t>(target) < enemies.size()
                                          ? enemies[static_cast<size_t>(target)].get()
                                          : nullptr;
            // A selection that has gone stale becomes "no target": index 2 in a wave of two
            // enemies, an empty slot, or an enemy with health below 1 all send -1 with the
            // command.
            if (!enemy || enemy->Health() < 1) target = -1;
        }
        HeroSkillCommand command(_index, target);
        // The cast is announced only if the gate accepted the command, so listeners do not react
        // to a refused one.
        if (GateView::UpdateState(&command) == BattleEventResponseEnum::Success) HeroCastSkillAction.Invoke(mirror);
    }
    // Cleared on every release, also after a refused cast, so that the next short press counts
    // again.
    _longPressTriggered = false;
}

void HeroView::UseItemBtnClick() {
    const int32_t selected = GateView::SelectItemIndex();
    if (selected == -1) return;
    // CanUseItem was worked out when the selection changed, through SelectItemChange, and is not
    // computed again here.
    if (ModelView().CanUseItem) {
        engine::Log::Info("使用了道具");
        StartupHooks::AdaptionBgmVolume();
        GateView::CheckAndUseItem(selected, _index);
    }
    // The selection is dropped even when the item does not suit this hero, so a tap on a wrong
    // target cancels it. This has to follow CheckAndUseItem, since clearing fires the same
    // selection state that the card reads.
    GateView::SetSelectItemIndex(-1);
}

void HeroView::SelectItemChange() { ModelView().RefreshUseItemState(GateView::SelectItemIndex()); }

void HeroView::AddCanvas() {
    // Both a press and PlayTargetMove raise the card, so a second call while it is raised must not
    // add another canvas.
    if (_canvas.Get()) return;
    auto* canvas = GetNode()->AddComponent<engine::Canvas>();
    // The card gets its own sorting order of 1 to be drawn above neighbours of order 0, and its
    // own raycaster next to the canvas.
    canvas->overrideSorting = true;
    canvas->sortingOrder = 1;
    _canvas = canvas;
    _graphicRaycaster = GetNode()->AddComponent<engine::GraphicRaycaster>();
}

void HeroView::RemoveCanvas() {
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    // The two are removed in the reverse order of their creation, raycaster first, and at once, so
    // that a press right afterwards can add a fresh pair. With nothing added, the calls have no
    // effect.
    if (engine::GraphicRaycaster* receiver = _graphicRaycaster.Get()) engine->DestroyImmediate(receiver);
    if (engine::Canvas* canvas = _canvas.Get()) engine->DestroyImmediate(canvas);
    _graphicRaycaster = nullptr;
    _canvas = nullptr;
}

// ---- Health.

BattleUnitModelViewObject* HeroView::Own(const std::string& guid) {
    // Battle events are broadcast to each enabled card, so handlers call this first and stop on
    // null, which means another unit's event or no mirror yet.
    BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    return mirror && mirror->Guid == guid ? mirror : nullptr;
}

void HeroView::WarriorHpChangeEvent(const std::string& guid, int32_t damage,
                                    const std::shared_ptr<ActionResult>& result) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    // Health is read before the minions act and the new value is built from this copy. With 100
    // health, a loss of 30 and minions that leave -10, the hero ends at 90.
    const int64_t health = mirror->Health;
    // Minions absorb a loss of a result first (a result with isIgnoreMinion passes them by).
    if (::MinionViewManager* minions = MinionViewManager.Get();
        minions && damage < 0 && result && !result->isIgnoreMinion)
        damage = minions->ChangeHealth(damage);
    // A loss fully absorbed by minions leaves 0 and touches neither bar nor mirror, yet the death
    // check below may still start.
    if (damage != 0) {
        if (::ManaHpProgress* bar = ManaHpProgress.Get()) bar->OnWarriorHpChange(guid, damage);
        // Damage is negative for a loss: 20 health and -50 gives 0, not -30. Only a heal is cut at
        // the maximum, so 95 and +10 with a maximum of 100 gives 100.
        mirror->Health = std::max<int64_t>(0, health + damage);
        if (damage > 0) mirror->Health = std::min(mirror->Health, mirror->MaxHealth);
        // This has to come after the mirror's new health is set, because the maximum is lowered
        // towards that value.
        ReduceMaxHealth(damage);
    }
    // One pending check serves several hits: three within its 0.1 second delay share it. An event
    // without a result is checked too; a result can opt out through checkIfDead.
    if (!_checkDeadRoutine.IsRunning() && (!result || result->checkIfDead))
        _checkDeadRoutine = StartRoutine(CheckIfDead(guid));
}

void HeroView::ReduceMaxHealth(int64_t delta) {
    BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    if (!mirror || delta >= 0) return;
    // A maximum raised above the base shrinks as health is lost, but not below the base. With base
    // 100 and maximum 150, a drop to 130 health makes the maximum 130, and a drop to 80 makes it
    // 100.
    if (mirror->BaseHealth < mirror->MaxHealth && mirror->Health < mirror->MaxHealth)
        mirror->MaxHealth = std::max(mirror->BaseHealth, mirror->Health);
}

void HeroView::WarriorMaxHpChangeEvent(const std::string& guid, int32_t delta) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    mirror->MaxHealth += delta;
    if (::ManaHpProgress* bar = ManaHpProgress.Get()) {
        // The bar's maximum is set before its health is set again, so that the health is shown
        // against the new maximum.
        bar->MaxHp = static_cast<int32_t>(mirror->MaxHealth);
        bar->SetHp(static_cast<int32_t>(mirror->Health));
    }
}

// The guid is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
engine::Routine HeroView::CheckIfDead(std::string guid) {
    co_await engine::WaitForSeconds(0.1);
    // The handle is cleared as soon as the wait is over, so that later damage can start a new
    // check.
    _checkDeadRoutine = {};
    const MirrorPtr mirror = ModelView().BattleUnitMVO;
    if (!mirror) co_return;
    const BattleUnit* live = LiveHero(mirror->Guid);
    // The live model decides, not the mirror, which may lag behind or run ahead of it. A hero no
    // longer in the fight's list counts as not dead.
    _hasDead = live && live->Health() < 1;
    ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get();
    if (_hasDead) {
        // Both running colour tweens are stopped before the faded colour is set; left alone, they
        // would paint over it on their next step.
        if (SelfExplosionTween) SelfExplosionTween->Kill();
        if (tint) {
            tint->Normal = true;
            tint->SetEnabled(false);
        }
        if (_changeColorTween) _changeColorTween->Kill();
        float alpha = 1.0f;
        // A hero about to revive is only made half transparent: no death event, no sound, no grey.
        // Other dead heroes keep full alpha and get all three, the grey once its material has
        // loaded.
        if (mirror->IsWillRevive()) {
            alpha = 0.5f;
        } else {
            if (engine::Node* loop = ManaFullLoopEffect.Get()) loop->SetActive(false);
            HeroDieAction.Invoke(mirror);
            StartupHooks::PlayBaseSound("HeroDeath");
        }
        const engine::Color faded{1, 1, 1, alpha};
        if (tint) tint->SetColor(faded), tint->SetAlpha(alpha);
        if (engine::Image* head = HeadImage.Get()) head->color = faded;
    } else if (tint) {
        tint->SetEnabled(true);
    }
    // The material is touched only when the look has to change, so repeated checks on a living
    // hero skip it. A hero brought back to life loses the grey here.
    const bool toNormal = _useGrayMaterial && !_hasDead;
    const bool toGrey = !_useGrayMaterial && _hasDead;
    if (toNormal || toGrey) {
        // For a hero who will revive the material passed is null, so _useGrayMaterial stays false
        // and a later check can still turn the card grey if the revival is no longer due.
        SetMaterial(toGrey && !mirror->IsWillRevive() ? GreyMaterial() : nullptr);
        // The attribute handler is borrowed to work out the mana image's material again after the
        // card's has changed; it does so only while the mirror's health is at least 1.
        OnAttrValueChange("IsStopManaGeneration", guid);
    }
    RefreshManaFullLoopEffectEvent(guid);
}

void HeroView::SetMaterial(const engine::MaterialPtr& material) {
    PlinthUtils::Utility::SetMaterial(*GetNode(), material);
    // The flag records what was really applied, so a grey material that was not yet loaded counts
    // as not grey.
    _useGrayMaterial = material != nullptr;
}

// ---- Attributes and mana.

void HeroView::OnAttrValueChange(const std::string& attrName, const std::string& guid) {
    BattleUnitModelViewObject* mirror = Own(guid);
    // A hero without health ignores attribute changes except IsWillRevive, which still has to
    // update the card's transparency.
    if (!mirror || (mirror->Health < 1 && attrName != "IsWillRevive")) return;
    if (attrName == "IsSilence") {
        // Silence affects two displays: the cast effects, hidden while silenced, and the mana
        // image, grey when mana is full but cannot be spent.
        RefreshManaFullLoopEffectEvent(guid);
        RefreshManaHpInfoState();
    } else if (attrName == "IsStopManaGeneration") {
        RefreshManaHpInfoState();
    } else if (attrName == "IsGhost" || attrName == "IsWillRevive") {
        if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get())
            tint->SetAlpha(mirror->IsGhost() || mirror->IsWillRevive() ? 0.5f : 1.0f);
    } else if (attrName == "MaxMana") {
        // A mana change of 0 sends the bar through its usual handler without altering the amount;
        // only the maximum is new.
        if (::ManaHpProgress* bar = ManaHpProgress.Get()) bar->OnWarriorManaChangeEvent(guid, 0);
        RefreshManaFullLoopEffectEvent(guid);
    } else if (attrName == "IsTaunt" || attrName == "IsInProtectedByTaunt") {
        RefreshSelectEffect();
    } else if (attrName == "IsSelfExplosion") {
        engine::Image* head = HeadImage.Get();
        if (!head) return;
        if (mirror->IsSelfExplosion()) {
            // An earlier loop is stopped first, so that two endless tweens do not fight over the
            // same head colour.
            if (SelfExplosionTween) SelfExplosionTween->Kill();
            auto loop = engine::Tweens::NewSequence();
            loop->Append(engine::TweenColor(*head, kWhite, 0.4));
            loop->Append(engine::TweenColor(*head, ColorUtil::ParseHexToColor(MonsterView::SelfExplosionColor), 0.4));
            // One pass takes 0.8 seconds, white and then the explosion colour, and Yoyo plays it
            // backwards and forwards without end until the tween is killed.
            loop->SetLoops(-1, engine::LoopType::Yoyo);
            SelfExplosionTween = loop;
        } else {
            // White is put back by hand because the loop may be stopped at any point between its
            // two colours.
            head->color = kWhite;
            if (SelfExplosionTween) SelfExplosionTween->Kill();
            SelfExplosionTween = nullptr;
        }
    }
}

void HeroView::RefreshManaHpInfoState() {
    const BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    ::ManaHpProgress* bar = ManaHpProgress.Get();
    if (!mirror || !bar) return;
    // Grey means that mana is of no use now: generation is stopped, the hero has no health, or the
    // bar is full under silence. A silenced hero with a partly filled bar keeps the normal look,
    // since mana still builds up.
    const bool grey =
        mirror->IsStopManaGeneration() || mirror->Health < 1 || (mirror->IsManaFull() && mirror->IsSilence());
    bar->SetManaImageMaterial(grey ? GreyMaterial() : nullptr);
}

void HeroView::RefreshManaFullLoopEffectEvent(const std::string& guid) {
    const BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    // Both effects follow one condition, so the pooled cast effect and the card's loop appear and
    // vanish together.
    const bool show = mirror->IsManaFull() && !mirror->IsSilence() && mirror->Health > 0;
    if (engine::Node* effect = _manaCastEffect.Get()) effect->SetActive(show);
    if (engine::Node* loop = ManaFullLoopEffect.Get()) loop->SetActive(show);
}

void HeroView::PlayManaCastEffect(const std::string& guid) {
    const BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror || !mirror->IsManaFull()) return;
    if (const BattleSetting* setting = Setting()) PlayColorChange(guid, setting->HeroManaFull);
    engine::Engine* engine = GetEngine();
    const engine::Template* source = GateView::HeroManaFullEffect && GateView::HeroManaFullEffect->Loaded
                                         ? GateView::HeroManaFullEffect->Resource
                                         : nullptr;
    // The effect is taken from the pool only if none is held; a second full bar uses the same
    // node. If the template is not loaded, the flash, the sound and the card's own loop still
    // play.
    if (engine && source && !_manaCastEffect.Get()) {
        engine::Node* effect = engine->Pool().Take(*source);
        _manaCastEffect = effect;
        if (effect) {
            // The effect has no parent given, so it is placed in the scene at the point where the
            // card appears on screen, with a fixed depth of -1.
            engine::Vector3 world = ScenePoint(*GetNode());
            world.z = -1;
            effect->Rect().SetPosition(world);
        }
    }
    StartupHooks::PlayBaseSound("ManaFull");
    // This comes last because it also switches the effect just taken: for a silenced hero the new
    // node is hidden again at once.
    RefreshManaFullLoopEffectEvent(guid);
}

void HeroView::EffectPostEvent(EventsPoster* poster, EventEnum eventEnum, const std::string&) {
    engine::Node* effect = _manaCastEffect.Get();
    // The poster event is shared by all effects, so only a DeleteSelf from the node held here
    // counts. Clearing the reference after the return lets PlayManaCastEffect take a new one.
    if (eventEnum != EventEnum::DeleteSelf || !poster || !effect || poster->GetNode() != effect) return;
    if (engine::Engine* engine = GetEngine()) engine->Pool().Return(effect);
    _manaCastEffect = nullptr;
}

// ---- Hits, buffs, acting, colours and talents.

void HeroView::AttackedEvent(const std::string& guid, bool isSkillAttack, ElementEnum) {
    const BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror) return;
    // A skill hit skips the flash and the hit effect but still shakes the card below.
    if (!isSkillAttack) {
        if (mirror->Health != 0)
            if (const BattleSetting* setting = Setting()) PlayColorChange(guid, setting->HitByNormalAttack);
        if (engine::Node* effect = _beAttackedByNormalAttackEffect.Get()) {
            // Switching the node off and on restarts the effect that is already held, so quick
            // hits need only one pooled node.
            effect->SetActive(false);
            effect->SetActive(true);
        } else if (engine::Engine* engine = GetEngine(); engine && BodyPoint.Get() &&
                                                         GateView::HeroBeAttackedByNormalAttack &&
                                                         GateView::HeroBeAttackedByNormalAttack->Loaded) {
            engine::Node* made =
                engine->Pool().Take(*GateView::HeroBeAttackedByNormalAttack->Resource, BodyPoint.Get());
            if (made) {
                // The pool may hand over a node used elsewhere, so its local position and scale
                // are reset under the body point.
                made->Rect().SetLocalPosition({0, 0, 0});
                made->Rect().localScale = {1, 1, 1};
            }
            _beAttackedByNormalAttackEffect = made;
        }
    }
    engine::Node* root = Root.Get();
    if (!root) return;
    // The resting position is remembered and restored when the shake ends, so that no leftover
    // offset remains. The callback holds a reference because the root may be gone by then.
    const engine::Vector3 rest = root->Rect().LocalPosition();
    engine::NodeRef rootRef(root);
    auto shake = engine::TweenShakePosition(*root, AttackedInterval, 1.0f, 10, 90, true);
    shake->OnComplete([rootRef, rest] {
        if (engine::Node* node = rootRef.Get()) node->Rect().SetLocalPosition(rest);
    });
}

void HeroView::ShowHarmEffect(const std::string& guid, int32_t damage, ElementEnum element, AttackResultEnum attackType,
                              const std::optional<std::string>& buffIconPath) {
    if (!Own(guid)) return;
    RestraintHarmEffect::ShowHarm(guid, element, damage, AttackEnum::MonsterAttack, attackType, buffIconPath);
}

void HeroView::BuffedEvent(const std::string& guid, const std::shared_ptr<BuffChangeData>& buffChangeData) {
    BattleUnitModelViewObject* mirror = Own(guid);
    if (!mirror || !buffChangeData) return;
    // The mirror takes the change at once, while the icons wait for the template. RefreshBuffIcons
    // reads the mirror's list when it runs, so changes made during the wait are included.
    mirror->SetBuffChangeData(*buffChangeData);
    engine::Ref<HeroView> self(this);
    BattleBuffItemRenderer::TemplateAsync([self](const engine::Template* source) {
        if (HeroView* view = self.Get()) view->RefreshBuffIcons(source);
    });
}

void HeroView::RefreshBuffIcons(const engine::Template* source) {
    engine::Node* root = source ? source->Root() : nullptr;
    BattleBuffItemRenderer* prototype = root ? root->GetComponent<BattleBuffItemRenderer>() : nullptr;
    engine::Node* content = BuffContent.Get();
    BattleUnitModelViewObject* mirror = GetBattleUnitMVO();
    // The template may arrive after the card was disabled or lost its mirror; building icons then
    // would put back what ClearBuff has removed.
    if (!prototype || !content || !mirror || !IsActiveAndEnabled()) return;
    using Buff = std::shared_ptr<BattleBuffModelViewObject>;
    ViewBaseComponent::RefreshItemList<BattleBuffItemRenderer, Buff>(
        _buffIconList, &mirror->BuffList, prototype,
        [](BattleBuffItemRenderer* item, const Buff& buff) { item->SetData(buff); }, content,
        [prototype, content]() -> BattleBuffItemRenderer* {
            engine::Node* made = ViewHelper::InstantiateTemplate(*prototype->GetNode(), content);
            return made ? made->GetComponent<BattleBuffItemRenderer>() : nullptr;
        },
        [](BattleBuffItemRenderer*, const Buff& buff) {
            // Null entries and buffs marked IsHide get no icon; a buff without a design record is
            // still shown.
            return buff && !(buff->GdsBattleBuff && buff->GdsBattleBuff->IsHide);
        });
}

void HeroView::ClearBuff() {
    // The list is emptied before the nodes are destroyed, so it does not keep renderers that no
    // longer exist.
    _buffIconList.clear();
    if (engine::Node* content = BuffContent.Get()) PlinthUtils::Utility::DestroyAllChildren(*content);
}

void HeroView::PlayTargetMove(const std::string& guid, bool moveForward) {
    // Only the forward call animates: the sequence below already contains the way back, so the
    // call for moving back has nothing to do.
    if (!Own(guid) || !moveForward) return;
    // Input is off and the card is raised for the length of the move; the completion callback
    // undoes both.
    if (::RepeatButton* button = RepeatButton.Get()) button->Interactive = false;
    AddCanvas();
    auto sequence = engine::Tweens::NewSequence();
    if (engine::Node* card = CardPart.Get()) {
        // The card rises to y 70 and grows to 1.175 in 0.1 second, then returns to y 0 and scale 1
        // in the next 0.1. Both end points are computed now, so x and z keep their present values.
        sequence->Insert(0, engine::TweenLocalMove(*card, WithY(*card, 70), 0.1));
        sequence->Insert(0.1, engine::TweenLocalMove(*card, WithY(*card, 0), 0.1));
        sequence->Insert(0, engine::TweenScale(*card, 1.175f, 0.1));
        sequence->Insert(0.1, engine::TweenScale(*card, 1.0f, 0.1));
    }
    if (::ManaHpProgress* bar = ManaHpProgress.Get()) {
        engine::Node& node = *bar->GetNode();
        // The bar is moved by its own tweens, the opposite way: down to -120 and back to its
        // resting y of -95, in step with the card.
        sequence->Insert(0, engine::TweenLocalMove(node, WithY(node, -120), 0.1));
        sequence->Insert(0.1, engine::TweenLocalMove(node, WithY(node, -95), 0.1));
        sequence->Insert(0, engine::TweenScale(node, 1.175f, 0.1));
        sequence->Insert(0.1, engine::TweenScale(node, 1.0f, 0.1));
    }
    engine::Ref<HeroView> self(this);
    sequence->OnComplete([self] {
        HeroView* view = self.Get();
        if (!view) return;
        view->RemoveCanvas();
        if (::RepeatButton* button = view->RepeatButton.Get()) button->Interactive = true;
    });
}

void HeroView::PlayColorChange(const std::string& guid, const std::string& colorChange) {
    // A dead hero takes no flash, as the tint would cover the faded look set by CheckIfDead. An
    // empty name means that no colour change is configured.
    if (!Own(guid) || _hasDead || colorChange.empty()) return;
    ColorSpriteImageSkeleton* tint = ColorChangeComponent.Get();
    const GdsColorChange* record = nullptr;
    if (!tint || !GdsManager::IdColorChangeDictionary ||
        !GdsManager::IdColorChangeDictionary->TryGetValue(colorChange, record) || !record)
        return;
    // The tween is kept in the member so that CheckIfDead can stop it when the hero dies.
    MonsterView::ChangeColor(_changeColorTween, *record, *tint);
}

void HeroView::TriggerTalentSkill(const std::string& guid, const std::string& talentPointId) {
    if (!Own(guid)) return;
    ::BattleTalentEffect* talent = BattleTalentEffect.Get();
    if (!talent) return;
    // A talent the design tables lack shows no banner; the presentation playing the hit goes on.
    try {
        talent->SetData(talentPointId);
    } catch (const std::exception& error) {
        engine::Log::Error("The hero card shows no talent banner for \"" + talentPointId + "\": " + error.what());
        return;
    }
    talent->StartShow();
}

// ---- Lifecycle.

void HeroView::RegisterType() {
    // The strings name the fields for the registry and are independent of the C++ members, so a
    // renamed member should keep its string.
    auto& type = engine::ComponentRegistry::Instance().Register<HeroView>("HeroView", engine::PhaseEndOfFrame);
    engine::AddField(type, "HeadPoint", &HeroView::HeadPoint);
    engine::AddField(type, "BodyPoint", &HeroView::BodyPoint);
    engine::AddField(type, "LeftBottomPoint", &HeroView::LeftBottomPoint);
    engine::AddField(type, "FootPoint", &HeroView::FootPoint);
    engine::AddField(type, "HeadImage", &HeroView::HeadImage);
    engine::AddField(type, "FrameImage", &HeroView::FrameImage);
    engine::AddField(type, "BgImage", &HeroView::BgImage);
    engine::AddField(type, "ManaHpProgress", &HeroView::ManaHpProgress);
    engine::AddField(type, "RepeatButton", &HeroView::RepeatButton);
    engine::AddField(type, "HeroButton", &HeroView::HeroButton);
    engine::AddField(type, "Root", &HeroView::Root);
    engine::AddField(type, "BuffContent", &HeroView::BuffContent);
    engine::AddField(type, "ItemSelectCircle", &HeroView::ItemSelectCircle);
    engine::AddField(type, "TauntEffect", &HeroView::TauntEffect);
    engine::AddField(type, "UseItemBtn", &HeroView::UseItemBtn);
    engine::AddField(type, "UseItemBtnImg", &HeroView::UseItemBtnImg);
    engine::AddField(type, "CardPart", &HeroView::CardPart);
    engine::AddField(type, "SpecialRuleBoostText", &HeroView::SpecialRuleBoostText);
    engine::AddField(type, "ManaFullLoopEffect", &HeroView::ManaFullLoopEffect);
    engine::AddField(type, "ColorChangeComponent", &HeroView::ColorChangeComponent);
    engine::AddField(type, "BattleTalentEffect", &HeroView::BattleTalentEffect);
}

void HeroView::ReturnPooledEffects() {
    engine::Engine* engine = GetEngine();
    // Without an engine there is no pool to return to, and the references stay as they are.
    if (!engine) return;
    if (engine::Node* effect = _manaCastEffect.Get()) engine->Pool().Return(effect);
    if (engine::Node* effect = _beAttackedByNormalAttackEffect.Get()) engine->Pool().Return(effect);
    // The references are dropped after the return, so that a second call cannot give back a node
    // that the pool may already have lent to someone else.
    _manaCastEffect = nullptr;
    _beAttackedByNormalAttackEffect = nullptr;
}

void HeroView::OnEnable() {
    ViewBase<HeroModelView>::OnEnable();
    // The card starts with the normal material and a cleared grey flag, whatever it showed when it
    // was last disabled.
    SetMaterial(nullptr);
    auto keep = [this](auto subscription) {
        // Subscriptions of different types are moved into one list of shared_ptr<void>, each
        // remembering how to destroy itself. Emptying the list in OnDisable ends them, which is
        // why the handlers may capture a plain this.
        _subscriptions.push_back(std::make_shared<decltype(subscription)>(std::move(subscription)));
    };
    using E = AbstractBattleViewEvent;
    keep(E::WarriorHpChangeEvent.Subscribe(
        [this](const std::string& g, int32_t d, const std::shared_ptr<ActionResult>& r) {
            WarriorHpChangeEvent(g, d, r);
        }));
    keep(E::WarriorMaxHpChangeEvent.Subscribe(
        [this](const std::string& g, int32_t d) { WarriorMaxHpChangeEvent(g, d); }));
    keep(E::ShowHarmEffectEvent.Subscribe(
        [this](const std::string& g, int32_t n, ElementEnum e, AttackResultEnum k,
               const std::optional<std::string>& icon) { ShowHarmEffect(g, n, e, k, icon); }));
    keep(E::AttackedEvent.Subscribe([this](const std::string& g, bool s, ElementEnum e) { AttackedEvent(g, s, e); }));
    keep(E::BuffedEvent.Subscribe(
        [this](const std::string& g, const std::shared_ptr<BuffChangeData>& b) { BuffedEvent(g, b); }));
    keep(E::PlayColorChangeEvent.Subscribe(
        [this](const std::string& g, const std::string& c) { PlayColorChange(g, c); }));
    keep(E::PlayTargetMoveEvent.Subscribe([this](const std::string& g, bool f) { PlayTargetMove(g, f); }));
    keep(E::RefreshManaFullLoopEffectAction.Subscribe(
        [this](const std::string& g) { RefreshManaFullLoopEffectEvent(g); }));
    keep(E::TriggerTalentSkillEvent.Subscribe(
        [this](const std::string& g, const std::string& t) { TriggerTalentSkill(g, t); }));
    keep(GateView::SelectItemChangeAction.Subscribe([this] { SelectItemChange(); }));
    if (::RepeatButton* button = RepeatButton.Get()) {
        keep(button->ClickDown.Subscribe([this] { HeroClickDown(); }));
        keep(button->Release.Subscribe([this] { HeroClickRelease(); }));
        keep(button->Press.Subscribe([this] { HeroLongPress(); }));
    }
    keep(BattleUnitModelViewObject::AttrValueChangeEvent.Subscribe(
        [this](const std::string& a, const std::string& g) { OnAttrValueChange(a, g); }));
    keep(ManaHpProgress::PlayManaFullEffectAction.Subscribe([this](const std::string& g) { PlayManaCastEffect(g); }));
    keep(EventsPoster::Event.Subscribe(
        [this](EventsPoster* p, EventEnum k, const std::string& d) { EffectPostEvent(p, k, d); }));
    auto listen = [this](const engine::Ref<engine::Button>& ref, void (HeroView::*handler)()) {
        engine::Button* button = ref.Get();
        if (!button) return;
        const EventToken token = button->onClick.AddListener([this, handler] { (this->*handler)(); });
        engine::Ref<engine::Button> weak(button);
        // A button listener has only a token, so its removal is packed into the deleter of an
        // empty shared pointer; that deleter runs when the list is cleared. The button is held
        // weakly because it may be destroyed first.
        _subscriptions.push_back(std::shared_ptr<void>(nullptr, [weak, token](void*) {
            if (engine::Button* b = weak.Get()) b->onClick.RemoveListener(token);
        }));
    };
    listen(UseItemBtn, &HeroView::UseItemBtnClick);
    listen(HeroButton, &HeroView::HeroButtonClick);
    if (engine::Image* head = HeadImage.Get()) {
        _colorSpriteImageSkeleton = head->GetNode()->GetComponent<ColorSpriteImageSkeleton>();
        if (ColorSpriteImageSkeleton* tint = _colorSpriteImageSkeleton.Get()) {
            // CheckIfDead switches this tint off for a dead hero, so a card that is enabled again
            // must switch it back on.
            tint->Normal = true;
            tint->SetEnabled(true);
        }
    }
}

void HeroView::OnDisable() {
    ViewBase<HeroModelView>::OnDisable();
    if (SelfExplosionTween) SelfExplosionTween->Kill();
    // A death check still in its delay is stopped, so it cannot announce a death from a disabled
    // card.
    _checkDeadRoutine.Stop();
    // Events are cut off before the icons and pooled effects go, so that no handler creates new
    // ones during the clean-up.
    _subscriptions.clear();
    ClearBuff();
    ReturnPooledEffects();
    if (engine::Node* loop = ManaFullLoopEffect.Get()) loop->SetActive(false);
    _colorSpriteImageSkeleton = nullptr;
}
