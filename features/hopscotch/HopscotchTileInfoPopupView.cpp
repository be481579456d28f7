/*
 * Fills the level table of one board tile and registers the popup, its row type and the static
 * rule page. The popup's SetData turns one (event id, tile, level) triple into a list with one
 * triple per level, and each row then looks its own level up again in the design table. Levels
 * count from 0 in the data and from 1 in the texts.
 */
#include "features/hopscotch/HopscotchTileInfoPopupView.h"

#include <memory>

#include "features/hopscotch/HopscotchBoardItems.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

// The title is set before the look-up, so level 0 reads as 1 even when the tile or the level is
// missing. In that case the icon, number and rewards keep what they had.
void HopscotchTileInfoPopupItemView::SetData(const HopscotchTileLevel& data) {
    const auto& [id, tile, level] = data;
    Utility::SetTextContent(TitleText, I18N::GetString("hopscotch_tile_rewards_title", {level + 1}));
    const PlotYieldList* levels = Hopscotch::Tile(id, tile);
    if (!levels || level < 0 || static_cast<size_t>(level) >= levels->PlotYieldClasses.size()) return;
    const PlotYieldClass* entry = levels->PlotYieldClasses[static_cast<size_t>(level)].get();
    if (!entry) return;
    engine::Image* icon = Icon.Get();
    switch (entry->PlotType) {
        case PlotType::StarPlot:
            if (icon) {
                // A row filled before with a blank plot has its icon hidden, so a star plot must
                // switch it on again.
                icon->GetNode()->SetActive(true);
                // The sprite may arrive after the row is gone, so the callback holds a reference
                // it can test and not a bare pointer.
                const engine::Ref<engine::Image> target(icon);
                GetSpriteUtil::GetSpriteAsync(
                    entry->IconPath,
                    [target](const engine::AssetRef& sprite, engine::Object*) {
                        if (engine::Image* image = target.Get()) image->sprite = sprite;
                    },
                    icon);
            }
            Utility::SetTextContent(NumberText, entry->PlotValue);
            break;
        case PlotType::BlankPlot:
            if (icon) icon->GetNode()->SetActive(false);
            if (UiYield* rewards = RewardList.Get()) rewards->Init(entry->PlotYield);
            break;
        default:
            break;
    }
}

void HopscotchTileInfoPopupItemView::Register() {
    using engine::AddField;
    using V = HopscotchTileInfoPopupItemView;
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = engine::ComponentRegistry::Instance().Register<V>(TypeName, engine::PhaseNone);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "NumberText", &V::NumberText);
    AddField(type, "RewardList", &V::RewardList);
}

// The tip gets the level twice and then the count: level 2 of a tile with 5 levels passes 3, 3 and
// 5. An unknown tile has a count of 0 and ends in an empty list.
void HopscotchTileInfoPopupView::SetData(const std::any& param) {
    const auto* data = std::any_cast<HopscotchTileLevel>(&param);
    if (!data) return;
    const auto& [id, tile, level] = *data;
    const PlotYieldList* levels = Hopscotch::Tile(id, tile);
    const int32_t count = levels ? static_cast<int32_t>(levels->PlotYieldClasses.size()) : 0;
    Utility::SetTextContent(TipText, I18N::GetString("hopscotch_tile_level", {level + 1, level + 1, count}));
    levels_.clear();
    for (int32_t l = 0; l < count; ++l) levels_.emplace_back(id, tile, l);
    HopscotchTileInfoPopupItemView* itemTemplate = ItemTemplate.Get();
    // The template only serves as the pattern for the rows and must not show as a row itself.
    if (itemTemplate) itemTemplate->GetNode()->SetActive(false);
    // Without a template no rows can be made. An empty list still goes on, so that rows of an
    // earlier tile do not stay.
    if (!itemTemplate && !levels_.empty()) return;
    Utility::RefreshItemList<HopscotchTileInfoPopupItemView, HopscotchTileLevel>(
        items_, &levels_, itemTemplate,
        [](HopscotchTileInfoPopupItemView* item, const HopscotchTileLevel& row) { item->SetData(row); },
        Content.Get() ? Content.Get() : GetNode());
}

void HopscotchTileInfoPopupView::AfterBaseOnDisable() { levels_.clear(); }

void HopscotchTileInfoPopupView::Register() {
    using engine::AddField;
    using V = HopscotchTileInfoPopupView;
    // Stands before the early return, so the row type is registered even when the popup already
    // is.
    HopscotchTileInfoPopupItemView::Register();
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TipText", &V::TipText);
    AddField(type, "Content", &V::Content);
    AddField(type, "ItemTemplate", &V::ItemTemplate);
}

void HopscotchRulePopupView::Register() {
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<HopscotchRulePopupView>(Name);
}
