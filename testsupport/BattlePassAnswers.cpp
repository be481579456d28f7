#include "testsupport/BattlePassAnswers.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace battle_pass_answers {

using Json = nlohmann::ordered_json;
using Status = BattlePassRewardStatus;

constexpr int32_t Number(Status status) { return static_cast<int32_t>(status); }

const GdsBattlePass* Design(const std::string& id) { return OptionalRecord(GdsManager::IdBattlePassDictionary, id); }

Json Refused(int32_t status) { return Json{{"status", status}}; }

// The seasons every player holds, by player id and season id, in their wire form.
class Held {
public:
    std::mutex mutex;
    std::map<std::string, std::map<std::string, Json>> byPlayer;

    Json* Find(const GameServer::Request& r) {
        auto player = byPlayer.find(RequestText(r, "player_id"));
        if (player == byPlayer.end()) return nullptr;
        auto season = player->second.find(RequestText(r, "battle_pass_id"));
        return season == player->second.end() ? nullptr : &season->second;
    }
};

// Both tracks' states: the levels below `level` ready (or kept as collected), the others still ahead.
void ReadyUpTo(Json& record, size_t levels, int32_t level) {
    for (const char* track : {"battle_pass_free_reward_status", "battle_pass_payed_reward_status"}) {
        Json& states = record[track];
        for (size_t i = 0; i < levels; ++i) {
            const std::string key = std::to_string(i);
            const bool reached = static_cast<int32_t>(i) < level;
            if (!states.contains(key) || (reached && states[key] == Number(Status::Unaccepted)))
                states[key] = Number(reached ? Status::Accepted : Status::Unaccepted);
        }
    }
}

Json NewRecord(const GdsBattlePass& design) {
    Json record{{"id", design.Id},
                {"battle_pass_status", static_cast<int32_t>(BattlePassStatus::NotHave)},
                {"battle_pass_point", BattlePassAnswers::StartPoints},
                {"battle_pass_total_point", BattlePassAnswers::StartPoints},
                {"battle_pass_level", BattlePassAnswers::StartLevel},
                {"battle_pass_free_reward_status", Json::object()},
                {"battle_pass_payed_reward_status", Json::object()},
                {"battle_pass_task_status", Json::object()},
                {"task_progress", Json::object()},
                {"start_time", design.SeasonTime.FightTimeStart},
                {"end_time", design.SeasonTime.FightTimeEnd},
                {"view_end_time", design.SeasonTime.ViewTimeEnd},
                {"daily_task_status", Json::object()},
                {"daily_task_progress", Json::object()},
                {"next_refresh_time", 0}};
    ReadyUpTo(record, design.BattlePassRewards.size(), BattlePassAnswers::StartLevel);
    return record;
}

// Collects the ready reward of one level on one track, adding its resources to `paid`; false when not ready.
bool Collect(Json& record, const GdsBattlePass& design, bool costTrack, const std::string& index, Json& paid) {
    Json& states = record[costTrack ? "battle_pass_payed_reward_status" : "battle_pass_free_reward_status"];
    if (!states.contains(index) || states[index] != Number(Status::Accepted)) return false;
    size_t level = 0;
    try {
        level = std::stoul(index);
    } catch (const std::exception&) {
        return false;
    }
    if (level >= design.BattlePassRewards.size() || !design.BattlePassRewards[level]) return false;
    states[index] = Number(Status::Collected);
    const auto& reward = design.BattlePassRewards[level];
    for (Json& entry : ResourceEntries((costTrack ? reward->CostReward : reward->FreeReward).get(), 1))
        paid.push_back(std::move(entry));
    return true;
}

Json StatusReply(const Json& record) {
    return Json{{"free_reward_status", record["battle_pass_free_reward_status"]},
                {"payed_reward_status", record["battle_pass_payed_reward_status"]}};
}

}  // namespace battle_pass_answers

void BattlePassAnswers::Serve(GameServer& server) {
    using namespace battle_pass_answers;
    auto held = std::make_shared<Held>();

    server.Reply("create_battle_pass", [held](const GameServer::Request& r) {
        const std::string id = RequestText(r, "battle_pass_id");
        const GdsBattlePass* design = Design(id);
        if (!design) return Refused(UnknownSeasonStatus);
        std::lock_guard lock(held->mutex);
        auto& seasons = held->byPlayer[RequestText(r, "player_id")];
        auto it = seasons.find(id);
        if (it == seasons.end()) it = seasons.emplace(id, NewRecord(*design)).first;
        return Json{{"battle_pass", it->second}};
    });

    for (const char* refresh : {"refresh_battle_pass", "refresh_battle_pass_task"})
        server.Reply(refresh, [held](const GameServer::Request& r) {
            std::lock_guard lock(held->mutex);
            const Json* record = held->Find(r);
            return record ? Json{{"battle_pass", *record}} : Refused(UnknownSeasonStatus);
        });

    server.Reply("claim_battle_pass_reward", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* record = held->Find(r);
        const GdsBattlePass* design = Design(RequestText(r, "battle_pass_id"));
        if (!record || !design) return Refused(UnknownSeasonStatus);
        const bool bought = (*record)["battle_pass_status"] == static_cast<int32_t>(BattlePassStatus::HaveGain);
        Json paid = Json::array();
        const auto quick = r.parameters.find("quick_collect");
        if (quick != r.parameters.end() && quick->is_boolean() && quick->get<bool>()) {
            bool any = false;
            for (size_t i = 0; i < design->BattlePassRewards.size(); ++i) {
                any = Collect(*record, *design, false, std::to_string(i), paid) || any;
                if (bought) any = Collect(*record, *design, true, std::to_string(i), paid) || any;
            }
            if (!any) return Refused(NotClaimableStatus);
        } else {
            const bool costTrack = RequestNumber(r, "type") == 1;
            if ((costTrack && !bought) || !Collect(*record, *design, costTrack, RequestText(r, "reward_index"), paid))
                return Refused(NotClaimableStatus);
        }
        Json reply = Paid(std::move(paid));
        reply.update(StatusReply(*record));
        return reply;
    });

    server.Reply("buy_battle_pass_level", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        Json* record = held->Find(r);
        const GdsBattlePass* design = Design(RequestText(r, "battle_pass_id"));
        if (!record || !design) return Refused(UnknownSeasonStatus);
        const auto levels = static_cast<int32_t>(design->BattlePassRewards.size());
        const int32_t level = (*record)["battle_pass_level"].get<int32_t>();
        if (level >= levels) return Refused(LastLevelStatus);
        (*record)["battle_pass_level"] = level + 1;
        ReadyUpTo(*record, static_cast<size_t>(levels), level + 1);
        Json reply{{"current_battle_pass_level", level + 1},
                   {"current_battle_pass_point", (*record)["battle_pass_point"]}};
        reply.update(StatusReply(*record));
        return reply;
    });
}

}  // namespace testsupport
