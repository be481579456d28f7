/*
 * Decides what the inbox screen shows from OpenType, which SetData stores together with the list
 * type and the selected report before raising the change event. UpdateInternalData then fills only
 * the fields of the open tab from the player state. Report pages arrive later: FetchMoreBattleLog
 * sets DataFetching and executes a command, and outside the mail tab the handlers subscribed in
 * Activate clear the flag when the answer comes. A report's detail is rebuilt teams first, because
 * the owner and enemy summaries compute their power from them.
 */
#include "features/mail/inbox/InboxModelView.h"

#include <exception>

#include "base/Wrapping.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/fight/FightType.h"
#include "features/battlelog/BattleLogCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/game/CommonUtils.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/EnemyInfo.h"
#include "net/records/HeroInfo.h"
#include "net/records/TroopInfo.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Kind = AbstractCommand::CommandExecuteEnum;

}  // namespace

void InboxModelView::SetData(int32_t openType, BattleLogTypeEnum logTypeEnum, std::optional<std::string> lastLogId,
                             std::shared_ptr<BattleReplayLog> selectLog, bool comeFromChat) {
    // Saved before OpenType is overwritten on the next line.
    LastOpenType = OpenType;
    OpenType = openType;
    LogTypeEnum = logTypeEnum;
    // LogTypeEnum must already be set, since it selects which paging id is written. The id is
    // copied here because the fetch below may still need it.
    SetLastLogId(lastLogId);
    SelectLog = std::move(selectLog);
    ComeFromChat = comeFromChat;
    if (openType == LogTab) {
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        const std::optional<std::vector<BattleReplayLog>>* cache = nullptr;
        if (user)
            cache = logTypeEnum == BattleLogTypeEnum::Collected ? &user->CachedCollectedBattleLogs
                                                                : &user->CachedBattleLogs;
        // A missing player state, a missing cache and an empty cached list all lead here, so a
        // list that stays empty is asked for again at each SetData.
        if (!cache || !*cache || (*cache)->empty()) FetchMoreBattleLog(logTypeEnum, std::move(lastLogId));
    }
    InvokeDataChangeEvent();
}

std::optional<std::string> InboxModelView::GetLastLogId(BattleLogTypeEnum logTypeEnum) const {
    switch (logTypeEnum) {
        case BattleLogTypeEnum::All:
            return _allLogLastLogId;
        case BattleLogTypeEnum::Collected:
            return _collectedLogLastLogId;
    }
    return std::nullopt;
}

void InboxModelView::SetLastLogId(std::optional<std::string> lastLogId) {
    if (LogTypeEnum == BattleLogTypeEnum::All)
        _allLogLastLogId = std::move(lastLogId);
    else if (LogTypeEnum == BattleLogTypeEnum::Collected)
        _collectedLogLastLogId = std::move(lastLogId);
}

void InboxModelView::FetchMoreBattleLog(BattleLogTypeEnum battleLogType, std::optional<std::string> lastBattleLogId) {
    // The id is stored under LogTypeEnum but read back below under battleLogType, so the two have
    // to match for this id to be the one sent. SetData passes the type it has just stored.
    SetLastLogId(std::move(lastBattleLogId));
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // Without a player state nothing is asked for, so nothing is awaited.
    if (!user) return;
    // Set before Execute, so that an answer handled during that call is not overwritten
    // afterwards.
    DataFetching = true;
    // The first page has no paging id and is asked for with an empty text.
    std::make_shared<GetBattleLogsCommand>(Foundation::Utility::GetServerTimeStamp(), user, GetLastLogId(battleLogType).value_or(""),
                                           battleLogType == BattleLogTypeEnum::Collected)
        ->Execute();
}

// Asks the player state afresh and leaves EnableShowIds as the last update filled it.
std::vector<std::string> InboxModelView::GetEnableShowMailIds() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetEnableShowMail(Foundation::Utility::GetServerTimeStamp()) : std::vector<std::string>{};
}

std::vector<std::string> InboxModelView::GetEnableGainMailIds() const {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetEnableGainMailIds(Foundation::Utility::GetServerTimeStamp()) : std::vector<std::string>{};
}

