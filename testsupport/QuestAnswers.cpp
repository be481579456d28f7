/*
 * Answers the quest commands and decides whether a quest or daily fight may begin, working
 * directly on the player's JSON record and the design tables. A fight passes through in steps:
 * BeginRefusal checks the begin's parameters, KeepQuest copies the quest's ids into the open
 * fight, and RecordWin reads them back from there to find the set to write. In all three a daily
 * set id takes precedence over a quest set id. The helpers read missing or mistyped members as
 * empty text, 0 or null, so incomplete records end in a status rather than an exception.
 */
#include "testsupport/QuestAnswers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/model/fight/FightType.h"
#include "gamedata/records/campaign/GdsProvince.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kQuestDay = 86400;
constexpr int64_t kQuestWeek = 7 * kQuestDay;
// The first Monday of the Unix clock (1970-01-05), from which weeks start on Mondays at midnight.
constexpr int64_t kFirstMonday = 4 * kQuestDay;

// The result lies strictly after the given time: 100000 gives 172800, and 86400, itself a
// midnight, also gives 172800.
int64_t NextMidnight(int64_t time) { return (time / kQuestDay + 1) * kQuestDay; }
int64_t WeekOf(int64_t time) { return (time - kFirstMonday) / kQuestWeek; }
// A Monday's own midnight counts to the week it opens, so 345600 gives 950400, a full week later.
int64_t NextMonday(int64_t time) { return kFirstMonday + (WeekOf(time) + 1) * kQuestWeek; }

