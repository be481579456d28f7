/*
 * Holds one titan as a JSON record in a Lair and answers the fight begin, fight end and damage
 * list requests from it. Titan and Fight take the lair's mutex and hand out copies, so the
 * handlers work on a snapshot without holding the lock. Fight takes damage off and, when that
 * finishes the titan, puts the record in the waiting state; Titan brings up the next one once the
 * wait is over. Between the two, "state" and "end_time" are what decides how the record is
 * treated.
 */
#include "testsupport/TitanAnswers.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The record's "state" from the fight end that finishes a titan until the next one comes up;
// SampleTitan starts at 0.
constexpr int32_t kWaitingNext = 2;

// The titan damage the fight's log reports; 0 for a fled fight or a log without it.
int32_t LogDamage(const GameServer::Request& r) {
    const auto log = r.parameters.find("log");
    if (log == r.parameters.end() || !log->is_object()) return 0;
    const auto damage = log->find("TitanDamage");
    // A negative number gets through here; Fight counts it as 0.
    return damage != log->end() && damage->is_number_integer() ? damage->get<int32_t>() : 0;
}

int32_t DamageOf(const Json& titan, const std::string& playerId) {
    // On a const record, operator[] with a missing key is undefined behaviour, so `contains` comes
    // first. "damages" itself has to be there, which SampleTitan sees to.
    const Json& damages = titan["damages"];
    return damages.contains(playerId) && damages[playerId].is_number_integer() ? damages[playerId].get<int32_t>() : 0;
}

}  // namespace

std::optional<Json> TitanAnswers::FormerMember(const std::string& id) {
    if (id != FormerMemberId) return std::nullopt;
    return Json{{"id", FormerMemberId}, {"nickname", FormerMemberName}, {"level", FormerMemberLevel}};
}

// The default numbers fit together: 4200 health is the level's 6000 less the former member's 1800,
// which stands both in "damages" and as hit "h1". Fight names its hits by counting on from the
// records here, so the first one it adds is "h2".
Json TitanAnswers::SampleTitan(int64_t serverTime) {
    return Json{
        {"modes_data_id", ModesDataId},
        {"stage_id", StageId},
        {"old_stage_id", StageId},
        {"hp", StartHp},
        {"old_hp", 0},
        {"level", Level},
        {"old_level", Level},
        {"state", 0},
        {"end_time", serverTime + EscapeAfter},
        {"pos", 1},
        {"damages", {{FormerMemberId, FormerMemberDamage}}},
        {"hit_records",
         {{"h1", {{"player_id", FormerMemberId}, {"damage", FormerMemberDamage}, {"time", serverTime - 1800}}}}},
        {"cycle_begin_time", serverTime - 3600}};
}

TitanAnswers::Lair::Lair(int64_t serverTime, std::optional<float> startHp) : startHp_(startHp) { ComeUp(serverTime); }

// Replaces the whole record, so the damages, hits and old fields of the previous titan go, and a
// given start health applies to each new titan. It takes no lock: the constructor runs before the
// lair is shared, and Titan already holds the mutex.
void TitanAnswers::Lair::ComeUp(int64_t time) {
    titan_ = SampleTitan(time);
    if (startHp_) titan_["hp"] = *startHp_;
}

Json TitanAnswers::Lair::Titan(int64_t time) {
    std::lock_guard lock(mutex_);
    // "end_time" has two meanings: the escape time while the titan is fought, the next titan's
    // arrival while waiting. A titan past its escape time is therefore left as it is here; a fight
    // end finishes it.
    if (titan_["state"] == kWaitingNext && time >= titan_["end_time"].get<int64_t>()) ComeUp(time);
    return titan_;
}

// The final result of the finished titan for one of its fighters: its final health, his damage and the top
// three by damage.
Json TitanAnswers::Lair::Result(const std::string& playerId) const {
    // Runs under Fight's lock; std::mutex is not recursive, so locking here again would deadlock.
    std::vector<std::pair<std::string, int32_t>> ranked;
    for (const auto& [id, damage] : titan_["damages"].items())
        if (damage.is_number_integer()) ranked.emplace_back(id, damage.get<int32_t>());
    // Stable, so that on equal damage the order of entry decides: the former member, entered with
    // the titan, stays ahead, as in the damage list.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    Json topThree = Json::array();
    for (size_t i = 0; i < ranked.size() && i < 3; ++i)
        topThree.push_back({{"nickname", ranked[i].first == FormerMemberId ? FormerMemberName : "Developer"},
                            {"damage", ranked[i].second},
                            {"avatar", ""},
                            {"level", ranked[i].first == FormerMemberId ? FormerMemberLevel : 10}});
    // 0-based place by damage. With 2500 against the former member's 1800 the player has rank 0,
    // loot tier 1 and rate "0"; with 1000 he has rank 1, tier 2 and rate "1".
    const int32_t rank = static_cast<int32_t>(
        std::find_if(ranked.begin(), ranked.end(), [&](const auto& entry) { return entry.first == playerId; }) -
        ranked.begin());
    // Health, level and stage come from the old fields, so Fight has to fill them before it asks
    // for the result.
    return Json{{"type", 0},
                {"titan",
                 {{"modes_data_id", titan_["modes_data_id"]},
                  {"hp", static_cast<int32_t>(titan_["old_hp"].get<float>())},
                  {"star_level", Stars},
                  {"level", titan_["old_level"]},
                  {"stage_id", titan_["old_stage_id"]},
                  {"damage", DamageOf(titan_, playerId)},
                  {"loot_tier", rank < 1 ? 1 : 2},
                  {"top_three", std::move(topThree)},
                  {"rate", std::to_string(std::min(rank, 3))},
                  {"yield_result", Json::array({Json::array({"u", Json::array({"p-gem", ResultGems})})})}}},
                {"heroes", Json::object()},
                {"troops", Json::object()}};
}

