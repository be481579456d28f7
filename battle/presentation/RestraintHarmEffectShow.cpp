// The word kind and the sound of a hit outcome.

#include <cmath>
#include <set>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/HeroView.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "foundation/ui/ImageText.h"
#include "gamedata/skills/SkillEnums.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/StaticImageText.h"

// A hero view found for the guid decides the result, even if its mirror is null; monster views are
// searched when there is no hero view.
BattleUnitModelViewObject* RestraintHarmEffect::GetBattleUnitMVO(const std::string& guid) {
    if (HeroView* hero = HeroView::GetHeroView(guid)) return hero->GetBattleUnitMVO();
    const MonsterView* view = MonsterView::GetMonsterView(guid);
    return view ? view->GetBattleUnitMVO() : nullptr;
}

// Outcomes with a word of their own map straight to it and ignore the colour. The remaining ones
// are judged by colour: no colour gives Null, then the HeroMiss check applies to enemies, then the
// restraint table decides.
RestraintHarmEffect::TextEnum RestraintHarmEffect::GetTextEnum(const BattleUnitModelViewObject& unit,
                                                               ElementEnum elementEnum,
                                                               AttackResultEnum attackResultEnum) {
    switch (attackResultEnum) {
        case AttackResultEnum::Miss:
            return TextEnum::Miss;
        case AttackResultEnum::Dodged:
            return TextEnum::Dodge;
        case AttackResultEnum::Resist:
            return TextEnum::Resist;
        case AttackResultEnum::Critical:
            return TextEnum::Critical;
        case AttackResultEnum::WeakPoint:
            return TextEnum::WeakPoint;
        case AttackResultEnum::Reflect:
            return TextEnum::Reflect;
        case AttackResultEnum::Taunt:
            return TextEnum::Taunt;
        case AttackResultEnum::ProtectedByTaunt:
            return TextEnum::ProtectedByTaunt;
        case AttackResultEnum::ChangeMaxHpLimit:
            return TextEnum::ChangeMaxHpLimit;
        case AttackResultEnum::Ghost:
            return TextEnum::Ghost;
        case AttackResultEnum::Pierce:
            return TextEnum::Pierce;
        default:
            break;
    }
    // Hit, HealthChange, Heal, HealthExceedBaseHealth: the restraint of the hit's colour on the unit's.
    if (elementEnum == ElementEnum::None) return TextEnum::Null;
    // A unit without fighter data counts as colourless, and the restraint is looked up with None
    // as the target.
    const ElementEnum target = unit.GdsAbstractFighter ? unit.GdsAbstractFighter->Element : ElementEnum::None;
    // This check comes before the restraint, so a colour that would be Strong against the enemy
    // still gives HeroMiss when no hero carries it. Heroes as targets skip it.
    if (!unit.IsHero) {
        // A colour none of the fight's heroes has misses every enemy.
        bool held = false;
        for (const auto& hero : AbstractBattleCommand::FightData().Heroes)
            if (hero && hero->Element() == elementEnum) held = true;
        if (!held) return TextEnum::HeroMiss;
    }
    switch (Attacker::GetRestraint(elementEnum, target)) {
        case AttackRestraintEnum::Strong:
            return TextEnum::Strong;
        case AttackRestraintEnum::Weak:
            return TextEnum::Weak;
        default:
            return TextEnum::Null;
    }
}

// Skills and items are silent here. A pawn hit has one sound whatever its word, while a monster
// attack picks its sound by the word kind.
void RestraintHarmEffect::PlaySound(AttackEnum attackEnum, TextEnum textEnum, int32_t harm) {
    if (attackEnum != AttackEnum::Pawn && attackEnum != AttackEnum::MonsterAttack) return;
    // A plain outcome needs negative harm to be heard, so heals and zero changes stay silent; a
    // Strong hit with zero harm still sounds.
    if (textEnum == TextEnum::Null && harm >= 0) return;
    if (attackEnum == AttackEnum::Pawn) {
        StartupHooks::PlayBaseSound("CommonAttack");
        return;
    }
    switch (textEnum) {
        case TextEnum::Strong:
            StartupHooks::PlayBaseSound("EnemyAttackThump");
            break;
        case TextEnum::Critical:
        case TextEnum::WeakPoint:
        case TextEnum::Pierce:
            StartupHooks::PlayBaseSound("EnemyAttackGrunt");
            break;
        default:
            StartupHooks::PlayBaseSound("EnemyAttackNormal");
            break;
    }
}

