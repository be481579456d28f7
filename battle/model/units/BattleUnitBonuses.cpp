// What a unit brings from outside the battle: its troop's attribute boosts, the extra base attack and defence of
// its element, its equipment with enchants and suits, and its talents. Everything but the troop boosts is added
// through the attribute indexer, so it lands in the members that skills and buffs change.

#include <array>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/OrderedMap.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsMonster.h"
#include "gamedata/units/GdsTalent.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/EquipmentInfo.h"
#include "net/records/TroopInfo.h"

namespace {

// The view points into the attribute's own string and copies nothing, so it must not outlive that
// record. A missing attribute and a missing name both come out as an empty view.
std::string_view AttrNameOf(const std::shared_ptr<UnifiedAttr>& attr) {
    return attr && attr->AttrName ? std::string_view(*attr->AttrName) : std::string_view();
}

// The number of leading talent digits before the first 2 (not set), or the code's length.
size_t TalentDepth(std::string_view code) {
    // "1021" gives 2, "101" gives 3 and "2111" gives 0; digits after the first 2 are not looked
    // at.
    size_t depth = 0;
    while (depth < code.size() && code[depth] != '2') ++depth;
    return depth;
}

}  // namespace

void BattleUnit::InitTroopBoosts(const ::TroopInfo& troopInfo) {
    // An empty snapshot carries no troop record and so no boosts.
    if (troopInfo.BaseId.empty()) return;
    const GdsTroop& troop = RequiredRecord(GdsManager::IdTroopDictionary, troopInfo.BaseId);
    const GdsTroopAttributes& attributes = RequiredRecord(GdsManager::IdTroopAttributesDictionary, troop.Attributes);
    // The table is filled in a local map and put in place only at the end, so a duplicate key that
    // throws halfway leaves the unit's earlier boosts untouched.
    auto boosts = std::make_shared<OrderedMap<GdsEnumTroopAttr, double>>();
    for (const auto& item : attributes.Attr) {
        if (!item) continue;
        // Two items for the same attribute are an error in the data: they are neither summed nor
        // allowed to overwrite each other.
        if (!boosts->emplace(item->GdsEnumTroopAttr, item->GetBonusByDouble(troopInfo.Level)).second)
            throw ArgumentException("An item with the same key has already been added. Key: " +
                                    base::EnumToString(item->GdsEnumTroopAttr));
    }
    _troopBoostDic = std::move(boosts);
}

// The result is 0.0 both before a table is set and for an attribute the troop does not list, so a
// caller cannot tell the two apart.
double BattleUnit::GetTroopAttributeBoost(GdsEnumTroopAttr attr) const {
    const double* boost = _troopBoostDic ? _troopBoostDic->get(attr) : nullptr;
    return boost ? *boost : 0.0;
}

namespace {

// The value for the unit's element among the five colour values; 0 for no element.
int64_t ForElement(ElementEnum element, const std::array<int64_t, 5>& byColour) {
    if (element == ElementEnum::None) return 0;
    // The position is the distance from Yellow: Yellow reads entry 0 and the element numbered one
    // higher reads entry 1. Distances outside 0 to 4 throw.
    const auto index = static_cast<int32_t>(element) - static_cast<int32_t>(ElementEnum::Yellow);
    if (index < 0 || index >= static_cast<int32_t>(byColour.size()))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "Element");
    return byColour[static_cast<size_t>(index)];
}

}  // namespace

// The order of this list must follow the numbering of the element enum, because ForElement picks
// by position. Swapping two entries would hand a unit another colour's bonus without any error.
int64_t BattleUnit::GetElementExtraBaseAttackBonus() const {
    return ForElement(Element(), {YellowHeroAttackBonus, PurpleHeroAttackBonus, RedHeroAttackBonus, BlueHeroAttackBonus,
                                  GreenHeroAttackBonus});
}

int64_t BattleUnit::GetElementExtraBaseDefenceBonus() const {
    return ForElement(Element(), {YellowHeroDefenceBonus, PurpleHeroDefenceBonus, RedHeroDefenceBonus,
                                  BlueHeroDefenceBonus, GreenHeroDefenceBonus});
}

// Nothing here checks for repeats: the same id given twice adds its value twice and lists its
// skill effects twice.
void BattleUnit::AddEquipmentBuff(std::string_view buffId, int32_t percentage) {
    const GdsEquipmentBuff& buff = RequiredRecord(GdsManager::IdEquipmentBuffDictionary, buffId);
    AddAttribute(AttrNameOf(buff.EquipmentBuffAttr), GdsEquipmentSetting::GetEquipmentBuffValue(buffId, percentage));
    if (!buff.RelatedSkillEffects.empty()) EquipmentSkillList.push_back(buff.RelatedSkillEffects);
}

