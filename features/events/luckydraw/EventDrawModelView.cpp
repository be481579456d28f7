/*
 * Prepares what a lucky draw's screen shows from the stored draw state, the design rows and the
 * player's items, resources and charges. SetData chooses the draw and asks for a refresh;
 * UpdateInternalData then fills prices, jackpot, refresh options, schedule and accrue reward in
 * that order. Later steps read members set by earlier ones, so the order matters. Missing data
 * ends the update early, and members not yet reached keep their previous values. While active, the
 * model also announces a data change when a claim of the accrue reward is answered.
 */
#include "features/events/luckydraw/EventDrawModelView.h"

#include <algorithm>

#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "gamedata/records/events/GdsJackPot.h"
#include "gamedata/records/shop/GdsAccrueReward.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace event_draw_view {

// An id without an item row gives an empty path, so callers need no null check.
std::string ItemIcon(std::string_view itemId) {
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    return item ? item->IconPath : std::string();
}

// Compares the discounted amount of every listed item with the player's stock; one shortage is
// enough for false. A cost without an item list asks for nothing here and counts as payable.
bool ItemsPayable(const UserData& user, const Cost& cost, float factor) {
    if (!cost.CostItemList) return true;
    for (const ItemNumberGroup& entry : *cost.CostItemList)
        if (LuckyDraw::DiscountedAmount(entry.ItemNumber, factor) > user.GetItemCountByItemId(entry.ItemId))
            return false;
    return true;
}

// Null stands for both a missing and an empty list. The pointer leads into the cost itself and is
// valid only as long as that cost is.
const ItemNumberGroup* FirstItem(const Cost& cost) {
    return cost.CostItemList && !cost.CostItemList->empty() ? &cost.CostItemList->front() : nullptr;
}

const ResourceNumberGroup* FirstResource(const Cost& cost) {
    return cost.CostResourceList && !cost.CostResourceList->empty() ? &cost.CostResourceList->front() : nullptr;
}

// The members of one price: single or ten-draw.
struct PriceMembers {
    // The members are references, so ReadPrice writes straight into the model's single or ten-draw
    // fields. They are filled by position in a braced list, so their order here must match both
    // calls in UpdatePrices.
    int32_t& normalPrice;
    std::string& icon;
    std::string& itemId;
    PlayerResourceEnum& resource;
    // What is still missing after the discount: an amount of 90 with 50 in stock gives 40, with
    // 200 in stock -110. Zero or less means the player can pay.
    int32_t& need;
    // Is only ever set to false here, so it must be true before the price is read;
    // UpdateInternalData takes care of that.
    bool& itemEnough;
};

// Fills the members from the alternative at index of the tier's list. An item price before the last
// alternative is tested for payment when testFirst is set, the last one without a resource when testLast is.
void ReadPrice(const UserData& user, const GdsEventDraw::CostList& alternatives, int32_t index, float factor,
               bool testFirst, bool testLast, PriceMembers out) {
    // Relies on the caller having checked that index is in range and the entry is not null.
    const Cost& cost = *alternatives[static_cast<size_t>(index)];
    const bool last = index >= static_cast<int32_t>(alternatives.size()) - 1;
    const ResourceNumberGroup* resource = FirstResource(cost);
    // A resource price is taken from the last alternative alone, and there it goes before items:
    // the function returns without touching icon, item id or itemEnough.
    if (last && resource) {
        out.normalPrice = resource->ResourceNumber;
        out.resource = resource->ResourceType;
        const int64_t stock = user.GetResourceCountByResourceType(resource->ResourceType);
        // The difference is formed in 64 bits and clamped, because a very large stock would not
        // fit the 32-bit member.
        out.need = static_cast<int32_t>(std::clamp<int64_t>(
            LuckyDraw::DiscountedAmount(resource->ResourceNumber, factor) - stock, INT32_MIN, INT32_MAX));
        return;
    }
    if (const ItemNumberGroup* item = FirstItem(cost)) {
        out.normalPrice = item->ItemNumber;
        out.icon = ItemIcon(item->ItemId);
        out.itemId = item->ItemId;
    }
    // The single draw passes false and true, the ten-draw true and false. With two alternatives, a
    // single price at index 0 therefore leaves itemEnough alone whatever the stock, while a
    // ten-draw price at index 0 is tested.
    if ((last ? testLast : testFirst) && !ItemsPayable(user, cost, factor)) out.itemEnough = false;
}

}  // namespace event_draw_view

