#pragma once
// The alliance war's fights against one defending team of the other alliance: "alliance_war_fight_begin"
// marks the attack team's heroes used until the war's result and, with the reply, spends one war energy and
// takes the defenders' starting HP; "alliance_war_battle_log" uploads the log, empties the attack team and
// settles the scores and whether a defender was killed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/flow/FightCommand.h"

class ArenaPlayerDetailInfo;
class GvgFightSettlement;

class GvgFightBeginCommand : public FightBeginCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_fight_begin";

    class ResponseData {
    public:
        int32_t Seed = 0;
        // The defender record, with its left HP taken from the reply.
        std::shared_ptr<::ArenaPlayerDetailInfo> ArenaPlayerDetailInfo;
    };

    // Keeps targetId in TargetId. A null defender record is an ArgumentException.
    GvgFightBeginCommand(int64_t time, std::shared_ptr<::Data> data, std::string targetId,
                         std::shared_ptr<::ArenaPlayerDetailInfo> defender);

    // The defending team's id, from the last begin built.
    static std::string TargetId;
    // The defenders' HP at the fight's start as the server reports them; none before a begin reply.
    static std::optional<std::vector<std::vector<int32_t>>> OriginalHp;
    static void ResetStaticFields();

    int32_t GetResultCode() override { return 0; }

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    // The attack team fights and its heroes, with their partner forms, are marked used until the war's result;
    // whether a fight is running is left as it is.
    void BeginLocalChange(::UserData& user) override;
    // A first "target_hp" list shorter than five sets the left HP of the positions it has.
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) override;

private:
    std::shared_ptr<::ArenaPlayerDetailInfo> _defender;
};

class GvgFightEndCommand : public FightEndCommand {
public:
    static constexpr std::string_view WireName = "alliance_war_battle_log";

    GvgFightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<::BattleLog> battleLog, bool isEnd);

    static std::shared_ptr<::GvgFightSettlement> GvgFightSettlement;
    static void ResetStaticFields();

    // The stashed request: "time", "log_part" and "is_end". None when the log does not read or the flag is not
    // a JSON boolean.
    static std::shared_ptr<AbstractCommand> FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                        const nlohmann::ordered_json& parameters);

    // Whether some defender alive at the start (a non-zero starting HP) ends with 0 remaining HP; a remaining
    // list shorter than the starting one counts the positions it lacks as not killed.
    static bool KillAnyOne(const std::optional<std::vector<std::vector<int32_t>>>& originalHp,
                           const std::vector<std::vector<int32_t>>& remainHp);

protected:
    void AddRequestKeys(nlohmann::ordered_json& parameters) const override;
    void ClearSettlement() override;
    // The attack team is emptied at once.
    void EndLocalChange(::UserData& user) override;
    std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) override;

private:
    bool _isEnd = true;
};
