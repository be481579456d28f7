#pragma once
// The fights of the alliance's co-op stages, whose enemies keep their remaining HP between fights:
// "gve_fight_begin" pays one co-op energy of the stage's kind (normal "0" or activity "1") with the reply and
// hands the battle the stage's enemies; "gve_fight_end" uploads the log, grants the rewards and empties the
// co-op team the reply names. The result page knows the outcome from IsWin before the reply comes.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/flow/FightCommand.h"

class GveFightSettlement;
class GveStageData;

class GveFightBeginCommand : public FightBeginCommand {
public:
    static constexpr std::string_view WireName = "gve_fight_begin";

    class ResponseData {
    public:
        int32_t Seed = 0;
        std::shared_ptr<::GveStageData> StageData;  // the battle takes its enemy waves and their remaining HP
        std::string GveId;
    };

    // The active type is that of the co-op settings record of gveId; empty (and logged) when the tables lack it.
    GveFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string gveId, std::string gveStageId);

    // Always 0: the server decides whether energy is left.
    int32_t GetResultCode() override { return 0; }

    const std::string& ActiveType() const { return _activeType; }

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const override;
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) override;

private:
    std::string _gveId;
    std::string _activeType;
    std::string _gveStageId;
};

class GveFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "gve_fight_end";

    // Sets IsWin from the log and clears the kept settlement.
    GveFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog);

    static std::shared_ptr<::GveFightSettlement> FightSettlement;
    static bool IsWin;
    static void ResetStaticFields();

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override;
    // The co-op and its team are the ones the reply's "active_type" names, whatever the begin used.
    std::shared_ptr<::FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;
    // The co-op keeps no streaks.
    bool KeepsFightStreaks() const override { return false; }
};