// The command handler captures this object, so it must be removed before the object is gone.
EventDrawModelView::~EventDrawModelView() { Unsubscribe(); }

void EventDrawModelView::SetData(std::string drawId) {
    drawId_ = std::move(drawId);
    Refresh();
}

int64_t EventDrawModelView::Time() { return UserDataUpdateManager::Time; }

// Sets a lower bound for the next regular refresh, counted from now with the interval read at the
// last update. It takes effect in NextRefreshTime at the next UpdateInternalData.
void EventDrawModelView::RefreshRegular() { earliestRegularRefresh_ = Time() + RefreshRegularClock; }

void EventDrawModelView::LogOnce(const std::string& text) {
    // insert reports true only for a new text. Updates run again and again on the same data, so
    // without this one bad row would repeat its warning at each of them.
    if (logged_.insert(text).second) engine::Log::Warning("EventDrawModelView: " + text);
}

void EventDrawModelView::Activate() {
    UserDataModelView::Activate();
    // There is room for one token, so an earlier handler is removed first; activating twice would
    // otherwise leave one that can no longer be removed.
    Unsubscribe();
    successToken_ = AbstractCommand::ExecuteSuccessEvent.Add(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Handlers are told about other stages of a command too; the reward's state is of
            // interest only once the response is there.
            if (kind != AbstractCommand::CommandExecuteEnum::Response) return;
            const std::string name = command.Name().value_or("");
            if (name == ScheduledTaskGetAccrueRewardCommand::WireName || name == "claim_accrue_reward")
                InvokeDataChangeEvent();
        });
    // Comes after the handler is registered, so the answer to this command already finds it.
    // Without a player nothing is requested.
    if (std::shared_ptr<::UserData> user = UserData())
        std::make_shared<ScheduledTaskGetAccrueRewardCommand>(Time(), user)->Execute();
}

void EventDrawModelView::Deactivate() {
    // Empties the whole shared collection, not just the entry of this draw.
    CommonData::EventDrawData.clear();
    UserDataModelView::Deactivate();
    Unsubscribe();
}

void EventDrawModelView::Unsubscribe() {
    // Token 0 means not subscribed, which lets Activate, Deactivate and the destructor call this
    // in any order and repeatedly.
    if (successToken_ != 0) AbstractCommand::ExecuteSuccessEvent.Remove(successToken_);
    successToken_ = 0;
}

