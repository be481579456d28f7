/*
 * Keeps a player's guide line as a JSON record inside the stored player and moves it forward by
 * claims. Statuses step from Unaccepted to Accepted (ready to claim) to Collected: a task claim
 * can make its chapter ready, and a chapter claim readies the next chapter's first task or ends
 * the line. The handlers load the player, change the record in place and save it under the store's
 * mutex, so two claims of one reward cannot both succeed.
 */
#include "testsupport/GuideTaskAnswers.h"

#include <string>

#include "gamedata/records/campaign/GdsGuideTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"
#include "testsupport/SessionAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace guide_task_answers {

using Json = nlohmann::ordered_json;

constexpr int32_t Number(ScheduledTaskStatus status) { return static_cast<int32_t>(status); }

// Takes the first key, in the table's own order, that has a record. The id is written only when a
// line is found; a table that is not there gives null.
const GdsGuideTask* FirstLine(std::string& id) {
    const auto& table = GdsManager::IdGuideTaskDictionary;
    if (!table) return nullptr;
    for (const std::string& key : table->Keys())
        if (const GdsGuideTask* line = OptionalRecord(table, key)) {
            id = key;
            return line;
        }
    return nullptr;
}

const GdsGuideTaskChapter* Chapter(const std::string& id) {
    return OptionalRecord(GdsManager::IdGuideTaskChapterDictionary, id);
}

// Every chapter and task of the line not achieved, but the first task of the chapter at `index`.
void StartChapter(Json& record, const GdsGuideTask& line, size_t index) {
    // An index past the last chapter changes nothing, which also covers a line designed without
    // chapters.
    if (index >= line.TaskChapter.size()) return;
    const GdsGuideTaskChapter* chapter = Chapter(line.TaskChapter[index]);
    if (chapter && !chapter->Tasks.empty()) record["tasks"][chapter->Tasks.front()] = Number(ScheduledTaskStatus::Accepted);
}

// Lists every chapter of the line, but tasks only for the chapters whose design is found.
Json NewRecord(const std::string& id, const GdsGuideTask& line) {
    Json record{{"id", id},
                {"state", Number(ScheduledTaskStatus::Unaccepted)},
                {"chapter_status", Json::object()},
                {"tasks", Json::object()},
                {"player_progress", Json::object()}};
    for (const std::string& chapterId : line.TaskChapter) {
        record["chapter_status"][chapterId] = Number(ScheduledTaskStatus::Unaccepted);
        if (const GdsGuideTaskChapter* chapter = Chapter(chapterId))
            for (const std::string& task : chapter->Tasks) record["tasks"][task] = Number(ScheduledTaskStatus::Unaccepted);
    }
    // Has to follow the loop, which would otherwise set the first task back to Unaccepted.
    StartChapter(record, line, 0);
    return record;
}

Json Refused() { return Json{{"status", GuideTaskAnswers::NotClaimableStatus}}; }

// The key is checked before the read, because indexing a const JSON object with a key it lacks is
// undefined behaviour. A map that is no object, or lacks the key, simply does not have the status.
bool Is(const Json& map, const std::string& key, ScheduledTaskStatus status) {
    return map.is_object() && map.contains(key) && map[key] == Number(status);
}

}  // namespace guide_task_answers

void GuideTaskAnswers::AddGuideLine(nlohmann::ordered_json& player) {
    using namespace guide_task_answers;
    const auto level = player.find("level");
    if (level == player.end() || !level->is_number_integer() || level->get<int64_t>() < FromLevel) return;
    const auto held = player.find("guide_task");
    // A record with an empty id counts as no line and is replaced; a line already held, even a
    // finished one, stays as it is.
    if (held != player.end() && held->is_object() && !held->value("id", std::string()).empty()) return;
    std::string id;
    if (const GdsGuideTask* line = FirstLine(id)) player["guide_task"] = NewRecord(id, *line);
}