// Values are added on top of what the unit already has, so a second call with the same pieces
// would count them again. A null list changes nothing.
void BattleUnit::InitEquipmentData(const std::vector<::EquipmentInfo>* equipmentInfos) {
    if (!equipmentInfos) return;
    // Pieces worn per suit, in order of first appearance.
    OrderedMap<std::string, int32_t> suits;
    for (const ::EquipmentInfo& info : *equipmentInfos) {
        const GdsEquipment& equipment = RequiredRecord(GdsManager::IdEquipmentDictionary, info.BaseId);
        for (const auto& attr : equipment.EquipAttr) {
            if (!attr) continue;
            const std::vector<int32_t>& values = attr->AscentAttrPreferValue;
            // Level is a zero-based index into the values: with three values, levels 0 to 2 are
            // valid and 3 throws. Attributes added before the throw stay on the unit.
            if (info.Level < 0 || static_cast<size_t>(info.Level) >= values.size())
                throw ArgumentOutOfRangeException(
                    "Index was out of range. Must be non-negative and less than the "
                    "size of the collection.",
                    "index");
            AddAttribute(AttrNameOf(attr->Attr), values[static_cast<size_t>(info.Level)]);
        }
        for (const EquipmentBuffData& enchant : info.Enchants) AddEquipmentBuff(enchant.TypeId, enchant.Percentage);
        // Suits are only counted here, since the number of pieces worn is not known until the
        // whole list has been read.
        if (!equipment.EquipmentSuitId.empty()) ++suits[equipment.EquipmentSuitId];
    }
    // Every threshold reached counts.
    for (const auto& [suitId, count] : suits) {
        const GdsEquipmentSuit& suit = RequiredRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
        for (const auto& [pieces, effect] : suit.PartsEffectDict) {
            // With thresholds at 2 and 4 pieces, three worn pieces give the first effect only, and
            // four give both.
            if (count < pieces || !effect) continue;
            // A suit effect has no percentage of its own, unlike an enchant, so 0 goes into the
            // value lookup.
            for (const std::string& buffId : effect->PartsEffectList) AddEquipmentBuff(buffId, 0);
        }
    }
}

void BattleUnit::InitTalentData(const std::string& talent) {
    // The code is stored before the early returns, so Talent holds it even when no talent is
    // applied.
    Talent = talent;
    if (Talent.empty()) return;
    const size_t depth = TalentDepth(Talent);
    if (depth == 0) return;
    // The fighter record's tree: the hero record for a hero unit, the monster record otherwise.
    const std::optional<std::string>& treeId = IsHero ? RequiredRecord(GdsManager::IdHeroDictionary, Id).TalentTree
                                                      : RequiredRecord(GdsManager::IdMonsterDictionary, Id).TalentTree;
    const GdsTalentTree& tree = RequiredRecord(GdsManager::IdTalentTreeDictionary, treeId.value_or(std::string()));
    std::optional<std::string> extraSkill;
    for (size_t level = 0; level < depth; ++level) {
        // The view covers a single character, so each digit is read as its own choice and not as
        // part of a longer number.
        const int32_t choice = base::ParseInt32(std::string_view(&Talent[level], 1));
        if (choice == 2) break;
        if (level >= tree.Tree.size() || !tree.Tree[level])
            throw ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size "
                "of the collection.",
                "index");
        const std::vector<std::string>& points = tree.Tree[level]->TalentPoints;
        // A 0 takes the level's first point and any other digit reaching this line takes the
        // second. The code "01" therefore takes entry 0 at level 0 and entry 1 at level 1.
        const size_t entry = choice != 0 ? 1 : 0;
        if (entry >= points.size())
            throw ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than the size "
                "of the collection.",
                "index");
        const GdsTalentPoint& point = RequiredRecord(GdsManager::IdTalentPointDictionary, points[entry]);
        // A deeper level's skill replaces a shallower one's.
        if (!point.ExtraSkill.empty()) extraSkill = point.ExtraSkill;
        // Attributes add up over all the levels walked, while only one extra skill survives the
        // loop.
        for (const auto& attr : point.ExtraAttr)
            if (attr) AddAttribute(AttrNameOf(attr->Attr), attr->Num);
    }
    // Pushing after the loop keeps it to one talent skill per call, the one from the deepest level
    // that names any.
    if (extraSkill) TalentSkillList.push_back(*extraSkill);
}
