/*
 * Plays an alliance's shared stage map and the players' own part in it. Serve wires the map
 * commands to one Map, whose stages, scores, notes and holders are used under its mutex: asking
 * for a stage or beginning a fight records a holder, and unlocking the stage or ending the fight
 * removes it. FightEnd works out the reply to the fighter and the push to the alliance in one
 * step, so both describe the same state. ServeKept answers the commands that change the stored
 * player instead, through the access callback.
 */
#include "testsupport/GveMapAnswers.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "testsupport/AllianceAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample season's stages (content/sample/GVEStage.json) and the monster that holds each.
struct SampleStage {
    const char* id;
    const char* monster;
};
constexpr SampleStage kStages[] = {{"gve_a1", "mon_slime"}, {"gve_a2", "mon_knight"}, {"gve_b1", "mon_golem"}};

// The sample provinces (content/sample/GVEProvince.json): their stages and rewards; the boss stage, whose kill
// makes the final reward available; and the season's score milestones (content/sample/GVESeason.json).
struct SampleProvince {
    const char* id;
    std::vector<std::string> stages;
    const char* yield;
};
const SampleProvince kProvinces[] = {{"gve_p1", {"gve_a1", "gve_a2"}, R"([["u", ["p-gem", 20]]])"},
                                     {"gve_p2", {"gve_b1"}, R"([["u", ["p-gem", 40]]])"}};
constexpr const char* kBossStage = "gve_b1";
// Compared with the sum of all members' scores and reported by position, not by value: 300 is
// milestone 0, 1000 is milestone 1.
constexpr int32_t kMilestones[] = {300, 1000};

// Stage statuses next to 0, the free stage. A kill is final, as no method sets a killed stage
// back; a selection appears only in what Locked returns and is not stored in the map.
constexpr int32_t kKilled = 3;
constexpr int32_t kSelection = 1;
constexpr const char* kFighterName = "Developer";

// An unknown province gives an empty yield, not a refusal.
std::string ProvinceYield(const std::string& provinceId) {
    for (const SampleProvince& province : kProvinces)
        if (provinceId == province.id) return province.yield;
    return "";
}

// An unknown stage falls back to the first stage's monster, so Locked can describe a stage the map
// does not hold.
std::string MonsterOf(const std::string& stageId) {
    for (const SampleStage& stage : kStages)
        if (stageId == stage.id) return stage.monster;
    return "mon_slime";
}

// A stage missing from the map, or one without a status, counts as not killed. Takes no lock
// itself: callers passing the map's own stages hold the mutex.
bool Killed(const Json& stages, const std::string& stageId) {
    return stages.contains(stageId) && stages[stageId].value("status", 0) == kKilled;
}

// Entries that are not whole numbers count as 0, so scores of 100 and null total 100.
int32_t Total(const Json& memberScore) {
    int32_t total = 0;
    for (const auto& [player, score] : memberScore.items()) total += score.is_number_integer() ? score.get<int32_t>() : 0;
    return total;
}

}  // namespace

// Scores and notes can be carried in by the caller, but the stages start free and at full health
// whatever those notes tell.
GveMapAnswers::Map::Map(Json memberScore, Json notes)
    : stages_(Json::object()), memberScore_(std::move(memberScore)), notes_(std::move(notes)) {
    for (const SampleStage& stage : kStages)
        stages_[stage.id] = {{"id", stage.id}, {"status", 0}, {"hp_percent", 100}, {"monster_id", stage.monster}};
}

// Like the other getters, returns a copy made under the lock, so the caller can go on using it
// while a fight end changes the map.
Json GveMapAnswers::Map::Stages() const {
    std::lock_guard lock(mutex_);
    return stages_;
}

Json GveMapAnswers::Map::MemberScore() const {
    std::lock_guard lock(mutex_);
    return memberScore_;
}

Json GveMapAnswers::Map::Notes() const {
    std::lock_guard lock(mutex_);
    return notes_;
}

