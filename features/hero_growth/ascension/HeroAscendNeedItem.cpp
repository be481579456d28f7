#include "features/hero_growth/ascension/HeroAscendNeedItem.h"

#include <memory>

#include "foundation/PlinthUtils.h"
#include "foundation/ui/GetSpriteUtil.h"
#include "gamedata/rules/Cost.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"

using PlinthUtils::Utility;

namespace {

GetSpriteUtil::SpriteAction PutOn(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

std::string HeroAscendNeedItem::CountText(int64_t held, int64_t needed) {
    return std::string("<color=") + (held < needed ? ShortColor : EnoughColor) + ">" + std::to_string(held) +
           "</color>/<color= #FFFAF0>" + std::to_string(needed) + "</color>";
}

void HeroAscendNeedItem::ShowCount(int64_t held, int64_t needed) {
    IsEnough = held >= needed;
    Utility::SetTextContent(NeedNumber, CountText(held, needed));
}

void HeroAscendNeedItem::SetData(const ItemNumberGroup& needItem) {
    IsResource = false;
    ItemId = needItem.ItemId;
    GetSpriteUtil::GetItemSpriteAsync(ItemId, PutOn(ItemIcon), ItemIcon.Get());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ShowCount(user ? user->GetItemCountByItemId(ItemId) : 0, needItem.ItemNumber);
}

void HeroAscendNeedItem::SetData(const ResourceNumberGroup& needResource) {
    IsResource = true;
    ResourceType = needResource.ResourceType;
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(ResourceType, PutOn(ItemIcon), ItemIcon.Get());
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ShowCount(user ? user->GetResourceCountByResourceType(ResourceType) : 0, needResource.ResourceNumber);
}

void HeroAscendNeedItem::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("HeroAscendNeedItem")) return;
    auto& type = registry.Register<HeroAscendNeedItem>("HeroAscendNeedItem", engine::PhaseNone);
    engine::AddField(type, "ItemIcon", &HeroAscendNeedItem::ItemIcon);
    engine::AddField(type, "NeedNumber", &HeroAscendNeedItem::NeedNumber);
}
