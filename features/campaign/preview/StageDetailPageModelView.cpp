/*
 * Gathers what the stage detail page shows, either for the stage selected on the map or for a
 * history stage. UpdateInternalData resolves the stage first, then derives enemies, loot, the
 * selected mode, the difficulty list, the season event and the open state from it. A null GdsStage
 * afterwards means that nothing could be resolved and that the other fields may still hold values
 * of an earlier stage. The selected mode survives updates until RomanceId or ViewClose resets it;
 * SetSelectMode changes it and, for map stages, also saves it for the season.
 */
#include "features/campaign/preview/StageDetailPageModelView.h"

#include <algorithm>

#include "battle/flow/PveFightCommand.h"
#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/PlotModelView.h"
#include "features/campaign/map/ProvinceModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsMonster.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"
#include "player/records/StageRecords.h"

namespace {

const GdsStageModesData* ModeRecord(std::string_view id) {
    return OptionalRecord(GdsManager::IdStageModesDataDictionary, id);
}

// The 0-based position of the id in the list, or -1.
int32_t IndexOf(const std::vector<std::string>& list, std::string_view id) {
    auto it = std::find(list.begin(), list.end(), id);
    return it == list.end() ? -1 : static_cast<int32_t>(it - list.begin());
}

// The entry at a 0-based position, or null outside the list.
const std::string* At(const std::vector<std::string>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

}  // namespace

// Returned by value, so a caller's copy keeps the user data alive even if the instance is replaced
// meanwhile.
std::shared_ptr<UserData> StageDetailPageModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

void StageDetailPageModelView::RomanceId(std::string value) {
    romanceId = std::move(value);
    // The mode id belongs to the stage shown before, so it is dropped and the next update picks an
    // initial mode again.
    SelectModesDataId.reset();
}

void StageDetailPageModelView::ReadyToRefresh() {
    dataReady = true;
    InvokeDataChangeEvent();
}

void StageDetailPageModelView::ClearData() {
    ModelViewBase::ClearData();
    dataReady = false;
}

// Clears the history state too, so the next opening defaults to the map selection.
void StageDetailPageModelView::ViewClose() {
    romanceId.clear();
    IsHistoryStage = false;
    SelectModesDataId.reset();
}

bool StageDetailPageModelView::InitMapStageData() {
    const int32_t season = PlotModelView::SelectedSeason;
    const int32_t province = PlotModelView::SelectedProvince;
    if (season == 0 || province == 0) return false;
    // On the map path Province counts from 1, and ExtraModesReach relies on that.
    // InitHistoryStageData instead uses it as a 0-based position in the season's province list.
    Province = province;
    GdsProvince = GdsProvince::GetGdsProvince(season, province);
    ProvinceName = ProvinceModelView::GetProvinceName(season, province);
    StageNumber = PlotModelView::SelectedStage;
    GdsStage = PlotModelView::SelectedGdsStage();
    return GdsProvince && GdsStage;
}

bool StageDetailPageModelView::InitHistoryStageData() {
    if (romanceId.empty()) return false;
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    // Each lookup runs only if the one before it succeeded, so an unknown romance, season or
    // province ends in the single null test below.
    const GdsSeason* season = romance ? campaign_tables::FindSeason(romance->Chapter) : nullptr;
    const std::string* provinceId = season ? At(season->Provinces, Province) : nullptr;
    const ::GdsProvince* province = provinceId ? campaign_tables::FindProvince(*provinceId) : nullptr;
    if (!province) return false;
    GdsProvince = province;
    ProvinceName = I18N::GetString(province->DisplayName);
    // A failure from here on leaves the province and its name already replaced; the caller then
    // sets GdsStage to null to mark the result as unusable.
    const std::string* stageId = At(province->Stages, StageNumber);
    const ::GdsStage* stage = stageId ? campaign_tables::FindStage(*stageId) : nullptr;
    if (!stage) return false;
    GdsStage = stage;
    return true;
}

// GdsBattleView must be set before this runs; UpdateInternalData returns early when it is null.
void StageDetailPageModelView::InitEnemies() {
    MonsterIds.clear();
    BossMonsterIds.clear();
    bool bossMet = false;
    for (const std::shared_ptr<StageEnemy>& enemy : GdsBattleView->Enemies) {
        if (!enemy || enemy->Monster.empty()) continue;  // an unfinished stage
        const GdsMonster* monster = OptionalRecord(GdsManager::IdMonsterDictionary, enemy->Monster);
        if (!monster) {
            engine::Log::Error(GdsNotFoundMessage(enemy->Monster));
            continue;
        }
        if (monster->Type == GdsEnumMonsterType::Boss) {
            // Only the first boss of the layout is taken here. Further bosses are dropped unless
            // BossId names them.
            if (!bossMet) BossMonsterIds.push_back(enemy->Monster);
            bossMet = true;
        } else {
            MonsterIds.push_back(enemy->Monster);
        }
    }
    for (const std::string& boss : GdsBattleView->BossId) {
        // Ids already listed as ordinary monsters are not repeated as bosses. With enemies A
        // (ordinary), B and C (both bosses) and BossId A, C and "-1", MonsterIds is A and
        // BossMonsterIds is B, C.
        if (boss.empty() || boss == "-1" || IndexOf(MonsterIds, boss) >= 0) continue;
        BossMonsterIds.push_back(boss);
    }
}

bool StageDetailPageModelView::ExtraModesReach(const GdsSeason* season, const OpenedModes* openedModes) const {
    if (!season || !openedModes) return false;
    const std::shared_ptr<::UserData> user = UserData();
    bool reach = false;
    for (const auto& [mode, unlocked] : *openedModes) {
        const ExtraDifficulty* extra = season->GetExtraDifficulty(mode);
        if (!extra) {
            reach = false;  // an opened mode the season does not confine is a design fault: out of reach
            continue;
        }
        std::string furthest = extra->FurthestProvince;
        // A time setting in the user data replaces the furthest province of the design record:
        // CurrentProvince before StartTime, FarthestProvince from StartTime on.
        if (user && user->MainLineTimeSetting)
            if (const auto* modes = user->MainLineTimeSetting->get(season->Id))
                if (const DifficultyConfig* config = modes->get(mode))
                    furthest = UserDataUpdateManager::Time < config->StartTime ? config->CurrentProvince
                                                                               : config->FarthestProvince;
        const int32_t position = IndexOf(season->Provinces, furthest);
        // The list position is 0-based while Province counts from 1. With provinces P1, P2, P3 and
        // P2 as the furthest, position is 1, so provinces 1 and 2 are in reach and 3 is not. An id
        // missing from the list gives -1 and is out of reach.
        reach = position >= 0 && position + 1 >= Province;
    }
    return reach;
}

int32_t StageDetailPageModelView::GetCurSeasonMaxStageMode(const OpenedModes* openedModes) {
    // Stays 0 when there is no map or no mode is unlocked, which leaves only the mode of value 0
    // in the difficulty list.
    int32_t highest = 0;
    if (!openedModes) return highest;
    for (const auto& [mode, unlocked] : *openedModes)
        if (unlocked) highest = std::max(highest, static_cast<int32_t>(mode));
    return highest;
}

int32_t StageDetailPageModelView::InitialModeIndex(const std::optional<GdsEnumStageMode>& savedMode) const {
    const int32_t count = static_cast<int32_t>(GdsStage->ModesData.size());
    int32_t index = 0;
    if (IsHistoryStage) {
        const std::shared_ptr<::UserData> user = UserData();
        const PvePlotOpenEnum state = PveFightCommand::GetHistoryPvePlotOpenEnum(
            user.get(), HistoryStageItemModelView::SelectRomanceId, HistoryStageItemModelView::SelectProvinceIndex,
            HistoryStageItemModelView::SelectStageIndex, GdsEnumStageMode::Normal);
        const Stage* record = user ? FindStageRecord(user->HistoryStages, GdsStage->Id) : nullptr;
        if (state != PvePlotOpenEnum::Locked && record) {
            const int32_t entries = record->Stars ? static_cast<int32_t>(record->Stars->size()) : 0;
            // The number of star entries serves as the position of the next mode, capped at the
            // last. With three modes, one entry gives index 1, and three entries give min(3, 2) =
            // 2.
            index = std::min(entries, count - 1);
        }
    } else if (savedMode) {
        // The enum value is used directly as a list position, so ModesData has to list the modes
        // in enum order. UpdateInternalData relies on the same order when it casts the index back
        // to a mode.
        index = static_cast<int32_t>(*savedMode);
    }
    // A saved mode that this stage does not offer falls back to the first one.
    return index < 0 || index >= count ? 0 : index;
}

void StageDetailPageModelView::InitSeasonEvent(const ::UserData& user) {
    SeasonEventId = user.GetEffectiveSeasonEventIdByStageId(GdsStage->Id);
    // Reset before the early returns, so a stage without an event does not keep the loot or time
    // of the stage shown before.
    SeasonEventExtraLoot = nullptr;
    SeasonEventLeftTime = 0;
    if (!InSeasonEvent()) return;
    if (const SeasonEvent* copy = user.SeasonEvents.get(*SeasonEventId))
        SeasonEventLeftTime = copy->Schedule.FightTimeEnd - UserDataUpdateManager::Time;
    const GdsSeasonEvent* event = OptionalRecord(GdsManager::IdSeasonEventDictionary, *SeasonEventId);
    if (!event) return;
    const std::shared_ptr<Yield>* loot = event->EventLootShown.get(GdsStage->Id);
    const std::shared_ptr<Yield>* special = nullptr;
    // The special loot counts only if the event's pack has been bought at least once.
    if (!event->SpecialPack.empty() && user.OneTimePackageBuyCount)
        if (const int32_t* bought = user.OneTimePackageBuyCount->get(event->SpecialPack); bought && *bought > 0)
            special = event->EventSpecialLootShown.get(GdsStage->Id);
    // With neither part present the result stays null, so no empty reward is created.
    if (!(loot && *loot) && !(special && *special)) return;
    // A new reward: the design records are shared and never change.
    auto combined = std::make_shared<Yield>();
    for (const std::shared_ptr<Yield>* part : {loot, special})
        if (part && *part) combined->Items.insert(combined->Items.end(), (*part)->Items.begin(), (*part)->Items.end());
    SeasonEventExtraLoot = std::move(combined);
}

void StageDetailPageModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    const bool resolved = IsHistoryStage ? InitHistoryStageData() : InitMapStageData();
    if (!resolved) {
        GdsStage = nullptr;
        return;
    }

