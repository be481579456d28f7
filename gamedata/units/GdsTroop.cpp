/*
 * Loads pawn troops and their attribute tables, and answers a troop's power and an attribute's
 * bonus at a level. Power comes from the troop section of the global settings record, by star and
 * level, so that record must be loaded first. It does not draw on the attribute tables, which a
 * troop refers to only by id.
 */
#include "gamedata/units/GdsTroop.h"

#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/UnitRecordHelpers.h"

GdsTroop::GdsTroop(const GdsJsonRow& row) : GdsAbstractBase(row) {
    Attributes = GetText(row, "attributes");
    Avatar = GetText(row, "avatar");
    DisplayName = GetText(row, "display_name");
    Element = GetElementEnum(row);
    Portrait = GetText(row, "portrait");
    Star = ParseTextInt32(row, "star");
    InBag = Require(row, "in_bag").get<int32_t>();
    Description = GetText(row, "description");
}

int32_t GdsTroop::GetAttackDefenseHealthPower(int32_t level) const {
    const auto* setting = GdsManager::GdsSetting();
    if (!setting || !setting->Troop) throw InvalidOperationException("the global settings record has no troop section");
    return setting->Troop->GetPower(Star, level);
}

int32_t AttributeItem::GetBonusByInt(int32_t level) const {
    // An empty list counts as no bonus here, whereas GetBonusByDouble goes on to the element
    // lookup.
    if (!AttrValues || AttrValues->empty()) return 0;
    return unit_records::ElementAt(*AttrValues, level);
}

double AttributeItem::GetBonusByDouble(int32_t level) const {
    if (!AttrValues) throw InvalidOperationException("the attribute has no values");
    // Dividing by 100.0 keeps the fraction: a stored 250 gives 2.5.
    return static_cast<double>(unit_records::ElementAt(*AttrValues, level)) / 100.0;
}

GdsTroopAttributes::GdsTroopAttributes(const GdsJsonRow& row) : GdsAbstractBase(row) {
    // Each member is a name with its list of values by level; entries are appended as they come
    // and not merged.
    for (const auto& [name, values] : GetDataFromObject<GdsJsonRow>(row, "attr")) {
        auto item = std::make_shared<AttributeItem>();
        item->GdsEnumTroopAttr = Foundation::Utility::StringToEnumIgnoreCase<GdsEnumTroopAttr>(name);
        item->AttrValues = GetListFromData<int32_t>(values);
        Attr.push_back(std::move(item));
    }
    // Order is only stored: the list keeps the row's order and is not sorted by it. Nor are the
    // names checked against Attr, so either list may hold an attribute the other lacks.
    for (const auto& [name, order] : GetDataFromObject<int32_t>(row, "attr_show")) {
        auto show = std::make_shared<OrderShow>();
        show->AttrName = Foundation::Utility::StringToEnumIgnoreCase<GdsEnumTroopAttr>(name);
        show->Order = order;
        OrderShows.push_back(std::move(show));
    }
}
