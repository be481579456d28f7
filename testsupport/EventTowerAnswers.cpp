/*
 * Registers the event tower commands on a game server and fills a new player's tower teams from
 * the design tables. The handlers share one Held object, which keeps the towers by player and
 * tower id, and each takes its lock before touching it. create_event_tower has to come first,
 * since the other commands refuse a tower the player has no record of. A fight begin notes the
 * tower, the fight end consumes that note and raises win_level, and win_level in turn picks the
 * next floor and readies the chests that a claim collects.
 */
#include "testsupport/EventTowerAnswers.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/records/events/ChallengeTimeSchedule.h"
#include "gamedata/records/towers/GdsChallengeBattle.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/StageFormation.h"
#include "gamedata/settings/GdsBattleView.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/PlayerEnums.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

// Named, so that the helpers stay apart from their neighbours' in a unity batch.
namespace event_tower_answers {

using Json = nlohmann::ordered_json;
using Status = ScheduledTaskStatus;

// Chest states are stored in the record as plain integers, so writes and comparisons both go
// through this conversion.
int32_t Number(Status status) { return static_cast<int32_t>(status); }

// A refusal carries the status alone, without the record or any reward member.
Json Refused(int32_t status) { return Json{{"status", status}}; }

const GdsEventTower* Design(const std::string& id) { return OptionalRecord(GdsManager::IdEventTowerDictionary, id); }

// A tower reaches its floors through the challenge battle named by InitBattle; callers have to
// handle null.
const GdsChallengeBattle* Floors(const GdsEventTower& tower) {
    return OptionalRecord(GdsManager::IdChallengeBattleDictionary, tower.InitBattle);
}

// A tower without a battle counts 0 floors, which makes a fight begin refuse it, because 0 floors
// won is already past the last.
size_t FloorCount(const GdsEventTower& tower) {
    const GdsChallengeBattle* battle = Floors(tower);
    return battle ? battle->NormalStages.size() : 0;
}

// The floor at 0-based `level` as the record's "stage": its first battle view, and one wave of that view's boss
// formation as the enemies (monsters at level `level` + 1, no talents).
Json Floor(const GdsEventTower& tower, int32_t level) {
    // Stays empty when the battle, the stage or its view list is missing or the level is out of
    // range; the floor is still built with all its members.
    std::string view;
    const GdsChallengeBattle* battle = Floors(tower);
    if (battle && level >= 0 && static_cast<size_t>(level) < battle->NormalStages.size()) {
        const auto& stage = battle->NormalStages[static_cast<size_t>(level)];
        if (stage && stage->BattleViewIdList && !stage->BattleViewIdList->empty())
            view = stage->BattleViewIdList->front();
    }
    // The wave is read by position: 0 the formation, 1 the monster ids, 2 their levels, 3 left
    // empty, 4 one text per monster.
    Json wave = Json::array({"", Json::array(), Json::array(), Json::array(), Json::array()});
    const GdsBattleView* design = OptionalRecord(GdsManager::IdBattleViewDictionary, view);
    if (design && design->BossWaveFormation) {
        wave[0] = design->BossWaveFormation->Formation;
        for (const std::string& monster : design->BossWaveFormation->EnemyId) {
            // An empty place adds to none of the lists, so 1, 2 and 4 stay parallel. Ids "a", "",
            // "b" at level 0 give two monsters, both at level 1.
            if (monster.empty()) continue;
            wave[1].push_back(monster);
            wave[2].push_back(level + 1);
            wave[4].push_back("");
        }
    }
    // Ids and stage levels count from 1 while `level` counts from 0, so level 0 of tower "t"
    // becomes "t_1". The monsters travel as JSON text inside the record, hence the dump.
    return Json{{"id", tower.Id + "_" + std::to_string(level + 1)},
                {"stage_level", level + 1},
                {"battle_view_id", view},
                {"monsters", Json::array({wave}).dump()},
                {"defaulted", false}};
}

// One player's tower: the record in its wire form, the score of its fights and the floor of a fight begun.
struct Tower {
    // Sent whole in replies and also read back as the server's own state: win_level and
    // box_claim_progress exist nowhere else.
    Json record;
    int64_t score = 0;
};

// The mutex guards both maps. Lock it before calling Find and hold it for as long as the returned
// pointer is used.
class Held {
public:
    std::mutex mutex;
    std::map<std::string, std::map<std::string, Tower>> byPlayer;
    // One entry per player, so beginning another fight replaces the one noted before.
    std::map<std::string, std::string> fighting;  // player id -> tower of the fight begun

