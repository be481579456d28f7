#include "testsupport/ChatAnswers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace chat_answers {

using Json = nlohmann::ordered_json;

struct Channels {
    std::mutex mutex;
    int64_t lastId = 0;
    std::map<std::string, std::vector<Json>> messages;                  // by channel, oldest first
    std::map<std::string, std::map<std::string, std::string>> blocked;  // player -> blocked id -> nickname
    std::map<std::string, std::pair<std::string, std::string>> rooms;   // player -> (language, topic)
};

// The "chat_id" of the first page.
constexpr const char* ChatFirstPage = "init";

bool KnownChannel(const std::string& channel) { return channel == "0" || channel == "1" || channel == "2"; }

// The chat room topics "0" (General) to "4" (Other).
bool KnownTopic(const std::string& topic) { return topic.size() == 1 && topic[0] >= '0' && topic[0] <= '4'; }

// The newest held message with the id, or of the sender; null when none.
const Json* FindMessage(const Channels& channels, const std::string& key, const std::string& value) {
    const Json* found = nullptr;
    for (const auto& [channel, held] : channels.messages)
        for (const Json& message : held)
            if (message.value(key, std::string()) == value) found = &message;
    return found;
}

// Keeps a message in its channel under the next id and pushes it to every open connection; returns it.
Json Posted(Channels& channels, GameServer& server, Json message) {
    {
        std::lock_guard lock(channels.mutex);
        message["id"] = std::to_string(++channels.lastId);
        channels.messages[message.value("channel_type", std::string())].push_back(message);
    }
    server.Push("push_chat", Json{{"chat_info", message}});
    return message;
}

// A share request's card of that kind, holding the shared record under `key`, posted into the channel; the
// reply carries it.
Json SharedCard(Channels& channels, GameServer& server, const GameServer::Request& r, const std::string& channel,
                const char* chatType, const char* key, Json shared) {
    return Json{{"chat_info", Posted(channels, server,
                                     Json{{"id", ""},
                                          {"player_id", RequestText(r, "player_id")},
                                          {"content", ""},
                                          {"channel_type", channel},
                                          {"chat_type", chatType},
                                          {key, std::move(shared)},
                                          {"posted_time", RequestNumber(r, "time")}})}};
}

// The sample player's messages in the Global channel, oldest first, then one message of each other sender:
// every message a sender of its own, so that blocking one still leaves the others to look up and report.
void SeedGlobal(Channels& channels, int64_t serverTime) {
    struct Seeded {
        const char* id;
        const char* name;
        int32_t level;
        const char* text;
    };
    const Seeded seeded[] = {
        {ChatAnswers::SampleSenderId, ChatAnswers::SampleSenderName, 12, "Anyone up for the ridge stage?"},
        {ChatAnswers::SampleSenderId, ChatAnswers::SampleSenderName, 12, "Looking for an alliance, level 1 here."},
        {"p-ash", "Ash", 7, "The tower resets tonight."},
        {"p-birch", "Birch", 9, "Trading tips for the arena."},
        {"p-cedar", "Cedar", 15, "Who fights the titan next?"},
        {"p-dale", "Dale", 4, "Just started, hello all!"},
    };
    int64_t posted = serverTime - 600;
    for (const Seeded& message : seeded) {
        channels.messages[ChatAnswers::GlobalChannel].push_back(Json{{"id", std::to_string(++channels.lastId)},
                                                                     {"player_id", message.id},
                                                                     {"nickname", message.name},
                                                                     {"content", message.text},
                                                                     {"channel_type", ChatAnswers::GlobalChannel},
                                                                     {"chat_type", "1"},
                                                                     {"level", message.level},
                                                                     {"posted_time", posted}});
        posted += 100;
    }
}

}  // namespace chat_answers

void ChatAnswers::Serve(GameServer& server, TeamLookup teams, LogLookup logs) {
    ServeChannels(server, std::make_shared<chat_answers::Channels>(), std::move(teams), std::move(logs));
}

void ChatAnswers::Serve(GameServer& server, int64_t serverTime, TeamLookup teams, LogLookup logs) {
    auto channels = std::make_shared<chat_answers::Channels>();
    chat_answers::SeedGlobal(*channels, serverTime);
    ServeChannels(server, std::move(channels), std::move(teams), std::move(logs));
}

