#pragma once
// The shape every fight command outside the campaign shares (the arenas, the alliance modes, the challenge
// battle). A begin asks the server for the battle's seed and enemies: it is not stashed, its local change puts
// the player in battle, and its reply pays for the fight. An end uploads the battle log: it is stashed until
// answered, its local change ends the battle and clears the mode's kept settlement, and its reply builds the
// settlement, keeps it, hands it to the player's streak counters and raises it.
//
// The request is [wire name, {"time", "player_id", then the mode's keys in order}]. The local change never
// carries change information. A reply is applied only once every member it needs has been read: a member that
// does not read fails the reply with BadReplyCode (kind Response) and a logged error, and changes nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractUserCommand.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/records/RecordMaps.h"

class BattleLog;
class FightSettlement;
class TeamData;

class FightCommand : public AbstractUserCommand {
public:
    // The code of a reply whose members do not read (kind Response).
    static constexpr int32_t BadReplyCode = 1;

    std::optional<std::string> Name() const final { return _wireName; }
    nlohmann::ordered_json RequestData() const final;
    // Applies the reply through ApplyReply: success (Response) with its change information, or the fail event
    // (Response) with the code it refuses with.
    void ResponseProcess(const nlohmann::ordered_json* reply) final;

    // A reply member read into T; one that is missing, null or does not read throws a JsonReadError naming it.
    template <class T>
    static T RequireMember(const nlohmann::ordered_json& reply, const char* key) {
        auto it = reply.find(key);
        if (it == reply.end() || it->is_null()) throw record_json::JsonReadError(key, "missing");
        T value{};
        record_json::AtPath(key, [&] { record_json::ReadChecked(*it, value); });
        return value;
    }
    // The reply's "wanteds" (the bounty orders, an object or its JSON text) as JSON text, checked to read as
    // orders: none when it is missing, null or empty text, a JsonReadError when it does not read.
    static std::optional<std::string> WantedsText(const nlohmann::ordered_json& reply);

protected:
    FightCommand(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName);

    // The mode's request keys after "time" and "player_id".
    virtual void AddRequestKeys(nlohmann::ordered_json& parameters) const = 0;
    // The reply applied to the player: reads every member it needs before it changes anything (a throw then
    // leaves the mirror as it was), and returns 0 with the change information set, or the code it refuses with.
    virtual int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) = 0;

    // A copy of the team under id, or null.
    static std::shared_ptr<TeamData> TeamCopy(const Dict<TeamData>& teams, std::string_view id);

private:
    std::string _wireName;
};

class FightBeginCommand : public FightCommand {
public:
    bool NeedStash() const final { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) final;

protected:
    using FightCommand::FightCommand;

    // The mode's local change. The default puts FightingTeam in CommonData::InBattleTeam and sets
    // CommonData::InBattle; a mode that differs overrides it.
    virtual void BeginLocalChange(::UserData& user);
    // The team that fights; null by default.
    virtual std::shared_ptr<TeamData> FightingTeam(const ::UserData& user) const;
};

class FightEndCommand : public FightCommand {
public:
    // Every end is refused by nothing but the mode's own rule.
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) final;

    const std::shared_ptr<::BattleLog>& Log() const { return _battleLog; }

    // The battle log a stashed request carries under key (an object or its JSON text); null when it is missing
    // or does not read (logged).
    static std::shared_ptr<::BattleLog> StashedLog(const nlohmann::ordered_json& parameters, const char* key = "log");
    // The catalogue row of a stashed end that rebuilds Command(time, data, log) from the request's "log".
    template <class Command>
    static CommandRow LogRow(std::string_view wireName) {
        return {std::string(wireName),
                CommandFamily::Player,
                true,
                false,
                false,
                [](int64_t time, std::shared_ptr<::Data> data,
                   const nlohmann::ordered_json& parameters) -> std::shared_ptr<AbstractCommand> {
                    auto log = StashedLog(parameters);
                    if (!log) return nullptr;
                    return std::make_shared<Command>(time, std::move(data), std::move(log));
                }};
    }

protected:
    // A null log is an ArgumentException.
    FightEndCommand(int64_t time, std::shared_ptr<::Data> data, std::string_view wireName,
                    std::shared_ptr<::BattleLog> battleLog);

    // Sets the mode's kept settlement to null.
    virtual void ClearSettlement() = 0;
    // What the mode changes at once beyond ending the battle; nothing by default.
    virtual void EndLocalChange(::UserData& user);
    // Builds the settlement from the reply, keeps it where the mode keeps it and applies it to the player,
    // reading everything first. Null refuses the reply with BadReplyCode.
    virtual std::shared_ptr<FightSettlement> Settle(::UserData& user, const nlohmann::ordered_json& reply) = 0;
    // Whether the settlement goes to UserData::UpdateFightData.
    virtual bool KeepsFightStreaks() const { return true; }

private:
    int32_t ApplyReply(::UserData& user, const nlohmann::ordered_json& reply, CommandChangeInfo& result) final;

    std::shared_ptr<::BattleLog> _battleLog;
};