namespace {

// Null covers an empty handle as well as a template that has not loaded. Callers pass that null on
// to CommonSequence, which then shows nothing but still runs its callback.
const engine::Template* Loaded(const GateView::TemplateHandle& handle) {
    return handle && handle->Loaded ? handle->Resource : nullptr;
}

// The tolerance is per axis. The zero vector serves as the mark for a place that is not known yet,
// which ShowHarmText then computes itself.
bool IsZero(engine::Vector3 v) { return std::fabs(v.x) < 1e-5f && std::fabs(v.y) < 1e-5f && std::fabs(v.z) < 1e-5f; }

// The number style of a word kind.
std::string Style(RestraintHarmEffect::TextEnum t, bool negative) {
    using T = RestraintHarmEffect::TextEnum;
    // The result becomes part of the digit sprite names and also selects the template in ShowHarm,
    // so the strings must match the comparisons there. HeroMiss, Weak, Dodge, Reflect and Pierce
    // share the default style.
    switch (t) {
        case T::Null:
            // A plain outcome is told apart by sign alone: harm below zero is damage, anything
            // else is drawn as healing.
            return negative ? "Normal" : "Heal";
        case T::Strong:
        case T::WeakPoint:
            return "Strong";
        case T::Miss:
            return "Miss";
        case T::Resist:
            return "Resist";
        case T::Critical:
            return "Critical";
        case T::Taunt:
            return "Taunt";
        case T::ProtectedByTaunt:
            return "Guarded";
        case T::ChangeMaxHpLimit:
            return negative ? "MinusMaxHp" : "AddMaxHp";
        case T::Ghost:
            return "Ghost";
        default:
            return "Weak";
    }
}

}  // namespace

// Finds the unit's view by guid and reads the anchor nodes' current positions, so the result holds
// for this moment and is not refreshed as the unit moves.
void RestraintHarmEffect::CalculateHarmPos(const BattleUnitModelViewObject& unit, engine::Vector3& numberPosition,
                                           engine::Vector3& wordPosition) {
    // Both outputs are cleared first, so a unit without a view, or a view without the anchor node,
    // yields zero vectors rather than the caller's old values.
    numberPosition = {};
    wordPosition = {};
    if (unit.IsHero) {
        HeroView* hero = HeroView::GetHeroView(unit.Guid);
        if (!hero) return;
        // The hero's two anchors are independent: a missing body point leaves the number at zero
        // while the word still gets the head position.
        if (engine::Node* body = hero->BodyPoint.Get()) numberPosition = body->Rect().Position();
        if (engine::Node* head = hero->HeadPoint.Get()) wordPosition = head->Rect().Position();
        return;
    }
    const MonsterView* view = MonsterView::GetMonsterView(unit.Guid);
    if (!view) return;
    // Without fighter data the type is the enum's zero value. Both titan types anchor their texts
    // at the caster's bottom point, other monsters at the centre.
    const GdsEnumMonsterType type = unit.GdsAbstractFighter ? unit.GdsAbstractFighter->Type : GdsEnumMonsterType{};
    const bool titan = type == GdsEnumMonsterType::Titan || type == GdsEnumMonsterType::RareTitan;
    const engine::Node* point = view->GetSkillEffectStartPoint(titan ? GdsEnumSkillTemplateAlignment::CasterBottom
                                                                     : GdsEnumSkillTemplateAlignment::CasterCenter);
    if (point) numberPosition = point->Rect().Position();
    // An enemy has one anchor for both texts, so the word is set one grid unit below the number to
    // keep them apart.
    wordPosition = numberPosition;
    wordPosition.y -= UnitDistance();
}

