/*
 * Registers the card components and binds their template field names to the members that the views
 * fill in. One call registers the whole group, and later calls change nothing.
 */
#include "features/campaign/cards/CampaignCardTypes.h"

#include "features/campaign/cards/DropCardViews.h"
#include "features/campaign/cards/MonsterCardView.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterCampaignCardTypes() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // The monster card is registered first and stands for the whole group: once it is found, the
    // other four are taken as registered too. A card added below needs no check of its own.
    if (registry.Find("MonsterCardView")) return;

    auto& monster = registry.Register<MonsterCardView>("MonsterCardView", engine::PhaseEndOfFrame);
    AddField(monster, "BorderImage", &MonsterCardView::BorderImage);
    AddField(monster, "ElementImage", &MonsterCardView::ElementImage);
    AddField(monster, "HeadImage", &MonsterCardView::HeadImage);
    AddField(monster, "LayoutElement", &MonsterCardView::LayoutElement);

    auto& equipment = registry.Register<DropEquipmentCardView>("DropEquipmentCardView", engine::PhaseEndOfFrame);
    AddField(equipment, "StarNodes", &DropEquipmentCardView::StarNodes);
    AddField(equipment, "IconImage", &DropEquipmentCardView::IconImage);

    // The hero card carries two star lists, each with its own container, because its refresh fills
    // both and then activates just one container.
    auto& hero = registry.Register<DropHeroCardView>("DropHeroCardView", engine::PhaseEndOfFrame);
    AddField(hero, "StarNodes", &DropHeroCardView::StarNodes);
    AddField(hero, "IconImage", &DropHeroCardView::IconImage);
    AddField(hero, "BackGroundImage", &DropHeroCardView::BackGroundImage);
    AddField(hero, "SpStarNodes", &DropHeroCardView::SpStarNodes);
    AddField(hero, "StarNodesContent", &DropHeroCardView::StarNodesContent);
    AddField(hero, "SpStarNodesContent", &DropHeroCardView::SpStarNodesContent);

    // The item card draws its icon through two sprite renderers, where the other drop cards use an
    // image.
    auto& item = registry.Register<DropItemCardView>("DropItemCardView", engine::PhaseEndOfFrame);
    AddField(item, "StarNodes", &DropItemCardView::StarNodes);
    AddField(item, "IconSpriteRenderer", &DropItemCardView::IconSpriteRenderer);
    AddField(item, "WhiteIconSpriteRenderer", &DropItemCardView::WhiteIconSpriteRenderer);
    AddField(item, "NumberText", &DropItemCardView::NumberText);
    AddField(item, "NameText", &DropItemCardView::NameText);
    // The order of these nodes matters: the refresh lights one by its index, and the node at index
    // 0 is never lit.
    AddField(item, "GlowNodes", &DropItemCardView::GlowNodes);

    auto& troop = registry.Register<DropTroopCardView>("DropTroopCardView", engine::PhaseEndOfFrame);
    AddField(troop, "StarNodes", &DropTroopCardView::StarNodes);
    AddField(troop, "IconImage", &DropTroopCardView::IconImage);
    AddField(troop, "BackGroundImg", &DropTroopCardView::BackGroundImg);
}
