/*
 * Reads stages from JSON rows and answers questions about their place in the campaign. A position
 * is resolved step by step, from season to province to stage, through the tables in
 * campaign_tables. The search for the next stage builds on that lookup and also checks that the
 * stage can be played in the wanted mode. Two further helpers move resources out of a yield result
 * into a drop list.
 */
#include "gamedata/records/campaign/GdsStage.h"

#include <algorithm>

#include "gamedata/readers/BattleSettingLayouts.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/JsonRows.h"

using json_rows::Int32;
using json_rows::Text;

namespace {
// One cost-item list per stage mode, from an array of cost-entry arrays.
std::vector<GdsStage::CostItemList> CostListsPerMode(const nlohmann::ordered_json& row, std::string_view key) {
    std::vector<GdsStage::CostItemList> lists;
    // The outer index is the stage mode, so the array order must be kept.
    for (const auto& entries : GdsAbstractBase::Require(row, key))
        lists.push_back(GdsAbstractBase::GetCostItemList(entries));
    return lists;
}

// The element at a 1-based position of a list, or null outside it.
const std::string* AtPosition(const std::vector<std::string>& list, int32_t position) {
    // The lower bound is tested first because a negative position would turn into a huge value
    // when cast to size_t. For a list of 3, positions 1 to 3 pass and 0 and 4 give null.
    if (position < 1 || static_cast<size_t>(position) > list.size()) return nullptr;
    return &list[static_cast<size_t>(position) - 1];
}
}  // namespace

GdsStage::GdsStage(const nlohmann::ordered_json& row) : GdsAbstractBase(row) {
    DisplayName = Text(row, "display_name");
    BattleView = Text(row, "battle_view");
    ModesData = GdsAbstractBase::GetDataFromArray<std::string>(row, "modes_data");
    FightCost = CostListsPerMode(row, "fight_cost");
    // Both skill lists go through the same helper, which leaves the member null when the key is
    // absent.
    InitStageSkills(row, "battle_skill", StageSkills);
    InitStageSkills(row, "lord_skill", LordSkills);
    LootCost = CostListsPerMode(row, "loot_cost");
    PreviewImg = Text(row, "preview_img");
    YieldShown = GdsAbstractBase::GetDataFromArray<std::string>(row, "yield_shown");
    YieldShownNum = Int32(row, "yield_shown_num");
    TeamPower = Int32(row, "team_power");
    Title = Text(row, "title");
    AssignedBgm = Text(row, "assigned_bgm");
    ReflectIcon = static_cast<ElementEnum>(Int32(row, "reflect_icon"));
    PawnChangeRules = GdsAbstractBase::GetDataFromArray<std::string>(row, "pawn_change_rules");
    PawnChangeRulesDisplay =
        std::make_shared<PawnChangeRuleDisplay>(GdsAbstractBase::Require(row, "pawn_change_rules_display"));
    FirstOpenShowPopKey = Text(row, "first_open_show_pop_key");
}

// Each step can fail on its own: an unknown season, a position outside a list or an id without a
// record all end in null. For 1, 2, 3 it reads season "1", its second province and that province's
// third stage.
const GdsStage* GdsStage::GetGdsStage(int32_t season, int32_t province, int32_t stage) {
    const GdsSeason* seasonRecord = campaign_tables::FindSeason(std::to_string(season));
    if (!seasonRecord) return nullptr;
    const std::string* provinceId = AtPosition(seasonRecord->Provinces, province);
    if (!provinceId) return nullptr;
    const GdsProvince* provinceRecord = campaign_tables::FindProvince(*provinceId);
    if (!provinceRecord) return nullptr;
    const std::string* stageId = AtPosition(provinceRecord->Stages, stage);
    return stageId ? campaign_tables::FindStage(*stageId) : nullptr;
}

const GdsStage* GdsStage::GetGdsStage(std::string_view stageId) { return campaign_tables::FindStage(stageId); }

// Tries three candidates in order and returns the first that passes all checks. From season 1,
// province 2, stage 10 these are 1-2-11, then 1-3-1, then 2-1-1. A candidate also fails when its
// stage exists but cannot be played in the mode, so the search then moves on to the next province.
std::optional<SeasonProvinceStageInfo> GdsStage::GetNextSeasonProvinceStageInfo(
    const SeasonProvinceStageInfo& seasonProvinceStageInfo, const std::vector<std::string>* stages, int32_t stageMode) {
    // With no stages given, the search starts at the very first stage and the position passed in
    // is ignored.
    if (!stages || stages->empty()) return NextSeasonProvinceStageInfo(1, 1, 1, stageMode);
    const auto& [season, province, stage] = seasonProvinceStageInfo;
    if (auto next = NextSeasonProvinceStageInfo(season, province, stage + 1, stageMode)) return next;
    if (auto next = NextSeasonProvinceStageInfo(season, province + 1, 1, stageMode)) return next;
    return NextSeasonProvinceStageInfo(season + 1, 1, 1, stageMode);
}