std::string QuestText(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts whole numbers and decimal text, so "2" and 2 both read as 2. A missing member, text that
// stoll cannot read or one out of range, and other types give 0, which callers cannot tell from a
// real 0.
int64_t QuestNumber(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<int64_t>();
    // The begin sends the level as decimal text.
    if (it->is_string()) try {
            return std::stoll(it->get<std::string>());
        } catch (const std::exception&) {
        }
    return 0;
}

// The player's record of a quest level's stages: "stages", "hard_stages" and "hell_stages" are Easy, Normal
// and Hard.
const char* LevelKey(int64_t level) { return level == 2 ? "hell_stages" : level == 1 ? "hard_stages" : "stages"; }

// The design's names and the player's keys are shifted against each other: level 1 is
// NormalQuestList here but "hard_stages" in LevelKey, and level 2 is HardQuestList but
// "hell_stages". The lists above Easy are optional; null means the set has none for that level,
// and the begin is then refused.
const std::vector<std::string>* LevelList(const GdsQuestSet& design, int64_t level) {
    if (level == 0) return &design.EasyQuestList;
    const auto& list = level == 1 ? design.NormalQuestList : design.HardQuestList;
    return list ? &*list : nullptr;
}

// The daily record's next refresh: the next midnight, or the set's end when it comes first, so that the client
// learns on time that the set no longer runs.
int64_t DailyRefreshTime(const std::string& setId, int64_t time) {
    // At time 100000 the next midnight is 172800: a set ending at 150000 refreshes then, while one
    // that ended at 90000, or that has no design, refreshes at midnight. Either way the result is
    // later than the given time.
    const int64_t midnight = NextMidnight(time);
    const GdsQuestSetDaily* design = OptionalRecord(GdsManager::IdQuestSetDailyDictionary, setId);
    return design && design->EndTime > time && design->EndTime < midnight ? design->EndTime : midnight;
}

// Being recorded is not enough: "defaulted" must be there and not 0, which is what WonStage
// writes.
bool Cleared(const Json& stages, const std::string& stageId) {
    if (!stages.is_object()) return false;
    const auto it = stages.find(stageId);
    return it != stages.end() && QuestNumber(*it, "defaulted") != 0;
}

// The pointer leads into the given object, so it holds only as long as that object is not changed.
const Json* Member(const Json& object, const std::string& key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The won stage's record as the client keeps it for a quest or daily stage.
Json WonStage(const std::string& stageId, const std::string& modeKey) {
    // The doubled braces make an object with the mode as its key, such as {"easy": 0}; a single
    // pair of braces would make an array of two.
    return Json{{"id", stageId}, {"defaulted", 1}, {"stars", {{modeKey, 0}}}, {"fight_times", {{modeKey, 1}}}};
}

// The order of the checks decides which status the client sees. The set must be both held by the
// player and designed; then comes the cleared check, then the province, and last the place of the
// stage within it.
int32_t QuestBeginRefusal(const Json& player, const Json& parameters, const std::string& stageId) {
    const std::string setId = QuestText(parameters, "quest_set_id");
    const Json* sets = Member(player, "quest_sets");
    const Json* set = sets ? Member(*sets, setId) : nullptr;
    const GdsQuestSet* design = OptionalRecord(GdsManager::IdQuestSetDictionary, setId);
    if (!set || !design) return QuestAnswers::UnknownQuestSetStatus;
    const int64_t level = QuestNumber(parameters, "quest_mode");
    const Json* levelStages = Member(*set, LevelKey(level));
    const Json stages = levelStages ? *levelStages : Json::object();
    // Tested before the province index, so a cleared stage of a province the player has left still
    // answers "cleared" and not "not in quest".
    if (Cleared(stages, stageId)) return QuestAnswers::StageClearedStatus;
    const std::vector<std::string>* list = LevelList(*design, level);
    const int64_t index = QuestNumber(parameters, "province_index");
    // The requested index must lie within the level's list and also equal the one stored in the
    // player's set, so neither an earlier nor a later province can be fought. The range check also
    // guards the list access below.
    if (!list || index < 0 || index >= static_cast<int64_t>(list->size()) ||
        index != QuestNumber(*set, "province_index"))
        return QuestAnswers::StageNotInQuestStatus;
    const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, (*list)[static_cast<size_t>(index)]);
    if (!province) return QuestAnswers::StageNotInQuestStatus;
    // With stages a, b and c and only a cleared, b may begin, c is refused as not in progress, and
    // a was already refused above as cleared.
    const auto at = std::find(province->Stages.begin(), province->Stages.end(), stageId);
    if (at == province->Stages.end()) return QuestAnswers::StageNotInQuestStatus;
    // The stages of a level open one after another.
    if (at != province->Stages.begin() && !Cleared(stages, *(at - 1))) return QuestAnswers::StageNotInProgressStatus;
    return 0;
}

// Unlike a quest, a daily set has no order among its stages: what counts is that the set offers
// the stage, that it is not cleared, and that the player's level reaches it.
int32_t DailyBeginRefusal(const Json& player, const Json& parameters, const std::string& stageId) {
    const std::string setId = QuestText(parameters, "daily_quest_set_id");
    const Json* sets = Member(player, "daily_quest_sets");
    const Json* set = sets ? Member(*sets, setId) : nullptr;
    const GdsQuestSetDaily* design = OptionalRecord(GdsManager::IdQuestSetDailyDictionary, setId);
    if (!set || !design) return QuestAnswers::StageNotInProgressStatus;
    const Json* stages = Member(*set, "stages");
    if (stages && Cleared(*stages, stageId)) return QuestAnswers::StageClearedStatus;
    // The stage of a province the set offers, open at the player's level.
    for (const DailyQuest& day : design->DailyQuestList)
        for (const auto& provinces : day.ProvincesList)
            for (const std::string& provinceId : provinces) {
                const GdsProvince* province = OptionalRecord(GdsManager::IdProvinceDictionary, provinceId);
                // A province without a design record is passed over, so the search can still find
                // the stage in another one.
                if (!province) continue;
                const auto at = std::find(province->Stages.begin(), province->Stages.end(), stageId);
                if (at == province->Stages.end()) continue;
                const auto index = static_cast<size_t>(at - province->Stages.begin());
                // The unlock levels run parallel to the stages; a stage beyond the end of that
                // list gets 0 and is open to everyone.
                const int64_t level =
                    index < province->DailyQuestUnlockLevel.size() ? province->DailyQuestUnlockLevel[index] : 0;
                // The first province that lists the stage settles the answer, and later ones are
                // not looked at. With an unlock level of 10, a player at 9 is refused and one at
                // 10 may begin.
                return level >= 1 && level > QuestNumber(player, "level") ? QuestAnswers::StageNotInProgressStatus : 0;
            }
    return QuestAnswers::StageNotInQuestStatus;
}

}  // namespace