void ChatAnswers::ServeChannels(GameServer& server, std::shared_ptr<chat_answers::Channels> channels, TeamLookup teams,
                                LogLookup logs) {
    using namespace chat_answers;

    server.Reply("send_chat", [channels, &server](const GameServer::Request& r) -> Json {
        const std::string content = RequestText(r, "content");
        const std::string channel = RequestText(r, "channel_type");
        if (content.empty() || !KnownChannel(channel)) return Json{{"status", RefusedStatus}};
        Posted(*channels, server,
               Json{{"id", ""},
                    {"player_id", RequestText(r, "player_id")},
                    {"nickname", ""},
                    {"content", content},
                    {"channel_type", channel},
                    {"chat_type", "1"},
                    {"posted_time", RequestNumber(r, "time")}});
        return Json::object();
    });

    server.Reply("read_chat", [channels](const GameServer::Request& r) -> Json {
        const std::string channel = RequestText(r, "channel_type");
        const std::string before = RequestText(r, "chat_id");
        const int64_t asked = RequestNumber(r, "chat_count");
        const size_t count = static_cast<size_t>(asked > 0 ? asked : DefaultPageSize);
        std::lock_guard lock(channels->mutex);
        static const std::vector<Json> none;
        const auto found = channels->messages.find(channel);
        const std::vector<Json>& held = found != channels->messages.end() ? found->second : none;
        // The first page ends at the newest message, a later one before the named message; a message the
        // server does not hold has nothing before it.
        auto end = held.end();
        if (before != ChatFirstPage)
            end = std::find_if(held.begin(), held.end(),
                               [&](const Json& m) { return m.value("id", std::string()) == before; });
        if (before != ChatFirstPage && end == held.end()) end = held.begin();
        // The players the reader blocked are left out of the page.
        const auto blocked = channels->blocked.find(RequestText(r, "player_id"));
        const auto shown = [&](const Json& m) {
            return blocked == channels->blocked.end() || !blocked->second.contains(m.value("player_id", std::string()));
        };
        std::vector<Json> page;
        for (auto it = end; it != held.begin() && page.size() < count;)
            if (shown(*--it)) page.insert(page.begin(), *it);
        return Json{{"chat_messages", Json(page)}};
    });

    // The block list kept per player; an empty player id is refused.
    server.Reply("change_block_player", [channels](const GameServer::Request& r) -> Json {
        const std::string target = RequestText(r, "blocked_player_id");
        if (target.empty()) return Json{{"status", RefusedStatus}};
        const auto block = r.parameters.find("block");
        const bool blocking = block != r.parameters.end() && block->is_boolean() && block->get<bool>();
        std::lock_guard lock(channels->mutex);
        auto& list = channels->blocked[RequestText(r, "player_id")];
        if (blocking)
            list.insert_or_assign(target, RequestText(r, "blocked_player_nickname"));
        else
            list.erase(target);
        return Json{{"blocked_player_id", target}, {"block", blocking}};
    });

    // A report of a held message is taken, and the reply names it (the client reads nothing of it); one of a
    // message the server does not hold is refused.
    server.Reply("report_player", [channels](const GameServer::Request& r) -> Json {
        const std::string id = RequestText(r, "reported_chat_id");
        std::lock_guard lock(channels->mutex);
        return FindMessage(*channels, "id", id) ? Json{{"reported_chat_id", id}} : Json{{"status", RefusedStatus}};
    });

    // The Global channel's room of the player: a language and a topic "0" to "4".
    server.Reply("change_chat_room", [channels](const GameServer::Request& r) -> Json {
        const std::string topic = RequestText(r, "room_type");
        if (!KnownTopic(topic)) return Json{{"status", RefusedStatus}};
        std::lock_guard lock(channels->mutex);
        const std::string language = RequestText(r, "language_type");
        channels->rooms.insert_or_assign(RequestText(r, "player_id"), std::make_pair(language, topic));
        // The room taken, which the client already holds.
        return Json{{"language_type", language}, {"room_type", topic}};
    });

    // An application held in the Alliance channel is decided and leaves the channel ("manage_flag" "0"); one the
    // server does not hold is refused as gone.
    server.Reply("manage_application", [channels](const GameServer::Request& r) -> Json {
        const std::string id = RequestText(r, "chat_id");
        std::lock_guard lock(channels->mutex);
        auto& held = channels->messages["2"];
        const auto found =
            std::find_if(held.begin(), held.end(), [&](const Json& m) { return m.value("id", std::string()) == id; });
        if (id.empty() || found == held.end() || found->value("chat_type", std::string()) != "3")
            return Json{{"status", ApplicationGoneStatus}};
        held.erase(found);
        return Json{{"manage_flag", "0"}};
    });

    // A recruitment text is released into its channel as an alliance card, pushed like a message.
    server.Reply("release_invitation_card", [channels, &server](const GameServer::Request& r) -> Json {
        const std::string content = RequestText(r, "content");
        const int64_t channel = RequestNumber(r, "channel");
        if (content.empty() || channel < 0 || channel > 2) return Json{{"status", RefusedStatus}};
        const Json card = Posted(*channels, server,
                                 Json{{"id", ""},
                                      {"player_id", RequestText(r, "player_id")},
                                      {"alliance_id", RequestText(r, "alliance_id")},
                                      {"content", content},
                                      {"channel_type", std::to_string(channel)},
                                      {"chat_type", "6"},
                                      {"posted_time", RequestNumber(r, "time")}});
        return Json{{"chat_info", card}};
    });

    // A team shared into the kingdom's or the alliance's channel as a team card, pushed like a message.
    server.Reply("share_team_info", [channels, &server, teams](const GameServer::Request& r) -> Json {
        const std::string channel = RequestText(r, "channel_type");
        std::optional<Json> team = teams && (channel == "1" || channel == "2")
                                       ? teams(RequestText(r, "player_id"), r.parameters)
                                       : std::nullopt;
        if (!team) return Json{{"status", NoSuchTeamStatus}};
        return SharedCard(*channels, server, r, channel, "8", "team_info", std::move(*team));
    });

    // A kept battle log shared into a channel as a battle log card, pushed like a message; the channel comes as
    // a number.
    server.Reply("share_battle_log", [channels, &server, logs](const GameServer::Request& r) -> Json {
        const auto number = r.parameters.find("channel_type");
        const std::string channel =
            number != r.parameters.end() && number->is_number_integer() ? std::to_string(number->get<int64_t>()) : "";
        std::optional<Json> log = logs && KnownChannel(channel)
                                      ? logs(RequestText(r, "player_id"), RequestText(r, "battle_log_id"))
                                      : std::nullopt;
        if (!log) return Json{{"status", RefusedStatus}};
        return SharedCard(*channels, server, r, channel, "9", "battle_replay_log", std::move(*log));
    });

    // A player's profile from the newest message the player sent, else the nickname a block list holds for the
    // player, else the arenas' training bot, whose rows every arena table lists; a player the server never heard
    // of is refused.
    server.Reply("show_player", [channels](const GameServer::Request& r) -> Json {
        const std::string id = RequestText(r, "show_player_id");
        if (id == RankArenaAnswers::BotId)
            return Json{{"player_info", {{"id", id}, {"nickname", RankArenaAnswers::BotName}, {"level", 1}}},
                        {"score", RankArenaAnswers::StartScore}};
        std::lock_guard lock(channels->mutex);
        const Json* message = FindMessage(*channels, "player_id", id);
        if (!message) {
            for (const auto& [blocker, list] : channels->blocked)
                if (const auto found = list.find(id); found != list.end())
                    return Json{{"player_info", {{"id", id}, {"nickname", found->second}}}};
            return Json{{"status", RefusedStatus}};
        }
        Json profile{{"player_info",
                      {{"id", id},
                       {"nickname", message->value("nickname", std::string())},
                       {"avatar", message->value("avatar", std::string())},
                       {"level", message->value("level", 0)}}}};
        if (id == SampleSenderId) profile["last_client_version"] = SampleSenderClientVersion;
        return profile;
    });
}

}  // namespace testsupport
