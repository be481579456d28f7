/*
 * Turns a JSON array [type, [parameters]] into the matching effect data object. Create reads the
 * type and picks the class; the base constructor then stores Type and, if asked, a plain key, and
 * the derived constructor reads its parameters by position. Formulas are kept as text and not
 * evaluated here. Resist and reflect effects go back through Create for the effects they list, so
 * the keys they collect are made by the same code as the keys of the effects themselves.
 */
#include "gamedata/skills/GdsSkillItemData.h"

#include "base/EnumNames.h"
#include "base/Exceptions.h"
#include "gamedata/store/JsonRows.h"

using namespace json_rows;

namespace {

constexpr std::string_view BuffKeyPrefix = "22";  // the Type of AddBuff: resist keys of this form name buffs

std::string Decimal(int32_t value) { return std::to_string(value); }

// Passes the array whole, because the base constructor needs element 0 and the derived one finds
// the parameters itself. Returning the base pointer gives the cases of Create one common type.
template <class T>
std::shared_ptr<GdsSkillItemData> MakeItemData(const GdsJsonRow& array) {
    return std::make_shared<T>(array);
}

// [ [effect arrays], [dispel types], [cover types] ]: the keys of the listed effects, then the buff keys.
SkillUniqueKeySet UniqueKeysOf(const GdsJsonRow& array) {
    const GdsJsonRow& p = Parameters(array);
    SkillUniqueKeySet keys;
    for (const auto& effect : ElementAt(p, 0)) {
        auto data = GdsSkillItemData::Create(effect);
        // An effect kind without effect data (SkillAttack) has no identity to resist.
        if (!data) throw InvalidOperationException("a resisted effect builds no effect data: " + effect.dump());
        // Only the key outlives the loop; the built object is dropped. Kinds without a key all
        // insert the same empty optional, which the set holds once.
        keys.insert(data->UniqueKey);
    }
    auto dispelTypes = ListOf<int32_t>(ElementAt(p, 1));
    auto coverTypes = ListOf<std::string>(ElementAt(p, 2));
    // Dispel types 1 and 2 with cover types a and b give 22-1-a, 22-1-b, 22-2-a and 22-2-b;
    // without cover types they give 22-1 and 22-2.
    if (!dispelTypes.empty()) {
        for (int32_t dispel : dispelTypes) {
            std::string key = std::string(BuffKeyPrefix) + "-" + Decimal(dispel);
            if (coverTypes.empty()) {
                keys.insert(key);
            } else {
                for (const auto& cover : coverTypes) keys.insert(key + "-" + cover);
            }
        }
    } else {
        // Cover types alone give keys without a dispel part, such as 22-a. When both lists are
        // empty the loop does nothing and only the listed effects count.
        for (const auto& cover : coverTypes) keys.insert(std::string(BuffKeyPrefix) + "-" + cover);
    }
    return keys;
}

std::shared_ptr<UnifiedAttr> AttrOf(const GdsJsonRow& array, size_t i) {
    return UnifiedAttr::Create(ElementText(array, i));
}

}  // namespace

// With typeKey false the key stays empty unless the derived constructor sets it in its body, where
// Type is already filled because the base is built first.
GdsSkillItemData::GdsSkillItemData(const GdsJsonRow& array, bool typeKey)
    : Type(EnumOf<SkillEffectItemType>(ElementAt(array, 0))) {
    if (typeKey) UniqueKey = Decimal(static_cast<int32_t>(Type));
}

