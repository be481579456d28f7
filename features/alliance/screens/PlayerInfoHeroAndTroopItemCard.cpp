/*
 * Fills and wires the card for one slot of a displayed team. SetData stores the hero, troop and
 * equipment, switches the panels, and hands the hero's design record to ShowHeroArt and
 * ShowGrowth, which both accept null for a hero the design data lacks. The stored values are kept
 * because the button handlers read them later, when a click opens a detail page. Sprites are
 * delivered through callbacks, so a picture may land after SetData has returned. The click
 * handlers are attached in OnEnable and taken off in OnDisable.
 */
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"

#include <exception>
#include <utility>

#include "features/teamshare/TeamShareModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/UiEffectHelper.h"

using PlinthUtils::Utility;

namespace {

// Wraps an image as the callback GetSpriteUtil expects. The lambda holds its own copy of the image
// reference and not the card, so a sprite that arrives late needs nothing from the card. The
// second argument is ignored.
GetSpriteUtil::SpriteAction PutSprite(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

// The same adapter for HeroResourceConfig, whose callback takes the sprite alone; the two
// signatures differ, hence two helpers.
HeroResourceConfig::SpriteAction PutConfigSprite(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); };
}

}  // namespace

void PlayerInfoHeroAndTroopItemCard::ItemLoadAsync(std::function<void(const engine::Template*)> action) {
    Utility::GetTemplateFieldAsync<engine::Template>(_templateField, Path,
                                                     [action = std::move(action)](const engine::Template* loaded) {
                                                         // A failed load is not stored, so the cached value
                                                         // stays as it was, while the caller still receives
                                                         // the null and can react to it.
                                                         if (loaded) _templateField = loaded;
                                                         if (action) action(loaded);
                                                     });
}

void PlayerInfoHeroAndTroopItemCard::InitItemCard(PlayerInfoHeroAndTroopItemCard* card,
                                                  const PlayerInfoTeamItemData& data) {
    // A null card is skipped, so a caller may pass the result of a component lookup straight in.
    if (card) card->SetData(data);
}

void PlayerInfoHeroAndTroopItemCard::SetData(const PlayerInfoTeamItemData& data) {
    // This call has to come first: the other overload sets _click to null, so an action stored
    // before it would be lost. The address passed for the equipment is non-null even when the list
    // is empty, so a slot filled this way shows its equipment panel whenever it has a hero.
    SetData(data.LastViewName, data.HeroData, data.TroopData, &data.EquipmentDataDict, data.EquipmentIsLock);
    _click = data.ClickEvent;
    _pos = data.Pos;
}

// With frames 5 and stars 3, slots 0 to 4 show Star and slots 0 to 2 also show StarImage; with 0
// and 0 both are hidden in each slot. The ordinary and SP rows are set alike, because ShowGrowth
// decides which container is visible.
void PlayerInfoHeroAndTroopItemCard::ShowStars(int32_t frames, int32_t stars) {
    auto show = [frames, stars](const std::vector<HeroCard::StarList>& slots) {
        for (size_t i = 0; i < slots.size(); ++i) {
            const auto index = static_cast<int32_t>(i);
            Utility::SetActive(slots[i].Star, index < frames);
            Utility::SetActive(slots[i].StarImage, index < stars);
        }
    };
    show(StarLists);
    show(SpStarLists);
}

void PlayerInfoHeroAndTroopItemCard::ShowHeroArt(const GdsHero* design) {
    if (engine::Image* avatar = HeroAvatarImage.Get()) {
        GetSpriteUtil::GetSpriteAsync(design ? design->Avatar : std::string(GetSpriteUtil::DefaultHeroAvatar),
                                      PutSprite(HeroAvatarImage), avatar);
        // The grey state is written for a known hero too, so a card that showed an unknown hero
        // before gets its colours back.
        UiEffectHelper::SetImageGray(design == nullptr, avatar);
    }
    if (engine::Image* bg = HeroBgImage.Get()) {
        HeroResourceConfig::GetHeroCardAvatarBgSpriteAsync(design ? design->Element : ElementEnum::Purple,
                                                           PutConfigSprite(HeroBgImage), bg);
        UiEffectHelper::SetImageGray(design == nullptr, bg);
    }
}

