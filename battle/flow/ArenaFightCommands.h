#pragma once
// The fight commands of the three arenas, each against a stored copy of another player's team: the junior
// arena ("arena_fight_begin", "arena_fight_end"), the ranked arena ("rank_arena_fight_begin",
// "rank_arena_fight_end") and the tournament ("tournament_fight_begin", "tournament_fight_end"). A begin reply
// hands the battle its seed and the opponent's team as enemy waves; an end reply fills the mode's settlement
// for the result page.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/flow/FightCommand.h"
#include "player/PlayerEnums.h"

class ArenaFightSettlement;
class ArenaPlayerDetailInfo;
class Cost;
class RankingArenaFightSettlement;
class StageEnemyInfo;
class TournamentFightSettlement;

// The begin reply of every arena, as the battle scene reads it.
class ArenaFightBeginResponseData {
public:
    int32_t Seed = 0;
    std::shared_ptr<::StageEnemyInfo> StageEnemies;
};

// The arenas' begins share the opponent and the reply: seed, enemy waves from the stage and the opponent's
// team, success with an ArenaFightBeginResponseData.
class ArenaFightBeginBase : public FightBeginCommand {
public:
    const std::shared_ptr<::ArenaPlayerDetailInfo>& Opponent() const { return _opponent; }

protected:
    // A null opponent is an ArgumentException.
    ArenaFightBeginBase(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                        std::shared_ptr<::ArenaPlayerDetailInfo> opponent);

    // The stage the fight is on; an empty one refuses the reply.
    virtual std::string FightStageId(const ::UserData& user) const = 0;
    // Pays for the fight.
    virtual void Pay(::UserData& user) = 0;

private:
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) final;

    std::shared_ptr<::ArenaPlayerDetailInfo> _opponent;
};

class ArenaFightBeginCommand : public ArenaFightBeginBase {
public:
    static constexpr std::string_view WireName = "arena_fight_begin";
    static constexpr int32_t NoUnlockCostCode = -1;
    static constexpr int32_t SeasonSettlingCode = 1400;  // the season is being settled
    static constexpr int32_t NoHeroCode = 214;

    // Keeps recordId (the arena record of a revenge fight, or none) in CommonData::RevengeRecordId and takes
    // the fight cost from the arena settings.
    ArenaFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId, std::string teamId,
                           std::shared_ptr<::ArenaPlayerDetailInfo> opponent, bool isRevenge,
                           std::optional<std::string> recordId);

    // The unlock cost of the player's groups (-1 without one, else its own code), 1400 while the season is
    // being settled, 214 for a team without heroes, last the fight cost's code.
    int32_t GetResultCode() override;

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void BeginLocalChange(::UserData& user) override;
    std::string FightStageId(const ::UserData&) const override { return _stageId; }
    void Pay(::UserData& user) override;

private:
    std::string _stageId;
    std::string _teamId;
    std::shared_ptr<::Cost> _fightCost;
    bool _isRevenge = false;
};

// The ranked arena's and the tournament's begins: the mode's special team "0" fights on the stage of the
// mode's special rule, and the reply uses one of the mode's fights. Only the common keys are sent.
class CountedArenaFightBeginBase : public ArenaFightBeginBase {
public:
    static constexpr int32_t NoFightsLeftCode = 100;

protected:
    using Player = ::UserData;
    struct Mode {
        GdsEnumSpecialTeamType Team;
        std::string Player::*SpecialRuleId;
        int32_t Player::*FightTimes;
    };
    CountedArenaFightBeginBase(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                               std::shared_ptr<::ArenaPlayerDetailInfo> opponent, Mode mode);

    void AddRequestKeys(nlohmann::ordered_json&) const override {}
    std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const override;
    std::string FightStageId(const ::UserData& user) const override;
    void Pay(::UserData& user) override;
    // 100 without a fight left (or without a player state).
    int32_t FightsLeftCode();

private:
    Mode _mode;
};

class RankArenaFightBeginCommand : public CountedArenaFightBeginBase {
public:
    static constexpr std::string_view WireName = "rank_arena_fight_begin";

    RankArenaFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                               std::shared_ptr<::ArenaPlayerDetailInfo> opponent);

    // 100 without a fight left.
    int32_t GetResultCode() override { return FightsLeftCode(); }
};

class TournamentFightBeginCommand : public CountedArenaFightBeginBase {
public:
    static constexpr std::string_view WireName = "tournament_fight_begin";
    static constexpr int32_t NotAppliedCode = 1406;
    static constexpr int32_t BeforeFightsCode = 1407;
    static constexpr int32_t AfterFightsCode = 1408;
    static constexpr int32_t TooManyDefeatsCode = 1409;

    TournamentFightBeginCommand(int64_t time, std::shared_ptr<::Data> data,
                                std::shared_ptr<::ArenaPlayerDetailInfo> opponent);

    // The tournament's common check, then 1406 for an older sign-up, 1407 before and 1408 after the fight
    // phase, 1409 at the defeat limit, 100 without a fight left.
    int32_t GetResultCode() override;
};

class ArenaFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "arena_fight_end";

    // The arena type is CommonData::CurrentArenaType as it is now.
    ArenaFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog);

    static std::shared_ptr<::ArenaFightSettlement> ArenaFightSettlement;
    static void ResetStaticFields();

    // The stashed request: CommonData::CurrentArenaType from "arena_type" first, then the end of "log". None
    // for a request without a readable log or arena type.
    static std::shared_ptr<AbstractCommand> FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                        const nlohmann::ordered_json& parameters);

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override { ArenaFightSettlement.reset(); }
    // Laurel, the kept search emptied, the award granted, the revenge bookkeeping, the bounty orders.
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;

private:
    GdsEnumArenaType _arenaType;
};

// The ranked arena's and the tournament's ends send the opponent's id, taken from the log.
class TargetFightEndBase : public FightEndCommand {
public:
    const std::string& TargetId() const { return _targetId; }

protected:
    TargetFightEndBase(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                       std::shared_ptr<::BattleLog> battleLog);
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;

private:
    std::string _targetId;
};

class RankArenaFightEndCommand : public TargetFightEndBase {
public:
    static constexpr std::string_view WireName = "rank_arena_fight_end";

    RankArenaFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog);

    static std::shared_ptr<::RankingArenaFightSettlement> RankingArenaFightSettlement;
    static void ResetStaticFields();

protected:
    void ClearSettlement() override { RankingArenaFightSettlement.reset(); }
    // The grade held before the reply is the settlement's old rank; the reply's becomes the held one.
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
};

class TournamentFightEndCommand : public TargetFightEndBase {
public:
    static constexpr std::string_view WireName = "tournament_fight_end";

    TournamentFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog);

    static std::shared_ptr<::TournamentFightSettlement> TournamentFightSettlement;
    static void ResetStaticFields();

protected:
    void ClearSettlement() override { TournamentFightSettlement.reset(); }
    // A lost fight counts towards the defeat limit at once, before the reply.
    void EndLocalChange(::UserData& user) override;
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
};
