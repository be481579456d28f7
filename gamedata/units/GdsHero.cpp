/*
 * Reads a hero from its design row and computes its stats, power and team cost. A stat comes from
 * the formula that GdsHeroAttributes evaluates, plus a bonus from the grow-star record, rounded up
 * once at the end. Power is then worked out from the three finished stats. Ceilings, team costs
 * and power formulas come from the hero section of the global settings, so that record must be
 * loaded before those operations are called.
 */
#include "gamedata/units/GdsHero.h"

#include <cmath>
#include <cstdlib>

#include "base/Conversions.h"
#include "base/Wrapping.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/units/GdsHeroAttributes.h"
#include "gamedata/units/UnitRecordHelpers.h"

GdsHero::GdsHero(const GdsJsonRow& row) : GdsAbstractFighter(row) {
    UiSkeleton = GetText(row, "ui_skeleton");
    Nickname = GdsRow::OptionalText(row, "nickname");
    Status = GdsRow::OptionalText(row, "status");
    Tale = GdsRow::OptionalText(row, "tale");
    // A stored "-5" gives RealStar -5 and Star 5; the sign survives only in RealStar.
    RealStar = ParseTextInt32(row, "star");
    // The absolute value, wrapping as the stored value's negation does for the smallest value.
    Star = RealStar < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(RealStar)) : RealStar;
    HeroType = GetText(row, "hero_type");
    BreakThrough = json_rows::RequiredFlag(row, "break_through");
    BreakSelfCost = std::make_shared<Cost>(Require(row, "break_self_cost"));
    BreakConsumeCost = std::make_shared<Cost>(Require(row, "break_consume_cost"));
    BreakAfter = GetText(row, "break_after");
    AscentAttrPrefer = static_cast<AscentAttrPreferEnum>(ParseTextInt32(row, "ascent_attr_prefer"));
    RealmEnum = static_cast<::RealmEnum>(ParseTextInt32(row, "realm"));
    // Order matters: an entry's position is the ascension it is looked up by.
    for (const auto& cost : GetListFromData<GdsJsonRow>(Require(row, "ascension_levelup_cost")))
        _ascensionLevelUpCost.push_back(std::make_shared<Cost>(cost));
    for (const auto& area : GetListFromData<GdsJsonRow>(Require(row, "op_area"))) OpArea.push_back(ReadText(area));
    for (auto& skill : GetDataFromArray<std::string>(row, "passive_skill")) PassiveSkill.push_back(std::move(skill));
    TalentTree = GdsRow::OptionalText(row, "talent_tree");
    // Only the number 1 sets the flag; any other number reads as false.
    IsSpHero = Require(row, "is_after_sp").get<int32_t>() == 1;
    SpTrainHeroId = GetText(row, "sp_trainhero_item");
}

// Looks the settings up on each call instead of keeping a reference, and throws when the record or
// its hero section is absent.
const Gds::Hero& GdsHero::Hero() {
    const auto* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Hero) throw InvalidOperationException("the global settings record has no hero section");
    return *setting->Hero;
}

int32_t GdsHero::GetAttack(int32_t ascension, int32_t level, int32_t growStar) const {
    return GetNumber(ascension, level, GdsHeroAttributes::AttackIndex, growStar);
}

int32_t GdsHero::GetDefence(int32_t ascension, int32_t level, int32_t growStar) const {
    return GetNumber(ascension, level, GdsHeroAttributes::DefenceIndex, growStar);
}

int32_t GdsHero::GetHealth(int32_t ascension, int32_t level, int32_t growStar) const {
    return GetNumber(ascension, level, GdsHeroAttributes::HealthIndex, growStar);
}

