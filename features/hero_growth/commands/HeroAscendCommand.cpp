/*
 * Raises a hero by one ascension in the local data once the rules and the cost allow it.
 * GetResultCode remembers the hero, its design, its active skill and the step's cost, and
 * ServerClientCommonUpdateData needs those, so the check has to run first. The update first
 * records the state before and after, then changes the hero, pays the cost and reports the task
 * progress.
 */
#include "features/hero_growth/commands/HeroAscendCommand.h"

#include <algorithm>
#include <utility>

#include "features/hero_growth/HeroCommonConditionChecker.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/UserData.h"

HeroAscendCommand::HeroAscendCommand(int64_t time, std::shared_ptr<::Data> data, std::string heroId)
    : AbstractUserCommand(time, std::move(data)), HeroId(std::move(heroId)) {}

nlohmann::ordered_json HeroAscendCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["target_id"] = HeroId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroAscendCommand::GetResultCode() {
    // Cleared first so that a rejected check leaves no hero behind, which makes the local change
    // return early.
    _heroData.reset();
    _gdsHero = nullptr;
    _gdsSkill = nullptr;
    _cost.reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !HeroCommonConditionChecker::HeroAvailable(*user, HeroId)) return HeroNotAvailable;
    if (HeroCommonConditionChecker::HeroIsMaxAscension(*user, HeroId)) return MaxAscension;
    if (!HeroCommonConditionChecker::HeroIsMaxLevelInCurrentAscensionLevel(*user, HeroId)) return NotMaxLevel;
    // The find result is used without an end test because HeroAvailable has already accepted this
    // id.
    _heroData = user->HeroDictionary->find(HeroId)->second;
    _gdsHero = &RequiredRecord(GdsManager::IdHeroDictionary, _heroData->BaseId);
    // The skill record may be missing; the update then takes 0 as the highest skill level, and the
    // skill gains nothing.
    _gdsSkill = OptionalRecord(GdsManager::IdSkillDictionary, _gdsHero->ActiveSkill);
    // A design whose cost list ends before the current ascension asks nothing for the step.
    const int32_t ascension = _heroData->AscensionLevel;
    // The bounds test guards the lookup: with three cost entries, ascensions 0 to 2 have a cost,
    // and ascension 3 leaves _cost null, so the step succeeds without payment.
    if (ascension >= 0 && static_cast<size_t>(ascension) < _gdsHero->_ascensionLevelUpCost.size())
        _cost = _gdsHero->GetAscensionLevelUpCostData(ascension);
    if (!_cost) return 0;
    return GetCostResponseEnum(user.get(), *_cost, GdsEnumTaskType::HeroAscensionLevelUp, true, Time);
}

// With an ascension limit of 5 and a highest level of 10, skill level 4 becomes 5 and 5 stays 5.
// With a highest level of 4, level 4 stays too.
int32_t HeroAscendCommand::SkillLevelAfterAscension(int32_t star, int32_t skillLevel, int32_t skillMaxLevel) {
    const auto& limits = GdsHero::Hero().BreakSkillLevel;
    const int32_t* limit = limits ? limits->get(std::to_string(star)) : nullptr;
    return limit && skillLevel < *limit && skillLevel < skillMaxLevel ? skillLevel + 1 : skillLevel;
}

void HeroAscendCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !_heroData || !_gdsHero) return;
    HeroData& hero = *_heroData;
    const GdsHero& design = *_gdsHero;
    const int32_t endSkillLevel =
        SkillLevelAfterAscension(design.Star, hero.SkillLevel, _gdsSkill ? _gdsSkill->MaxLevel : 0);

    // The record is filled completely before the hero is touched, since its start values are read
    // from the live hero.
    auto param = std::make_shared<HeroLevelUpOrAscendParam>();
    param->HeroId = HeroId;
    param->StartLevel = hero.Level;
    param->EndLevel = 1;
    param->StartExp = hero.Exp;
    param->EndExp = 0;
    param->ChangeExp = 0;
    param->StartAscensionLevel = hero.AscensionLevel;
    param->EndAscensionLevel = hero.AscensionLevel + 1;
    param->StartSkillLevel = hero.SkillLevel;
    param->EndSkillLevel = endSkillLevel;
    param->GrowStar = hero.GrowStar;
    // Both sets of stats come from the design, not from the hero's stored values: the first for
    // the current ascension and level, the second for the next ascension at level 1 with the new
    // skill level.
    design.GetAttackDefenseHealthPower(param->StartAscensionLevel, param->StartLevel, param->StartSkillLevel,
                                       param->StartAttack, param->StartDefence, param->StartHealth, param->GrowStar);
    design.GetAttackDefenseHealthPower(param->EndAscensionLevel, 1, param->EndSkillLevel, param->EndAttack,
                                       param->EndDefence, param->EndHealth, param->GrowStar);

    hero.AscensionLevel = param->EndAscensionLevel;
    hero.Level = 1;
    hero.SkillLevel = param->EndSkillLevel;
    hero.RefreshGrowStar(hero.BaseId);
    // Runs after ascension, level, skill level and grow star are set, so the power reflects the
    // hero's new state.
    user->RefreshHeroPowerWithEquipment(hero.Id);
    if (_cost) ResAndItemCost(user.get(), *_cost, 1);
    // Keeps the highest ascension reached so far; ascending a lower hero does not reduce it.
    user->HeroMaxAscension = std::max<int64_t>(user->HeroMaxAscension, param->EndAscensionLevel);
    changeInfo = CommandChangeInfo(param);
    user->TaskProgressChange();
}
