// The automatic commands that fall due by time alone: one ordered list of producing steps, and the choice of
// the command to run next. Data's update asks again after every command it runs, so each step's condition
// must end with its own command's change (or, for the exact-second steps, with the processing flags).

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "foundation/Utility.h"
#include "gamedata/equipment/GdsEquipmentExchange.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/records/towers/GdsWorldBoss.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/ScheduleTime.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerCommands.h"
#include "player/TickErrors.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"

namespace {

constexpr std::string_view kEnergyGenerate = "energy_generate";
constexpr std::string_view kChallengeEventFinish = "challenge_event_finish";
constexpr std::string_view kAddSeasonEvent = "add_season_event";
constexpr std::string_view kSeasonEventStatusChange = "season_event_status_change";
constexpr std::string_view kSeasonEventItemLimitRefresh = "season_event_item_limit_refres";
constexpr std::string_view kResetTrainTower = "reset_train_twoer_ticket";
constexpr std::string_view kWorldBossChallengeTimesReset = "world_boss_challenge_times_reset";
constexpr std::string_view kWorldBossStateCheck = "world_boss_state_check";
constexpr std::string_view kToLFinish = "tol_finish";
constexpr std::string_view kEventTowerFinish = "event_tower_finish";
constexpr std::string_view kEquipmentExchangeCountRefresh = "equipment_exchange_count_refresh";
constexpr std::string_view kUpdateAge = "update_age";
constexpr std::string_view kBattlePassNewDay = "refresh_bp_task_new_day";
constexpr std::string_view kAdsStateReset = "ad_state_reset_command";
// The record of the equipment exchange event in force, and of the global settings.
constexpr std::string_view kCurrentExchangeEventId = "0";
constexpr std::string_view kSettingId = "1";
// A choice candidate without a command counts as the largest 32-bit time.
constexpr int64_t kNoCommandTime = std::numeric_limits<int32_t>::max();

template <class... Args>
void Append(UserData::CommandList& commands, std::string_view name, Args... args) {
    if (auto command = BuildPlayerCommand<Args...>(name, std::move(args)...)) commands.push_back(std::move(command));
}

// The global settings record once installed or while its table is loaded; null otherwise, so that a player
// state without design data produces nothing instead of failing.
const GdsSetting* LoadedSetting() {
    return GdsManager::_gdsSetting ? GdsManager::_gdsSetting
                                   : OptionalRecord(GdsManager::IdSettingDictionary, kSettingId);
}

int32_t RecoveryPeriod(int32_t Player::*period) {
    const GdsSetting* setting = LoadedSetting();
    return setting && setting->Player ? setting->Player.get()->*period : 0;
}

std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dash = text.find('-', start);
        parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
        if (dash == std::string::npos) return parts;
        start = dash + 1;
    }
}

// The refill of the advertisement view counters once the ad tower's reset time is reached; only while the
// settings hold an ad tower row, since without one the refill cannot move the reset time and the tick would
// ask again for ever.
void ProcessAdsStateResetCommand(UserData& user, int64_t updateTime, UserData::CommandList& autoCommandList) {
    const AdView* tower = user.AdViewDic ? user.AdViewDic->get("0") : nullptr;
    if (!tower || updateTime < tower->AdResetTime || !GdsManager::IdAdViewSettingDictionary) return;
    bool ruled = false;
    for (auto [id, setting] : *GdsManager::IdAdViewSettingDictionary)
        ruled = ruled || (setting && setting->AdType == AdViewTypeEnum::Ad_Tower);
    if (ruled)
        Append<int64_t, std::shared_ptr<Data>>(autoCommandList, kAdsStateReset, updateTime,
                                               std::shared_ptr<Data>(user.weak_from_this().lock()));
}

}  // namespace

