#pragma once
// One cost row: an item, a player resource or a hero (heroes consumed by a hero's growth) with its owned and
// needed counts, the owned count coloured by whether it suffices. A tap opens the item's or resource's tip.
// The plain and the breakthrough templates are loaded once and kept until the soft reload.

#include <functional>
#include <string>
#include <vector>

#include "gamedata/rules/PlayerResourceEnum.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class CostItem;
class CostItemWithUnifiedAttr;
class FloatTarget;
class ItemNumberGroup;
class UnifiedAttrHero;
class UnifiedAttrUserData;
enum class FloatViewAlignmentType : int32_t;
namespace engine {
class Template;
}

enum class CostType : int32_t { Item = 1, Resource = 2, Hero = 3 };

class CostItemBox : public engine::Component {
public:
    static constexpr const char* ComponentName = "CostItemBox";
    static constexpr const char* Path = "BuildingUI/Prefabs/CostItemBox";
    static constexpr const char* BreakthroughPath = "Hero/HeroBreakThrough/Prefabs/BreakthroughCostItem";

    engine::Ref<engine::Image> ItemIcon;
    engine::Ref<engine::Text> OwnText;
    engine::NodeRef ItemContent;
    engine::NodeRef HeroContent;
    engine::Ref<engine::Image> HeroIcon;
    engine::Ref<engine::Image> HeroBorder;
    std::vector<engine::NodeRef> Star;
    engine::NodeRef StarContent;

    // Hand the cached template's row to callback, loading it first when needed.
    static void CostItemBoxTemplateAsync(std::function<void(CostItemBox*)> callback);
    static void CostItemBreakThroughBoxTemplateAsync(std::function<void(CostItemBox*)> callback);

    // "<color={0}>{1}</color>/{2}" with the short colour when owned < needed.
    static std::string OwnAndNeedText(int64_t owned, int64_t needed, const char* shortColor, const char* enoughColor);

    void SetData(const ItemNumberGroup& data);
    // Any attribute cost item; heroId is the growing hero, not counted as owned. Other cost items only hide
    // the stars.
    void SetData(const CostItem* costItem, const std::string& heroId);
    void SetData(const CostItemWithUnifiedAttr& costItem, const UnifiedAttrUserData& attribute);
    void SetData(const CostItemWithUnifiedAttr& costItem, const UnifiedAttrHero& attribute, const std::string& id);
    // The item's or resource's tip beside the row; nothing for a hero row.
    void DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY);

    CostType Kind() const { return _costType; }

    // The soft reload drops both cached templates; each is loaded again on its next use, so nothing of the
    // session before the reload is kept.
    static void ResetStaticFields() {
        _costItemBoxTemplateField = nullptr;
        _costItemBreakThroughBoxTemplateField = nullptr;
    }
    // The cached templates (none before the first use and after the reload).
    static const engine::Template* CachedTemplate() { return _costItemBoxTemplateField; }
    static const engine::Template* CachedBreakThroughTemplate() { return _costItemBreakThroughBoxTemplateField; }

private:
    void SetClickDown();

    static inline const engine::Template* _costItemBoxTemplateField = nullptr;
    static inline const engine::Template* _costItemBreakThroughBoxTemplateField = nullptr;
    std::string _itemId;
    PlayerResourceEnum _playerResourceEnum = PlayerResourceEnum::None;
    CostType _costType = CostType::Item;
};
