#include "net/ExchangeResourceWithGemCommand.h"

#include <cctype>
#include <limits>

#include "base/EnumNames.h"
#include "base/Wrapping.h"
#include "gamedata/records/campaign/GdsTask.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "player/UserData.h"

nlohmann::ordered_json ExchangeResourceWithGemCommand::RequestData() const {
    std::string resource(base::EnumName(_resource));
    for (char& c : resource) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["resource"] = resource;
    parameters["num"] = _amount;
    parameters["task_type"] = std::to_string(static_cast<int32_t>(_taskType));
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int64_t ExchangeResourceWithGemCommand::GemPrice(int64_t amount) {
    if (amount <= 0) return 0;
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    const int64_t rate = setting ? setting->FoodIronExchangeToGemRate : 0;
    // Both factors fit in 32 bits, so the product fits in 64; the ceiling is taken in integers, exactly.
    const int64_t product = amount * rate;
    const int64_t price = product > 0 ? (product + 9999) / 10000 : 0;
    return price < 2 ? 1 : price;
}

int32_t ExchangeResourceWithGemCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return NotEnoughGems;
    const int64_t after = user->GetResourceCountByResourceType(_resource) + static_cast<int64_t>(_amount);
    if (after > user->GetStorageCapacity(_resource)) return StorageFull;
    // A price past 32 bits cannot be spent in one payment; no player holds that many gems.
    const int64_t price = GemPrice(_amount);
    if (price > std::numeric_limits<int32_t>::max()) return NotEnoughGems;
    _price = static_cast<int32_t>(price);
    return user->GetGem() < _price ? NotEnoughGems : 0;
}

namespace {

// The player's count of a stored resource, the kinds that have a storage to fill; null for any other kind.
int32_t* BoughtResourceCount(::UserData& user, PlayerResourceEnum resource) {
    switch (resource) {
        case PlayerResourceEnum::Food:
            return &user.Food;
        case PlayerResourceEnum::Iron:
            return &user.Iron;
        case PlayerResourceEnum::Recruits:
            return &user.Recruits;
        default:
            return nullptr;
    }
}

}  // namespace

void ExchangeResourceWithGemCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    user->ConsumeGem(_price, PlatformType::Android);
    // The bought amount goes where the interrupted action looks for it; otherwise it would go on still short.
    if (int32_t* held = BoughtResourceCount(*user, _resource)) *held = base::WrapAdd(*held, _amount);
}
