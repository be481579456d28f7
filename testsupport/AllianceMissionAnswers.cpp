/*
 * Registers the alliance mission replies on the game server. The activity and task times are
 * worked out from each request's own time, so the mission looks freshly under way whenever it is
 * asked for. The info reply and both task claims share one points total, which lives as long as
 * the handlers that hold it; the chest and ranking replies are fixed and leave it alone.
 */
#include "testsupport/AllianceMissionAnswers.h"

#include <memory>
#include <mutex>
#include <string>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json AllianceMissionAnswers::Activity(int64_t time, int32_t score) {
    // The activity began an hour before the time, so the task and chest pages open.
    const int64_t start = time - 3600;
    // At time 1000000 the start is 996400, the task period ends at 1601200, the chest window at
    // 1687600, and the next activity starts at 2206000.
    return Json{{"id", "1"},
                {"view_start_time", start},
                {"view_end_time", start + TaskPeriod + ChestWindow},
                {"start_time", start},
                {"end_time", start + TaskPeriod},
                {"next_time", start + 2 * TaskPeriod},
                {"score", score},
                {"member_score", Json::object()},
                {"player_is_claim", Json::object()},
                {"history_player_is_claim", Json::object()}};
}

Json AllianceMissionAnswers::Tasks(int64_t time) {
    // Both refresh times are counted from the request, so they move on with each new one instead
    // of running out.
    return Json{{"id", "1"},
                {"daily_tasks", {{"903", 0}, {"902", 0}, {"901", 1}}},
                {"daily_task_progress", {{"901", 1}, {"902", 1}, {"903", 0}}},
                {"daily_next_refresh_time", time + 86400},
                {"super_tasks", {{"911", 0}}},
                {"super_task_progress", {{"911", 4}}},
                {"super_next_refresh_time", time + 43200},
                {"chest_group_id", "1"},
                {"box_state", 0},
                {"next_start_time", time + TaskPeriod},
                {"refresh_times", 0}};
}

void AllianceMissionAnswers::Serve(GameServer& server) {
    // The player's points, kept across the claims of one server.
    struct Points {
        std::mutex mutex;
        int32_t points = 0;
    };
    // The handlers outlive this call, so each holds the total through its own shared pointer; a
    // local captured by reference would dangle.
    auto points = std::make_shared<Points>();
    server.Reply("get_alliance_mission_info", [points](const GameServer::Request& r) {
        // Held until the reply is built, so the activity's score, the member score and self_score
        // show the same total even while a claim runs.
        std::lock_guard lock(points->mutex);
        Json activity = Activity(RequestNumber(r, "time"), points->points);
        activity["member_score"][RequestText(r, "player_id")] = points->points;
        return Json{{"alliance_mission", activity},
                    {"self_score", points->points},
                    {"is_claim", Json::object()},
                    {"rank", 0}};
    });
    server.Reply("refresh_alliance_task", [](const GameServer::Request& r) {
        return Json{{"alliance_task", Tasks(RequestNumber(r, "time"))}, {"join_alliance_time", 0}};
    });
    // Registered for two commands below; the copies still add to one total, so a daily claim
    // answers 20 and a super claim after it 40.
    const auto claim = [points](const GameServer::Request&) {
        std::lock_guard lock(points->mutex);
        points->points += 20;
        return Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 5]]])")},
                    {"new_total_score", points->points},
                    {"new_score", points->points}};
    };
    server.Reply("claim_alliance_daily_task", claim);
    server.Reply("claim_alliance_super_task", claim);
    server.Reply("claim_alliance_mission_box", Json{{"yield_result", Json::parse(R"([["u", ["p-gem", 20]]])")},
                                                    {"heroes", Json::object()},
                                                    {"troops", Json::object()},
                                                    {"equipments", Json::object()}});
    // The scores here are constants and do not follow the claimed points.
    server.Reply("get_alliance_mission_rank_list",
                 Json{{"rank_list", Json::array({{{"id", "a9"}, {"name", "Harbour Watch"}, {"score", "480"}},
                                                 {{"id", "a1"}, {"name", "Loopback Guild"}, {"score", "20"}}})},
                      {"my_rank", 1},
                      {"my_score", 20}});
}

}  // namespace testsupport
