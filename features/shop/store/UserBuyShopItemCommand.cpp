/*
 * Carries a purchase of Num units of one offer from its price check to the granted goods. The
 * constructor fixes the offer and the unit price once; GetResultCode tests that price and
 * ServerClientCommonUpdateData pays it, so check and payment agree even if the special price moves
 * in between. Both methods apply Num themselves, which is why _cost must stay the price of one
 * unit.
 */
#include "features/shop/store/UserBuyShopItemCommand.h"

#include <utility>

#include "gamedata/records/shop/GdsShopItem.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/OutputData.h"
#include "player/UserData.h"

namespace {

using Json = nlohmann::ordered_json;

}  // namespace

UserBuyShopItemCommand::UserBuyShopItemCommand(int64_t time, std::shared_ptr<::Data> data, std::string id, int32_t num)
    : AbstractUserCommand(time, std::move(data)), Id(std::move(id)), Num(num) {
    // Held as a plain pointer, so the table's record must outlive the command. It is null for an
    // unknown id, which the check and the update both test first.
    _item = OptionalRecord(GdsManager::IdShopItemDictionary, Id);
    if (!_item) return;
    _cost = _item->InputData;
    const std::shared_ptr<::UserData> user = UserData();
    if (_cost && user && user->IsSpecialProp(Id) && !_cost->Items.empty() && _cost->Items.front()) {
        // The special price replaces the table's amount of the first item, on a copy.
        auto cost = std::make_shared<Cost>();
        // InputData is shared with the table, so writing the price into it would change the offer
        // for every later reader. Null entries keep their places.
        for (const auto& item : _cost->Items) cost->Items.push_back(item ? item->Copy() : nullptr);
        cost->Items.front()->RequireValue = user->GetSpecialPropPrice(Id);
        cost->RefreshData();
        _cost = std::move(cost);
    }
}

nlohmann::ordered_json UserBuyShopItemCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["shop_item_id"] = Id;
    parameters["num"] = Num;
    return Json::array({std::string(WireName), std::move(parameters)});
}

int32_t UserBuyShopItemCommand::GetResultCode() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!_item || !user) return UnknownItem;
    if (user->IsSpecialProp(Id) && !user->CanBuySpecialProp(Id)) return SpecialPriceSoldOut;
    if (_cost)
        if (const int32_t code = _cost->Multiply(Num)->Check(user.get(), nullptr)) return code;
    // Reached only when the price can be paid; an offer without goods needs no room and passes
    // with 0.
    return _item->OutputData ? GetAddResponseEnum(user.get(), *_item->OutputData, Num) : 0;
}

void UserBuyShopItemCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!_item || !user) return;
    if (_cost) ResAndItemCost(user.get(), *_cost, Num);
    const std::shared_ptr<Yield> goods =
        _item->OutputData && _item->OutputData->MYield ? _item->OutputData->MYield->Multiply(Num) : nullptr;
    auto shown = std::make_shared<YieldResult>();
    if (goods) {
        Yield::ItemList items;
        for (const auto& item : goods->Items) {
            if (!item) continue;
            if (const auto* share = dynamic_cast<const YieldItemAttrPercentage*>(item.get())) {
                // A share of a gap is shown as the amount it adds now, after the price was paid.
                const std::string attr = share->CheckAttrName.value_or("");
                // Must be measured before Gain: a fifth of a gap of 50 is 10, but once that is
                // granted the gap is 40 and the same share would read 8.
                items.push_back(YieldItem::Create(
                    Json::array({0, 0, Json::array({"u", Json::array({"p-" + attr, share->GetValue(user.get())})})})));
            } else {
                items.push_back(item);
            }
        }
        shown->Items = Yield::GetYieldMerge(items);
        goods->Gain(user.get(), ChannelType::Android, nullptr, Time);
    }
    user->BuySpecialProp(Id);
    changeInfo.Set(shown);
}
