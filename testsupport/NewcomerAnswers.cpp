#include "testsupport/NewcomerAnswers.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "gamedata/records/campaign/GdsActiveTask.h"
#include "gamedata/records/events/GdsScheduledSubTask.h"
#include "gamedata/records/events/ScheduledTaskPrizeData.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/PassAnswers.h"
#include "testsupport/RankArenaAnswers.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace newcomer_answers {

using Json = nlohmann::ordered_json;

// The sample's forced tutorial (the settings' "tutorial_id"): the server records what the design names, and
// the fixture players are made before the client has loaded its tables.
constexpr const char* kForcedTutorialId = "1";
// ScheduledTaskStatus: reached and claimable, collected.
constexpr int32_t kAccepted = 1;
constexpr int32_t kCollected = 3;

Json& ObjectAt(Json& parent, const char* key) {
    Json& member = parent[key];
    if (!member.is_object()) member = Json::object();
    return member;
}

int64_t StatusAt(const Json& map, const std::string& key) {
    const auto it = map.find(key);
    return it != map.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The pop-up mail's rewards as reply reward entries.
Json PopupMailRewards() { return Json::parse(R"([["u", ["p-gem", 20]]])"); }

// The daily task as it opens for the player: its first bracket's missions under way, the login reached.
Json OpenedDailyTask() {
    Json task = RankArenaAnswers::OpenedTask(NewcomerAnswers::DailyTaskId, "task")["task"];
    Json& tasks = ObjectAt(task, "tasks");
    if (tasks.contains(NewcomerAnswers::LoginMission)) tasks[NewcomerAnswers::LoginMission] = kAccepted;
    task["task_point"] = 0;
    task["multi_yields"] = Json::object();
    task["player_progress"] = Json::object();
    task["next_refresh_time"] = 0;
    return task;
}

// The stored daily task, opened now when the player has none.
Json& DailyTask(Json& player) {
    Json& tasks = ObjectAt(player, "active_tasks");
    if (!tasks[NewcomerAnswers::DailyTaskId].is_object()) tasks[NewcomerAnswers::DailyTaskId] = OpenedDailyTask();
    return tasks[NewcomerAnswers::DailyTaskId];
}

bool HasWonAStage(const Json& player) {
    if (player.value(NewcomerAnswers::StageWonMember, false)) return true;
    const auto stages = player.find("stages");
    if (stages == player.end() || !stages->is_object()) return false;
    for (const Json& stage : *stages) {
        const auto stars = stage.find("stars");
        if (stars == stage.end() || !stars->is_object()) continue;
        for (const Json& mask : *stars)
            if (mask.is_number_integer() && mask.get<int64_t>() != 0) return true;
    }
    return false;
}

// Pushes "push_feedback" opening `view` with the feedback id, once per player: when the player has not been
// asked (the server's own member `asked`) and `due` holds for him.
void AskOnce(GameServer& server, const NewcomerAnswers::Access& access, const std::string& playerId, const char* asked,
             const char* view, const char* feedbackId, const std::function<bool(const Json&)>& due) {
    bool ask = false;
    access(playerId, [&](Json& player, Json&) {
        if (player.value(asked, false) || !due(player)) return Json{{"status", NewcomerAnswers::RefusedStatus}};
        player[asked] = true;
        ask = true;
        return Json::object();
    });
    // Made while replying, the push goes out after the reply.
    if (ask)
        server.Push("push_feedback",
                    Json{{"open_view", view}, {"feedback_id", feedbackId}, {"where", NewcomerAnswers::FeedbackWhere}});
}

}  // namespace newcomer_answers

std::string NewcomerAnswers::PopupMailTable() {
    using newcomer_answers::Json;
    return Json{{PopupMailId,
                 {{"id", PopupMailId},
                  {"requirements", Json::array()},
                  {"rewards", Json::parse(R"([[0, 0, ["u", ["p-gem", 20]]]])")},
                  {"start_time", 0},
                  {"title", Json::array({{{"language", "999"}, {"content", "A gift for a new commander"}}})},
                  {"content", Json::array({{{"language", "999"},
                                            {"content", "Welcome to the city, {0}. Take these gems for the road."}}})},
                  {"popup_prefab", PopupMailTemplate},
                  {"version_min", ""},
                  {"version_max", ""},
                  {"package_name", Json::array()}}}}
        .dump();
}

