/*
 * Joins static chest records with the player's claim states and purchase counts to build the chest
 * list, its rows and the paid offer. The list view model decides which rows exist and passes on
 * only tower id, index, stages and type. Each row then looks up its chest again and works out its
 * own status, so list and row must read the same sources. The lookups return null for anything
 * missing, and callers stop early on it. Offer windows are compared with server time.
 */
#include "features/eventtower/EventTowerChestModelViews.h"

#include <utility>

#include "features/eventtower/EventTowerQueryCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/records/towers/GdsEventTower.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "player/records/OfferRecords.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

std::string Language() { return std::to_string(I18NLoadingItem::SystemLanguage()); }

// The pointer is borrowed from the player's dictionary, so callers read it at once and do not keep
// it.
const EventTowerData* HeldTower(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->EventTowerDataDict) return nullptr;
    return user->EventTowerDataDict->get(id);
}

const AchievementPackage* HeldPackage(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->AchievementPackages) return nullptr;
    return user->AchievementPackages->get(id);
}

// The player's claim state of the chest; Unaccepted without the tower or an entry.
ScheduledTaskStatus BoxStatus(const std::string& towerId, int32_t index) {
    const EventTowerData* tower = HeldTower(towerId);
    if (!tower || !tower->BoxStatus) return ScheduledTaskStatus::Unaccepted;
    // Claim states are keyed by the chest's list position as decimal text: the third chest has
    // index 2 and key "2".
    const ScheduledTaskStatus* status = tower->BoxStatus->get(std::to_string(index));
    return status ? *status : ScheduledTaskStatus::Unaccepted;
}

// Purchases left of the store item in the held package; null without an entry for it.
const int32_t* RemainPurchases(const AchievementPackage& held, const std::string& sku) {
    return held.SkuRemainPurchaseTimes ? held.SkuRemainPurchaseTimes->get(sku) : nullptr;
}

}  // namespace

namespace event_tower_chests {

const EventFloorChest* Chest(const std::string& eventTowerId, int32_t index) {
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, eventTowerId);
    if (!tower || !tower->ProgressChest || index < 0) return nullptr;
    const auto& chests = tower->ProgressChest->EventFloorChests;
    return static_cast<size_t>(index) < chests.size() ? chests[static_cast<size_t>(index)].get() : nullptr;
}

std::shared_ptr<Yield> ShownRewards(const GdsSku& sku) {
    // Items are gathered into a new object, so the record's own sets stay unchanged. With sets A,
    // B and C the result holds A's items, then B's. Null sets are skipped. The bound is written i
    // + 1 < size because size() - 1 would wrap around for an empty output.
    auto shown = std::make_shared<Yield>();
    // The last set is the store item's extra; an output of at most one set shows nothing.
    for (size_t i = 0; i + 1 < sku.Output.size(); ++i)
        if (const std::shared_ptr<Yield>& set = sku.Output[i])
            shown->Items.insert(shown->Items.end(), set->Items.begin(), set->Items.end());
    return shown;
}

const GdsAchievementPackage* Package(const std::string& id) {
    if (id.empty()) return nullptr;
    const auto* found = GdsManager::IdAchievementPackageDictionary.get(id);
    return found ? found->get() : nullptr;
}

const GdsSku* Sku(const std::string& id) {
    // Callers turn a store item id that is absent from a package into an empty string, which ends
    // here as null.
    if (id.empty()) return nullptr;
    const auto* found = GdsManager::IdSkuDictionary.get(id);
    return found ? found->get() : nullptr;
}

}  // namespace event_tower_chests

using namespace event_tower_chests;

// ---- Chest list ----------------------------------------------------------------------------------------------

void EventTowerChestPopupModelView::SetEventTowerId(const std::string& id) { SetValue(EventTowerId, id, true); }