void InboxModelView::Activate() {
    ModelViewBase::Activate();
    successSubscription_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& data) {
            CommandExecuteSuccess(command, kind, data);
        });
    // A refused page would leave the list waiting for ever: it shows what the cache holds instead.
    failSubscription_ = AbstractCommand::ExecuteFailEvent.Subscribe([this](AbstractCommand& command, Kind, int32_t) {
        if (OpenType == MailTab || command.Name() != GetBattleLogsCommand::Command) return;
        DataFetching = false;
        InvokeDataChangeEvent();
    });
}

void InboxModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // Both handlers capture this, so neither may stay subscribed once the view is inactive.
    successSubscription_.Reset();
    failSubscription_.Reset();
}

void InboxModelView::CommandExecuteSuccess(AbstractCommand& command, AbstractCommand::CommandExecuteEnum executeEnum,
                                           const CommandChangeInfo&) {
    // A command without a name becomes the empty text, which matches none of the names below.
    const std::string name = command.Name().value_or("");
    if (OpenType == MailTab) {
        // Pushed and read mails change the inbox in the command's local update, so the local step
        // is enough to refresh; a claim refreshes on its reply.
        if ((executeEnum == Kind::LocalCheckSuccess &&
             (name == "push_mail" || name == "read_mail" || name == "delete_mail")) ||
            (executeEnum == Kind::Response && name == "claim_mail"))
            InvokeDataChangeEvent();
        return;
    }
    if (executeEnum == Kind::Response && name == GetBattleLogsCommand::Command) {
        DataFetching = false;
        InvokeDataChangeEvent();
    } else if (executeEnum == Kind::LocalCheckSuccess &&
               (name == "push_new_battle_log" || name == "change_flag" || name == CollectBattleLogCommand::Command)) {
        // These commands do not answer a page request, so DataFetching keeps its value.
        InvokeDataChangeEvent();
    }
}

void InboxModelView::UpdateInternalData() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    switch (OpenType) {
        case MailTab:
            EnableShowIds = user->GetEnableShowMail(Foundation::Utility::GetServerTimeStamp());
            break;
        case LogTab: {
            const auto& cache =
                LogTypeEnum == BattleLogTypeEnum::Collected ? user->CachedCollectedBattleLogs : user->CachedBattleLogs;
            if (!cache) {
                // None stands for no cache at all. A cache of three reports of which none may be
                // listed gives a present but empty list instead.
                BattleReplayLogs.reset();
                break;
            }
            // Starts a new list, so repeated updates do not append the same reports again.
            BattleReplayLogs.emplace();
            for (const BattleReplayLog& log : *cache)
                if (user->BattleLogOpen(log)) BattleReplayLogs->push_back(log);
            break;
        }
        case LogDetailTeamTab:
        case LogDetailDataTab:
            RefreshLogDetail(*user);
            break;
        default:
            break;
    }
}

void InboxModelView::RefreshLogDetail(const UserData& user) {
    if (!SelectLog) return;
    BattleLogCollected = user.CollectedBattleLogIds && user.CollectedBattleLogIds->contains(SelectLog->Id);
    // Cleared first, so a report without a BattleLog does not show the teams of the one before.
    AttackerTeamHeroInfos.clear();
    AttackerTeamTroopInfos.clear();
    DefenderTeamInfos.clear();
    if (SelectLog->BattleLog) {
        // A report whose set-up does not run shows both teams empty.
        try {
            std::optional<std::vector<std::shared_ptr<TroopInfo>>> troops;
            AttackerTeamHeroInfos = CommandsRecorder::GetAttackerTeamInfoByBattleLog(*SelectLog->BattleLog, troops)
                                        .value_or(std::vector<std::shared_ptr<HeroInfo>>{});
            // An output of the attacker call above, so it can only be read after it.
            AttackerTeamTroopInfos = troops.value_or(std::vector<std::shared_ptr<TroopInfo>>{});
            DefenderTeamInfos = CommandsRecorder::GetDefenderTeamInfoByBattleLog(*SelectLog->BattleLog)
                                    .value_or(std::vector<std::shared_ptr<EnemyInfo>>{});
        } catch (const std::exception& e) {
            // The attacker lists may already be filled when the defender call throws; clearing all
            // three avoids showing one side alone.
            AttackerTeamHeroInfos.clear();
            AttackerTeamTroopInfos.clear();
            DefenderTeamInfos.clear();
            engine::Log::Error("InboxModelView: the teams of report " + SelectLog->Id +
                               " cannot be rebuilt: " + e.what());
        }
        // The owner comes first: the enemy summary reads the OwnerAttack set here to decide which
        // team is the enemy's.
        RefreshLogOwnerInfo();
        RefreshLogEnemyInfo();
    }
    LogHappenTime = SelectLog->HappenTime;
}

