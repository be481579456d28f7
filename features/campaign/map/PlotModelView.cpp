/*
 * Works out what one stage plot shows from the player's data and the stage tables. SetData stores
 * the position and announces the change, and UpdateInternalData derives the open state and the
 * star counts from it. The static star helpers also feed the province totals, so a change in them
 * alters both counters.
 */
#include "features/campaign/map/PlotModelView.h"

#include "battle/flow/PveFightCommand.h"
#include "foundation/Utility.h"
#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void PlotModelView::SetData(int32_t season, int32_t province, int32_t stage, ::PlotEnum plotEnum) {
    Season = season;
    Province = province;
    Stage = stage;
    PlotEnum = plotEnum;
    // Set before the event, so that a listener asking DataReady during the call already gets true.
    _dataReady = true;
    InvokeDataChangeEvent();
}

void PlotModelView::Deactivate() {
    ModelViewBase::Deactivate();
    _dataReady = false;
}

void PlotModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    PvePlotOpenEnum = PveFightCommand::GetPvePlotOpenEnum(user.get(), Season, Province, Stage, GdsEnumStageMode::Easy);
    // The number depends on the Easy state alone, whatever difficulty is chosen.
    ShowNumber = PvePlotOpenEnum != ::PvePlotOpenEnum::Locked;
    ShowStar = false;
    const GdsEnumStageMode* chosen =
        user && user->SelectedSeasonDifficulty ? user->SelectedSeasonDifficulty->get(std::to_string(Season)) : nullptr;
    // Without a chosen difficulty the counts keep their earlier values, but ShowStar is already
    // false, so the plot view does not draw them.
    if (!chosen) return;
    ShowStar = *chosen != GdsEnumStageMode::Easy;
    if (const GdsStage* stage = GdsStage::GetGdsStage(Season, Province, Stage)) {
        GainStars = GetGainStarCount(stage->Id, *chosen);
        TotalStars = GetStarCount(stage->Id, *chosen);
    }
}

void PlotModelView::Select() const {
    SelectedSeason = Season;
    SelectedProvince = Province;
    SelectedStage = Stage;
}

int32_t PlotModelView::GetGainStarCount(std::string_view stageId, GdsEnumStageMode mode) {
    // Each set bit is one star: a mask of 5, binary 101, gives 2.
    return Foundation::Utility::CountOneInBits(GetStarMask(stageId, mode));
}

int32_t PlotModelView::GetStarMask(std::string_view stageId, GdsEnumStageMode mode) {
    const std::shared_ptr<::UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return 0;
    const ::Stage* record = FindStageRecord(user->Stages, stageId);
    if (!record || !record->Stars) return 0;
    const int32_t* mask = record->Stars->get(::Stage::ModeKey(mode));
    return mask ? *mask : 0;
}

int32_t PlotModelView::GetStarCount(std::string_view stageId, GdsEnumStageMode mode) {
    const GdsStage* stage = campaign_tables::FindStage(stageId);
    if (!stage) return 0;
    for (const std::string& id : stage->ModesData) {
        const GdsStageModesData* data = OptionalRecord(GdsManager::IdStageModesDataDictionary, id);
        // The first record of the mode decides, even when its condition list is empty; ids without
        // a record are passed over.
        if (data && data->ModeName == mode) return static_cast<int32_t>(data->StarsConfigList.size());
    }
    return 0;
}

const GdsStage* PlotModelView::SelectedGdsStage() {
    return GdsStage::GetGdsStage(SelectedSeason, SelectedProvince, SelectedStage);
}

void PlotModelView::ResetStaticFields() {
    SelectedSeason = 0;
    SelectedProvince = 0;
    SelectedStage = 0;
}
