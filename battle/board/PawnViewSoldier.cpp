// The soldiers of eliminated pawns: their motion, flight and the delivery of their pawn's results.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/Hero.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/ManaEffect.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/RestraintHarmEffect.h"
#include "battle/scene/DoubleManaNumberEffect.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/tween/Tweens.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Flies a soldier figure from an eliminated pawn up to its target and then hands the pawn's attack
// results to the battle views. MoveUpSoldier copies the pawn's state into a Soldier; LaunchSoldier
// works out target, speeds and flight time and plays the appearance; StartSoldierFlight moves the
// figure and, on arrival, calls DeliverSoldierResults, which passes the results one by one to
// ProcessSoldierActionResult. Without a figure the launch goes straight to the delivery. Running
// tweens and figures in flight are kept in the static SoldierTweenList and SoldierTransformList,
// and the completion callbacks take their own entries out again.
void LogSkipped(const ActionResult& result, const char* why) {
    engine::Log::Error("PawnView: a soldier's result of type " +
                       std::to_string(static_cast<int32_t>(result.ActionResultType)) + " " + why);
}

std::vector<engine::SpriteRenderer*> Sprites(engine::Node& figure) {
    std::vector<engine::SpriteRenderer*> sprites;
    figure.GetComponentsInChildren(sprites, true);
    return sprites;
}

// The height a soldier flies to: its first enemy's anchor, or the default height when it has none, when its
// view is missing or when the anchor lies below the start.
float TargetHeight(const NewAttackResult* attackResult, float startY) {
    const float maxY = GateView::SoldierMoveUpMaxY();
    if (!attackResult || !attackResult->NormalAttackResults) return maxY;
    // The first enemy in the list decides alone: once it is found, a missing view or anchor leads
    // to the default height and no later result is tried. Null results and results on other units
    // are passed over.
    for (const auto& result : *attackResult->NormalAttackResults) {
        if (!result || !dynamic_cast<const Enemy*>(result->ActionBattleUnit.get())) continue;
        const GdsAbstractFighter* fighter = result->ActionBattleUnit->GdsAbstractFighter();
        const GdsEnumMonsterType type = fighter ? fighter->Type : GdsEnumMonsterType{};
        const bool titan = type == GdsEnumMonsterType::Titan || type == GdsEnumMonsterType::RareTitan;
        if (!titan && type != GdsEnumMonsterType::Normal && type != GdsEnumMonsterType::Rare &&
            type != GdsEnumMonsterType::Boss && type != GdsEnumMonsterType::BigBoss &&
            type != GdsEnumMonsterType::BattleHero)
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                              "gdsEnumMonsterType");
        const MonsterView* view = MonsterView::GetMonsterView(result->ActionBattleUnit->Guid);
        if (!view) return maxY;
        const engine::Node* anchor =
            titan ? view->WeakPoint.Get() : view->GetSkillEffectStartPoint(GdsEnumSkillTemplateAlignment::TargetBottom);
        if (!anchor) return maxY;
        const float height = anchor->Rect().Position().y;
        // With a start at 2, an anchor at 5 gives 5, while an anchor at 1.5 gives the default
        // height.
        return height < startY ? maxY : height;
    }
    return maxY;
}

// Matches by raw address because the completion callbacks capture just the pointer: a callback
// holding a shared pointer to its own tween would keep that tween alive.
void RemoveTween(const engine::Tween* tween) {
    auto& list = PawnView::SoldierTweenList;
    list.erase(std::remove_if(list.begin(), list.end(), [tween](const auto& t) { return t.get() == tween; }),
               list.end());
}

void RemoveFigure(const engine::Node* figure) {
    auto& list = PawnView::SoldierTransformList;
    list.erase(std::remove_if(list.begin(), list.end(), [figure](const auto& f) { return f.Get() == figure; }),
               list.end());
}

// Where a soldier is now: its figure's world position, or its launch position when it flies no figure.
engine::Vector3 Position(const PawnView::Soldier& soldier) {
    const engine::Node* figure = soldier.Figure.Get();
    return figure ? figure->Rect().Position() : soldier.LaunchPosition;
}

}  // namespace