// Works in a fixed sequence: find the unit, fix its places, choose the word kind, play the sound,
// show the word, then time and show the number. The later steps can drop out, for example on zero
// harm, without undoing the earlier ones.
void RestraintHarmEffect::ShowHarm(const std::string& guid, ElementEnum elementEnum, int32_t harm,
                                   AttackEnum attackEnum, AttackResultEnum attackResultEnum,
                                   const std::optional<std::string>& buffIconPath) {
    BattleUnitModelViewObject* unit = GetBattleUnitMVO(guid);
    if (!unit) return;
    engine::Vector3 numberPosition, wordPosition;
    CalculateHarmPos(*unit, numberPosition, wordPosition);
    // The check stands before the sound and the texts, so a rejected outcome leaves no trace on
    // the scene.
    if (static_cast<int32_t>(attackResultEnum) > static_cast<int32_t>(AttackResultEnum::Pierce))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                          "attackResultEnum");
    const TextEnum t = GetTextEnum(*unit, elementEnum, attackResultEnum);
    PlaySound(attackEnum, t, harm);
    // The word.
    const bool plain = attackResultEnum == AttackResultEnum::Hit || attackResultEnum == AttackResultEnum::HealthChange ||
                       attackResultEnum == AttackResultEnum::Heal ||
                       attackResultEnum == AttackResultEnum::HealthExceedBaseHealth;
    // Miss and Resist show their word in place of the number further down. ChangeMaxHpLimit and a
    // plain Null have no word template, and ShowHarmText would throw for them.
    const bool noWord = attackResultEnum == AttackResultEnum::Miss || attackResultEnum == AttackResultEnum::Resist ||
                        attackResultEnum == AttackResultEnum::ChangeMaxHpLimit || (plain && t == TextEnum::Null);
    if (!noWord) {
        auto shown = MonsterTextEnumDictionary.find(unit);
        // A kind already on show is not doubled, but a different kind may join it. The test has to
        // be here because ShowHarmText itself shows whatever it is asked for.
        if (shown == MonsterTextEnumDictionary.end() || !shown->second.contains(t)) ShowHarmText(unit, t, wordPosition);
    }
    // The number.
    const bool negative = harm < 0;
    std::string style;
    // Zero harm gets a number text just for Miss, Resist and Heal. A dodge with zero harm, for
    // instance, ends here with its word and sound; a colourless heal of zero goes on and shows a
    // single 0 in the Heal style.
    if (harm == 0) {
        if (t == TextEnum::Miss)
            style = "Miss";
        else if (t == TextEnum::Resist)
            style = "Resist";
        else if (attackResultEnum != AttackResultEnum::Heal)
            return;
    }
    // The style is still empty for non-zero harm and for a zero heal.
    if (style.empty()) style = Style(t, negative);
    const engine::Template* source = nullptr;
    std::optional<std::string> content;
    // These four styles share one template and carry no content, so the amount of harm is not
    // drawn for them.
    if (style == "Miss" || style == "Guarded" || style == "Taunt" || style == "Ghost") {
        source = Loaded(GateView::MissTextResource);
    } else if (style == "Resist") {
        source = Loaded(GateView::ResistTextResource);
    } else {
        source = Loaded(GateView::HarmNumberTextResource);
        // The sign is dropped and the style carries it instead: harm -120 with Strong gives
        // NumStrong1NumStrong2NumStrong0, one sprite name per digit.
        content = FormatNumber(harm < 0 ? -harm : harm, "Num" + style + "{0}");
    }
    RestraintHarmEffect* self = Instance();
    engine::Engine* engine = engine::Engine::Current();
    // The settings below live on the scene singleton, so without it, or without an engine, no
    // number is shown; the word and sound have already been handled.
    if (!self || !engine) return;
    // Timing: numbers on one unit appear at least MinMonsterShowHarmInterval apart, in the order asked.
    const float now = static_cast<float>(engine->RealtimeSinceStartup());
    float delay = self->GenerateMaxDelayInterval;
    const float gap = self->MinMonsterShowHarmInterval;
    auto& map = unit->IsHero ? HeroLastShowHarmTimeDictionary : MonsterLastShowHarmTimeDictionary;
    auto found = map.find(unit);
    if (found == map.end()) {
        // The first number on a unit claims the present moment and waits just the base delay.
        found = map.emplace(unit, MonsterShowHarmInfo(unit, now)).first;
    } else if (now - found->second.LastShowHarmTime < gap) {
        // The next slot is one gap after the last, which may itself lie ahead. With a gap of
        // 0.067, a last time of 10.00 and now 10.02, the slot is 10.067 and the delay 0.03 + 0.047
        // = 0.077. Another hit at 10.02 gets slot 10.133 and a delay of about 0.143.
        const float last = found->second.LastShowHarmTime;
        found->second.LastShowHarmTime = last + gap;
        delay += last + gap - now;
    } else {
        found->second.LastShowHarmTime = now;
    }
    // The place is taken even if the template is not loaded; the callback below runs in that case
    // too and frees it again.
    const engine::Vector2 offset = found->second.ApplyForShowHarmPosition();
    // A hero's resist text takes the head anchor meant for words, since no separate word is shown
    // for Resist.
    const engine::Vector3 place = unit->IsHero && t == TextEnum::Resist ? wordPosition : numberPosition;
    // The callback uses the pointer purely as a map key and carries the hero flag by value, so it
    // does not read the unit seconds later, when the unit may be gone.
    const BattleUnitModelViewObject* key = unit;
    const bool hero = unit->IsHero;
    CommonSequence(source ? source->Root() : nullptr, place, offset.x, offset.y,
                   [key, hero] {
                       auto& timings = hero ? HeroLastShowHarmTimeDictionary : MonsterLastShowHarmTimeDictionary;
                       // OnDisable can empty the map while numbers are still up, so a missing
                       // entry is expected. Looking it up with find also avoids creating a new
                       // one.
                       if (auto it = timings.find(key); it != timings.end()) it->second.RecycleFirstShowPosition();
                   },
                   content, delay, hero, buffIconPath);
}

