/*
 * Looks up what a stage position or a quest set stands for, and works on the player's data around
 * a stage fight. The lookups hold no state: they read the design tables through the store, some
 * failing on a missing record and others passing over it. Cost items are handed out as copies, so
 * the design data stays as loaded. A season event travels in two steps: it is parsed out of the
 * reply first and then merged into the event the user holds.
 */
#include "battle/flow/StageModes.h"

#include <algorithm>
#include <string>

#include "base/Exceptions.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/TeamData.h"
#include "player/UserData.h"

const GdsStageModesData& StageModeAt(const GdsStage& stage, int32_t modeIndex) {
    // The subscript below does no check of its own, so both ends are tested here. For two modes,
    // -1 and 2 throw while 0 and 1 pass.
    if (modeIndex < 0 || static_cast<size_t>(modeIndex) >= stage.ModesData.size())
        throw ArgumentOutOfRangeException(
            "The mode index " + std::to_string(modeIndex) + " is outside the modes of the stage " + stage.Id + ".",
            "modeIndex");
    return RequiredRecord(GdsManager::IdStageModesDataDictionary, stage.ModesData[static_cast<size_t>(modeIndex)]);
}

int32_t StageModeIndexByName(const GdsStage& stage, std::string_view modeName) {
    // Ids without a record are passed over here, where StageModeAt throws for them. Only the
    // record's name goes through ModeKey, so modeName must arrive in that form already. A result
    // of 0 can mean a match at the first position or no match.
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

void ClearTavernTeam(UserData& user, std::string_view questSetId, QuestProvinceEnum mode) {
    if (!IsTavernOfLegendQuestSet(questSetId)) return;
    const std::string& teamId = mode == QuestProvinceEnum::Normal ? user.HardToLTeamId : user.EasyToLTeamId;
    Dict<TeamData>* teams = user.SpecialTeamsOf(GdsEnumSpecialTeamType::ToL);
    // A missing set of teams or an unknown id ends quietly. The team entry itself stays in place
    // with its other members.
    if (TeamData* team = teams ? FindEntry(*teams, teamId) : nullptr) {
        team->Heroes.clear();
        team->Troops.clear();
    }
}

namespace {

bool IsWorldEnergy(const CostItem& item) {
    const auto* attrItem = dynamic_cast<const CostItemWithUnifiedAttr*>(&item);
    // The cast gives null for an empty Attr too, so the next line reads only an existing
    // attribute.
    if (!attrItem || !dynamic_cast<const UnifiedAttrUserData*>(attrItem->Attr.get())) return false;
    return ObjectAttrType::AttrNameToEnum(attrItem->Attr->AttrName.value_or("")) == PlayerResourceEnum::WorldEnergy;
}

}  // namespace

std::optional<std::vector<std::shared_ptr<CostItem>>> ReducedStageFightCost(const UserData& user, const GdsStage& stage,
                                                                            int32_t position) {
    if (position < 0 || static_cast<size_t>(position) >= stage.FightCost.size()) return std::nullopt;
    std::vector<std::shared_ptr<CostItem>> cost;
    for (const auto& item : stage.FightCost[static_cast<size_t>(position)]) {
        if (!item) continue;
        // RequireValue is overwritten below, and writing to the stage's own item would carry the
        // reduced price into later fights.
        std::shared_ptr<CostItem> copy = item->Copy();
        if (IsWorldEnergy(*copy)) copy->RequireValue = user.GetSeasonEventStageEnergyCost(stage.Id, copy->RequireValue);
        cost.push_back(std::move(copy));
    }
    return cost;
}

std::optional<ServerSeasonEvent> ReadSeasonEvent(const nlohmann::ordered_json& reply) {
    auto it = reply.find("season_event");
    if (it == reply.end() || it->is_null() || (it->is_object() && it->empty()) ||
        (it->is_string() && it->get_ref<const std::string&>().empty()))
        return std::nullopt;
    ServerSeasonEvent event;
    record_json::AtPath("season_event", [&] {
        record_json::ReadChecked(it->is_string() ? nlohmann::ordered_json::parse(it->get<std::string>()) : *it, event);
    });
    return event;
}

void ApplySeasonEvent(UserData& user, ServerSeasonEvent event) {
    // Only the refresh data moves across; the rest of the held event stays.
    if (ServerSeasonEvent* held = user.ServerSeasonEvents ? FindEntry(*user.ServerSeasonEvents, event.Id) : nullptr)
        held->ItemNumRefreshInfo = std::move(event.ItemNumRefreshInfo);
}

std::string MemberText(const nlohmann::ordered_json& reply, const char* key) {
    auto it = reply.find(key);
    if (it == reply.end() || it->is_null()) return {};
    // Dumping a text would add quotes: the text abc comes back as abc, the number 5 as 5.
    return it->is_string() ? it->get<std::string>() : it->dump();
}

bool TeamHasHero(const TeamData& team) {
    // A slot may exist with an empty hero id, so counting the slots would not do.
    return std::any_of(team.Heroes.begin(), team.Heroes.end(), [](const auto& slot) { return !slot.second.empty(); });
}