// For a hero of star 5, steps 0 and 50 give 0, while step 51 reads the star 5 table at the hero's
// preference column, then step 51, then index. The star range test must stay ahead of the lookup:
// BonusTableOfStar returns null outside 3 to 5 and its result is dereferenced unchecked.
int32_t GdsHero::GrowStarBonus(size_t index, int32_t growStar) const {
    // No bonus before growing, at the first step of the hero's own star, or for a star without a table.
    if (growStar == 0 || growStar == base::WrapMul(Star, 10) || Star < 3 || Star > 5) return 0;
    const auto& growStarRecord = RequiredRecord(GdsManager::IdGrowStarDictionary, GdsGrowStar::RecordId);
    const auto& steps = unit_records::At(*growStarRecord.BonusTableOfStar(Star), AscentAttrPrefer);
    return unit_records::ElementAt(unit_records::At(steps, static_cast<StarEnum>(growStar)),
                                   static_cast<int64_t>(index));
}

int32_t GdsHero::GetNumber(int32_t ascension, int32_t level, int32_t index, int32_t growStar) const {
    // Must come before the casts to size_t, which would turn -1 into a huge index.
    if (index < 0) throw ArgumentOutOfRangeException("Index was out of range.", "index");
    int32_t bonus = GrowStarBonus(static_cast<size_t>(index), growStar);
    auto value = GdsHeroAttributes::EvaluateStat(Attributes, ascension, level, static_cast<size_t>(index));
    // Without a formula the stat is 0 and the bonus is dropped too.
    if (!value) return 0;
    // The bonus is added before rounding: 100.2 with a bonus of 5 gives 105.2, hence 106. Results
    // beyond the int32_t range are held at its limits.
    return base::SaturateToInt32(std::ceil(*value + static_cast<double>(bonus)));
}

// This table is keyed by the star as text, so star 5 looks up "5".
int32_t GdsHero::GetMaxAscend() const {
    const auto& maxAscension = Hero().MaxAscension;
    if (!maxAscension) throw InvalidOperationException("the hero section has no MaxAscension");
    return unit_records::At(*maxAscension, std::to_string(Star));
}

int32_t GdsHero::GetTeamCost(int32_t ascension, std::string_view growStar) const {
    const auto& teamCost = Hero().TeamCost;
    if (!teamCost) throw InvalidOperationException("the hero section has no TeamCost");
    const auto& pair = unit_records::At(*teamCost, growStar);
    if (!pair) throw InvalidOperationException("the team cost of " + std::string(growStar) + " is null");
    // The test is for equality, so an ascension above the maximum takes the first value, as a
    // lower one does.
    return unit_records::ElementAt(*pair, ascension == GetMaxAscend() ? 1 : 0);
}

// The three stats are written before power is computed, so the caller's variables are already set
// if the power lookup throws.
int32_t GdsHero::GetAttackDefenseHealthPower(int32_t ascension, int32_t level, int32_t skillLevel, int32_t& attack,
                                             int32_t& defence, int32_t& health, int32_t growStar) const {
    attack = GetAttack(ascension, level, growStar);
    defence = GetDefence(ascension, level, growStar);
    health = GetHealth(ascension, level, growStar);
    return GetStatPower(attack, defence, health, skillLevel);
}

// Takes finished stats, so a caller can pass values that did not come from this hero's own
// formulas. Unlike the ascension ceilings, this table is keyed by the star as a number.
int32_t GdsHero::GetStatPower(int32_t attack, int32_t defence, int32_t health, int32_t skillLevel) const {
    const auto& power = Hero().Power;
    if (!power) throw InvalidOperationException("the hero section has no Power");
    const auto& item = unit_records::At(*power, Star);
    if (!item) throw InvalidOperationException("the power formula of star " + std::to_string(Star) + " is null");
    return item->GetPower(attack, defence, health, skillLevel);
}

int32_t GdsHero::GetPower(int32_t ascension, int32_t level, int32_t skillLevel, int32_t growStar) const {
    int32_t attack = 0, defence = 0, health = 0;
    return GetAttackDefenseHealthPower(ascension, level, skillLevel, attack, defence, health, growStar);
}

// The ascension is used directly as a zero-based index: ascension 0 reads the first cost. The stat
// formulas differ, as they start at ascension 1. The returned reference points into this record.
const std::shared_ptr<Cost>& GdsHero::GetAscensionLevelUpCostData(int32_t ascension) const {
    return unit_records::ElementAt(_ascensionLevelUpCost, ascension);
}
