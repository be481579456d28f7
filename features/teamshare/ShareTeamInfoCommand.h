#pragma once
// "share_team_info": posts one of the player's teams into the alliance or kingdom chat. The server builds the
// chat message with the whole team; the command carries only the team's key and kinds, and changes nothing
// locally. Stashed until answered, and rebuilt from its own request.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "gamedata/settings/SettingSections.h"
#include "net/AbstractUserCommand.h"
#include "player/PlayerEnums.h"

class ShareTeamInfoCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view Command = "share_team_info";

    ShareTeamInfoCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumChatChannel channelType, std::string teamId,
                         GdsEnumArenaType arenaTeamType, GdsEnumSpecialTeamType specialTeamType);

    std::optional<std::string> Name() const override { return std::string(Command); }
    // "channel_type" the channel in decimal, "team_id", and the two kinds by their member names ("" for None).
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo&) override {}

    // The command of a stashed request; none when a key is missing or a kind's name is unknown.
    static std::shared_ptr<ShareTeamInfoCommand> FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                             const nlohmann::ordered_json& parameters);

    const GdsEnumChatChannel ChannelType;
    const std::string TeamId;
    const GdsEnumArenaType ArenaTeamType;
    const GdsEnumSpecialTeamType SpecialTeamType;
};
