/*
 * Stateless lookups over a stage record and the player's data. Those that read a list or a
 * dictionary check for absence first, so a caller gets 0, null or no value and decides for itself
 * what to show.
 */
#include "features/quest/QuestStageFacts.h"

#include "base/EnumNames.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace quest_stage {

int64_t WorldEnergyCost(const GdsStage& stage) {
    // front() on an empty vector is undefined, hence the early 0. Cost lists after the first one
    // do not count.
    if (stage.FightCost.empty()) return 0;
    return CostItem::GetRequireValueByPlayerResourceEnum(stage.FightCost.front(), PlayerResourceEnum::WorldEnergy);
}

std::optional<std::string> FirstModeId(const GdsStage& stage) {
    if (stage.ModesData.empty()) return std::nullopt;
    return stage.ModesData.front();
}

const GdsStageModesData* FirstMode(const GdsStage& stage) {
    return stage.ModesData.empty() ? nullptr
                                   : OptionalRecord(GdsManager::IdStageModesDataDictionary, stage.ModesData.front());
}

std::optional<std::string> QuestTeamId(const UserData* user) {
    const std::string* team =
        user && user->TeamTypeDictionary ? user->TeamTypeDictionary->get(GdsEnumTeamType::QuestTeam) : nullptr;
    // The id is copied out of the dictionary, so the result does not depend on the player's data
    // staying unchanged.
    return team ? std::optional<std::string>(*team) : std::nullopt;
}

std::string ImmuneIconPath(ElementEnum element) {
    // The element's enum name ends the resource path, so renaming an ElementEnum value also
    // changes which sprite is requested.
    return "Res/IconBuff/IconBattleBuffImmune" + std::string(base::EnumName(element));
}

}  // namespace quest_stage
