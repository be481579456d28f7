/*
 * Builds the requests of the invite commands, applies the server's replies to the player's data
 * and then tells listeners through ExecuteSuccessEvent. Data is changed before the event is
 * raised, so a listener already finds the new state. The player may be absent, in which case the
 * reply is still read and announced but not stored. RegisterInviteCommands enters each command in
 * the catalogue twice: with a factory that rebuilds it from the JSON parameters of a request, and
 * with a typed one that takes the arguments directly.
 */
#include "features/invites/InviteCommands.h"

#include "gamedata/rules/RulePlayer.h"
#include "gamedata/rules/Yield.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"
#include "player/records/SocialRecords.h"

using Json = nlohmann::ordered_json;

namespace {

// Gives null for a missing reply, a reply that is no object, an absent key and a value that is no
// object, so callers need a single check. The result points into the reply and is valid only as
// long as the reply is.
const Json* InviteObjectMember(const Json* reply, const char* key) {
    if (!reply || !reply->is_object()) return nullptr;
    auto it = reply->find(key);
    return it != reply->end() && it->is_object() ? &*it : nullptr;
}

// A request is a two-element array, the wire name followed by the parameter object, for example
// ["name", {"index": 3}].
Json InviteRequest(std::string_view name, Json parameters) {
    return Json::array({std::string(name), std::move(parameters)});
}

// Rebuilt from a request whose "index" is an integer; null otherwise.
template <class Command>
void RegisterInviteClaim() {
    // Command must offer a WireName and a constructor taking time, data and index, since both
    // factories build it that way.
    CommandCatalogue::Add(
        {std::string(Command::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             if (!parameters.is_object()) return nullptr;
             auto index = parameters.find("index");
             // A number written as 3.0 or as the text "3" is not an integer to the JSON library
             // and gives null, where reading it unchecked could throw or convert it silently.
             if (index == parameters.end() || !index->is_number_integer()) return nullptr;
             return std::make_shared<Command>(time, std::move(data), index->get<int32_t>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, int32_t>(
        std::string(Command::WireName),
        [](int64_t time, std::shared_ptr<Data> data, int32_t index) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<Command>(time, std::move(data), index);
        });
}

}  // namespace

CommitInviterCodeCommand::CommitInviterCodeCommand(int64_t time, std::shared_ptr<::Data> data, std::string inviterCode)
    : AbstractUserCommand(time, std::move(data)), _inviterCode(std::move(inviterCode)) {}

Json CommitInviterCodeCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["inviter_code"] = _inviterCode;
    return InviteRequest(WireName, std::move(parameters));
}

// Compares the code with the player's own, so entering one's own code gives OwnCode. Without
// player data there is nothing to compare and the result is 0.
int32_t CommitInviterCodeCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    return user && user->InviteCode == _inviterCode ? OwnCode : 0;
}

// Without an inviter_info object the method returns early: the stored inviter stays as it was and
// no success event is raised. Otherwise the record is filled first, and the player and the event
// then share the same object.
void CommitInviterCodeCommand::ResponseProcess(const Json* reply) {
    const Json* info = InviteObjectMember(reply, "inviter_info");
    if (!info) return;
    auto inviter = std::make_shared<InviterInfo>();
    record_json::AtPath("inviter_info", [&] { record_json::ReadChecked(*info, *inviter); });
    if (std::shared_ptr<::UserData> user = UserData()) user->InviterInfo = inviter;
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(inviter));
}

GetInviteFriendCommand::GetInviteFriendCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

Json GetInviteFriendCommand::RequestData() const { return InviteRequest(WireName, GetCommonRequestParam()); }

