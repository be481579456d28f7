#include "ui/cards/CommonTroopItemBigCardView.h"

#include <string>
#include <utility>

#include "foundation/PlinthUtils.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Node.h"
#include "player/TroopData.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/TroopCardModelView.h"

using PlinthUtils::Utility;

void CommonTroopItemBigCardView::SetData(std::shared_ptr<TroopData> troopData) {
    // As the hero card: another design loads its own art.
    const std::shared_ptr<TroopData>& current = ModelView().TroopData;
    if (!current || !troopData || current->BaseId != troopData->BaseId) ClearPreloadResources();
    ModelView().SetData(std::move(troopData));
}

void CommonTroopItemBigCardView::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const GdsTroop* troop = ModelView().GdsTroop;
    if (!troop) return;
    auto add = [this](const std::string& address) {
        AddPreloadSprite(address);
        return PreloadSpriteUnits.back();
    };
    const ElementEnum element = troop->Element;
    _portraitSprite = add(troop->Avatar);
    _portraitBgSprite = add(HeroResourceConfig::GetTroopPortraitBgSpritePath(element));
    _borderSprite = add(HeroResourceConfig::GetTroopCardFrameSpritePath(element));
    _bottomSprite = add(HeroResourceConfig::GetTroopBottomBgSpritePath(element));
    _smallPortraitBgSprite = add(HeroResourceConfig::GetTroopSmallPortraitSpritePath(element));
}

void CommonTroopItemBigCardView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    _portraitSprite.reset();
    _portraitBgSprite.reset();
    _borderSprite.reset();
    _bottomSprite.reset();
    _smallPortraitBgSprite.reset();
}

void CommonTroopItemBigCardView::Refresh() {
    const CommonTroopItemBigCardModelView& model = ModelView();
    if (!model.GdsTroop) return;
    card_sprites::Put(PortraitImage, _portraitSprite);
    card_sprites::Put(PortraitBgImage, _portraitBgSprite);
    card_sprites::Put(BorderImage, _borderSprite);
    card_sprites::Put(BottomBg, _bottomSprite);
    card_sprites::Put(SmallPortraitBgImage, _smallPortraitBgSprite);
    Utility::SetTextContent(TroopNameText, model.TroopName);
    Utility::SetTextContent(PowerNumText, model.Power);
    Utility::ShowNodeCount(&Stars, model.Stars);
    Utility::SetTextContent(LevelNumber, model.CurrentLevel);
    for (size_t k = 0; k < AttributeItemViews.size(); ++k) {
        AttributeItemView* row = AttributeItemViews[k].Get();
        if (!row) continue;
        const AttributeItem* ability = k < model.Abilities.size() ? model.Abilities[k].get() : nullptr;
        row->GetNode()->SetActive(ability != nullptr);
        if (ability) row->SetData(*ability, TroopCardModelView::LevelNumber);
    }
}