// One wave of the stage's monster on the sample meadow, at full health.
Json GveMapAnswers::Map::Locked(const std::string& stageId, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const std::string monster = MonsterOf(stageId);
    const bool killed = Killed(stages_, stageId);
    // The latest asker becomes the holder and replaces an earlier one without a refusal; a killed
    // or unknown stage gets no holder.
    if (!killed && stages_.contains(stageId)) holders_[stageId] = playerId;
    // A killed stage names its killer and has 0 percent health; a living one names the asking
    // player. The three monster lists go out as JSON text, hence the dump calls, not as nested
    // arrays.
    return Json{{"id", stageId},
                {"status", killed ? kKilled : kSelection},
                {"player_id", killed ? stages_[stageId].value("player_id", std::string()) : playerId},
                {"nickname", kFighterName},
                {"level", 10},
                {"hp_percent", killed ? 0 : 100},
                {"monster_id", monster},
                {"monsters", Json::array({Json::array({"form_boss", Json::array({monster}), Json::array({5})})}).dump()},
                {"monster_hps", Json::array({Json::array({"form_boss", Json::array({1200})})}).dump()},
                {"total_monster_hps", Json::array({Json::array({"form_boss", Json::array({1200})})}).dump()},
                {"battle_view_id", "view_meadow"},
                {"base_id", "cb_spring"},
                {"score", 100},
                {"contribution", 0}};
}

std::optional<Json> GveMapAnswers::Map::Unlock(const std::string& stageId, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    const auto holder = holders_.find(stageId);
    // Only the recorded holder can free a stage. A second unlock is refused too, because the first
    // one erased the holder.
    if (holder == holders_.end() || holder->second != playerId || !stages_.contains(stageId)) return std::nullopt;
    holders_.erase(holder);
    // The stored entry never took on the selection, so it already describes the free stage and
    // needs no reset.
    return stages_[stageId];
}

// Applies one finished fight to the map and returns the fighter's reply together with the
// alliance's push. A stage the map does not know changes no stage or score, yet both messages are
// still built.
GveMapAnswers::Map::Fought GveMapAnswers::Map::FightEnd(const std::string& playerId, const std::string& stageId,
                                                        bool isWin, int64_t time) {
    std::lock_guard lock(mutex_);
    // The end of a fight releases the stage whether it was won or lost, and whoever held it.
    holders_.erase(stageId);
    Fought fought;
    Json province = Json::array(), milestones = Json::array();
    bool finalReward = false;
    std::string note;
    const bool known = stages_.contains(stageId);
    // A win reported for a stage that is already killed counts as no win: it brings no score,
    // yield or note, and the first killer's entry stays.
    const bool won = isWin && known && !Killed(stages_, stageId);
    if (won) {
        // Both the stages and the total have to be taken before the kill is applied, since
        // completed provinces and reached milestones are found by comparing before with after.
        const Json before = stages_;
        const int32_t totalBefore = Total(memberScore_);
        stages_[stageId] = {{"id", stageId},         {"status", kKilled}, {"hp_percent", 0},
                            {"monster_id", MonsterOf(stageId)}, {"player_id", playerId}, {"nickname", kFighterName},
                            {"level", 10}};
        // A player without a score yet starts from 0.
        const int32_t own = memberScore_.value(playerId, 0) + WinScore;
        memberScore_[playerId] = own;
        // A province is reported only by the kill that completes it: with gve_a1 already killed,
        // killing gve_a2 turns gve_p1 from incomplete to complete and adds its id. Killing gve_b1
        // completes gve_p2 at once.
        for (const SampleProvince& p : kProvinces) {
            bool was = true, is = true;
            for (const std::string& id : p.stages) {
                was = was && Killed(before, id);
                is = is && Killed(stages_, id);
            }
            if (is && !was) province.push_back(p.id);
        }
        const int32_t total = Total(memberScore_);
        // Reaching a threshold exactly is enough, and each is reported only on the crossing: a
        // total going from 250 to 300 adds index 0, while one going from 300 to 400 adds nothing.
        // One win can add several.
        for (size_t i = 0; i < std::size(kMilestones); ++i)
            if (totalBefore < kMilestones[i] && kMilestones[i] <= total) milestones.push_back(static_cast<int32_t>(i));
        finalReward = stageId == kBossStage;
        // Ids follow the number of notes kept, so after two notes the next is n3. This relies on
        // notes never being removed: a shrunken list would give out an id again and overwrite its
        // note.
        const std::string id = "n" + std::to_string(notes_.size() + 1);
        const Json record = {{"stage_id", stageId}, {"player_id", playerId}, {"time", time},   {"damage", 1200},
                             {"score", WinScore},   {"id", id},             {"nickname", kFighterName}};
        notes_[id] = record;
        note = record.dump();
    } else if (known && !Killed(stages_, stageId)) {
        // A lost fight leaves no lasting damage: the stage goes back to free and full health.
        stages_[stageId] = {{"id", stageId}, {"status", 0}, {"hp_percent", 100}, {"monster_id", MonsterOf(stageId)}};
    }
    // The check for a known stage also protects the map, because indexing a non-const JSON object
    // with a new key would insert it.
    const Json stage = known ? stages_[stageId] : Json{{"id", stageId}, {"status", 0}, {"hp_percent", 100}};
    fought.reply = Json{{"active_type", "0"},
                        {"score", won ? WinScore : 0},
                        {"stage", stage},
                        {"yield_result", won ? WinYield : ""}};
    Json changed = Json::object();
    // The push carries the player's new total, while the reply's score is the gain of this fight
    // alone.
    if (won) changed[playerId] = memberScore_[playerId];
    fought.push = Json{{"stages", known ? Json::array({stage}) : Json::array()},
                       {"change_score", std::move(changed)},
                       {"province_reward_ids", std::move(province)},
                       {"score_rewards", std::move(milestones)},
                       {"final_yield_flag", finalReward},
                       {"active_type", SampleMapId},
                       {"choice_map_id", ""},
                       {"simple_record", note}};
    return fought;
}