// A reply without a friends object still raises the success event, with an empty change info, and
// leaves the stored list alone.
void GetInviteFriendCommand::ResponseProcess(const Json* reply) {
    AbstractCommand::ResponseProcess(reply);
    CommandChangeInfo info;
    if (const Json* friends = InviteObjectMember(reply, "friends")) {
        auto map = std::make_shared<OrderedMap<int32_t, FriendInfo>>();
        record_json::AtPath("friends", [&] { record_json::ReadChecked(*friends, *map); });
        std::shared_ptr<::UserData> user = UserData();
        // The list is replaced as a whole, so friends missing from the reply disappear. It is a
        // copy, separate from the map the event carries, and is stored only if the player already
        // has a FriendInvite record.
        if (user && user->FriendInvite) user->FriendInvite->FriendInfoDict = *map;
        info = CommandChangeInfo(map);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, info);
}

InviteRewardClaimCommand::InviteRewardClaimCommand(int64_t time, std::shared_ptr<::Data> data, int32_t index,
                                                   Ladder ladder)
    : AbstractUserCommand(time, std::move(data)), _index(index), _ladder(ladder) {}

Json InviteRewardClaimCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["index"] = _index;
    return InviteRequest(*Name(), std::move(parameters));
}

// Gains the reward for the player and then marks the step as claimed on its ladder. The event
// carries the result, so listeners can show what was gained.
void InviteRewardClaimCommand::ResponseProcess(const Json* reply) {
    AbstractCommand::ResponseProcess(reply);
    std::string text;
    if (reply && reply->is_object()) {
        auto it = reply->find("yield_result");
        // The reward may arrive as a text or as plain JSON. A text is used as it is and other JSON
        // is written out, so the string "[]" and the array [] both give []. A missing or null
        // value leaves the text empty.
        if (it != reply->end() && !it->is_null()) text = it->is_string() ? it->get<std::string>() : it->dump();
    }
    auto result = std::make_shared<YieldResult>(text);
    if (std::shared_ptr<::UserData> user = UserData()) {
        result->Gain(user.get(), ChannelType::Android, nullptr, 0);
        if (!user->FriendInvite) user->FriendInvite = std::make_shared<::FriendInvite>();
        // A reference, so that the lines below create and fill the player's own map and not a
        // copy. The ladder decides which of the two maps it is.
        OptMap<int32_t, InvitorReward>& marks =
            _ladder == Ladder::Inviter ? user->FriendInvite->InviterRewardDict : user->FriendInvite->FriendRewardDict;
        if (!marks) marks.emplace();
        // Only a missing mark is added. If index 3 already has an entry, it keeps its contents and
        // is not overwritten by an empty one.
        if (!marks->contains(_index)) marks->insert_or_assign(_index, InvitorReward{});
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

// Can be called repeatedly. The commit command stands for the whole group: all of them are added
// in the same call, so finding it means that the others were registered too.
void RegisterInviteCommands() {
    if (CommandCatalogue::Find(CommitInviterCodeCommand::WireName)) return;
    // The code input panel commits a code; rebuilt from a request whose "inviter_code" is a text.
    CommandCatalogue::Add(
        {std::string(CommitInviterCodeCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             if (!parameters.is_object()) return nullptr;
             auto code = parameters.find("inviter_code");
             if (code == parameters.end() || !code->is_string()) return nullptr;
             return std::make_shared<CommitInviterCodeCommand>(time, std::move(data), code->get<std::string>());
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string>(
        std::string(CommitInviterCodeCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data, std::string code) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<CommitInviterCodeCommand>(time, std::move(data), std::move(code));
        });
    // The invitations model view asks for the friend list on every opening.
    CommandCatalogue::Add(
        {std::string(GetInviteFriendCommand::WireName), CommandFamily::Player, true, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             // No parameter is read for this command, but the request must still carry an object
             // to be accepted.
             if (!parameters.is_object()) return nullptr;
             return std::make_shared<GetInviteFriendCommand>(time, std::move(data));
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>>(
        std::string(GetInviteFriendCommand::WireName),
        [](int64_t time, std::shared_ptr<Data> data) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<GetInviteFriendCommand>(time, std::move(data));
        });
    RegisterInviteClaim<GetInviterRewardCommand>();
    RegisterInviteClaim<GetFriendRewardCommand>();
}
