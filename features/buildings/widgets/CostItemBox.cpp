/*
 * Fills a box that shows one part of a cost: an icon, and the amount owned against the amount
 * needed. The overload taking a CostItem finds out whether the cost is an item, a player resource
 * or a hero and passes it to the matching overload. That one records the cost type, switches
 * between item and hero content, requests the sprites and colours the owned number. The recorded
 * type and id are used again when the box is clicked, to fill the floating tip. Owned amounts come
 * from the shared UserDataInstance at the time of the call, so a later change needs another
 * SetData.
 */
#include "features/buildings/widgets/CostItemBox.h"

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "foundation/game/GetSpriteUtil.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

namespace {

// Owned against needed: item rows and the resource and hero rows use different pairs of colours.
constexpr const char* ItemShort = "#D01616";
constexpr const char* ItemEnough = "#249324";
constexpr const char* ResourceShort = "#FF7D55";
constexpr const char* ResourceEnough = "#3FFF68";

// Loads an image's sprite; the image keeps the load.
void LoadInto(const engine::Ref<engine::Image>& image,
              const std::function<void(GetSpriteUtil::SpriteAction, engine::Object*)>& load) {
    load([image](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
         image.Get());
}

}  // namespace

void CostItemBox::CostItemBoxTemplateAsync(std::function<void(CostItemBox*)> callback) {
    ComponentTemplateAsync<CostItemBox>(_costItemBoxTemplateField, Path, std::move(callback));
}

// This layout has its own cache field; sharing one with the plain box would hand out whichever
// template was loaded first.
void CostItemBox::CostItemBreakThroughBoxTemplateAsync(std::function<void(CostItemBox*)> callback) {
    ComponentTemplateAsync<CostItemBox>(_costItemBreakThroughBoxTemplateField, BreakthroughPath, std::move(callback));
}

// Only the owned number is coloured, and owning exactly the needed amount counts as enough. Owning
// 3 of 5 items gives "<color=#D01616>3</color>/5"; 5 of 5 takes the other colour.
std::string CostItemBox::OwnAndNeedText(int64_t owned, int64_t needed, const char* shortColor,
                                        const char* enoughColor) {
    return base::Format("<color={0}>{1}</color>/{2}", {std::string(owned < needed ? shortColor : enoughColor), owned, needed});
}

// Called on each fill. The handler is assigned, and it reads the box's current fields when
// clicked, so it stays right after a refill. A box without a FloatTarget takes no clicks.
void CostItemBox::SetClickDown() {
    FloatTarget* target = GetNode()->GetComponent<FloatTarget>();
    if (!target) return;
    target->ClickDownEvent = [self = engine::Ref<CostItemBox>(this)](FloatViewAlignmentType alignment, float disX,
                                                                     float disY) {
        if (CostItemBox* box = self.Get()) box->DetailsButtonClick(alignment, disX, disY);
    };
}

void CostItemBox::SetData(const ItemNumberGroup& data) {
    _costType = CostType::Item;
    PlinthUtils::Utility::SetNodeShow(ItemContent, true);
    PlinthUtils::Utility::SetNodeShow(HeroContent, false);
    const GdsItem& item = RequiredRecord(GdsManager::IdItemDictionary, data.ItemId);
    // Kept for the tip, which is filled on a later click.
    _itemId = data.ItemId;
    LoadInto(ItemIcon, [&item](GetSpriteUtil::SpriteAction action, engine::Object* owner) {
        GetSpriteUtil::GetItemSpriteAsync(item.Id, std::move(action), owner);
    });
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // Without user data the box shows 0 owned; the resource and hero rows do the same.
    const int64_t owned = user ? user->GetItemCountByItemId(data.ItemId) : 0;
    PlinthUtils::Utility::SetTextContent(OwnText, OwnAndNeedText(owned, data.ItemNumber, ItemShort, ItemEnough));
    SetClickDown();
}

// Tries the attribute types in turn and forwards to the first that fits. The heroId matters only
// for a hero cost.
void CostItemBox::SetData(const CostItem* costItem, const std::string& heroId) {
    // Hidden first for every kind, because a reused box may have shown a hero before; the hero
    // overload shows the stars again.
    PlinthUtils::Utility::SetNodeShow(StarContent, false);
    const auto* attributeCost = dynamic_cast<const CostItemWithUnifiedAttr*>(costItem);
    // A cost without an attribute, like an attribute of another type further down, leaves the
    // icon, text and cost type as they were.
    if (!attributeCost || !attributeCost->Attr) return;
    const UnifiedAttr* attribute = attributeCost->Attr.get();
    if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attribute)) {
        ItemNumberGroup group;
        group.ItemId = item->Id;
        // The amount is range-checked as it is converted, so an oversized cost cannot wrap into a
        // wrong number.
        group.ItemNumber = base::CheckedToInt32(attributeCost->RequireValue);
        SetData(group);
    } else if (const auto* player = dynamic_cast<const UnifiedAttrUserData*>(attribute)) {
        SetData(*attributeCost, *player);
    } else if (const auto* hero = dynamic_cast<const UnifiedAttrHero*>(attribute)) {
        SetData(*attributeCost, *hero, heroId);
    }
}

