#pragma once
// The model view of the co-op stage detail: it takes the stage through the lock (sent on opening, again after a
// fresh stage list or the stage's revive) and, once the lock answer for this stage is in, gathers the stage's
// record, enemies, background, boss skill level and buff, the player's co-op team of the map's type and his
// energy. It keeps the last fight-begin answer for the fight the screen starts and releases the stage when the
// screen is left without a fight. The small model view of one hero card of that team sits beside it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "battle/flow/GveFightCommands.h"
#include "net/AbstractCommand.h"
#include "net/records/GveStageData.h"
#include "ui/framework/ModelViewBase.h"

class GdsGveStage;
class HeroMVOBase;
class StageEnemyInfo;

class GveStageDetailModelView : public ModelViewBase {
public:
    std::string GveId;
    std::string GveSeasonId;
    std::string GveProvinceId;
    std::string GveStageId;
    // The lock answer for the current stage has arrived; false again whenever a new lock is sent.
    bool GetLockCommandCallBack = false;
    // A copy of the alliance's live record of the stage, taken at the last update.
    std::optional<::GveStageData> GveStageData;
    std::string CbId;
    std::string BattleBgTop;
    std::shared_ptr<::StageEnemyInfo> EnemyInfo;
    std::vector<std::string> MonsterList;
    std::string TeamId;
    // One entry per team slot "0" to "4"; none where the slot is empty or names a hero the player lacks.
    std::vector<std::optional<std::string>> HeroIds;
    std::vector<std::string> HeroBaseIdList;
    bool TeamReady = false;
    int32_t TeamPower = 0;
    const GdsGveStage* GdsGveStageData = nullptr;
    int32_t GveEnergyNumber = 0;
    bool IsEnd = false;
    int32_t EnemySkillLevel = 0;
    std::string StageSkillId;
    bool CanBuyEnergy = false;
    std::shared_ptr<GveFightBeginCommand::ResponseData> ResponseData;

    // The four ids; the lock is sent and the screen waits for its answer.
    void SetData(std::string gveId, std::string gveSeasonId, std::string gveProvinceId, std::string gveStageId);
    // A redraw with the data held.
    void SetData() { InvokeDataChangeEvent(); }
    void SendLockCommand();
    // "unlock_gve_stage" only while the stage is the player's own selection.
    void SendUnlockCommand();
    // The stage list was fetched again: lock again.
    void GetData();
    void RefreshGveStageStatus(const std::string& stageId);
    void GveStageReviveEvent(const std::string& stageId);
    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind,
                               const CommandChangeInfo& data);

    bool DataReady() const override { return !GveStageId.empty(); }
    void Activate() override;
    void Deactivate() override;
    void ClearData() override;
    void UpdateInternalData() override;

    // The player's co-op team id of the map's active type ("0": the normal team, else the activity team).
    static std::string TeamIdOf(const std::string& gveId);

private:
    void Unsubscribe();

    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    EventToken lockToken_ = 0;
    EventToken reviveToken_ = 0;
    EventToken mapToken_ = 0;
    EventToken energyToken_ = 0;
};

class GveHeroCardModelView : public ModelViewBase {
public:
    std::string Id;
    std::shared_ptr<HeroMVOBase> HeroMVO;

    void SetData(std::string heroId);
    bool DataReady() const override { return _ready; }
    void UpdateInternalData() override;
    void Deactivate() override;

private:
    bool _ready = false;
};
