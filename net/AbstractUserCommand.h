#pragma once
// The base of every command on the player state: the typed view of the player, the common request
// parameters, the stash flag and the request method bound to the game server, and the static cost, reward-
// room and payment helpers that the feature commands use in their rule checks and local changes.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/Event.h"
#include "net/AbstractCommand.h"

class Cost;
class OutputData;
class UserData;
class Yield;
enum class PlayerResourceEnum : int32_t;
enum class GdsEnumTaskType : int32_t;

class AbstractUserCommand : public AbstractCommand {
public:
    AbstractUserCommand(int64_t time, std::shared_ptr<::Data> data);

    // The game server's address for player commands; empty means local mode (every command is answered by
    // its local reply). Set by the connect loading step.
    static std::string ServerIp;
    static int32_t ServerPort;
    // (resource, missing amount, task type of the blocked action), raised by the cost check on request.
    static Event<PlayerResourceEnum, int32_t, GdsEnumTaskType> NotEnoughResourceAction;
    // From the heartbeat reply: the digest of the server-sent tables and whether to reload them.
    static std::string TheLatestMd5;
    static bool NeedReloadServerTables;

    // The command's data root as the player state, looked up on the first read; null when it is not one.
    std::shared_ptr<::UserData> UserData();

    bool NeedStash() const override { return true; }
    ClientRequestMethod ClientRequest() override;

    // {"time": the command's time, "player_id": the player's id}; sent commands add their own keys.
    nlohmann::ordered_json GetCommonRequestParam() const;
    static bool IsLocal();
    static void UserServerRequest(const std::shared_ptr<AbstractCommand>& command, const ResponseCallback& callback);

    // The cost check's result code. Age conditions are tested first (100 outside their range) and left out of
    // the check; the cost itself is never changed. With report set, each missing player resource is raised
    // through NotEnoughResourceAction. The time is not used.
    static int32_t GetCostResponseEnum(::UserData* user, const Cost& cost, GdsEnumTaskType taskType, bool report,
                                       int64_t time);
    // The reward-room check of a reward list, of an output record's rewards multiplied by count.
    static int32_t GetAddResponseEnum(::UserData* user, const OutputData& output, int32_t count);
    static int32_t GetAddResponseEnum(::UserData* user, const Yield& rewards);
    // Pays the cost count times (a multiplied copy; the cost is not changed).
    static void ResAndItemCost(::UserData* user, const Cost& cost, int32_t count);
    static void ResAndItemCostF(::UserData* user, const Cost& cost, double count);

    // The command that a stash line or a push names, rebuilt from its parameter object through the command
    // catalogue and not executed. Its time is the parameters' "time" (0 when missing), or the player's clock
    // for a clock row. None for a row that needs caller data without it, or whose parameters do not build.
    // A name without a row is an InvalidOperationException naming it and the parameters.
    static std::shared_ptr<AbstractCommand> GetCommandFromStringFunc(const std::shared_ptr<::UserData>& user,
                                                                     std::string_view name,
                                                                     const nlohmann::ordered_json& parameters,
                                                                     const std::any* callerData = nullptr);

    // The push "push_arena_defence_record" as its command, at the player's update time (0 without a player):
    // the push's "record" object read as an ArenaRecord and handed to the typed builder of that wire name
    // (time, data, optional record). Without a readable record the command gets none and changes nothing when
    // executed. Null when no builder is registered.
    static std::shared_ptr<AbstractCommand> GetPushArenaRecordCommand(const std::shared_ptr<::UserData>& user,
                                                                      const nlohmann::ordered_json& push);

    static void ResetStaticFields();

private:
    std::shared_ptr<::UserData> _userData;
    bool _userDataLooked = false;
};
