#pragma once
// A hero (table "Hero"): the fighter fields, its growth rules and the stat, power and team-cost operations
// that the battle, hero growth, the roster and the team checks share.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/readers/InlineList.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/units/GdsGrowStar.h"

namespace Gds {
class Hero;
}

class GdsHero : public GdsAbstractFighter {
public:
    GdsHero() = default;
    explicit GdsHero(const GdsJsonRow& row);

    std::string UiSkeleton;                  // 16
    std::optional<std::string> Nickname;     // 17
    std::optional<std::string> Status;       // 18
    std::optional<std::string> Tale;         // 19
    int32_t Star = 0;                        // 20: |stored star|; every star lookup uses it
    int32_t RealStar = 0;                    // 21: the stored star with its sign
    std::string HeroType;                    // 22: "0" ordinary, "1" experience food, "2" skill card
    bool BreakThrough = false;               // 23
    std::shared_ptr<Cost> BreakSelfCost;     // 24
    std::shared_ptr<Cost> BreakConsumeCost;  // 25
    std::string BreakAfter;                  // 26: the hero it becomes
    AscentAttrPreferEnum AscentAttrPrefer = AscentAttrPreferEnum::None;  // 27
    ::RealmEnum RealmEnum = ::RealmEnum::RealmNone;                      // 28
    // Short lists, held inline: a hero decodes without an allocation for each.
    InlineList<std::shared_ptr<Cost>> _ascensionLevelUpCost;  // 29: by current ascension
    InlineList<std::string> OpArea;                           // 30
    InlineList<std::string> PassiveSkill;                     // 31
    std::optional<std::string> TalentTree;                    // 32
    bool IsSpHero = false;                                    // 33
    std::string SpTrainHeroId;                                // 34

    // The hero progression tables of the global settings record.
    static const Gds::Hero& Hero();

    int32_t GetAttack(int32_t ascension, int32_t level, int32_t growStar) const;
    int32_t GetDefence(int32_t ascension, int32_t level, int32_t growStar) const;
    int32_t GetHealth(int32_t ascension, int32_t level, int32_t growStar) const;
    // ceiling(formula(level) + grow-star bonus); 0 when the ascension's formula array has no entry at index.
    int32_t GetNumber(int32_t ascension, int32_t level, int32_t index, int32_t growStar) const;
    int32_t GetMaxAscend() const;
    // The team cost pair of the grow-star text: the second value at the highest ascension, else the first.
    int32_t GetTeamCost(int32_t ascension, std::string_view growStar) const;
    int32_t GetAttackDefenseHealthPower(int32_t ascension, int32_t level, int32_t skillLevel, int32_t& attack,
                                        int32_t& defence, int32_t& health, int32_t growStar) const;
    int32_t GetPower(int32_t ascension, int32_t level, int32_t skillLevel, int32_t growStar) const;
    // The power formula of the design's star over the given stats.
    int32_t GetStatPower(int32_t attack, int32_t defence, int32_t health, int32_t skillLevel) const;
    const std::shared_ptr<Cost>& GetAscensionLevelUpCostData(int32_t ascension) const;

private:
    int32_t GrowStarBonus(size_t index, int32_t growStar) const;
};

template <>
struct RecordLayout<GdsHero> {
    using H = GdsHero;
    using Base = GdsAbstractFighter;
    using Fields = FieldList<Field<16, &H::UiSkeleton>, Field<17, &H::Nickname>, Field<18, &H::Status>,
                             Field<19, &H::Tale>, Field<20, &H::Star>, Field<21, &H::RealStar>, Field<22, &H::HeroType>,
                             Field<23, &H::BreakThrough>, Field<24, &H::BreakSelfCost>, Field<25, &H::BreakConsumeCost>,
                             Field<26, &H::BreakAfter>, Field<27, &H::AscentAttrPrefer>, Field<28, &H::RealmEnum>,
                             Field<29, &H::_ascensionLevelUpCost>, Field<30, &H::OpArea>, Field<31, &H::PassiveSkill>,
                             Field<32, &H::TalentTree>, Field<33, &H::IsSpHero>, Field<34, &H::SpTrainHeroId>>;
};
