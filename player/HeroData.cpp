/*
 * Turns a hero's growth state, worn equipment and talent text into derived stats, and answers
 * questions about its usage marks and special training. RefreshPower is the centre: it clears the
 * accumulators, adds equipment, enchantment, suit and talent bonuses, then sums them into totals
 * and maximum stats. Design tables name the attribute to raise by text, so those bonuses travel
 * through Item and SetItem rather than through direct field access. GrowStar feeds the design's
 * stat functions, so it has to be settled before RefreshPower runs. The talent text drives both
 * the bonuses and the talent power through one shared walk over its layers.
 */
#include "player/HeroData.h"

#include <array>
#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/Log.h"

namespace {

// The writable 32-bit fields of the indexer.
int32_t HeroData::*WritableField(std::string_view name) {
    // Built once, on the first call, and shared by Item and SetItem, so a name listed here is both
    // readable and writable. TalentPower, the summed AttackBonus, DefenceBonus and HealthBonus,
    // and the Max fields are absent and can't be reached by name.
    static const OrderedMap<std::string, int32_t HeroData::*> fields{
        {"attack", &HeroData::Attack},
        {"defence", &HeroData::Defence},
        {"health", &HeroData::Health},
        {"level", &HeroData::Level},
        {"exp", &HeroData::Exp},
        {"skill_level", &HeroData::SkillLevel},
        {"ascension_level", &HeroData::AscensionLevel},
        {"flag", &HeroData::Flag},
        {"eq_attack_bonus", &HeroData::EquipAttackBonus},
        {"eq_defence_bonus", &HeroData::EquipDefenceBonus},
        {"eq_health_bonus", &HeroData::EquipHealthBonus},
        {"eq_attack_boost", &HeroData::AttackBoost},
        {"eq_defence_boost", &HeroData::DefenceBoost},
        {"eq_health_boost", &HeroData::HealthBoost},
        {"talent_attack_bonus", &HeroData::TalentAttackBonus},
        {"talent_defence_bonus", &HeroData::TalentDefenceBonus},
        {"talent_health_bonus", &HeroData::TalentHealthBonus},
        {"yellow_hero_attack_bonus", &HeroData::YellowHeroAttackBonus},
        {"purple_hero_attack_bonus", &HeroData::PurpleHeroAttackBonus},
        {"red_hero_attack_bonus", &HeroData::RedHeroAttackBonus},
        {"blue_hero_attack_bonus", &HeroData::BlueHeroAttackBonus},
        {"green_hero_attack_bonus", &HeroData::GreenHeroAttackBonus},
        {"yellow_hero_defence_bonus", &HeroData::YellowHeroDefenceBonus},
        {"purple_hero_defence_bonus", &HeroData::PurpleHeroDefenceBonus},
        {"red_hero_defence_bonus", &HeroData::RedHeroDefenceBonus},
        {"blue_hero_defence_bonus", &HeroData::BlueHeroDefenceBonus},
        {"green_hero_defence_bonus", &HeroData::GreenHeroDefenceBonus},
    };
    auto it = fields.find(name);
    return it == fields.end() ? nullptr : it->second;
}

// Gives null for an unknown design, so indexer reads and RefreshPower can carry on where
// RequiredRecord would raise an error.
const GdsHero* FindHero(std::string_view baseId) { return OptionalRecord(GdsManager::IdHeroDictionary, baseId); }

// Adds value to the hero attribute an address names.
void AddToAttr(HeroData& hero, const std::shared_ptr<UnifiedAttr>& attr, int64_t value) {
    if (!attr) return;
    const std::string name = attr->AttrName.value_or("");
    // The sum is made in 64 bits and narrowed by SetItem. A name outside the writable table reads
    // 0 and its store is dropped, so such a bonus has no effect.
    hero.SetItem(name, base::WrapAdd(hero.Item(name), value));
}

// ceiling(base x (boost + 10000) / 10000 + bonus), the product in 32 bits, the rest in single precision.
int32_t MaxStat(int32_t base, int32_t boost, int32_t bonus) {
    // Boost is in ten-thousandths: base 1000, boost 1500 and bonus 20 give 1000 x 11500 =
    // 11500000, then 1150 + 20 = 1170. With no boost the product fits 32 bits up to a base of
    // 214748; beyond that it wraps.
    const int32_t product = base::WrapMul(base, base::WrapAdd(boost, int32_t{10000}));
    const float value = static_cast<float>(product) / 10000.0f + static_cast<float>(bonus);
    return base::ToInt32(std::ceil(value));
}

// Whether min <= value <= max over the item's two-value range.
bool InRange(const CostItem& item, int64_t value) {
    // A missing or incomplete range counts as not met, so the condition that uses it fails.
    if (!item.BetweenRequireValue || item.BetweenRequireValue->size() < 2) return false;
    return (*item.BetweenRequireValue)[0] <= value && value <= (*item.BetweenRequireValue)[1];
}

}  // namespace

