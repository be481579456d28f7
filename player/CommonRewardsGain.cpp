/*
 * Reads a reward reply into items and instance maps, grants them to the player and prepares them
 * for display. GainRewards checks every design id before its first change, then handles coupons,
 * the remaining items, heroes, troops and equipment in that order. GetFullYield and DisplayEntries
 * touch no player state and make no such check.
 */
#include "player/CommonRewardsGain.h"

#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/store/RequiredRecord.h"
#include "net/records/RecordJson.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

namespace {

// The record id of the cycle-package discount settings.
constexpr std::string_view kDiscountSettingId = "1";

void ReadInstances(const Json& reply, const char* key, CommonRewardsGain::Instances& out) {
    auto it = reply.find(key);
    // Returning early leaves the map as it was, which for a newly constructed reward means none.
    if (it == reply.end() || it->is_null()) return;
    record_json::AtPath(key, [&] { record_json::ReadChecked(*it, out); });
}

void ApplyDiscount(UserData& user, const YieldItemCyclePackageDiscount& item) {
    // Looked up before the coupon is touched, so a failure here leaves the player's coupon
    // unchanged.
    const int64_t duration =
        RequiredRecord(GdsManager::IdCyclePackageDiscountSettingDictionary, kDiscountSettingId).Duration;
    if (!user.CyclePackageDiscount) user.CyclePackageDiscount = std::make_shared<CycleDiscount>();
    CycleDiscount& coupon = *user.CyclePackageDiscount;
    coupon.CypId = item.CyclePackageId.value_or("");
    // The player has a single coupon record: a further coupon raises the count, but its package id
    // and end time replace the earlier ones. With a count of 1, UpdateTime 1000 and a duration of
    // 600, the result is a count of 2 ending at 1600, whatever the previous end was.
    coupon.Count = base::WrapAdd(coupon.Count, 1);
    coupon.EndTime = base::WrapAdd(user.UpdateTime, duration);
}

// Only the design id goes into the display item; the instance id is dropped.
template <class Item>
void AppendInstances(Yield& yield, const CommonRewardsGain::Instances& instances) {
    if (!instances) return;
    for (const auto& [id, baseId] : *instances) {
        auto item = std::make_shared<Item>();
        item->Init(baseId, 1);
        yield.Items.push_back(std::move(item));
    }
}

}  // namespace

CommonRewardsGain::CommonRewardsGain(std::shared_ptr<::YieldResult> yieldResult, Instances heroes, Instances troops,
                                     Instances equipments)
    : YieldResult(std::move(yieldResult)),
      Heroes(std::move(heroes)),
      Troops(std::move(troops)),
      Equipments(std::move(equipments)) {}

CommonRewardsGain::CommonRewardsGain(const Json& reply) {
    if (!reply.is_object()) throw record_json::JsonReadError("a reward reply is an object");
    // The items may arrive as text or as the array itself. The array is dumped back to text so
    // that both forms take the same path through the YieldResult constructor.
    if (auto it = reply.find("yield_result"); it != reply.end() && !it->is_null())
        YieldResult = std::make_shared<::YieldResult>(it->is_string() ? it->get<std::string>() : it->dump());
    ReadInstances(reply, "heroes", Heroes);
    ReadInstances(reply, "troops", Troops);
    ReadInstances(reply, "equipments", Equipments);
}

std::vector<std::string> CommonRewardsGain::UnknownDesignIds(const Instances& heroes, const Instances& troops,
                                                             const Instances& equipments, const ::YieldResult* items) {
    std::vector<std::string> unknown;
    // The lookup's result is used as a truth value, so a record that is not found marks the id as
    // unknown. An id that occurs twice is listed twice.
    auto check = [&](const Instances& instances, const char* kind, auto known) {
        if (!instances) return;
        for (const auto& [id, baseId] : *instances)
            if (!known(baseId)) unknown.push_back(std::string(kind) + " " + baseId);
    };
    check(heroes, "hero", [](const std::string& id) { return OptionalRecord(GdsManager::IdHeroDictionary, id); });
    check(troops, "troop", [](const std::string& id) { return OptionalRecord(GdsManager::IdTroopDictionary, id); });
    check(equipments, "equipment",
          [](const std::string& id) { return OptionalRecord(GdsManager::IdEquipmentDictionary, id); });
    // An item granted into the bag (a count of 0 included) needs its design when it is added.
    if (items)
        for (const auto& item : items->Items) {
            // A null entry or an item of another type makes these casts yield null, and the entry
            // is passed over.
            const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
            const auto* address = reward ? dynamic_cast<const UnifiedAttrItem*>(reward->UnifiedAttr.get()) : nullptr;
            // A Value of 0 with the unknown id i7 is reported as "item i7"; a Value of -1 is not
            // checked.
            if (address && reward->Value >= 0 && !OptionalRecord(GdsManager::IdItemDictionary, address->Id))
                unknown.push_back("item " + address->Id);
        }
    return unknown;
}

