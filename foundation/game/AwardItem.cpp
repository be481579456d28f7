/*
 * Fills a reward entry's icon, name and count from the kind of attribute the reward carries, and
 * routes taps to a floating window. SetData keeps the entry and installs the tap handler; the
 * handler later reads the kept entry again to choose the window hook. Icons arrive through
 * callbacks, and the item template is cached in a static shared by all award items.
 */
#include "foundation/game/AwardItem.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/Node.h"

void AwardItem::AwardItemTemplateAsync(std::function<void(const engine::Template*)> action) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        awardItemTemplate_, AwardItemTemplatePath, [action = std::move(action)](const engine::Template* loaded) {
            // Stored before the caller is told, so a request made from inside the action already
            // finds the cached template.
            awardItemTemplate_ = loaded;
            if (action) action(loaded);
        });
}

void AwardItem::Processtaskawarditem(AwardItem* item, const std::shared_ptr<YieldItem>& yieldItem) {
    if (item) item->SetData(yieldItem);
}

void AwardItem::SetData(std::shared_ptr<YieldItem> yieldItem) {
    if (!yieldItem) return;
    yieldItem_ = std::move(yieldItem);
    // Captures a reference to the image instead of this, and checks it when the sprite arrives, so
    // a late icon does not reach through a component that may be gone.
    auto showIcon = [image = AwardItemImage](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::Image* target = image.Get()) target->sprite = sprite;
    };
    // A reward without a unified attribute leaves attr null, so neither branch below runs and the
    // texts and icon are not written.
    const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(yieldItem_.get());
    const UnifiedAttr* attr = reward ? reward->UnifiedAttr.get() : nullptr;
    if (const auto* player = dynamic_cast<const UnifiedAttrUserData*>(attr)) {
        // The attribute name serves twice: as the enum lookup for the icon and, behind "attr_", as
        // the key of the translated name.
        const std::string name = player->AttrName.value_or("");
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(ObjectAttrType::AttrNameToEnum(name), showIcon,
                                                          AwardItemImage.Get());
        PlinthUtils::Utility::SetTextContent(AwardItemname, I18N::GetString("attr_" + name));
        PlinthUtils::Utility::SetTextContent(AwardItemNum, "x " + std::to_string(yieldItem_->GetValue(nullptr)));
    } else if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr)) {
        const GdsItem* record = GdsManager::IdItemDictionary->Item(item->Id);
        PlinthUtils::Utility::SetTextContent(AwardItemname, I18N::GetString(record->DisplayName));
        GetSpriteUtil::GetSpriteAsync(record->IconPath, showIcon, AwardItemImage.Get());
        PlinthUtils::Utility::SetTextContent(AwardItemNum, "x " + std::to_string(yieldItem_->GetValue(nullptr)));
    }
    // The target's one tap handler is this item's (set again, never stacked).
    if (FloatTarget* old = floatTarget_.Get()) old->ClickDownEvent = nullptr;
    floatTarget_ = GetComponent<FloatTarget>();
    if (FloatTarget* target = floatTarget_.Get()) {
        target->ClickDownEvent = [this](FloatViewAlignmentType alignment, float disX, float disY) {
            DetailsButtonClick(alignment, disX, disY);
        };
    }
}

// The tap handler holds a bare this, so it must be removed before the component goes away, as the
// float target may live longer.
void AwardItem::OnDestroy() {
    if (FloatTarget* target = floatTarget_.Get()) target->ClickDownEvent = nullptr;
}

// Reads the entry at the time of the tap, so after another SetData the window matches what is
// shown now. Of the player resources only Gem opens one; taps on the others do nothing.
void AwardItem::DetailsButtonClick(FloatViewAlignmentType floatViewAlignmentType, float disX, float disY) {
    const auto* reward = dynamic_cast<const YieldItemUnifiedAttr*>(yieldItem_.get());
    const UnifiedAttr* attr = reward ? reward->UnifiedAttr.get() : nullptr;
    if (const auto* player = dynamic_cast<const UnifiedAttrUserData*>(attr)) {
        const PlayerResourceEnum resource = ObjectAttrType::AttrNameToEnum(player->AttrName.value_or(""));
        if (resource == PlayerResourceEnum::Gem && ShowResourceFloatMethod) {
            ShowResourceFloatMethod(GetNode(), resource, floatViewAlignmentType, disX, disY);
        }
    } else if (const auto* item = dynamic_cast<const UnifiedAttrItem*>(attr)) {
        if (ShowItemFloatMethod) ShowItemFloatMethod(GetNode(), item->Id, true, floatViewAlignmentType, disX, disY);
    }
}
