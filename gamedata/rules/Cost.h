#pragma once
// A cost: an ordered list of cost items that is at once a price and a set of conditions. Check gives the
// result code of the first unmet item, Consume takes the consumable items from the player, and the derived
// lists (rebuilt by RefreshData) tell screens what the cost asks for. Costs of design records are shared and
// never changed by the rule operations.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/Yield.h"

// Cost check codes: 0, or 100 plus the short resource's number; 120 for an item count; 106 and 107 for the
// stronghold and player levels; 100 for any other unmet condition.
namespace CostCheckCode {
inline constexpr int32_t Success = 0;
inline constexpr int32_t Unmet = 100;
inline constexpr int32_t StrongholdLevel = 106;
inline constexpr int32_t PlayerLevel = 107;
inline constexpr int32_t ItemCount = 120;
}  // namespace CostCheckCode

// One resource requirement for display.
class ResourceNumberGroup {
public:
    ResourceNumberGroup() = default;
    explicit ResourceNumberGroup(const CostItem& item);

    PlayerResourceEnum ResourceType = PlayerResourceEnum::None;
    int32_t ResourceNumber = 0;
    int32_t Proportion = 0;  // "ap" items, ten-thousandths
    int32_t Rate = 0;        // "ap" items, ten-thousandths
    PlayerResourceEnum MinResourceEnum = PlayerResourceEnum::None;
    PlayerResourceEnum MaxResourceEnum = PlayerResourceEnum::None;
};

// One item requirement for display.
class ItemNumberGroup {
public:
    ItemNumberGroup() = default;
    explicit ItemNumberGroup(const CostItemWithUnifiedAttr* item);

    std::string ItemId;
    int32_t ItemNumber = 0;
};

class Cost {
public:
    using ItemList = std::vector<std::shared_ptr<CostItem>>;

    // The empty shell for the binary reader.
    Cost() = default;
    // One item per JSON entry, then RefreshData; a null value gives no items and no derived lists.
    explicit Cost(const nlohmann::ordered_json& array);
    // number of design item itemId, consumed.
    Cost(std::string_view itemId, int32_t number);

    ItemList Items;
    // Derived by RefreshData; none until then.
    std::optional<std::vector<ResourceNumberGroup>> CostResourceList;
    std::optional<std::vector<ItemNumberGroup>> CostItemList;
    std::optional<std::vector<std::string>> CostHeroList;
    int32_t Duration = 0;
    int32_t MinStrongholdLevel = 0;
    int32_t MinPlayerLevel = 0;
    std::optional<std::vector<std::shared_ptr<CostItemBetween>>> CostBetweenList;

    // The code of the first unmet item (appended to notEnoughItems when given), or 0. Changes nothing.
    int32_t Check(BaseModelObject* user, const RuleContext* context,
                  std::vector<std::shared_ptr<CostItem>>* notEnoughItems = nullptr) const;
    // Takes every consumable item; each receives time 0 (the player's last update time).
    void Consume(BaseModelObject* user, const RuleContext* context, int64_t time) const;
    void ReverseConsume(BaseModelObject* user, const RuleContext* context) const;
    // New costs of new items; derived lists not built.
    std::shared_ptr<Cost> Multiply(int32_t times) const;
    std::shared_ptr<Cost> MultiplyF(double times) const;
    // Adds to the item of the same id and the same target, or appends a copy. Derived lists not rebuilt.
    void AddRequireValueCostItem(const CostItem& costItem);

    void RefreshData();
    void OnBeforeSerialize() {}
    // Drops null items (binary kinds this client does not know), then RefreshData.
    void OnAfterDeserialize();

private:
    void LocalParseDefaultCost(const std::shared_ptr<CostItem>& item);
};

class CostToYield {
public:
    // The item-count payments of a cost as a reward of the same items.
    static std::shared_ptr<Yield> ConsumeCostToYield(const Cost& cost);
};