void GuideTaskAnswers::Serve(GameServer& server, std::shared_ptr<PlayerStore> store) {
    using namespace guide_task_answers;
    server.Reply("refresh_guide_task", [store](const GameServer::Request& r) {
        std::lock_guard lock(store->Mutex());
        const std::string id = RequestText(r, "player_id");
        std::optional<Json> player = store->Load(id);
        // A player the store does not have gets a record with an empty id, and nothing is saved.
        if (!player) return Json{{"guide_task", Json{{"id", ""}}}};
        AddGuideLine(*player);
        store->Save(id, *player);
        return Json{{"guide_task", player->value("guide_task", Json{{"id", ""}})}};
    });

    server.Reply("claim_guide_mission_reward", [store](const GameServer::Request& r) {
        std::lock_guard lock(store->Mutex());
        const std::string id = RequestText(r, "player_id"), task = RequestText(r, "mission_id");
        std::optional<Json> player = store->Load(id);
        if (!player || !player->contains("guide_task")) return Refused();
        // A reference into the loaded player, so the changes made through it are what Save stores.
        Json& record = (*player)["guide_task"];
        if (!Is(record["tasks"], task, ScheduledTaskStatus::Accepted)) return Refused();
        record["tasks"][task] = Number(ScheduledTaskStatus::Collected);
        // The chapter holding the task is ready once every one of its tasks is claimed.
        for (auto& [chapterId, status] : record["chapter_status"].items()) {
            const GdsGuideTaskChapter* chapter = Chapter(chapterId);
            // Only an Unaccepted chapter can turn ready, so one already claimed is not offered
            // again.
            if (!chapter || status != Number(ScheduledTaskStatus::Unaccepted)) continue;
            // Starting from false for a chapter without tasks keeps it from turning ready here.
            bool all = !chapter->Tasks.empty(), holds = false;
            for (const std::string& t : chapter->Tasks) {
                holds = holds || t == task;
                all = all && Is(record["tasks"], t, ScheduledTaskStatus::Collected);
            }
            // With tasks a and b, claiming b makes the chapter ready if a is already Collected;
            // otherwise it stays Unaccepted. Chapters that do not hold the claimed task are left
            // alone.
            if (holds && all) status = Number(ScheduledTaskStatus::Accepted);
        }
        const GdsScheduledSubTask* design = OptionalRecord(GdsManager::IdScheduledSubTaskDict, task);
        Json reply = Paid(ResourceEntries(design ? design->Rewards.get() : nullptr));
        reply["chapter_status"] = record["chapter_status"];
        store->Save(id, *player);
        return reply;
    });

    server.Reply("claim_guide_chapter_reward", [store](const GameServer::Request& r) {
        std::lock_guard lock(store->Mutex());
        const std::string id = RequestText(r, "player_id"), chapterId = RequestText(r, "chapter_id");
        std::optional<Json> player = store->Load(id);
        if (!player || !player->contains("guide_task")) return Refused();
        Json& record = (*player)["guide_task"];
        if (!Is(record["chapter_status"], chapterId, ScheduledTaskStatus::Accepted)) return Refused();
        record["chapter_status"][chapterId] = Number(ScheduledTaskStatus::Collected);
        const GdsGuideTask* line = OptionalRecord(GdsManager::IdGuideTaskDictionary, record.value("id", std::string()));
        if (line) {
            size_t index = 0;
            while (index < line->TaskChapter.size() && line->TaskChapter[index] != chapterId) ++index;
            // In a line of two chapters, claiming the first (index 0) gives 1 < 2 and starts the
            // second; claiming the second gives 2 < 2, which is false, and the line's state
            // becomes Collected.
            if (index + 1 < line->TaskChapter.size())
                StartChapter(record, *line, index + 1);
            else
                record["state"] = Number(ScheduledTaskStatus::Collected);
        }
        const GdsGuideTaskChapter* chapter = Chapter(chapterId);
        // A chapter whose design is not found passes null rewards on instead of refusing the
        // claim.
        Json reply = Paid(ResourceEntries(chapter ? chapter->Rewards.get() : nullptr));
        reply["chapter_status"] = record["chapter_status"];
        reply["state"] = record["state"];
        store->Save(id, *player);
        return reply;
    });
}

}  // namespace testsupport
