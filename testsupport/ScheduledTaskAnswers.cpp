/*
 * Answers the scheduled-event and cumulative-recharge commands by reading and editing the player's
 * own JSON record. A handler runs its answer through `on`, which gets the player from the access;
 * the answer either returns a refusal status or returns its reply, and a "yield_result" in that
 * reply is also handed to the access as grants. Missions, points and rewards come from the design
 * tables in GdsManager, while statuses live in the record under "schedule_tasks" and
 * "accrue_charges". A claim marks what it pays as Collected, so the same claim is refused the
 * second time. "create_schedule" has to come before the other event commands, which refuse an
 * event the player does not hold.
 */
#include "testsupport/ScheduledTaskAnswers.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace scheduled_answers {
using Status = ScheduledTaskStatus;

// Reads a missing key, or a value that is not a string, as empty, so that a malformed request ends
// in a refusal by id and not in a JSON exception.
std::string TextAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Only integers count: a missing key, a text "3" or a floating 3.0 all read as 0.
int64_t NumberAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// Statuses are stored in the record as plain integers, so writes and comparisons both go through
// this conversion.
int32_t Number(Status status) { return static_cast<int32_t>(status); }

// Null for an id without a design, which the handlers test before they use it.
const GdsScheduledTask* Design(const std::string& id) {
    return OptionalRecord(GdsManager::IdScheduledTaskDict, id);
}

const GdsScheduledSubTask* Mission(const std::string& id) {
    return OptionalRecord(GdsManager::IdScheduledSubTaskDict, id);
}

Json Refused(int32_t status) { return Json{{"status", status}}; }

// The player's event of the request's id member, or null.
Json* Held(Json& player, const Json& parameters, const char* idKey) {
    // The [] adds a null member when the player has no events yet, and the next line turns it into
    // an empty map that can be searched.
    Json& events = player["schedule_tasks"];
    if (!events.is_object()) events = Json::object();
    // The result points into the map itself, so edits through it change the player. It must not be
    // kept across adding or erasing an event: ordered_json stores members in a vector, and either
    // can move them.
    const auto it = events.find(TextAt(parameters, idKey));
    return it == events.end() ? nullptr : &*it;
}

// A new record of the designed event: every listed mission not begun, but the first one finished.
Json NewRecord(const GdsScheduledTask& design, int64_t start) {
    // The two maps are filled in step, with the same mission ids. With missions A (ActionTimes 3)
    // and B listed in that order, tasks holds A as Accepted and B as Unaccepted, and progress
    // holds A at 3 and B at 0.
    Json tasks = Json::object(), progress = Json::object();
    for (const auto& tab : design.ScheduledTaskTabs) {
        if (!tab) continue;
        for (const auto& column : tab->ScheduledTaskColumns) {
            if (!column) continue;
            for (const std::string& mission : column->Tasks) {
                const GdsScheduledSubTask* row = Mission(mission);
                // Still empty only at the first mission across all tabs and columns, so one
                // mission in the whole event starts finished, not one in each tab.
                const bool first = tasks.empty();
                tasks[mission] = Number(first ? Status::Accepted : Status::Unaccepted);
                // A first mission without a design row is still Accepted, but its progress stays
                // 0.
                progress[mission] = first && row ? row->ActionTimes : 0;
            }
        }
    }
    // The claims read "tasks", "task_point" and "final_yield_state" without checking that they
    // exist, so a record has to be created with all of them.
    return Json{{"id", design.Id},
                {"start_time", start},
                {"task_point", 0},
                {"tasks", std::move(tasks)},
                {"multi_yields", Json::object()},
                {"player_progress", std::move(progress)},
                {"final_yield_state", Number(Status::Unaccepted)},
                {"expired", false}};
}

// The step of a Multiple event at the index the request names; null for an index the design lacks.
const ScheduledTaskPrizeData* Step(const GdsScheduledTask& design, int64_t index) {
    // The sign is tested before the cast, since a negative index would become a huge size_t.
    if (!design.MultipleFinalRewards || index < 0 || static_cast<size_t>(index) >= design.MultipleFinalRewards->size())
        return nullptr;
    // The entry itself may be null too, so a caller checks the result even for an index within
    // range.
    return (*design.MultipleFinalRewards)[static_cast<size_t>(index)].get();
}

// The resources of the product a cumulative-recharge step names, as the server's product table holds it.
Json AccrueStepEntries(const GdsAccrueReward& design, size_t index) {
    // SkuList runs parallel to the goal's GemPointCountList; a step beyond its end pays nothing.
    if (!design.SkuList || index >= design.SkuList->size()) return Json::array();
    const auto product = GdsManager::IdSkuDictionary.find((*design.SkuList)[index]);
    if (product == GdsManager::IdSkuDictionary.end() || !product->second) return Json::array();
    return ResourceEntries(product->second->OutputMerge.get());
}

}  // namespace scheduled_answers