void NewcomerAnswers::AddNewcomer(nlohmann::ordered_json& player) {
    using newcomer_answers::Json;
    player["tutorials"] = Json::object();
    // The portraits the tutorial's name choice offers, with the frame and pin every avatar text carries.
    Json owned = Json::object();
    for (const char* part : {"portrait_ember", "portrait_tide", "portrait_thorn", "frame_plain", "pin_plain"})
        owned[part] = 1;
    player["avatars"] = std::move(owned);
    player["avatar"] = StartAvatar;
}

void NewcomerAnswers::AddSeasoned(nlohmann::ordered_json& player) {
    using namespace newcomer_answers;
    ObjectAt(player, "tutorials")[kForcedTutorialId] = 1;
    ObjectAt(player, "popup_mail_ids")[PopupMailId] =
        Json{{"id", PopupMailId}, {"is_collected", true}, {"params", Json::object()}};
    player[FeedbackAskedMember] = true;
    player[LikeUsAskedMember] = true;
    // The ended pass's expiry hint has been shown.
    if (Json& passes = ObjectAt(player, "passes"); passes.contains(PassAnswers::EndedPass))
        passes[PassAnswers::EndedPass]["expired_hint"] = true;
}

void NewcomerAnswers::EraseServerMembers(nlohmann::ordered_json& player) {
    player.erase(FeedbackAskedMember);
    player.erase(LikeUsAskedMember);
    player.erase(StageWonMember);
}

