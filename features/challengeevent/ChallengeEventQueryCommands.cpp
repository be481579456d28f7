/*
 * Asks for a player's standing in one mode of a challenge event and hands the parsed reply to
 * listeners. Both commands share the availability check, the request and the sample reply, and
 * differ in how ResponseProcess reads the answer. The parsed record is raised through the static
 * ExecuteSuccessEvent; nothing is stored in the player's data here. The sample reply is built with
 * the same keys the two parsers read, so both sides must change together.
 */
#include "features/challengeevent/ChallengeEventQueryCommands.h"

#include <array>

#include "base/Exceptions.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// One sample leaderboard row: Own marks the player's own row; otherwise the player's id and nickname with the
// digit Suffix appended, at Level (the player's level for OwnLevel).
struct SampleRow {
    // Both marks are -1 but apply to different fields: Own is compared with Suffix, OwnLevel with
    // Level. Suffix 0 is a real suffix, so for a player with id 42 it gives a row with id 420, not
    // the player's own row.
    static constexpr int32_t Own = -1;
    static constexpr int32_t OwnLevel = -1;
    int32_t Suffix;
    int32_t Level;
    int32_t Score;
    int32_t Rank;
};

// The Self fields answer the self info request, the Board fields the leaderboard request. They are
// separate values and need not agree: the second mode has self rank 3 and board rank 2. Ranks
// count from 0, and the third mode uses -1 for a player without a place or score.
struct SampleMode {
    int32_t SelfRank;
    int32_t SelfScore;
    int32_t BoardRank;
    int32_t BoardScore;
    std::vector<SampleRow> Rows;
};

// The sample data of the three modes, by mode index.
const std::array<SampleMode, 3>& SampleModes() {
    static const std::array<SampleMode, 3> modes = {{
        {0,
         2345,
         0,
         2345,
         {{SampleRow::Own, SampleRow::OwnLevel, 2345, 0}, {1, 2, 2231, 1}, {2, 3, 2131, 2}, {3, 5, 1500, 3}}},
        {3,
         40293,
         2,
         40293,
         {{0, SampleRow::OwnLevel, 60293, 0},
          {1, 2, 50293, 1},
          {SampleRow::Own, SampleRow::OwnLevel, 40293, 2},
          {3, 5, 1500, 3}}},
        {-1, -1, -1, -1, {{0, SampleRow::OwnLevel, 60293, 0}, {1, 2, 50293, 1}, {2, 5, 1500, 2}}},
    }};
    return modes;
}

int32_t ReadInt(const Json& reply, const char* key) {
    auto it = reply.find(key);
    // The key is required, because a default of 0 would pass for a real first place.
    if (it == reply.end()) throw FormatException(std::string("the reply has no \"") + key + "\"");
    int32_t value = 0;
    record_json::ReadChecked(*it, value);
    return value;
}

// Raises the reply record with the Response event.
template <class Record>
void RaiseResponse(AbstractCommand& command, std::shared_ptr<Record> response) {
    // The event is shared by other commands, so a listener has to tell from the command or the
    // record type whether the response is its own.
    CommandChangeInfo info;
    info.Set(std::move(response));
    AbstractCommand::ExecuteSuccessEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Response, info);
}

}  // namespace

ChallengeEventQueryCommand::ChallengeEventQueryCommand(int64_t time, std::shared_ptr<::Data> data,
                                                       std::optional<std::string> challengeEventId, int32_t modesIndex)
    : AbstractUserCommand(time, std::move(data)),
      ChallengeEventId(std::move(challengeEventId)),
      ModesIndex(modesIndex) {}

int32_t ChallengeEventQueryCommand::GetChallengeEventQueryResultCode(
    const ::UserData& user, int64_t time, const std::optional<std::string>& challengeEventId) {
    if (!user.ChallengeEvents || user.ChallengeEvents->empty()) return NoAvailableChallengeEvent;
    if (!challengeEventId) return NoAvailableChallengeEvent;
    const PlayerChallengeEvent* event = user.ChallengeEvents->get(*challengeEventId);
    if (!event) return NoAvailableChallengeEvent;
    // Both ends of the view window count as open: for 100 to 200, the times 100 and 200 pass while
    // 99 and 201 do not. The fight window plays no part in this check.
    if (time < event->ViewBeginTime || time > event->ViewEndTime) return NoAvailableChallengeEvent;
    return 0;
}

