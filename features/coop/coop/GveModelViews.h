#pragma once
// The model views of the co-op page of the alliance hall, of the co-op map's HUD and of the season list of the
// map selection. Each raises its data change only once its map id is set; the screen's refresh calls
// UpdateInternalData before reading. They read the held player state and alliance mirror; the page's state is
// taken at the server clock's current second.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/coop/coop/GveData.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"

class AllianceData;
class GdsGveSeason;
class GdsGveSetting;

// The page state of a co-op map.
enum class GveStatus : int32_t {
    Lock = 0,           // the alliance has reached neither unlock threshold
    NotOpen = 1,        // no window is open, or the window was ended
    HaveNotChoose = 2,  // the window is open before the fight; no member has chosen the season
    ReadyToChoose = 3,  // as HaveNotChoose, but a member has chosen it
    Fighting = 4,
    Settlement = 5,
};

class GveModelView : public ModelViewBase {
public:
    ~GveModelView() override;

    // The player's alliance position holds the permission to book the season; a missing position or one that
    // is no whole number holds none.
    static bool MayChooseSeason(const AllianceData& alliance, const std::string& playerId);

    // Stores the map id and announces a change.
    void SetData(std::string gveId);
    void RefreshData() { InvokeDataChangeEvent(); }
    void PushData(const std::vector<std::string>&) { InvokeDataChangeEvent(); }
    bool DataReady() const override { return !GveId.empty(); }
    // Listens to the energy purchase, the stage push and the season choice while active.
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    std::string GveId;
    // The alliance's map; empty (default) without an alliance or a snapshot of the map.
    ::GveData GveData;
    const ::GdsGveSetting* GdsGveSetting = nullptr;
    const ::GdsGveSeason* GdsGveSeason = nullptr;
    std::string SeasonId;
    int64_t ViewStartTime = 0;
    int64_t ViewEndTime = 0;
    int64_t FightStartTime = 0;
    int64_t FightEndTime = 0;
    int32_t UnlockAlliancePower = 0;
    int32_t UnlockTitanStar = 0;
    // The player's alliance position holds the permission to choose the season.
    bool CanChoice = false;
    ::GveStatus GveStatus = ::GveStatus::HaveNotChoose;
    ::GveDataStatus GveDataStatus = ::GveDataStatus::Lock;
    // The start cut-scene is to be played: not yet played and the fight is on.
    bool PlayAnimation = false;

private:
    void Unsubscribe();
    EventToken buyToken_ = 0;
    EventToken pushToken_ = 0;
    EventToken choiceToken_ = 0;
};

// One score milestone of a season: the score it needs and the share of the score bar up to it.
struct GveScoreReward {
    std::string GveId;
    std::string SeasonId;
    int32_t ScoreNeed = 0;
    float Proportion = 0;
    int32_t Index = 0;
};

class GveHudModelView : public ModelViewBase {
public:
    ~GveHudModelView() override;

    void SetData(std::string gveId, std::string seasonId);
    // The season's milestones in order; each proportion is the step from the milestone before over the
    // season's MaxScore (0 when that is 0). Empty for a season the design lacks.
    static std::vector<GveScoreReward> GetGveScoreRewardList(const std::string& gveId, const std::string& seasonId);
    void RefreshGveStageStatus(const std::vector<std::string>&) { InvokeDataChangeEvent(); }
    bool DataReady() const override { return !GveId.empty() && !SeasonId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    std::string GveId;
    std::string SeasonId;
    // The alliance's score on the map, former members included.
    int32_t CurrentScore = 0;
    int32_t MaxScore = 0;
    std::string ExchangeShopId;
    std::vector<GveScoreReward> GveScoreRewardStatusList;

private:
    void Unsubscribe();
    EventToken pushToken_ = 0;
};

// One row of the season list: a chapter heading (its display name) or a season id.
struct MapSelectionItemData {
    bool IsChapterName = false;
    std::string Info;

    bool operator==(const MapSelectionItemData&) const = default;
};

class GveMapSelectionPopupModelView : public ModelViewBase {
public:
    ~GveMapSelectionPopupModelView() override;

    void SetData(std::string gveId);
    void PushData(const std::vector<std::string>&) { InvokeDataChangeEvent(); }
    bool DataReady() const override { return !GveId.empty(); }
    void Activate() override;
    void Deactivate() override;
    // One heading row per chapter of the map, then its seasons in order.
    void UpdateInternalData() override;

    std::string GveId;
    std::vector<MapSelectionItemData> MapSelectionItemDataList;

private:
    void Unsubscribe();
    EventToken pushToken_ = 0;
};
