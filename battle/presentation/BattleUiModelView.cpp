/*
 * Supplies the battle interface with its display switches and turns the state of a fight into the
 * report sent at its end. The switches read the current fight data at each call. GetBattleLog
 * copies the battle model into a log, shared fields first and then those of the fight type;
 * SendFightFailedCommand wraps that log, or one handed in, in the command for its type and
 * executes it. Both throw on a fight type their switch does not list.
 */
#include "battle/presentation/BattleUiModelView.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/FightFailedCommand.h"
#include "battle/flow/GveFightCommands.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/TitanFightEndCommand.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/CommandsRecorder.h"
#include "battle/model/units/Attacker.h"
#include "battle/model/units/BattleUnit.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/campaign/GdsStage.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/StageValueRecords.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BattleLog.h"
#include "net/records/StageEnemyInfo.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

// Marked noreturn because the switches below end in it: no code after a refused type runs.
[[noreturn]] void RefuseFightType() {
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "FightType");
}

// Health values travel as 32-bit numbers; a larger one wraps as the server's reader does.
int32_t HpValue(int64_t value) { return static_cast<int32_t>(value); }

// Both values are narrowed, so a health of 4,294,967,301 (2^32 + 5) is reported as 5.
HpInfo HpOf(const BattleUnit& unit) {
    HpInfo info;
    info.CurrentHp = HpValue(unit.Health());
    info.MaxHp = HpValue(unit.MaxHealth());
    return info;
}

// Per wave, the current health of each enemy; an empty slot counts 0, so the positions stay those of the wave.
std::vector<std::vector<int32_t>> RemainHpOf(const FightData& fight) {
    // A wave of 120, an empty slot and 45 becomes {120, 0, 45}. A wave without slots still adds an
    // empty list, so the outer index stays the wave number.
    std::vector<std::vector<int32_t>> waves;
    waves.reserve(fight.Enemies.size());
    for (const FightData::UnitList& wave : fight.Enemies) {
        std::vector<int32_t>& hp = waves.emplace_back();
        hp.reserve(wave.size());
        for (const std::shared_ptr<BattleUnit>& enemy : wave) hp.push_back(enemy ? HpValue(enemy->Health()) : 0);
    }
    return waves;
}

// Whether the player meets the equipment system's unlock condition; a setting without one leaves it open.
bool EquipmentSystemUnlocked(UserData& user) {
    // The two missing cases differ: no setting record at all gives false, a record without a
    // condition gives true. A Check result of 0 counts as met.
    const GdsEquipmentSetting* setting = GdsManager::GdsEquipmentSetting();
    return setting && (!setting->UnlockEquipmentSystem || setting->UnlockEquipmentSystem->Check(&user, nullptr) == 0);
}

// The name is read through a hook; without an alliance or without the hook it is empty.
std::string AllianceName() {
    if (!UserDataUpdateManager::AllianceInstance || !UserDataUpdateManager::Hooks::AllianceName) return {};
    return UserDataUpdateManager::Hooks::AllianceName(*UserDataUpdateManager::AllianceInstance);
}

void AddPlayerInfo(BattleLog& log, UserData& user) {
    PlayerBaseInfo info;
    info.Id = user.Id;
    info.Name = user.Nickname;
    info.AllianceName = AllianceName();
    info.Avatar = user.Avatar;
    info.Level = user.Level;
    info.EquipmentSlotLock = EquipmentSystemUnlocked(user);
    log.PlayerInfoDic.insert_or_assign(user.Id, std::move(info));
}

// Reads the arena player that GetBattleLog's switch stores, so it must run after that switch. Logs
// without one get no opponent entry.
void AddOpponentInfo(BattleLog& log) {
    if (!log.ArenaPlayer || !log.ArenaPlayer->PlayerBriefInfo) return;
    const ArenaPlayerBriefInfo& brief = *log.ArenaPlayer->PlayerBriefInfo;
    PlayerBaseInfo info;
    info.Id = brief.PlayerId;
    info.Name = brief.Name;
    info.AllianceName = log.ArenaPlayer->AllianceName;
    info.Avatar = brief.Avatar;
    info.Level = brief.Level;
    info.EquipmentSlotLock = brief.EquipSlotLock;
    log.PlayerInfoDic.insert_or_assign(brief.PlayerId, std::move(info));
}

// Returns a reference, so the fallback is a static string that outlives the call.
const std::string& OriginalEnemyInfo(const FightData& fight) {
    static const std::string none;
    return fight.StageEnemyInfo ? fight.StageEnemyInfo->OriginalEnemyInfo : none;
}

}  // namespace

void BattleUiModelView::Activate() {
    // The base activates first, then both counters restart at 0 so that nothing carries over from
    // an earlier activation.
    ModelViewBase::Activate();
    SetTreasureBoxNumber(0);
    SetFoodAndIronNumber(0);
}

