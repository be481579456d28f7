#pragma once
// A monster (table "Monster"): the fighter fields, its pictures and loot shown, the buff it starts a battle
// with, and its stats from the first formula array of its attribute record.

#include <cstdint>
#include <optional>
#include <string>

#include "gamedata/store/GdsAbstractFighter.h"

class GdsBattleBuff;

class GdsMonster : public GdsAbstractFighter {
public:
    static constexpr float DefaultOffsetY = 1.25f;
    static constexpr int32_t FullAccuracy = 10000;
    static constexpr int32_t PowerKey = 1;  // every monster weighs its stats with the key-1 power formula

    GdsMonster() = default;
    explicit GdsMonster(const GdsJsonRow& row);

    std::string BattleImg;                    // 16
    std::string UiSkeleton;                   // 17
    std::string PremierBuffId;                // 18
    float OffsetY = DefaultOffsetY;           // 19
    std::string RareLoot;                     // 20
    std::string GuaranteedLoot;               // 21
    std::optional<std::string> WorldBossImg;  // 22
    std::optional<std::string> TitanHudIcon;  // 23
    std::optional<std::string> TalentTree;    // 24

    // ceiling(formula(level)) of AttrFormulas[0]; -1 when the array has no entry at index.
    int32_t GetNumber(int32_t level, int32_t index) const;
    int32_t GetAttack(int32_t level) const;
    int32_t GetDefence(int32_t level) const;
    int32_t GetHealth(int32_t level) const;
    int32_t GetAccuracy(int32_t level) const;  // 10000 without a formula
    int32_t GetDodge(int32_t level) const;     // 0 without a formula
    int32_t GetAttackDefenseHealthPower(int32_t level, int32_t skillLevel, int32_t& attack, int32_t& defence,
                                        int32_t& health) const;
    int32_t GetPower(int32_t level, int32_t skillLevel) const;
    // Null when the id is empty or the battle buff table lacks it.
    const GdsBattleBuff* PremierBattleBuff() const;
};

template <>
struct RecordLayout<GdsMonster> {
    using M = GdsMonster;
    using Base = GdsAbstractFighter;
    using Fields = FieldList<Field<16, &M::BattleImg>, Field<17, &M::UiSkeleton>, Field<18, &M::PremierBuffId>,
                             Field<19, &M::OffsetY>, Field<20, &M::RareLoot>, Field<21, &M::GuaranteedLoot>,
                             Field<22, &M::WorldBossImg>, Field<23, &M::TitanHudIcon>, Field<24, &M::TalentTree>>;
};
