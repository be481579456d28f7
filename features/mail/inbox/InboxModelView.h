#pragma once
// The inbox screen's model: the mails shown on its mail tab, the battle-report lists of its report tab with their
// paging, and the detail of one report with both teams and the two players' summaries.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battlelog/BattleLogTypeEnum.h"
#include "net/AbstractCommand.h"
#include "net/records/BattleLog.h"
#include "ui/framework/ModelViewBase.h"

class EnemyInfo;
class HeroInfo;
class TroopInfo;
class UserData;

class InboxModelView : public ModelViewBase {
public:
    using BattleLogTypeEnum = ::BattleLogTypeEnum;

    static constexpr int32_t MailTab = 1;
    static constexpr int32_t LogTab = 2;
    static constexpr int32_t LogDetailTeamTab = 3;
    static constexpr int32_t LogDetailDataTab = 4;

    // 0 while the screen is closed.
    int32_t OpenType = 0;
    // The open type before the last SetData.
    int32_t LastOpenType = 0;
    BattleLogTypeEnum LogTypeEnum = BattleLogTypeEnum::All;
    std::shared_ptr<BattleReplayLog> SelectLog;
    bool ComeFromChat = false;

    // Mail tab: the ids of the mails shown, newest first.
    std::vector<std::string> EnableShowIds;

    // Report list: the reports of the list type's cache that may be listed; none while there is no cache.
    std::optional<std::vector<BattleReplayLog>> BattleReplayLogs;
    bool DataFetching = false;

    // Report detail.
    bool BattleLogCollected = false;
    std::vector<std::shared_ptr<HeroInfo>> AttackerTeamHeroInfos;
    std::vector<std::shared_ptr<TroopInfo>> AttackerTeamTroopInfos;
    std::vector<std::shared_ptr<EnemyInfo>> DefenderTeamInfos;
    std::string OwnerId, OwnerName, OwnerAllianceName, OwnerAvatar;
    int32_t OwnerLevel = 0;
    bool OwnerAttack = false;
    bool OwnerWin = false;
    bool OwnerEquipmentSlotLock = false;
    int32_t OwnerTeamPower = 0;
    std::string EnemyId, EnemyName, EnemyAllianceName, EnemyAvatar;
    int32_t EnemyLevel = 0;
    bool EnemyEquipmentSlotLock = false;
    int32_t EnemyTeamPower = 0;
    int64_t LogHappenTime = 0;
    int32_t TrainTowerLevel = 0;
    int32_t EventTowerLevel = 0;

    // The only way the screen changes what it shows. A report list without a cached page fetches the first.
    void SetData(int32_t openType, BattleLogTypeEnum logTypeEnum, std::optional<std::string> lastLogId,
                 std::shared_ptr<BattleReplayLog> selectLog, bool comeFromChat);
    // The paging id of a list type (the id after which the next page is asked for); none for the first page
    // and for any other value.
    std::optional<std::string> GetLastLogId(BattleLogTypeEnum logTypeEnum) const;
    // Stores the paging id of the current list type.
    void SetLastLogId(std::optional<std::string> lastLogId);
    // Asks for the next page of a list; the reply (or its refusal) raises the change.
    void FetchMoreBattleLog(BattleLogTypeEnum battleLogType, std::optional<std::string> lastBattleLogId);
    std::vector<std::string> GetEnableShowMailIds() const;
    std::vector<std::string> GetEnableGainMailIds() const;

    bool DataReady() const override { return OpenType != 0; }
    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    void ClearData() override;
    void ForceInvokeDataChangeEvent() override;

    void CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum executeEnum,
                               const CommandChangeInfo& data);

private:
    void RefreshLogDetail(const UserData& user);
    void RefreshLogOwnerInfo();
    void RefreshLogEnemyInfo();

    std::optional<std::string> _allLogLastLogId;
    std::optional<std::string> _collectedLogLastLogId;
    AbstractCommand::CommandExecuteSuccessEvent::Subscription successSubscription_;
    AbstractCommand::CommandExecuteFailEvent::Subscription failSubscription_;
};
