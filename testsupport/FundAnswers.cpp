/*
 * Scripts a GameServer with replies to four fund commands: two fixed ones, and two that check the
 * request's parameters before they grant gems.
 */
#include "testsupport/FundAnswers.h"

#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// For 50 gems the dumped text is [["u",["p-gem",50]]].
Json Gems(int gems) { return Json::array({Json::array({"u", Json::array({"p-gem", gems})})}); }

bool HasText(const GameServer::Request& r, const char* key) {
    const auto it = r.parameters.find(key);
    return it != r.parameters.end() && it->is_string();
}

}  // namespace

void FundAnswers::Serve(GameServer& server) {
    server.Reply("check_fund_status", Json::object());
    // 904 and 2021 are the codes the client's own checks give for a request it cannot have sent.
    server.Reply("collect_fund", [](const GameServer::Request& r) {
        // The presence and type of the ids are checked, not their value, so an empty string
        // passes.
        if (!HasText(r, "fund_id") || !HasText(r, "fund_task_id")) return Json{{"status", 904}};
        return Json{{"yield_result", Gems(QuestGems).dump()}};
    });
    server.Reply("collect_kingdom_fund_reward", [](const GameServer::Request& r) {
        // The index must be a JSON integer: 1 passes, while 1.0 and "1" get 2021.
        const auto index = r.parameters.find("fund_index");
        if (!HasText(r, "id") || index == r.parameters.end() || !index->is_number_integer())
            return Json{{"status", 2021}};
        return Json{{"yield_result", Gems(TierGems).dump()}};
    });
    server.Reply("get_fund_purchase_count", Json{{"count", PurchaseCount}});
}

}  // namespace testsupport