const std::vector<UserData::AutoCommandStep>& UserData::AutoCommandSteps() {
    using L = CommandList;
    static const std::vector<AutoCommandStep> steps = {
        {"Energy",
         [](UserData& u, int64_t t, L& c) {
             L energy = u.GetEnergyGenerateCommand(t);
             std::ranges::move(energy, std::back_inserter(c));
         }},
        {"Buildings", [](UserData& u, int64_t t, L& c) { u.ProcessBuildingWorkingCompleteCommands(t, c); }},
        {"QuestSets", [](UserData& u, int64_t t, L& c) { u.ProcessQuestCompleteCommands(t, c); }},
        {"ChallengeEvents", [](UserData& u, int64_t t, L& c) { u.ProcessChallengeEventFinishCommands(t, c); }},
        {"SeasonEvents", [](UserData& u, int64_t t, L& c) { u.ProcessSeasonEventAutoCommand(t, c); }},
        {"TrainTowerTickets", [](UserData& u, int64_t t, L& c) { u.ProcessTrainTowerTicketResetCommands(t, c); }},
        {"WorldBossChallenges",
         [](UserData& u, int64_t t, L& c) { u.ProcessWorldBossChallengeTimeResetCommands(t, c); }},
        {"WorldBossState", [](UserData& u, int64_t t, L& c) { u.ProcessWorldBossStateCheckCommands(t, c); }},
        {"AvatarExpiry", [](UserData& u, int64_t t, L& c) { u.ProcessChangeAvatarAutoCommand(t, c); }},
        {"TrialOfLegends", [](UserData& u, int64_t t, L& c) { u.ProcessToLFinishAutoCommand(t, c); }},
        {"Tournament", [](UserData& u, int64_t t, L& c) { u.ProcessTournamentBeginAutoCommand(t, c); }},
        {"EventTowers", [](UserData& u, int64_t t, L& c) { u.ProcessEventTowerAutoCommand(t, c); }},
        {"AllianceMission", [](UserData& u, int64_t t, L& c) { u.ProcessRefreshAllianceMissionCommands(t, c); }},
        {"EquipmentExchange",
         [](UserData& u, int64_t t, L& c) { u.ProcessEquipmentExchangeCountRefreshCommand(t, c); }},
        {"Age", [](UserData& u, int64_t t, L& c) { u.ProcessUpdateAgeCommand(t, c); }},
        {"BattlePassDay", [](UserData& u, int64_t t, L& c) { u.ProcessBattlePassNewDayCommand(t, c); }},
        {"AdViews", [](UserData& u, int64_t t, L& c) { ProcessAdsStateResetCommand(u, t, c); }},
        {"FirstPurchaseDouble", [](UserData& u, int64_t t, L&) { u.ProcessChargeDoubleReset(t); }},
    };
    return steps;
}

std::shared_ptr<AbstractCommand> UserData::GetNextAutoCommand(int64_t time) {
    // Commands are built on the shared player state; a state that no shared pointer holds produces none.
    if (weak_from_this().expired()) return nullptr;
    CommandList commands;
    for (const AutoCommandStep& step : AutoCommandSteps()) {
        // A producer that throws is skipped for this pass, with what it had added; the others still produce.
        const size_t before = commands.size();
        if (!TickErrors::Guard(std::string("The automatic-command producer ") + std::string(step.Name),
                               [&] { step.Run(*this, time, commands); }))
            commands.resize(before);
    }
    auto timeOf = [](const std::shared_ptr<AbstractCommand>& command) {
        return command ? command->Time : kNoCommandTime;
    };
    if (std::ranges::none_of(commands, [](const auto& command) { return command != nullptr; })) return nullptr;
    // Times are 64-bit: only a missing entry counts as the 32-bit maximum, a later command still wins over none.
    int64_t earliest = std::numeric_limits<int64_t>::max();
    for (const auto& command : commands) earliest = std::min(earliest, timeOf(command));
    std::shared_ptr<AbstractCommand> chosen;
    for (const auto& command : commands)
        if (command && command->Time == earliest) {
            chosen = command;
            break;
        }
    // A flagged command that loses to another one is dropped: its flag is cleared so that the next pass of the
    // same second produces it again instead of losing it.
    for (const auto& command : commands) {
        if (!command || command == chosen) continue;
        const std::optional<std::string> name = command->Name();
        if (!name) continue;
        if (bool* processing = CommandCatalogue::ProcessingFlag(*name)) *processing = false;
    }
    return chosen;
}

