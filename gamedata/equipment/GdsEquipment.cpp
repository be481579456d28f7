/*
 * Builds equipment records from JSON rows and answers what a piece needs, costs and gives back as
 * it grows. The evolve number indexes the step list: with n steps done, entry n is the current
 * state and n + 1 the next step. Level limits, break-down yields and take-off costs come from the
 * shared equipment settings, so those must be loaded before the methods that ask for them. The
 * suit id is not read from the row; until Init sets it, the display name is the piece's own.
 */
#include "gamedata/equipment/GdsEquipment.h"

#include "foundation/I18N.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/units/UnitRecordHelpers.h"

namespace {

// Throws when the settings are not loaded, so the callers can use the reference without a null
// test.
const GdsEquipmentSetting& Setting() {
    const auto* setting = GdsManager::GdsEquipmentSetting();
    if (!setting) throw InvalidOperationException("record 0 of EquipmentSetting is nil");
    return *setting;
}

// An item-count reward of that item.
bool IsItemReward(const YieldItem& item, std::string_view itemId) {
    // A null at either cast gives false, so rewards that are not item counts are kept by the
    // caller.
    const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(&item);
    const auto* address = reward ? dynamic_cast<const UnifiedAttrItem*>(reward->UnifiedAttr.get()) : nullptr;
    return address && address->Id == itemId;
}

}  // namespace

EquipmentAttr::EquipmentAttr(const GdsJsonRow& row) {
    Attr = UnifiedAttr::Create(GdsAbstractBase::GetText(row, "attributes"));
    AscentAttrPreferValue = GdsAbstractBase::GetDataFromArray<int32_t>(row, "value");
}

EquipmentEffectCost::EquipmentEffectCost(const GdsJsonRow& row) {
    EquipmentNum = GdsAbstractBase::Require(row, "EquipmentNum").get<int32_t>();
    EquipmentStar = GdsAbstractBase::Require(row, "EquipmentStar").get<int32_t>();
}

BreakThrough::BreakThrough(const GdsJsonRow& row) {
    LevelCondition = GdsAbstractBase::Require(row, "break_through_level").get<int32_t>();
    BreakThroughCost = json_rows::Record<Cost>(row, "break_through_cost");
    // Reads the cost built on the line before, so the two must stay in this order.
    DecomposeYield = CostToYield::ConsumeCostToYield(*BreakThroughCost);
    EquipmentEffectCount = GdsAbstractBase::Require(row, "equipment_effect_counts").get<int32_t>();
    // The leading :: is needed because the member of the same name hides the type inside the
    // class.
    EquipmentEffectCost =
        std::make_shared<::EquipmentEffectCost>(GdsAbstractBase::Require(row, "equipment_effect_cost"));
}

GdsEquipment::GdsEquipment(const GdsJsonRow& row) : GdsAbstractBase(row) {
    DisplayName = GetText(row, "display_name");
    for (const auto& attr : GetListFromData<GdsJsonRow>(Require(row, "equip_attr")))
        EquipAttr.push_back(std::make_shared<EquipmentAttr>(attr));
    Star = ParseTextInt32(row, "star");
    IconPath = GetText(row, "icon");
    EquipmentPartType = static_cast<::EquipmentPartType>(ParseTextInt32(row, "part"));
    for (const auto& step : GetListFromData<GdsJsonRow>(Require(row, "break_through")))
        BreakThroughs.push_back(std::make_shared<BreakThrough>(step));
}

bool GdsEquipment::CheckEquipmentNeedEvolve(int32_t evolveNumber, int32_t level) const {
    // The signed casts matter for an empty list: 0 - 1 is -1 and the answer is false, where an
    // unsigned size would wrap. With four steps, evolve number 3 is the last and gives false.
    if (static_cast<int64_t>(evolveNumber) >= static_cast<int64_t>(BreakThroughs.size()) - 1) return false;
    const auto& next = unit_records::ElementAt(BreakThroughs, static_cast<int64_t>(evolveNumber) + 1);
    return level >= next->LevelCondition;
}

int32_t GdsEquipment::BreakThroughLevelCondition(int32_t evolveNumber) const {
    // Widened before adding, so the largest int32 does not overflow. Without a next step the
    // star's maximum level is returned.
    int64_t next = static_cast<int64_t>(evolveNumber) + 1;
    if (next >= 0 && next < static_cast<int64_t>(BreakThroughs.size()))
        return BreakThroughs[static_cast<size_t>(next)]->LevelCondition;
    return Setting().GetEquipmentMaxLevel(Star);
}

// Has no fallback for the last step, unlike BreakThroughLevelCondition, so ask only while a next
// step exists.
const std::shared_ptr<Cost>& GdsEquipment::GetEvolveCost(int32_t evolveNumber) const {
    return unit_records::ElementAt(BreakThroughs, static_cast<int64_t>(evolveNumber) + 1)->BreakThroughCost;
}

int32_t GdsEquipment::GetMaxEvolveNumber() const {
    int32_t maxLevel = Setting().GetEquipmentMaxLevel(Star);
    int32_t count = 0;
    // Step 0 is counted too: conditions 0, 20, 40, 60 with a maximum of 40 give 3. Counting ends
    // at the first step above the maximum.
    for (const auto& step : BreakThroughs) {
        if (step->LevelCondition > maxLevel) break;
        ++count;
    }
    return count;
}

std::shared_ptr<Yield> GdsEquipment::GetDecomposeYield(int32_t evolveNumber, int32_t level) const {
    const auto& setting = Setting();
    Yield::ItemList items;
    // Items are copied so that the result shares none with the settings or the steps.
    auto own = setting.GetDecomposeYield(Star, level);
    for (const auto& item : own->Items)
        if (item) items.push_back(item->Copy());
    if (!BreakThroughs.empty()) {
        // The bound is inclusive: evolve number 2 adds steps 0, 1 and 2.
        for (int64_t i = 0; i <= evolveNumber; ++i) {
            const auto& stepYield = unit_records::ElementAt(BreakThroughs, i)->DecomposeYield;
            if (!stepYield) continue;
            // The enhance material spent on break-throughs is not returned a second time.
            for (const auto& item : stepYield->Items)
                if (item && !IsItemReward(*item, setting.LvUpCostItemId)) items.push_back(item->Copy());
        }
    }
    auto result = std::make_shared<Yield>();
    result->Items = Yield::GetYieldMerge(items);
    return result;
}

bool GdsEquipment::TakeOffEquipmentNeedCost() const { return Setting().TakeOffEquipmentCost.contains(Star); }

std::string GdsEquipment::GetDisplayName() const {
    std::string own = I18N::GetString(DisplayName);
    if (EquipmentSuitId.empty()) return own;
    const auto& suit = RequiredRecord(GdsManager::IdEquipmentSuitDictionary, EquipmentSuitId);
    return I18N::GetString(suit.DisplayName) + "·" + own;
}
