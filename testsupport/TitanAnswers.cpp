#include "testsupport/TitanAnswers.h"

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

std::string PlayerOf(const GameServer::Request& r) { return RequestText(r, "player_id"); }

// The titan damage the fight's log reports; 0 for a fled fight or a log without it.
int32_t LogDamage(const GameServer::Request& r) {
    const auto log = r.parameters.find("log");
    if (log == r.parameters.end() || !log->is_object()) return 0;
    const auto damage = log->find("TitanDamage");
    return damage != log->end() && damage->is_number_integer() ? damage->get<int32_t>() : 0;
}

}  // namespace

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
        {"end_time", serverTime + 24 * 3600},
        {"pos", 1},
        {"damages", {{FormerMemberId, FormerMemberDamage}}},
        {"hit_records",
         {{"h1", {{"player_id", FormerMemberId}, {"damage", FormerMemberDamage}, {"time", serverTime - 1800}}}}},
        {"cycle_begin_time", serverTime - 3600}};
}

void TitanAnswers::Serve(GameServer& server) {
    server.Reply("titan_fight_begin", [](const GameServer::Request&) {
        return Json{
            {"seed", Seed}, {"hp", StartHp}, {"state", 0}, {"modes_data_id", ModesDataId}, {"stage_id", StageId}};
    });
    server.Reply("titan_fight_end", [](const GameServer::Request& r) {
        return Json{{"damage", LogDamage(r)}, {"old_rank", -1}, {"new_rank", FightRank}};
    });
    server.Reply("get_titan_damage_list", [](const GameServer::Request& r) {
        const std::string player = PlayerOf(r);
        return Json{{"player_summaries", Json::array({Json{{"id", FormerMemberId}, {"nickname", "Rook"}, {"level", 14}},
                                                      Json{{"id", player}, {"nickname", "Developer"}, {"level", 10}}})},
                    {"damages", Json::array({FormerMemberDamage, 0})},
                    {"extra_prize_players", Json::array()}};
    });
}

}  // namespace testsupport