void EventDrawModelView::UpdateInternalData() {
    // These three are reset ahead of the first return, so they hold defaults even without a stored
    // state. The two item flags must start as true because reading a price can only lower them.
    SystemRefreshRegular = false;
    OneItemEnough = true;
    TenItemEnough = true;
    std::shared_ptr<EventDraw> state = drawId_.empty() ? nullptr : LuckyDraw::StoredState(drawId_);
    if (!state) return;
    IsHaveTenCost = false;
    PlayerResourceEnumOne = PlayerResourceEnum::None;
    PlayerResourceEnumTen = PlayerResourceEnum::None;
    // A state that names no jackpot ends the update here, with the ten-draw price and both
    // resource kinds already reset but the jackpot items still those of the last update.
    if (state->BotId.empty()) return;
    JackPotItem.clear();
    UserDataModelView::UpdateInternalData();

    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, drawId_);
    std::shared_ptr<::UserData> user = UserData();
    if (!design || !user) {
        if (!design) LogOnce("the draw \"" + drawId_ + "\" has no design row");
        return;
    }
    // Must stay behind the check above, since UpdatePrices dereferences the player without testing
    // it.
    UpdatePrices(*design);

    PotId = state->BotId;
    jackPot_ = OptionalRecord(GdsManager::IdJackPotDictionary, state->BotId);
    // Cleared before the lookup so that an unknown jackpot does not leave the key cells of the
    // previous one; JackPotItem was emptied further up for the same reason.
    KeyItemIndex.clear();
    if (jackPot_) {
        JackPotItem = jackPot_->JackpotItem;
        KeyItemIndex = jackPot_->KeyItemIndex;
    } else {
        LogOnce("the draw \"" + drawId_ + "\" names no jackpot \"" + state->BotId + "\"");
    }
    TicketId = design->UseItemId;
    SystemRefreshRegular = design->SystemRefreshRegular;
    SystemRefreshNow = design->SystemRefreshNow;
    RefreshRegularClock = design->RefreshRegularClock;
    ManualRefreshOnOff = design->ManualRefreshOnOff;
    ManualRefreshOpen = design->ManualRefresh;
    ManualRefreshTimes = design->ManualRefreshTimes;
    ManualRefreshCondition = design->ManualRefreshCondition;

    // Needs the jackpot's cells and the refresh settings copied just above; called earlier, it
    // would judge by those of the previous update.
    ManualRefresh();
    // The later time wins. With an interval of 3600 and a last refresh at 100000 the state gives
    // 103600, but a RefreshRegular call at 101000 moves it to 104600. Without regular refreshes
    // the member is left alone.
    if (SystemRefreshRegular)
        NextRefreshTime = std::max(earliestRegularRefresh_, state->LastRefreshTime + RefreshRegularClock);
    ManualRefreshByGemEnough = ManualRefresh(drawId_, false);
    ManualRefreshByItemEnough = ManualRefresh(drawId_, true);

    if (design->EventTimeSchedule && !design->EventTimeSchedule->empty()) {
        // The list was checked for being non-empty first, because even the starting index 0 needs
        // an entry to read.
        int32_t index = 0;
        GdsEventDraw::InTimeLimits(Time(), index, *design->EventTimeSchedule);
        EventTimeSchedule = (*design->EventTimeSchedule)[static_cast<size_t>(index)];
    }
    DrawOff = design->DrawOff;
    // Compares counts, not cells: with 9 jackpot items, 8 gained cells give false and 9 give true.
    HaveGetAll = state->GainItems.size() >= JackPotItem.size();
    InfoTitleKey = design->InfoTitleKey;
    InfoDescKey = design->InfoDescKey;

    UpdateAccrue();
}

// Prices are nested: the tier picks a list of alternatives, and the cost index picks one
// alternative within it. Both come from the player's data, so both are checked against the design
// before use.
void EventDrawModelView::UpdatePrices(const GdsEventDraw& design) {
    const ::UserData& user = *UserData();
    // A tier outside the design lists, or a tier without alternatives, is a price the draw does not have.
    const auto valid = [&](const std::vector<GdsEventDraw::CostList>& tiers, int32_t tier, const char* kind) {
        // The range tests stand before the access, so a negative or too large tier never reaches
        // the vector.
        if (tier >= 0 && tier < static_cast<int32_t>(tiers.size()) && !tiers[static_cast<size_t>(tier)].empty())
            return true;
        LogOnce("the draw \"" + drawId_ + "\" has no " + kind + " price at tier " + std::to_string(tier));
        return false;
    };
    oneTier_ = user.GetCostTimesIndex(LuckyDraw::Single, drawId_);
    tenTier_ = user.GetCostTimesIndex(LuckyDraw::Ten, drawId_);
    OneTimesDiscount = user.GetDiscount(LuckyDraw::Single, drawId_);
    TenTimesDiscount = user.GetDiscount(LuckyDraw::Ten, drawId_);
    const bool single = valid(design.PurchasePrice, oneTier_, "single");
    if (single) OneCostIndex = user.GetCostIndex(LuckyDraw::Single, drawId_, oneTier_);
    // A draw without ten-draw prices is a regular case and passes unlogged thanks to the first
    // test; a tier the list does not cover is logged. Both end with -1, the mark for no ten-draw.
    if (design.PurchaseTenPrice.empty() || !valid(design.PurchaseTenPrice, tenTier_, "ten-draw"))
        TenCostIndex = -1;
    else
        TenCostIndex = user.GetCostIndex(LuckyDraw::Ten, drawId_, tenTier_);
    IsHaveTenCost = TenCostIndex != -1;
    ItemUnique = design.ItemUnique;
    RefreshItem = design.RefreshItem;
    if (!RefreshItem.empty()) RefreshItemCount = user.GetItemCountByItemId(RefreshItem);

    // An alternative can be a null pointer even at a valid index, and ReadPrice would dereference
    // it.
    const auto usable = [](const GdsEventDraw::CostList& alternatives, int32_t index) {
        return index >= 0 && index < static_cast<int32_t>(alternatives.size()) &&
               alternatives[static_cast<size_t>(index)];
    };
    if (single && usable(design.PurchasePrice[static_cast<size_t>(oneTier_)], OneCostIndex))
        event_draw_view::ReadPrice(
            user, design.PurchasePrice[static_cast<size_t>(oneTier_)], OneCostIndex, OneTimesDiscount, false, true,
            {OneNormalPrice, OneCostIcon, OneItemId, PlayerResourceEnumOne, OneNeed, OneItemEnough});
    // IsHaveTenCost also vouches for tenTier_: it is true only after the tier passed the check
    // above, so indexing with it here is in range.
    if (IsHaveTenCost && usable(design.PurchaseTenPrice[static_cast<size_t>(tenTier_)], TenCostIndex))
        event_draw_view::ReadPrice(
            user, design.PurchaseTenPrice[static_cast<size_t>(tenTier_)], TenCostIndex, TenTimesDiscount, true, false,
            {TenNormalPrice, TenCostIcon, TenItemId, PlayerResourceEnumTen, TenNeed, TenItemEnough});
}

