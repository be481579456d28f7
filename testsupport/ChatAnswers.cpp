#include "testsupport/ChatAnswers.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

namespace chat_answers {

using Json = nlohmann::ordered_json;

struct Channels {
    std::mutex mutex;
    int64_t lastId = 0;
    std::map<std::string, std::vector<Json>> messages;  // by channel, oldest first
};

// The "chat_id" of the first page.
constexpr const char* ChatFirstPage = "init";

bool KnownChannel(const std::string& channel) { return channel == "0" || channel == "1" || channel == "2"; }

}  // namespace chat_answers

void ChatAnswers::Serve(GameServer& server) {
    using namespace chat_answers;
    auto channels = std::make_shared<Channels>();

    server.Reply("send_chat", [channels, &server](const GameServer::Request& r) -> Json {
        const std::string content = RequestText(r, "content");
        const std::string channel = RequestText(r, "channel_type");
        if (content.empty() || !KnownChannel(channel)) return Json{{"status", RefusedStatus}};
        Json message;
        {
            std::lock_guard lock(channels->mutex);
            message = Json{{"id", std::to_string(++channels->lastId)},
                           {"player_id", RequestText(r, "player_id")},
                           {"nickname", ""},
                           {"content", content},
                           {"channel_type", channel},
                           {"chat_type", "1"},
                           {"posted_time", RequestNumber(r, "time")}};
            channels->messages[channel].push_back(message);
        }
        server.Push("push_chat", Json{{"chat_info", message}});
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
        const auto begin = end - std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(count), end - held.begin());
        return Json{{"chat_messages", Json(std::vector<Json>(begin, end))}};
    });
}

}  // namespace testsupport
