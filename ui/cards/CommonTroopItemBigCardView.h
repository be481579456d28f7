#pragma once
// The big troop card: portrait on its element's art, name, power, stars, level and one row per troop attribute
// with its bonus at the card's level. It refreshes once its five sprites have loaded; it has no click.

#include <memory>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/CommonTroopItemBigCardModelView.h"
#include "ui/framework/ViewBase.h"

class AttributeItemView;

class CommonTroopItemBigCardView : public ViewBase<CommonTroopItemBigCardModelView> {
public:
    engine::Ref<engine::Image> PortraitBgImage;
    engine::Ref<engine::Image> BorderImage;
    engine::Ref<engine::Image> PortraitImage;
    engine::Ref<engine::Image> SmallPortraitBgImage;
    engine::Ref<engine::Text> TroopNameText;
    engine::Ref<engine::Text> PowerNumText;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Text> LevelNumber;
    std::vector<engine::Ref<AttributeItemView>> AttributeItemViews;
    engine::Ref<engine::Image> BottomBg;

    void SetData(std::shared_ptr<TroopData> troopData);

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;

private:
    card_sprites::TroopSprites _sprites;
};
