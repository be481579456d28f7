/*
 * Answers a pending effect or buff by looking up string keys in a set from the instance's effect
 * data and, on a match, rewriting the Result of the event. The constructors keep a typed pointer
 * to that data, ProcessAfterClone hands it to a copy, and ApplyEffect does nothing without it.
 * Resist considers only a Result still Ok and skills later than its own; reflect checks neither,
 * but leaves events caused by certain kinds alone.
 */
#include "battle/model/skills/SkillItemResist.h"

#include <optional>
#include <string>

#include "battle/model/skills/BattleSkill.h"
#include "battle/model/units/BattleBuff.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkillEffectItem.h"
#include "gamedata/skills/GdsSkillItemData.h"

namespace {

// "22-" and the buff's dispel type in decimal: the key of buffs that resist and reflect data name.
std::string BuffKey(const BattleBuff& buff) {
    // Dispel type 3 gives "22-3". The buff's data record is read unchecked, so it must be set.
    return "22-" + std::to_string(static_cast<int32_t>(buff.GdsBattleBuff->DispelType));
}

// The data key of an effect instance; none for an instance without effect data.
std::optional<std::string> EffectKey(const SkillItem& item) {
    if (!item.EffectItem || !item.EffectItem->EffectItemData) return std::nullopt;
    return item.EffectItem->EffectItemData->UniqueKey;
}

// An absent key is handed to the lookup like any other, not rejected here.
bool Holds(const SkillUniqueKeySet& keys, const std::optional<std::string>& key) { return keys.count(key) > 0; }

}  // namespace

// ---- Resist ----------------------------------------------------------------------------------------------

SkillItemResist::SkillItemResist(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // Stays null when the data is missing or of another kind.
    if (effectItem) _gdsResistData = dynamic_cast<const GdsSkillItemDataResistSkill*>(effectItem->EffectItemData.get());
}

void SkillItemResist::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemResist*>(&source)) _gdsResistData = same->_gdsResistData;
}

void SkillItemResist::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap& variables,
                                  const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    auto* apply = dynamic_cast<ApplySkillEffectArgs*>(args);
    // An answer already given by another handler stands, and returning here leaves "TriggerResist"
    // as it was.
    if (!apply || apply->Result != ApplySkillEffectResult::Ok || !_gdsResistData || !Skill) return;
    const SkillUniqueKeySet& keys = _gdsResistData->ResistUniqueKeys;
    bool resisted = false;
    // Strictly later: with an own id of 7, a buff of id 8 is looked up and one of id 7 is not. A
    // buff that fails this test still lets the branch below look at the causing instance.
    if (apply->Buff && apply->Buff->SequenceId > Skill->SequenceId) {
        const std::string dispelKey = BuffKey(*apply->Buff);
        resisted = Holds(keys, dispelKey) || Holds(keys, dispelKey + "-" + apply->Buff->GdsBattleBuff->CoverType);
    } else if (apply->SkillItem && apply->SkillItem->Skill && apply->SkillItem->Skill->SequenceId > Skill->SequenceId) {
        resisted = Holds(keys, EffectKey(*apply->SkillItem));
    }
    if (resisted) apply->Result = ApplySkillEffectResult::Resist;
    variables["TriggerResist"] = resisted ? 1.0 : 0.0;
}

// ---- Reflect ---------------------------------------------------------------------------------------------

SkillItemReflectSkill::SkillItemReflectSkill(BattleSkill* skill, const GdsSkillEffectItem* effectItem)
    : SkillItem(skill, effectItem) {
    // These kinds are matched against the instance that causes an event, so ApplyEffect does not
    // send back what one of them causes.
    for (SkillEffectItemType kind : {SkillEffectItemType::CounterAttack, SkillEffectItemType::ReflectAttack,
                                     SkillEffectItemType::ShareAttack, SkillEffectItemType::ReflectSkillEffectItem})
        AddResistSkillType(static_cast<int32_t>(kind));
    if (effectItem)
        _gdsReflectData = dynamic_cast<const GdsSkillItemDataReflectSkill*>(effectItem->EffectItemData.get());
}

void SkillItemReflectSkill::ProcessAfterClone(const SkillItem& source) {
    SkillItem::ProcessAfterClone(source);
    if (const auto* same = dynamic_cast<const SkillItemReflectSkill*>(&source)) _gdsReflectData = same->_gdsReflectData;
}

void SkillItemReflectSkill::ApplyEffect(const std::shared_ptr<BattleUnit>&, platform::FormulaVariableMap&,
                                        const std::shared_ptr<::TargetEffectResult>&, BattleUnitEventArgs* args) {
    if (!args || !_gdsReflectData) return;
    if (args->SkillItem && IsResistSkillType(static_cast<int32_t>(args->SkillItem->Type()))) return;
    auto* apply = dynamic_cast<ApplySkillEffectArgs*>(args);
    if (!apply) return;
    const SkillUniqueKeySet& keys = _gdsReflectData->ReflectUniqueKeys;
    bool reflected = false;
    if (apply->Buff) {
        // The cover type follows "22-" directly here, without the dispel type that the resist key
        // puts between them.
        reflected = Holds(keys, BuffKey(*apply->Buff)) || Holds(keys, "22-" + apply->Buff->GdsBattleBuff->CoverType);
    } else {
        reflected = Holds(keys, apply->SkillItem ? EffectKey(*apply->SkillItem) : std::optional<std::string>(""));
    }
    if (reflected) apply->Result = ApplySkillEffectResult::Reflect;
}