// A new kind needs its own case here, as nothing registers itself. The type is read here to choose
// the class and again by the base constructor from the same element, so the two agree.
std::shared_ptr<GdsSkillItemData> GdsSkillItemData::Create(const GdsJsonRow& array) {
    using T = SkillEffectItemType;
    T type = EnumOf<T>(ElementAt(array, 0));
    switch (type) {
        case T::None:
            return MakeItemData<GdsSkillItemDataNone>(array);
        case T::ChangeUnifiedAttr:
            return MakeItemData<GdsSkillItemDataChangeUnifiedAttr>(array);
        case T::AbsorbHp:
            return MakeItemData<GdsSkillItemDataAbsorbHp>(array);
        case T::HealHp:
            return MakeItemData<GdsSkillItemDataHealHp>(array);
        case T::NormalAttack:
            return MakeItemData<GdsSkillItemDataNormalAttack>(array);
        // Null marks a known kind without data, unlike the exception below for unsupported
        // numbers, so callers must test for it; UniqueKeysOf turns it into an error.
        case T::SkillAttack:
            return nullptr;
        case T::ReflectAttack:
            return MakeItemData<GdsSkillItemDataReflectAttack>(array);
        case T::CounterAttack:
            return MakeItemData<GdsSkillItemDataCounterAttack>(array);
        case T::ShareAttack:
            return MakeItemData<GdsSkillItemDataShareAttack>(array);
        case T::Summon:
            return MakeItemData<GdsSkillItemDataSummon>(array);
        case T::ResetBoard:
            return MakeItemData<GdsSkillItemDataResetBoard>(array);
        case T::ClearBuff:
            return MakeItemData<GdsSkillItemDataClearBuff>(array);
        case T::StealManaChange:
            return MakeItemData<GdsSkillItemStealManaChange>(array);
        case T::StealHpChange:
            return MakeItemData<GdsSkillItemStealHpChange>(array);
        case T::ClearMinions:
            return MakeItemData<GdsClearMinions>(array);
        case T::ResistSkillEffectItem:
            return MakeItemData<GdsSkillItemDataResistSkill>(array);
        case T::Ghost:
            return MakeItemData<GdsSkillItemGhost>(array);
        case T::AddBuff:
            return MakeItemData<GdsSkillItemDataAddBuff>(array);
        case T::Revive:
            return MakeItemData<GdsSkillItemDataRevive>(array);
        case T::ChangeManaDelta:
            return MakeItemData<GdsSkillItemDataChangeManaDelta>(array);
        case T::ChangeHpDelta:
            return MakeItemData<GdsSkillItemDataChangeHpDelta>(array);
        case T::NormalAttackAbsorbHp:
            return MakeItemData<GdsSkillItemDataNormalAttackAbsorbHp>(array);
        case T::ReflectSkillEffectItem:
            return MakeItemData<GdsSkillItemDataReflectSkill>(array);
        case T::CheckoutBuff:
            return MakeItemData<GdsSkillItemCheckoutBuff>(array);
        case T::SkillAttackAbsorbHp:
            return MakeItemData<GdsSkillItemDataSkillAttackAbsorbHp>(array);
        case T::Change:
            return MakeItemData<GdsSkillItemChange>(array);
        case T::Taunt:
            return MakeItemData<GdsSkillItemTaunt>(array);
        case T::ChangeMaxHealthLimit:
            return MakeItemData<GdsChangeMaxHealthLimit>(array);
        case T::AbsorbMana:
            return MakeItemData<GdsSkillItemDataAbsorbMana>(array);
        case T::ChangePawnStatus:
            return MakeItemData<GdsSkillItemChangePawnStatus>(array);
        case T::WillRevive:
            return MakeItemData<GdsSkillItemWillRevive>(array);
        case T::Jinx:
            return MakeItemData<GdsSkillItemJinx>(array);
        case T::TriggerTalent:
            return MakeItemData<GdsSkillItemTriggerTalent>(array);
        case T::Pierce:
            return MakeItemData<GdsSkillItemPierce>(array);
        case T::Wound:
            return MakeItemData<GdsSkillItemWound>(array);
        default:
            break;  // the numbers without a data kind, and those outside the enumeration
    }
    // Reached only through the default case. The message carries the whole array so that the
    // offending row can be found in the data.
    throw NotImplementedException("not implement type=" + base::EnumToString(type) + "," + array.dump());
}

GdsSkillItemDataChangeUnifiedAttr::GdsSkillItemDataChangeUnifiedAttr(const GdsJsonRow& array)
    : GdsSkillItemData(array, false) {
    const GdsJsonRow& p = Parameters(array);
    Operator = EnumOf<SkillEffectOperator>(ElementAt(p, 0));
    Attr = AttrOf(p, 1);
    ValueFormula = ElementText(p, 2);
    StackFormula = ElementText(p, 3);
    MaxValueFormula = ElementText(p, 4);
    // Only the number 1 sets the flag; 0, 2 or any other number leaves it false.
    IsResetLastEffect = ElementInt(p, 5) == 1;
    // The identity names the attribute, so an attribute text of an unknown kind cannot build the row.
    if (!Attr || !Attr->UnifiedKey)
        throw ArgumentException("unknown attribute text \"" + ElementText(p, 1) + "\" in " + array.dump(), "Attr");
    // The key joins type, operator and attribute: numbers 1 and 2 with attribute key x would give
    // 1-2-x. The formulas are not part of it, so two effects that differ only in amount share an
    // identity. The check above must stay first, because this line dereferences both Attr and its
    // optional key.
    UniqueKey =
        Decimal(static_cast<int32_t>(Type)) + "-" + Decimal(static_cast<int32_t>(Operator)) + "-" + *Attr->UnifiedKey;
}

