#include "gamedata/rules/CostItem.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/rules/RuleJson.h"

using rule_json::At;
using rule_json::Int32;
using rule_json::Int64;
using rule_json::Text;
using Json = nlohmann::ordered_json;

namespace {

std::shared_ptr<CostItem> MakeKind(std::string_view tag) {
    if (tag == CostItemType::Consume) return std::make_shared<CostItemConsume>();
    if (tag == CostItemType::Between) return std::make_shared<CostItemBetween>();
    if (tag == CostItemType::Duration) return std::make_shared<CostItemDuration>();
    if (tag == CostItemType::AttrPercentage) return std::make_shared<CostItemAttrPercentage>();
    return nullptr;
}

const CostItemWithUnifiedAttr* AttrKind(const std::shared_ptr<CostItem>& item) {
    return dynamic_cast<const CostItemWithUnifiedAttr*>(item.get());
}

}  // namespace

std::shared_ptr<CostItem> CostItem::Create(const Json& entry) {
    std::string tag = Text(At(entry, 0));
    auto item = MakeKind(tag);
    if (!item) throw ArgumentException("not implements CostItem:" + tag);
    item->Init(rule_json::Array(At(entry, 1)));
    return item;
}

int64_t CostItem::Lower() const {
    return BetweenRequireValue && !BetweenRequireValue->empty() ? (*BetweenRequireValue)[0] : -1;
}

int64_t CostItem::Upper() const {
    return BetweenRequireValue && BetweenRequireValue->size() > 1 ? (*BetweenRequireValue)[1] : -1;
}

int64_t CostItem::GetRequireValue(BaseModelObject*) const {
    if (!BetweenRequireValue) return RequireValue;
    if (Lower() >= 0) return Lower();
    if (Upper() >= 0) return Upper();
    return RequireValue;
}

std::shared_ptr<CostItem> CostItem::MultiplyF(double times) const {
    auto copy = Copy();
    if (!copy->IsMultipliable()) return copy;
    if (copy->BetweenRequireValue) {
        for (int64_t& bound : *copy->BetweenRequireValue)
            if (bound != -1) bound = base::ToInt64(std::floor(static_cast<double>(bound) * times));
    }
    double minimum = RequireValue > 0 ? 1.0 : 0.0;
    copy->RequireValue = base::ToInt64(std::max(std::floor(static_cast<double>(RequireValue) * times), minimum));
    return copy;
}

int64_t CostItem::GetRequireValueByPlayerResourceEnum(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                                      PlayerResourceEnum resource) {
    for (const auto& item : costItems) {
        const auto* attrKind = AttrKind(item);
        if (!attrKind || !attrKind->Attr) continue;
        if (ObjectAttrType::AttrNameToEnum(attrKind->Attr->AttrName.value_or("")) == resource)
            return item->GetRequireValue(nullptr);
    }
    return 0;
}

int32_t CostItem::GetRequireValueByItemId(const std::vector<std::shared_ptr<CostItem>>& costItems,
                                          std::string_view itemId) {
    for (const auto& item : costItems) {
        const auto* attrKind = AttrKind(item);
        const auto* address = attrKind ? dynamic_cast<const UnifiedAttrItem*>(attrKind->Attr.get()) : nullptr;
        if (address && address->Id == itemId) return static_cast<int32_t>(item->GetRequireValue(nullptr));
    }
    return 0;
}

// Attribute kinds.

void CostItemWithUnifiedAttr::SetAttrData(const Json& args) {
    auto attr = UnifiedAttr::Create(args);
    if (!attr) throw ArgumentException("unknown attribute address: " + Text(At(args, 0)));
    SetAttr(std::move(attr));
}

void CostItemWithUnifiedAttr::SetAttr(std::shared_ptr<UnifiedAttr> attr) {
    Attr = std::move(attr);
    OnAfterDeserialize();
}

void CostItemWithUnifiedAttr::OnAfterDeserialize() {
    Id = Attr ? Type.value_or("") + "-" + Attr->UnifiedKey.value_or("") : Type.value_or("");
}

void CostItemWithUnifiedAttr::AddValue(BaseModelObject* user, const RuleContext* context, int64_t value,
                                       int64_t time) const {
    if (Attr) Attr->Add(user, value, context, time);
}

