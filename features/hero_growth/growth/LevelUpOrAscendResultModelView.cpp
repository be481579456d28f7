/*
 * Keeps the data of one growth step and turns its before/after record into the values to display.
 * SetData stores the inputs, reads the hero designs from the user data, announces the change and,
 * if no record was passed, executes the matching command. The record is later put into
 * ResponseParam from outside; the next announcement lets UpdateInternalData derive the levels,
 * differences and limits. Until then it returns early and the derived fields keep what they had.
 */
#include "features/hero_growth/growth/LevelUpOrAscendResultModelView.h"

#include <utility>

#include "features/hero_growth/commands/HeroAscendCommand.h"
#include "features/hero_growth/commands/HeroBreakThroughCommand.h"
#include "features/hero_growth/commands/HeroLevelUpCommand.h"
#include "foundation/Utility.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

// Looks the hero up by its own id and then the design by the hero's BaseId. The result is null
// without user data or when the hero is not held.
const GdsHero* DesignOfHeld(const std::string& heroId) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const HeroData* hero = user ? user->GetHeroDataByGuid(heroId) : nullptr;
    return hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
}

}  // namespace

void LevelUpOrAscendResultModelView::SetData(::ViewType viewType, const std::string& targetId,
                                             const std::optional<std::vector<std::string>>& expCardIdList,
                                             std::shared_ptr<Cost> costAndDependentData,
                                             std::shared_ptr<HeroLevelUpOrAscendParam> param) {
    ViewType = viewType;
    TargetId = targetId;
    ExpCardBaseIdList.clear();
    CostAndDependentData = std::move(costAndDependentData);
    ResponseParam = std::move(param);
    // Dropped first, so that SentCommand gives null when a record is passed in or the view type
    // has no command.
    _command.reset();
    // Read before any command runs: the design before the step and the consumed heroes still held.
    TargetGdsHero = DesignOfHeld(targetId);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (expCardIdList && user)
        for (const std::string& id : *expCardIdList)
            if (const HeroData* hero = user->GetHeroDataByGuid(id)) ExpCardBaseIdList.push_back(hero->BaseId);
    InvokeDataChangeEvent();
    // A record at hand means the step's outcome is known, so executing a command would repeat the
    // step.
    if (ResponseParam) return;

    const int64_t time = Foundation::Utility::GetServerTimeStamp();
    switch (ViewType) {
        case ::ViewType::HeroBreakThrough:
            _command = std::make_shared<HeroBreakThroughCommand>(time, user, targetId);
            break;
        case ::ViewType::HeroAscend:
            _command = std::make_shared<HeroAscendCommand>(time, user, targetId);
            break;
        case ::ViewType::HeroLevelUp:
            _command = std::make_shared<HeroLevelUpCommand>(time, user, targetId,
                                                            expCardIdList.value_or(std::vector<std::string>{}));
            break;
        default:
            return;
    }
    // The command is stored before it runs, so that a failure reported even during Execute can be
    // matched through SentCommand.
    _command->Execute();
}

const GdsHero* LevelUpOrAscendResultModelView::HeldDesign() const { return DesignOfHeld(TargetId); }

void LevelUpOrAscendResultModelView::UpdateInternalData() {
    if (!ResponseParam) return;
    if (ViewType != ::ViewType::HeroLevelUp && ViewType != ::ViewType::HeroAscend &&
        ViewType != ::ViewType::HeroBreakThrough)
        return;
    const HeroLevelUpOrAscendParam& record = *ResponseParam;
    // Looked up again because a breakthrough changes the held hero's design. If the hero is not
    // found, the design read in SetData stays.
    if (const GdsHero* design = DesignOfHeld(TargetId)) TargetGdsHero = design;
    CurrentLevel = record.EndLevel;
    CurrentSkillLevel = record.EndSkillLevel;
    CurrentExp = record.EndExp;
    CurrentAscend = record.EndAscensionLevel;
    CurrentHp = record.EndHealth;
    // Going from level 10 to 13 gives 3. The skill level difference is worked out the same way,
    // whereas ChangeExp is taken from the record as it stands.
    ChangeLevel = record.EndLevel - record.StartLevel;
    CurrentAttack = record.EndAttack;
    BeforeAttack = record.StartAttack;
    CurrentDefense = record.EndDefence;
    BeforeDefense = record.StartDefence;
    BeforeHp = record.StartHealth;
    ChangeExp = record.ChangeExp;
    ChangeSkillLevel = record.EndSkillLevel - record.StartSkillLevel;
    // The values above need only the record; those below also need the design.
    if (!TargetGdsHero) return;
    const GdsHero& design = *TargetGdsHero;
    GdsSkill = OptionalRecord(GdsManager::IdSkillDictionary, design.ActiveSkill);
    SkillName = GdsSkill ? GdsSkill->DisplayName : std::string();
    MaxSkillLevel = GdsSkill ? GdsSkill->MaxLevel : 0;
    const Gds::Hero& section = GdsHero::Hero();
    CurrentMaxExp = section.GetMaxXp(design.Star, CurrentAscend, CurrentLevel);
    CurrentMaxLevel = section.GetMaxLevel(design.Star, CurrentAscend);
    CurrentTeamCost = design.GetTeamCost(record.EndAscensionLevel, std::to_string(record.GrowStar));
    MaxAscend = design.GetMaxAscend();
    // Depends on CurrentMaxLevel from above: this is the health at the top level of the current
    // ascension, not at the current level.
    MaxHealth = design.GetHealth(CurrentAscend, CurrentMaxLevel, 0);
}
