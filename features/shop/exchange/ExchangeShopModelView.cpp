/*
 * Works out what an exchange shop page shows, from the shop's design record and the player's data.
 * UpdateInternalData fills the public fields for the current id, and NextChangeTime turns the
 * window and cycle found there into one moment, which the page uses for its countdown and for the
 * time it stores.
 */
#include "features/shop/exchange/ExchangeShopModelView.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

std::optional<int64_t> ExchangeShop::NextChangeTime(bool timeLimited, int32_t refreshDuration, int64_t start,
                                                    int64_t end, int64_t now) {
    if (timeLimited || refreshDuration < 1) {
        // A time-limited shop gives its end even before its start; the others must have started.
        if (now < end && (timeLimited || start < now)) return end;
        return std::nullopt;
    }
    if (!(start < now && now < end)) return std::nullopt;
    // With start 1000, a cycle of 300 and now 1750, 150 seconds of the cycle have passed, so the
    // result is 1900. Exactly at 1900 it is 2200, never now itself.
    return now + refreshDuration - (now - start) % refreshDuration;
}

void ExchangeShopModelView::SetId(std::string id) { SetValue(_id, std::move(id), true); }

std::optional<int32_t> ExchangeShopModelView::RefreshesLeft() const {
    if (ManualRefreshTimes < 1) return std::nullopt;
    // Stays at 0 if more refreshes are recorded than allowed. A shop without a limit gives none
    // instead, which the page shows as an empty text.
    return std::max(0, ManualRefreshTimes - _refreshTimes);
}

std::optional<int64_t> ExchangeShopModelView::NextChangeTime(int64_t now) const {
    return ExchangeShop::NextChangeTime(IsLimit, RefreshDuration, StartTime, EndTime, now);
}

void ExchangeShopModelView::UpdateInternalData() {
    UseItemIconNumList.clear();
    const GdsExchangeShop* shop = OptionalRecord(GdsManager::IdExchangeShopItemDictionary, _id);
    if (!shop) return;
    const int64_t now = UserDataUpdateManager::Time;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ExchangeShopDisplayName = I18N::GetString(shop->DisplayName);
    IsLimit = shop->IsTimeLimited;

    int32_t window = 0;
    const auto* windows = shop->ExchangeTimeLimits ? &shop->ExchangeTimeLimits->TimeLimits : nullptr;
    if (shop->ExchangeTimeLimits) shop->ExchangeTimeLimits->InTimeLimits(now, window);
    // A shop without limits, or an index outside the list, gives a start of 0 and, when no event
    // sets it, an end of 0.
    const bool hasWindow = windows && window >= 0 && static_cast<size_t>(window) < windows->size();
    StartTime = hasWindow ? (*windows)[static_cast<size_t>(window)].first : 0;
    if (!shop->ShowInEvent || shop->ScheduledTask.empty()) {
        EndTime = hasWindow ? (*windows)[static_cast<size_t>(window)].second : 0;
    } else if (user && user->ScheduledTask && user->ScheduledTask->contains(shop->ScheduledTask)) {
        // The event's end: the seconds it has left, 0 once it is over.
        EndTime = base::WrapAdd(now, static_cast<int64_t>(user->GetScheduledTaskEndTime(now, shop->ScheduledTask)));
    }

    for (const std::string& item : shop->ShopItemId)
        UseItemIconNumList.emplace_back(item, user ? user->GetItemCountByItemId(item) : 0);

    ExchangeShopItemPath = shop->ShopItemPath;
    RefreshDuration = shop->RefreshDuration;
    ScheduleTaskId = shop->ScheduledTask;
    ManualRefresh = shop->ManualRefresh;
    ManualRefreshTimes = shop->ManualRefreshTimes;
    ShowRefreshTime = shop->ShowRefreshTime;
    ShowAdInfo = shop->ShowAdInfo;
    DescInfo = shop->ShopInfo;
}