void EventTowerChestPopupModelView::UpdateInternalData() {
    DataList.clear();
    const GdsEventTower* tower = OptionalRecord(GdsManager::IdEventTowerDictionary, EventTowerId);
    if (!tower || !tower->ProgressChest) return;
    // Read once, so all chests in one rebuild are judged at the same moment.
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    const auto& chests = tower->ProgressChest->EventFloorChests;
    for (size_t i = 0; i < chests.size(); ++i) {
        const EventFloorChest* chest = chests[i].get();
        const int32_t index = static_cast<int32_t>(i);
        const int32_t stages = chest ? chest->StagesCleared : 0;
        // The free row is added even for a null chest, with 0 stages, so each list position keeps
        // its row.
        DataList.push_back({EventTowerId, index, stages, EventTowerChestType::Free});
        if (!chest || chest->PayChest.empty()) continue;
        const GdsAchievementPackage* package = Package(chest->PayChest);
        // The paid companion appears only after the free chest at the same index has been claimed.
        if (!package || BoxStatus(EventTowerId, index) != ScheduledTaskStatus::Collected) continue;
        const AchievementPackage* held = HeldPackage(chest->PayChest);
        const std::string sku = package->Sku.value_or("");
        // Only the presence of a purchase entry counts here, not its value. A count of 0 still
        // gets a row, which UpdatePay then shows as bought out.
        if (!held || !RemainPurchases(*held, sku)) continue;
        // The window includes its start and excludes its end: with 100 and 200, the row shows at
        // 100 and 199 but not at 200.
        if (now < held->StartTime || now >= held->EndTime || !Sku(sku)) continue;
        // Pushed straight after its free row. With two chests and only the first on paid offer,
        // the order is free 0, pay 0, free 1.
        DataList.push_back({EventTowerId, index, stages, EventTowerChestType::Pay});
    }
}

// ---- Chest row -------------------------------------------------------------------------------------------------

void EventTowerChestItemModelView::SetData(const ::EventTowerChestItemData& data) {
    EventTowerChestItemData = std::make_shared<::EventTowerChestItemData>(data);
    InvokeDataChangeEvent();
}

void EventTowerChestItemModelView::Activate() {
    // Any claim reply refreshes the row, whichever tower or chest it was for. Other commands and
    // other execution kinds are ignored, and a command without a name never matches.
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            if (kind == AbstractCommand::CommandExecuteEnum::Response &&
                command.Name() == std::string(ClaimEventTowerRewardCommand::WireName))
                InvokeDataChangeEvent();
        });
    charge_ = ViewRespondListener::PlatformChargeSuccessEvent.Subscribe([this] { InvokeDataChangeEvent(); });
    ModelViewBase::Activate();
}

// Both handlers capture this, so their subscriptions are dropped as soon as the row is no longer
// active.
void EventTowerChestItemModelView::Deactivate() {
    success_.Reset();
    charge_.Reset();
    ModelViewBase::Deactivate();
}

void EventTowerChestItemModelView::UpdateInternalData() {
    if (!EventTowerChestItemData) return;
    const ::EventTowerChestItemData& data = *EventTowerChestItemData;
    const EventFloorChest* chest = Chest(data.EventTowerId, data.Index);
    if (data.EventTowerChestType == EventTowerChestType::Free)
        UpdateFree(chest, data.Index);
    else
        UpdatePay(chest);
}

void EventTowerChestItemModelView::UpdateFree(const EventFloorChest* chest, int32_t index) {
    // Set before the early return and the switch, so states other than Accepted and Collected stay
    // UnAccepted.
    ChestStatusStatus = EventTowerChestStatusEnum::UnAccepted;
    if (!chest) return;
    Yield = chest->FreeChest;
    ChestImage = chest->ChestImage;
    BubbleKey = chest->BubbleKey;
    switch (BoxStatus(EventTowerChestItemData->EventTowerId, index)) {
        case ScheduledTaskStatus::Accepted:
            ChestStatusStatus = EventTowerChestStatusEnum::FreeAccepted;
            break;
        case ScheduledTaskStatus::Collected:
            ChestStatusStatus = EventTowerChestStatusEnum::FreeCollected;
            ChestImage = chest->ChestImageOpen;
            break;
        default:
            break;
    }
}

