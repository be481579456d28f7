/*
 * Builds an equipment piece from ids, another piece or server info, and derives its attributes,
 * suit, power and costs from its design, level and enchants. Nearly everything goes through Gds,
 * which finds the design by BaseId, so BaseId has to be set first. The six attribute fields follow
 * the level only when RefreshAttrs runs, and the suit set only when Init runs.
 */
#include "player/EquipmentData.h"

#include "base/Exceptions.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"

namespace {

const GdsEquipmentSetting& Setting() {
    const auto* setting = GdsManager::GdsEquipmentSetting();
    if (!setting) throw InvalidOperationException("record 0 of EquipmentSetting is nil");
    return *setting;
}

// Item and SetItem share this mapping, so a name added here becomes both readable and writable.
// The star is left out because it belongs to the design and cannot be set on a piece.
int32_t EquipmentData::*AttrField(std::string_view name) {
    if (name == "eq_attack_bonus") return &EquipmentData::AttackBonus;
    if (name == "eq_defence_bonus") return &EquipmentData::DefenceBonus;
    if (name == "eq_health_bonus") return &EquipmentData::HealthBonus;
    if (name == "eq_attack_boost") return &EquipmentData::AttackBoost;
    if (name == "eq_defence_boost") return &EquipmentData::DefenceBoost;
    if (name == "eq_health_boost") return &EquipmentData::HealthBoost;
    if (name == "level") return &EquipmentData::Level;
    return nullptr;
}

}  // namespace

EquipmentData::EquipmentData(std::string id, std::string baseId) {
    Id = std::move(id);
    BaseId = std::move(baseId);
    Level = 1;
    Flag = -1;
    RefreshAttrs();
}

EquipmentData::EquipmentData(std::string baseId) {
    BaseId = std::move(baseId);
    // The highest level depends on the design's star, so BaseId is assigned before this line, and
    // the level before RefreshAttrs reads it.
    Level = Setting().GetEquipmentMaxLevel(Gds().Star);
    Flag = -1;
    RefreshAttrs();
}

EquipmentData::EquipmentData(const EquipmentData* other) {
    // A null source leaves the fields at their defaults and skips RefreshAttrs, which needs a
    // design.
    if (!other) return;
    Id = other->Id;
    BaseId = other->BaseId;
    HeroId = other->HeroId;
    Level = other->Level;
    LevelUpFailTimes = other->LevelUpFailTimes;
    EvolveNum = other->EvolveNum;
    IsPre = other->IsPre;
    Enchants = other->Enchants;
    LockStatus = other->LockStatus;
    Flag = other->Flag;
    // The attributes are worked out again from design and level, not copied. The suit set is not
    // carried over either, so a copy needs its own Init.
    RefreshAttrs();
}

EquipmentData::EquipmentData(const EquipmentInfo& equipmentInfo, const HeroInfo& heroInfo)
    : EquipmentData(equipmentInfo, heroInfo.Id) {}

// The wearer is the enemy's hero if it has one, otherwise its monster, otherwise an empty id.
EquipmentData::EquipmentData(const EquipmentInfo& equipmentInfo, const EnemyInfo& enemyInfo)
    : EquipmentData(equipmentInfo, enemyInfo.HeroInfo()      ? enemyInfo.HeroInfo()->Id
                                   : enemyInfo.MonsterInfo() ? enemyInfo.MonsterInfo()->OnlyId()
                                                             : std::string()) {}

EquipmentData::EquipmentData(const EquipmentInfo& equipmentInfo, std::string heroId) {
    // Comes before the loop below, which pairs Enchants[i] with EnchantKeys[i] and checks no
    // bounds itself.
    equipmentInfo.CheckEnchantKeys();
    Id = equipmentInfo.Id;
    BaseId = equipmentInfo.BaseId;
    Level = equipmentInfo.Level;
    HeroId = std::move(heroId);
    // Makes the map present even when the info lists no enchants. If a key repeats, the later
    // enchant replaces the earlier one.
    Enchants.emplace();
    for (size_t i = 0; i < equipmentInfo.Enchants.size(); ++i)
        Enchants->insert_or_assign(equipmentInfo.EnchantKeys[i], equipmentInfo.Enchants[i]);
}

const GdsEquipment& EquipmentData::Gds() const {
    // The design is looked up once and the pointer kept. Nothing here resets it when BaseId
    // changes, so BaseId must be final before the first call.
    if (!gds_) gds_ = &RequiredRecord(GdsManager::IdEquipmentDictionary, BaseId);
    return *gds_;
}

int64_t EquipmentData::Item(std::string_view attrName) const {
    if (attrName == "update_time") return UpdateTime;
    if (attrName == "star") return Gds().Star;
    int32_t EquipmentData::*field = AttrField(attrName);
    return field ? this->*field : 0;
}

