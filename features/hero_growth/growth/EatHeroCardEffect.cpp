/*
 * Shows one consumed hero, troop or item card as an icon with stars. EatHeroCardEffect::SetData
 * picks the template for the consume type, and when that template arrives its callback
 * instantiates it under Content and passes the same arguments to HeroConsumeItem::SetData, which
 * looks up the design record and requests the sprites. The template pointers live in file-level
 * variables shared by every card, and ResetStaticFields clears them together. Both SetData methods
 * throw for a value outside ConsumeType.
 */
#include "features/hero_growth/growth/EatHeroCardEffect.h"

#include <utility>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "startup/assets/AssetKinds.h"

namespace {

using Template = const engine::Template*;

// One cache per consume type, null until a load has delivered its template and null again after
// ResetStaticFields.
Template heroTemplate = nullptr;
Template troopTemplate = nullptr;
Template itemTemplate = nullptr;

// The callback keeps a reference to the cache, which outlives any load only because the callers
// pass the file-level variables above; a local variable must never be passed here. The cache is
// written before the action runs, so an action that asks for the same template again already finds
// it stored. The action also runs when the load delivers null, so it has to check its argument.
void CachedTemplate(Template& cache, const char* path, HeroConsumeItem::TemplateAction action) {
    PlinthUtils::Utility::GetTemplateFieldAsync<engine::Template>(
        cache, path, [&cache, action = std::move(action)](Template loaded) {
            cache = loaded;
            if (action) action(loaded);
        });
}

// Shared by both SetData methods so that they report a bad consume type in the same way.
[[noreturn]] void BadConsumeType() {
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "consumeType");
}

void SetSprite(const engine::Ref<engine::Image>& image, const engine::AssetRef& sprite) {
    PlinthUtils::Utility::SetImageSprite(image, sprite);
}

}  // namespace

void HeroConsumeItem::HeroCardTemplateAsync(TemplateAction action) {
    CachedTemplate(heroTemplate, HeroTemplatePath, std::move(action));
}
void HeroConsumeItem::TroopCardTemplateAsync(TemplateAction action) {
    CachedTemplate(troopTemplate, TroopTemplatePath, std::move(action));
}
void HeroConsumeItem::ItemCardTemplateAsync(TemplateAction action) {
    CachedTemplate(itemTemplate, ItemTemplatePath, std::move(action));
}

void HeroConsumeItem::ResetStaticFields() {
    heroTemplate = nullptr;
    troopTemplate = nullptr;
    itemTemplate = nullptr;
}

void HeroConsumeItem::SetData(const std::string& heroOrTroopId, const ItemNumberGroup& itemNumberGroup,
                              ConsumeType consumeType) {
    // The sprite callbacks ignore their second argument and differ only in the image they fill.
    auto icon = [this](const engine::AssetRef& sprite, engine::Object*) { SetSprite(Icon, sprite); };
    auto background = [this](const engine::AssetRef& sprite, engine::Object*) { SetSprite(Background, sprite); };
    switch (consumeType) {
        case ConsumeType::Item: {
            // An item is looked up by the group's ItemId, and heroOrTroopId is not read. Only the
            // icon is requested, so Background keeps whatever the template gave it.
            const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemNumberGroup.ItemId);
            if (!item) return ShowStars(0);
            GetSpriteUtil::GetSpriteAsync(item->IconPath, icon, this);
            return ShowStars(item->Star);
        }
        case ConsumeType::Troop: {
            const GdsTroop* troop = OptionalRecord(GdsManager::IdTroopDictionary, heroOrTroopId);
            // With no design record all stars are hidden, while the icon and background stay as
            // they were.
            if (!troop) return ShowStars(0);
            GetSpriteUtil::GetSpriteAsync(troop->Avatar, icon, this);
            // The background depends on the element, the stars on the design's own Star value.
            GetSpriteUtil::GetHeroTroopImageBackgroundAsync(troop->Element, background, this);
            return ShowStars(troop->Star);
        }
        case ConsumeType::Hero: {
            const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, heroOrTroopId);
            if (!hero) return ShowStars(0);
            GetSpriteUtil::GetSpriteAsync(hero->Avatar, icon, this);
            GetSpriteUtil::GetHeroTroopImageBackgroundAsync(hero->Element, background, this);
            return ShowStars(hero->Star);
        }
    }
    // Reached only by a value that matches no enumerator, such as 0 or 4, because every case above
    // returns.
    BadConsumeType();
}

void HeroConsumeItem::ShowStars(int32_t count) {
    // Lights the first count nodes and hides the rest: with five nodes and a count of 3, indexes 0
    // to 2 are active and 3 and 4 are not. A count above the list size lights them all. The index
    // is cast to a signed type because in an unsigned comparison a negative count would turn into
    // a huge number and light every star; as written it hides them.
    for (size_t i = 0; i < StarList.size(); ++i)
        if (engine::Node* star = StarList[i].Get()) star->SetActive(static_cast<int64_t>(i) < count);
}

void EatHeroCardEffect::SetData(const std::string& heroOrTroopId, const ItemNumberGroup& itemNumberGroup,
                                ConsumeType consumeType) {
    // The template may arrive after this call has returned, so the callback owns copies of the id
    // and the item group and holds the component through a Ref instead of a bare this. If the
    // component, its Content node or the template is gone by then, nothing is placed.
    auto place = [ref = engine::Ref<EatHeroCardEffect>(this), heroOrTroopId, itemNumberGroup,
                  consumeType](const engine::Template* source) {
        EatHeroCardEffect* self = ref.Get();
        engine::Node* content = self ? self->Content.Get() : nullptr;
        if (!source || !content) return;
        // Each call adds one more child to Content; earlier icons are not removed here.
        engine::Node* made = engine::Engine::Current()->Instantiate(*source, content);
        PlinthUtils::Utility::SetParentAndInitialize(*made, content, {0, 0, 0});
        if (auto* item = made->GetComponent<HeroConsumeItem>()) item->SetData(heroOrTroopId, itemNumberGroup, consumeType);
    };
    switch (consumeType) {
        case ConsumeType::Hero:
            return HeroConsumeItem::HeroCardTemplateAsync(std::move(place));
        case ConsumeType::Troop:
            return HeroConsumeItem::TroopCardTemplateAsync(std::move(place));
        case ConsumeType::Item:
            return HeroConsumeItem::ItemCardTemplateAsync(std::move(place));
    }
    BadConsumeType();
}

void HeroConsumeItem::RegisterType() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<HeroConsumeItem>("HeroConsumeItem");
    AddField(type, "Icon", &HeroConsumeItem::Icon);
    AddField(type, "Background", &HeroConsumeItem::Background);
    AddField(type, "StarList", &HeroConsumeItem::StarList);
}

void EatHeroCardEffect::RegisterType() {
    auto& type = engine::ComponentRegistry::Instance().Register<EatHeroCardEffect>("EatHeroCardEffect");
    engine::AddField(type, "Content", &EatHeroCardEffect::Content);
}
