/*
 * Answers the mail commands on a player's inbox, an object of mails by id. Each handler reads the
 * request, then passes a change to the inbox access, which runs it on that player's inbox and
 * returns its answer. The Serve without an access builds one over a locked map and calls the
 * other, so both kinds of storage run the same command code. Deletions and claims check the whole
 * list first and change the inbox in a second pass, so a refusal leaves no half-done work.
 */
#include "testsupport/MailAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kWelcomeDays = 30;

// Empty text when the request names no player; such requests then share one inbox in the in-memory
// storage.
std::string Player(const GameServer::Request& request) {
    const auto it = request.parameters.find("player_id");
    return it != request.parameters.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Entries that are not text are skipped, and a missing list gives no ids, which the handlers treat
// as nothing to do.
std::vector<std::string> Ids(const GameServer::Request& request) {
    std::vector<std::string> ids;
    const auto it = request.parameters.find("mail_ids");
    if (it != request.parameters.end() && it->is_array())
        for (const Json& id : *it)
            if (id.is_string()) ids.push_back(id.get<std::string>());
    return ids;
}

// A missing mark, or one that is not a boolean, counts as false.
bool Flag(const Json& mail, const char* key) {
    const auto it = mail.find(key);
    return it != mail.end() && it->is_boolean() && it->get<bool>();
}

// The reward entries of a mail: its rewards are [x, y, entry] triples, the entry ["u", [attribute, amount]].
void AddRewards(const Json& mail, Json& grants) {
    const auto rewards = mail.find("rewards");
    if (rewards == mail.end() || !rewards->is_array()) return;
    for (const Json& reward : *rewards)
        if (reward.is_array() && reward.size() == 3 && reward[2].is_array()) grants.push_back(reward[2]);
}

}  // namespace

// The end lies 30 * 86400 = 2592000 seconds after the given time.
Json MailAnswers::WelcomeMail(int64_t serverTime) {
    return Json{{"id", WelcomeMailId},
                {"time", serverTime},
                {"end_time", serverTime + kWelcomeDays * 86400},
                {"is_read", false},
                {"is_collected", false},
                {"sender", {{"1", "Pawnline"}}},
                {"title", {{"1", "Welcome, commander"}}},
                {"content", {{"1", "Your journey starts here.\\nTake these supplies for the road."}}},
                {"rewards", Json::parse(R"([[0, 0, ["u", ["p-food", 100]]]])")}};
}

void MailAnswers::Serve(GameServer& server, int64_t serverTime) {
    struct Inboxes {
        std::mutex mutex;
        std::map<std::string, Json> byPlayer;
    };
    // The access below holds this pointer, so the inboxes live as long as the handlers that carry
    // the access.
    auto inboxes = std::make_shared<Inboxes>();
    Serve(server, serverTime, [inboxes, serverTime](const std::string& player, const Change& change) {
        // Held until the change has returned, so two requests never work on the inboxes at once.
        std::lock_guard lock(inboxes->mutex);
        auto it = inboxes->byPlayer.find(player);
        if (it == inboxes->byPlayer.end())
            it = inboxes->byPlayer.emplace(player, Json{{WelcomeMailId, WelcomeMail(serverTime)}}).first;
        // Dropped after the change: this storage keeps no player state to pay, so the rewards
        // appear only in the reply.
        Json grants = Json::array();
        return change(it->second, grants);
    });
}

void MailAnswers::Serve(GameServer& server, int64_t serverTime, InboxAccess access) {
    server.Reply("get_mail", [access](const GameServer::Request& r) {
        return access(Player(r), [](Json& inbox, Json&) { return Json{{"mails", inbox}}; });
    });
    server.Reply("read_mail", [access](const GameServer::Request& r) {
        return access(Player(r), [ids = Ids(r)](Json& inbox, Json&) {
            // Ids the inbox does not hold are passed over, unlike in a deletion.
            for (const std::string& id : ids)
                if (inbox.contains(id)) inbox[id]["is_read"] = true;
            return Json::object();
        });
    });
    server.Reply("delete_mail", [access](const GameServer::Request& r) {
        return access(Player(r), [ids = Ids(r)](Json& inbox, Json&) {
            // Every id is checked before the first is erased; with one loop, an unknown id late in
            // the list would leave the earlier mails deleted.
            for (const std::string& id : ids)
                if (!inbox.contains(id)) return Json{{"status", NotHeldStatus}};
            for (const std::string& id : ids) inbox.erase(id);
            return Json{{"mail_ids", ids}};
        });
    });
    // The rewards of the listed mails, once: the first listed mail already collected or past its end refuses
    // the whole claim, and nothing changes.
    server.Reply("claim_mail", [access, serverTime](const GameServer::Request& r) {
        // The time is the one given to Serve, not a running clock. A mail ending exactly then can
        // still be claimed.
        return access(Player(r), [ids = Ids(r), serverTime](Json& inbox, Json& grants) {
            for (const std::string& id : ids) {
                // An unknown id neither refuses the claim nor grants anything; the second pass
                // skips it as well.
                if (!inbox.contains(id)) continue;
                if (Flag(inbox[id], "is_collected")) return Json{{"status", AlreadyCollectedStatus}};
                const Json& end = inbox[id]["end_time"];
                // A mail whose end is not a whole number has no expiry.
                if (end.is_number_integer() && end.get<int64_t>() < serverTime) return Json{{"status", EndedStatus}};
            }
            for (const std::string& id : ids) {
                if (!inbox.contains(id)) continue;
                inbox[id]["is_collected"] = true;
                inbox[id]["is_read"] = true;
                AddRewards(inbox[id], grants);
            }
            // The grants go out as JSON text, not as an array: the welcome mail gives
            // [["u",["p-food",100]]] in a string.
            return Json{{"yield_result", grants.dump()}};
        });
    });
    server.Reply("claim_popup_mail", Json{{"yield_result", "[]"}});
    // The server's reward-mail table (the start-up's "yield_mail_str") holds no mail, so a due reward mail the
    // client asks for brings none.
    server.Reply("send_yield_mail", Json{{"mails", Json::object()}});
}

}  // namespace testsupport
