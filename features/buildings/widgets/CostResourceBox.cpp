/*
 * Fills a resource cost row in two independent steps: the icon comes through an asynchronous
 * sprite request, while the amount is written at once from the player's current holdings.
 */
#include "features/buildings/widgets/CostResourceBox.h"

#include "base/CompositeFormat.h"
#include "foundation/game/GetSpriteUtil.h"
#include "ui/widgets/ComponentTemplateAsync.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Cost.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"

void CostResourceBox::CostResourceBoxTemplateAsync(std::function<void(CostResourceBox*)> callback) {
    ComponentTemplateAsync<CostResourceBox>(_costResourceBoxTemplateField, Path, std::move(callback));
}

void CostResourceBox::SetData(const ResourceNumberGroup& data) {
    engine::Ref<engine::Image> icon = ResourceIcon;
    // The callback holds its own copy of the image reference and not the row, so it never touches
    // the row when the sprite arrives.
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        data.ResourceType,
        [icon](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(icon, sprite); },
        icon.Get());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t owned = user ? user->GetResourceCountByResourceType(data.ResourceType) : 0;
    // Holding exactly the needed amount counts as enough: 50 owned of 50 gives the green #249324,
    // 49 gives the red #D01616. Without user data the owned count is 0, so a positive need shows
    // red.
    PlinthUtils::Utility::SetTextContent(
        NeedText, base::Format("x <color={0}>{1}</color>",
                               {std::string(owned < data.ResourceNumber ? "#D01616" : "#249324"), data.ResourceNumber}));
}