void EventDrawModelView::ManualRefresh() {
    std::shared_ptr<EventDraw> state = LuckyDraw::StoredState(drawId_);
    if (!state) return;
    // With the switch off, the number of refreshes decides: of 3 allowed, 2 used still permits
    // one, 3 used gives NotTimes. With it on, the count is not looked at and the gained cells
    // decide.
    if (!ManualRefreshOnOff) {
        CanManualRefresh = state->SelfRefreshTimes < ManualRefreshTimes;
        RefreshTimesEnum = CanManualRefresh ? RefreshTimes::CanRefresh : RefreshTimes::NotTimes;
        return;
    }
    if (ManualRefreshCondition == RefreshConditionType::KeyGoodsGet) {
        // KeyItemIndex holds cell numbers, the same numbering GainItems uses. An empty list
        // fulfils the condition at once, as all_of is true for an empty range.
        CanManualRefresh = std::all_of(KeyItemIndex.begin(), KeyItemIndex.end(),
                                       [&](int32_t cell) { return state->GainItems.contains(cell); });
        RefreshTimesEnum = CanManualRefresh ? RefreshTimes::CanRefresh : RefreshTimes::NotGetKey;
    } else if (ManualRefreshCondition == RefreshConditionType::AllHaveGet) {
        CanManualRefresh = true;
        RefreshTimesEnum = RefreshTimes::CanRefresh;
        // Cells are numbered from 0 in jackpot order. The result starts as allowed and the first
        // cell not yet gained withdraws it, so the rest need no look.
        for (int32_t cell = 0; cell < static_cast<int32_t>(JackPotItem.size()); ++cell) {
            if (state->GainItems.contains(cell)) continue;
            CanManualRefresh = false;
            RefreshTimesEnum = RefreshTimes::NotGetAll;
            break;
        }
    }
}

