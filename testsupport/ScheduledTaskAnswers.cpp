#include "testsupport/ScheduledTaskAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace scheduled_answers {

using Json = nlohmann::ordered_json;
using Status = ScheduledTaskStatus;

std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

int64_t NumberAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

int32_t Number(Status status) { return static_cast<int32_t>(status); }

const GdsScheduledTask* Design(const std::string& id) {
    return OptionalRecord(GdsManager::IdScheduledTaskDict, id);
}

const GdsScheduledSubTask* Mission(const std::string& id) {
    return OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
}

Json Refused(int32_t status) { return Json{{"status", status}}; }

// The events every player holds, by player id and event id, in their wire form.
class Held {
public:
    std::mutex mutex;
    std::map<std::string, std::map<std::string, Json>> byPlayer;

    Json* Find(const Json& parameters, const char* idKey) {
        auto player = byPlayer.find(TextAt(parameters, "player_id"));
        if (player == byPlayer.end()) return nullptr;
        auto event = player->second.find(TextAt(parameters, idKey));
        return event == player->second.end() ? nullptr : &event->second;
    }
};

// A new record of the designed event: every listed mission not begun, but the first one finished.
Json NewRecord(const GdsScheduledTask& design, int64_t start) {
    Json tasks = Json::object(), progress = Json::object();
    for (const auto& tab : design.ScheduledTaskTabs) {
        if (!tab) continue;
        for (const auto& column : tab->ScheduledTaskColumns) {
            if (!column) continue;
            for (const std::string& mission : column->Tasks) {
                const GdsScheduledSubTask* row = Mission(mission);
                const bool first = tasks.empty();
                tasks[mission] = Number(first ? Status::Accepted : Status::Unaccepted);
                progress[mission] = first && row ? row->ActionTimes : 0;
            }
        }
    }
    return Json{{"id", design.Id},
                {"start_time", start},
                {"task_point", 0},
                {"tasks", std::move(tasks)},
                {"multi_yields", Json::object()},
                {"player_progress", std::move(progress)},
                {"final_yield_state", Number(Status::Unaccepted)},
                {"expired", false}};
}

}  // namespace scheduled_answers

void ScheduledTaskAnswers::Serve(GameServer& server) {
    using namespace scheduled_answers;
    auto held = std::make_shared<Held>();

    server.Reply("create_schedule", [held](const GameServer::Request& r) {
        const std::string id = TextAt(r.parameters, "id");
        const GdsScheduledTask* design = Design(id);
        if (!design) return Refused(UnknownEventStatus);
        std::lock_guard lock(held->mutex);
        auto& events = held->byPlayer[TextAt(r.parameters, "player_id")];
        auto it = events.find(id);
        if (it == events.end()) it = events.emplace(id, NewRecord(*design, NumberAt(r.parameters, "time"))).first;
        return Json{{"schedule_task", it->second}};
    });

    server.Reply("refresh_schedule_progress", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        const Json* event = held->Find(r.parameters, "schedule_id");
        if (!event) return Refused(UnknownEventStatus);
        return Json{{"tasks", (*event)["tasks"]}, {"player_progress", (*event)["player_progress"]}};
    });

    server.Reply("claim_schedule_mission_reward", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* event = held->Find(r.parameters, "id");
        if (!event) return Refused(UnknownEventStatus);
        const std::string mission = TextAt(r.parameters, "mission_id");
        Json& tasks = (*event)["tasks"];
        if (!tasks.contains(mission) || tasks[mission] != Number(Status::Accepted)) return Refused(NotClaimableStatus);
        tasks[mission] = Number(Status::Collected);
        const GdsScheduledSubTask* row = Mission(mission);
        (*event)["task_point"] = (*event)["task_point"].get<int64_t>() + (row ? row->Point : 0);
        return Paid(ResourceEntries(row ? row->Rewards.get() : nullptr, 1));
    });

    server.Reply("claim_schedule_final_reward", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* event = held->Find(r.parameters, "id");
        const GdsScheduledTask* design = Design(TextAt(r.parameters, "id"));
        if (!event || !design) return Refused(UnknownEventStatus);
        if ((*event)["final_yield_state"] == Number(Status::Collected) || !design->FixedFinalRewards)
            return Refused(NotClaimableStatus);
        Json& tasks = (*event)["tasks"];
        for (auto& [mission, status] : tasks.items()) {
            if (status != Number(Status::Accepted)) continue;
            status = Number(Status::Collected);
            const GdsScheduledSubTask* row = Mission(mission);
            (*event)["task_point"] = (*event)["task_point"].get<int64_t>() + (row ? row->Point : 0);
        }
        (*event)["final_yield_state"] = Number(Status::Collected);
        // The first item of a Fixed reward is paid once per point.
        Yield perPoint;
        if (!design->FixedFinalRewards->Items.empty()) perPoint.Items.push_back(design->FixedFinalRewards->Items.front());
        return Paid(ResourceEntries(&perPoint, (*event)["task_point"].get<int64_t>()));
    });

    server.Reply("unregister_schedule_task", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* event = held->Find(r.parameters, "schedule_id");
        if (!event) return Refused(UnknownEventStatus);
        for (auto& [mission, status] : (*event)["tasks"].items())
            if (status == Number(Status::Unaccepted)) status = Number(Status::Ended);
        return Json{{"tasks", (*event)["tasks"]}};
    });

    server.Reply("clear_schedule_final_rewards", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        auto player = held->byPlayer.find(TextAt(r.parameters, "player_id"));
        if (player == held->byPlayer.end() || !player->second.erase(TextAt(r.parameters, "schedule_id")))
            return Refused(UnknownEventStatus);
        return Json::object();
    });
}

}  // namespace testsupport
