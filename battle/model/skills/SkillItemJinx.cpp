/*
 * Handles talents that fire during an attack, and reports them. Jinx and pierce act before the
 * damage is calculated and leave their outcome in the event's arguments, while wound acts on an
 * attack event and puts buffs on the target. These three first check the event and their own
 * condition, then pass a rate to StrikeFires, and only then change anything. The last kind has no
 * condition and only adds the report.
 */
#include "battle/model/skills/SkillItemJinx.h"
#include "battle/model/BattlePool.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "battle/model/skills/SkillItemAddBuff.h"
#include "battle/model/skills/SkillItemValues.h"
#include "battle/model/units/BattleBuff.h"
#include "battle/model/units/BuffChangeData.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

using skillvalues::DataOf;

// The unit is the one the report is shown for: the target for jinx and pierce, the attacker for
// wound, the caster for a plain trigger.
std::shared_ptr<ActionResult> TalentResult(const std::shared_ptr<BattleUnit>& unit, GdsTalentSkillType kind) {
    return MakePooled<ActionResult>(unit, kind, ActionResultType::TriggerTalent, true);
}

// The strike's rate for attacker, shared over the same-colour list in a pawn attack.
template <typename List>
int32_t StrikeRate(int32_t rate, bool isPawnAttack, const BattleUnit* attacker, const std::optional<List>& sameColor,
                   bool aliveOnly) {
    // Outside a pawn attack, or without an attacker or a list, the rate is used as it is. The list
    // type is a template parameter, so the callers can pass the lists of different events.
    if (!isPawnAttack || !attacker || !sameColor) return rate;
    return skillvalues::PawnShareRate(rate, *attacker, *sameColor, aliveOnly);
}

}  // namespace

SkillItemJinx::SkillItemJinx(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _gds(&skillvalues::RequiredData<GdsSkillItemJinx>(effectItem, "jinx")) {
    FormulaTokens = SplitFormula(_gds->Formula);
}

void SkillItemJinx::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) {
    // Null arguments and other events both give null here, so the item does nothing outside the
    // step before the calculation.
    auto* before = dynamic_cast<BeforeCalculateAtkArgs*>(args);
    if (!before) return;
    const auto helpful = variables.find(std::string_view("HelpfulBuffCount"));
    // Without helpful buffs there is nothing to jinx; a missing variable counts as none.
    if (helpful == variables.end() || base::SaturateToInt32(helpful->second) == 0) return;

    const int32_t rate =
        StrikeRate(_gds->TriggerRate, before->IsPawnAttack, before->Attacker.get(), before->SameColorAttacker, false);
    if (!skillvalues::StrikeFires(rate)) return;

    FormulaParser->SetVariables(variables);
    // Replaces the AdditionRate already in the event instead of adding to it, and rounds up:
    // 1250.2 becomes 1251.
    before->AdditionRate = base::SaturateToInt32(std::ceil(FormulaParser->Evaluate(*FormulaTokens)));
    before->TriggerJinx = true;
    AddActionResult(TalentResult(target, GdsTalentSkillType::Jinx), effectResult, args);
}

SkillItemPierce::SkillItemPierce(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _gds(DataOf<GdsSkillItemPierce>(effectItem)) {}

void SkillItemPierce::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap&,
                                  const std::shared_ptr<::TargetEffectResult>& effectResult,
                                  BattleUnitEventArgs* args) {
    auto* before = dynamic_cast<BeforeCalculateAtkArgs*>(args);
    if (!before || !_gds || !before->Defender) return;
    const auto& covers = _gds->PierceBuffType;
    const auto& buffs = before->Defender->BuffList;
    // One match is enough: a helpful buff on the defender whose cover type is in the record's
    // list. An empty list therefore never pierces, and buffs without a record are passed over.
    const bool pierceable = std::any_of(buffs.begin(), buffs.end(), [&](const std::shared_ptr<BattleBuff>& buff) {
        const GdsBattleBuff* record = buff ? buff->GdsBattleBuff : nullptr;
        return record && record->DispelType == BuffDispelType::Helpful &&
               std::find(covers.begin(), covers.end(), record->CoverType) != covers.end();
    });
    if (!pierceable) return;

    // Unlike jinx and wound, pierce asks for the share with aliveOnly set.
    const int32_t rate =
        StrikeRate(_gds->TriggerRate, before->IsPawnAttack, before->Attacker.get(), before->SameColorAttacker, true);
    if (!skillvalues::StrikeFires(rate)) return;

    // Only the flag is set; the defender's buffs are left untouched here.
    before->TriggerPierce = true;
    AddActionResult(TalentResult(target, GdsTalentSkillType::Pierce), effectResult, args);
}

SkillItemWound::SkillItemWound(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem), _gds(DataOf<GdsSkillItemWound>(effectItem)) {}

void SkillItemWound::ApplyEffect(const std::shared_ptr<BattleUnit>& target, platform::FormulaVariableMap& variables,
                                 const std::shared_ptr<::TargetEffectResult>& effectResult, BattleUnitEventArgs* args) {
    auto* attack = dynamic_cast<AttackEventArgs*>(args);
    // The target is required, because the buffs go onto it.
    if (!attack || !_gds || !target) return;
    // Only a unit's hits wound; the pawn attacker is no unit.
    const auto attacker = std::dynamic_pointer_cast<BattleUnit>(attack->Attacker);
    if (!attacker) return;

    const int32_t rate =
        StrikeRate(_gds->TriggerRate, attack->IsPawnAttack, attacker.get(), attack->SameColorHeroes, false);
    if (!skillvalues::StrikeFires(rate)) return;

    // The rate is checked once for the whole list: with two ids, both buffs are added or neither.
    for (const std::string& buffId : _gds->BuffIds)
        SkillItemAddBuff::AddBuff(buffId, target, variables, Skill, effectResult);
    // One buff result covers the whole list, so it waits until the loop has added them all.
    SkillItem::AppendActionResult(effectResult, MakePooled<ActionResult>(target, MakePooled<BuffChangeData>(target),
                                                                         ActionResultType::Buff, true));
    AddActionResult(TalentResult(attacker, GdsTalentSkillType::Wound), effectResult, args);
}

SkillItemTriggerTalent::SkillItemTriggerTalent(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Without matching data _talentSkillType keeps its initial value.
    if (const auto* data = DataOf<GdsSkillItemTriggerTalent>(effectItem)) _talentSkillType = data->TalentSkillType;
}

void SkillItemTriggerTalent::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap&,
                                         const std::shared_ptr<::TargetEffectResult>& effectResult,
                                         BattleUnitEventArgs* args) {
    // Reports on every call, whatever the event; the target is ignored and the caster is named
    // instead.
    AddActionResult(TalentResult(skillvalues::Caster(*this), _talentSkillType), effectResult, args);
}