void EventTowerChestItemModelView::UpdatePay(const EventFloorChest* chest) {
    ChestStatusStatus = EventTowerChestStatusEnum::UnAccepted;
    if (!chest) return;
    AchievementPackageId = chest->PayChest;
    AchievementPackage = Package(AchievementPackageId);
    if (!AchievementPackage) return;
    const std::string sku = AchievementPackage->Sku.value_or("");
    const ::AchievementPackage* held = HeldPackage(AchievementPackageId);
    // A non-null remain implies a non-null held, which the window checks below rely on.
    const int32_t* remain = held ? RemainPurchases(*held, sku) : nullptr;
    ChestImage = AchievementPackage->ChestImage.value_or("");
    // Without a purchase entry the row stays UnAccepted, with the closed image already set.
    if (!remain) return;

    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // This sets a provisional status that the window checks may replace; the image stays. With 0
    // left and a window of 100 to 200, time 150 gives PayCollected, while 200 gives PayOutOfDate
    // with the open image.
    if (*remain < 1) {
        ChestStatusStatus = EventTowerChestStatusEnum::PayCollected;
        ChestImage = AchievementPackage->ChestImageOpen.value_or("");
    } else {
        ChestStatusStatus = EventTowerChestStatusEnum::PayAccepted;
    }
    // Later checks win: a window not yet open reads as not on offer even once it would have ended.
    if (now >= held->EndTime) ChestStatusStatus = EventTowerChestStatusEnum::PayOutOfDate;
    // Must stay after the end check. With start 300, end 200 and time 250, both conditions hold
    // and UnAccepted is the result.
    if (now < held->StartTime) ChestStatusStatus = EventTowerChestStatusEnum::UnAccepted;
    const std::string discount = AchievementPackage->GetDiscountText(Language());
    BubbleKey = discount.empty() ? std::string() : I18N::GetString(discount);
    if (const GdsSku* record = Sku(sku)) {
        Yield = ShownRewards(*record);
        // Without a charge manager the price text comes from a default-constructed detail.
        AchievementPackagePrice = ChargeManager::Instance ? ChargeManager::Instance->GetSkuDetail(sku).GetPriceStr()
                                                          : SkuDetail().GetPriceStr();
        SkuId = sku;
    }
}

// ---- Floor-chest offer -------------------------------------------------------------------------------------------

void FloorChestPopupModelView::SetData(const std::string& eventTowerId, const std::string& achievementPackageId) {
    // Set before the tower id, because SetValue announces the change and the update reads the
    // package id.
    AchievementPackageId = achievementPackageId;
    SetValue(EventTowerId, eventTowerId, true);
}

void FloorChestPopupModelView::UpdateInternalData() {
    const GdsAchievementPackage* package = Package(AchievementPackageId);
    const GdsSku* sku = package ? Sku(package->Sku.value_or("")) : nullptr;
    if (!sku) return;
    const std::string language = Language();
    TitleRichText = package->GetDisplayName(language);
    DiscountRichText = package->GetDiscountText(language);
    PackagePrice = sku->GetPriceWithCurrency();
    // The optional has a value here: an absent one would have become an empty id, found no store
    // item and returned above.
    SkuId = *package->Sku;
    Yield = ShownRewards(*sku);
}

// Emptying the tower id also makes DataReady false until SetData supplies a non-empty one.
void FloorChestPopupModelView::ClearData() {
    Yield = nullptr;
    EventTowerId.clear();
    DiscountRichText.clear();
    TitleRichText.clear();
    PackagePrice.clear();
    SkuId.clear();
    AchievementPackageId.clear();
}
