#pragma once
// Enumerations of the player state's records. Those that key a map of the player JSON have name tables, as
// such keys arrive as a number text or a member name.

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "base/EnumNames.h"

enum class GdsEnumTeamType : int32_t {
    Default = -1,
    WorldTeam = 0,
    TitanTeam = 1,
    QuestTeam = 2,
    ArenaTeam = 3,
    TowerTeam = 4
};
// Whether a building kind may be built (BuildingQueueIsFull is declared for the screens and never answered).
enum class BuildingAvailableStatus : int32_t {
    CanBuild = 1,
    PlayerLevelNotEnough = 2,
    StrongHoldLevelNotEnough = 3,
    BuildMaxCount = 4,
    BuildingQueueIsFull = 5,
};
enum class BanType : int32_t { BanLogin = 1, BanCharge = 2, BanChat = 3 };
enum class GdsEnumArenaType : int32_t { None = -1, Junior = 0, Senior = 1, Top = 2, Tournament = 3 };
// The arena team ids: a defence team is the ArenaTeams entry under the decimal text of its id ("0", "1", "3").
enum class GdsEnumArenaTeamId : int32_t {
    JuniorArenaTeam = 0,
    SeniorArenaTeam = 1,
    TopArenaTeam = 2,
    TournamentTeam = 3
};
// The kinds of special teams; the player state keys them by their number as text.
enum class GdsEnumSpecialTeamType : int32_t {
    None = -1,
    ChallengeEvent = 0,
    RankArena = 1,
    AllianceWar = 2,
    ChallengeBattle = 3,
    Gve = 4,
    ToL = 5,
    Tournament = 6,
    EventTower = 7
};
// The energies of the player. World to ChallengeBattle recover by their timers up to their maxima; the co-op
// kinds by the co-op settings; Gvg by the alliance-war recharge schedule; the others are set by their features.
enum class EnergyEnum : int32_t {
    World = 0,
    Arena = 1,
    Titan = 2,
    ChallengeBattle = 3,
    TrainTowerTicket = 4,
    WorldBoss = 5,
    NormalGve = 6,
    ActivityGve = 7,
    NormalGveActiveTimes = 8,
    ActivityGveActiveTimes = 9,
    TournamentFightTimes = 10,
    Gvg = 11,
    RankArena = 12
};
// The modes of the team editor: which teams a mode edits and whether it starts a fight.
enum class EditTeamPageModeEnum : int32_t {
    Default = 0,
    WorldTeam = 1,
    TitanTeam = 2,
    QuestTeam = 3,
    ArenaTeam = 4,
    HistoryTeam = 5,
    ArenaDefenceTeam = 6,
    ChallengeEventTeam = 7,
    ChallengeBattleTeam = 8,
    TrainingTowerTeam = 9,
    RankArenaTeam = 10,
    WorldBossTeam = 11,
    GveTeam = 12,
    ToLTeam = 13,
    TournamentTeam = 14,
    GvgDefense = 15,
    GvgAttack = 16,
    EventTower = 17,
    SpQuest = 18,
    DailyQuest = 19
};
// How the server opens a feature for the player.
enum class GdsEnumOpenType : int32_t { Trial = 0, Open = 1, Closed = 2 };
enum class TaskState : int32_t { Unlocked = 0, Incomplete = 1, Unclaimed = 2, Claimed = 3, PlacedTop = 4 };
enum class ScheduledTaskStatus : int32_t { Unaccepted = 0, Accepted = 1, Ended = 2, Collected = 3 };
// Where the toad package stands on the client: no package yet (or a reply being applied), a command out, or
// gathering coins and the countdown running. Never stored; each load derives it from the package.
enum class ToadStatus : int32_t {
    Null = 0,
    Creating = 1,
    Opening = 2,
    Expiring = 3,
    OpeningNotFull = 4,
    OpeningFull = 5
};
// A fund as the fund screens show it.
enum class FundStatus : int32_t {
    Invisible = 0,
    VisibleCanBuy = 1,
    VisibleCanNotBuy = 2,
    PurchasedCanCollect = 3,
    PurchasedCollectAll = 4
};

// The phase of a co-op stage's season.
enum class GveDataStatus : int32_t { Lock = 0, NotOpened = 1, Preparing = 2, Fighting = 3, Settlement = 4 };
enum class GdsEnumHeroUsedType : int32_t { TavernOfLegendEasy = 1, TavernOfLegendHard = 2, AllianceWarAttack = 3 };
// Bit set of the modes a stage was beaten in; anything but None means cleared.
enum class StageStateEnum : int32_t { None = 0, NormalDefeated = 1, HardDefeated = 2, AllDefeated = 3 };
enum class BattlePassStatus : int32_t { NotHave = 0, HaveGain = 1 };
enum class BattlePassRewardStatus : int32_t { Unaccepted = 0, Accepted = 1, Collected = 2 };
enum class BattlePassTaskStatus : int32_t { Clock = 0, Unaccepted = 1, Accepted = 2, Collected = 3 };
enum class SignStatus : int32_t { UnOpen = 0, CanCollect = 1, UnCollected = 2 };
enum class SignRewardStatus : int32_t { UnCollect = 0, CanCollect = 1, HaveCollected = 2, Expire = 3 };
enum class ForcePopEnum : int32_t {
    Titan = 0,
    Pvp = 1,
    AllianceWar = 2,
    Tournament = 3,
    ChallengeEvent = 4,
    WorldBoss = 5
};

template <>
struct EnumNames<GdsEnumTeamType> {
    static constexpr std::array<std::pair<GdsEnumTeamType, std::string_view>, 6> Items{
        {{GdsEnumTeamType::Default, "Default"},
         {GdsEnumTeamType::WorldTeam, "WorldTeam"},
         {GdsEnumTeamType::TitanTeam, "TitanTeam"},
         {GdsEnumTeamType::QuestTeam, "QuestTeam"},
         {GdsEnumTeamType::ArenaTeam, "ArenaTeam"},
         {GdsEnumTeamType::TowerTeam, "TowerTeam"}}};
};

template <>
struct EnumNames<BanType> {
    static constexpr std::array<std::pair<BanType, std::string_view>, 3> Items{
        {{BanType::BanLogin, "BanLogin"}, {BanType::BanCharge, "BanCharge"}, {BanType::BanChat, "BanChat"}}};
};

template <>
struct EnumNames<GdsEnumArenaType> {
    static constexpr std::array<std::pair<GdsEnumArenaType, std::string_view>, 5> Items{
        {{GdsEnumArenaType::None, "None"},
         {GdsEnumArenaType::Junior, "Junior"},
         {GdsEnumArenaType::Senior, "Senior"},
         {GdsEnumArenaType::Top, "Top"},
         {GdsEnumArenaType::Tournament, "Tournament"}}};
};

template <>
struct EnumNames<GdsEnumHeroUsedType> {
    static constexpr std::array<std::pair<GdsEnumHeroUsedType, std::string_view>, 3> Items{
        {{GdsEnumHeroUsedType::TavernOfLegendEasy, "TavernOfLegendEasy"},
         {GdsEnumHeroUsedType::TavernOfLegendHard, "TavernOfLegendHard"},
         {GdsEnumHeroUsedType::AllianceWarAttack, "AllianceWarAttack"}}};
};