// Despite its name it does not advance: it validates exactly the position given and returns it
// unchanged, or nullopt.
std::optional<SeasonProvinceStageInfo> GdsStage::NextSeasonProvinceStageInfo(int32_t season, int32_t province,
                                                                             int32_t stage, int32_t stageMode) {
    const GdsStage* record = GetGdsStage(season, province, stage);
    if (!record) return std::nullopt;
    // The mode is used as an index into ModesData: with two entries, modes 0 and 1 pass.
    if (stageMode < 0 || static_cast<size_t>(stageMode) >= record->ModesData.size()) return std::nullopt;
    // A confined mode reaches the provinces up to its furthest one only.
    if (const GdsSeason* seasonRecord = campaign_tables::FindSeason(std::to_string(season))) {
        if (const auto* extra = seasonRecord->GetExtraDifficulty(static_cast<GdsEnumStageMode>(stageMode))) {
            const auto& provinces = seasonRecord->Provinces;
            auto it = std::find(provinces.begin(), provinces.end(), extra->FurthestProvince);
            // The iterator offset counts from 0 and province from 1, hence the + 1. With the
            // furthest province at index 2, province 3 is allowed and province 4 refused. A
            // furthest province missing from the list closes the mode for the whole season.
            if (it == provinces.end() || (it - provinces.begin()) + 1 < province) return std::nullopt;
        }
    }
    const GdsBattleView* layout = campaign_tables::BattleViewItem(record->BattleView);
    if (!layout) return std::nullopt;
    // One null enemy rejects the stage, while an empty enemy list passes.
    for (const auto& enemy : layout->Enemies) {
        if (!enemy) return std::nullopt;
    }
    return SeasonProvinceStageInfo{season, province, stage};
}

// Gives the stage's 1-based place in its province and that province's stage count. The third of
// ten stages yields 3 and 10; a stage found in no province yields 0 and 0.
StageUpInfo GdsStage::GetStageUpInfoByStageId(std::string_view stageId) {
    std::optional<StageUpInfo> found;
    campaign_tables::ForEachProvince([&](const GdsProvince& province) {
        const auto& stages = province.Stages;
        for (size_t i = 0; i < stages.size(); ++i) {
            if (stages[i] == stageId) {
                found = StageUpInfo(static_cast<int32_t>(i + 1), static_cast<int32_t>(stages.size()));
                // The callback answers false once the stage is found and true to continue.
                return false;
            }
        }
        return true;
    });
    return found.value_or(StageUpInfo(0, 0));
}

DropItemEnum GdsStage::GetDropItemEnumByResourceEnum(PlayerResourceEnum resourceEnum) {
    switch (resourceEnum) {
        case PlayerResourceEnum::Food:
            return DropItemEnum::Food;
        case PlayerResourceEnum::Iron:
            return DropItemEnum::Iron;
        case PlayerResourceEnum::Recruits:
            return DropItemEnum::Recruits;
        case PlayerResourceEnum::Exp:
            return DropItemEnum::Exp;
        case PlayerResourceEnum::ToadCoin:
            return DropItemEnum::ToadCoin;
        // A resource without a matching drop item maps to Unknown, so callers get a value for
        // every input.
        default:
            return DropItemEnum::Unknown;
    }
}

void GdsStage::SeparateResourceFromYieldResult(PlayerResourceEnum resourceEnum, YieldResult& yieldResult,
                                               std::vector<ResourceData>& resourceDataList) {
    std::shared_ptr<YieldItem> item;
    yieldResult.GetYieldValueWithAttrEnum(resourceEnum, item);
    // A result without this resource leaves both the yield and the list unchanged.
    if (!item) return;
    // The local shared pointer keeps the item alive after its removal, so its value can still be
    // read below.
    yieldResult.RemoveYieldItem(item);
    resourceDataList.emplace_back(GetDropItemEnumByResourceEnum(resourceEnum), item->Value, false);
}

void GdsStage::InitStageSkills(const nlohmann::ordered_json& jObject, std::string_view key,
                               std::optional<StageSkillList>& skills) {
    // An absent key leaves skills untouched. A key whose value is not an array gives an empty
    // list, so null and empty mean different things to readers.
    const auto* value = json_rows::Find(jObject, key);
    if (!value) return;
    auto& list = skills.emplace();
    if (!value->is_array()) return;
    for (const auto& entry : *value) list.push_back(std::make_shared<GdsStageSkill>(entry));
}
