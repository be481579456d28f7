/*
 * Draws the big troop card from its model and manages the art that depends on the troop's design.
 * SetData drops the loaded art when the design changes and passes the record to the model;
 * PreparePreLoadResources requests the sprites, and Refresh places them and fills the texts. The
 * preload list of the base and the card's own sprite set are cleared together, so neither outlives
 * the other.
 */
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
    // Compared before the model takes the new record, because `current` refers to the model's own
    // field. The same troop at another level shares the BaseId and keeps its art.
    if (!current || !troopData || current->BaseId != troopData->BaseId) ClearPreloadResources();
    ModelView().SetData(std::move(troopData));
}

void CommonTroopItemBigCardView::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const GdsTroop* troop = ModelView().GdsTroop;
    if (!troop) return;
    _sprites.Prepare(
        [this](const std::string& address) {
            // The unit just requested is read back from the end of the list, so nothing may be
            // appended between these two calls.
            AddPreloadSprite(address);
            return PreloadSpriteUnits.back();
        },
        *troop, HeroResourceConfig::GetTroopCardFrameSpritePath(troop->Element));
}

void CommonTroopItemBigCardView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    _sprites.Clear();
}

void CommonTroopItemBigCardView::Refresh() {
    const CommonTroopItemBigCardModelView& model = ModelView();
    if (!model.GdsTroop) return;
    _sprites.Put(PortraitImage, PortraitBgImage, BorderImage, BottomBg, SmallPortraitBgImage);
    Utility::SetTextContent(TroopNameText, model.TroopName);
    Utility::SetTextContent(PowerNumText, model.Power);
    Utility::ShowNodeCount(&Stars, model.Stars);
    Utility::SetTextContent(LevelNumber, model.CurrentLevel);
    // Walks the card's rows, not the abilities: with four rows and two abilities, rows 0 and 1 are
    // filled and rows 2 and 3 hidden. Abilities beyond the last row are not drawn.
    for (size_t k = 0; k < AttributeItemViews.size(); ++k) {
        AttributeItemView* row = AttributeItemViews[k].Get();
        if (!row) continue;
        const AttributeItem* ability = k < model.Abilities.size() ? model.Abilities[k].get() : nullptr;
        row->GetNode()->SetActive(ability != nullptr);
        if (ability) row->SetData(*ability, TroopCardModelView::LevelNumber);
    }
}
