#pragma once
// The arenas' automatic commands, produced by the player state's timers and never sent:
// - "clear_arena_record": drops the records of one arena and regroups the rest; for the ranked arena it also
//   empties the ranked defence and attack teams and marks the finished season cleared.
// - "reset_rank_arena_fight_time": the ranked arena's daily reset, one day per execution.
// - "recover_tournament_fight_times": at each recovery instant the fights left become the table's value and the
//   next instant is taken; past the last instant it changes nothing.
// - "tournament_begin": a new season starts without defeats, fights or recovery time.
// - "tournament_end": the season's teams are emptied and the first tournament arena's records cleared.
// - "push_arena_defence_record": the server's push of a fight against the player's defence joins the records.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"
#include "net/records/ArenaRecord.h"
#include "player/PlayerEnums.h"

// Removes every record of OriginalArenaRecords that matches and rebuilds the index by arena id.
void RemoveArenaRecords(UserData& user, const std::function<bool(const ArenaRecord&)>& matches);

class ArenaAutoCommand : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
};

class ClearArenaRecordAutoCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "clear_arena_record";

    ClearArenaRecordAutoCommand(int64_t time, std::shared_ptr<::Data> data, std::string arenaId,
                                GdsEnumArenaType arenaType);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string ArenaId;
    const GdsEnumArenaType ArenaType;
};

class ResetRankArenaFightTimeAutoCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "reset_rank_arena_fight_time";
    static constexpr int64_t ResetInterval = 86400;  // one day

    using ArenaAutoCommand::ArenaAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    // The fights left become the ranked arena's daily free fights (left-over and bought ones are not carried
    // over); a ranked arena the table no longer holds keeps them. The purchase count is not touched.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

class RecoverTournamentFightTimesAutoCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "recover_tournament_fight_times";

    using ArenaAutoCommand::ArenaAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

class TournamentBeginAutoCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "tournament_begin";

    using ArenaAutoCommand::ArenaAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

class TournamentEndAutoCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "tournament_end";

    using ArenaAutoCommand::ArenaAutoCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
};

class PushArenaRecordCommand : public ArenaAutoCommand {
public:
    static constexpr std::string_view WireName = "push_arena_defence_record";

    // Without a record (a push whose "record" did not read) the command changes nothing and logs.
    PushArenaRecordCommand(int64_t time, std::shared_ptr<::Data> data, std::optional<ArenaRecord> record);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    // The record joins OriginalArenaRecords under its id and the index under its arena id, the arena's group
    // created when it is new.
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::optional<ArenaRecord> Record;
};
