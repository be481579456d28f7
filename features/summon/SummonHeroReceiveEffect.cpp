/*
 * Fills one card of the results grid: SetData keeps the instance id, requests the cached hero or
 * troop card template, and puts a copy of it under the holder. The template arrives through a
 * callback, while a hero's tint is set directly in SetData and does not wait for it.
 */
#include "features/summon/SummonHeroReceiveEffect.h"

#include "features/heroes/reveal/ReceiveHeroCard.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"

namespace {

// Moves a card under the holder at local position zero.
template <class Card>
void Place(Card* card, const engine::NodeRef& holder) {
    engine::Node* parent = holder.Get();
    if (!card || !parent) return;
    PlinthUtils::Utility::SetParentAndInitialize(*card->GetNode(), parent, {0.0f, 0.0f, 0.0f});
}

// A copy of the cached card template, made under the engine of the holder.
template <class Card>
Card* Copy(Card* cached, const engine::NodeRef& holder) {
    engine::Node* parent = holder.Get();
    // Null when there is no template or no holder. Place accepts a null card and the callbacks
    // test for it before filling it, so the holder then just stays empty.
    if (!cached || !parent) return nullptr;
    engine::Engine* engine = parent->GetEngine() ? parent->GetEngine() : engine::Engine::Current();
    engine::Node* node = engine->Instantiate(*cached->GetNode(), parent);
    // Activated explicitly, so the copy shows even if the cached template is kept inactive.
    node->SetActive(true);
    return node->GetComponent<Card>();
}

}  // namespace

void SummonHeroReceiveEffect::SetData(const std::string& id, bool isHero) {
    _id = id;
    // The callback may run after this component is gone, so it captures a Ref and resolves it
    // again instead of capturing a raw this.
    engine::Ref<SummonHeroReceiveEffect> self(this);
    if (isHero) {
        ReceiveHeroCard::ReceiveHeroCardTemplateAsync([self, id](ReceiveHeroCard* cached) {
            SummonHeroReceiveEffect* effect = self.Get();
            if (!effect) return;
            ReceiveHeroCard* card = Copy(cached, effect->HeroOrTroopCardContent);
            Place(card, effect->HeroOrTroopCardContent);
            if (card) card->SetData(id);
        });
        engine::Image* image = SpecialEffectImage.Get();
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        const HeroData* hero = user ? user->GetHeroDataByGuid(id) : nullptr;
        // The id names the player's own hero; its BaseId leads to the design record that carries
        // the element. If the user, hero or record is missing, the image keeps its colour.
        const GdsHero* design = hero ? OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId) : nullptr;
        if (image && design)
            // None keeps the template's tint.
            if (const char* tint = ReceiveHeroCard::ElementColor(design->Element))
                image->color = ColorUtil::ParseHexToColor(tint);
        return;
    }
    ReceiveTroopCard::ReceiveTroopCardTemplateAsync([self, id](ReceiveTroopCard* cached) {
        SummonHeroReceiveEffect* effect = self.Get();
        if (!effect) return;
        ReceiveTroopCard* card = Copy(cached, effect->HeroOrTroopCardContent);
        Place(card, effect->HeroOrTroopCardContent);
        if (card) card->SetData(id);
    });
}

void SummonHeroReceiveEffect::Register() {
    using engine::AddField;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the type and its fields are registered once.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<SummonHeroReceiveEffect>(TypeName, engine::PhaseNone);
    AddField(type, "HeroOrTroopCardContent", &SummonHeroReceiveEffect::HeroOrTroopCardContent);
    AddField(type, "SpecialEffectImage", &SummonHeroReceiveEffect::SpecialEffectImage);
}
