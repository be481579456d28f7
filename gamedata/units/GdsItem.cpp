#include "gamedata/units/GdsItem.h"

#include "gamedata/settings/SettingJson.h"

namespace {
using setting_json::Int;
using setting_json::Optional;

using GdsRow::OptionalText;
}  // namespace

GdsItem::GdsItem(const GdsJsonRow& row) : GdsAbstractBase(row) {
    BattleNum = Int(row, "battle_num");
    Description = GetText(row, "description");
    DisplayName = GetText(row, "display_name");
    IconPath = GetText(row, "icon_path");
    MaxNum = Int(row, "max_num");
    Skill = GetText(row, "skill");
    Use = GetText(row, "use");
    LootInfo = GetText(row, "loot_info");
    Star = Int(row, "star");
    Subtype = static_cast<GdsEnumItemSubtype>(ParseTextInt32(row, "subtype"));
    TapToUse = Int(row, "tap_to_use");
    RedPoint = Int(row, "red_point");
    Type = static_cast<GdsEnumItemType>(ParseTextInt32(row, "type"));
    UseCost = Optional<Cost>(row, "use_cost");
    UseYield = Optional<Yield>(row, "use_yield");
    CraftCost = Optional<Cost>(row, "craft_cost");
    SkipCraftCost = Optional<Cost>(row, "craft_skip_cost");
    ResearchCost = Optional<Cost>(row, "research_cost");
    SkipResearchCost = Optional<Cost>(row, "research_skip_cost");
    auto popup = row.find("auto_popup");
    IsAutoPopup = popup == row.end() ? 0 : popup->get<int32_t>();
    AnimationOpenedPath = OptionalText(row, "animation_opened");
    AnimationStandbyPath = OptionalText(row, "animation_standby");
    AnimationOpeningPath = OptionalText(row, "animation_opening");
    LuckyCostNum = Int(row, "lucky_cost_num");
    ShowOwnedNumber = Int(row, "show_owned_number") == 1;
    if (auto display = row.find("conditional_reward_display"); display != row.end())
        YieldItemTemplate = std::make_shared<Yield>(*display);
    Order = Int(row, "order");
    ItemDisplayType = static_cast<::ItemDisplayType>(ParseTextInt32(row, "display_type"));
}
