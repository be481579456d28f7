/*
 * Answers an item use in two stages: the rewards are first worked out from the design record and
 * the request, then the stored count is checked and lowered inside the player access. A use
 * refused in the first stage therefore never opens the player.
 */
#include "testsupport/BagAnswers.h"

#include <exception>
#include <optional>
#include <string>

#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "testsupport/ChoicePackageAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"
#include "testsupport/RewardAnswers.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

// The reward entries of the picks of a choose-one item, one use-reward entry at a time; none when the picks do
// not read or do not add up to the count used.
std::optional<Json> PickedRewards(const GameServer::Request& r, const GdsItem& item, int64_t used) {
    // With 3 used, the picks {"0": 1, "2": 2} pay entry 0 once and entry 2 twice; with 4 used the
    // same picks return none.
    const auto picks = r.parameters.find("yield_indexes");
    if (picks == r.parameters.end() || !picks->is_object()) return std::nullopt;
    Json paid = Json::array();
    int64_t picked = 0;
    for (const auto& [key, count] : picks->items()) {
        // A count that is not an integer becomes -1, which the range check below refuses.
        const int64_t times = count.is_number_integer() ? count.get<int64_t>() : -1;
        size_t index = 0;
        try {
            index = std::stoul(key);
        } catch (const std::exception&) {
            return std::nullopt;
        }
        if (times < 0 || index >= item.UseYield->Items.size()) return std::nullopt;
        picked += times;
        // A pick of zero pays nothing, but its index has already been checked.
        if (times == 0) continue;
        Yield one;
        one.Items.push_back(item.UseYield->Items[index]);
        for (Json& entry : ResourceEntries(&one, times)) paid.push_back(std::move(entry));
    }
    if (picked != used) return std::nullopt;
    return paid;
}

}  // namespace

void BagAnswers::Serve(GameServer& server, PlayerAccess access) {
    server.Reply("use_item", [access](const GameServer::Request& r) {
        const std::string itemId = RequestText(r, "item_id");
        const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
        if (!item) return Json::object();
        const int64_t used = RequestNumber(r, "item_num");
        if (!item->UseYield || used < 1) return Json{{"status", RefusedStatus}};
        const std::optional<Json> paid = itemId == ChoicePackageAnswers::ChoiceItem
                                             ? PickedRewards(r, *item, used)
                                             : std::optional<Json>(ResourceEntries(item->UseYield.get(), used));
        if (!paid) return Json{{"status", RefusedStatus}};
        return access(RequestText(r, "player_id"), [&](Json& player, Json& grants) {
            // An item the player has no entry for counts as 0, and since at least 1 is used here,
            // it is refused.
            Json& held = player["items"][itemId];
            const int64_t count = held.is_object() ? held.value("num", int64_t{0}) : 0;
            if (count < used) return Json{{"status", RefusedStatus}};
            held["num"] = count - used;
            // The access receives the same entries that the reply shows as paid.
            for (const Json& entry : *paid) grants.push_back(entry);
            return Paid(*paid);
        });
    });
}

}  // namespace testsupport
