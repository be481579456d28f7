#pragma once
// The event tower's progress chests: which chests the chest list shows (a free row per chest, and right behind
// it the chest's paid companion while that is on offer), the state of each row, and the floor-chest offer.
// Paid chests are achievement packages sold through the store; their rows and the offer change only when the
// server confirms a purchase.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/AbstractCommand.h"
#include "ui/framework/ModelViewBase.h"

class EventFloorChest;
class GdsAchievementPackage;
class GdsSku;
class Yield;

enum class EventTowerChestType : int32_t { Free = 0, Pay = 1 };

enum class EventTowerChestStatusEnum : int32_t {
    UnAccepted = 0,     // free: not yet reachable; paid: not on offer
    FreeAccepted = 1,   // free chest reached and claimable
    FreeCollected = 2,  // free chest claimed
    PayAccepted = 3,    // paid chest on offer with purchases left
    PayOutOfDate = 4,   // the paid chest's offer window has ended
    PayCollected = 5,   // paid chest bought out
};

// One row of the chest list; a free chest and its paid companion share the index.
struct EventTowerChestItemData {
    std::string EventTowerId;
    int32_t Index = 0;  // position in the tower's progress chest list
    int32_t StagesCleared = 0;
    ::EventTowerChestType EventTowerChestType = ::EventTowerChestType::Free;
};

namespace event_tower_chests {
// The progress chest at the index of the tower; null without the tower record or the chest.
const EventFloorChest* Chest(const std::string& eventTowerId, int32_t index);
// The rewards shown for a store item: every reward set of its output but the last, in order; none for an
// output of at most one set.
std::shared_ptr<Yield> ShownRewards(const GdsSku& sku);
// The achievement package and store item records of an id; null when missing.
const GdsAchievementPackage* Package(const std::string& id);
const GdsSku* Sku(const std::string& id);
}  // namespace event_tower_chests

class EventTowerChestPopupModelView : public ModelViewBase {
public:
    std::string EventTowerId;
    std::vector<EventTowerChestItemData> DataList;

    bool DataReady() const override { return !EventTowerId.empty(); }
    // Always announces, so a repeated id rebuilds the list.
    void SetEventTowerId(const std::string& id);
    void UpdateInternalData() override;
};

class EventTowerChestItemModelView : public ModelViewBase {
public:
    std::string AchievementPackageId;
    std::string SkuId;
    std::string AchievementPackagePrice;
    const GdsAchievementPackage* AchievementPackage = nullptr;
    EventTowerChestStatusEnum ChestStatusStatus = EventTowerChestStatusEnum::UnAccepted;
    std::shared_ptr<::Yield> Yield;
    std::shared_ptr<::EventTowerChestItemData> EventTowerChestItemData;
    std::string ChestImage;
    std::string BubbleKey;

    bool DataReady() const override { return EventTowerChestItemData != nullptr; }
    void SetData(const ::EventTowerChestItemData& data);
    void UpdateInternalData() override;
    // Listens to claim replies and purchase confirmations while the row is shown.
    void Activate() override;
    void Deactivate() override;

private:
    void UpdateFree(const EventFloorChest* chest, int32_t index);
    void UpdatePay(const EventFloorChest* chest);

    AbstractCommand::CommandExecuteSuccessEvent::Subscription success_;
    Event<>::Subscription charge_;
};

class FloorChestPopupModelView : public ModelViewBase {
public:
    std::shared_ptr<::Yield> Yield;
    std::string EventTowerId;
    std::string DiscountRichText;
    std::string TitleRichText;
    std::string PackagePrice;
    std::string SkuId;
    std::string AchievementPackageId;

    bool DataReady() const override { return !EventTowerId.empty(); }
    void SetData(const std::string& eventTowerId, const std::string& achievementPackageId);
    void UpdateInternalData() override;
    void ClearData() override;
};
