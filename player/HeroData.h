#pragma once
// One hero the player owns, as the server stores it (instance id, design id, growth, marks). The values the
// client derives from the design tables come with the hero's own stat code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "foundation/BaseModelObject.h"
#include "gamedata/rules/EquipmentPartType.h"
#include "gamedata/units/TalentText.h"
#include "player/EquipmentData.h"
#include "player/PlayerEnums.h"
#include "player/records/RecordMaps.h"

class GdsHero;

// The pieces a hero wears, by body part, in the order they were put in the map.
using WornEquipments = OrderedMap<EquipmentPartType, std::shared_ptr<EquipmentData>>;

class HeroData : public BaseModelObject {
public:
    std::string BaseId;                                // "base_id": the GdsHero id
    int32_t AscensionLevel = 0;                        // "ascension_level"
    int32_t Level = 0;                                 // "level"
    int32_t Exp = 0;                                   // "exp": experience inside the level
    int32_t SkillLevel = 0;                            // "skill_level"
    int32_t Flag = 0;                                  // "flag": -1 while new and unseen
    bool IsLock = false;                               // "is_lock"
    bool IsPre = false;                                // "is_pre"
    int32_t GrowStar = 0;                              // "grow_star": stars x 10 plus the step inside the star
    OptDict<bool> _gveUsed;                            // "gve_used": co-op activity type -> used this period
    OptMap<GdsEnumHeroUsedType, int64_t> _activeUsed;  // "active_used": use type -> time of use
    std::string _talent;                               // "talent": one digit per talent layer
    std::string Switch;                                // "switch_id": the other form of a switchable hero
    bool IsShow = false;                               // "is_show"

    // Derived from the design tables by RefreshPower; never serialised.
    int32_t Attack = 0, Defence = 0, Health = 0;
    int32_t MaxAttack = 0, MaxDefence = 0, MaxHealth = 0;
    int32_t EquipAttackBonus = 0, EquipDefenceBonus = 0, EquipHealthBonus = 0;
    int32_t AttackBoost = 0, DefenceBoost = 0, HealthBoost = 0;  // per ten thousand
    int32_t TalentAttackBonus = 0, TalentDefenceBonus = 0, TalentHealthBonus = 0;
    int32_t AttackBonus = 0, DefenceBonus = 0, HealthBonus = 0;
    int32_t TalentPower = 0;
    int32_t YellowHeroAttackBonus = 0, PurpleHeroAttackBonus = 0, RedHeroAttackBonus = 0, BlueHeroAttackBonus = 0,
            GreenHeroAttackBonus = 0;
    int32_t YellowHeroDefenceBonus = 0, PurpleHeroDefenceBonus = 0, RedHeroDefenceBonus = 0, BlueHeroDefenceBonus = 0,
            GreenHeroDefenceBonus = 0;
    std::vector<std::shared_ptr<EquipmentData>> EquipmentInfos;  // the pieces the stats were last computed with
    mutable const GdsHero* _gdsHero = nullptr;                   // the design last looked up; a read refreshes it

    HeroData() = default;
    // A new hero of a design (rewards, summons, predictions); the design must exist.
    explicit HeroData(std::string_view baseId);
    // A partial copy of another hero; null leaves an empty record.
    explicit HeroData(const HeroData* other);

    // Plain reads and stores of the derived and growth fields; an unlisted name reads 0 and is not stored.
    // "element", "realm" and "star" read the design and are not writable.
    int64_t Item(std::string_view attrName) const override;
    void SetItem(std::string_view attrName, int64_t value) override;
    // Same instance id; null counts as a record without one.
    bool Equals(const HeroData* other) const;

    // The stored talent text, or (kept from then on) one "2" per layer of the design's tree, or "2".
    const std::string& Talent();
    void SetTalent(std::string talent) { _talent = std::move(talent); }
    int32_t TalentLevel() { return GetTalentLevel(Talent()); }
    bool TalentAvailable() const;
    // The layers before the first unset one; 0 for an empty text.
    static int32_t GetTalentLevel(std::string_view talent);
    // A layer's state; a character that is no digit is a FormatException.
    static HeroTalentItemSettingEnum GetTalent(std::string_view talent, int32_t layer);
    HeroTalentItemSettingEnum GetTalent(int32_t layer) { return GetTalent(Talent(), layer); }

    void SetGveUsed(const std::string& gveType, bool used);
    // A missing entry is added as false.
    bool GetGveUsed(const std::string& gveType);
    void SetActiveUsed(GdsEnumHeroUsedType heroUsedType, int64_t clearTime);
    bool GetActiveUsed(GdsEnumHeroUsedType heroUsedType) const;
    // Whether the alliance-war use lies in [startTime, endTime).
    bool GetGvgActiveUsed(int64_t startTime, int64_t endTime) const;

    // The element bonus matching the design element; an element outside 0 to 5 is out of range.
    int32_t GetElementExtraBaseAttackBonus() const;
    int32_t GetElementExtraBaseDefenceBonus() const;

    // Sets an unset grow star from the design star (1 to 5 -> star x 10, else 0).
    void RefreshGrowStar(std::string_view baseId);
    // Recomputes every derived field; without a map the equipment list stays and adds nothing.
    void RefreshPower(const WornEquipments* equipmentInfos = nullptr);
    // Adds the chosen talents' bonuses and power; callers clear them first.
    void RefreshTalentAttr();
    // Stores the summed extra power of the chosen talent points as TalentPower; the bonuses stay.
    void RefreshTalentPower();
    bool CanSpTrain(int32_t playerLevel, const std::vector<std::string>& growStarList, int64_t time) const;

private:
    // Calls visit with the design's talent point chosen in each layer before the first unset one.
    template <class F>
    void ForEachChosenTalentPoint(F&& visit);

public:
    template <class Self, class F>
    static void Fields(Self& r, F&& field) {
        field("update_time", r.UpdateTime);
        field("id", r.Id);
        field("base_id", r.BaseId);
        field("ascension_level", r.AscensionLevel);
        field("level", r.Level);
        field("exp", r.Exp);
        field("skill_level", r.SkillLevel);
        field("flag", r.Flag);
        field("is_lock", r.IsLock);
        field("is_pre", r.IsPre);
        field("grow_star", r.GrowStar);
        field("gve_used", r._gveUsed);
        field("active_used", r._activeUsed);
        field("talent", r._talent);
        field("switch_id", r.Switch);
        field("is_show", r.IsShow);
    }
};