TitanAnswers::Lair::Fought TitanAnswers::Lair::Fight(const std::string& playerId, int32_t damage, int64_t time) {
    std::lock_guard lock(mutex_);
    Fought fought;
    // A fight that ends after another one finished the titan changes nothing: no hit is recorded
    // and no result is given.
    if (titan_["state"] == kWaitingNext) {
        fought.titan = titan_;
        return fought;
    }
    // Kept unclamped for the test below. A hit of 5000 on 4200 gives -800: the record shows 0
    // health, yet the fighter is credited with the full 5000.
    const float hp = titan_["hp"].get<float>() - static_cast<float>(std::max(damage, 0));
    titan_["hp"] = std::max(hp, 0.0f);
    titan_["damages"][playerId] = DamageOf(titan_, playerId) + std::max(damage, 0);
    titan_["hit_records"]["h" + std::to_string(titan_["hit_records"].size() + 1)] = {
        {"player_id", playerId}, {"damage", std::max(damage, 0)}, {"time", time}};
    if (hp <= 0.0f || time >= titan_["end_time"].get<int64_t>()) {
        // Reached with health left when the escape time has passed: a fight dealing 0 exactly 900
        // seconds after the titan came up finishes it with "old_hp" 4200. The result is built last
        // because it reads the old fields and the damage added above.
        titan_["old_stage_id"] = titan_["stage_id"];
        titan_["old_level"] = titan_["level"];
        titan_["old_hp"] = std::max(hp, 0.0f);
        titan_["state"] = kWaitingNext;
        titan_["end_time"] = time + NextTitanDelay;
        fought.forcePop = Result(playerId);
    }
    fought.titan = titan_;
    return fought;
}

void TitanAnswers::Serve(GameServer& server, std::shared_ptr<Lair> lair) {
    // Each handler shares ownership of the lair, so it lives as long as they do.
    server.Reply("titan_fight_begin", [lair](const GameServer::Request& r) {
        const Json titan = lair->Titan(RequestNumber(r, "time"));
        return Json{{"seed", Seed},
                    {"hp", titan["hp"]},
                    {"state", titan["state"]},
                    {"modes_data_id", ModesDataId},
                    {"stage_id", StageId}};
    });
    server.Reply("titan_fight_end", [&server, lair](const GameServer::Request& r) {
        const int32_t damage = LogDamage(r);
        Lair::Fought fought = lair->Fight(RequestPlayer(r), damage, RequestNumber(r, "time"));
        // Made while replying, the pushes go out after the reply: the titan to the alliance, the result to the
        // fighter.
        server.Push("push_titan", Json{{"titan", std::move(fought.titan)}});
        if (fought.forcePop)
            server.Push("push_force_pop", Json{{"force_pop", std::move(*fought.forcePop)}}, r.connection);
        return Json{{"damage", damage}, {"old_rank", -1}, {"new_rank", FightRank}};
    });
    server.Reply("get_titan_damage_list", [lair](const GameServer::Request& r) {
        const std::string player = RequestPlayer(r);
        const int32_t own = DamageOf(lair->Titan(RequestNumber(r, "time")), player);
        Json former = Json{{"id", FormerMemberId}, {"nickname", FormerMemberName}, {"level", FormerMemberLevel}};
        Json asking = Json{{"id", player}, {"nickname", "Developer"}, {"level", 10}};
        // Strictly more, so a tie at 1800 leaves the former member first. Both lists below follow
        // this one flag, because entry i of "damages" belongs to entry i of "player_summaries".
        const bool ahead = own > FormerMemberDamage;
        return Json{
            {"player_summaries", ahead ? Json::array({asking, former}) : Json::array({former, asking})},
            {"damages", ahead ? Json::array({own, FormerMemberDamage}) : Json::array({FormerMemberDamage, own})},
            {"extra_prize_players", Json::array()}};
    });
}

}  // namespace testsupport
