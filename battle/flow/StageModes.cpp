#include "battle/flow/StageModes.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/TeamData.h"

const GdsStageModesData& StageModeAt(const GdsStage& stage, int32_t modeIndex) {
    if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= stage.ModesData.size())
        throw ArgumentOutOfRangeException(
            "The mode index " + std::to_string(modeIndex) + " is outside the modes of the stage " + stage.Id + ".",
            "modeIndex");
    return RequiredRecord(GdsManager::IdStageModesDataDictionary, stage.ModesData[static_cast<size_t>(modeIndex)]);
}

int32_t StageModeIndexByName(const GdsStage& stage, std::string_view modeName) {
    for (size_t i = 0; i < stage.ModesData.size(); ++i) {
        const GdsStageModesData* mode = OptionalRecord(GdsManager::IdStageModesDataDictionary, stage.ModesData[i]);
        if (mode && Stage::ModeKey(mode->ModeName) == modeName) return static_cast<int32_t>(i);
    }
    return 0;
}

bool IsTavernOfLegendQuestSet(std::string_view questSetId) {
    const GdsQuestSet* set = OptionalRecord(GdsManager::IdQuestSetDictionary, questSetId);
    return set && set->QuestType == QuestType::TavernOfLegend;
}

std::string MemberText(const nlohmann::ordered_json& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool TeamHasHero(const TeamData& team) {
    return std::any_of(team.Heroes.begin(), team.Heroes.end(), [](const auto& slot) { return !slot.second.empty(); });
}
