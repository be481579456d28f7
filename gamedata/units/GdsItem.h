/*
 * Holds one item row as plain data and pairs it with a compile-time layout that gives each field a
 * number. The fields do no work of their own: the row constructor fills them, and a default-built
 * item keeps the initial values written here. RecordLayout then names the base record and lists
 * the item's own fields as numbers 3 to 30 without a gap. Fields and layout must change together,
 * because nothing in the class itself ties a member to its number.
 */
#pragma once
// An item: battle items, loot boxes, materials and story items, with their limits, costs and rewards.

#include <cstdint>
#include <memory>
#include <string>

#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"

// The values are written out, so reordering the names leaves the numbers alone; inserting a name
// must not renumber the others.
enum class GdsEnumItemType : int32_t { BattleItem = 0, Loot = 1, General = 2, Story = 3, LuckyLoot = 4, ChoiceItem = 5 };
enum class GdsEnumItemSubtype : int32_t { AscensionMaterials = 0, Ingredients = 1 };
// Not interchangeable with GdsEnumItemType: General is 3 here but 2 there, so a cast from one to
// the other changes the meaning. The item's field bears the same name as this type, which is why
// the class writes the type with a leading ::.
enum class ItemDisplayType : int32_t { Battle = 0, Materials = 1, Fragment = 2, General = 3 };

class GdsItem : public GdsAbstractBase {
public:
    GdsItem() = default;
    explicit GdsItem(const GdsJsonRow& row);

    int32_t BattleNum = 0;  // 3: most pieces taken into one battle
    std::string Description;
    std::string DisplayName;
    std::string IconPath;
    int32_t MaxNum = 0;  // 7: holding limit
    std::string Skill;   // 8: skill fired when used in battle
    std::string Use;
    std::string LootInfo;
    int32_t Star = 0;
    GdsEnumItemSubtype Subtype = GdsEnumItemSubtype::AscensionMaterials;
    int32_t TapToUse = 0;
    int32_t RedPoint = 0;
    GdsEnumItemType Type = GdsEnumItemType::BattleItem;
    // The cost and yield pointers start null, so test them before use. Copying an item copies the
    // pointers alone, and both copies then refer to the same Cost or Yield object.
    std::shared_ptr<Cost> UseCost;           // 16
    std::shared_ptr<Yield> UseYield;         // 17
    std::shared_ptr<Cost> CraftCost;         // 18
    std::shared_ptr<Cost> SkipCraftCost;     // 19
    std::shared_ptr<Cost> ResearchCost;      // 20
    std::shared_ptr<Cost> SkipResearchCost;  // 21
    int32_t IsAutoPopup = 0;                 // 22
    std::optional<std::string> AnimationOpenedPath;   // 23: null when the row has none
    std::optional<std::string> AnimationStandbyPath;  // 24
    std::optional<std::string> AnimationOpeningPath;  // 25
    int32_t LuckyCostNum = 0;
    bool ShowOwnedNumber = false;
    std::shared_ptr<Yield> YieldItemTemplate;  // 28: null when the row has none
    int32_t Order = 0;
    ::ItemDisplayType ItemDisplayType = ::ItemDisplayType::Battle;
};

// A new field needs a member above and an entry here with an unused number.
template <>
struct RecordLayout<GdsItem> {
    using I = GdsItem;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &I::BattleNum>, Field<4, &I::Description>, Field<5, &I::DisplayName>,
                  Field<6, &I::IconPath>, Field<7, &I::MaxNum>, Field<8, &I::Skill>, Field<9, &I::Use>,
                  Field<10, &I::LootInfo>, Field<11, &I::Star>, Field<12, &I::Subtype>, Field<13, &I::TapToUse>,
                  Field<14, &I::RedPoint>, Field<15, &I::Type>, Field<16, &I::UseCost>, Field<17, &I::UseYield>,
                  Field<18, &I::CraftCost>, Field<19, &I::SkipCraftCost>, Field<20, &I::ResearchCost>,
                  Field<21, &I::SkipResearchCost>, Field<22, &I::IsAutoPopup>, Field<23, &I::AnimationOpenedPath>,
                  Field<24, &I::AnimationStandbyPath>, Field<25, &I::AnimationOpeningPath>,
                  Field<26, &I::LuckyCostNum>, Field<27, &I::ShowOwnedNumber>, Field<28, &I::YieldItemTemplate>,
                  Field<29, &I::Order>, Field<30, &I::ItemDisplayType>>;
};