void EquipmentData::SetItem(std::string_view attrName, int64_t value) {
    if (attrName == "update_time") {
        UpdateTime = value;
        return;
    }
    // Names outside AttrField, "star" among them, are ignored. Setting "level" does not refresh
    // the attributes.
    if (int32_t EquipmentData::*field = AttrField(attrName)) this->*field = static_cast<int32_t>(value);
}

void EquipmentData::RefreshAttrs() {
    // Cleared first because the loop only assigns what the design lists; otherwise an attribute it
    // lacks would keep its old value.
    AttackBonus = DefenceBonus = HealthBonus = AttackBoost = DefenceBoost = HealthBoost = 0;
    for (const auto& attr : Gds().EquipAttr) {
        if (!attr || !attr->Attr) continue;
        const auto& values = attr->AscentAttrPreferValue;
        // The level is the index itself: three values serve levels 0 to 2, and level 3 throws.
        if (Level < 0 || static_cast<size_t>(Level) >= values.size())
            throw ArgumentOutOfRangeException("the piece's level is beyond its attribute values", "index");
        SetItem(attr->Attr->AttrName.value_or(""), values[static_cast<size_t>(Level)]);
    }
}

void EquipmentData::Init(const std::vector<std::shared_ptr<EquipmentData>>& allPieces) {
    // Cleared before the early return, so a piece that has been taken off ends up with no suit.
    SuitEquipmentInfos.clear();
    const std::string& suitId = Gds().GetSuitId();
    if (!IsWear() || suitId.empty()) return;
    SuitEquipmentInfos.insert(BaseId);
    // Adds the other pieces of the same suit on the same hero. The set holds design ids, so two
    // worn pieces of one design count once.
    for (const auto& other : allPieces)
        if (other && other->Id != Id && other->HeroId == HeroId && other->Gds().GetSuitId() == suitId)
            SuitEquipmentInfos.insert(other->BaseId);
}

int32_t EquipmentData::PowerAt(int32_t level) const {
    // A piece without an enchant map is rated like one with an empty map.
    if (!Enchants) return Setting().GetEquipmentPower(level, OrderedMap<int32_t, EquipmentBuffData>{}, Gds().Star);
    return Setting().GetEquipmentPower(level, *Enchants, Gds().Star);
}

int32_t EquipmentData::GetEquipmentPower() {
    // Level 5 with two enchants and star 3 gives "-5-2-3"; the stored power is reused as long as
    // this key stays the same.
    const std::string key =
        "-" + std::to_string(Level) + "-" + std::to_string(EnchantCount()) + "-" + std::to_string(Gds().Star);
    if (key == powerKey_) return power_;
    power_ = PowerAt(Level);
    powerKey_ = key;
    return power_;
}

int32_t EquipmentData::GetEquipmentNextPower() {
    // Enhancing is considered first and looks one level ahead: at level 5 it rates level 6.
    // Evolving keeps the level, and a piece that can do neither answers its present power.
    if (CanEnhance()) return PowerAt(Level + 1);
    if (CanEvolve()) return PowerAt(Level);
    return GetEquipmentPower();
}

bool EquipmentData::IsMaxLevel() const { return Level >= Setting().GetEquipmentMaxLevel(Gds().Star); }

bool EquipmentData::CanEvolve() const { return Gds().CheckEquipmentNeedEvolve(EvolveNum, Level); }

std::shared_ptr<Cost> EquipmentData::GetEnhanceCost() const { return Setting().GetEnhanceCost(Gds().Star, Level); }

std::shared_ptr<Cost> EquipmentData::GetEvolveCost() const { return Gds().GetEvolveCost(EvolveNum); }

std::shared_ptr<Cost> EquipmentData::GetRefiningTypeCost(int32_t keptCount, const std::string& star) const {
    // The cost depends on how many enchants are rerolled: star "5" with four enchants, one of them
    // kept, looks up "5_3". A combination without an entry throws.
    const std::string key = star + "_" + std::to_string(static_cast<int64_t>(EnchantCount()) - keptCount);
    const auto& costs = Setting().RefreshEnchantTypeCost;
    auto it = costs.find(key);
    if (it == costs.end()) throw KeyNotFoundException("The given key '" + key + "' was not present in the dictionary.");
    return it->second;
}

std::shared_ptr<Yield> EquipmentData::GetDecomposeYield() const { return Gds().GetDecomposeYield(EvolveNum, Level); }

std::shared_ptr<Cost> EquipmentData::GetEquipmentUnWearCost() const {
    return Setting().GetEquipmentUnWearCost(Gds().Star);
}

PowerEquipment EquipmentData::ToPowerEquipment() const {
    PowerEquipment power;
    power.HeroId = HeroId;
    power.Id = Id;
    power.BaseId = BaseId;
    power.Level = Level;
    // Enchants go over as slot and value pairs in map order; without a map the list stays empty.
    if (Enchants)
        for (const auto& [slot, enchant] : *Enchants) power.Enchants.emplace_back(slot, enchant);
    return power;
}