void CommonRewardsGain::RequireKnownDesigns(const Instances& heroes, const Instances& troops,
                                            const Instances& equipments, const ::YieldResult* items) {
    const std::vector<std::string> unknown = UnknownDesignIds(heroes, troops, equipments, items);
    if (unknown.empty()) return;
    // For unknown "hero h9" and "item i7" the message ends "lack: hero h9, item i7; nothing was
    // granted".
    std::string text = "the reward names design ids the tables lack:";
    for (size_t i = 0; i < unknown.size(); ++i) text += (i == 0 ? " " : ", ") + unknown[i];
    throw KeyNotFoundException(text + "; nothing was granted");
}

void CommonRewardsGain::GainRewards(UserData& userData, ChannelType channelType) const {
    // Has to stay first: the steps below change the player one after another and nothing here
    // undoes them.
    RequireKnownDesigns(Heroes, Troops, Equipments, YieldResult.get());
    if (YieldResult) {
        // Coupons are applied during the loop and the rest is only collected, so a coupon takes
        // effect before the other items even when it stands last in the reply. The collected
        // entries are the same objects as in YieldResult, not copies.
        Yield granted;
        for (const auto& item : YieldResult->Items) {
            if (!item) continue;
            if (const auto* discount = dynamic_cast<const YieldItemCyclePackageDiscount*>(item.get()))
                ApplyDiscount(userData, *discount);
            else
                granted.Items.push_back(item);
        }
        granted.Gain(&userData, channelType, nullptr, 0);
    }
    if (Heroes)
        for (const auto& [id, baseId] : *Heroes) {
            // The constructor takes the design id; the server's instance id is set before AddHero,
            // so the player receives the hero under its final id. Troops follow the same order.
            auto hero = std::make_shared<HeroData>(baseId);
            hero->Id = id;
            userData.AddHero(hero);
        }
    if (Troops)
        for (const auto& [id, baseId] : *Troops) {
            auto troop = std::make_shared<TroopData>(baseId, &userData);
            troop->Id = id;
            userData.AddTroop(troop);
        }
    // This EquipmentData constructor starts the piece at level 1; the one taking only a design id
    // would build it at its highest level.
    if (Equipments)
        for (const auto& [id, baseId] : *Equipments) userData.AddEquipment(std::make_shared<EquipmentData>(id, baseId));
}

std::shared_ptr<YieldResult> CommonRewardsGain::GetFullYield() const {
    auto full = std::make_shared<::YieldResult>();
    if (YieldResult)
        for (const auto& item : YieldResult->Items)
            if (item) full->Items.push_back(item->Copy());
    AppendInstances<YieldItemHero>(*full, Heroes);
    AppendInstances<YieldItemTroop>(*full, Troops);
    AppendInstances<YieldItemEquipment>(*full, Equipments);
    return full;
}

Json CommonRewardsGain::DisplayEntries(const Json& reply) const {
    Json entries = Json::array();
    // The reply is read again instead of YieldResult, so the entries keep the form the server
    // sent, coupons included.
    if (reply.is_object())
        if (auto it = reply.find("yield_result"); it != reply.end() && !it->is_null()) {
            // With exceptions turned off, malformed text parses to a discarded value. That is not
            // an array, so the entries stay empty instead of the display failing.
            Json parsed = it->is_string() ? Json::parse(it->get<std::string>(), nullptr, false) : *it;
            if (parsed.is_array()) entries = std::move(parsed);
        }
    const auto append = [&entries](const Instances& instances, std::string_view tag) {
        if (!instances) return;
        // A new hero of design h9 becomes [tag, ["h9", 1]].
        for (const auto& [id, baseId] : *instances)
            entries.push_back(Json::array({std::string(tag), Json::array({baseId, 1})}));
    };
    append(Heroes, YieldItemType::Hero);
    append(Troops, YieldItemType::Troop);
    return entries;
}
