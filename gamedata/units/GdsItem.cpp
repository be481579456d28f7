/*
 * Fills an item record from its design row in a single pass. Numbers and texts are read directly,
 * enum members are parsed from decimal text and cast, and costs and yields become records of their
 * own. A few members may be absent from the row, and each has its own way of showing that.
 */
#include "gamedata/units/GdsItem.h"

#include "gamedata/store/JsonRows.h"

namespace {

}  // namespace

GdsItem::GdsItem(const GdsJsonRow& row) : GdsAbstractBase(row) {
    BattleNum = json_rows::RequiredInt32(row, "battle_num");
    Description = GetText(row, "description");
    DisplayName = GetText(row, "display_name");
    IconPath = GetText(row, "icon_path");
    MaxNum = json_rows::RequiredInt32(row, "max_num");
    Skill = GetText(row, "skill");
    Use = GetText(row, "use");
    LootInfo = GetText(row, "loot_info");
    Star = json_rows::RequiredInt32(row, "star");
    // The cast does not check that the number is a named subtype, so code that switches on it
    // needs a default case.
    Subtype = static_cast<GdsEnumItemSubtype>(ParseTextInt32(row, "subtype"));
    TapToUse = json_rows::RequiredInt32(row, "tap_to_use");
    RedPoint = json_rows::RequiredInt32(row, "red_point");
    Type = static_cast<GdsEnumItemType>(ParseTextInt32(row, "type"));
    UseCost = json_rows::Record<Cost>(row, "use_cost");
    UseYield = json_rows::Record<Yield>(row, "use_yield");
    CraftCost = json_rows::Record<Cost>(row, "craft_cost");
    SkipCraftCost = json_rows::Record<Cost>(row, "craft_skip_cost");
    ResearchCost = json_rows::Record<Cost>(row, "research_cost");
    SkipResearchCost = json_rows::Record<Cost>(row, "research_skip_cost");
    // An absent member means 0; a present one must hold a number, or the read throws.
    auto popup = row.find("auto_popup");
    IsAutoPopup = popup == row.end() ? 0 : popup->get<int32_t>();
    AnimationOpenedPath = GdsRow::OptionalText(row, "animation_opened");
    AnimationStandbyPath = GdsRow::OptionalText(row, "animation_standby");
    AnimationOpeningPath = GdsRow::OptionalText(row, "animation_opening");
    LuckyCostNum = json_rows::RequiredInt32(row, "lucky_cost_num");
    // Stored as a number, where only 1 means shown.
    ShowOwnedNumber = json_rows::RequiredInt32(row, "show_owned_number") == 1;
    // Built only when the member is present; otherwise YieldItemTemplate keeps its initial value.
    if (auto display = row.find("conditional_reward_display"); display != row.end())
        YieldItemTemplate = std::make_shared<Yield>(*display);
    Order = json_rows::RequiredInt32(row, "order");
    // The leading :: picks the enum type, since the member of the same name hides it here.
    ItemDisplayType = static_cast<::ItemDisplayType>(ParseTextInt32(row, "display_type"));
}