// Reads _hero whenever design is non-null, so SetData must have stored the hero before calling
// this.
void PlayerInfoHeroAndTroopItemCard::ShowGrowth(const GdsHero* design) {
    const bool sp = design && design->IsSpHero;
    const bool ordinary = design && design->HeroType == OrdinaryHeroType;
    const auto qualities = static_cast<int32_t>(StarQuality.size());
    // The last StarQuality entry is kept for SP heroes, the others go by star. With six entries,
    // an ordinary-type SP hero takes index 5 and a 4-star hero index 3. A hero of another type, or
    // without a design record, passes -1, which is no valid index.
    Utility::ShowOneNode(&StarQuality, !ordinary ? -1 : sp ? qualities - 1 : design->Star - 1);

    const int32_t ascension = design ? _hero->AscensionLevel : 0;
    const int32_t maxAscension = design ? design->GetMaxAscend() : 0;
    // Ascension 2 of at most 4 asks for two nodes in Ascensions and four in MaxAscensions. The SP
    // rows get the same counts, and the containers switched below pick the row that is seen.
    Utility::ShowNodeCount(&Ascensions, ascension);
    Utility::ShowNodeCount(&MaxAscensions, maxAscension);
    Utility::ShowNodeCount(&SpAscensions, ascension);
    Utility::ShowNodeCount(&SpMaxAscensions, maxAscension);

    if (design)
        HeroCard::ShowGrowStarStep(*design, _hero->GrowStar, GrowStarTimes, GrowStarBg, ShowGrowStarTimesColors);
    else
        HeroCard::HideGrowStarStep(GrowStarTimes, GrowStarBg);

    // The talent badge takes the steps' place once a talent layer is set.
    const int32_t talent = design ? _hero->TalentLevel() : 0;
    // The leading :: is needed because the member of the same name hides the class inside this
    // scope. The badge is also given 0, so a talent shown earlier does not stay.
    if (::HeroTalentLevelView* badge = HeroTalentLevelView.Get()) badge->SetData(talent);
    Utility::SetActive(StarsContent, !sp);
    Utility::SetActive(SpStarsContent, sp);
    Utility::SetActive(AscensionsContent, !sp && talent < 1);
    Utility::SetActive(SpAscensionsContent, sp && talent < 1);
}

void PlayerInfoHeroAndTroopItemCard::SetData(const std::string& lastViewName, std::shared_ptr<::HeroData> hero,
                                             std::shared_ptr<::TroopData> troop,
                                             const std::vector<std::shared_ptr<EquipmentData>>* equipment,
                                             bool equipmentLocked) {
    _lastViewName = lastViewName;
    _hero = std::move(hero);
    _troop = std::move(troop);
    // Null and empty mean different things here. Null hides the equipment panel, while an empty
    // list keeps it visible and, when unlocked, shows a power of 0.
    _equipment = equipment ? *equipment : std::vector<std::shared_ptr<EquipmentData>>();
    _equipmentLocked = equipmentLocked;
    // Drops the action of an earlier use of the card. A caller of this overload therefore gets the
    // detail pages on click; the struct overload sets its action afterwards.
    _click = nullptr;

    Utility::SetActive(EmptyDisplay, !_hero);
    Utility::SetActive(HeroPanel, _hero != nullptr);
    Utility::SetActive(TroopPanel, _hero != nullptr);
    Utility::SetActive(EquipmentPanel, _hero && equipment);
    // An empty slot stops here with EmptyDisplay shown and the other panels hidden, so the code
    // below can rely on _hero.
    if (!_hero) return;

    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, _hero->BaseId);
    // HeroClickable reports this same flag, so a hero without a design record counts as not
    // clickable there as well.
    Utility::SetInteractable(HeroButton, design != nullptr);
    if (!design) {
        Utility::SetTextContent(HeroLevelText, "??");
        ShowStars(0, 0);
    } else {
        Utility::SetTextContent(HeroLevelText, _hero->Level);
        HeroCard::ShowTeamCardStars(*design, _hero->GrowStar, StarLists, SpStarLists, "PlayerInfoHeroAndTroopItemCard");
        Utility::SetTextContent(HeroNameText, I18N::GetString(design->DisplayName));
        try {
            Utility::SetTextContent(
                HeroPowerText, std::to_string(design->GetPower(_hero->AscensionLevel, _hero->Level, _hero->SkillLevel,
                                                               _hero->GrowStar)));
        } catch (const std::exception& e) {
            // A hero outside its design's tables: the card still shows, without a power.
            engine::Log::Error(std::string("PlayerInfoHeroAndTroopItemCard: no power for ") + _hero->BaseId + ": " +
                               e.what());
        }
    }
    ShowHeroArt(design);
    ShowGrowth(design);
    if (equipment) {
        Utility::SetActive(EquipmentLock, equipmentLocked);
        Utility::SetActive(EquipmentUnlock, !equipmentLocked);
        // The power is worked out just for unlocked equipment, since the lock is shown otherwise.
        // The whole list goes in together with the hero's id, and an empty list gives 0 without
        // the call.
        if (!equipmentLocked)
            Utility::SetTextContent(
                EquipmentPowerText,
                _equipment.empty() ? 0 : TeamShareModelView::GetEquipmentPower(_hero->Id, _equipment));
    }
    // A slot may have a hero and no troop; a missing troop and a troop without a design record
    // both skip the drawing below.
    const GdsTroop* troopDesign = _troop ? OptionalRecord(GdsManager::IdTroopDictionary, _troop->BaseId) : nullptr;
    if (troopDesign) {
        Utility::SetTextContent(TroopLevelText, _troop->Level);
        if (engine::Image* image = TroopImage.Get())
            GetSpriteUtil::GetSpriteAsync(troopDesign->Avatar, PutSprite(TroopImage), image);
        if (engine::Image* frame = TroopFrameImage.Get())
            HeroResourceConfig::GetTroopCardFrameSpriteAsync(troopDesign->Element, PutConfigSprite(TroopFrameImage),
                                                             frame);
        Utility::ShowNodeCount(&TroopStars, troopDesign->Star);
    }
}