// Tells whether the player can pay for a manual refresh, by item or by resources. The resource
// path also writes the icon and amount to show, so it is more than a query.
bool EventDrawModelView::ManualRefresh(const std::string& drawId, bool useItem) {
    const GdsEventDraw* design = OptionalRecord(GdsManager::IdEventDrawDictionary, drawId);
    std::shared_ptr<::UserData> user = UserData();
    if (!design || !user) return false;
    if (useItem) return !design->RefreshItem.empty() && user->GetItemCountByItemId(design->RefreshItem) >= 1;
    std::shared_ptr<EventDraw> state = LuckyDraw::StoredState(drawId);
    if (!design->DailyRefreshPrices || design->DailyRefreshPrices->empty() || !state) return false;
    const auto& prices = *design->DailyRefreshPrices;
    // Refreshes already paid for choose the price, and beyond the list the last one stays. With
    // prices 10, 20 and 50, a count of 0 costs 10, 2 costs 50 and 7 still 50; a negative count is
    // taken as 0.
    const int32_t done = std::max(state->UseGemSelfRefreshTimes, 0);
    const std::shared_ptr<Cost>& price =
        prices[static_cast<size_t>(std::min(done, static_cast<int32_t>(prices.size()) - 1))];
    if (!price) return false;
    // Written before the stock is tested, so the price is shown even to a player who cannot afford
    // it. Just the first resource is shown, while the loop below requires all of them.
    if (const ResourceNumberGroup* first = event_draw_view::FirstResource(*price)) {
        ManualRefreshIcon = first->ResourceType;
        ManualRefreshUse = first->ResourceNumber;
    }
    if (!price->CostResourceList) return true;
    for (const ResourceNumberGroup& entry : *price->CostResourceList)
        if (user->GetResourceCountByResourceType(entry.ResourceType) < entry.ResourceNumber) return false;
    return true;
}

void EventDrawModelView::UpdateAccrue() {
    std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->AccrueCharges || user->AccrueCharges->empty()) return;
    const AccrueCharge* charge = nullptr;
    const GdsAccrueReward* reward = nullptr;
    // Finds the charge through its reward row, which names the draw it belongs to; the first match
    // is taken. The pointer kept leads into the player's map, which the local shared pointer keeps
    // alive.
    for (const auto& [id, record] : *user->AccrueCharges) {
        const GdsAccrueReward* row = OptionalRecord(GdsManager::IdAccrueRewardDictionary, id);
        if (row && row->EventDrawId && *row->EventDrawId == drawId_) {
            charge = &record;
            reward = row;
            break;
        }
    }
    if (!charge) {
        IsAccrueActive = false;
        return;
    }
    AccrueTaskId = charge->Id;
    int32_t index = 0;
    int32_t threshold = 0;
    if (reward->GemPointCountList && !reward->GemPointCountList->empty()) {
        const std::vector<int32_t>& steps = *reward->GemPointCountList;
        // Finds the first step not below the current points, or the last one. With steps 100, 300
        // and 600, 150 points give index 1 and threshold 300, exactly 300 stays there, and 900
        // stops at 600.
        while (steps[static_cast<size_t>(index)] < charge->Current && index + 1 < static_cast<int32_t>(steps.size()))
            ++index;
        threshold = steps[static_cast<size_t>(index)];
    }
    AccrueMaxGemPoint = threshold;
    AccrueIndex = index;
    // The list of products may be shorter than the list of steps, so the index found above is
    // checked against it separately.
    const std::string sku = reward->SkuList && index < static_cast<int32_t>(reward->SkuList->size())
                                ? (*reward->SkuList)[static_cast<size_t>(index)]
                                : std::string();
    // Without a charge manager a default detail stands in, so the price and title below can still
    // be filled.
    const SkuDetail detail = ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(sku) : SkuDetail();
    AccrueMaxChargeMoney = detail.GetPriceWithoutCurrency();
    AccrueTitleText = I18N::GetString("ui_accrue_reward_title", {detail.GetPriceStr()});
    AccrueCurrentGemPoint = charge->Current;
    AccrueLeftTime = charge->NextRefreshTime;
    // Still active in the very second of the refresh time, inactive from the next one on.
    IsAccrueActive = charge->NextRefreshTime >= Time();
    CanCollectReward = false;
    IsAccrueRewardCollected = true;
    if (charge->TaskStatusDict)
        for (const auto& [step, status] : *charge->TaskStatusDict) {
            // One accepted step is enough to allow collecting, but a single step in another state
            // than collected denies that everything is collected. One collected and one accepted
            // step thus give true for the first and false for the second.
            if (status == ScheduledTaskStatus::Accepted) CanCollectReward = true;
            if (status != ScheduledTaskStatus::Collected) IsAccrueRewardCollected = false;
        }
}