void UserData::AddCommand(const std::shared_ptr<AbstractCommand>& command, CommandList& commands) {
    if (!command) return;
    const std::optional<std::string> name = command->Name();
    if (!name || (*name != kWorldBossStateCheck && *name != kWorldBossChallengeTimesReset)) return;
    bool* processing = CommandCatalogue::ProcessingFlag(*name);
    if (!processing || *processing) return;
    *processing = true;
    commands.push_back(command);
}

UserData::CommandList UserData::GetEnergyGenerateCommand(int64_t time) {
    CommandList commands;
    auto timed = [&](EnergyEnum kind, int64_t timer, int32_t Player::*period) {
        // A recovery period of 0 recovers nothing.
        if (timer != 0 && timer <= time && RecoveryPeriod(period) > 0)
            Append<int64_t, std::shared_ptr<Data>, EnergyEnum>(commands, kEnergyGenerate, time, SharedSelf(), kind);
    };
    auto coop = [&](EnergyEnum kind, const std::string& gveId) {
        const GvePlayerData* record = GetGvePlayerData(gveId);
        if (!record || record->GveEnergyTime == 0 || record->GveEnergyTime == record->FightEndTime ||
            record->GveEnergyTime > time)
            return;
        // Without a positive period the timer would never move on; such a co-op stage recovers nothing.
        const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, gveId);
        if (!setting || setting->ChallengeRecovery <= 0) return;
        Append<int64_t, std::shared_ptr<Data>, EnergyEnum>(commands, kEnergyGenerate, time, SharedSelf(), kind);
    };
    timed(EnergyEnum::World, WorldEnergyTime, &Player::WorldEnergyRecDur);
    timed(EnergyEnum::Titan, TitanEnergyTime, &Player::TitanEnergyRecDur);
    timed(EnergyEnum::Arena, ArenaEnergyTime, &Player::ArenaEnergyRecDur);
    timed(EnergyEnum::ChallengeBattle, ChallengeBattleEnergyTime, &Player::ChallengeBattleEnergyRecDur);
    if (const GdsAllianceWarSetting* war = GdsManager::GdsAllianceWarSetting;
        war && war->EnergyRechargeTime &&
        war->EnergyRechargeTime->GetRecoverEnergyNumber(time, GvgEnergyRecoverTime) > 0)
        Append<int64_t, std::shared_ptr<Data>, EnergyEnum>(commands, kEnergyGenerate, time, SharedSelf(),
                                                           EnergyEnum::Gvg);
    coop(EnergyEnum::NormalGve, NormalGveId);
    coop(EnergyEnum::ActivityGve, ActivityGveId);
    return commands;
}

void UserData::ProcessChallengeEventFinishCommands(int64_t time, CommandList& commands) {
    if (!ChallengeEvents) return;
    std::vector<std::string> ids;
    for (const auto& [id, event] : *ChallengeEvents)
        if (event.ViewEndTime < time) ids.push_back(id);
    if (!ids.empty())
        Append<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(commands, kChallengeEventFinish, time,
                                                                         SharedSelf(), std::move(ids));
}

void UserData::ProcessSeasonEventAutoCommand(int64_t time, CommandList& commands) {
    if (GdsManager::IdSeasonEventDictionary)
        for (const auto& [id, record] : *GdsManager::IdSeasonEventDictionary) {
            if (!record || SeasonEvents.contains(id)) continue;
            if (std::optional<SeasonEvent> event = CheckAndGetSeasonEvent(*record))
                Append<int64_t, std::shared_ptr<Data>, SeasonEvent>(commands, kAddSeasonEvent, time, SharedSelf(),
                                                                    std::move(*event));
        }
    // The last event first.
    for (auto it = std::make_reverse_iterator(SeasonEvents.end());
         it != std::make_reverse_iterator(SeasonEvents.begin()); ++it) {
        const auto& [id, event] = *it;
        const GdsSeasonEvent* record = OptionalRecord(GdsManager::IdSeasonEventDictionary, id);
        if (!record) continue;
        EventTimeSchedule window;
        int32_t status = 0;
        record->InTime(time, window, status);
        if (static_cast<EventStatus>(status) != event.Status)
            Append<int64_t, std::shared_ptr<Data>, std::string, EventStatus, EventTimeSchedule>(
                commands, kSeasonEventStatusChange, time, SharedSelf(), id, static_cast<EventStatus>(status), window);
    }
    if (!ServerSeasonEvents) return;
    for (const auto& [id, event] : *ServerSeasonEvents) {
        if (!event.ItemNumRefreshInfo) continue;
        for (const auto& [itemId, limit] : *event.ItemNumRefreshInfo)
            // A period of 0 would never move the refresh time on; such a limit is not refreshed.
            if (limit.Time <= time && limit.CD > 0)
                Append<int64_t, std::shared_ptr<Data>, ServerSeasonEvent, std::string>(
                    commands, kSeasonEventItemLimitRefresh, time, SharedSelf(), event, itemId);
    }
}

