#pragma once
// The player commands of alliance membership: creating, joining, leaving, appointing and viewing another
// player, and the push that the player was accepted into an alliance. They change the player state; the
// alliance mirror follows through the response routing. None is stashed.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"
#include "player/records/ModeRecords.h"
#include "player/records/RecordMaps.h"

// A player command that is never stashed and whose local change is nothing unless it says otherwise.
class UserAllianceCommandBase : public AbstractUserCommand {
public:
    using AbstractUserCommand::AbstractUserCommand;
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    using AbstractCommand::ResponseProcess;

    // Alliance membership does not fit the action.
    static constexpr int32_t MembershipMismatch = 700;
};

// "create_alliance": refused with the cost check's code while the settings' creation cost is not affordable;
// the cost is taken and the player enters the new alliance on the reply, announced with the reply object.
class UserAllianceCreateCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "create_alliance";

    UserAllianceCreateCommand(int64_t time, std::shared_ptr<::Data> userData, std::string allianceName,
                              std::string description, std::string flag, std::string icon, std::string joinType,
                              int32_t required, std::string language, std::string statement);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _allianceName, _description, _flag, _icon, _statement, _joinType;
    int32_t _required = 0;
    std::string _language;
};

// "join_alliance": refused with 700 while the player has an alliance. An open alliance takes the player on
// the reply (announced with the reply object); an application changes nothing and announces nothing.
class UserAllianceJoinCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "join_alliance";

    UserAllianceJoinCommand(int64_t time, std::shared_ptr<::Data> userData, std::string allianceId,
                            std::string requestStr, bool isOpen);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _allianceId;
    std::string _requestStr;
    bool _isOpen = false;
};

// "leave_alliance": refused with 700 without an alliance. The player's alliance id is cleared before the
// reply; a refused reply gives it back.
class UserAllianceLeaveCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "leave_alliance";

    UserAllianceLeaveCommand(int64_t time, std::shared_ptr<::Data> userData);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _leftAllianceId;
    CommandExecuteFailEvent::Subscription _refused;
};

// "appoint_member": refused with 700 without an alliance; positions change through the alliance push.
class UserAppointMemberCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "appoint_member";

    UserAppointMemberCommand(int64_t time, std::shared_ptr<::Data> data, std::string memberId, std::string position);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override;

    const std::string MemberId;
    const std::string Position;
};

// "show_player": another player's profile, announced as a ShowPlayerInfoReturnDataUserData.
class UserShowPlayerCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "show_player";

    UserShowPlayerCommand(int64_t time, std::shared_ptr<::Data> userData, std::string showPlayerId, std::string arenaId,
                          GdsEnumSpecialTeamType specialTeamType, std::string specialTeamId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _showPlayerId;
    std::string _arenaId;
    GdsEnumSpecialTeamType _specialTeamType;
    std::string _specialTeamId;
};

// "push_join_alliance", automatic: an application was accepted. The change information is the alliance name.
class PushJoinAllianceCommand : public UserAllianceCommandBase {
public:
    static constexpr std::string_view WireName = "push_join_alliance";

    PushJoinAllianceCommand(int64_t time, std::shared_ptr<::Data> userData, std::string allianceId,
                            std::string allianceName, Dict<GvePlayerData> dict);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool Auto() const override { return true; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

private:
    std::string _allianceId;
    std::string _allianceName;
    Dict<GvePlayerData> _dict;
};
