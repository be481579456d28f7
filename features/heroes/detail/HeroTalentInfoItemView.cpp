/*
 * Fills one line of the talent panel with a label and the total bonus of the learned talent points
 * this line covers. SetData walks the hero's talent string and the design's talent tree in step,
 * layer by layer, adds up the matching points and hands the sum to ValueTextOf for display.
 * OnEnable separately supplies the icon, so the picture does not depend on a hero having been set.
 */
#include "features/heroes/detail/HeroTalentInfoItemView.h"

#include <algorithm>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "player/HeroData.h"

void HeroTalentInfoItemView::OnEnable() {
    engine::Image* icon = IconImage.Get();
    // A sprite already on the image is kept; otherwise the first of IconNames stands for the whole
    // line.
    if (!icon || !icon->sprite.address.empty() || IconNames.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        IconRoot + IconNames[0],
        [image = IconImage](const engine::AssetRef& sprite, engine::Object*) {
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        this);
}

std::string HeroTalentInfoItemView::ValueTextOf(int32_t sum, bool percentage) {
    // With Percentage, 1250 becomes "+12%", since the integer division drops the remainder;
    // without it, "+1250".
    if (sum == 0) return "-";
    return "+" + std::to_string(percentage ? sum / 100 : sum) + (percentage ? "%" : "");
}

void HeroTalentInfoItemView::SetData(HeroData& heroData) {
    int32_t sum = 0;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, heroData.BaseId);
    // A missing design, an empty tree id or an unknown tree leaves the sum at 0, so the line still
    // gets its label and shows "-".
    const GdsTalentTree* tree = design && design->TalentTree && !design->TalentTree->empty()
                                    ? OptionalRecord(GdsManager::IdTalentTreeDictionary, *design->TalentTree)
                                    : nullptr;
    if (tree) {
        const std::string& talent = heroData.Talent();
        for (size_t layer = 0; layer < tree->Tree.size() && layer < talent.size(); ++layer) {
            const HeroTalentItemSettingEnum setting = HeroData::GetTalent(talent, static_cast<int32_t>(layer));
            if (setting != HeroTalentItemSettingEnum::LeftSet && setting != HeroTalentItemSettingEnum::RightSet) break;
            const auto& level = tree->Tree[layer];
            // The setting picks the point within the layer: left is index 0, right is index 1. For
            // left, right, unset, the loop reads point 0 of layer 0 and point 1 of layer 1, then
            // stops.
            const size_t side = setting == HeroTalentItemSettingEnum::RightSet ? 1 : 0;
            if (!level || level->TalentPoints.size() <= side) {
                engine::Log::Error("HeroTalentInfoItemView: the talent tree " + tree->Id + " lacks a point at layer " +
                                   std::to_string(layer));
                break;
            }
            const GdsTalentPoint* point = OptionalRecord(GdsManager::IdTalentPointDictionary, level->TalentPoints[side]);
            // A point with another icon belongs to a different line, so it is passed over and the
            // walk goes on to the next layer.
            if (!point || std::find(IconNames.begin(), IconNames.end(), point->Icon) == IconNames.end()) continue;
            if (!point->ExtraAttr.empty() && point->ExtraAttr[0]) sum += point->ExtraAttr[0]->Num;
        }
    }
    PlinthUtils::Utility::SetTextContent(NameText, I18N::GetString(NameKey));
    PlinthUtils::Utility::SetTextContent(ValueText, ValueTextOf(sum, Percentage));
}

void HeroTalentInfoItemView::RegisterType() {
    using T = HeroTalentInfoItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("HeroTalentInfoItemView")) return;
    auto& type = registry.Register<T>("HeroTalentInfoItemView", engine::PhaseNone);
    engine::AddField(type, "IconImage", &T::IconImage);
    engine::AddField(type, "NameText", &T::NameText);
    engine::AddField(type, "ValueText", &T::ValueText);
    engine::AddField(type, "IconNames", &T::IconNames);
    engine::AddField(type, "NameKey", &T::NameKey);
    engine::AddField(type, "Percentage", &T::Percentage);
}
