/*
 * Works out what a shortage pop-up shows: the gems the player holds, the gem price of the missing
 * amount and the chests that could cover it. A chest is listed only while the player holds at
 * least one.
 */
#include "features/buildings/screens/NotEnoughResourcesModelView.h"

#include <algorithm>
#include <limits>

#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"

void NotEnoughResourcesModelView::UpdateInternalData() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    OwnGemCount = user ? user->GetGem() : 0;
    const ::GdsSetting* setting = GdsManager::GdsSetting();
    // The price the purchase will charge; one past 32 bits, which the purchase refuses, shows as the most.
    NeedGemCount = static_cast<int32_t>(std::min<int64_t>(ExchangeResourceWithGemCommand::GemPrice(NeedValue),
                                                           std::numeric_limits<int32_t>::max()));
    // Cleared ahead of the early returns, so a missing user or settings, or a resource other than
    // food and iron, leaves an empty list and no ids from an earlier shortfall.
    ItemIdList.clear();
    if (!user || !setting || !setting->Player) return;
    const auto* chests = ResourceEnum == PlayerResourceEnum::Food   ? &setting->Player->QuickUseFoodItems
                         : ResourceEnum == PlayerResourceEnum::Iron ? &setting->Player->QuickUseIronItems
                                                                    : nullptr;
    if (!chests) return;
    for (const std::string& id : *chests)
        if (const ItemData* item = user->GetItemByItemId(id); item && item->itemNum > 0) ItemIdList.push_back(id);
}

// With the resource back at None, DataReady is false until a new shortfall is set.
void NotEnoughResourcesModelView::Deactivate() {
    ModelViewBase::Deactivate();
    ResourceEnum = PlayerResourceEnum::None;
}
