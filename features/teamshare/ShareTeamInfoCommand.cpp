/*
 * Turns the share of one team into request parameters and turns stashed parameters back into an
 * equal command. RequestData and FromRequest use the same four keys, and KindOf undoes what
 * KindName does, so a key or mapping changed on one side alone would leave stashed requests that
 * no longer rebuild.
 */
#include "features/teamshare/ShareTeamInfoCommand.h"

#include <utility>

#include "base/EnumNames.h"
#include "net/StashParameters.h"
#include "player/TeamTypeNames.h"

using Json = nlohmann::ordered_json;

namespace {

// The member name that travels for a kind: "" for None.
template <class E>
std::string KindName(E kind) {
    return kind == E::None ? std::string() : std::string(base::EnumName(kind));
}

// The kind a travelling name names: None for "", none for a name that is no member (numbers included).
template <class E>
std::optional<E> KindOf(const std::string& name) {
    if (name.empty()) return E::None;
    // None is passed over here, so its own member name gives no kind; just the empty string stands
    // for it.
    for (const auto& [member, memberName] : EnumNames<E>::Items)
        if (member != E::None && memberName == name) return member;
    return std::nullopt;
}

}  // namespace

ShareTeamInfoCommand::ShareTeamInfoCommand(int64_t time, std::shared_ptr<::Data> data, GdsEnumChatChannel channelType,
                                           std::string teamId, GdsEnumArenaType arenaTeamType,
                                           GdsEnumSpecialTeamType specialTeamType)
    : AbstractUserCommand(time, std::move(data)),
      ChannelType(channelType),
      TeamId(std::move(teamId)),
      ArenaTeamType(arenaTeamType),
      SpecialTeamType(specialTeamType) {}

Json ShareTeamInfoCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // The channel travels as its number while the kinds travel as names, so renumbering the
    // channels would change the meaning of requests already stashed.
    parameters["channel_type"] = std::to_string(static_cast<int32_t>(ChannelType));
    parameters["team_id"] = TeamId;
    // Despite its key, this parameter carries the name of the arena kind, not an id.
    parameters["arena_team_id"] = KindName(ArenaTeamType);
    parameters["special_team_type"] = KindName(SpecialTeamType);
    return Json::array({std::string(Command), std::move(parameters)});
}

std::shared_ptr<ShareTeamInfoCommand> ShareTeamInfoCommand::FromRequest(int64_t time, std::shared_ptr<::Data> data,
                                                                        const Json& parameters) {
    const std::optional<int32_t> channel = stash_parameters::Int(parameters, "channel_type");
    const std::optional<std::string> teamId = stash_parameters::Text(parameters, "team_id");
    const std::optional<std::string> arenaName = stash_parameters::Text(parameters, "arena_team_id");
    const std::optional<std::string> teamKindName = stash_parameters::Text(parameters, "special_team_type");
    if (!channel || !teamId || !arenaName || !teamKindName) return nullptr;
    // The range is checked on the plain number before the cast below, so a number below Global or
    // above Alliance never becomes a channel.
    if (*channel < static_cast<int32_t>(GdsEnumChatChannel::Global) ||
        *channel > static_cast<int32_t>(GdsEnumChatChannel::Alliance))
        return nullptr;
    const std::optional<GdsEnumArenaType> arena = KindOf<GdsEnumArenaType>(*arenaName);
    const std::optional<GdsEnumSpecialTeamType> teamKind = KindOf<GdsEnumSpecialTeamType>(*teamKindName);
    // An empty optional means an unknown name, whereas a kind of None is a valid result and
    // passes.
    if (!arena || !teamKind) return nullptr;
    return std::make_shared<ShareTeamInfoCommand>(time, std::move(data), static_cast<GdsEnumChatChannel>(*channel),
                                                  *teamId, *arena, *teamKind);
}