GdsSkillItemDataAbsorbHp::GdsSkillItemDataAbsorbHp(const GdsJsonRow& array)
    : GdsSkillItemData(array, true),
      DamageFormula(ElementText(Parameters(array), 0)),
      HealFormula(ElementText(Parameters(array), 1)) {}

GdsSkillItemDataAbsorbMana::GdsSkillItemDataAbsorbMana(const GdsJsonRow& array)
    : GdsSkillItemData(array, true),
      DamageFormula(ElementText(Parameters(array), 0)),
      HealFormula(ElementText(Parameters(array), 1)) {}

GdsSkillItemDataNormalAttackAbsorbHp::GdsSkillItemDataNormalAttackAbsorbHp(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), HealFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataSkillAttackAbsorbHp::GdsSkillItemDataSkillAttackAbsorbHp(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), HealFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataHealHp::GdsSkillItemDataHealHp(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataReflectAttack::GdsSkillItemDataReflectAttack(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataCounterAttack::GdsSkillItemDataCounterAttack(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataChangeHpDelta::GdsSkillItemDataChangeHpDelta(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {}

// The key is the bare type number and the buff ids do not enter it, so all effects of this kind
// share one identity, whichever buffs they list.
GdsSkillItemDataAddBuff::GdsSkillItemDataAddBuff(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), BuffIds(ListOf<std::string>(ElementAt(Parameters(array), 0))) {}

// UniqueKeysOf extracts the parameters itself, so it is given the whole array. The effect's own
// UniqueKey stays the type number and does not depend on the keys it collects.
GdsSkillItemDataResistSkill::GdsSkillItemDataResistSkill(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ResistUniqueKeys(UniqueKeysOf(array)) {}

GdsSkillItemDataReflectSkill::GdsSkillItemDataReflectSkill(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ReflectUniqueKeys(UniqueKeysOf(array)) {}

// The second parameter is read as a JSON boolean, whereas the flags of the other kinds are numbers
// compared with 0 or 1.
GdsSkillItemDataClearBuff::GdsSkillItemDataClearBuff(const GdsJsonRow& array)
    : GdsSkillItemData(array, false),
      DispelType(EnumOf<BuffDispelType>(ElementAt(Parameters(array), 0))),
      IsUnDispellable(ElementAt(Parameters(array), 1).get<bool>()) {
    // The dispel type is part of the identity, so clearing two different dispel types gives two
    // keys; IsUnDispellable does not change the key.
    UniqueKey = Decimal(static_cast<int32_t>(Type)) + "-" + Decimal(static_cast<int32_t>(DispelType));
}

GdsSkillItemDataNormalAttack::GdsSkillItemDataNormalAttack(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {
    const GdsJsonRow& p = Parameters(array);
    // The second parameter may be absent, and the size test keeps it from being read then. Any
    // non-zero number sets the flag, so 2 counts as true here.
    IsElementRestrain = p.size() > 1 && ElementInt(p, 1) != 0;
}

// The minion id is stored without a lookup, so an unknown id does not fail here. Summons of
// different minions share one key.
GdsSkillItemDataSummon::GdsSkillItemDataSummon(const GdsJsonRow& array)
    : GdsSkillItemData(array, true),
      Count(ElementInt(Parameters(array), 0)),
      MinionId(ElementText(Parameters(array), 1)) {}

GdsSkillItemDataRevive::GdsSkillItemDataRevive(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), HpFormula(ElementText(Parameters(array), 0)) {}

// Reads the same parameter as GdsSkillItemDataRevive but has no key, so in a resist or reflect set
// it is represented by the empty entry.
GdsSkillItemWillRevive::GdsSkillItemWillRevive(const GdsJsonRow& array)
    : GdsSkillItemData(array, false), HpFormula(ElementText(Parameters(array), 0)) {}

GdsSkillItemDataChangeManaDelta::GdsSkillItemDataChangeManaDelta(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), ValueFormula(ElementText(Parameters(array), 0)) {
    const GdsJsonRow& p = Parameters(array);
    // Optional like the flag of GdsSkillItemDataNormalAttack, but stricter: only 1 sets it, so 2
    // leaves it false.
    IsStopManaGeneration = p.size() > 1 && ElementInt(p, 1) == 1;
}

GdsSkillItemStealManaChange::GdsSkillItemStealManaChange(const GdsJsonRow& array)
    : GdsSkillItemData(array, false), formulaValue(ElementText(Parameters(array), 0)) {}

GdsSkillItemStealHpChange::GdsSkillItemStealHpChange(const GdsJsonRow& array)
    : GdsSkillItemData(array, false), formulaValue(ElementText(Parameters(array), 0)) {}

// The lists sit at positions 0 and 1 here, while UniqueKeysOf reads its dispel and cover types
// from positions 1 and 2.
GdsSkillItemCheckoutBuff::GdsSkillItemCheckoutBuff(const GdsJsonRow& array)
    : GdsSkillItemData(array, false),
      DispelTypes(ListOf<int32_t>(ElementAt(Parameters(array), 0))),
      CoverTypes(ListOf<std::string>(ElementAt(Parameters(array), 1))) {}

GdsSkillItemChange::GdsSkillItemChange(const GdsJsonRow& array)
    : GdsSkillItemData(array, false),
      AttackFormula(ElementText(Parameters(array), 0)),
      manaReduceRate(ElementInt(Parameters(array), 1)) {
    // This key is the enumeration's text, not the decimal number that the other keyed kinds start
    // with, so a comparison against the type number would not match it.
    UniqueKey = base::EnumToString(Type);
}

// A null Attr is kept rather than rejected, unlike in GdsSkillItemDataChangeUnifiedAttr, so code
// that uses it must test it first. No key is built from the attribute.
GdsChangeMaxHealthLimit::GdsChangeMaxHealthLimit(const GdsJsonRow& array)
    : GdsSkillItemData(array, false),
      Attr(AttrOf(Parameters(array), 0)),
      ValueFormula(ElementText(Parameters(array), 1)) {}

// Reads five parameters by fixed position: three filter lists, the target state and the count. The
// fifth is passed on as raw JSON for ValueOrPercent to interpret.
GdsSkillItemChangePawnStatus::GdsSkillItemChangePawnStatus(const GdsJsonRow& array) : GdsSkillItemData(array, false) {
    const GdsJsonRow& p = Parameters(array);
    RequireElements = EnumListOf<ElementEnum>(ElementAt(p, 0));
    RequireTypes = EnumListOf<GdsEnumPawnType>(ElementAt(p, 1));
    FromState = EnumListOf<GdsEnumPawnStatus>(ElementAt(p, 2));
    ToState = EnumOf<GdsEnumPawnStatus>(ElementAt(p, 3));
    Count = std::make_shared<::ValueOrPercent>(ElementAt(p, 4));
}

// The formula comes first and the rate second; in GdsSkillItemPierce and GdsSkillItemWound the
// rate comes first.
GdsSkillItemJinx::GdsSkillItemJinx(const GdsJsonRow& array)
    : GdsSkillItemData(array, true),
      Formula(ElementText(Parameters(array), 0)),
      TriggerRate(ElementInt(Parameters(array), 1)) {}

GdsSkillItemTriggerTalent::GdsSkillItemTriggerTalent(const GdsJsonRow& array)
    : GdsSkillItemData(array, true), TalentSkillType(EnumOf<GdsTalentSkillType>(ElementAt(Parameters(array), 0))) {}

// Has the same parameter layout as GdsSkillItemWound, a rate and then a list of texts, but leaves
// the key empty where that kind uses its type number.
GdsSkillItemPierce::GdsSkillItemPierce(const GdsJsonRow& array)
    : GdsSkillItemData(array, false),
      TriggerRate(ElementInt(Parameters(array), 0)),
      PierceBuffType(ListOf<std::string>(ElementAt(Parameters(array), 1))) {}

GdsSkillItemWound::GdsSkillItemWound(const GdsJsonRow& array)
    : GdsSkillItemData(array, true),
      TriggerRate(ElementInt(Parameters(array), 0)),
      BuffIds(ListOf<std::string>(ElementAt(Parameters(array), 1))) {}