    // Looks up without inserting, so a query for an unknown player or tower leaves no empty entry
    // behind.
    Tower* Find(const GameServer::Request& request, const std::string& tower) {
        auto player = byPlayer.find(RequestText(request, "player_id"));
        if (player == byPlayer.end()) return nullptr;
        auto it = player->second.find(tower);
        return it == player->second.end() ? nullptr : &it->second;
    }
};

// The window of the design that holds `time`, none when no window does.
const ScheduleTime* WindowAt(const GdsEventTower& tower, int64_t time) {
    if (!tower.ChallengeTimeSchedule) return nullptr;
    // The start is inside the window and the end is not: with 100 to 200, times 100 and 199 match
    // and 200 does not. The first match in list order wins, and the pointer still belongs to the
    // design.
    for (const auto& window : tower.ChallengeTimeSchedule->ScheduleTimeList)
        if (window && window->ViewStartTime <= time && time < window->ViewEndTime) return window.get();
    return nullptr;
}

Json NewRecord(const GdsEventTower& tower, const ScheduleTime& window) {
    // Chests are keyed by their 0-based index as text, the same key a claim builds from
    // reward_index; three chests give "0", "1" and "2".
    Json chests = Json::object();
    const size_t count = tower.ProgressChest ? tower.ProgressChest->EventFloorChests.size() : 0;
    for (size_t i = 0; i < count; ++i) chests[std::to_string(i)] = Number(Status::Unaccepted);
    return Json{{"base_id", tower.Id},
                {"stage", Floor(tower, 0)},
                {"win_level", 0},
                {"box_claim_progress", std::move(chests)},
                {"view_end_time", window.ViewEndTime}};
}

// Readies every chest not yet begun that the floors won reach.
void ReadyChests(const GdsEventTower& tower, Json& record) {
    if (!tower.ProgressChest) return;
    const int32_t won = record["win_level"].get<int32_t>();
    const auto& chests = tower.ProgressChest->EventFloorChests;
    for (size_t i = 0; i < chests.size(); ++i) {
        Json& status = record["box_claim_progress"][std::to_string(i)];
        if (chests[i] && chests[i]->StagesCleared <= won && status == Number(Status::Unaccepted))
            status = Number(Status::Accepted);
    }
}

}  // namespace event_tower_answers

void EventTowerAnswers::AddTeams(nlohmann::ordered_json& player) {
    using event_tower_answers::Json;
    if (!GdsManager::IdEventTowerDictionary) return;
    const auto teams = player.find("teams");
    if (teams == player.end() || !teams->is_object() || !teams->contains("0") || !(*teams)["0"].is_object()) return;
    Json& special = player["special_teams"];
    if (!special.is_object()) special = Json::object();
    // The special teams are grouped under the team type's number written as text, and within that
    // by tower id.
    Json& towers = special[std::to_string(static_cast<int32_t>(GdsEnumSpecialTeamType::EventTower))];
    if (!towers.is_object()) towers = Json::object();
    // A team already there counts only when it holds a hero (a new player's towers start with empty ones).
    const auto holdsHero = [&](const std::string& id) {
        const auto team = towers.find(id);
        if (team == towers.end() || !team->is_object()) return false;
        const auto heroes = team->find("heroes");
        if (heroes == team->end() || !heroes->is_object()) return false;
        for (const Json& hero : *heroes)
            if (hero.is_string() && !hero.get<std::string>().empty()) return true;
        return false;
    };
    for (auto [id, tower] : *GdsManager::IdEventTowerDictionary) {
        // A team that holds a hero is kept; an empty or malformed one is overwritten below.
        if (!tower || holdsHero(tower->Id)) continue;
        Json team = (*teams)["0"];
        // The copy still carries the starting team's id, which must match the tower key it is
        // stored under.
        team["id"] = tower->Id;
        towers[tower->Id] = std::move(team);
    }
}