void ScheduledTaskAnswers::Serve(GameServer& server) { Serve(server, MemoryPlayers()); }

// The handlers stay with the server after this returns, so `on` holds its own copy of the access
// and each handler its own copy of `on`.
void ScheduledTaskAnswers::Serve(GameServer& server, PlayerAccess access) {
    using namespace scheduled_answers;
    // Runs an answer on the request's player; a paid claim's entries are the grants.
    const auto on = [access](const GameServer::Request& r, const std::function<Json(Json& player)>& answer) {
        // The inner lambda captures by reference, so the access has to finish with it before
        // returning.
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json reply = answer(player);
            // A refusal has no "yield_result", so it leaves the grants as they were.
            if (reply.contains("yield_result")) grants = reply["yield_result"];
            return reply;
        });
    };

    server.Reply("create_schedule", [on](const GameServer::Request& r) {
        const GdsScheduledTask* design = Design(TextAt(r.parameters, "id"));
        if (!design) return Refused(UnknownEventStatus);
        return on(r, [&](Json& player) {
            Json* event = Held(player, r.parameters, "id");
            // Held has already made sure that the map exists. The assignment yields the stored
            // record, so the pointer names the player's copy and not the temporary.
            if (!event)
                event = &(player["schedule_tasks"][design->Id] = NewRecord(*design, NumberAt(r.parameters, "time")));
            return Json{{"schedule_task", *event}};
        });
    });

    server.Reply("refresh_schedule_progress", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            const Json* event = Held(player, r.parameters, "schedule_id");
            if (!event) return Refused(UnknownEventStatus);
            // The event is const here, and [] on a const object cannot add a missing member; both
            // must be present, as NewRecord writes them.
            return Json{{"tasks", (*event)["tasks"]}, {"player_progress", (*event)["player_progress"]}};
        });
    });

    server.Reply("claim_schedule_mission_reward", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            Json* event = Held(player, r.parameters, "id");
            if (!event) return Refused(UnknownEventStatus);
            const std::string mission = TextAt(r.parameters, "mission_id");
            Json& tasks = (*event)["tasks"];
            // contains comes first because [] would add an unknown mission to the record as null.
            if (!tasks.contains(mission) || tasks[mission] != Number(Status::Accepted))
                return Refused(NotClaimableStatus);
            tasks[mission] = Number(Status::Collected);
            const GdsScheduledSubTask* row = Mission(mission);
            (*event)["task_point"] = (*event)["task_point"].get<int64_t>() + (row ? row->Point : 0);
            // A mission whose design row is gone is still collected, for no points and an empty
            // yield.
            return Paid(ResourceEntries(row ? row->Rewards.get() : nullptr, 1));
        });
    });

    server.Reply("claim_schedule_final_reward", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            Json* event = Held(player, r.parameters, "id");
            const GdsScheduledTask* design = Design(TextAt(r.parameters, "id"));
            if (!event || !design) return Refused(UnknownEventStatus);
            // Refuses before anything is changed, and guarantees the FixedFinalRewards that is
            // read below.
            if ((*event)["final_yield_state"] == Number(Status::Collected) || !design->FixedFinalRewards)
                return Refused(NotClaimableStatus);
            Json& tasks = (*event)["tasks"];
            for (auto& [mission, status] : tasks.items()) {
                // Missions claimed earlier are Collected and gave their points then, so skipping
                // them keeps points from counting twice.
                if (status != Number(Status::Accepted)) continue;
                status = Number(Status::Collected);
                const GdsScheduledSubTask* row = Mission(mission);
                (*event)["task_point"] = (*event)["task_point"].get<int64_t>() + (row ? row->Point : 0);
            }
            (*event)["final_yield_state"] = Number(Status::Collected);
            // The first item of a Fixed reward is paid once per point.
            Yield perPoint;
            if (!design->FixedFinalRewards->Items.empty())
                perPoint.Items.push_back(design->FixedFinalRewards->Items.front());
            // The item's value is multiplied by the points: a value of 5 with 30 points pays 150.
            // An empty reward pays an empty list, yet the event still counts as collected.
            return Paid(ResourceEntries(&perPoint, (*event)["task_point"].get<int64_t>()));
        });
    });

    // A step of a Multiple event, once its points are reached: collected once, its reward's resources paid.
    server.Reply("claim_schedule_active_reward", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            Json* event = Held(player, r.parameters, "id");
            const GdsScheduledTask* design = Design(TextAt(r.parameters, "id"));
            if (!event || !design) return Refused(UnknownEventStatus);
            // A request without "active_score" reads as 0 and so asks for the first step.
            const int64_t index = NumberAt(r.parameters, "active_score");
            const ScheduledTaskPrizeData* step = Step(*design, index);
            const std::string key = std::to_string(index);
            // Looked up with find, so that a refused claim does not add the member; it is created
            // below only once the step is granted.
            const auto held = event->find("multi_yields");
            const bool collected = held != event->end() && held->is_object() &&
                                   held->value(key, Number(Status::Unaccepted)) == Number(Status::Collected);
            // The null test has to stand first, as the next one reads the step. With 40 points and
            // a NeedNumber of 50 the claim is refused; at exactly 50 it passes.
            if (!step || NumberAt(*event, "task_point") < step->NeedNumber || collected)
                return Refused(NotClaimableStatus);
            Json& steps = (*event)["multi_yields"];
            if (!steps.is_object()) steps = Json::object();
            steps[key] = Number(Status::Collected);
            return Paid(ResourceEntries(step->Award.get()));
        });
    });

    server.Reply("unregister_schedule_task", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            Json* event = Held(player, r.parameters, "schedule_id");
            if (!event) return Refused(UnknownEventStatus);
            // Accepted missions keep their status and can still be claimed; collected ones stay
            // collected.
            for (auto& [mission, status] : (*event)["tasks"].items())
                if (status == Number(Status::Unaccepted)) status = Number(Status::Ended);
            return Json{{"tasks", (*event)["tasks"]}};
        });
    });

    server.Reply("clear_schedule_final_rewards", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            if (!Held(player, r.parameters, "schedule_id")) return Refused(UnknownEventStatus);
            // Held serves only as a test of presence above; its pointer would dangle after this
            // erase.
            player["schedule_tasks"].erase(TextAt(r.parameters, "schedule_id"));
            return Json::object();
        });
    });

    // The player's cumulative-recharge records, the whole map, which replaces the client's; none at first.
    server.Reply("show_accrue_reward", [on](const GameServer::Request& r) {
        return on(r, [](Json& player) {
            const auto held = player.find("accrue_charges");
            return Json{{"accrue_rewards", held != player.end() && held->is_object() ? *held : Json::object()}};
        });
    });

    // The reached steps of a held cumulative-recharge goal: the step of the index, or with "is_all" every
    // reached one, collected once and its product's resources paid.
    server.Reply("claim_accrue_reward", [on](const GameServer::Request& r) {
        return on(r, [&](Json& player) {
            const std::string id = TextAt(r.parameters, "id");
            const GdsAccrueReward* design = OptionalRecord(GdsManager::IdAccrueRewardDictionary, id);
            const auto goals = player.find("accrue_charges");
            // The order matters: each test makes the next one valid, and contains keeps [] from
            // adding an id the player does not hold.
            if (!design || !design->GemPointCountList || goals == player.end() || !goals->is_object() ||
                !goals->contains(id) || !(*goals)[id].is_object() || !(*goals)[id]["task_status"].is_object())
                return Refused(UnknownEventStatus);
            Json& steps = (*goals)[id]["task_status"];
            const auto isAll = r.parameters.find("is_all");
            // A value of "is_all" that is not a boolean counts as false, and the single step of
            // "index" is taken, which is 0 when absent.
            const bool all = isAll != r.parameters.end() && isAll->is_boolean() && isAll->get<bool>();
            const int64_t asked = NumberAt(r.parameters, "index");
            Json paid = Json::array();
            bool collected = false;
            for (size_t i = 0; i < design->GemPointCountList->size(); ++i) {
                if (!all && static_cast<int64_t>(i) != asked) continue;
                // Here a step's status is keyed by its point count, not by its position as in
                // "multi_yields". With counts 100 and 500, index 1 reads the key "500".
                const std::string key = std::to_string((*design->GemPointCountList)[i]);
                if (steps.value(key, Number(Status::Unaccepted)) != Number(Status::Accepted)) continue;
                steps[key] = Number(Status::Collected);
                collected = true;
                // With "is_all" the entries of several steps gather in one yield; a step without a
                // product is collected and adds none.
                for (Json& entry : AccrueStepEntries(*design, i)) paid.push_back(std::move(entry));
            }
            // Nothing reached to collect: refused, the goal as it was (the access keeps no refusal).
            if (!collected) return Refused(NotClaimableStatus);
            return Paid(std::move(paid));
        });
    });
}

}  // namespace testsupport
