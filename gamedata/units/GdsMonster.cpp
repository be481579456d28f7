/*
 * Loads a monster row and derives the monster's stats and power for a level. Each stat getter goes
 * through GetNumber, which evaluates one formula of the attribute record and answers -1 where
 * there is none; accuracy and dodge turn that answer into defaults. Power takes attack, defence
 * and health from those getters and weighs them with a formula from the hero settings. Nothing is
 * cached, so each call evaluates the formulas again.
 */
#include "gamedata/units/GdsMonster.h"

#include <cmath>

#include "base/Conversions.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/UnitRecordHelpers.h"

GdsMonster::GdsMonster(const GdsJsonRow& row) : GdsAbstractFighter(row) {
    BattleImg = GetText(row, "battle_img");
    UiSkeleton = GdsRow::Text(row, "ui_skeleton");
    PremierBuffId = GdsRow::Text(row, "premier_buff");
    // Only an absent key gives 1.25; an explicit 0 stays 0.
    OffsetY = row.contains("offset_y") ? Require(row, "offset_y").get<float>() : DefaultOffsetY;
    RareLoot = GdsRow::Text(row, "rare_loot");
    GuaranteedLoot = GdsRow::Text(row, "guaranteed_loot_show");
    WorldBossImg = GdsRow::OptionalText(row, "world_boss_img");
    TitanHudIcon = GdsRow::OptionalText(row, "titan_hud_icon");
    TalentTree = GdsRow::OptionalText(row, "talent_tree");
    // Unlike a hero, a monster without a battle skeleton has an empty one.
    BattleSkeleton = GdsRow::Text(row, "battle_skeleton");
}

int32_t GdsMonster::GetNumber(int32_t level, int32_t index) const {
    // This must come before the cast to size_t below, which would turn -1 into a huge index.
    if (index < 0) throw ArgumentOutOfRangeException("Index was out of range.", "index");
    // A monster has no ascension: always the first formula array, and no grow-star bonus.
    auto value = GdsHeroAttributes::EvaluateStat(Attributes, 1, level, static_cast<size_t>(index));
    // No formula at this index. Callers that need another default, as accuracy and dodge do, must
    // translate the -1 themselves.
    if (!value) return -1;
    // Rounds up before narrowing: 120.1 becomes 121, and 120.0 stays 120. Saturating matters
    // because a plain cast of a double outside the int32 range is undefined.
    return base::SaturateToInt32(std::ceil(*value));
}

int32_t GdsMonster::GetAttack(int32_t level) const { return GetNumber(level, GdsHeroAttributes::AttackIndex); }
int32_t GdsMonster::GetDefence(int32_t level) const { return GetNumber(level, GdsHeroAttributes::DefenceIndex); }
int32_t GdsMonster::GetHealth(int32_t level) const { return GetNumber(level, GdsHeroAttributes::HealthIndex); }

// A monster without an accuracy formula gets 10000, while a formula that yields 0 keeps its 0.
int32_t GdsMonster::GetAccuracy(int32_t level) const {
    int32_t accuracy = GetNumber(level, GdsHeroAttributes::AccuracyIndex);
    return accuracy == -1 ? FullAccuracy : accuracy;
}

int32_t GdsMonster::GetDodge(int32_t level) const {
    int32_t dodge = GetNumber(level, GdsHeroAttributes::DodgeIndex);
    return dodge == -1 ? 0 : dodge;
}

// The three stats are written before the power formula is looked up, so the caller's variables are
// already changed if a missing formula throws.
int32_t GdsMonster::GetAttackDefenseHealthPower(int32_t level, int32_t skillLevel, int32_t& attack, int32_t& defence,
                                                int32_t& health) const {
    attack = GetAttack(level);
    defence = GetDefence(level);
    health = GetHealth(level);
    const auto& power = GdsHero::Hero().Power;
    if (!power) throw InvalidOperationException("the hero section has no Power");
    const auto& item = unit_records::At(*power, PowerKey);
    if (!item) throw InvalidOperationException("the power formula of key 1 is null");
    return item->GetPower(attack, defence, health, skillLevel);
}

// For callers that want the power alone; the stats are computed all the same and dropped.
int32_t GdsMonster::GetPower(int32_t level, int32_t skillLevel) const {
    int32_t attack = 0, defence = 0, health = 0;
    return GetAttackDefenseHealthPower(level, skillLevel, attack, defence, health);
}

// The pointer refers to the table's record, so the caller must not delete it.
const GdsBattleBuff* GdsMonster::PremierBattleBuff() const {
    const GdsBattleBuff* buff = nullptr;
    if (PremierBuffId.empty() || !GdsManager::IdBattleBuffDictionary) return nullptr;
    GdsManager::IdBattleBuffDictionary->TryGetValue(PremierBuffId, buff);
    return buff;
}