void GveMapAnswers::Map::Book(const std::string& seasonId) {
    std::lock_guard lock(mutex_);
    booked_ = seasonId;
}

std::string GveMapAnswers::Map::Booked() const {
    std::lock_guard lock(mutex_);
    return booked_;
}

// Copies the player's team "0" into the special teams under "4", creating the levels that are
// missing and replacing a team already there. A player without that team is left unchanged.
void GveMapAnswers::AddCoopTeam(Json& player) {
    const auto team = player.find("teams");
    if (team == player.end() || !team->contains("0")) return;
    player["special_teams"]["4"]["0"] = (*team)["0"];
}

void GveMapAnswers::Serve(GameServer& server, std::shared_ptr<Map> map) {
    // Without a map from the caller the server starts a fresh one. The handlers share its
    // ownership, so it lives as long as they do, and a caller that passes its own map sees the
    // changes they make.
    if (!map) map = std::make_shared<Map>();
    server.Reply("get_gve_stages", [map](const GameServer::Request&) { return Json{{"stages", map->Stages()}}; });
    server.Reply("get_province_reward", [](const GameServer::Request& r) {
        return Json{{"yield_result", ProvinceYield(RequestText(r, "province_id"))}};
    });
    server.Reply("get_gve_victory_reward", Json{{"yield_result", R"([["u", ["p-gem", 100]]])"}});
    // The marks' replies name the mark set; the stored players keep it (SessionAnswers).
    server.Reply("save_gve_cutscene_state",
                 [](const GameServer::Request& r) { return Json{{CutsceneMark(r.parameters), true}}; });
    server.Reply("save_gve_force_pop_state", Json{{"force_pop_state", true}});
    // The stage detail: the lock is the asking player's unless the stage is killed; no fight has been recorded.
    server.Reply("gve_stage_lock", [map](const GameServer::Request& r) {
        return Json{{"stage", map->Locked(RequestText(r, "stage_id"), RequestText(r, "player_id"))}};
    });
    // The holder lets the stage go: the reply and the alliance's push carry it free again.
    server.Reply("unlock_gve_stage", [map, &server](const GameServer::Request& r) {
        std::optional<Json> freed = map->Unlock(RequestText(r, "stage_id"), RequestPlayer(r));
        // A refused unlock returns before the push, so the alliance hears only of stages really
        // freed.
        if (!freed) return Json{{"status", RefusedStatus}};
        server.Push("push_gve_stage", Json{{"stages", Json::array({*freed})},
                                           {"change_score", Json::object()},
                                           {"province_reward_ids", Json::array()},
                                           {"score_rewards", Json::array()},
                                           {"final_yield_flag", false},
                                           {"active_type", SampleMapId},
                                           {"choice_map_id", ""},
                                           {"simple_record", ""}});
        return Json{{"stage", *freed}};
    });
    server.Reply("get_gve_stage_record", Json{{"records", Json::array()}});
    server.Reply("buy_gve_fight_times", Json{{"gve_energy", 5}, {"gve_buy_times", 1}});
    server.Reply("gve_fight_begin", [map](const GameServer::Request& r) {
        // Beginning a fight goes through the same Locked call as the stage detail, so it also
        // makes the player the holder. The seed is the same for every fight.
        return Json{{"seed", 7}, {"stage", map->Locked(RequestText(r, "stage_id"), RequestText(r, "player_id"))}};
    });
    // The HUD's score milestone claim, and the fight end applied to the kept map and pushed to the alliance
    // after the reply.
    server.Reply("get_integral_reward", Json{{"yield_result", R"([["u", ["p-gem", 30]]])"}});
    server.Reply("gve_fight_end", [map, &server](const GameServer::Request& r) {
        std::string stageId;
        bool isWin = false;
        // Members of the wrong type are passed over: without a boolean IsWin the fight counts as
        // lost, and without a text StageId it reaches FightEnd with no stage named.
        if (const auto log = r.parameters.find("log"); log != r.parameters.end() && log->is_object()) {
            if (const auto stage = log->find("StageId"); stage != log->end() && stage->is_string())
                stageId = stage->get<std::string>();
            if (const auto win = log->find("IsWin"); win != log->end() && win->is_boolean()) isWin = win->get<bool>();
        }
        // The map's mutex is free again once FightEnd returns, so the push is sent without holding
        // it.
        Map::Fought fought = map->FightEnd(RequestPlayer(r), stageId, isWin, RequestNumber(r, "time"));
        server.Push("push_gve_stage", std::move(fought.push));
        return fought.reply;
    });
}

