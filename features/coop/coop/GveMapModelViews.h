#pragma once
// The model views of the co-op map's province reward pop-up and of the screen after a co-op fight, and the
// bare one of the contribution ranking.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"

class GveFightSettlement;
class Yield;

class GveProvinceRewardModelView : public ModelViewBase {
public:
    ~GveProvinceRewardModelView() override;

    void SetData(std::string gveId, std::string seasonId, std::string provinceId);
    void PushData(const std::vector<std::string>&) { InvokeDataChangeEvent(); }
    void GetProvinceReward(const std::shared_ptr<Yield>&) { InvokeDataChangeEvent(); }
    bool DataReady() const override { return !GveId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;

    std::string GveId;
    std::string SeasonId;
    std::string ProvinceId;
    int32_t CurrentBuyTimes = 0;
    int32_t MaxBuyTimes = 0;
    std::string Desc;
    // 0 before the first collection; then the price of a repeat (0 for a price without items).
    int32_t GemNeedNumber = 0;
    bool Unlock = false;
    bool HaveFight = false;
    ScheduledTaskStatus RewardStatus = ScheduledTaskStatus::Unaccepted;

private:
    void Unsubscribe();
    EventToken pushToken_ = 0;
    EventToken rewardToken_ = 0;
};

class GveStageFightEndModelView : public ModelViewBase {
public:
    bool DataReady() const override { return true; }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override;
    // The answer of "gve_fight_end" announces a change.
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& data);

    bool Win = false;
    // The fight-end answer has arrived.
    bool ReturnBack = false;
    std::string GveId;
    std::string GveSeasonId;
    std::string GveStageId;
    std::string GveProvinceId;
    int32_t Score = 0;
    std::shared_ptr<::Yield> Reward;
    // The boss-kill animation: a won fight on a Boss stage.
    bool PlayAnimation = false;

private:
    std::shared_ptr<GveFightSettlement> _settlement;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription _success;
};

// No members of its own: always ready, nothing computed.
class GveContributionRankingModelView : public ModelViewBase {};