void RestraintHarmEffect::ShowHarmText(const BattleUnitModelViewObject* unit, TextEnum textEnum,
                                       engine::Vector3 wordPosition) {
    if (!unit) return;
    // A caller without a place passes zero; ShowHarm can also arrive here with zero when the
    // unit's view or anchor was missing, and the lookup is then simply repeated.
    if (IsZero(wordPosition)) {
        engine::Vector3 numberPosition;
        CalculateHarmPos(*unit, numberPosition, wordPosition);
    }
    GateView::TemplateHandle* handle = nullptr;
    switch (textEnum) {
        case TextEnum::HeroMiss: handle = &GateView::HeroMissTextResource; break;
        case TextEnum::Miss: handle = &GateView::MissTextResource; break;
        // Both kinds use one wild-card template, whose text is set further down according to the
        // kind.
        case TextEnum::Taunt:
        case TextEnum::Ghost: handle = &GateView::WildCardTextResource; break;
        case TextEnum::ProtectedByTaunt: handle = &GateView::GuardedTextResource; break;
        case TextEnum::Dodge: handle = &GateView::DodgeTextResource; break;
        case TextEnum::Weak: handle = &GateView::WeakTextResource; break;
        case TextEnum::Strong: handle = &GateView::StrongTextResource; break;
        case TextEnum::Resist: handle = &GateView::ResistTextResource; break;
        case TextEnum::Critical: handle = &GateView::CriticalTextResource; break;
        case TextEnum::WeakPoint: handle = &GateView::WeakPointTextResource; break;
        case TextEnum::Reflect: handle = &GateView::ReflectTextResource; break;
        case TextEnum::Pierce: handle = &GateView::PierceTextResource; break;
        default:
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "textEnum");
    }
    const engine::Template* source = Loaded(*handle);
    engine::Node* prototype = source ? source->Root() : nullptr;
    // The text is written on the template's own root, which is why it is set again for each Taunt
    // or Ghost before a copy is requested.
    if (prototype && (textEnum == TextEnum::Taunt || textEnum == TextEnum::Ghost))
        if (auto* fixed = prototype->GetComponent<StaticImageText>())
            fixed->Text = textEnum == TextEnum::Taunt ? "Taunt" : "Ghost";
    // Indexing creates the unit's set on its first word. The entry stays, possibly empty, after
    // its words have gone.
    std::set<TextEnum>& shown = MonsterTextEnumDictionary[unit];
    // The drop is a single step whatever the number of words on show: a second and a third word
    // are both placed 0.5 lower.
    if (!shown.empty()) wordPosition.y -= 0.5f;
    // The kind is marked before the text is scheduled, so another hit in the same frame already
    // finds it and does not repeat the word.
    shown.insert(textEnum);
    CommonSequence(prototype, wordPosition,
                   [unit, textEnum] {
                       // The mark goes when the text does, which lets the same kind be shown
                       // again. ResetStaticFields may have removed the entry in the meantime.
                       if (auto it = MonsterTextEnumDictionary.find(unit); it != MonsterTextEnumDictionary.end())
                           it->second.erase(textEnum);
                   },
                   std::nullopt, 0, unit->IsHero, std::nullopt);
}

