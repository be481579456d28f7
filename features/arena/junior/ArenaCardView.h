#pragma once
// One entry card of the arena list, per arena kind: its lock, phase and countdown, the player's rank and
// defence power, and red points; a tap opens the arena's own screen or, while locked, tips the lock reason.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/arena/junior/ArenaStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class Cost;
class RankingArenaTimeSchedule;
class ShowTimeText;

class ArenaCardModelView : public ModelViewBase {
public:
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    int32_t Rank = -1;
    std::shared_ptr<RankingArenaTimeSchedule> ArenaTimeConfig;
    std::string ArenaTeamId;
    std::shared_ptr<Cost> ArenaUnlockCost;
    int32_t UnlockLevel = 0;
    ArenaStatus Status = ArenaStatus::FunctionNotReady;
    int64_t LeftTime = 0;
    std::string CountDownKeyInfo;
    std::string UnlockConditionText;
    bool InRank = false;
    std::string RankText;
    int32_t DefenceTeamPower = 0;
    std::string DefenceTeamPowerText;
    bool HasRedPoint = false;
    bool HasSpecialRedPoint = false;

    bool ShowLock() const { return Status == ArenaStatus::FunctionNotReady || Status == ArenaStatus::Locked; }
    bool NeedRefreshAfterTimeCountToEnd() const { return Status != ArenaStatus::End; }

    // Takes the kind, rank and season window, zeroes the defence power and announces the change.
    void SetData(GdsEnumArenaType arenaType, int32_t rank, std::shared_ptr<RankingArenaTimeSchedule> schedule);
    bool DataReady() const override { return _dataReady; }
    void UpdateInternalData() override;
    void ClearData() override { _dataReady = false; }

private:
    void UpdateRank();
    void UpdateStatus();
    void UpdatePowerAndRedPoints();

    bool _dataReady = false;
};

class ArenaCardView : public ViewBase<ArenaCardModelView> {
public:
    GdsEnumArenaType ArenaType = GdsEnumArenaType::Junior;
    engine::Ref<engine::Text> Rank;
    engine::Ref<engine::Text> DefenceTeamPower;
    engine::Ref<engine::Text> CountDownKeyText;
    engine::Ref<::ShowTimeText> CountDownText;
    engine::NodeRef RedPoint;
    engine::NodeRef SpecialRedPoint;
    engine::Ref<engine::Button> ClickBtn;
    engine::NodeRef Lock;
    engine::Ref<engine::Text> UnlockConditionText;
    std::vector<engine::Ref<engine::Image>> NeedSetGreyImage;
    engine::NodeRef TrialText;

    // Hands the card's own kind, the rank and the window to the model view.
    void SetData(int32_t rank, std::shared_ptr<RankingArenaTimeSchedule> schedule);
    GdsEnumArenaType GetArenaType() const { return ArenaType; }
    void Click();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EventToken _clickToken = 0;
};
