/*
 * Sorts a reward list into one list per kind by testing the dynamic type of each entry. The lists
 * are appended to and not cleared, so an object takes one Init call.
 */
#include "gamedata/units/OutputData.h"

#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/UnifiedAttr.h"

OutputData::OutputData(const nlohmann::ordered_json& rewards) : MYield(std::make_shared<Yield>(rewards)) { Init(); }

void OutputData::Init() {
    if (!MYield) return;
    for (const auto& item : MYield->Items) {
        if (!item) continue;
        // The value without a player, kept as a 32-bit number.
        auto value = static_cast<int32_t>(item->GetValue(nullptr));
        // Shares keep the whole reward entry, so the value computed above is not used for them.
        if (auto percentage = std::dynamic_pointer_cast<YieldItemAttrPercentage>(item)) {
            ProportionResourceList.push_back(percentage);
            continue;
        }
        auto attrReward = std::dynamic_pointer_cast<YieldItemUnifiedAttr>(item);
        if (!attrReward || !attrReward->UnifiedAttr) continue;
        const auto& attr = attrReward->UnifiedAttr;
        if (dynamic_cast<const UnifiedAttrUserData*>(attr.get())) {
            std::string name = attr->AttrName.value_or("");
            PlayerResourceEnum resource = ObjectAttrType::AttrNameToEnum(name);
            // "p-gem" with 50 becomes the fixed resource Gem; "p-level" with 2 matches no resource
            // and is listed under the name "level".
            if (resource != PlayerResourceEnum::None)
                FixedResourceList.push_back(std::make_shared<FixedResourceOutputData>(resource, value));
            else
                AttributeItemList.push_back(std::make_shared<AttributeItemOutputData>(std::move(name), value));
        } else if (const auto* itemAttr = dynamic_cast<const UnifiedAttrItem*>(attr.get())) {
            CommonItemList.push_back(std::make_shared<CommonItemOutputData>(itemAttr->Id, value));
        }
    }
}
