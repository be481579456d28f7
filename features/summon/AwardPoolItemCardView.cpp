/*
 * Shows one featured hero or troop and lets its carousel tint it. SetData picks one of two paths
 * by the flag in the pair, and both return an element for the glow. A hero's figure loads on its
 * own time, so its graphic is filled in later by a callback, and tinting uses the blurred image
 * until then. A troop's pictures are tinted directly. The kind and base id kept by SetData also
 * decide which detail page the button opens.
 */
#include "features/summon/AwardPoolItemCardView.h"

#include "features/summon/SummonPreviewView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "ui/widgets/CommonHeroEffectLightComponent.h"
#include "ui/widgets/CommonLoadSkeletonComponent.h"

using PlinthUtils::Utility;

void AwardPoolItemCardView::SetData(const std::pair<bool, std::string>& item) {
    _isHero = item.first;
    const ElementEnum element = _isHero ? SetHeroData(item.second) : SetTroopData(item.second);
    // The member has the same name as its class, so the type needs the leading ::. A missing
    // design reaches this point as None, and the glow is still told.
    if (::CommonHeroEffectLightComponent* glow = CommonHeroEffectLightComponent.Get())
        glow->ShowHeroEffectLight(element);
}

ElementEnum AwardPoolItemCardView::SetHeroData(const std::string& baseId) {
    Utility::SetActive(TroopPanel, false);
    _heroBaseId = baseId;
    // Forgets the previous figure, so a tint during the load goes to the blurred image and not to
    // the old hero.
    _heroSkeletonGraphic = nullptr;
    const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, baseId);
    if (!hero) {
        engine::Log::Error("AwardPoolItemCardView: no hero design \"" + baseId + "\"");
        return ElementEnum::None;
    }
    if (::CommonLoadSkeletonComponent* skeleton = CommonLoadSkeletonComponent.Get()) {
        // Set before the load starts, so a figure that is ready at once is not missed. The
        // callback holds a Ref instead of a bare this, because the card may be gone when the load
        // ends.
        skeleton->FinishLoad = [self = engine::Ref<AwardPoolItemCardView>(this)] {
            AwardPoolItemCardView* card = self.Get();
            ::CommonLoadSkeletonComponent* loaded = card ? card->CommonLoadSkeletonComponent.Get() : nullptr;
            engine::Node* figure = loaded ? loaded->SkeletonObj.Get() : nullptr;
            if (figure) card->_heroSkeletonGraphic = figure->GetComponentInChildren<engine::Graphic>(true);
        };
        skeleton->LoadHeroUiSkeleton(baseId, true);
    }
    return hero->Element;
}

ElementEnum AwardPoolItemCardView::SetTroopData(const std::string& baseId) {
    _troopBaseId = baseId;
    _heroSkeletonGraphic = nullptr;
    if (::CommonLoadSkeletonComponent* skeleton = CommonLoadSkeletonComponent.Get()) skeleton->DisplayAll();
    Utility::SetActive(TroopPanel, true);
    const GdsTroop* troop = OptionalRecord(GdsManager::IdTroopDictionary, baseId);
    if (!troop) {
        engine::Log::Error("AwardPoolItemCardView: no troop design \"" + baseId + "\"");
        return ElementEnum::None;
    }
    TroopShowComponent.ShowTroop(baseId, this);
    return troop->Element;
}

// A troop takes the colour at once whatever the duration. For a hero, zero sets it directly and
// 0.5, from DoSetColor, starts a tween.
void AwardPoolItemCardView::Tint(engine::Color color, double duration) {
    if (!_isHero) {
        for (auto& image : TroopShowComponent.TroopImage)
            if (engine::Image* shown = image.Get()) shown->color = color;
        return;
    }
    engine::Graphic* target = _heroSkeletonGraphic.Get();
    if (!target)
        if (::CommonLoadSkeletonComponent* skeleton = CommonLoadSkeletonComponent.Get())
            target = skeleton->VagueSkeletonImage.Get();
    if (!target) return;
    if (duration <= 0)
        target->color = color;
    else
        engine::TweenColor(*target, color, duration);
}

void AwardPoolItemCardView::SetColor(engine::Color color) { Tint(color, 0); }
void AwardPoolItemCardView::DoSetColor(engine::Color color) { Tint(color, ColorTime); }

void AwardPoolItemCardView::HeroDetailClick() {
    if (ControlSummonScroll.Count() > 0) ControlSummonScroll.Invoke(true);
    SummonPreviewCardView::OpenDetail(_isHero, _isHero ? _heroBaseId : _troopBaseId);
}

void AwardPoolItemCardView::OnEnable() {
    // The token is kept so that OnDisable can remove exactly this listener; otherwise a card
    // switched off and on again would open its page twice per click.
    detailToken_ = Utility::AddButtonClickListener(DetailButton, [this] { HeroDetailClick(); });
}

void AwardPoolItemCardView::OnDisable() {
    Utility::RemoveButtonClickListener(DetailButton, detailToken_);
    detailToken_ = 0;
}

void AwardPoolItemCardView::Register() {
    using V = AwardPoolItemCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type already registered and leaves it as it is.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "DetailButton", &V::DetailButton);
    engine::AddField(type, "CommonLoadSkeletonComponent", &V::CommonLoadSkeletonComponent);
    engine::AddField(type, "TroopShowComponent", &V::TroopShowComponent);
    engine::AddField(type, "TroopPanel", &V::TroopPanel);
    engine::AddField(type, "CommonHeroEffectLightComponent", &V::CommonHeroEffectLightComponent);
}