const char* GveMapAnswers::CutsceneMark(const Json& parameters) {
    // Only an explicit false marks the end drama; a missing or non-boolean is_start counts as the
    // start.
    const auto start = parameters.find("is_start");
    return start != parameters.end() && start->is_boolean() && !start->get<bool>() ? "gve_end_cutscene"
                                                                                    : "gve_start_cutscene";
}

namespace {

// The stored player's activation count of a map type, by its key.
const char* GveActivationKey(const std::string& activeType) {
    if (activeType == "0") return "normal_gve_hero_active_times";
    if (activeType == "1") return "active_gve_hero_active_times";
    // Null tells the caller that the type has no activation count; the resurrection refuses such a
    // request.
    return nullptr;
}

}  // namespace

// Registers the commands whose effect is kept with the stored player. The window's end is in the
// same unit as the request's time, as the two are compared directly.
void GveMapAnswers::ServeKept(GameServer& server, PlayerAccess players, int64_t windowEnd) {
    // Each resurrected hero takes one activation of the map's type and may fight there again.
    server.Reply("resurrect_gve_hero", [players](const GameServer::Request& r) {
        return players(RequestPlayer(r), [&r](Json& player, Json&) {
            const std::string type = RequestText(r, "active_type");
            const char* key = GveActivationKey(type);
            const auto ids = r.parameters.find("hero_ids");
            if (!key || ids == r.parameters.end() || !ids->is_array() || ids->empty())
                return Json{{"status", RefusedStatus}};
            Json& heroes = player["heroes"];
            // All ids are checked before anything changes, so one unknown hero refuses the whole
            // request and no activation is spent on the others.
            for (const Json& id : *ids)
                if (!id.is_string() || !heroes.is_object() || !heroes.contains(id.get<std::string>()))
                    return Json{{"status", RefusedStatus}};
            const int64_t left = player.value(key, int64_t{0});
            // The request is paid in full or not at all: with 3 activations left, two heroes leave
            // 1; with 1 left, the same two are refused and the count stays.
            if (left < static_cast<int64_t>(ids->size())) return Json{{"status", NoActivationsStatus}};
            player[key] = left - static_cast<int64_t>(ids->size());
            // Clears the used mark for this map type only; a hero's marks for other types stay.
            for (const Json& id : *ids) heroes[id.get<std::string>()]["gve_used"][type] = false;
            return Json{{"hero_ids", *ids}, {key, player[key]}};
        });
    });
    // Once the sample window has closed, the player's part of it ends: his record of the map starts afresh
    // (its start drama unseen), his activations of its type are gone and his heroes may fight there again.
    server.Reply("refresh_gve_end", [players, windowEnd](const GameServer::Request& r) {
        return players(RequestPlayer(r), [&r, windowEnd](Json& player, Json&) {
            // A request timed exactly at the window's end is already accepted.
            if (RequestNumber(r, "time") < windowEnd) return Json{{"status", RefusedStatus}};
            Json& records = player["gve_player_datas"];
            if (!records.is_object()) records = Json::object();
            // Only a record the player already has is started afresh; one who never joined the map
            // does not gain a record here.
            if (records.contains(SampleMapId))
                records[SampleMapId] = AllianceAnswers::JoinedCoopRecords(windowEnd)[SampleMapId];
            // Type "0" has a key, so the null result cannot occur here. The count is set to 0
            // whatever was left, which makes a repeated refresh harmless to it.
            player[GveActivationKey("0")] = 0;
            if (Json& heroes = player["heroes"]; heroes.is_object())
                for (auto& [id, hero] : heroes.items())
                    if (hero.is_object() && hero.contains("gve_used")) hero["gve_used"]["0"] = false;
            return Json{{"gve_player_datas", records}};
        });
    });
}

}  // namespace testsupport