std::shared_ptr<CostItem> CostItemWithUnifiedAttr::Multiply(int32_t times) const {
    auto copy = Copy();
    if (!copy->IsMultipliable()) return copy;
    if (copy->BetweenRequireValue) {
        for (int64_t& bound : *copy->BetweenRequireValue)
            if (bound != -1) bound = base::WrapMul(bound, static_cast<int64_t>(times));
    }
    copy->RequireValue = base::WrapMul(copy->RequireValue, static_cast<int64_t>(times));
    return copy;
}

bool CostItemWithUnifiedAttr::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= GetRequireValue(user);
}

int64_t CostItemWithUnifiedAttr::GetValue(BaseModelObject* user, const RuleContext* context) const {
    return Attr ? Attr->GetValue(user, context) : 0;
}

void CostItemConsume::Init(const Json& args) {
    if (args.is_null()) return;
    CostItemWithUnifiedAttr::Init(args);
    RequireValue = Int32(At(args, 1));
}

void CostItemConsume::Consume(BaseModelObject* user, const RuleContext* context, int64_t time) const {
    AddValue(user, context, base::WrapNeg(RequireValue), time);
}

void CostItemConsume::ReverseConsume(BaseModelObject* user, const RuleContext* context, int64_t time) const {
    AddValue(user, context, RequireValue, time);
}

void CostItemBetween::Init(const Json& args) {
    if (args.is_null()) return;
    CostItemWithUnifiedAttr::Init(args);
    BetweenRequireValue = std::vector<int64_t>{Int64(At(args, 1)), Int64(At(args, 2))};
}

bool CostItemBetween::Check(BaseModelObject* user, const RuleContext* context) const {
    int64_t value = GetValue(user, context);
    if (Lower() != -1 && value < Lower()) return false;
    return Upper() == -1 || value <= Upper();
}

// Duration.

void CostItemDuration::OnAfterDeserialize() { Id = Type.value_or("") + "-" + std::to_string(RequireValue); }

void CostItemDuration::Init(const Json& args) {
    RequireValue = Int32(At(args, 0));
    OnAfterDeserialize();
}

// Share of a resource gap.

void CostItemAttrPercentage::OnAfterDeserialize() {
    Id = Type.value_or("") + "-" + CheckAttrName.value_or("") + "-" + MaxAttrName.value_or("") + "-" +
         std::to_string(Percent) + "-" + std::to_string(Rate) + "-" + ConsumeAttrName.value_or("");
}

void CostItemAttrPercentage::Init(const Json& args) {
    if (args.is_null()) return;
    CheckAttrName = Text(At(args, 0));
    MaxAttrName = Text(At(args, 1));
    Percent = Int32(At(args, 2));
    Rate = Int32(At(args, 3));
    ConsumeAttrName = Text(At(args, 4));
    OnAfterDeserialize();
}

int64_t CostItemAttrPercentage::GetRequireValue(BaseModelObject* obj) const {
    RulePlayer* player = AsRulePlayer(obj);
    if (!player) return -1;
    float checked = static_cast<float>(player->Item(CheckAttrName.value_or("")));
    float max = static_cast<float>(player->Item(MaxAttrName.value_or("")));
    float share = (max - checked) * (static_cast<float>(Percent) / 10000.0f) * static_cast<float>(Rate) / 10000.0f;
    int32_t amount = base::ToInt32(share);
    return amount < 1 ? 1 : amount;
}

bool CostItemAttrPercentage::IsConsumable() const {
    const ObjectAttrType* type = UserDataAttrTypes::Instance()[ConsumeAttrName.value_or("")];
    return type && type->Consumable;
}

int64_t CostItemAttrPercentage::GetValue(BaseModelObject* user, const RuleContext*) const {
    if (ConsumeAttrName == "gem") {
        RulePlayer* player = AsRulePlayer(user);
        return player ? player->GetGem() : 0;
    }
    return user ? user->Item(ConsumeAttrName.value_or("")) : 0;
}

bool CostItemAttrPercentage::Check(BaseModelObject* user, const RuleContext* context) const {
    return GetValue(user, context) >= GetRequireValue(user);
}

void CostItemAttrPercentage::Consume(BaseModelObject* user, const RuleContext*, int64_t) const {
    RulePlayer* player = AsRulePlayer(user);
    if (!player) return;
    int64_t amount = GetRequireValue(user);
    const std::string name = ConsumeAttrName.value_or("");
    if (name == "gem")
        player->ConsumeGem(static_cast<int32_t>(amount), PlatformType::Android);
    else
        player->SetItem(name, base::WrapSub(player->Item(name), amount));
}