void UserData::ProcessTrainTowerTicketResetCommands(int64_t time, CommandList& commands) {
    const GdsTrainTowerSetting* setting = TrainTowerSettingOf(*this);
    if (!setting) return;
    if (setting->UnlockCost && setting->UnlockCost->Check(this, nullptr) != 0) return;
    const GdsSetting* global = LoadedSetting();
    if (global && global->Player && global->Player->TrainTowerTicketRef == -1) return;
    // No reset time known (none came with the player's data): no reset to issue.
    if (TrainTowerTicketResetTime <= 0) return;
    bool* processing = CommandCatalogue::ProcessingFlag(kResetTrainTower);
    // Due from the reset second on: the tick skips seconds (many while the app is paused), and the reset moves
    // the reset time past the clock, which clears the flag again.
    if (time < TrainTowerTicketResetTime) {
        if (processing) *processing = false;
        return;
    }
    if (!processing || !*processing)
        Append<int64_t, std::shared_ptr<Data>>(commands, kResetTrainTower, time, SharedSelf());
}

void UserData::ProcessWorldBossChallengeTimeResetCommands(int64_t time, CommandList& commands) {
    if (!WorldBossInfo || !WorldBossStateData) return;
    const ::WorldBossStateData& state = *WorldBossStateData;
    if (time < state.FightStartTime || time > state.FightEndTime) return;
    const GdsWorldBoss* boss = OptionalRecord(GdsManager::IdWorldBossDictionary, "0");
    if (!boss || !boss->RewardChallengeTime || boss->RewardChallengeTime->empty()) return;
    if (WorldBossInfo->ClaimFreeTimesTime < 1) WorldBossInfo->ClaimFreeTimesTime = state.FightStartTime;
    const auto& [amount, interval] = *boss->RewardChallengeTime->begin();
    const int64_t elapsed = base::WrapSub(time, state.FightStartTime);
    // An interval of 0 or below grants nothing.
    if (elapsed > 0 && interval > 0 && elapsed % interval == 0) {
        AddCommand(BuildPlayerCommand<int64_t, std::shared_ptr<Data>, int32_t>(kWorldBossChallengeTimesReset, time,
                                                                               SharedSelf(), amount),
                   commands);
        return;
    }
    if (bool* processing = CommandCatalogue::ProcessingFlag(kWorldBossChallengeTimesReset)) *processing = false;
}

void UserData::ProcessWorldBossStateCheckCommands(int64_t time, CommandList& commands) {
    if (!WorldBossInfo || !WorldBossStateData || !WorldBossInfo->WorldBossUnlocked) return;
    const bool atStart = time == WorldBossStateData->ViewStartTime;
    const bool atEnd = time == WorldBossStateData->ViewEndTime;
    auto check = [&] {
        AddCommand(BuildPlayerCommand<int64_t, std::shared_ptr<Data>>(kWorldBossStateCheck, time, SharedSelf()),
                   commands);
    };
    if (atStart) check();
    if (atEnd) check();
    if (bool* processing = CommandCatalogue::ProcessingFlag(kWorldBossStateCheck)) *processing = atStart || atEnd;
}