// Takes the full combo, whereas the acceleration in LaunchSoldier takes the combo less one. With
// SpeedMax 10 and TroopComboAcc 0.5, a combo of 3 gives 11.5.
float PawnView::GetSpeedMax(int32_t combo) {
    const BattlePaceSetting& pace = Pace();
    return pace.SpeedMax + pace.TroopComboAcc * static_cast<float>(combo);
}

// Rows count downwards: row 0 is the highest, row HalfHeight lies at 0, and a row two above that
// lies at twice the pawn distance.
float PawnView::GetLocalPositionY(int32_t y) { return GateView::PawnDistance() * static_cast<float>(HalfHeight - y); }

// Inverse of GetMoveDistance: the seconds needed for distance s from start speed u with
// acceleration a and top speed v. For u 2, a 2, v 6 the accelerating phase lasts 2 s and covers 8.
// A distance of 14 then takes 2 + 6 / 6 = 3 s, and a distance of 3, still inside that phase, takes
// (sqrt(16) - 2) / 2 = 1 s.
float PawnView::GetMoveTime(float u, float s, float a, float v) {
    if (s <= 0) return 0;
    // Without acceleration the start speed is kept; a soldier that cannot move at all arrives at once.
    if (a <= 0) return u > 0 ? s / u : 0;
    // Past the distance of the accelerating phase the top speed is kept; without a top speed the soldier
    // accelerates all the way.
    if (v > 0) {
        const float tA = (v - u) / a;
        const float sA = (u + v) / 2 * tA;
        if (s > sA) return tA + (s - sA) / v;
    }
    return (std::sqrt(u * u + 2 * a * s) - u) / a;
}

// Must keep to the same motion as GetMoveTime, or the figure would not be at its target when the
// flight time is up. For u 2, a 2, v 6 and t 3 it gives 4 + 4 + 6 = 14, the distance for which
// GetMoveTime returns 3. A top speed of zero or less means no cap here too.
float PawnView::GetMoveDistance(float u, float a, float v, float t) {
    if (a <= 0) return u * t;
    const float tA = (v - u) / a;
    if (v <= 0 || t <= tA) return u * t + a * t * t / 2;
    return u * tA + a * tA * tA / 2 + v * (t - tA);
}

// Column, row, colour and counts are copied, so the later steps, which run from tween callbacks,
// work on the Soldier and not on this pawn. A pawn without an element flies as colour None.
void PawnView::MoveUpSoldier(const std::shared_ptr<NewAttackResult>& attackResult, int32_t eliminateCount,
                             int32_t comboCount) {
    _attackResult = attackResult;
    Soldier soldier;
    soldier.X = _x;
    soldier.Y = _y;
    soldier.Colour = _pawnElement ? _pawnElement->ElementEnum : ElementEnum::None;
    soldier.AttackResult = attackResult;
    soldier.EliminateCount = eliminateCount;
    soldier.ComboCount = comboCount;
    LaunchSoldier(std::move(soldier), GetNode()->Rect().Position());
}