bool PlayerInfoHeroAndTroopItemCard::HeroClickable() const {
    const engine::Button* button = HeroButton.Get();
    return button && button->interactable;
}

void PlayerInfoHeroAndTroopItemCard::HeroClick() {
    // The slot's own action goes before the detail page and receives the slot's position, so a
    // card with Pos 2 calls _click(2).
    if (_click) {
        _click(_pos);
        return;
    }
    if (!_hero) return;
    // The record is looked up again because the card keeps the hero and not its design. Without a
    // record, or for a skill card, the click opens nothing.
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, _hero->BaseId);
    if (!design || design->HeroType == SkillCardHeroType) return;
    auto param = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, _lastViewName, false);
    // The page gets the hero, equipment and lock state stored by SetData, so it shows the same
    // data as the card.
    param->ShowObserveMode(_hero, _equipment, _equipmentLocked);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(HeroDetailPageName, std::shared_ptr<UiViewParam>(std::move(param)));
}

void PlayerInfoHeroAndTroopItemCard::TroopClick() {
    if (_click) {
        _click(_pos);
        return;
    }
    if (_troop) ViewHelper::OpenTroopDetailPage(_troop->BaseId, false, true, false, false, _troop);
}

void PlayerInfoHeroAndTroopItemCard::OnEnable() {
    // Each token is stored beside its button because removal needs both. The handlers capture
    // this, so they must be removed before the card goes away. An empty slot has no details to
    // fall back on and does nothing without an action.
    _tokens.emplace_back(EmptyButton, Utility::AddButtonClickListener(EmptyButton, [this] {
                             if (_click) _click(_pos);
                         }));
    _tokens.emplace_back(HeroButton, Utility::AddButtonClickListener(HeroButton, [this] { HeroClick(); }));
    _tokens.emplace_back(TroopButton, Utility::AddButtonClickListener(TroopButton, [this] { TroopClick(); }));
}

void PlayerInfoHeroAndTroopItemCard::OnDisable() {
    for (auto& [button, token] : _tokens) Utility::RemoveButtonClickListener(button, token);
    // Emptied so that the next OnEnable starts afresh and old tokens are not removed a second
    // time.
    _tokens.clear();
}

void PlayerInfoHeroAndTroopItemCard::RegisterType() {
    using engine::AddField;
    using T = PlayerInfoHeroAndTroopItemCard;
    // The strings are the names the fields are registered under. Renaming a member does not change
    // its string, so keep each pair in step.
    auto& type = engine::ComponentRegistry::Instance().Register<T>("PlayerInfoHeroAndTroopItemCard", engine::PhaseNone);
    AddField(type, "EmptyDisplay", &T::EmptyDisplay);
    AddField(type, "EmptyButton", &T::EmptyButton);
    AddField(type, "HeroPanel", &T::HeroPanel);
    AddField(type, "HeroButton", &T::HeroButton);
    AddField(type, "HeroAvatarImage", &T::HeroAvatarImage);
    AddField(type, "HeroBgImage", &T::HeroBgImage);
    AddField(type, "HeroLevelText", &T::HeroLevelText);
    AddField(type, "HeroNameText", &T::HeroNameText);
    AddField(type, "HeroPowerText", &T::HeroPowerText);
    AddField(type, "StarLists", &T::StarLists);
    AddField(type, "SpStarLists", &T::SpStarLists);
    AddField(type, "StarsContent", &T::StarsContent);
    AddField(type, "SpStarsContent", &T::SpStarsContent);
    AddField(type, "StarQuality", &T::StarQuality);
    AddField(type, "Ascensions", &T::Ascensions);
    AddField(type, "MaxAscensions", &T::MaxAscensions);
    AddField(type, "SpAscensions", &T::SpAscensions);
    AddField(type, "SpMaxAscensions", &T::SpMaxAscensions);
    AddField(type, "AscensionsContent", &T::AscensionsContent);
    AddField(type, "SpAscensionsContent", &T::SpAscensionsContent);
    AddField(type, "GrowStarTimes", &T::GrowStarTimes);
    AddField(type, "GrowStarBg", &T::GrowStarBg);
    AddField(type, "ShowGrowStarTimesColors", &T::ShowGrowStarTimesColors);
    AddField(type, "HeroTalentLevelView", &T::HeroTalentLevelView);
    AddField(type, "EquipmentPanel", &T::EquipmentPanel);
    AddField(type, "EquipmentLock", &T::EquipmentLock);
    AddField(type, "EquipmentUnlock", &T::EquipmentUnlock);
    AddField(type, "EquipmentPowerText", &T::EquipmentPowerText);
    AddField(type, "TroopPanel", &T::TroopPanel);
    AddField(type, "TroopButton", &T::TroopButton);
    AddField(type, "TroopImage", &T::TroopImage);
    AddField(type, "TroopFrameImage", &T::TroopFrameImage);
    AddField(type, "TroopLevelText", &T::TroopLevelText);
    AddField(type, "TroopStars", &T::TroopStars);
}
