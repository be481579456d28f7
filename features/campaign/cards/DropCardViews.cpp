/*
 * Binds equipment, hero, item and troop drops to their game records. Each view's SetData hands the
 * id to its model and sets the tap handler; the model's UpdateInternalData looks the record up and
 * copies what the card shows, and Refresh draws from the model alone. Found links the steps: when
 * it is false, the model's record fields may be left from an earlier binding, so Refresh empties
 * the card instead of reading them.
 */
#include "features/campaign/cards/DropCardViews.h"

#include <optional>

#include "features/campaign/cards/CardTap.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/FloatView.h"

using PlinthUtils::Utility;

namespace {

// What a card shows while its record is missing: no stars and no images.
void ShowEmpty(std::vector<engine::NodeRef>* stars, std::initializer_list<engine::Ref<engine::Image>> images) {
    Utility::ShowNodeCount(stars, 0);
    for (const auto& image : images)
        if (engine::Image* target = image.Get()) target->sprite = {};
}

// The renderer is looked up when the sprite arrives, so a sprite that comes after the renderer has
// gone is dropped.
GetSpriteUtil::SpriteAction IntoRenderer(const engine::Ref<engine::SpriteRenderer>& renderer) {
    return [renderer](const engine::AssetRef& sprite, engine::Object*) {
        if (engine::SpriteRenderer* target = renderer.Get()) target->sprite = sprite;
    };
}

}  // namespace

// The id and the cleared flag are in place before the event is raised, so whatever it triggers
// sees the new binding, and a missing record can be logged again, once for this binding.
void DropEquipmentCardModelView::SetData(const std::string& equipmentId) {
    BaseId = equipmentId;
    _missingReported = false;
    InvokeDataChangeEvent();
}

// With no record this returns right after setting Found, leaving Name and Star as they were.
// Readers must check Found first.
void DropEquipmentCardModelView::UpdateInternalData() {
    const GdsEquipment* record = campaign_cards::Lookup(GdsManager::IdEquipmentDictionary, BaseId, _missingReported);
    Found = record != nullptr;
    if (!record) return;
    Name = record->GetDisplayName();
    Star = record->Star;
}

void DropEquipmentCardView::SetData(const std::string& equipmentId) {
    ModelView().SetData(equipmentId);
    // The handler reads the model when the tap comes, so it opens the equipment bound at that
    // moment. A card without a record ignores the tap.
    campaign_cards::BindTap(*this, [this](FloatViewAlignmentType, float, float) {
        const DropEquipmentCardModelView& model = ModelView();
        if (model.Found) ViewHelper::OpenEquipmentDetailPage("", model.BaseId, nullptr);
    });
}

void DropEquipmentCardView::Refresh() {
    const DropEquipmentCardModelView& model = ModelView();
    if (!model.Found) return ShowEmpty(&StarNodes, {IconImage});
    Utility::ShowNodeCount(&StarNodes, model.Star);
    GetSpriteUtil::GetSpriteAsync(GetSpriteUtil::GetEquipmentIcon(model.BaseId), campaign_cards::IntoImage(IconImage),
                                  this);
}

void DropHeroCardModelView::SetData(const std::string& heroId) {
    BaseId = heroId;
    _missingReported = false;
    InvokeDataChangeEvent();
}

// The element picks the background sprite and IsSphero picks which star container is shown.
void DropHeroCardModelView::UpdateInternalData() {
    const GdsHero* record = campaign_cards::Lookup(GdsManager::IdHeroDictionary, BaseId, _missingReported);
    Found = record != nullptr;
    if (!record) return;
    ElementEnum = record->Element;
    Name = I18N::GetString(record->DisplayName);
    Star = record->Star;
    IsSphero = record->IsSpHero;
}

void DropHeroCardView::SetData(const std::string& heroId) {
    ModelView().SetData(heroId);
    campaign_cards::BindTap(*this, [this](FloatViewAlignmentType, float, float) {
        const DropHeroCardModelView& model = ModelView();
        if (model.Found) ViewHelper::OpenHeroDetailPage(std::nullopt, "", model.BaseId);
    });
}

void DropHeroCardView::Refresh() {
    const DropHeroCardModelView& model = ModelView();
    if (!model.Found) {
        // ShowEmpty takes a single star list, so the second one is cleared here.
        Utility::ShowNodeCount(&SpStarNodes, 0);
        return ShowEmpty(&StarNodes, {IconImage, BackGroundImage});
    }
    // Both star lists get the same count and the containers decide which is seen. With Star 5 and
    // IsSphero true, both lists are set to 5 but only SpStarNodesContent is active.
    Utility::ShowNodeCount(&StarNodes, model.Star);
    Utility::ShowNodeCount(&SpStarNodes, model.Star);
    Utility::SetActive(StarNodesContent, !model.IsSphero);
    Utility::SetActive(SpStarNodesContent, model.IsSphero);
    GetSpriteUtil::GetHeroTroopImageBackgroundAsync(model.ElementEnum, campaign_cards::IntoImage(BackGroundImage),
                                                    this);
    GetSpriteUtil::GetHeroAvatarAsync(model.BaseId, campaign_cards::IntoImage(IconImage), this);
}

