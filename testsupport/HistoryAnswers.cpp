#include "testsupport/HistoryAnswers.h"

#include <mutex>
#include <optional>
#include <string>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

void HistoryAnswers::AddRomance(Json& player) {
    player["visible_romance_list"] = Json::array({SampleRomance});
    player["select_romance_id"] = SampleRomance;
    Json stages = Json::object();
    for (const char* stage : FirstChapterStages)
        stages[stage] = {{"id", stage}, {"stars", {{"easy", 7}}}, {"defaulted", 1}, {"fight_times", {{"easy", 1}}}};
    player["history_stages"] = std::move(stages);
}

void HistoryAnswers::AddLoginMembers(Json& reply) {
    const auto player = reply.find("player");
    if (player == reply.end() || !player->is_object()) return;
    const auto listed = player->find("visible_romance_list");
    if (listed != player->end()) reply["visible_romance_list"] = *listed;
}

void HistoryAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store) {
    server.Reply("upload_select_romance", [store](const GameServer::Request& r) {
        const std::string id = RequestText(r, "player_id"), romance = RequestText(r, "romance_id");
        std::lock_guard lock(store->Mutex());
        std::optional<Json> player = store->Load(id);
        const auto listed = player ? player->find("visible_romance_list") : Json::iterator();
        bool held = false;
        if (player && listed != player->end() && listed->is_array())
            for (const Json& entry : *listed) held = held || (entry.is_string() && entry == romance);
        if (!held) return Json{{"status", UnknownRomanceStatus}};
        (*player)["select_romance_id"] = romance;
        store->Save(id, *player);
        return Json::object();
    });
}

}  // namespace testsupport
