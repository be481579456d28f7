#include "testsupport/MailAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kWelcomeDays = 30;

std::string Player(const GameServer::Request& request) {
    const auto it = request.parameters.find("player_id");
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<std::string> Ids(const GameServer::Request& request) {
    std::vector<std::string> ids;
    const auto it = request.parameters.find("mail_ids");
    if (it != request.parameters.end() && it->is_array())
        for (const Json& id : *it)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// Every player's inbox, made with the welcome mail on the player's first request.
struct Inboxes {
    std::mutex mutex;
    std::map<std::string, Json> byPlayer;
    int64_t serverTime = 0;

    Json& Of(const std::string& player) {
        auto it = byPlayer.find(player);
        if (it == byPlayer.end()) {
            Json welcome = {{"id", MailAnswers::WelcomeMailId},
                            {"time", serverTime},
                            {"end_time", serverTime + kWelcomeDays * 86400},
                            {"is_read", false},
                            {"is_collected", false},
                            {"sender", {{"1", "Pawnline"}}},
                            {"title", {{"1", "Welcome, commander"}}},
                            {"content", {{"1", "Your journey starts here.\\nTake these supplies for the road."}}},
                            {"rewards", Json::parse(R"([[0, 0, ["u", ["p-food", 100]]]])")}};
            it = byPlayer.emplace(player, Json{{MailAnswers::WelcomeMailId, std::move(welcome)}}).first;
        }
        return it->second;
    }
};

}  // namespace

void MailAnswers::Serve(GameServer& server, int64_t serverTime) {
    auto inboxes = std::make_shared<Inboxes>();
    inboxes->serverTime = serverTime;
    server.Reply("get_mail", [inboxes](const GameServer::Request& r) {
        std::lock_guard lock(inboxes->mutex);
        return Json{{"mails", inboxes->Of(Player(r))}};
    });
    server.Reply("read_mail", [inboxes](const GameServer::Request& r) {
        std::lock_guard lock(inboxes->mutex);
        Json& inbox = inboxes->Of(Player(r));
        for (const std::string& id : Ids(r))
            if (inbox.contains(id)) inbox[id]["is_read"] = true;
        return Json::object();
    });
    server.Reply("delete_mail", [inboxes](const GameServer::Request& r) {
        std::lock_guard lock(inboxes->mutex);
        Json& inbox = inboxes->Of(Player(r));
        for (const std::string& id : Ids(r)) inbox.erase(id);
        return Json::object();
    });
    // The rewards of the listed mails not yet collected; a collected one grants nothing again.
    server.Reply("claim_mail", [inboxes](const GameServer::Request& r) {
        std::lock_guard lock(inboxes->mutex);
        Json& inbox = inboxes->Of(Player(r));
        int64_t food = 0;
        for (const std::string& id : Ids(r)) {
            if (!inbox.contains(id) || inbox[id]["is_collected"].get<bool>()) continue;
            inbox[id]["is_collected"] = true;
            inbox[id]["is_read"] = true;
            food += 100;
        }
        const Json items = food > 0 ? Json::array({Json::array({"u", Json::array({"p-food", food})})}) : Json::array();
        return Json{{"yield_result", items.dump()}};
    });
    server.Reply("claim_popup_mail", Json{{"yield_result", "[]"}});
}

}  // namespace testsupport