void PawnView::LaunchSoldier(Soldier soldier, const engine::Vector3& worldPosition) {
    soldier.LaunchPosition = worldPosition;
    soldier.StartY = worldPosition.y;
    // The target first: a bad one stops the launch before a figure is taken.
    soldier.TargetY = TargetHeight(soldier.AttackResult.get(), soldier.StartY);

    const BattlePaceSetting& pace = Pace();
    soldier.U = pace.TroopSpeed0;
    // A larger elimination, a higher combo and a lower column number speed the soldier up; the
    // first pawn, the first combo and column 7 add nothing. With SpeedA 10 and factors 1, 0.5 and
    // 0.2, four pawns at combo 2 in column 3 give 10 + 3 + 0.5 + 0.8 = 14.3.
    soldier.A = pace.SpeedA + pace.TroopNumberAcc * static_cast<float>(soldier.EliminateCount - 1) +
                pace.TroopComboAcc * static_cast<float>(soldier.ComboCount - 1) +
                pace.TroopColumnAcc * static_cast<float>(7 - soldier.X);
    soldier.V = GetSpeedMax(soldier.ComboCount);
    soldier.T = GetMoveTime(soldier.U, soldier.TargetY - soldier.StartY, soldier.A, soldier.V);

    engine::Node* figure = ViewHelper::GetSoldier(soldier.Colour);
    if (!figure) {
        // No figure to fly: the results still reach the views, at once.
        engine::Log::Error("PawnView: no soldier figure for colour " +
                           std::to_string(static_cast<int32_t>(soldier.Colour)) + "; its results are shown at once");
        DeliverSoldierResults(soldier);
        return;
    }
    soldier.Figure = figure;
    SoldierTransformList.push_back(figure);
    std::vector<engine::SpriteRenderer*> sprites = Sprites(*figure);
    // The figure starts transparent and at scale 0.2, so nothing shows during the appear delay;
    // the sequence below then fades it in while it grows to 0.5.
    for (engine::SpriteRenderer* sprite : sprites) sprite->color = _transparentWhite;
    figure->Rect().SetPosition(worldPosition);
    figure->Rect().localScale = {0.2f, 0.2f, 0.2f};

    // Shared because the callbacks of the appearance and of the flight use the soldier long after
    // this call has returned.
    auto kept = std::make_shared<Soldier>(std::move(soldier));
    const double moveDelay = pace.TroopMoveDelay;
    engine::SequencePtr appear = engine::Tweens::NewSequence();
    appear->AppendInterval(pace.TroopAppearDelay);
    // Scale and fades share one duration: the scale is appended after the delay and the fades are
    // joined to it, so the flight callback appended last runs when both are done.
    appear->Append(engine::TweenScale(*figure, 0.5f, moveDelay));
    for (engine::SpriteRenderer* sprite : sprites) appear->Join(engine::TweenFade(*sprite, 1, moveDelay));
    appear->AppendCallback([kept] { StartSoldierFlight(kept); });
    appear->SetTarget(figure);
    appear->OnComplete([tween = appear.get()] { RemoveTween(tween); });
    SoldierTweenList.push_back(appear);
}

void PawnView::StartSoldierFlight(const std::shared_ptr<Soldier>& soldier) {
    engine::Node* figure = soldier->Figure.Get();
    if (!figure) return;

    // The tween runs a plain progress from 0 to 1, and its getter and setter need one common value
    // that outlives this call.
    auto progress = std::make_shared<float>(0.0f);
    engine::TweenPtr flight = engine::Tweens::To<float>(
        [progress] { return *progress; },
        [progress, soldier](const float& p) {
            *progress = p;
            // The figure is looked up again at each update, because it may be gone before the
            // flight ends.
            engine::Node* node = soldier->Figure.Get();
            if (!node) return;
            engine::Vector3 position = node->Rect().Position();
            // The height is worked out from the start and not added up frame by frame, so uneven
            // frames leave no drift. With T 3 and u 2, a 2, v 6, a progress of 0.5 means 1.5 s and
            // a climb of 3 + 2.25 = 5.25.
            position.y = soldier->StartY + GetMoveDistance(soldier->U, soldier->A, soldier->V, soldier->T * p);
            node->Rect().SetPosition(position);
        },
        1.0f, soldier->T);
    // The easing has to be linear: GetMoveDistance already holds the acceleration, and another
    // curve on the progress would bend it a second time.
    flight->SetEase(engine::Ease::Linear).SetTarget(figure);
    flight->OnComplete([soldier, tween = flight.get()] {
        RemoveTween(tween);
        // A fade still running would go on with the figure after it is back in the pool.
        if (engine::TweenPtr fade = std::move(soldier->Fade)) {
            if (fade->IsActive()) fade->Kill();
            RemoveTween(fade.get());
        }
        engine::Node* node = soldier->Figure.Get();
        // Has to run after the delivery, since Position still reads the figure to place the empty
        // hit and the mana effect.
        auto release = [node] {
            RemoveFigure(node);
            ViewHelper::Despawn(node);
        };
        // The figure goes back to the pool even when the delivery raises.
        try {
            DeliverSoldierResults(*soldier);
        } catch (...) {
            release();
            throw;
        }
        release();
    });
    SoldierTweenList.push_back(flight);

    // Without a target the figure fades out from the moment it passes the top row.
    if (soldier->AttackResult && soldier->AttackResult->NormalAttackResults) return;
    // A top row above the target height is never passed: the fade starts at the arrival and shows nothing.
    const float t0 = std::min(soldier->T, GetMoveTime(soldier->U, GetLocalPositionY(0) - GetLocalPositionY(soldier->Y),
                                                      soldier->A, soldier->V));
    // The fade fills what is left of the flight. With T 3 and the top row passed at 2 s it lasts 1
    // s; a soldier from row 0 has t0 0 and fades during its whole flight.
    const double fadeTime = soldier->T - t0;
    engine::SequencePtr fade = engine::Tweens::NewSequence();
    fade->AppendInterval(t0);
    bool first = true;
    for (engine::SpriteRenderer* sprite : Sprites(*figure)) {
        engine::TweenPtr out = engine::TweenFade(*sprite, 0, fadeTime);
        out->SetEase(engine::Ease::Linear);
        // The first sprite's fade follows the interval and the others join it, so they fade
        // together; appending them all would fade the sprites one after another.
        if (first)
            fade->Append(out);
        else
            fade->Join(out);
        first = false;
    }
    fade->SetTarget(figure);
    fade->OnComplete([tween = fade.get()] { RemoveTween(tween); });
    // Kept on the soldier so that the end of the flight can stop a fade that is still running.
    soldier->Fade = fade;
    SoldierTweenList.push_back(fade);
}