void NewcomerAnswers::Serve(GameServer& server, Access access) {
    using namespace newcomer_answers;
    // Each finished tutorial, and each of a skip's remaining ones, is recorded; a begin changes nothing.
    server.Reply("save_tutorial", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            Json& done = ObjectAt(player, "tutorials");
            const std::string id = RequestText(r, "tutorial_id");
            if (!id.empty() && RequestText(r, "tutorial_state") == "1") done[id] = 1;
            if (const auto states = r.parameters.find("tutorial_states");
                states != r.parameters.end() && states->is_object())
                for (const auto& [skipped, value] : states->items()) done[skipped] = 1;
            return Json{{"tutorials", done}};
        });
    });
    // The pop-up mail is held once asked for, its content naming the player; the claim pays it once.
    server.Reply("create_popup_mail", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "mail_id");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            if (id != PopupMailId) return Json{{"status", RefusedStatus}};
            const Json params = Json{{"0", player.value("name", std::string("commander"))}};
            Json& held = ObjectAt(player, "popup_mail_ids");
            if (!held.contains(id)) held[id] = Json{{"id", id}, {"is_collected", false}, {"params", params}};
            return Json{{"mail_id", id}, {"params", held[id]["params"]}};
        });
    });
    server.Reply("claim_popup_mail", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "mail_id");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            Json& held = ObjectAt(player, "popup_mail_ids");
            if (!held.contains(id) || held[id].value("is_collected", false)) return Json{{"status", RefusedStatus}};
            held[id]["is_collected"] = true;
            grants = PopupMailRewards();
            return Paid(grants.dump());
        });
    });
    // The name choice's portrait: an avatar text of three parts the player owns.
    server.Reply("set_avatar", [access](const GameServer::Request& r) {
        const std::string avatar = RequestText(r, "avatar");
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            size_t parts = 0;
            for (size_t start = 0; start <= avatar.size(); ++parts) {
                const size_t end = std::min(avatar.find('-', start), avatar.size());
                if (!ObjectAt(player, "avatars").contains(avatar.substr(start, end - start)))
                    return Json{{"status", AvatarRefusedStatus}};
                start = end + 1;
            }
            if (parts != 3) return Json{{"status", AvatarRefusedStatus}};
            player["avatar"] = avatar;
            return Json{{"avatar", avatar}};
        });
    });
    server.Reply("feedback_choice", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const auto accept = r.parameters.find("is_accept");
            const bool accepted = accept != r.parameters.end() && accept->is_boolean() && accept->get<bool>();
            ObjectAt(player, "feedback_choices")[RequestText(r, "feedback_id")] = accepted;
            return Json{{"is_accept", accepted}};
        });
    });
    // The daily activity task: opened with its login reached, reloaded as stored, each reached mission paid
    // once with its points, each point step paid once when the points reach it. Other tasks (the ranked arena's)
    // open with their missions under way and keep no progress.
    server.Reply("create_active_task", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        if (id != DailyTaskId) return RankArenaAnswers::OpenedTask(id, "active_task");
        return access(RequestPlayer(r), [](Json& player, Json&) { return Json{{"active_task", DailyTask(player)}}; });
    });
    server.Reply("refresh_activity_task", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        if (id != DailyTaskId) return RankArenaAnswers::OpenedTask(id, "activity_task");
        return access(RequestPlayer(r), [](Json& player, Json&) { return Json{{"activity_task", DailyTask(player)}}; });
    });
    server.Reply("claim_activity_mission_reward", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id"), mission = RequestText(r, "mission_id");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            const GdsScheduledSubTask* design = OptionalRecord(GdsManager::IdScheduledSubTaskDict, mission);
            if (id != DailyTaskId || !design) return Json{{"status", TaskRefusedStatus}};
            Json& task = DailyTask(player);
            Json& tasks = ObjectAt(task, "tasks");
            if (StatusAt(tasks, mission) != kAccepted) return Json{{"status", TaskRefusedStatus}};
            tasks[mission] = kCollected;
            const int64_t points = StatusAt(task, "task_point") + design->Point;
            task["task_point"] = points;
            // The steps the points reach become claimable, as the client's reply handling marks them.
            if (const GdsActiveTask* daily = OptionalRecord(GdsManager::IdActiveTaskDictionary, id)) {
                Json& steps = ObjectAt(task, "multi_yields");
                for (size_t i = 0; i < daily->MultipleFinalRewards.size(); ++i) {
                    const auto& step = daily->MultipleFinalRewards[i];
                    if (!step || step->NeedNumber > points) break;
                    if (StatusAt(steps, std::to_string(i)) != kCollected) steps[std::to_string(i)] = kAccepted;
                }
            }
            grants = ResourceEntries(design->Rewards.get());
            return Paid(grants.dump());
        });
    });
    // The step's index is what the client sends as "active_score".
    server.Reply("claim_activity_active_reward", [access](const GameServer::Request& r) {
        const std::string id = RequestText(r, "id");
        const int64_t index = RequestNumber(r, "active_score");
        return access(RequestPlayer(r), [&](Json& player, Json& grants) {
            const GdsActiveTask* daily = OptionalRecord(GdsManager::IdActiveTaskDictionary, id);
            if (id != DailyTaskId || !daily || index < 0 ||
                index >= static_cast<int64_t>(daily->MultipleFinalRewards.size()))
                return Json{{"status", TaskRefusedStatus}};
            Json& steps = ObjectAt(DailyTask(player), "multi_yields");
            const std::string key = std::to_string(index);
            if (StatusAt(steps, key) != kAccepted) return Json{{"status", TaskRefusedStatus}};
            steps[key] = kCollected;
            const auto& step = daily->MultipleFinalRewards[static_cast<size_t>(index)];
            grants = ResourceEntries(step ? step->Award.get() : nullptr);
            return Paid(grants.dump());
        });
    });
}

void NewcomerAnswers::AskFeedbackOnce(GameServer& server, const Access& access, const std::string& playerId) {
    newcomer_answers::AskOnce(
        server, access, playerId, FeedbackAskedMember, FeedbackView, FeedbackId,
        [](const newcomer_answers::Json& player) { return newcomer_answers::HasWonAStage(player); });
}

void NewcomerAnswers::AskRatingOnce(GameServer& server, const Access& access, const std::string& playerId) {
    newcomer_answers::AskOnce(server, access, playerId, LikeUsAskedMember, LikeUsView, LikeUsId,
                              [](const newcomer_answers::Json&) { return true; });
}

}  // namespace testsupport