    GdsBattleView = OptionalRecord(GdsManager::IdBattleViewDictionary, GdsStage->BattleView);
    BgTop = GdsStage->PreviewImg;
    if (!GdsBattleView) {
        engine::Log::Error(GdsNotFoundMessage(GdsStage->BattleView));
        GdsStage = nullptr;
        return;
    }
    InitEnemies();

    ItemIds = GdsStage->YieldShown;
    // Shuffling before the cut makes the preview a random choice: five items with YieldShownNum 3
    // show three of the five, drawn anew on each update. The min keeps resize from adding empty
    // ids, and the max turns a negative number into 0.
    Foundation::Utility::ShuffleList(ItemIds);
    ItemIds.resize(std::min(ItemIds.size(), static_cast<size_t>(std::max(GdsStage->YieldShownNum, 0))));

    const std::shared_ptr<::UserData> user = UserData();
    // History stages use the key "-1" in place of a season number, for the saved difficulty as
    // well as for the opened modes.
    const std::string seasonKey = IsHistoryStage ? "-1" : std::to_string(PlotModelView::SelectedSeason);
    std::optional<GdsEnumStageMode> savedMode;
    const OpenedModes* openedModes = nullptr;
    if (user && user->SelectedSeasonDifficulty)
        if (const GdsEnumStageMode* saved = user->SelectedSeasonDifficulty->get(seasonKey)) savedMode = *saved;
    if (user && user->ExtraDifficulty) openedModes = user->ExtraDifficulty->get(seasonKey);
    const GdsSeason* season = campaign_tables::FindSeason(seasonKey);