// Plays the lists in a fixed order: buffs, normal hits, mana, target effects, triggered talents. A
// soldier without an attack result just raises the empty-hit event. Exceptions not derived from
// std::exception pass through to the caller, which still releases the figure.
void PawnView::DeliverSoldierResults(const Soldier& soldier) {
    const NewAttackResult* attack = soldier.AttackResult.get();
    auto play = [&soldier](const std::optional<ActionResultList>& list, ElementEnum colour) {
        if (!list) return;
        for (const auto& result : *list) {
            // One result that cannot be shown costs only itself: the later ones still arrive.
            try {
                ProcessSoldierActionResult(result, colour, soldier);
            } catch (const std::exception& error) {
                engine::Log::Error(std::string("PawnView: a soldier's result was not shown: ") + error.what());
            }
        }
    };
    if (attack) play(attack->BuffResults, ElementEnum::None);
    // What counts is whether the list is there, not whether it holds anything: a present but empty
    // list plays nothing and raises no empty-hit event either.
    if (attack && attack->NormalAttackResults)
        play(attack->NormalAttackResults, soldier.Colour);
    else
        PlayPawnHitEmptyEffectEvent.Invoke(Position(soldier));
    if (!attack) return;
    play(attack->ManaActionResults, soldier.Colour);
    if (attack->TargetEffectResult)
        for (const auto& effect : *attack->TargetEffectResult)
            if (effect) play(effect->ActionResults, ElementEnum::None);
    play(attack->TriggerTalentResult, ElementEnum::None);
}

