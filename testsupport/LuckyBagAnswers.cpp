#include "testsupport/LuckyBagAnswers.h"

#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The bag's state as the player sees it, made on first ask.
Json& Bag(std::map<std::string, Json>& bags, const std::string& id, int64_t time) {
    auto it = bags.find(id);
    if (it == bags.end())
        it = bags.emplace(id, Json{{"id", id},
                                   {"sign_data", {{"0", false}, {"1", false}}},
                                   {"multi_rewards", {{"0", 2}}},
                                   {"point", 15},
                                   {"remain_resign_times", 3},
                                   {"next_refresh_time", time + 3600},
                                   {"daily_refresh_times", 0},
                                   {"current_index", "1"},
                                   {"last_popup_time", 0}})
                 .first;
    return it->second;
}

Json PaidBag(const Json& bag) {
    return Json{{"lucky_bag", bag},
                {"yield_result", Json::array({Json::array({"u", Json::array({"p-food", 200})})})},
                {"heroes", nullptr},
                {"troops", nullptr},
                {"equipments", nullptr}};
}

}  // namespace

void LuckyBagAnswers::Serve(GameServer& server) {
    auto bags = std::make_shared<std::map<std::string, Json>>();
    server.Reply("refresh_lucky_bag", [bags](const GameServer::Request& r) {
        return Json{{"lucky_bag", Bag(*bags, RequestText(r, "id"), RequestNumber(r, "time"))}};
    });
    server.Reply("pop_lucky_bag", [bags](const GameServer::Request& r) {
        Json& bag = Bag(*bags, RequestText(r, "id"), RequestNumber(r, "time"));
        bag["last_popup_time"] = RequestNumber(r, "time");
        return Json{{"last_popup_time", RequestNumber(r, "time")}};
    });
    server.Reply("open_lucky_bag", [bags](const GameServer::Request& r) {
        Json& bag = Bag(*bags, RequestText(r, "id"), RequestNumber(r, "time"));
        bag["sign_data"][std::to_string(RequestNumber(r, "index"))] = true;
        bag["point"] = bag["point"].get<int64_t>() + 10;
        return PaidBag(bag);
    });
    server.Reply("claim_lucky_bag", [bags](const GameServer::Request& r) {
        Json& bag = Bag(*bags, RequestText(r, "id"), RequestNumber(r, "time"));
        bag["multi_rewards"][std::to_string(RequestNumber(r, "index"))] = 1;
        return PaidBag(bag);
    });
}

}  // namespace testsupport