    const bool reach = ExtraModesReach(season, openedModes);
    const size_t modeCount = GdsStage->ModesData.size();
    // A single mode leaves nothing to choose. History stages skip the test for opened modes and
    // reach.
    ShowDifficulty = modeCount > 1 && (IsHistoryStage || (openedModes && reach));

    // A mode chosen earlier wins over the initial one. The branch below stores its pick, so the
    // initial mode is worked out only once until the selection is reset; an id that this stage
    // does not list gives index -1.
    if (SelectModesDataId) {
        SelectModesDataIndex = IndexOf(GdsStage->ModesData, *SelectModesDataId);
    } else {
        SelectModesDataIndex = modeCount == 0 ? -1 : InitialModeIndex(savedMode);
        if (SelectModesDataIndex >= 0)
            SelectModesDataId = GdsStage->ModesData[static_cast<size_t>(SelectModesDataIndex)];
    }
    const GdsStageModesData* selected = SelectModesDataId ? ModeRecord(*SelectModesDataId) : nullptr;

    // White is the default and stays when the tint text cannot be parsed, so a bad colour never
    // blocks the update.
    BgTintColor = engine::Color{1, 1, 1, 1};
    if (savedMode && *savedMode != GdsEnumStageMode::Easy && SelectModesDataIndex != 0 && season)
        if (const ExtraDifficulty* extra = season->GetExtraDifficulty(*savedMode))
            if (auto tint = ColorUtil::TryParseHtmlString("#" + extra->PreviewTint)) BgTintColor = *tint;

