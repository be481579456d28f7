#include "testsupport/ChoicePackageAnswers.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The sample package and the rewards of its units by index (content/sample/ChoicePackage*.json). The server
// does not know which unit the player bought, so both units grant the same rewards here.
constexpr const char* kSamplePackage = "cp_starter_choice";
constexpr const char* kSampleRewards[] = {R"([["u", ["p-gem", 100]]])", R"([["u", ["p-gem", 200]]])"};

}  // namespace

void ChoicePackageAnswers::AddChoiceItems(Json& player) {
    player["items"][ChoiceItem] = Json{{"id", ChoiceItem}, {"num", ChoiceItemCount}};
}

void ChoicePackageAnswers::Serve(GameServer& server) {
    server.Reply("check_show_choice_package", Json::object());
    server.Reply("check_choice_package_popup", Json::object());
    server.Reply("check_choice_package_status", Json::object());
    server.Reply("claim_choice_package_rewards", [](const GameServer::Request& r) {
        const std::string index = RequestText(r, "index");
        if (RequestText(r, "package_id") != kSamplePackage) return Json::object();
        for (size_t k = 0; k < std::size(kSampleRewards); ++k)
            if (index == std::to_string(k)) return Json{{"yield_result", kSampleRewards[k]}};
        return Json::object();
    });
}

void ChoicePackageAnswers::ServeUse(GameServer& server, PlayerAccess access) {
    server.Reply("use_item", [access](const GameServer::Request& r) {
        if (RequestText(r, "item_id") != ChoiceItem) return Json::object();
        const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, ChoiceItem);
        const int64_t used = RequestNumber(r, "item_num");
        const auto picks = r.parameters.find("yield_indexes");
        if (!item || !item->UseYield || used < 1 || picks == r.parameters.end() || !picks->is_object())
            return Json{{"status", UseRefusedStatus}};
        // The rewards of the picks, one use-list entry at a time.
        Json paid = Json::array();
        int64_t picked = 0;
        for (const auto& [key, count] : picks->items()) {
            const int64_t times = count.is_number_integer() ? count.get<int64_t>() : -1;
            size_t index = 0;
            try {
                index = std::stoul(key);
            } catch (const std::exception&) {
                return Json{{"status", UseRefusedStatus}};
            }
            if (times < 0 || index >= item->UseYield->Items.size()) return Json{{"status", UseRefusedStatus}};
            picked += times;
            if (times == 0) continue;
            Yield one;
            one.Items.push_back(item->UseYield->Items[index]);
            for (Json& entry : ResourceEntries(&one, times)) paid.push_back(std::move(entry));
        }
        if (picked != used) return Json{{"status", UseRefusedStatus}};
        return access(RequestText(r, "player_id"), [&](Json& player, Json& grants) {
            Json& held = player["items"][ChoiceItem];
            const int64_t count = held.is_object() ? held.value("num", int64_t{0}) : 0;
            if (count < used) return Json{{"status", UseRefusedStatus}};
            held["num"] = count - used;
            for (const Json& entry : paid) grants.push_back(entry);
            return Paid(paid);
        });
    });
}

}  // namespace testsupport
