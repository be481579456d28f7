/*
 * Serves a sample activity log in pages. The log is rebuilt for each request around the time the
 * request carries, then cut to the records that follow the last one the client names, so paging
 * needs no state on the server.
 */
#include "testsupport/RecentActivityAnswers.h"

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json RecentActivityAnswers::Records(int64_t now) {
    // The arrays are spelled out because nlohmann would turn a braced list of pairs that start
    // with a string into an object.
    const Json food = Json::array({Json::array({"u", Json::array({"p-food", 500})})});
    const Json gems = Json::array({Json::array({"u", Json::array({"p-gem", 50})})});
    const Json iron = Json::array({Json::array({"u", Json::array({"p-iron", 200})})});
    // Newest first, the order paging relies on: 30 seconds, two hours and two days before now.
    return Json::array(
        {Json{{"id", "ra1"},
              {"action", "ui_recent_activity_login"},
              {"time", now - 30},
              {"gain", {{"I18n", "ui_recent_activity_gain"}, {"yield_result", food}}}},
         Json{{"id", "ra2"},
              {"action", "ui_shop"},
              {"time", now - 7200},
              {"gain", {{"I18n", "ui_recent_activity_gain"}, {"yield_result", iron}}},
              {"consume", {{"I18n", "ui_recent_activity_spent"}, {"yield_result", gems}}}},
         Json{{"id", "ra3"},
              {"action", "ui_recent_activity_login"},
              {"time", now - 172800},
              {"gain", {{"I18n", "ui_recent_activity_gain"}, {"yield_result", food}}}}});
}

void RecentActivityAnswers::Serve(GameServer& server) {
    server.Reply("get_recent_records", [](const GameServer::Request& r) {
        const auto time = r.parameters.find("time");
        const int64_t now = time != r.parameters.end() && time->is_number_integer() ? time->get<int64_t>() : 0;
        const auto id = r.parameters.find("record_id");
        const std::string after = id != r.parameters.end() && id->is_string() ? id->get<std::string>() : "";
        const Json log = Records(now);
        // Starting at the end means an unknown record id gets an empty page rather than the log
        // from the top.
        size_t start = log.size();
        if (after.empty()) {
            start = 0;
        } else {
            // Resumes just past the named record: "ra1" gives start 1, so the page opens with
            // "ra2"; "ra3" gives 3 and an empty page.
            for (size_t i = 0; i < log.size(); ++i)
                if (log[i]["id"] == after) start = i + 1;
        }
        Json page = Json::array();
        for (size_t i = start; i < log.size() && page.size() < PageSize; ++i) page.push_back(log[i]);
        return Json{{"records", page}};
    });
}

}  // namespace testsupport
