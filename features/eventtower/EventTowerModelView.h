#pragma once
// The event tower screen's model: the tower's phase and countdown, its rows (floors with the progress chests
// between them), the player's rank, floors won and score, and the next chest the middle button claims.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/params/TimeRelatedFunctionStatus.h"

class ConstraintItem;
class GdsChallengeBattle;
class GdsEventTower;
class Yield;
enum class UserDataChangeTypeEnum : int32_t;
struct EventTowerData;
class EventTowerRewardResponseData;

enum class EventTowerStageItemType : int32_t { Stage = 0, Chest = 1 };

// One row of the tower list.
struct EventTowerStageItemData {
    std::string EventTowerId;
    int32_t StageIndex = 0;  // the floor's 0-based index; for a chest its StagesCleared plus its index
    bool IsComplete = false;
    bool Unlock = false;
    EventTowerStageItemType StageItemType = EventTowerStageItemType::Stage;
    TimeRelatedFunctionStatus EventTowerStatus = TimeRelatedFunctionStatus::NotBegin;
    bool operator==(const EventTowerStageItemData&) const = default;
};

class EventTowerModelView : public ModelViewBase {
public:
    std::string EventTowerId;
    bool DataReceived = false;
    TimeRelatedFunctionStatus Status = TimeRelatedFunctionStatus::NotBegin;
    std::string LeftTimeInfo;
    int64_t RemainTime = 0;
    int32_t StageLevel = 0;
    int32_t MyRank = -1;
    int32_t MyScore = -1;
    bool CanGetChest = false;
    int32_t RewardIndex = 0;
    int32_t MoveToIndex = 0;
    std::shared_ptr<Yield> MayGainReward;
    std::vector<std::shared_ptr<ConstraintItem>> ConstraintItems;
    std::vector<EventTowerStageItemData> ItemDataList;

    const GdsEventTower* Tower = nullptr;
    const GdsChallengeBattle* Battle = nullptr;

    bool DataReady() const override { return !EventTowerId.empty(); }
    // Forgets the rank information and asks the server for it.
    void SetData(const std::string& eventTowerId);
    // The countdown's end: recomputes the phase.
    void Refresh() { InvokeDataChangeEvent(); }
    void ClaimEventTowerReward();
    void UpdateInternalData() override;
    void ClearData() override;
    void Activate() override;
    void Deactivate() override;

private:
    void UpdateTime(EventTowerData& record);
    void UpdateRows(const EventTowerData& record);
    void UpdateBasic(const EventTowerData& record);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    Event<const std::shared_ptr<EventTowerRewardResponseData>&>::Subscription claim_;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription change_;
};
