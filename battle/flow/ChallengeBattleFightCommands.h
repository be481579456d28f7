#pragma once
// The challenge battle's fight commands. The begin "challenge_battle_begin" checks the battle's window and the
// stage's state, pays the stage level's fight cost on the reply and hands the seed, the stage's enemies and the
// battle's special settings to the battle. The end "challenge_battle_end" uploads the log while the battle is
// still in view, marks the stage beaten or not, recomputes the ladder's states, grants the rewards and keeps the
// settlement for the result page.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/FightCommand.h"
#include "net/records/ChallengeBattleStage.h"

class ChallengeBattleFightSettlement;
class Cost;
class StageEnemyInfo;

// The begin reply as the battle scene reads it.
class ChallengeBattleFightBeginResponseData {
public:
    int32_t Seed = 0;  // the reply's "seed"
    std::shared_ptr<::StageEnemyInfo> StageEnemies;
    // The challenge battle's special rule, element and realm.
    int32_t SpecialRuleIndex = 0;
    int32_t SpecialElementIndex = 0;
    int32_t SpecialElementValue = 0;
    int32_t SpecialRealmIndex = 0;
    int32_t SpecialRealmValue = 0;
};

class ChallengeBattleFightBeginCommand : public FightBeginCommand {
public:
    static constexpr std::string_view WireName = "challenge_battle_begin";
    static constexpr int32_t NotBegunCode = 1751;  // before the fight window
    static constexpr int32_t EndedCode = 1752;     // after the fight window
    static constexpr int32_t NoStageCode = 1753;   // no stages, no stage of the id, or no fight cost for its level
    static constexpr int32_t StageLockedCode = 1754;
    static constexpr int32_t StageCompleteCode = 1755;

    ChallengeBattleFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string stageId);

    // The window check that the challenge battle's other commands share: 1750 without a challenge battle, 1751
    // before its fight begin, 1752 once its fight end has passed, else 0.
    static int32_t GetChallengeBattleCommonResultCode(int64_t time, const ::UserData& user);
    // The settings' fight cost of a stage level (entry level - 1); null when the list has none there.
    static std::shared_ptr<Cost> FightCostOfLevel(int32_t stageLevel);

    int32_t GetResultCode() override;

protected:
    // "stage_level" of the stage the local change keeps.
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void BeginLocalChange(::UserData& user) override;
    std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const override;
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) override;

private:
    std::string _stageId;
    std::shared_ptr<ChallengeBattleStage> _stage;
    std::shared_ptr<Cost> _fightCost;
};

class ChallengeBattleFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "challenge_battle_end";

    // The stage is the log's.
    ChallengeBattleFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> log);

    // The latest answered end's settlement; null from an end's local change until its reply.
    static std::shared_ptr<ChallengeBattleFightSettlement> FightSettlement;
    static void ResetStaticFields();

    // 1750 without a challenge battle; 1752 unless the time is strictly between its fight begin and its view end,
    // so that a fight begun inside the window may end after it.
    int32_t GetResultCode() override;

protected:
    // "log", then "stage_level".
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override { FightSettlement.reset(); }
    void EndLocalChange(::UserData& user) override;
    std::shared_ptr<::FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;

private:
    std::string _stageId;
    std::shared_ptr<ChallengeBattleStage> _stage;
};
