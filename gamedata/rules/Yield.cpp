#include "gamedata/rules/Yield.h"

#include <algorithm>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "base/Wrapping.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;

Yield::Yield(const Json& entries) {
    if (entries.is_null()) return;
    for (const auto& entry : json_rows::Array(entries)) Items.push_back(YieldItem::Create(entry));
}

Yield::Yield(std::string_view itemId, int32_t number) {
    auto item = std::make_shared<YieldItemUnifiedAttr>();
    item->Value = number;
    item->SetAttr(UnifiedAttrItem::ForItem(itemId));
    Items.push_back(std::move(item));
}

Yield::Yield(const Json& entry, bool) { Items.push_back(YieldItem::Create(entry)); }

void Yield::OnAfterDeserialize() { Items.erase(std::remove(Items.begin(), Items.end(), nullptr), Items.end()); }

void Yield::Gain(BaseModelObject* user, ChannelType channelType, const RuleContext* context, int64_t time) const {
    // Items go one after another: each sees what the ones before it changed.
    for (const auto& item : Items)
        if (item) item->Gain(user, channelType, context, time);
}

int32_t Yield::Check(BaseModelObject* user, const RuleContext* context) const {
    for (const auto& item : Items) {
        if (!item) continue;
        if (int32_t code = item->Check(user, context); code != 0) return code;
    }
    return 0;
}

std::shared_ptr<Yield> Yield::Multiply(int32_t times) const {
    auto result = std::make_shared<Yield>();
    for (const auto& item : Items) {
        if (!item) continue;
        result->Items.push_back(item->IsMultipliable() ? item->Multiply(times) : item->Copy());
    }
    return result;
}

std::shared_ptr<Yield> Yield::CopyYield() const {
    auto result = std::make_shared<Yield>();
    result->Items = Items;
    return result;
}

std::string Yield::GetYieldItemId(const YieldItem& item) {
    const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(&item);
    const auto* address = reward ? dynamic_cast<const UnifiedAttrItem*>(reward->UnifiedAttr.get()) : nullptr;
    if (!address) throw InvalidOperationException("id miss");
    return address->Id;
}

Yield::ItemList Yield::GetYieldMerge(const ItemList& items) {
    // Each key family has its own prefix, so an item id never meets an attribute name or a kept-apart key.
    ItemList result;
    StringMap<size_t> positions;
    std::vector<bool> copied;
    int32_t counter = 0;
    for (const auto& item : items) {
        if (!item) continue;
        std::string key;
        const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        if (item->Type == YieldItemType::UnifiedAttr && reward) {
            std::string name = reward->UnifiedAttr ? reward->UnifiedAttr->AttrName.value_or("") : std::string();
            key = name == "num" ? "item:" + GetYieldItemId(*item) : "attr:" + name;
        } else if (item->Type == YieldItemType::Equipment) {
            key = "equipment:" + item->Id.value_or("");
        } else {
            ++counter;
            key = "apart:" + item->Id.value_or("") + std::to_string(counter);
        }
        auto [it, added] = positions.emplace(std::move(key), result.size());
        if (added) {
            result.push_back(item);
            copied.push_back(false);
            continue;
        }
        // The first item of the key carries the total in a copy of its own, never in the caller's object: the
        // lists merged here hold items that other code still reads, the level rewards of the settings record
        // (the level-up pop-up) and the goods a shop purchase grants right after merging them for display, so
        // a total written in place would grow the design record or be granted on top of its parts.
        size_t index = it->second;
        if (!copied[index]) {
            result[index] = result[index]->Copy();
            copied[index] = true;
        }
        result[index]->Value = base::WrapAdd(result[index]->Value, item->Value);
    }
    return result;
}

std::vector<std::pair<std::string, int32_t>> Yield::GetYieldItems() const {
    std::vector<std::pair<std::string, int32_t>> list;
    for (const auto& item : Items) {
        const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(item.get());
        const auto* address = reward ? dynamic_cast<const UnifiedAttrItem*>(reward->UnifiedAttr.get()) : nullptr;
        if (address) list.emplace_back(address->Id, item->Value);
    }
    return list;
}

int64_t Yield::GetYieldValueWithAttrEnum(PlayerResourceEnum attrEnum) const {
    std::shared_ptr<YieldItem> item;
    return GetYieldValueWithAttrEnum(attrEnum, item);
}

int64_t Yield::GetYieldValueWithAttrEnum(PlayerResourceEnum attrEnum, std::shared_ptr<YieldItem>& item) const {
    item = nullptr;
    for (const auto& candidate : Items) {
        const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(candidate.get());
        if (!reward || !reward->UnifiedAttr) continue;
        if (ObjectAttrType::AttrNameToEnum(reward->UnifiedAttr->AttrName.value_or("")) == attrEnum) {
            item = candidate;
            return candidate->GetValue(nullptr);
        }
    }
    return 0;
}

YieldResult::YieldResult(std::string_view jsonText) {
    if (jsonText.empty()) return;
    Json array;
    try {
        array = Json::parse(jsonText);
    } catch (const Json::parse_error& error) {
        throw FormatException("a reward result is no JSON text: " + std::string(error.what()));
    }
    for (const auto& element : json_rows::Array(array))
        Items.push_back(YieldItem::Create(Json::array({0, 0, element})));
}

void YieldResult::RemoveYieldItem(const std::shared_ptr<YieldItem>& item) {
    if (!item) return;
    auto it = std::find(Items.begin(), Items.end(), item);
    if (it != Items.end()) Items.erase(it);
}