// The number comes from the caller and not from the record, so UpdateInternalData leaves it alone.
void DropItemCardModelView::SetData(const std::string& itemId, int32_t number) {
    Id = itemId;
    Number = number;
    _missingReported = false;
    InvokeDataChangeEvent();
}

void DropItemCardModelView::UpdateInternalData() {
    const GdsItem* record = campaign_cards::Lookup(GdsManager::IdItemDictionary, Id, _missingReported);
    Found = record != nullptr;
    if (!record) return;
    Name = I18N::GetString(record->DisplayName);
    Star = record->Star;
    IconPath = record->IconPath;
}

void DropItemCardView::SetData(const std::string& itemId, int32_t number) {
    ModelView().SetData(itemId, number);
    campaign_cards::BindTap(*this, [this](FloatViewAlignmentType alignment, float disX, float disY) {
        if (!ModelView().Found) return;
        // The id is copied and the node held by reference because the window's callback may run
        // after this handler has returned, when the card may already show another item.
        const std::string id = ModelView().Id;
        const engine::NodeRef place(GetNode());
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
            if (view) view->ItemSetData(place.Get(), id, true, alignment, disX, disY);
        });
    });
}

void DropItemCardView::Refresh() {
    const DropItemCardModelView& model = ModelView();
    // A card can be bound again, so every glow goes off first; otherwise the one lit for the
    // previous item would stay on.
    for (const engine::NodeRef& glow : GlowNodes) Utility::SetActive(glow, false);
    if (!model.Found) {
        Utility::ShowNodeCount(&StarNodes, 0);
        // ShowEmpty handles images only, so the two sprite renderers are cleared here.
        for (const auto* renderer : {&IconSpriteRenderer, &WhiteIconSpriteRenderer})
            if (engine::SpriteRenderer* target = renderer->Get()) target->sprite = {};
        Utility::SetTextContent(NumberText, "");
        Utility::SetTextContent(NameText, "");
        return;
    }
    const int32_t glow = model.GlowIndex();
    // Index 0 means no glow, and an index outside the list lights nothing. With 4 nodes, 1 to 3
    // each light their node and 4 is skipped; a negative index turns into a huge unsigned value
    // and is skipped too.
    if (glow != 0 && static_cast<size_t>(glow) < GlowNodes.size()) Utility::SetActive(GlowNodes[glow], true);
    Utility::ShowNodeCount(&StarNodes, model.Star);
    // Both renderers show the same icon, each filled by its own request.
    GetSpriteUtil::GetSpriteAsync(model.IconPath, IntoRenderer(IconSpriteRenderer), this);
    GetSpriteUtil::GetSpriteAsync(model.IconPath, IntoRenderer(WhiteIconSpriteRenderer), this);
    // The count is shown even for a single item: 1 gives "x1".
    Utility::SetTextContent(NumberText, "x" + std::to_string(model.Number));
    Utility::SetTextContent(NameText, model.Name);
}

void DropTroopCardModelView::SetData(const std::string& troopId) {
    Id = troopId;
    _missingReported = false;
    InvokeDataChangeEvent();
}

// The element is kept for the background sprite; the icon is requested by the troop's id, so no
// path is copied from the record.
void DropTroopCardModelView::UpdateInternalData() {
    const GdsTroop* record = campaign_cards::Lookup(GdsManager::IdTroopDictionary, Id, _missingReported);
    Found = record != nullptr;
    if (!record) return;
    Name = I18N::GetString(record->DisplayName);
    Star = record->Star;
    ElementEnum = record->Element;
}

void DropTroopCardView::SetData(const std::string& troopId) {
    ModelView().SetData(troopId);
    campaign_cards::BindTap(*this, [this](FloatViewAlignmentType, float, float) {
        ViewHelper::OpenTroopDetailPage(ModelView().Id, false, false, false, false, nullptr);
    });
}

void DropTroopCardView::Refresh() {
    const DropTroopCardModelView& model = ModelView();
    // Clearing both images keeps a reused card from showing the previous troop's picture.
    if (!model.Found) return ShowEmpty(&StarNodes, {IconImage, BackGroundImg});
    Utility::ShowNodeCount(&StarNodes, model.Star);
    GetSpriteUtil::GetTroopSpriteAsync(model.Id, campaign_cards::IntoImage(IconImage), this);
    GetSpriteUtil::GetHeroTroopImageBackgroundAsync(model.ElementEnum, campaign_cards::IntoImage(BackGroundImg), this);
}