// Works in two passes. The first switch drops types a soldier does not show, hands
// BuffChangeHealth to the common handler and demands a unit for the rest, so the second switch can
// use the unit's guid without a check. The payload is a variant and is tested before use; a
// mismatch is logged for mana, health and talents.
void PawnView::ProcessSoldierActionResult(const std::shared_ptr<ActionResult>& result, ElementEnum colour,
                                          const Soldier& soldier) {
    if (!result) return;
    using E = AbstractBattleViewEvent;
    const std::shared_ptr<BattleUnit>& unit = result->ActionBattleUnit;
    switch (result->ActionResultType) {
        case ActionResultType::Mana:
        case ActionResultType::Health:
        case ActionResultType::Buff:
        case ActionResultType::TriggerTalent:
            if (!unit) {
                LogSkipped(*result, "names no unit and shows nothing");
                return;
            }
            break;
        case ActionResultType::BuffChangeHealth:
            E::ProcessActionResult(result);
            return;
        default:
            return;
    }
    const std::string& guid = unit->Guid;
    switch (result->ActionResultType) {
        case ActionResultType::Mana: {
            const ManaChange* mana = std::get_if<ManaChange>(&result->Result);
            if (!mana) {
                LogSkipped(*result, "carries another payload and shows nothing");
                return;
            }
            const auto [before, after, doubled] = *mana;
            // An unchanged value ends here, before the sound and the events.
            if (before == after) return;
            const int32_t change = after - before;
            // Units other than heroes get the change event alone, without the sound and the mana
            // effect.
            auto hero = std::dynamic_pointer_cast<Fight::Hero>(unit);
            if (!hero) {
                WarriorManaChangeEvent.Invoke(guid, change);
                return;
            }
            StartupHooks::PlayBaseSound("ManaReceived");
            WarriorManaChangeEvent.Invoke(guid, change);
            // Mana has just left its maximum, for example 100 to 40 with a maximum of 100, so the
            // full-mana loop effect is refreshed.
            if (before == hero->MaxMana() && after < before) E::RefreshManaFullLoopEffectAction.Invoke(guid);
            const engine::Vector3 position = Position(soldier);
            ManaEffect::SetData(colour, engine::Vector2{position.x, position.y}, hero, doubled);
            if (doubled) DoubleManaNumberEffect::Show(soldier.X, position);
            break;
        }
        case ActionResultType::Health: {
            const HealthChange* health = std::get_if<HealthChange>(&result->Result);
            if (!health) {
                LogSkipped(*result, "carries another payload and shows nothing");
                return;
            }
            const auto [kind, before, after, change, hitColour] = *health;
            if (dynamic_cast<const Enemy*>(unit.get())) {
                // The colour passed in wins; None, as passed for buffs, target effects and
                // talents, falls back to the colour carried by the result.
                RestraintHarmEffect::ShowHarm(guid, colour != ElementEnum::None ? colour : hitColour, change,
                                              AttackEnum::Pawn, kind, std::nullopt);
                const MonsterView* view = MonsterView::GetMonsterView(guid);
                const BattleUnitModelViewObject* mirror = view ? view->GetBattleUnitMVO() : nullptr;
                // Hits count towards a stun when the soldier's column is the enemy's weak-point
                // column.
                if (mirror && soldier.X == mirror->WeakPointIndex) {
                    // The counters are created on first use, and the index below starts a new
                    // enemy at 0. They are static, so hits by different soldiers on one enemy add
                    // up.
                    if (!E::BeAttackedBattleUnitDictionary) E::BeAttackedBattleUnitDictionary.emplace();
                    int32_t& hits = (*E::BeAttackedBattleUnitDictionary)[guid];
                    ++hits;
                    const NewAttackResult* attack = soldier.AttackResult.get();
                    // The first two hits are just counted; from the third on, the attack's stun
                    // result for this very enemy is shown, if it has one.
                    if (hits >= 3 && attack && attack->RefreshStunnedStateResult) {
                        const auto& stuns = *attack->RefreshStunnedStateResult;
                        auto stun = std::find_if(stuns.begin(), stuns.end(), [&guid](const auto& entry) {
                            return entry && entry->ActionBattleUnit && entry->ActionBattleUnit->Guid == guid;
                        });
                        if (stun != stuns.end()) E::ProcessActionResult(*stun);
                    }
                }
            } else if (dynamic_cast<const Fight::Hero*>(unit.get()) && result->IsShowHpNumber) {
                E::ShowHarmEffectEvent.Invoke(guid, change, ElementEnum::None, kind, std::nullopt);
            }
            // Healing and a change of zero raise no attacked event, but the health event below
            // goes out for them as well.
            if (change < 0) E::AttackedEvent.Invoke(guid, false, soldier.Colour);
            E::WarriorHpChangeEvent.Invoke(guid, change, result);
            break;
        }
        case ActionResultType::Buff: {
            const auto* buff = std::get_if<std::shared_ptr<BuffChangeData>>(&result->Result);
            // A result with another payload still raises the event, with a null buff.
            E::BuffedEvent.Invoke(guid, buff ? *buff : nullptr);
            break;
        }
        case ActionResultType::TriggerTalent: {
            const GdsTalentSkillType* type = std::get_if<GdsTalentSkillType>(&result->Result);
            const GdsTalentSetting* talents = GdsManager::GdsTalentSetting();
            // A wrong payload, absent talent settings and an unlisted skill type all end as null
            // here and share the one log line below.
            const std::string* talent = type && talents ? talents->SkillToTalent.get(*type) : nullptr;
            if (!talent) {
                LogSkipped(*result, "names no talent the talent settings list and shows nothing");
                return;
            }
            E::TriggerTalentSkillEvent.Invoke(guid, *talent);
            break;
        }
        default:
            break;
    }
}
