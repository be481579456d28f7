/*
 * Works on three members of a stored player's JSON: the list of romances he holds, the one he has
 * chosen and the history stages with their stars. A win written to the history stages is what the
 * begin check later reads to open the following stage, so the two must agree on the record's
 * shape. Apart from the command handler, which loads and saves through the store itself, the
 * functions change or read the JSON they are handed and leave loading, locking and saving to the
 * caller.
 */
#include "testsupport/HistoryAnswers.h"

#include <mutex>
#include <optional>
#include <string>

#include "gamedata/records/campaign/CampaignTables.h"
#include "gamedata/records/campaign/GdsHistory.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

void HistoryAnswers::AddRomance(Json& player) {
    player["visible_romance_list"] = Json::array({SampleRomance, SecondRomance});
    player["select_romance_id"] = SampleRomance;
    Json stages = Json::object();
    // Stars are a bit mask per mode, the same form RecordWin merges into: 7 is 1 | 2 | 4, so a
    // later Easy win with any of these bits leaves the mask as it is.
    for (const char* stage : FirstChapterStages)
        stages[stage] = {{"id", stage}, {"stars", {{"easy", 7}}}, {"defaulted", 1}, {"fight_times", {{"easy", 1}}}};
    player["history_stages"] = std::move(stages);
}

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace history_answers {

bool Holds(const Json& player, const std::string& romance) {
    const auto listed = player.find("visible_romance_list");
    if (listed == player.end() || !listed->is_array()) return false;
    for (const Json& entry : *listed)
        if (entry.is_string() && entry == romance) return true;
    return false;
}

// Stars in any mode count, whatever mode the next fight uses. The contains test must come before
// the lookup, because operator[] on a const JSON object requires the key to exist.
bool HasStars(const Json& player, const std::string& stageId) {
    const auto stages = player.find("history_stages");
    if (stages == player.end() || !stages->is_object()) return false;
    const auto stage = stages->find(stageId);
    return stage != stages->end() && stage->is_object() && stage->contains("stars") && !(*stage)["stars"].empty();
}

}  // namespace history_answers

// An empty or non-string romance_id counts as no romance.
bool HistoryAnswers::IsRomanceFight(const Json& parameters) {
    const auto romance = parameters.find("romance_id");
    return romance != parameters.end() && romance->is_string() && !romance->get<std::string>().empty();
}

int32_t HistoryAnswers::BeginRefusal(const Json& player, const Json& parameters) {
    using namespace history_answers;
    // A missing parameter becomes an empty string and ends in the locked status; value() throws
    // when the member exists but is not a string.
    const std::string romanceId = parameters.value("romance_id", std::string()),
                      stageId = parameters.value("stage_id", std::string());
    const GdsRomance* romance = OptionalRecord(GdsManager::IdRomanceDictionary, romanceId);
    const GdsSeason* season = romance ? campaign_tables::FindSeason(romance->Chapter) : nullptr;
    if (!season || !Holds(player, romanceId)) return SessionAnswers::StageLockedStatus;
    for (const std::string& provinceId : season->Provinces) {
        const GdsProvince* province = campaign_tables::FindProvince(provinceId);
        if (!province) continue;
        // For stages A, B, C a request for C is at i = 2 and needs stars on B; A at i = 0 is open
        // whatever was done in other provinces. The first match decides.
        for (size_t i = 0; i < province->Stages.size(); ++i)
            if (province->Stages[i] == stageId)
                return i == 0 || HasStars(player, province->Stages[i - 1]) ? 0 : SessionAnswers::StageLockedStatus;
    }
    return SessionAnswers::StageLockedStatus;
}

void HistoryAnswers::RecordWin(Json& player, const std::string& stageId, const std::string& mode, int32_t stars) {
    Json& record = player["history_stages"][stageId];
    record["id"] = stageId;
    // Creates the member as null on a first win, which the type test below reads as 0.
    // ordered_json stores members in a vector, so adding a sibling may invalidate this reference;
    // it is not used once fight_times is looked up.
    const Json& held = record["stars"];
    const int32_t before =
        held.is_object() && held.value(mode, Json()).is_number_integer() ? held[mode].get<int32_t>() : 0;
    // The masks are merged, so a weaker win loses nothing: 3 held and 4 won give 7, while 3 held
    // and 1 won stay 3.
    record["stars"][mode] = before | stars;
    const Json& times = record["fight_times"];
    const int32_t fought =
        times.is_object() && times.value(mode, Json()).is_number_integer() ? times[mode].get<int32_t>() : 0;
    record["fight_times"][mode] = fought + 1;
    record["defaulted"] = 3;
}

// The reply must already hold its player when this runs; without one, or without a list, it stays
// unchanged.
void HistoryAnswers::AddLoginMembers(Json& reply) {
    const auto player = reply.find("player");
    if (player == reply.end() || !player->is_object()) return;
    const auto listed = player->find("visible_romance_list");
    if (listed != player->end()) reply["visible_romance_list"] = *listed;
}

void HistoryAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store) {
    server.Reply("upload_select_romance", [store](const GameServer::Request& r) {
        const std::string id = RequestText(r, "player_id"), romance = RequestText(r, "romance_id");
        // Held from the load to the save, so that another change made under this mutex can't fall
        // between them and be overwritten.
        std::lock_guard lock(store->Mutex());
        std::optional<Json> player = store->Load(id);
        // The default iterator only fills the type for an unknown player; the test of player below
        // keeps it from being compared or read.
        const auto listed = player ? player->find("visible_romance_list") : Json::iterator();
        bool held = false;
        if (player && listed != player->end() && listed->is_array())
            for (const Json& entry : *listed) held = held || (entry.is_string() && entry == romance);
        // An unknown player gets the same status as a romance not held, and nothing is saved.
        if (!held) return Json{{"status", UnknownRomanceStatus}};
        (*player)["select_romance_id"] = romance;
        store->Save(id, *player);
        // The client reads nothing of it; the reply names the romance kept.
        return Json{{"select_romance_id", romance}};
    });
}

}  // namespace testsupport