::FightType BattleUiModelView::FightType() { return AbstractBattleCommand::FightData().FightType; }

bool BattleUiModelView::ShowLootInfo() {
    switch (FightType()) {
        case ::FightType::Pve:
        case ::FightType::Quest:
        case ::FightType::ChallengeEvent:
        case ::FightType::Romance:
        case ::FightType::SpQuest:
        case ::FightType::DailyQuest:
            return true;
        default:
            return false;
    }
}

// Widens ShowLootInfo by four fight types: a type added there shows its waves as well. Quest is
// true through the default branch, Arena is false.
bool BattleUiModelView::ShowWaveInfo() {
    switch (FightType()) {
        case ::FightType::ChallengeBattle:
        case ::FightType::TrainTower:
        case ::FightType::Gve:
        case ::FightType::EventTower:
            return true;
        default:
            return ShowLootInfo();
    }
}

// Lists the exclusions, unlike the two switches above: a new fight type shows the content until it
// is named here. Titan is true here although ShowLootInfo is false for it.
bool BattleUiModelView::ShowItemContent() {
    switch (FightType()) {
        case ::FightType::Arena:
        case ::FightType::ChallengeBattle:
        case ::FightType::TrainTower:
        case ::FightType::RankingArena:
        case ::FightType::Gve:
        case ::FightType::Tournament:
        case ::FightType::Gvg:
        case ::FightType::EventTower:
            return false;
        default:
            return true;
    }
}

bool BattleUiModelView::ShowTotalDamage() { return FightType() == ::FightType::Titan; }

// The exact opposite of ShowSpecialRule, so one of the two is shown for each fight type.
bool BattleUiModelView::ShowElementInfo() { return FightType() != ::FightType::ChallengeBattle; }

bool BattleUiModelView::ShowSpecialRule() { return FightType() == ::FightType::ChallengeBattle; }

// Needs a stage record, a rule display on it and a non-empty description; a fight without a stage
// gives false.
bool BattleUiModelView::ShowPawnChangeRuleDisplay() {
    const GdsStage* stage = AbstractBattleCommand::FightData().GdsStage;
    return stage && stage->PawnChangeRulesDisplay && !stage->PawnChangeRulesDisplay->Description.empty();
}

