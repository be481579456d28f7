#pragma once
// Description texts of skills and battle buffs (the localised description with each placeholder filled by
// one of the record's formulas), the experience sums of the level-up page and two team lookups.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/store/GdsSharedEnums.h"

class BuffDescParams;
class GdsSkill;
class HeroMVOBase;
class TeamData;
class TroopData;

class HeroUtil {
public:
    // A whole result is written without decimals (45), any other with one, rounded half away from zero on
    // its decimal value (150.45 reads 150.5). A formula the evaluator cannot read raises its error; a
    // placeholder without a formula stays empty and the skill is logged.
    static std::string GetSkillDescription(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                           int32_t MaxHealth);
    // As above, with a whole result as integer text and every value inside "<color=" color ">" ... "</color>".
    static std::string GetSkillDescriptionWithColor(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                                    int32_t MaxHealth, const std::string& color);
    // Each value is the ceiling of its formula; a placeholder without a formula stays empty. Parameters
    // without a buff record are an ArgumentException.
    static std::string GetBuffDescription(const BuffDescParams& buffParams);

    // The experience the target gains from consuming the selected heroes. A model without a hero record is
    // an ArgumentException.
    static int32_t CalculateTotalExp(const HeroMVOBase& targetHero,
                                     const std::vector<std::shared_ptr<HeroMVOBase>>& selectedList);
    // The experience from the hero's present state up to and including its level cap's figure.
    static int32_t GetMaxCanGainExp(const HeroMVOBase& hero);

    // Ids of the troops of the element, in list order, leaving out the team's troops when a team is given.
    static std::vector<std::string> GetTroopListByElement(ElementEnum elementEnum,
                                                          const std::vector<std::shared_ptr<TroopData>>& list,
                                                          const TeamData* teamData);
    // The hero in the slot of the first troop entry holding the troop; none when no slot holds it, when the
    // slot has no hero or without a team.
    static std::optional<std::string> GetTroopEquippedHeroId(const std::string& troopId, const TeamData* teamData);
};
