/*
 * Builds co-op seasons and provinces from JSON rows and answers the season's lookups across
 * tables. The constructors keep season, province and stage ids as text without resolving them. The
 * queries resolve them later through GdsManager, so the mode and province tables must hold the ids
 * by then. GetSeasonPath goes through GetGveChapter, which remembers its hit in the season, while
 * GetGveStageForProvince searches afresh on each call.
 */
#include "gamedata/records/alliance/GdsGveSeason.h"

#include <algorithm>

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"
#include "gamedata/store/RequiredRecord.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

namespace {

const GdsGveProvince& Province(std::string_view id) { return RequiredRecord(GdsManager::IdGveProvinceDictionary, id); }

}  // namespace

GveSeasonReward::GveSeasonReward(const Json& object) {
    json_rows::ObjectOf(object, "rewards");
    Rank = Int32(object, "rank");
    Rewards = std::make_shared<Yield>(GdsRow::Value(object, "rewards"));
}

GdsGveSeason::GdsGveSeason(const Json& row) : GdsAbstractBase(row) {
    GveType = GdsRow::Text(row, "gve_type");
    GveSeasonUnlock = GdsRow::Text(row, "gve_season_unlock");
    DisplayName = GdsRow::Text(row, "display_name");
    StartDrama = GdsRow::Text(row, "start_drama");
    EndDrama = GdsRow::Text(row, "end_drama");
    DisplayStory = GdsRow::Text(row, "display_story");
    Order = Int32(row, "order");
    for (const Json& reward : json_rows::ReparsedArray(row, "rewards")) {
        auto entry = std::make_shared<GveSeasonReward>(reward);
        // MaxScore starts at 0 and only rises, so ranks 100, 300, 200 give 300 whatever their
        // order, and an empty list leaves 0. The rank is read here because the next statement
        // moves entry away.
        if (entry->Rank >= MaxScore) MaxScore = entry->Rank;
        Rewards.push_back(std::move(entry));
    }
    GveProvinces = json_rows::StringList(Require(row, "gve_provinces"));
}

const GdsGveChapter* GdsGveSeason::GetGveChapter(std::string_view normalGveId, std::string_view activityGveId) const {
    // Only a hit is remembered: a season that no chapter lists repeats the whole search on each
    // call.
    if (_chapter) return _chapter.get();
    const std::string_view modeId = GveType == GveTypeValue::Normal ? normalGveId : activityGveId;
    const GdsGveSetting& mode = RequiredRecord(GdsManager::IdGveSettingDictionary, modeId);
    for (const auto& chapter : mode.GdsGveChapter) {
        if (chapter && std::ranges::find(chapter->GveSeasonIds, Id) != chapter->GveSeasonIds.end()) {
            // The season shares ownership of the chapter, so the raw pointer handed out stays
            // valid as long as _chapter holds it.
            _chapter = chapter;
            return _chapter.get();
        }
    }
    return nullptr;
}

std::optional<std::string> GdsGveSeason::GetSeasonPath(std::string_view normalGveId,
                                                       std::string_view activityGveId) const {
    const GdsGveChapter* chapter = GetGveChapter(normalGveId, activityGveId);
    if (!chapter) return std::nullopt;
    // A chapter without a picture text still gives a value, an empty string; nullopt is kept for a
    // missing chapter.
    return chapter->IconPath;
}

std::optional<std::string> GdsGveSeason::GetGveStageForProvince(std::string_view stageId) const {
    for (const auto& provinceId : GveProvinces) {
        // Provinces are resolved one at a time, so an id missing from the table raises its error
        // only when the search reaches it before a match.
        const auto& stages = Province(provinceId).GveStages;
        if (std::ranges::find(stages, stageId) != stages.end()) return provinceId;
    }
    return std::nullopt;
}

UnlockStageId::UnlockStageId(const Json& array) {
    json_rows::ArrayOf(array, "province_cost");
    StageIds.reserve(array.size());
    for (const Json& stage : array) StageIds.push_back(GdsAbstractBase::ReadText(stage));
}

GdsGveProvince::GdsGveProvince(const Json& row) : GdsAbstractBase(row) {
    IsFinalProvince = GdsRow::Flag(row, "if_rewards_province");
    RewardDesc = GdsRow::Text(row, "province_rewards_desc");
    Rewards = std::make_shared<Yield>(GdsRow::Value(row, "province_rewards"));
    GveStages = json_rows::StringList(Require(row, "gve_stages"));
    for (const Json& set : GdsRow::Array(row, "province_cost"))
        UnlockStageIds.push_back(std::make_shared<UnlockStageId>(set));
}