// Builds a new log at each call from the battle state of that moment, so a caller that needs the
// state at the end of the fight must call it before that state is reset.
std::shared_ptr<BattleLog> BattleUiModelView::GetBattleLog() {
    ::BattleData& battle = AbstractBattleCommand::BattleData();
    const ::FightData& fight = battle.FightData;
    // The shared pointer is copied so that the player stays alive through the whole build. It may
    // be null, hence the tests further down.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    auto log = std::make_shared<BattleLog>();
    if (battle.CommandsRecorder) log->Log = battle.CommandsRecorder->ToString();
    log->UseItems = battle.ConsumeItemList;
    if (engine::Engine* engine = engine::Engine::Current()) log->Version = engine->GetApplication().Version();
    // Stored as a number; SendFightFailedCommand casts it back to choose the command.
    log->FightType = static_cast<int32_t>(fight.FightType);
    log->Step = fight.ValidOperateStep;
    log->MaxCombo = fight.MaxCombo;
    log->TotalFightTime = fight.TotalFightTime;
    log->TotalEliminateChessNum = fight.TotalEliminateChessNum;
    log->ReviveTimes = battle.ReviveNumber;
    log->DefeatEnemyInfos = FightData::GetDefeatEnemyInfos();
    log->IsAutoFight = IsAutoFight;
    log->SummonMinionNum = fight.SummonMinionNums;
    log->StageId = fight.StageId;
    log->ModesDataId = fight.ModesDataId;
    log->BattleViewId = fight.BattleViewId;
    const std::optional<bool> win = fight.GetUserWin();
    // A fight without a decided result is reported as not won.
    log->IsWin = win.value_or(false);
    log->Star = fight.GetStars();
    // Empty hero slots are dropped, so this list is not indexed by slot: a hero, a gap and a hero
    // give two entries.
    for (const std::shared_ptr<BattleUnit>& hero : fight.Heroes)
        if (hero) log->HeroLeftHp.push_back(HpOf(*hero));
    log->EnemyLeftHp.reserve(fight.Enemies.size());
    for (const FightData::UnitList& wave : fight.Enemies) {
        // Enemy slots keep their place instead: an empty one becomes nullopt, where RemainHpOf
        // would write 0.
        std::vector<std::optional<HpInfo>>& slots = log->EnemyLeftHp.emplace_back();
        slots.reserve(wave.size());
        for (const std::shared_ptr<BattleUnit>& enemy : wave)
            slots.push_back(enemy ? std::optional<HpInfo>(HpOf(*enemy)) : std::nullopt);
    }
    log->GveId = fight.GveId;
    // Filled for each fight type whenever the setting is loaded, not just for Gvg.
    if (GdsManager::GdsAllianceWarSetting) log->GvgId = GdsManager::GdsAllianceWarSetting->Id;
    if (user) {
        log->AttackerId = user->Id;
        AddPlayerInfo(*log, *user);
        // A kingdom without a record leaves the area unset, as for a player without a kingdom.
        const GdsKingdom* kingdom = nullptr;
        if (!user->KingdomId.empty() && GdsManager::IdKingdomSettingDictionary &&
            GdsManager::IdKingdomSettingDictionary->TryGetValue(user->KingdomId, kingdom) && kingdom)
            log->OpArea = kingdom->OpArea;
    }
    if (fight.FightType == ::FightType::ChallengeEvent) log->ChallengeEventId = CommonData::CurrentChallengeEventId;

    switch (fight.FightType) {
        case ::FightType::Titan: {
            const std::shared_ptr<TitanFightBeginResponseData>& reply = TitanFightBeginCommand::ResponseData;
            // The health from the reply to the begin command, rounded up: 1000.2 becomes 1001.
            // Without a reply it is 0.
            log->TitanLeftHp = reply ? base::ToInt32(std::ceil(reply->Hp)) : 0;
            // The first slot of the first wave is taken as the titan; both emptiness tests must
            // come before the indexing.
            const BattleUnit* titan =
                !fight.Enemies.empty() && !fight.Enemies[0].empty() ? fight.Enemies[0][0].get() : nullptr;
            // Damage is the starting health less what is left: 1001 - 400 = 601. A missing titan
            // counts as 0 left, so the full starting health is the damage.
            log->TitanDamage = base::WrapSub(log->TitanLeftHp, titan ? HpValue(titan->Health()) : 0);
            break;
        }
        case ::FightType::Arena:
        case ::FightType::RankingArena:
        case ::FightType::Tournament:
            // Stored here for AddOpponentInfo, which reads it after the switch. Gvg does the same
            // further down but leaves ArenaIsWin alone.
            log->ArenaPlayer = CommonData::TempChallengePlayerInfo;
            log->ArenaIsWin = log->IsWin;
            break;
        case ::FightType::Quest:
            InjectCommonPveDataIntoBattleLog(*log);
            log->QuestSetId = PveFightCommand::QuestSetId;
            log->QuestProvinceEnum = static_cast<int32_t>(PveFightCommand::QuestMode);
            break;
        case ::FightType::TrainTower:
            InjectCommonPveDataIntoBattleLog(*log);
            // Each link may be missing; the level then keeps its default.
            if (user && user->TrainTower && user->TrainTower->Stage())
                log->TrainTowerLevel = user->TrainTower->Stage()->StageLevel;
            break;
        case ::FightType::WorldBoss:
            // The world boss shares the titan's damage field, and the total is narrowed to 32
            // bits.
            log->TitanDamage = static_cast<int32_t>(fight.TotalDamage);
            break;
        case ::FightType::Gve:
            // Gve takes the enemy description directly instead of calling
            // InjectCommonPveDataIntoBattleLog, so GemNum is not filled. It adds the health the
            // enemies came with and what remains of it.
            log->GenerateEnemies = OriginalEnemyInfo(fight);
            if (fight.StageEnemyInfo) log->OriginalHp = fight.StageEnemyInfo->EnemyRemainHp;
            log->RemainHp = RemainHpOf(fight);
            break;
        case ::FightType::Gvg:
            log->ArenaPlayer = CommonData::TempChallengePlayerInfo;
            log->RemainHp = RemainHpOf(fight);
            break;
        case ::FightType::EventTower:
            InjectCommonPveDataIntoBattleLog(*log);
            // A player without tower data, or a tower id without an entry, leaves the level at its
            // default.
            if (user && user->EventTowerDataDict)
                if (const EventTowerData* tower = user->EventTowerDataDict->get(fight.EventTowerId))
                    log->EventTowerLevel = tower->WinLevel;
            break;
        case ::FightType::SpQuest:
            InjectCommonPveDataIntoBattleLog(*log);
            log->SpQuestSetId = PveFightCommand::SpQuestSetId;
            break;
        case ::FightType::DailyQuest:
            InjectCommonPveDataIntoBattleLog(*log);
            // Shares the QuestSetId field with Quest but takes it from another source, and sets no
            // province.
            log->QuestSetId = PveFightCommand::DailyQuestSetId;
            break;
        case ::FightType::Pve:
        case ::FightType::ChallengeEvent:
        case ::FightType::ChallengeBattle:
        case ::FightType::Romance:
            InjectCommonPveDataIntoBattleLog(*log);
            break;
        default:
            RefuseFightType();
    }
    // Must follow the switch, which sets ArenaPlayer. An entry with the same id would be replaced,
    // since the dictionary is filled with insert_or_assign.
    AddOpponentInfo(*log);
    return log;
}

