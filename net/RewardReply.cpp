/*
 * Turns a reward reply into changes of the player. The reply is parsed and its design ids are
 * checked before the first change; then heroes, troops and equipments are added in that order
 * while one shared YieldResult collects a display entry for each. The order argument moves only
 * the grant of the reward items, to before or after those additions.
 */
#include "net/RewardReply.h"

#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"

namespace {

void Grant(UserData& user, const YieldResult& result) { result.Gain(&user, ChannelType::Free, nullptr, 0); }

template <class Item>
void Append(YieldResult& result, const std::string& baseId) {
    auto item = std::make_shared<Item>();
    item->Init(baseId, 1);
    result.Items.push_back(std::move(item));
}

}  // namespace

RewardReply RewardReply::Gain(UserData& user, const nlohmann::ordered_json* reply, Order order, bool withEquipments) {
    RewardReply out;
    // The shared reader of the reward shape; without a reply object every member is missing.
    const CommonRewardsGain read(reply && reply->is_object() ? *reply : nlohmann::ordered_json::object());
    // When equipments are left out, an empty Instances takes their place, so an unknown equipment
    // design cannot reject a reply whose equipments are not applied.
    CommonRewardsGain::RequireKnownDesigns(read.Heroes, read.Troops,
                                           withEquipments ? read.Equipments : CommonRewardsGain::Instances(),
                                           read.YieldResult.get());
    // From here on Result is not null, so entries can be appended even when the reply has no
    // reward items.
    out.Result = read.YieldResult ? read.YieldResult : std::make_shared<YieldResult>();
    if (order == Order::B) Grant(user, *out.Result);
    if (read.Heroes)
        for (const auto& [id, baseId] : *read.Heroes) {
            auto hero = std::make_shared<HeroData>(baseId);
            hero->Id = id;
            user.AddHero(hero);
            Append<YieldItemHero>(*out.Result, baseId);
            out.HeroIds.push_back(id);
        }
    if (read.Troops)
        for (const auto& [id, baseId] : *read.Troops) {
            auto troop = std::make_shared<TroopData>(baseId, &user);
            troop->Id = id;
            user.AddTroop(troop);
            Append<YieldItemTroop>(*out.Result, baseId);
            out.TroopIds.push_back(id);
        }
    if (withEquipments && read.Equipments)
        for (const auto& [id, baseId] : *read.Equipments) {
            user.AddEquipment(std::make_shared<EquipmentData>(id, baseId));
            Append<YieldItemEquipment>(*out.Result, baseId);
        }
    // Under A the appended entries pass through Gain as well: two heroes and one troop make three
    // extra items.
    if (order == Order::A) Grant(user, *out.Result);
    return out;
}