namespace {

// A team's power; 0 for a team whose heroes and troops do not pair up.
int32_t AttackerPower(const std::vector<std::shared_ptr<HeroInfo>>& heroes,
                      const std::vector<std::shared_ptr<TroopInfo>>& troops) {
    // The error is caught here so that the rest of the detail is still filled.
    try {
        return CommonUtils::GetTeamPowerByHeroInfoList(heroes, troops);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("InboxModelView: the attacking team's power cannot be computed: ") + e.what());
        return 0;
    }
}

}  // namespace

void InboxModelView::RefreshLogOwnerInfo() {
    // Both pointers are dereferenced unchecked; RefreshLogDetail calls this only after testing
    // them.
    const BattleLog& log = *SelectLog->BattleLog;
    const PlayerBaseInfo* owner = log.PlayerInfoDic.get(SelectLog->OwnerPlayerId);
    if (!owner) return;
    OwnerId = owner->Id;
    OwnerName = owner->Name;
    OwnerAllianceName = owner->AllianceName;
    OwnerAvatar = owner->Avatar;
    OwnerLevel = owner->Level;
    OwnerEquipmentSlotLock = owner->EquipmentSlotLock;
    OwnerAttack = log.AttackerId == OwnerId;
    // IsWin is taken as the attacker's result. With IsWin true, an attacking owner wins (true ==
    // true) and a defending one loses (false == true); with IsWin false, the defending owner wins.
    OwnerWin = OwnerAttack == log.IsWin;
    // The attackers are held as separate hero and troop lists and the defenders as one enemy list,
    // hence the two power functions.
    OwnerTeamPower = OwnerAttack ? AttackerPower(AttackerTeamHeroInfos, AttackerTeamTroopInfos)
                                 : CommonUtils::GetTeamPowerByEnemyInfoList(DefenderTeamInfos);
}

void InboxModelView::RefreshLogEnemyInfo() {
    const BattleLog& log = *SelectLog->BattleLog;
    switch (static_cast<FightType>(log.FightType)) {
        case FightType::Arena:
        case FightType::RankingArena:
        case FightType::Tournament:
        case FightType::Gvg:
            if (const PlayerBaseInfo* enemy = log.PlayerInfoDic.get(SelectLog->EnemyPlayerId)) {
                EnemyId = enemy->Id;
                EnemyName = enemy->Name;
                EnemyAllianceName = enemy->AllianceName;
                EnemyAvatar = enemy->Avatar;
                EnemyLevel = enemy->Level;
                EnemyEquipmentSlotLock = enemy->EquipmentSlotLock;
            }
            break;
        case FightType::TrainTower:
            TrainTowerLevel = log.TrainTowerLevel;
            // A tower defender is not looked up among the players; its name is a text built from
            // the level.
            EnemyName = I18N::GetString("ui_train_tower_defender", {TrainTowerLevel});
            EnemyEquipmentSlotLock = false;
            break;
        case FightType::EventTower:
            EventTowerLevel = log.EventTowerLevel;
            // The text shows one more than the stored level: 4 appears as 5.
            EnemyName = I18N::GetString("ui_event_tower_defender", {base::WrapAdd(EventTowerLevel, 1)});
            EnemyEquipmentSlotLock = false;
            break;
        default:
            break;
    }
    // The side opposite to the owner's, computed for every fight type, including those the switch
    // does not name.
    EnemyTeamPower = OwnerAttack ? CommonUtils::GetTeamPowerByEnemyInfoList(DefenderTeamInfos)
                                 : AttackerPower(AttackerTeamHeroInfos, AttackerTeamTroopInfos);
}

void InboxModelView::ClearData() {
    ModelViewBase::ClearData();
    // Makes DataReady false. The paging ids of both lists are kept.
    OpenType = 0;
    SelectLog.reset();
}

void InboxModelView::ForceInvokeDataChangeEvent() {
    // Runs SetData again with the current values, so LastOpenType becomes equal to OpenType, and
    // on the report tab an empty cache is fetched again.
    SetData(OpenType, LogTypeEnum, GetLastLogId(LogTypeEnum), SelectLog, ComeFromChat);
}