    ShowStar = selected && !selected->StarsConfigList.empty();
    StarNum = selected ? PlotModelView::GetStarMask(GdsStage->Id, selected->ModeName) : 0;

    if (ShowDifficulty) {
        ModeDatas.clear();
        const int32_t highest = IsHistoryStage ? 3 : GetCurSeasonMaxStageMode(openedModes);
        for (const std::string& id : GdsStage->ModesData) {
            const GdsStageModesData* mode = ModeRecord(id);
            // Modes without a record and modes above the highest unlocked one are left out of the
            // list.
            if (!mode || static_cast<int32_t>(mode->ModeName) > highest) continue;
            ModeDatas.push_back({GdsStage->Id, mode, SelectModesDataId && id == *SelectModesDataId});
        }
    }

    // Points into the stage record, which keeps ownership; only the first lord skill is used.
    LordSkill = GdsStage->LordSkills && !GdsStage->LordSkills->empty() ? GdsStage->LordSkills->front().get() : nullptr;
    if (user) {
        InitSeasonEvent(*user);
    } else {
        SeasonEventId.reset();
        SeasonEventExtraLoot = nullptr;
        SeasonEventLeftTime = 0;
    }

    if (SelectModesDataIndex < 0) {
        // A chosen mode the stage does not list has no state of its own.
        CurStageModeOpenEnum = PvePlotOpenEnum::Locked;
    } else {
        const auto mode = static_cast<GdsEnumStageMode>(SelectModesDataIndex);
        CurStageModeOpenEnum =
            IsHistoryStage
                ? PveFightCommand::GetHistoryPvePlotOpenEnum(user.get(), romanceId, Province, StageNumber, mode)
                : PveFightCommand::GetPvePlotOpenEnum(user.get(), PlotModelView::SelectedSeason,
                                                      PlotModelView::SelectedProvince, PlotModelView::SelectedStage,
                                                      mode);
    }
    BossBuffList = selected ? selected->BossBuffIdList : std::vector<std::string>{};
}

void StageDetailPageModelView::SetSelectMode(const std::string& modesDataId) {
    SelectModesDataId = modesDataId;
    // A choice for a history stage lasts only until the page closes or another romance is set, and
    // it is not saved.
    if (!IsHistoryStage) SaveUserSelectMode(modesDataId);
    InvokeDataChangeEvent();
}

void StageDetailPageModelView::SaveUserSelectMode(const std::string& modesId) {
    if (IsHistoryStage || modesId.empty()) return;
    const GdsStageModesData* mode = ModeRecord(modesId);
    const std::shared_ptr<::UserData> user = UserData();
    if (!mode || !user) return;
    // Saved under the season number, the same key UpdateInternalData reads, so other stages of the
    // season open in this mode where they offer it.
    std::make_shared<SaveSeasonDifficultyCommand>(user->UpdateTime, user, std::to_string(PlotModelView::SelectedSeason),
                                                  mode->ModeName)
        ->Execute();
}