// Each part is added only when missing, so a call on a stored player keeps its progress. An
// ordered_json object keeps its members in a vector, and adding one to the player can invalidate
// references taken before; that is why each block finishes with its reference before the next
// member is fetched.
void QuestAnswers::AddQuestSets(Json& player, int64_t serverTime) {
    Json& sets = player["quest_sets"];
    if (!sets.is_object()) sets = Json::object();
    if (!sets.contains(QuestSetId))
        sets[QuestSetId] = Json{{"id", QuestSetId},
                                {"province_index", 0},
                                {"pos", 0},
                                {"stages", Json::object()},
                                {"hard_stages", Json::object()},
                                {"hell_stages", Json::object()},
                                {"is_new", true}};
    Json& daily = player["daily_quest_sets"];
    if (!daily.is_object()) daily = Json::object();
    if (!daily.contains(DailySetId))
        daily[DailySetId] = Json{{"id", DailySetId},
                                 {"stages", Json::object()},
                                 {"next_refresh_time", DailyRefreshTime(DailySetId, serverTime)},
                                 {"complete_stages", Json::object()},
                                 {"quest_set_ids", Json::object()}};
    // The quest and daily stages are fought by the starting team.
    Json& teamTypes = player["team_types"];
    if (!teamTypes.is_object()) teamTypes = Json::object();
    if (!teamTypes.contains("2")) teamTypes["2"] = "0";
    Json& refresh = player["cycle_refresh_time"];
    if (!refresh.is_object()) refresh = Json::object();
    if (!refresh.contains("1")) refresh["1"] = NextMonday(serverTime);
}

bool QuestAnswers::IsQuestFight(const Json& parameters) {
    return !QuestText(parameters, "quest_set_id").empty() || !QuestText(parameters, "daily_quest_set_id").empty();
}

// Expects parameters that IsQuestFight accepts: with neither set id given, the quest branch runs
// on an empty id.
int32_t QuestAnswers::BeginRefusal(const Json& player, const Json& parameters) {
    const std::string stageId = QuestText(parameters, "stage_id");
    return QuestText(parameters, "daily_quest_set_id").empty() ? QuestBeginRefusal(player, parameters, stageId)
                                                               : DailyBeginRefusal(player, parameters, stageId);
}

// Stores one kind of set only, and the level as a number even when the begin sent it as text, so
// RecordWin picks the same level list that the begin was checked against.
void QuestAnswers::KeepQuest(Json& fight, const Json& parameters) {
    if (const std::string daily = QuestText(parameters, "daily_quest_set_id"); !daily.empty()) {
        fight["daily_quest_set_id"] = daily;
    } else if (const std::string set = QuestText(parameters, "quest_set_id"); !set.empty()) {
        fight["quest_set_id"] = set;
        fight["quest_mode"] = QuestNumber(parameters, "quest_mode");
    }
}