void UserData::ProcessChangeAvatarAutoCommand(int64_t time, CommandList&) {
    if (Avatar.empty() || !LimitedTimeAvatars) return;
    std::vector<std::string> parts = Split(Avatar);
    const std::vector<std::string> fallback = Split(LastUsedNormalAvatar);
    bool replaced = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        const int64_t* expiry = LimitedTimeAvatars->get(parts[i]);
        if (!expiry || *expiry >= time) continue;
        // A fallback without a part at this position reads as no part, never past its end.
        parts[i] = i < fallback.size() && !fallback[i].empty() ? fallback[i] : std::string("0");
        replaced = true;
    }
    if (!replaced) return;
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) joined += (i ? "-" : "") + parts[i];
    Avatar = std::move(joined);
}

void UserData::ProcessToLFinishAutoCommand(int64_t time, CommandList& commands) {
    if (HasToLQuest() && ToLEndTime > 0 && ToLEndTime < time)
        Append<int64_t, std::shared_ptr<Data>>(commands, kToLFinish, time, SharedSelf());
}

void UserData::ProcessEventTowerAutoCommand(int64_t time, CommandList& commands) {
    if (!EventTowerDataDict) return;
    std::vector<std::string> ids;
    for (auto& [id, tower] : *EventTowerDataDict) {
        // The window is the one holding the player's clock; the time asked about only closes it.
        const std::shared_ptr<const ScheduleTime> window = tower.GetScheduleTime(UpdateTime);
        if (!window || window->ViewEndTime <= time) ids.push_back(id);
    }
    if (!ids.empty())
        Append<int64_t, std::shared_ptr<Data>, std::vector<std::string>>(commands, kEventTowerFinish, time,
                                                                         SharedSelf(), std::move(ids));
}

void UserData::ProcessEquipmentExchangeCountRefreshCommand(int64_t time, CommandList& commands) {
    const GdsEquipmentExchangeEvent* event =
        OptionalRecord(GdsManager::IdEquipmentExchangeEventDictionary, kCurrentExchangeEventId);
    // Without a positive refresh period the refresh time would never move on.
    if (!event || event->RefreshDuration <= 0 || !EquipmentUpEvents) return;
    const std::shared_ptr<EquipmentUp>* entry = EquipmentUpEvents->get(event->Id);
    if (entry && *entry && (*entry)->NextRefreshTime < time)
        Append<int64_t, std::shared_ptr<Data>>(commands, kEquipmentExchangeCountRefresh, time, SharedSelf());
}

void UserData::ProcessUpdateAgeCommand(int64_t time, CommandList& commands) {
    if (time < AgeUpdateTime) return;
    const int32_t days = Foundation::Utility::TimeStampDifferenceToNaturalDay(RegisterTime, time);
    if (days != Age)
        Append<int64_t, std::shared_ptr<Data>, int32_t>(commands, kUpdateAge, time, SharedSelf(), days);
    else if (days == 0)
        AgeUpdateTime = Foundation::Utility::GetZeroOnOrAfter(time);
    KingdomOpenAge = Foundation::Utility::TimeStampDifferenceToNaturalDay(KingdomCreateTime, time);
}

void UserData::ProcessBattlePassNewDayCommand(int64_t time, CommandList& commands) {
    if (time < RefreshBattlePassTime) return;
    const int32_t day = Foundation::Utility::TimeStampDifferenceToNaturalDay(RegisterTime, time);
    if (day != RefreshBattlePassDay)
        Append<int64_t, std::shared_ptr<Data>, int32_t>(commands, kBattlePassNewDay, time, SharedSelf(), day);
}

void UserData::ProcessChargeDoubleReset(int64_t time) {
    const GdsSetting* setting = LoadedSetting();
    if (!setting) return;
    auto nextAfter = [&](int64_t after) {
        for (int64_t reset : setting->FirstChargeDouble)
            if (reset > after) return reset;
        return int64_t{0};
    };
    if (!ChargeDoubleResetTimeComputed) {
        ChargeDoubleResetTimeComputed = true;
        if (ChargeDoubleResetTime == 0) ChargeDoubleResetTime = nextAfter(LastDoubleResetTime);
    }
    if (ChargeDoubleResetTime <= 0 || time < ChargeDoubleResetTime) return;
    if (ChargeSkuIds) ChargeSkuIds->clear();
    ChargeDoubleResetTime = nextAfter(ChargeDoubleResetTime);
    ChargeDoubleResetEvent.Invoke();
}
