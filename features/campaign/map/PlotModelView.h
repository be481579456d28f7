#pragma once
// What one plot (stage) of a focused province shows: its open state in Easy, whether its number and its star
// counter in the season's chosen difficulty are shown, and the stars gained and available. The selected plot
// (season, province and stage numbers, 0 for none) lives here as statics.

#include <cstdint>
#include <string_view>

#include "features/campaign/map/PlotEnum.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "net/records/ChallengeBattleStage.h"
#include "ui/framework/ModelViewBase.h"

class GdsStage;

class PlotModelView : public ModelViewBase {
public:
    int32_t Season = 0;
    int32_t Province = 0;
    int32_t Stage = 0;
    ::PlotEnum PlotEnum = ::PlotEnum::Normal;
    ::PvePlotOpenEnum PvePlotOpenEnum = ::PvePlotOpenEnum::Locked;
    bool ShowNumber = false;
    bool ShowStar = false;
    int32_t GainStars = 0;
    int32_t TotalStars = 0;

    static inline int32_t SelectedSeason = 0;
    static inline int32_t SelectedProvince = 0;
    static inline int32_t SelectedStage = 0;

    void SetData(int32_t season, int32_t province, int32_t stage, ::PlotEnum plotEnum);
    bool DataReady() const override { return _dataReady; }
    // Plots are pooled: a disabled plot waits for its next data.
    void Deactivate() override;
    void UpdateInternalData() override;
    // Copies this plot's position into the selection.
    void Select() const;

    // The stars gained by the player in the mode (set bits of the stage record's mask), and the star conditions
    // of the stage's first data record of the mode; 0 for an unknown id or mode.
    static int32_t GetGainStarCount(std::string_view stageId, GdsEnumStageMode mode);
    // The star mask of the player's record of the stage in the mode; 0 without a player, record or entry.
    static int32_t GetStarMask(std::string_view stageId, GdsEnumStageMode mode);
    static int32_t GetStarCount(std::string_view stageId, GdsEnumStageMode mode);
    // The stage of the selection; null when nothing is selected or the position has no stage.
    static const GdsStage* SelectedGdsStage();

    static void ResetStaticFields();

private:
    bool _dataReady = false;
};