void RestraintHarmEffect::CommonSequence(engine::Node* textTemplate, engine::Vector3 worldPosition,
                                         std::function<void()> callback, const std::optional<std::string>& content,
                                         float delay, bool onUi, const std::optional<std::string>& buffIconPath) {
    CommonSequence(textTemplate, worldPosition, 0, 0, std::move(callback), content, delay, onUi, buffIconPath);
}

// Runs as two nested timers, the first to show the text and the second to take it away. Everything
// they need is captured by value, because this call has returned long before they fire.
void RestraintHarmEffect::CommonSequence(engine::Node* textTemplate, engine::Vector3 worldPosition, float xOffset,
                                         float yOffset, std::function<void()> callback,
                                         const std::optional<std::string>& content, float delay, bool onUi,
                                         const std::optional<std::string>& buffIconPath) {
    RestraintHarmEffect* self = Instance();
    // The lifetime is read now, so the timers do not depend on the scene singleton still being
    // there. Without one the text is removed after a zero delay.
    const float disappear = self ? self->TextDisappearTime : 0;
    // Held as a reference that is resolved again when the delay ends, since the template may be
    // unloaded while the text waits.
    engine::NodeRef prototype(textTemplate);
    engine::Tweens::DelayedCall(delay, [prototype, worldPosition, xOffset, yOffset, callback = std::move(callback),
                                        content, onUi, buffIconPath, disappear] {
        engine::Engine* engine = engine::Engine::Current();
        engine::Node* source = prototype.Get();
        engine::Node* root = ViewHelper::TopWorldNodeUiRoot();
        // With no engine or no template the text is null, but the second timer is still started,
        // so the callback frees its grid place or word mark in either case.
        engine::Node* text = engine && source ? engine->Pool().Take(*source) : nullptr;
        if (text) {
            if (content)
                if (auto* image = text->GetComponent<ImageText>())
                    image->SetContent(*content, I18NLoadingItem::SystemLanguage(), buffIconPath.value_or(""));
            if (root) {
                engine::Vector3 local;
                // For heroes the offset is added after the conversion, in the root's local units.
                // For enemies it is added to the world position before the conversion, so their
                // grid follows the board's scale.
                if (onUi) {
                    local = root->Rect().InverseTransformPoint(worldPosition);
                    local.x += xOffset;
                    local.y += yOffset;
                } else {
                    local = ViewHelper::GetUiLocalPositionForWorldPosition(
                        {worldPosition.x + xOffset, worldPosition.y + yOffset, worldPosition.z}, *root);
                }
                ViewHelper::SetWorldUiPositionAndInitialize(*text, local, root);
            }
        }
        engine::NodeRef shown(text);
        engine::Tweens::DelayedCall(disappear, [shown, callback] {
            if (engine::Node* node = shown.Get())
                if (engine::Engine* e = engine::Engine::Current()) e->Pool().Return(node);
            // Outside the node check on purpose of order: the bookkeeping is released even when
            // the text node has already gone or was not created.
            if (callback) callback();
        });
    });
}
