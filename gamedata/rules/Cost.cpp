/*
 * Checks, takes, returns and scales a price made of cost items, and sorts those items into typed
 * lists for display. The JSON and item-id constructors and OnAfterDeserialize fill Items first and
 * then call RefreshData, which rebuilds the lists from each item's type and address. Scaling and
 * AddRequireValueCostItem touch Items alone, so a caller who wants the lists afterwards has to
 * call RefreshData. Display amounts are read with no player at hand, through
 * GetRequireValue(nullptr).
 */
#include "gamedata/rules/Cost.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

namespace {

// The bound holds for each hero item, so a cost with two such items can list up to 20000 ids.
constexpr int64_t MaxListedHeroes = 10000;

// Accepts null, so the result of a failed cast can be passed straight in; an item without an
// address, or with one of another kind, also gives null.
const UnifiedAttrItem* ItemAddress(const CostItemWithUnifiedAttr* item) {
    return item ? dynamic_cast<const UnifiedAttrItem*>(item->Attr.get()) : nullptr;
}

// The design item or hero base id an attribute kind addresses, or none.
std::optional<std::string> AddressedId(const CostItem& item) {
    const auto* attrKind = dynamic_cast<const CostItemWithUnifiedAttr*>(&item);
    if (!attrKind || !attrKind->Attr) return std::nullopt;
    if (const auto* address = dynamic_cast<const UnifiedAttrItem*>(attrKind->Attr.get())) return address->Id;
    if (const auto* address = dynamic_cast<const UnifiedAttrHero*>(attrKind->Attr.get())) return address->Id;
    return std::nullopt;
}

// Meant for an item that has just failed its check; it does not test the item again. A player
// resource whose enumeration value is 3 gives 100 + 3 = 103.
int32_t FailureCode(const CostItem& item) {
    if (const auto* attrKind = dynamic_cast<const CostItemWithUnifiedAttr*>(&item)) {
        if (!attrKind->Attr) return CostCheckCode::Unmet;
        const auto& kind = attrKind->Attr->Type;
        if (kind == UnifiedAttrKey::Item) return CostCheckCode::ItemCount;
        if (kind != UnifiedAttrKey::Player) return CostCheckCode::Unmet;
        const std::string name = attrKind->Attr->AttrName.value_or("");
        auto resource = ObjectAttrType::AttrNameToEnum(name);
        if (resource != PlayerResourceEnum::None) return CostCheckCode::Unmet + static_cast<int32_t>(resource);
        if (name == "stronghold_lvl") return CostCheckCode::StrongholdLevel;
        if (name == "level") return CostCheckCode::PlayerLevel;
        return CostCheckCode::Unmet;
    }
    // A share reports the resource it would take, not the two attributes whose gap sets the
    // amount.
    if (const auto* share = dynamic_cast<const CostItemAttrPercentage*>(&item))
        return CostCheckCode::Unmet +
               static_cast<int32_t>(ObjectAttrType::AttrNameToEnum(share->ConsumeAttrName.value_or("")));
    return CostCheckCode::Unmet;
}

}  // namespace

// A share has no fixed price, since its amount depends on the player. ResourceNumber therefore
// stays 0 and the screen gets the two factors and the attribute names instead.
ResourceNumberGroup::ResourceNumberGroup(const CostItem& item) {
    if (item.Type == CostItemType::AttrPercentage) {
        if (const auto* share = dynamic_cast<const CostItemAttrPercentage*>(&item)) {
            ResourceType = ObjectAttrType::AttrNameToEnum(share->ConsumeAttrName.value_or(""));
            Proportion = share->Percent;
            Rate = share->Rate;
            MinResourceEnum = ObjectAttrType::AttrNameToEnum(share->CheckAttrName.value_or(""));
            MaxResourceEnum = ObjectAttrType::AttrNameToEnum(share->MaxAttrName.value_or(""));
        }
        return;
    }
    // For a range this is the lower bound if set, else the upper one: {5, 20} shows 5 and {-1, 20}
    // shows 20. The value is narrowed to 32 bits.
    ResourceNumber = static_cast<int32_t>(item.GetRequireValue(nullptr));
    if (const auto* attrKind = dynamic_cast<const CostItemWithUnifiedAttr*>(&item); attrKind && attrKind->Attr)
        ResourceType = ObjectAttrType::AttrNameToEnum(attrKind->Attr->AttrName.value_or(""));
}

ItemNumberGroup::ItemNumberGroup(const CostItemWithUnifiedAttr* item) {
    if (!item) return;
    if (const auto* address = ItemAddress(item)) ItemId = address->Id;
    ItemNumber = static_cast<int32_t>(item->GetRequireValue(nullptr));
}

Cost::Cost(const Json& array) {
    if (array.is_null()) return;
    for (const auto& entry : json_rows::Array(array)) Items.push_back(CostItem::Create(entry));
    RefreshData();
}

Cost::Cost(std::string_view itemId, int32_t number) {
    auto item = std::make_shared<CostItemConsume>();
    item->RequireValue = number;
    // SetAttr also derives the item's Id, which AddRequireValueCostItem compares; assigning Attr
    // directly would leave the Id without its address part.
    item->SetAttr(UnifiedAttrItem::ForItem(itemId));
    Items.push_back(std::move(item));
    RefreshData();
}

// Null items count as met. The order of Items decides which code is returned when several
// conditions fail, and at most one item is appended to notEnoughItems.
int32_t Cost::Check(BaseModelObject* user, const RuleContext* context,
                    std::vector<std::shared_ptr<CostItem>>* notEnoughItems) const {
    for (const auto& item : Items) {
        if (!item || item->Check(user, context)) continue;
        if (notEnoughItems) notEnoughItems->push_back(item);
        return FailureCode(*item);
    }
    return CostCheckCode::Success;
}

