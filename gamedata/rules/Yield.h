#pragma once
// A reward: reward items granted and checked in list order. Design records share their rewards read-only;
// Multiply and Copy make the private copies callers may change. Null items (a binary kind this client does not
// know) are dropped when a reward is decoded and skipped by every operation.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/rules/YieldItem.h"

class Yield {
public:
    using ItemList = std::vector<std::shared_ptr<YieldItem>>;

    // The empty shell for the binary reader.
    Yield() = default;
    // One item per JSON entry, in order; a null value gives no items.
    explicit Yield(const nlohmann::ordered_json& entries);
    // number more of the held count of item itemId.
    Yield(std::string_view itemId, int32_t number);
    // A single item made from one entry; the flag has no effect.
    Yield(const nlohmann::ordered_json& entry, bool isPot);
    virtual ~Yield() = default;

    ItemList Items;

    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    bool IsEmpty() const { return Items.empty(); }
    void Gain(BaseModelObject* user, ChannelType channelType, const RuleContext* context, int64_t time) const;
    // The first non-zero item check, or 0.
    int32_t Check(BaseModelObject* user, const RuleContext* context) const;
    // New items throughout: multiplied where the item allows it, copied otherwise.
    std::shared_ptr<Yield> Multiply(int32_t times) const;
    // A new reward holding the same item objects.
    std::shared_ptr<Yield> CopyYield() const;

    // Totals for display: item counts by item id, attribute rewards by attribute name and equipment by id are
    // summed into the first of their key, other items are kept apart, in order of first appearance. The inputs
    // are left unchanged: an item that absorbs others is replaced by a copy carrying the total, and items that
    // absorb nothing are the caller's own objects.
    static ItemList GetYieldMerge(const ItemList& items);
    // The item id of an item-count reward; anything else is an InvalidOperationException "id miss".
    static std::string GetYieldItemId(const YieldItem& item);

    // (item id, amount) of every item-count reward, in order, not merged.
    std::vector<std::pair<std::string, int32_t>> GetYieldItems() const;
    // The value of the first attribute reward whose name maps to attrEnum; 0 when none.
    int64_t GetYieldValueWithAttrEnum(PlayerResourceEnum attrEnum) const;
    int64_t GetYieldValueWithAttrEnum(PlayerResourceEnum attrEnum, std::shared_ptr<YieldItem>& item) const;
};

// A reward as the server granted it: its JSON form is the text of an array of tagged arrays.
class YieldResult : public Yield {
public:
    YieldResult() = default;
    // Empty text gives no items; otherwise each element e of the parsed array is the entry [0, 0, e].
    explicit YieldResult(std::string_view jsonText);
    // The same item objects as other's.
    explicit YieldResult(const Yield& other) { Items = other.Items; }

    // Removes the first occurrence of that very object; nothing for null or an object not held.
    void RemoveYieldItem(const std::shared_ptr<YieldItem>& item);
};