void EventTowerAnswers::Serve(GameServer& server) {
    using namespace event_tower_answers;
    // Each handler captures its own share, so the state lives as long as any handler does, beyond
    // the end of this method.
    auto held = std::make_shared<Held>();

    server.Reply("create_event_tower", [held](const GameServer::Request& r) {
        const std::string id = RequestText(r, "base_id");
        const GdsEventTower* tower = Design(id);
        // The window is judged by the time in the request, not by a server clock. This check comes
        // before the lookup, so a tower already held is refused too once its window has closed.
        const ScheduleTime* window = tower ? WindowAt(*tower, RequestNumber(r, "time")) : nullptr;
        if (!window) return Refused(UnknownTowerStatus);
        std::lock_guard lock(held->mutex);
        auto& towers = held->byPlayer[RequestText(r, "player_id")];
        auto it = towers.find(id);
        // A record is made only on the first call; later calls return the held one with its
        // progress.
        if (it == towers.end()) it = towers.emplace(id, Tower{NewRecord(*tower, *window)}).first;
        return Json{{"event_tower", it->second.record}};
    });

    server.Reply("get_event_tower_data", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        const Tower* tower = held->Find(r, RequestText(r, "base_id"));
        if (!tower) return Refused(UnknownTowerStatus);
        return Json{{"score", tower->score}, {"rank_number", 0}};
    });

    server.Reply("get_event_tower_rank_list", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        const Tower* tower = held->Find(r, RequestText(r, "base_id"));
        if (!tower) return Refused(UnknownTowerStatus);
        const std::string player = RequestText(r, "player_id");
        // The ladder's single entry is the player himself, with the player id standing in as the
        // name.
        Json entry = {{"id", player},
                      {"name", player},
                      {"level", 1},
                      {"avatar", ""},
                      {"score", tower->score},
                      {"time", RequestNumber(r, "time")},
                      {"stage_id", tower->record["stage"]["id"]}};
        return Json{{"my_score", tower->score}, {"my_rank", 0}, {"rank_list", Json::array({entry})}};
    });

    server.Reply("event_tower_fight_begin", [held](const GameServer::Request& r) {
        const std::string id = RequestText(r, "base_id");
        const GdsEventTower* design = Design(id);
        std::lock_guard lock(held->mutex);
        const Tower* tower = held->Find(r, id);
        if (!design || !tower) return Refused(UnknownTowerStatus);
        // The number of floors won is also the 0-based index of the next floor. With 3 floors, 2
        // wins allow level 2, the last one, and 3 wins refuse any level.
        const int64_t won = tower->record["win_level"].get<int64_t>();
        if (RequestNumber(r, "level") != won || won >= static_cast<int64_t>(FloorCount(*design)))
            return Refused(RefusedStatus);
        held->fighting[RequestText(r, "player_id")] = id;
        // The seed depends on the floor alone, so repeating a floor gives the same one: 1002 after
        // 2 wins.
        return Json{{"seed", static_cast<int32_t>(1000 + won)}};
    });

    server.Reply("event_tower_fight_end", [held](const GameServer::Request& r) {
        std::lock_guard lock(held->mutex);
        const auto fight = held->fighting.find(RequestText(r, "player_id"));
        if (fight == held->fighting.end()) return Refused(RefusedStatus);
        // Copied before the erase, which destroys the text the iterator points to.
        const std::string id = fight->second;
        // The note is consumed whatever the outcome, so a second end without a new begin is
        // refused and one fight can't count twice.
        held->fighting.erase(fight);
        Tower* tower = held->Find(r, id);
        const GdsEventTower* design = Design(id);
        if (!tower || !design) return Refused(UnknownTowerStatus);
        // The log's own outcome decides; a log without one is a loss.
        const auto log = r.parameters.find("log");
        bool isWin = false;
        if (log != r.parameters.end() && log->is_object())
            if (const auto win = log->find("IsWin"); win != log->end() && win->is_boolean()) isWin = win->get<bool>();
        // The fight itself pays no rewards; its reply starts from an empty reward list and gains
        // the result members below.
        Json reply = Paid(Json::array());
        if (isWin) {
            Json& record = tower->record;
            const int32_t won = record["win_level"].get<int32_t>() + 1;
            record["win_level"] = won;
            // After the last floor there is no next one: winning the third of 3 sets win_level to
            // 3 and leaves the third floor as the stage.
            if (static_cast<size_t>(won) < FloorCount(*design)) record["stage"] = Floor(*design, won);
            ReadyChests(*design, record);
            // A win adds all four scores, 100 + 50 + 30 + 20 = 200, to the tower's total.
            for (int32_t score : WinScores) tower->score += score;
        }
        reply["is_win"] = isWin;
        reply["event_tower"] = tower->record;
        // Same order as WinScores, since both are read with one index; a loss reports 0 under each
        // key.
        const char* keys[4] = {"event_tower_es", "event_tower_hs", "event_tower_ts", "event_tower_ms"};
        for (int i = 0; i < 4; ++i) reply[keys[i]] = isWin ? WinScores[i] : 0;
        return reply;
    });

    server.Reply("claim_event_tower", [held](const GameServer::Request& r) {
        const std::string id = RequestText(r, "base_id");
        const GdsEventTower* design = Design(id);
        std::lock_guard lock(held->mutex);
        Tower* tower = held->Find(r, id);
        if (!design || !tower) return Refused(UnknownTowerStatus);
        const int64_t index = RequestNumber(r, "reward_index");
        // A tower without progress chests gets an empty list, so every index fails the range check
        // below.
        const auto& chests = design->ProgressChest ? design->ProgressChest->EventFloorChests
                                                   : std::vector<std::shared_ptr<EventFloorChest>>{};
        Json& boxes = tower->record["box_claim_progress"];
        const std::string key = std::to_string(index);
        // The order matters: the range is checked before the chest is indexed, and contains comes
        // before boxes[key], which would insert a null for an absent key.
        if (index < 0 || static_cast<size_t>(index) >= chests.size() || !chests[static_cast<size_t>(index)] ||
            !boxes.contains(key) || boxes[key] != Number(Status::Accepted))
            return Refused(RefusedStatus);
        // Marked under the same lock as the check, so a repeated claim finds the chest collected
        // and is refused.
        boxes[key] = Number(Status::Collected);
        return Paid(ResourceEntries(chests[static_cast<size_t>(index)]->FreeChest.get()));
    });
}

}  // namespace testsupport
