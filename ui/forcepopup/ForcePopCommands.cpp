/*
 * Applies forced pop-up commands to the player's data and registers their builders in the command
 * catalogue. A push is parsed when it is constructed but takes effect only in
 * ServerClientCommonUpdateData, which grants rewards, adds heroes and troops and then stores the
 * record. The delete command later erases a stored record by its type number. Each update resets
 * the change information first, so an early return leaves nothing from before in it.
 */
#include "ui/forcepopup/ForcePopCommands.h"

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"
#include "player/ItemData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

// The result's items without its cycle-package discounts, each of which sets the player's discount instead.
Yield TakeDiscounts(UserData& user, const YieldResult& result) {
    // Kept items are shared with the result, not cloned, and the result's own list stays as it
    // was. Null entries are dropped.
    Yield rest;
    for (const std::shared_ptr<YieldItem>& item : result.Items) {
        if (!item) continue;
        const auto* discount = dynamic_cast<const YieldItemCyclePackageDiscount*>(item.get());
        // Both the class and the Type must mark a discount; an item that meets just one of them
        // stays among the ordinary rewards.
        if (!discount || item->Type != YieldItemType::CyclePackageDiscount) {
            rest.Items.push_back(item);
            continue;
        }
        if (!user.CyclePackageDiscount) user.CyclePackageDiscount = std::make_shared<CycleDiscount>();
        CycleDiscount& held = *user.CyclePackageDiscount;
        // Several discounts fold into one: the last id wins, the count rises by one for each, and
        // the end time restarts from the update time instead of adding up. With UpdateTime 1000
        // and Duration 600, two discounts raise Count by 2 but still end at 1600.
        held.CypId = discount->CyclePackageId.value_or(std::string());
        held.Count = base::WrapAdd(held.Count, int32_t{1});
        held.EndTime = base::WrapAdd(user.UpdateTime, GdsManager::GdsCyclePackageDiscountSetting()->Duration);
    }
    return rest;
}

}  // namespace

PushForcePopCommand::PushForcePopCommand(int64_t time, std::shared_ptr<::Data> data, const Json& jObject)
    : AbstractUserCommand(time, std::move(data)) {
    // Points into the caller's JSON, so it is read within the constructor and not kept.
    const Json* member = nullptr;
    if (jObject.is_object())
        if (auto it = jObject.find("force_pop"); it != jObject.end()) member = &*it;
    if (!member || !member->is_object()) {
        _readError = "the push has no \"force_pop\" object";
        return;
    }
    try {
        ::ForcePop record;
        // Reading into a local record means a failure halfway leaves _forcePop empty, not partly
        // filled. The error text is held until the update throws it.
        record_json::AtPath("force_pop", [&] { record_json::ReadChecked(*member, record); });
        _forcePop = std::move(record);
    } catch (const std::exception& e) {
        _readError = e.what();
    }
}

std::shared_ptr<AbstractCommand> PushForcePopCommand::GetPushForcePopCommand(const std::shared_ptr<::Data>& data,
                                                                             const Json& jObject) {
    // Without data the command gets time 0.
    return std::make_shared<PushForcePopCommand>(data ? data->UpdateTime : 0, data, jObject);
}

void PushForcePopCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    // Checked before the user lookup, so an unreadable push throws even when there is no player.
    if (!_forcePop) throw record_json::JsonReadError("push_force_pop: " + _readError);
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    const ::ForcePop& record = *_forcePop;

    std::shared_ptr<::YieldResult> result;
    // Rewards are taken only from the part that matches the record's type; for other types result
    // stays null and nothing is granted.
    if (record.Type == ForcePopEnum::Titan && record.Titan) result = record.Titan->YieldResult;
    if (record.Type == ForcePopEnum::AllianceWar && record.AllianceWar) result = record.AllianceWar->YieldResult;
    // The discounts are set on the player first, then the remaining items are gained.
    if (result) TakeDiscounts(*user, *result).Gain(user.get(), ChannelType::Free, nullptr, 0);

    if (record.Heroes)
        for (const auto& [instanceId, baseId] : *record.Heroes) {
            // The map's key is the instance id and its value the base id: the object is built from
            // the base id, then given its instance id before the user receives it. Troops below
            // follow the same order.
            auto hero = std::make_shared<HeroData>(baseId);
            hero->Id = instanceId;
            user->AddHero(hero);
        }
    if (record.Troops)
        for (const auto& [instanceId, baseId] : *record.Troops) {
            auto troop = std::make_shared<TroopData>(baseId, user.get());
            troop->Id = instanceId;
            user->AddTroop(troop);
        }
    user->SetForcePop(record);
    // The change information gets its own copy of the record, separate from the argument passed to
    // SetForcePop.
    changeInfo.Set(std::make_shared<::ForcePop>(record));
}

DeleteForcePopCommand::DeleteForcePopCommand(int64_t time, std::shared_ptr<::Data> data, std::string id)
    : AbstractUserCommand(time, std::move(data)), _id(std::move(id)) {}

Json DeleteForcePopCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["id"] = _id;
    // The request is a two-element array, the wire name and then the parameters. The id goes out
    // as the text it was given, even if it does not parse as a number.
    return Json::array({std::string(WireName), std::move(parameters)});
}

void DeleteForcePopCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    // An id that is not a number names no record; the request still goes out.
    const std::optional<int32_t> type = base::TryParseInt32(_id);
    // The id "3" erases the entry under key 3; erasing a key that is not held does nothing.
    if (!user || !type || !user->ForcePopDic) return;
    user->ForcePopDic->erase(*type);
}

LuckyLootForceCommand::LuckyLootForceCommand(int64_t time, std::shared_ptr<::Data> data, std::string itemId)
    : AbstractUserCommand(time, std::move(data)), _itemId(std::move(itemId)) {}

void LuckyLootForceCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (user->ItemDictionary) {
        auto it = user->ItemDictionary->find(_itemId);
        if (it != user->ItemDictionary->end() && it->second) it->second->gainLuckyItem = false;
    }
    user->NeedSearchItemDic = false;
}

void RegisterForcePopCommands() {
    // The push has its own row because its builder takes the raw JSON parameters. The builder
    // ignores the time it is handed, since GetPushForcePopCommand takes the time from the data.
    CommandRow push{std::string(PushForcePopCommand::WireName),
                    CommandFamily::Player,
                    false,
                    true,
                    true,
                    [](int64_t, std::shared_ptr<Data> data, const Json& parameters) {
                        return PushForcePopCommand::GetPushForcePopCommand(data, parameters);
                    }};
    push.Clock = true;
    CommandCatalogue::Add(std::move(push));
    CommandCatalogue::AddIssued<DeleteForcePopCommand, std::string>(DeleteForcePopCommand::WireName, false);
    CommandCatalogue::AddIssued<LuckyLootForceCommand, std::string>(LuckyLootForceCommand::WireName, true);
}
