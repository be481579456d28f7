/*
 * Turns a hero id and the season's favoured element and realm into one team card. SetData stores
 * the inputs and raises the data-change event, UpdateInternalData builds the hero's view object
 * and the combined boost, and Refresh writes them to the widgets. A missing, empty or unowned id
 * ends in a null HeroMVO, which is the signal Refresh uses for an empty slot. The card's template
 * is cached statically, apart from any single card.
 */
#include "features/challengebattle/ChallengeBattleHeroCardView.h"

#include "base/CompositeFormat.h"
#include "features/campaign/preview/CachedTemplate.h"
#include "features/challengebattle/ChallengeBattleScreenParts.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"

using PlinthUtils::Utility;
namespace cbui = challenge_battle_ui;

void ChallengeBattleHeroCardModelView::SetData(std::optional<std::string> heroId, ElementEnum element,
                                               int32_t elementValue, RealmEnum realm, int32_t realmValue) {
    Id = std::move(heroId);
    BuffedElement = element;
    BuffedElementValue = elementValue;
    BuffedRealm = realm;
    BuffedRealmValue = realmValue;
    // Set before the event is raised, so DataReady already answers true to whatever the event
    // triggers. An empty id also counts as ready data: it means an empty slot, not a pending one.
    _ready = true;
    InvokeDataChangeEvent();
}

void ChallengeBattleHeroCardModelView::Deactivate() {
    // DataReady is false again until the next SetData, so a reused card does not count its earlier
    // hero as current.
    _ready = false;
    HeroMVO = nullptr;
    ModelViewBase::Deactivate();
}

void ChallengeBattleHeroCardModelView::UpdateInternalData() {
    if (!Id || Id->empty()) {
        HeroMVO = nullptr;
        // A boost of 1 is the neutral value, which Refresh shows as blank text.
        TotalBuffValue = 1;
        return;
    }
    HeroMVO = std::make_shared<HeroMVOBase>();
    HeroMVO->UpdateFrom(*Id, false);
    // An id the player holds no hero of shows an empty slot.
    if (!HeroMVO->GdsHero) {
        HeroMVO = nullptr;
        TotalBuffValue = 1;
        return;
    }
    // Each match contributes its factor and each mismatch contributes 1, and the two multiply
    // rather than add. With element value 2 and realm value 3, a hero matching both gets 6, one
    // matching only the realm gets 3, and one matching neither gets 1.
    const int32_t element = HeroMVO->HeroNature == BuffedElement ? BuffedElementValue : 1;
    const int32_t realm = HeroMVO->HeroRealm == BuffedRealm ? BuffedRealmValue : 1;
    TotalBuffValue = element * realm;
}

void ChallengeBattleHeroCardView::HeroCardTemplateAsync(std::function<void(const engine::Template*)> callback) {
    // The cache slot is the class's static pointer, so all cards share one template. After
    // ResetStaticFields sets it to null, CachedTemplate returns null until a load fills it again.
    campaign_preview::CachedTemplateAsync(_heroCardTemplate, Path, std::move(callback));
}

void ChallengeBattleHeroCardView::OnEnable() {
    ViewBase::OnEnable();
    _click = Utility::AddButtonClickListener(ClickBtn, [this] {
        // OnClick is read at click time, so the owner may assign or replace it after the card is
        // enabled; while it is empty a click does nothing.
        if (OnClick) OnClick();
    });
}

void ChallengeBattleHeroCardView::OnDisable() {
    Utility::RemoveButtonClickListener(ClickBtn, _click);
    _click = 0;
    ViewBase::OnDisable();
}

