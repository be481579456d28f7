#pragma once
// What the arms-race screens read, gathered for one arms race by id. Each is ready once its id is set, and the
// page's only once the player also holds its record; each recomputes when given its id or when its screen is
// shown.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class ChallengeRankingReward;
class StarRewardClass;

class ArmsRaceModelViewBase : public ModelViewBase {
public:
    const std::string& ArmsRaceId() const { return _armsRaceId; }
    bool DataReady() const override { return !_armsRaceId.empty(); }
    // Stores the id and announces a change, also for the same id.
    void SetData(std::string armsRaceId);

protected:
    std::string _armsRaceId;
};

class ArmsRaceMainModelView : public ArmsRaceModelViewBase {
public:
    float Score = 0;
    int64_t ViewEndTime = 0;
    int64_t FightEndTime = 0;
    std::vector<std::shared_ptr<StarRewardClass>> StarYield;
    std::vector<std::shared_ptr<ChallengeRankingReward>> RewardList;
    // False for a race without windows: nothing to count down to, so the page shows it expired.
    bool HasWindow = false;

    // Also needs the design record and the player's record of the race.
    bool DataReady() const override;
    void UpdateInternalData() override;
};

class ArmsRacePointGetPopupModelView : public ArmsRaceModelViewBase {
public:
    float DrawScore = 0;
    float ExchangeScore = 0;
    float AcquireScore = 0;
    std::string EventDrawId;
    std::string EquipmentExchangeEvent;

    void UpdateInternalData() override;
};

class ArmsRaceRewardPopupModelView : public ArmsRaceModelViewBase {
public:
    std::vector<std::shared_ptr<ChallengeRankingReward>> RewardList;

    void UpdateInternalData() override;
};
