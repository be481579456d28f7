#pragma once
// One equipment piece the player owns, as the server stores it (also every pushed or rewarded piece).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "foundation/BaseModelObject.h"
#include "foundation/game/CommonUtils.h"
#include "net/records/EquipmentInfo.h"
#include "player/records/RecordMaps.h"

class Cost;
class EnemyInfo;
class GdsEquipment;
class HeroInfo;
class Yield;
class YieldResult;

class EquipmentData : public BaseModelObject {
public:
    using EquipmentBuffData = ::EquipmentBuffData;

    std::string BaseId;                           // "base_id": the GdsEquipment id
    std::string HeroId;                           // "hero_id": the wearer; empty when in the bag
    int32_t Level = 0;                            // "level"
    int32_t LevelUpFailTimes = 0;                 // "level_up_fail_times"
    int32_t EvolveNum = 0;                        // "evolve_num"
    OptMap<int32_t, EquipmentBuffData> Enchants;  // "enchants": slot -> enchantment
    bool LockStatus = false;                      // "lock"
    bool IsPre = false;                           // "is_pre"
    int32_t Flag = 0;                             // "flag"
    int32_t CountervailRate = 0;                  // "countervail_rate"

    // The piece's attributes at its level, computed by RefreshAttrs; never serialised.
    int32_t AttackBonus = 0, DefenceBonus = 0, HealthBonus = 0;
    int32_t AttackBoost = 0, DefenceBoost = 0, HealthBoost = 0;
    // The design ids of the pieces of this piece's suit that its wearer has on, this one included.
    std::unordered_set<std::string> SuitEquipmentInfos;

    EquipmentData() = default;
    // A newly gained piece: level 1, unseen, in the bag.
    EquipmentData(std::string id, std::string baseId);
    // A preview piece without id at the maximum level of its star.
    explicit EquipmentData(std::string baseId);
    // A copy sharing the enchantment map; null leaves an empty record.
    explicit EquipmentData(const EquipmentData* other);
    // A piece of another player's hero or of an enemy, from the server's snapshot: id, design id, level and
    // the enchantments of its parallel slot and enchant lists (of different lengths: an ArgumentException).
    // The wearer is the hero's id; for an enemy its hero's id or, without a hero, its monster's OnlyId.
    // Attributes are not computed.
    EquipmentData(const EquipmentInfo& equipmentInfo, const HeroInfo& heroInfo);
    EquipmentData(const EquipmentInfo& equipmentInfo, const EnemyInfo& enemyInfo);

    // The design record, looked up on first use; an id the table lacks is its not-found error.
    const GdsEquipment& Gds() const;

    // "eq_*" attributes, "level", "update_time" and the read-only "star"; others read 0 and are not stored.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;
    bool Equals(const EquipmentData* other) const { return Id == (other ? other->Id : std::string()); }

    void RefreshAttrs();
    // Fills SuitEquipmentInfos from all held pieces.
    void Init(const std::vector<std::shared_ptr<EquipmentData>>& allPieces);

    // Cached while level, number of enchantments and star stay.
    int32_t GetEquipmentPower();
    int32_t GetEquipmentNextPower();
    bool IsWear() const { return !HeroId.empty(); }
    bool IsMaxLevel() const;
    bool CanEvolve() const;
    bool CanEnhance() const { return !IsMaxLevel() && !CanEvolve(); }
    bool CanRefining() const { return Enchants && !Enchants->empty(); }
    std::shared_ptr<Cost> GetEnhanceCost() const;
    std::shared_ptr<Cost> GetEvolveCost() const;
    // The re-roll cost under star + "_" + (enchantments - kept).
    std::shared_ptr<Cost> GetRefiningTypeCost(int32_t keptCount, const std::string& star) const;
    std::shared_ptr<Yield> GetDecomposeYield() const;
    // Null when the star has no take-off cost.
    std::shared_ptr<Cost> GetEquipmentUnWearCost() const;

    // The snapshot the shared equipment power formula reads.
    PowerEquipment ToPowerEquipment() const;

    size_t EnchantCount() const { return Enchants ? Enchants->size() : 0; }

    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("base_id", r.BaseId);
        field("hero_id", r.HeroId);
        field("level", r.Level);
        field("level_up_fail_times", r.LevelUpFailTimes);
        field("evolve_num", r.EvolveNum);
        field("enchants", r.Enchants);
        field("lock", r.LockStatus);
        field("is_pre", r.IsPre);
        field("flag", r.Flag);
        field("countervail_rate", r.CountervailRate);
    }

private:
    EquipmentData(const EquipmentInfo& equipmentInfo, std::string heroId);
    int32_t PowerAt(int32_t level) const;

    mutable const GdsEquipment* gds_ = nullptr;
    std::string powerKey_;
    int32_t power_ = 0;
};

// What the enhancement command hands to the player state's local change.
struct EnhanceCommandReturn {
    std::string EquipmentId;
    bool IsSuccess = false;
    bool IsSurprised = false;
    std::shared_ptr<::YieldResult> YieldResult;  // the reply's reward; not read by the local change
};