void ChallengeBattleHeroCardView::Refresh() {
    const ChallengeBattleHeroCardModelView& model = ModelView();
    const HeroMVOBase* hero = model.HeroMVO.get();
    // Both panels are hidden because the equipment panel is switched separately from the info
    // content. The other widgets keep their old values, unseen.
    if (!hero || !hero->GdsHero) {
        Utility::SetActive(InfoContent, false);
        Utility::SetActive(EquipmentPanel, false);
        return;
    }
    const GdsHero& design = *hero->GdsHero;
    if (::HeroTalentLevelView* talent = TalentLevelView.Get(); talent && hero->HeroData)
        talent->SetData(hero->HeroData->TalentLevel());
    Utility::SetActive(InfoContent, true);
    if (engine::Image* border = BorderImg.Get())
        HeroResourceConfig::GetArenaHeroCardFrameSpriteAsync(
            hero->HeroNature,
            [ref = BorderImg](const engine::AssetRef& sprite) { Utility::SetImageSprite(ref, sprite); }, border);
    Utility::SetTextContent(LevelText, hero->CurrentLevel);
    cbui::LoadSprite(HeroImg, design.Avatar);
    HeroCard::ShowTeamCardStars(design, hero->GrowStar, Stars, SpStars, Name);
    // The same count goes to the normal and the SP nodes; the switches at the end of this method
    // decide which set is visible.
    Utility::ShowNodeCount(&Ascensions, hero->Ascend);
    Utility::ShowNodeCount(&SpAscensions, hero->Ascend);
    Utility::ShowNodeCount(&MaxAscensions, hero->MaxAscend);
    Utility::SetTextContent(BoostText,
                            model.TotalBuffValue == 1 ? std::string() : base::Format("{0}X", {model.TotalBuffValue}));
    cbui::LoadRealmIcon(RealmImg, hero->HeroRealm);

    Utility::SetActive(EquipmentPanel, true);
    const bool locked = CommonTeamItem::EquipmentLocked();
    Utility::SetActive(EquipmentLock, locked);
    Utility::SetActive(EquipmentUnlock, !locked);
    // Power is worked out only when equipment is unlocked. Parts without a piece are skipped, and
    // a hero wearing nothing passes an empty list.
    if (!locked) {
        std::vector<PowerEquipment> pieces;
        if (const std::shared_ptr<UserData> user = cbui::Player())
            if (const std::optional<WornEquipments> worn = user->GetHeroEquippedEquipments(hero->Id))
                for (const auto& [part, piece] : *worn)
                    if (piece) pieces.push_back(piece->ToPowerEquipment());
        Utility::SetTextContent(EquipmentPowerText, CommonUtils::GetEquipmentPower(hero->Id, pieces));
    }
    Utility::SetActive(StarsContent, !design.IsSpHero);
    Utility::SetActive(AscensionsContent, !design.IsSpHero);
    Utility::SetActive(SpStarsContent, design.IsSpHero);
    Utility::SetActive(SpAscensionsContent, design.IsSpHero);
}

void ChallengeBattleHeroCardView::RegisterType() {
    using engine::AddField;
    using V = ChallengeBattleHeroCardView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    auto& type = registry.Register<V>(Name, engine::PhaseEndOfFrame);
    AddField(type, "InfoContent", &V::InfoContent);
    AddField(type, "EquipmentPanel", &V::EquipmentPanel);
    // The field key differs from the member name TalentLevelView; renaming either one must keep
    // this pairing.
    AddField(type, "HeroTalentLevelView", &V::TalentLevelView);
    AddField(type, "BorderImg", &V::BorderImg);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "HeroImg", &V::HeroImg);
    AddField(type, "Stars", &V::Stars);
    AddField(type, "SpStars", &V::SpStars);
    AddField(type, "Ascensions", &V::Ascensions);
    AddField(type, "SpAscensions", &V::SpAscensions);
    AddField(type, "MaxAscensions", &V::MaxAscensions);
    AddField(type, "BoostText", &V::BoostText);
    AddField(type, "RealmImg", &V::RealmImg);
    AddField(type, "EquipmentLock", &V::EquipmentLock);
    AddField(type, "EquipmentUnlock", &V::EquipmentUnlock);
    AddField(type, "EquipmentPowerText", &V::EquipmentPowerText);
    AddField(type, "StarsContent", &V::StarsContent);
    AddField(type, "AscensionsContent", &V::AscensionsContent);
    AddField(type, "SpStarsContent", &V::SpStarsContent);
    AddField(type, "SpAscensionsContent", &V::SpAscensionsContent);
    AddField(type, "ClickBtn", &V::ClickBtn);
}
