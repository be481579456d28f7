#include "testsupport/AllianceWarAnswers.h"

#include "testsupport/AllianceAnswers.h"
#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

Json AllianceWarAnswers::WarInfo() {
    return Json{{"alliance_war_power", 1200},
                {"alliance_war_sign_up", false},
                {"treasure_score", 0},
                {"treasure_degree", 0},
                {"treasure_is_claim", false},
                {"target_alliance_summary", nullptr},
                {"sign_up_player_ids", Json::array()},
                {"alliance_war_match_state", 0},
                {"is_super", false},
                {"sp_chest_points", 100}};
}

void AllianceWarAnswers::Serve(GameServer& server) {
    server.Reply("get_alliance_war_info", WarInfo());
    server.Reply("get_super_alliance_info",
                 Json{{"alliance_rank_list", Json::array({{{"id", AllianceAnswers::SampleAllianceId},
                                                           {"name", AllianceAnswers::SampleAllianceName},
                                                           {"icon", "0"},
                                                           {"flag", "0"},
                                                           {"score", "0"}}})}});
    server.Reply("claim_alliance_war_final_reward", Json{{"yield_result", R"([["u", ["p-food", 100]]])"}});
}

}  // namespace testsupport