// Does not test whether the player can pay, so Check should have returned 0 for the same user and
// context beforehand.
void Cost::Consume(BaseModelObject* user, const RuleContext* context, int64_t) const {
    for (const auto& item : Items)
        if (item && item->IsConsumable()) item->Consume(user, context, 0);
}

void Cost::ReverseConsume(BaseModelObject* user, const RuleContext* context) const {
    for (const auto& item : Items)
        if (item && item->IsConsumable()) item->ReverseConsume(user, context, 0);
}

// The callback must return a new item. Items that cannot be multiplied are copied rather than
// shared, so changing the result never reaches this cost: with a factor of 3 a payment of 20
// becomes 60, while a fixed condition keeps its value.
template <class Scale>
std::shared_ptr<Cost> Cost::Scaled(Scale&& scale) const {
    // A null JSON value takes the constructor's early return, which gives an empty cost with no
    // derived lists.
    auto result = std::make_shared<Cost>(Json());
    for (const auto& item : Items) {
        if (!item) continue;
        result->Items.push_back(item->IsMultipliable() ? scale(*item) : item->Copy());
    }
    return result;
}

std::shared_ptr<Cost> Cost::Multiply(int32_t times) const {
    return Scaled([times](const CostItem& item) { return item.Multiply(times); });
}

std::shared_ptr<Cost> Cost::MultiplyF(double times) const {
    return Scaled([times](const CostItem& item) { return item.MultiplyF(times); });
}

void Cost::AddRequireValueCostItem(const CostItem& costItem) {
    // Every item-count address has the same key, so the id alone would merge different design items: the
    // addressed item (or hero) must match too.
    const auto addressed = AddressedId(costItem);
    for (const auto& item : Items) {
        if (!item || item->Id != costItem.Id || AddressedId(*item) != addressed) continue;
        // The stored item is changed in place, so call this on a cost that owns its items, such as
        // a result of Multiply. Only RequireValue is summed; range bounds stay as they are.
        item->RequireValue = base::WrapAdd(item->RequireValue, costItem.RequireValue);
        return;
    }
    Items.push_back(costItem.Copy());
}

// Each emplace replaces the old list, so calling this again does not double the entries. If
// several items set the same number, such as the duration, the last one wins.
void Cost::RefreshData() {
    CostResourceList.emplace();
    CostItemList.emplace();
    CostHeroList.emplace();
    CostBetweenList.emplace();
    for (const auto& item : Items) {
        if (!item) continue;
        if (item->Type == CostItemType::AttrPercentage) {
            CostResourceList->emplace_back(*item);
        } else if (item->Type == CostItemType::Duration) {
            Duration = static_cast<int32_t>(item->GetRequireValue(nullptr));
        } else {
            // A resource range is added here and still goes on to LocalParseDefaultCost, so one on
            // a player address appears in both lists. CostBetweenList holds the same object as
            // Items, not a copy.
            auto between = std::dynamic_pointer_cast<CostItemBetween>(item);
            if (item->Type == CostItemType::Between && between && between->Attr &&
                ObjectAttrType::AttrNameToEnum(between->Attr->AttrName.value_or("")) != PlayerResourceEnum::None)
                CostBetweenList->push_back(between);
            LocalParseDefaultCost(item);
        }
    }
}

void Cost::LocalParseDefaultCost(const std::shared_ptr<CostItem>& item) {
    const auto* attrKind = dynamic_cast<const CostItemWithUnifiedAttr*>(item.get());
    if (!attrKind || !attrKind->Attr) return;
    const auto& kind = attrKind->Attr->Type;
    const std::string name = attrKind->Attr->AttrName.value_or("");
    if (kind == UnifiedAttrKey::Player) {
        // The two level names are matched before the resource test, so they set minimums and are
        // not listed as resources.
        if (name == "stronghold_lvl")
            MinStrongholdLevel = static_cast<int32_t>(item->GetRequireValue(nullptr));
        else if (name == "level")
            MinPlayerLevel = static_cast<int32_t>(item->GetRequireValue(nullptr));
        else if (ObjectAttrType::AttrNameToEnum(name) != PlayerResourceEnum::None)
            CostResourceList->emplace_back(*item);
    } else if (kind == UnifiedAttrKey::Item) {
        CostItemList->emplace_back(attrKind);
    } else if (kind == UnifiedAttrKey::Hero) {
        const auto* hero = dynamic_cast<const UnifiedAttrHero*>(attrKind->Attr.get());
        // One entry per hero asked for; a count beyond any roster is broken data and is listed only up to
        // that bound rather than exhausting memory.
        int64_t n = std::min(item->GetRequireValue(nullptr), MaxListedHeroes);
        // A count of 3 lists the same id three times; zero or a negative count lists nothing.
        for (int64_t i = 0; hero && i < n; ++i) CostHeroList->push_back(hero->Id);
    }
}

void Cost::OnAfterDeserialize() {
    Items.erase(std::remove(Items.begin(), Items.end(), nullptr), Items.end());
    RefreshData();
}

std::shared_ptr<Yield> CostToYield::ConsumeCostToYield(const Cost& cost) {
    auto result = std::make_shared<Yield>(Json());
    for (const auto& item : cost.Items) {
        const auto* consume = dynamic_cast<const CostItemConsume*>(item.get());
        // Items of other kinds arrive here as null and items with other addresses yield null, so
        // both are skipped.
        const auto* address = ItemAddress(consume);
        if (!address) continue;
        auto reward = std::make_shared<YieldItemUnifiedAttr>();
        reward->Value = static_cast<int32_t>(consume->RequireValue);
        reward->SetAttr(UnifiedAttrItem::ForItem(address->Id));
        result->Items.push_back(std::move(reward));
    }
    return result;
}