HeroData::HeroData(std::string_view baseId) {
    BaseId = std::string(baseId);
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, baseId);
    // Every type but "0" starts fully grown. The level cap depends on the ascension level, so that
    // is set first.
    if (design.HeroType != "0") {
        AscensionLevel = design.GetMaxAscend();
        Level = GdsHero::Hero().GetMaxLevel(design.Star, AscensionLevel);
        SkillLevel = RequiredRecord(GdsManager::IdSkillDictionary, design.ActiveSkill).MaxLevel;
    } else {
        AscensionLevel = 1;
        Level = 1;
        SkillLevel = 1;
    }
    Flag = -1;
    // Heroes of five stars or more start locked, except those of type "2".
    IsLock = design.Star >= 5 && design.HeroType != "2";
    IsShow = true;
    // Must precede RefreshPower, which passes GrowStar to the design's attack, defence and health
    // functions.
    RefreshGrowStar(baseId);
    RefreshPower();
}

HeroData::HeroData(const HeroData* other) {
    if (!other) return;
    Id = other->Id;
    BaseId = other->BaseId;
    AscensionLevel = other->AscensionLevel;
    Level = other->Level;
    Exp = other->Exp;
    SkillLevel = other->SkillLevel;
    Flag = other->Flag;
    IsLock = other->IsLock;
    // GrowStar isn't taken from the other hero: it is still 0 here, so it is derived afresh from
    // the design star. The stats are then computed without equipment, whatever the source wears.
    RefreshGrowStar(BaseId);
    RefreshPower();
}

int64_t HeroData::Item(std::string_view attrName) const {
    const GdsHero* design = FindHero(BaseId);
    // Refreshed on every read, whatever the name, and set to null when the design is unknown. The
    // field is mutable so that this const method can do it.
    _gdsHero = design;
    if (attrName == "update_time") return UpdateTime;
    if (attrName == "element") return design ? static_cast<int64_t>(design->Element) : 0;
    if (attrName == "realm") return design ? static_cast<int64_t>(design->Realm) : 0;
    if (attrName == "star") return design ? design->Star : 0;
    int32_t HeroData::*field = WritableField(attrName);
    return field ? this->*field : 0;
}

void HeroData::SetItem(std::string_view attrName, int64_t value) {
    _gdsHero = FindHero(BaseId);
    if (attrName == "update_time") {
        UpdateTime = value;
        return;
    }
    // Only the low 32 bits are kept. "element", "realm" and "star" aren't in the table, so writing
    // them changes nothing.
    if (int32_t HeroData::*field = WritableField(attrName)) this->*field = static_cast<int32_t>(value);
}

bool HeroData::Equals(const HeroData* other) const { return Id == (other ? other->Id : std::string()); }

const std::string& HeroData::Talent() {
    if (!_talent.empty()) return _talent;
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, BaseId);
    const GdsTalentTree* tree =
        design.TalentTree ? OptionalRecord(GdsManager::IdTalentTreeDictionary, *design.TalentTree) : nullptr;
    // One digit per layer, so a four-layer tree gives "2222"; without a tree the text is a single
    // "2". The default is stored in the serialised field, so a mere read can change what is
    // written out as "talent". Later calls return it unchanged even if BaseId has changed since.
    _talent = tree ? std::string(tree->Tree.size(), '2') : std::string("2");
    return _talent;
}

bool HeroData::TalentAvailable() const {
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, BaseId);
    // Talents count only at the design's highest ascension, and only for a design that names a
    // tree.
    return design.TalentTree && !design.TalentTree->empty() && AscensionLevel == design.GetMaxAscend();
}

int32_t HeroData::GetTalentLevel(std::string_view talent) {
    // Stops at the first unset layer, so digits after a gap don't count. A non-digit met before
    // that point raises GetTalent's FormatException.
    for (size_t layer = 0; layer < talent.size(); ++layer)
        if (GetTalent(talent, static_cast<int32_t>(layer)) == HeroTalentItemSettingEnum::NotSet)
            return static_cast<int32_t>(layer);
    return static_cast<int32_t>(talent.size());
}

