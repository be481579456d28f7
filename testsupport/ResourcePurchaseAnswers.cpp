#include "testsupport/ResourcePurchaseAnswers.h"

#include <algorithm>
#include <cmath>

#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "testsupport/BuildingAnswers.h"
#include "testsupport/GameServer.h"
#include "testsupport/RequestParameters.h"

namespace testsupport {

using Json = nlohmann::ordered_json;

namespace {

int64_t PurchaseCountAt(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int64_t>() : 0;
}

// The gem price of an amount at the design's rate, as the client's command prices it.
int64_t GemPrice(int64_t amount) {
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    const int64_t rate = setting ? setting->FoodIronExchangeToGemRate : 0;
    const auto price = static_cast<int64_t>(std::ceil(static_cast<double>(amount * rate) / 10000.0));
    return std::max<int64_t>(price, 1);
}

}  // namespace

void ResourcePurchaseAnswers::Serve(GameServer& server, PlayerAccess access,
                                    std::function<int64_t(int32_t level)> foodCap) {
    server.Reply("buy_resource", [access, foodCap](const GameServer::Request& r) {
        const int64_t amount = RequestNumber(r, "num");
        const std::string resource = RequestText(r, "resource");
        // The stored resources: each kept under its own name, with its room.
        const bool stored = resource == "food" || resource == "iron" || resource == "recruits";
        if (!stored || amount < 1) return Json{{"status", StorageFullStatus}};
        return access(RequestPlayer(r), [&](Json& player, Json&) {
            const int64_t held = PurchaseCountAt(player, resource.c_str());
            const int64_t room = resource == "food" ? foodCap(static_cast<int32_t>(PurchaseCountAt(player, "level")))
                                                    : BuildingAnswers::Attribute(player, "max_" + resource);
            if (held + amount > room) return Json{{"status", StorageFullStatus}};
            // A copy: a key added to the player (a resource held for the first time) moves its members.
            Json wallet = player.value("channel_gem", Json::object());
            if (!wallet.is_object()) wallet = Json::object();
            const int64_t price = GemPrice(amount), paid = PurchaseCountAt(wallet, "google"),
                          free = PurchaseCountAt(wallet, "free");
            if (paid + free < price) return Json{{"status", NotEnoughGemsStatus}};
            const int64_t fromPaid = std::min(paid, price);
            wallet["google"] = paid - fromPaid;
            wallet["free"] = free - (price - fromPaid);
            player["channel_gem"] = wallet;
            player[resource] = held + amount;
            // What changed: the resource held and the purse.
            return Json{{resource, held + amount}, {"channel_gem", std::move(wallet)}};
        });
    });
}

}  // namespace testsupport