// Relies on what KeepQuest left in the fight, so it must run before the fight is removed from the
// player. A fight without a set id returns false and leaves the player unchanged.
bool QuestAnswers::RecordWin(Json& player, const Json& fight, const std::string& modeKey) {
    const std::string stageId = QuestText(fight, "stage_id");
    if (const std::string daily = QuestText(fight, "daily_quest_set_id"); !daily.empty()) {
        Json& set = player["daily_quest_sets"][daily];
        // A daily win replaces the stage's record each time, while the count below grows across
        // wins.
        set["stages"][stageId] = WonStage(stageId, modeKey);
        Json& complete = set["complete_stages"];
        // A missing count reads as 0, so the first win stores 1 and the next 2.
        complete[stageId] = QuestNumber(complete, stageId.c_str()) + 1;
        return true;
    }
    const std::string setId = QuestText(fight, "quest_set_id");
    if (setId.empty()) return false;
    Json& stages = player["quest_sets"][setId][LevelKey(QuestNumber(fight, "quest_mode"))];
    if (!stages.is_object()) stages = Json::object();
    // A stage recorded before keeps its record.
    if (!stages.contains(stageId)) stages[stageId] = WonStage(stageId, modeKey);
    // Counts each quest win, also one on a stage whose record was kept as it was.
    player["quest_times"] = QuestNumber(player, "quest_times") + 1;
    return true;
}

void QuestAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("set_player_quest_flag", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            // A record without an id stands for a player the server does not hold, and is refused
            // before anything is written to it.
            if (!player.is_object() || !player.contains("id")) return Json{{"status", RefusedStatus}};
            const auto ids = r.parameters.find("player_quest_ids");
            Json& sets = player["quest_sets"];
            // The client reads nothing of it; the reply names the sets marked as seen.
            Json seen = Json::array();
            // Ids that are not text or that the player does not hold are skipped without failing
            // the request; the reply lists just the sets whose flag was cleared.
            if (ids != r.parameters.end() && ids->is_array() && sets.is_object())
                for (const Json& id : *ids)
                    if (id.is_string() && sets.contains(id.get<std::string>())) {
                        sets[id.get<std::string>()]["is_new"] = false;
                        seen.push_back(id);
                    }
            return Json{{"player_quest_ids", seen}};
        });
    });
    server.Reply("get_daily_quest_set_info", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            const std::string id = RequestText(r, "id");
            Json* sets =
                player.is_object() && player.contains("daily_quest_sets") ? &player["daily_quest_sets"] : nullptr;
            if (!sets || !sets->is_object() || !sets->contains(id)) return Json{{"status", RefusedStatus}};
            Json& set = (*sets)[id];
            const int64_t time = RequestNumber(r, "time"), due = QuestNumber(set, "next_refresh_time");
            if (due <= time) {
                // The week's stages start again with the week.
                if (WeekOf(due) != WeekOf(time)) set["stages"] = Json::object();
                // Counted from the request's time and not from the old due time, so after several
                // days away a single request moves the refresh into the future, and a repeat at
                // the same time changes nothing.
                set["next_refresh_time"] = DailyRefreshTime(id, time);
            }
            return Json{{"daily_quest_set", set}};
        });
    });
    server.Reply("fight_failed", [access](const GameServer::Request& r) {
        return access(RequestPlayer(r), [&](Json& player, Json&) -> Json {
            if (!player.is_object() || !player.contains("id")) return Json{{"status", RefusedStatus}};
            // With the open fight goes the quest that KeepQuest stored in it, so this fight can no
            // longer be recorded as won.
            player.erase("fight");
            // What the client reads: the bounty orders (none changed), and a train-tower fight's tower as kept.
            Json reply{{"wanteds", Json::object()}};
            const Json log = r.parameters.value("log", Json::object());
            // The log is optional: without it, or with a fight type that is not a whole number,
            // the reply carries just the empty orders.
            const Json type = log.is_object() ? log.value("FightType", Json()) : Json();
            if (type.is_number_integer() && type.get<int32_t>() == static_cast<int32_t>(FightType::TrainTower) &&
                player.contains("train_tower"))
                reply["train_tower"] = player["train_tower"];
            return reply;
        });
    });
    server.ApplyOnce("fight_failed");
}

}  // namespace testsupport