HeroTalentItemSettingEnum HeroData::GetTalent(std::string_view talent, int32_t layer) {
    if (layer < 0 || static_cast<size_t>(layer) >= talent.size()) throw IndexOutOfRangeException();
    const char c = talent[static_cast<size_t>(layer)];
    // Checked before the subtraction so that only 0 to 9 reach the enum. The digit isn't matched
    // against the named states; ForEachChosenTalentPoint checks it against the points of the
    // layer.
    if (c < '0' || c > '9') throw FormatException();
    return static_cast<HeroTalentItemSettingEnum>(c - '0');
}

void HeroData::SetGveUsed(const std::string& gveType, bool used) {
    if (!_gveUsed) _gveUsed.emplace();
    (*_gveUsed)[gveType] = used;
}

bool HeroData::GetGveUsed(const std::string& gveType) {
    // Reading creates the map and the missing entry, so this getter alters serialised state and
    // can't be const.
    if (!_gveUsed) _gveUsed.emplace();
    auto it = _gveUsed->find(gveType);
    if (it != _gveUsed->end()) return it->second;
    (*_gveUsed)[gveType] = false;
    return false;
}

void HeroData::SetActiveUsed(GdsEnumHeroUsedType heroUsedType, int64_t clearTime) {
    if (!_activeUsed) _activeUsed.emplace();
    (*_activeUsed)[heroUsedType] = clearTime;
}

bool HeroData::GetActiveUsed(GdsEnumHeroUsedType heroUsedType) const {
    if (!_activeUsed) return false;
    auto it = _activeUsed->find(heroUsedType);
    // A stored time of 0 or less reads as not used, so SetActiveUsed with 0 clears a mark without
    // removing the entry.
    return it != _activeUsed->end() && it->second > 0;
}

bool HeroData::GetGvgActiveUsed(int64_t startTime, int64_t endTime) const {
    if (!_activeUsed) return false;
    auto it = _activeUsed->find(GdsEnumHeroUsedType::AllianceWarAttack);
    // The start belongs to the window and the end doesn't: for 100 to 200, a use at 100 counts and
    // one at 200 doesn't. Adjoining windows therefore never share a use.
    return it != _activeUsed->end() && startTime <= it->second && it->second < endTime;
}

namespace {

// Picks one of five per-element fields by the design's element number, shifted by one because
// element 0 means no bonus. Element 3 reads the third entry, the red one.
int32_t ElementBonus(const HeroData& hero, const std::array<int32_t HeroData::*, 5>& byElement) {
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, hero.BaseId);
    const auto element = static_cast<int32_t>(design.Element);
    if (element == 0) return 0;
    if (element < 1 || element > 5)
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "element");
    return hero.*byElement[static_cast<size_t>(element - 1)];
}

}  // namespace

int32_t HeroData::GetElementExtraBaseAttackBonus() const {
    // The order of this list is the mapping from element number to field; swapping entries would
    // give heroes another colour's bonus. The defence list below follows the same order.
    return ElementBonus(
        *this, {&HeroData::YellowHeroAttackBonus, &HeroData::PurpleHeroAttackBonus, &HeroData::RedHeroAttackBonus,
                &HeroData::BlueHeroAttackBonus, &HeroData::GreenHeroAttackBonus});
}

int32_t HeroData::GetElementExtraBaseDefenceBonus() const {
    return ElementBonus(
        *this, {&HeroData::YellowHeroDefenceBonus, &HeroData::PurpleHeroDefenceBonus, &HeroData::RedHeroDefenceBonus,
                &HeroData::BlueHeroDefenceBonus, &HeroData::GreenHeroDefenceBonus});
}

void HeroData::RefreshGrowStar(std::string_view baseId) {
    // A value already present, such as one from the server, is kept.
    if (GrowStar != 0) return;
    const int32_t star = RequiredRecord(GdsManager::IdHeroDictionary, baseId).Star;
    // Three stars give 30. A star outside 1 to 5 leaves 0, which still counts as unset on the next
    // call.
    GrowStar = star >= 1 && star <= 5 ? star * 10 : 0;
}