// Fills the enemy description and the gems spent on revivals, the two fields the stage-like fights
// have in common.
void BattleUiModelView::InjectCommonPveDataIntoBattleLog(BattleLog& battleLog) {
    const ::BattleData& battle = AbstractBattleCommand::BattleData();
    battleLog.GenerateEnemies = OriginalEnemyInfo(battle.FightData);
    // GetPveReviveGemCost takes the number of revives already made, so summing it over 0 .. ReviveNumber - 1
    // gives the cost of the 1st through the ReviveNumber-th revival.
    int32_t gems = 0;
    // The settings are not touched when nobody was revived. With three revivals the loop asks for
    // the costs at 0, 1 and 2; if those were 10, 20 and 30, GemNum would be 60.
    if (battle.ReviveNumber > 0) {
        const ::BattleSetting& setting = Attacker::BattleSetting();
        for (int32_t made = 0; made < battle.ReviveNumber; ++made)
            gems = base::WrapAdd(gems, setting.GetPveReviveGemCost(made));
    }
    battleLog.GemNum = gems;
}

// Needs a signed-in player; without one it logs and sends nothing. The loginProgress flag matters
// for RankingArena alone.
void BattleUiModelView::SendFightFailedCommand(int64_t time, std::shared_ptr<BattleLog> battleLog, bool loginProgress) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) {
        engine::Log::Error("BattleUiModelView: no player is signed in; the fight is not reported");
        return;
    }
    // A log handed in is used as it is, and the command is chosen by the type in the log rather
    // than by the current fight, so a log of an earlier fight still gets the command of its own
    // type.
    if (!battleLog) battleLog = GetBattleLog();
    std::shared_ptr<AbstractCommand> command;
    const auto type = static_cast<::FightType>(battleLog->FightType);
    switch (type) {
        case ::FightType::Titan:
            command = std::make_shared<TitanFightEndCommand>(time, user, battleLog);
            break;
        case ::FightType::Arena:
            command = std::make_shared<ArenaFightEndCommand>(time, user, battleLog);
            break;
        case ::FightType::RankingArena:
            // With the flag set, a ranking fight is reported through the general failure command
            // instead of its own end command.
            if (loginProgress)
                command = std::make_shared<FightFailedCommand>(time, user, battleLog);
            else
                command = std::make_shared<RankArenaFightEndCommand>(time, user, battleLog);
            break;
        case ::FightType::WorldBoss:
            // Created by name from the catalogue, so this code needs no definition of the command.
            // The template arguments must match those in RegisterWorldBossFightEnd; they are
            // spelled out because the player is passed as Data.
            command = CommandCatalogue::Create<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
                WorldBossFightEndName, time, user, battleLog);
            // Nothing may have been registered under the name; returning here keeps a null command
            // from reaching Execute.
            if (!command) {
                engine::Log::Error("BattleUiModelView: no command is registered as " +
                                   std::string(WorldBossFightEndName) + "; the world boss fight is not reported");
                return;
            }
            break;
        case ::FightType::Gve:
            command = std::make_shared<GveFightEndCommand>(time, user, battleLog);
            break;
        case ::FightType::Tournament:
            command = std::make_shared<TournamentFightEndCommand>(time, user, battleLog);
            break;
        case ::FightType::Gvg:
            command = std::make_shared<GvgFightEndCommand>(time, user, battleLog, true);
            break;
        case ::FightType::Pve:
        case ::FightType::Quest:
        case ::FightType::ChallengeEvent:
        case ::FightType::ChallengeBattle:
        case ::FightType::TrainTower:
        case ::FightType::Romance:
        case ::FightType::EventTower:
        case ::FightType::SpQuest:
        case ::FightType::DailyQuest:
            command = std::make_shared<FightFailedCommand>(time, user, battleLog);
            break;
        default:
            RefuseFightType();
    }
    // The command is set on each path that gets here, since the others have returned or thrown.
    command->Execute();
}

// Must have run before a world boss fight is reported; until then such a report ends in the logged
// error above.
void BattleUiModelView::RegisterWorldBossFightEnd(WorldBossFightEndBuilder builder) {
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::shared_ptr<BattleLog>>(
        std::string(WorldBossFightEndName), std::move(builder));
}

// The flag is static and outlives each model view, and GetBattleLog copies it into the log, so
// without this reset an old value would reach later reports.
void BattleUiModelView::ResetStaticFields() { IsAutoFight = false; }