void CostItemBox::SetData(const CostItemWithUnifiedAttr& costItem, const UnifiedAttrUserData& attribute) {
    SetClickDown();
    _costType = CostType::Resource;
    PlinthUtils::Utility::SetNodeShow(ItemContent, true);
    PlinthUtils::Utility::SetNodeShow(HeroContent, false);
    const int64_t needed = costItem.RequireValue;
    // Stored in the box as well as used here, since the tip asks for the same resource on a click.
    _playerResourceEnum = ObjectAttrType::AttrNameToEnum(attribute.AttrName.value_or(""));
    const PlayerResourceEnum resource = _playerResourceEnum;
    LoadInto(ItemIcon, [resource](GetSpriteUtil::SpriteAction action, engine::Object* owner) {
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(resource, std::move(action), owner);
    });
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t owned = user ? user->GetResourceCountByResourceType(resource) : 0;
    PlinthUtils::Utility::SetTextContent(OwnText, OwnAndNeedText(owned, needed, ResourceShort, ResourceEnough));
}

void CostItemBox::SetData(const CostItemWithUnifiedAttr& costItem, const UnifiedAttrHero& attribute,
                          const std::string& id) {
    // Undoes the hiding done by the dispatching overload, so this must run after it.
    PlinthUtils::Utility::SetNodeShow(StarContent, true);
    SetClickDown();
    _costType = CostType::Hero;
    PlinthUtils::Utility::SetNodeShow(ItemContent, false);
    PlinthUtils::Utility::SetNodeShow(HeroContent, true);
    const int64_t needed = costItem.RequireValue;
    const GdsHero& hero = RequiredRecord(GdsManager::IdHeroDictionary, attribute.Id);
    const std::string avatar = hero.Avatar;
    LoadInto(HeroIcon, [avatar](GetSpriteUtil::SpriteAction action, engine::Object* owner) {
        GetSpriteUtil::GetSpriteAsync(avatar, std::move(action), owner);
    });
    // The stars come from the hero's design record, not from a hero the player owns.
    PlinthUtils::Utility::ShowNodeCount(&Star, hero.Star);
    const ElementEnum element = hero.Element;
    LoadInto(HeroBorder, [element](GetSpriteUtil::SpriteAction action, engine::Object* owner) {
        GetSpriteUtil::GetHeroTroopImageBackgroundAsync(element, std::move(action), owner);
    });
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The required hero's base id and the id given by the caller both go into the query. The
    // result may be empty of a value, which counts as 0; otherwise each listed hero counts as one.
    std::optional<std::vector<RuleHero>> consumable =
        user ? user->GetConsumableHeroDataListByBaseId(attribute.Id, id) : std::nullopt;
    const int64_t owned = consumable ? static_cast<int64_t>(consumable->size()) : 0;
    PlinthUtils::Utility::SetTextContent(OwnText, OwnAndNeedText(owned, needed, ResourceShort, ResourceEnough));
}

// Asks for the floating window that fits the cost type and fills it in the callback.
void CostItemBox::DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY) {
    engine::Ref<CostItemBox> self(this);
    switch (_costType) {
        case CostType::Item:
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [self, alignment, disX, disY](FloatView* tip) {
                // Box and window are both tested because either may be missing when the callback
                // runs. The item id is read at that point, so a box refilled since the click shows
                // its new item.
                if (CostItemBox* box = self.Get(); box && tip)
                    tip->ItemSetData(box->GetNode(), box->_itemId, true, alignment, disX, disY);
            });
            break;
        case CostType::Resource:
            ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [self, alignment, disX, disY](FloatView* tip) {
                if (CostItemBox* box = self.Get(); box && tip)
                    tip->ResourceSetData(box->GetNode(), box->_playerResourceEnum, alignment, disX, disY);
            });
            break;
        // A hero box has no tip, so a click on it does nothing.
        case CostType::Hero: break;
    }
}