void HeroData::RefreshPower(const WornEquipments* equipmentInfos) {
    const GdsHero* design = FindHero(BaseId);
    // With an unknown design the previous stats stay as they were, rather than being zeroed.
    if (!design) return;
    _gdsHero = design;
    Attack = design->GetAttack(AscensionLevel, Level, GrowStar);
    Defence = design->GetDefence(AscensionLevel, Level, GrowStar);
    Health = design->GetHealth(AscensionLevel, Level, GrowStar);
    // Everything below adds to these fields, so they have to start from 0 or a second refresh
    // would count each bonus twice. TalentPower is included because RefreshTalentAttr accumulates
    // into it.
    for (int32_t HeroData::*field : {&HeroData::EquipAttackBonus,       &HeroData::EquipDefenceBonus,
                                     &HeroData::EquipHealthBonus,       &HeroData::AttackBoost,
                                     &HeroData::DefenceBoost,           &HeroData::HealthBoost,
                                     &HeroData::TalentAttackBonus,      &HeroData::TalentDefenceBonus,
                                     &HeroData::TalentHealthBonus,      &HeroData::TalentPower,
                                     &HeroData::YellowHeroAttackBonus,  &HeroData::PurpleHeroAttackBonus,
                                     &HeroData::RedHeroAttackBonus,     &HeroData::BlueHeroAttackBonus,
                                     &HeroData::GreenHeroAttackBonus,   &HeroData::YellowHeroDefenceBonus,
                                     &HeroData::PurpleHeroDefenceBonus, &HeroData::RedHeroDefenceBonus,
                                     &HeroData::BlueHeroDefenceBonus,   &HeroData::GreenHeroDefenceBonus})
        this->*field = 0;

    // Without a map the equipment bonuses stay at the 0 just set, although EquipmentInfos keeps
    // its old pieces. A caller that wants equipment counted has to pass the map each time.
    if (equipmentInfos) {
        EquipmentInfos.clear();
        OrderedMap<std::string, int32_t> suitCounts;  // suit id -> pieces, in the order first met
        for (const auto& [part, piece] : *equipmentInfos) {
            // Null entries are kept in the list too, so readers of EquipmentInfos must check each
            // pointer.
            EquipmentInfos.push_back(piece);
            if (!piece) continue;
            const GdsEquipment& equipment = piece->Gds();
            // The design says which attribute to raise; the amount is what the piece holds under
            // the same name. The piece's own RefreshAttrs must therefore have run beforehand, or
            // it contributes stale or zero values.
            for (const auto& attr : equipment.EquipAttr)
                if (attr && attr->Attr) AddToAttr(*this, attr->Attr, piece->Item(attr->Attr->AttrName.value_or("")));
            if (piece->Enchants)
                for (const auto& [slot, enchant] : *piece->Enchants) {
                    const GdsEquipmentBuff& buff =
                        RequiredRecord(GdsManager::IdEquipmentBuffDictionary, enchant.TypeId);
                    AddToAttr(*this, buff.EquipmentBuffAttr,
                              GdsEquipmentSetting::GetEquipmentBuffValue(enchant.TypeId, enchant.Percentage));
                }
            const std::string& suitId = equipment.GetSuitId();
            if (!suitId.empty()) suitCounts[suitId] = base::WrapAdd(suitCounts[suitId], int32_t{1});
        }
        for (const auto& [suitId, count] : suitCounts) {
            const GdsEquipmentSuit& suit = RequiredRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
            // Every threshold reached applies, not just the highest: four pieces of a suit with
            // effects at two and four earn both.
            for (const auto& [threshold, effect] : suit.PartsEffectDict) {
                if (count < threshold || !effect) continue;
                for (const std::string& buffId : effect->PartsEffectList) {
                    const GdsEquipmentBuff& buff = RequiredRecord(GdsManager::IdEquipmentBuffDictionary, buffId);
                    AddToAttr(*this, buff.EquipmentBuffAttr, GdsEquipmentSetting::GetEquipmentBuffValue(buffId, 0));
                }
            }
        }
    }

    // Has to run before the sums below, since talent points can raise any of the named fields, the
    // element bonuses included.
    RefreshTalentAttr();
    AttackBonus = base::WrapAdd(base::WrapAdd(EquipAttackBonus, TalentAttackBonus), GetElementExtraBaseAttackBonus());
    DefenceBonus =
        base::WrapAdd(base::WrapAdd(EquipDefenceBonus, TalentDefenceBonus), GetElementExtraBaseDefenceBonus());
    // Health has no element part, unlike attack and defence.
    HealthBonus = base::WrapAdd(TalentHealthBonus, EquipHealthBonus);

    // The maximum stats assume full ascension and level but keep the present GrowStar, boosts and
    // bonuses, so they change with equipment and talents and need the totals above.
    const int32_t maxAscension = design->GetMaxAscend();
    const int32_t maxLevel = GdsHero::Hero().GetMaxLevel(design->Star, maxAscension);
    MaxAttack = MaxStat(design->GetAttack(maxAscension, maxLevel, GrowStar), AttackBoost, AttackBonus);
    MaxDefence = MaxStat(design->GetDefence(maxAscension, maxLevel, GrowStar), DefenceBoost, DefenceBonus);
    MaxHealth = MaxStat(design->GetHealth(maxAscension, maxLevel, GrowStar), HealthBoost, HealthBonus);
}

