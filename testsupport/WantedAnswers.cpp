#include "testsupport/WantedAnswers.h"

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

constexpr int64_t kSkipBlock = 60;

struct Slot {
    WantedAnswers::Order order;
    Json record;
};

Slot& SlotOf(std::map<std::string, Slot>& slots, const GameServer::Request& request) {
    const std::string key = RequestText(request, "wanted_id");
    const auto it = slots.find(key);
    if (it == slots.end()) throw std::out_of_range("no bounty order in slot \"" + key + "\"");
    return it->second;
}

}  // namespace

void WantedAnswers::Serve(GameServer& server, std::map<std::string, Order> orders) {
    auto slots = std::make_shared<std::map<std::string, Slot>>();
    for (auto& [key, order] : orders)
        slots->emplace(key, Slot{order, Json{{"id", "o" + key}, {"work_time", 0}, {"num", 0}, {"times", 0},
                                             {"base_id", order.baseId}}});
    server.Reply("collect_wanted", [slots](const GameServer::Request& r) {
        Slot& slot = SlotOf(*slots, r);
        slot.record["work_time"] = RequestNumber(r, "time") + slot.order.cooldown;
        slot.record["num"] = 0;
        slot.record["times"] = slot.record["times"].get<int64_t>() + 1;
        return Json{{"wanted", slot.record},
                    {"wanted_pvp_pve_block_time", 0},
                    {"wanted_pvp_pve_skip_times", 0},
                    {"yield_result", Json::array({Json::array({"u", Json::array({"p-food", 200})})})},
                    {"heroes", nullptr},
                    {"troops", nullptr}};
    });
    server.Reply("skip_wanted", [slots](const GameServer::Request& r) {
        Slot& slot = SlotOf(*slots, r);
        slot.record["work_time"] = RequestNumber(r, "time");
        return Json{{"wanted", slot.record},
                    {"wanted_pvp_pve_block_time", RequestNumber(r, "time") + kSkipBlock}};
    });
}

}  // namespace testsupport