int32_t ChallengeEventQueryCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    // Missing player data is reported with the same code as an unavailable event.
    return user ? GetChallengeEventQueryResultCode(*user, Time, ChallengeEventId) : NoAvailableChallengeEvent;
}

nlohmann::ordered_json ChallengeEventQueryCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    // An absent id is sent as an explicit JSON null, so the key is there either way.
    parameters["challenge_event_id"] = ChallengeEventId ? Json(*ChallengeEventId) : Json();
    parameters["index"] = ModesIndex;
    return Json::array({*Name(), std::move(parameters)});
}

AbstractCommand::ClientRequestMethod ChallengeEventQueryCommand::ClientRequest() {
    // The lambda captures nothing and works on the command handed to it, so it does not depend on
    // the lifetime of this object.
    return [](const std::shared_ptr<AbstractCommand>& command, const ResponseCallback& callback) {
        // Without a reply the screen that asked keeps waiting.
        if (IsLocal() && command->GetLocalResponseData().empty()) return;
        UserServerRequest(command, callback);
    };
}

std::string ChallengeEventQueryCommand::LocalReply(bool leaderboard) const {
    // The samples cover modes 0 to 2; another index gives an empty string before the array is
    // touched.
    if (ModesIndex < 0 || ModesIndex >= static_cast<int32_t>(SampleModes().size())) return {};
    const SampleMode& mode = SampleModes()[static_cast<size_t>(ModesIndex)];
    // The cast gives null when Data is null or not a UserData. Nickname and avatar are then empty
    // and the level is 0, while the id is still taken from Data if there is one.
    const ::UserData* user = dynamic_cast<const ::UserData*>(Data.get());
    const std::string id = Data ? Data->Id : std::string();
    const std::string nickname = user ? user->Nickname : std::string();
    const int32_t level = user ? user->Level : 0;
    const std::string avatar = user ? user->Avatar : std::string();
    Json body = Json::object();
    if (!leaderboard) {
        body["rank"] = mode.SelfRank;
        body["score"] = mode.SelfScore;
    } else {
        body["my_rank"] = mode.BoardRank;
        body["my_score"] = mode.BoardScore;
        Json rows = Json::array();
        for (const SampleRow& row : mode.Rows) {
            const std::string suffix = row.Suffix == SampleRow::Own ? std::string() : std::to_string(row.Suffix);
            // Each inner list is a pair starting with a string, which makes nlohmann build an
            // object for the row instead of an array.
            rows.push_back({{"player_id", id + suffix},
                            {"name", nickname + suffix},
                            {"level", row.Level == SampleRow::OwnLevel ? level : row.Level},
                            {"avatar", avatar},
                            {"score", row.Score},
                            {"rank", row.Rank}});
        }
        body["player_list"] = std::move(rows);
    }
    // Both kinds of reply carry the status. The body is then wrapped with the command's name, the
    // same two-element form RequestData uses.
    body[std::string(StatusString)] = "0";
    return Json::array({*Name(), std::move(body)}).dump();
}

GetChallengeEventSelfInfoCommand::GetChallengeEventSelfInfoCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                   std::optional<std::string> challengeEventId,
                                                                   int32_t modesIndex)
    : ChallengeEventQueryCommand(time, std::move(data), std::move(challengeEventId), modesIndex) {}

void GetChallengeEventSelfInfoCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!reply) throw FormatException("the reply is not an object");
    auto response = std::make_shared<ResponseData>();
    response->Rank = ReadInt(*reply, "rank");
    response->Score = ReadInt(*reply, "score");
    // Raised last: when a field is missing ReadInt throws first, and listeners never see a
    // half-filled record.
    RaiseResponse(*this, std::move(response));
}

GetChallengeEventLeaderBoardCommand::GetChallengeEventLeaderBoardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                                         std::optional<std::string> challengeEventId,
                                                                         int32_t modesIndex)
    : ChallengeEventQueryCommand(time, std::move(data), std::move(challengeEventId), modesIndex) {}

void GetChallengeEventLeaderBoardCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    if (!reply) throw FormatException("the reply is not an object");
    auto response = std::make_shared<ResponseData>();
    response->Rank = ReadInt(*reply, "my_rank");
    response->Score = ReadInt(*reply, "my_score");
    // A missing or null list leaves the leaderboard empty, whereas rank and score are required.
    if (auto it = reply->find("player_list"); it != reply->end() && !it->is_null())
        record_json::ReadChecked(*it, response->PlayerList);
    RaiseResponse(*this, std::move(response));
}