template <class F>
void HeroData::ForEachChosenTalentPoint(F&& visit) {
    // Goes through Talent(), so an empty text is filled with its default before the walk starts.
    const int32_t talentLevel = TalentLevel();
    if (talentLevel == 0) return;
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, BaseId);
    // A design without a tree still has the default text "2", which counts as one layer, so the
    // walk ends here instead of looking up a tree.
    if (!design.TalentTree) return;
    const GdsTalentTree& tree = RequiredRecord(GdsManager::IdTalentTreeDictionary, *design.TalentTree);
    for (int32_t layer = 0; layer < talentLevel; ++layer) {
        const HeroTalentItemSettingEnum state = GetTalent(layer);
        if (state == HeroTalentItemSettingEnum::NotSet) break;
        // A server text can name a layer the tree lacks or a point its layer lacks: that layer adds nothing.
        const auto index = static_cast<size_t>(state);
        const auto* level = static_cast<size_t>(layer) < tree.Tree.size() ? tree.Tree[static_cast<size_t>(layer)].get()
                                                                          : nullptr;
        if (!level || index >= level->TalentPoints.size()) {
            engine::Log::Error("hero " + Id + ": talent layer " + std::to_string(layer) + " names no point " +
                               std::to_string(index) + " of tree " + tree.Id);
            // Only this layer is skipped; later layers still count. A point id that the tree does
            // list but the talent point table lacks is an error instead.
            continue;
        }
        visit(RequiredRecord(GdsManager::IdTalentPointDictionary, level->TalentPoints[index]));
    }
}

void HeroData::RefreshTalentAttr() {
    // Below full ascension neither the bonuses nor TalentPower are added, whatever the talent text
    // says.
    if (!TalentAvailable()) return;
    ForEachChosenTalentPoint([this](const GdsTalentPoint& point) {
        for (const auto& attr : point.ExtraAttr)
            if (attr) AddToAttr(*this, attr->Attr, attr->Num);
        TalentPower = base::WrapAdd(TalentPower, point.ExtraPower);
    });
}

void HeroData::RefreshTalentPower() {
    // Summed locally and then assigned, so repeated calls give the same result with no clearing
    // beforehand. Unlike RefreshTalentAttr, this doesn't ask TalentAvailable.
    int32_t power = 0;
    ForEachChosenTalentPoint([&power](const GdsTalentPoint& point) { power = base::WrapAdd(power, point.ExtraPower); });
    TalentPower = power;
}

bool HeroData::CanSpTrain(int32_t playerLevel, const std::vector<std::string>& growStarList, int64_t time) const {
    const GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, BaseId);
    if (design.IsSpHero || design.SpTrainHeroId.empty()) return false;
    const GdsSpTrainHero* train = OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design.SpTrainHeroId);
    if (!train) return false;
    // Player level and time are hard gates that end the check at once. Other item ids in the
    // unlock cost are ignored here.
    if (train->UnlockCost)
        for (const auto& item : train->UnlockCost->Items) {
            if (!item) continue;
            if (item->Id == "b-p-level" && !InRange(*item, playerLevel)) return false;
            if (item->Id == "b-be-time" && !InRange(*item, time)) return false;
        }
    // Starts as a refusal: the hero's GrowStar must appear in the list as plain decimal text, so
    // 50 matches "50". An empty list always refuses.
    bool answer = false;
    for (const std::string& text : growStarList)
        if (text == std::to_string(GrowStar)) answer = true;
    // These conditions can only withdraw a yes, never grant one.
    if (train->TrainCondition)
        for (const auto& item : train->TrainCondition->Items) {
            if (!item) continue;
            const std::string_view id = item->Id;
            // Keeps what follows the last dash, or the whole id when there is none. The tail is
            // compared in full, so an id ending in "-skill_level" isn't mistaken for "level".
            const std::string_view tail = id.substr(id.rfind('-') == std::string_view::npos ? 0 : id.rfind('-') + 1);
            if (tail == "level" && !InRange(*item, Level)) answer = false;
            if (tail == "ascension_level" && !InRange(*item, AscensionLevel)) answer = false;
            if (tail == "skill_level" && !InRange(*item, SkillLevel)) answer = false;
        }
    return answer;
}
