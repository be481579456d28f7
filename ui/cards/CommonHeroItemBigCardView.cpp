/*
 * Draws the big hero card from its model and handles the tap on it. SetData hands the hero to the
 * model and drops art that belongs to another design; PreparePreLoadResources then queues five
 * sprites by the model's paths and keeps their units, and Refresh puts four of them, plus the
 * realm badge if there is one, on the images together with the texts and stars. The sprite units
 * are the state shared between these steps, so they are cleared together with the base class's
 * preload list.
 */
#include "ui/cards/CommonHeroItemBigCardView.h"

#include <string>
#include <utility>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/units/GdsGrowStar.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroParams.h"

using PlinthUtils::Utility;

namespace {

void SetAnimatorTrigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

}  // namespace

const char* CommonHeroItemBigCardView::RealmNameKey(::RealmEnum realm) {
    switch (realm) {
        case ::RealmEnum::Wei:
            return "ui_realm_wei";
        case ::RealmEnum::Shu:
            return "ui_realm_shu";
        case ::RealmEnum::Wu:
            return "ui_realm_wu";
        case ::RealmEnum::Qun:
            return "ui_realm_qun";
        case ::RealmEnum::Han:
            return "ui_realm_han";
        case ::RealmEnum::Xian:
            return "ui_realm_xian";
        default:
            return "";
    }
}

// Takes both arguments by value and moves them into the model, which raises the data change event.
void CommonHeroItemBigCardView::SetData(std::shared_ptr<HeroData> heroData,
                                        std::vector<std::shared_ptr<EquipmentData>> equipmentDataList) {
    // The preloads are made once per activation; a card handed another design (a reused team slot) must load
    // that design's art instead of keeping the previous hero's.
    const std::shared_ptr<HeroData>& current = ModelView().HeroData;
    // This has to run before the model takes the new data: current refers to the model's own
    // HeroData, so afterwards both sides would name the new hero, and heroData itself is emptied
    // by the move. The same BaseId means the same avatar, element and realm, so a mere level or
    // star change keeps the loaded art.
    if (!current || !heroData || current->BaseId != heroData->BaseId) ClearPreloadResources();
    ModelView().SetData(std::move(heroData), std::move(equipmentDataList));
}

void CommonHeroItemBigCardView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The listener captures this, so the token is kept for OnDisable to remove exactly this
    // listener; otherwise each further activation would add another one and a single tap would
    // open the page repeatedly.
    if (engine::Button* button = Button.Get()) clickToken_ = button->onClick.AddListener([this] { ButtonClick(); });
}

void CommonHeroItemBigCardView::OnDisable() {
    ViewBaseComponent::OnDisable();
    if (engine::Button* button = Button.Get()) button->onClick.RemoveListener(clickToken_);
    clickToken_ = 0;
}

// Reads the avatar path, element and realm from the model, so UpdateInternalData must have run for
// the current hero first.
void CommonHeroItemBigCardView::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const CommonHeroItemBigCardModelView& model = ModelView();
    // Returns the unit just queued by taking the last entry of PreloadSpriteUnits, which relies on
    // AddPreloadSprite appending the new unit at the end.
    auto add = [this](const std::string& address) {
        AddPreloadSprite(address);
        return PreloadSpriteUnits.back();
    };
    _portraitSprite = add(model.HeroAvatarPath);
    _borderSprite = add(HeroResourceConfig::GetHeroCardFrameSpritePath(model.Element));
    _portraitBgSprite = add(HeroResourceConfig::GetHeroCardAvatarBgSpritePath(model.Element));
    // Made for RealmNone too: the badge is hidden then, but the load is part of the card's preload.
    _realmSprite = add(HeroResourceConfig::GetHeroRealmSpritePath(model.RealmEnum));
    _bottomSprite = add(HeroResourceConfig::GetHeroCardBottomBgSpritePath(model.Element));
}

// The units are shared pointers, so clearing the base list alone would leave the old sprites
// reachable here. With the members reset, card_sprites::Put finds no unit and leaves the image as
// it is.
void CommonHeroItemBigCardView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    _portraitSprite.reset();
    _portraitBgSprite.reset();
    _borderSprite.reset();
    _realmSprite.reset();
    _bottomSprite.reset();
}

void CommonHeroItemBigCardView::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    SetAnimatorTrigger(Animator, ViewHelper::Preparing, "Preparing");
    // Whether the badge belongs on the card depends on the hero's grow step, which Refresh works
    // out, so it stays hidden while the template is showing.
    Utility::SetActive(ShowGrowStarTimes, false);
}

void CommonHeroItemBigCardView::TransFromDefaultDataToRealData() {
    ViewBaseComponent::TransFromDefaultDataToRealData();
    SetAnimatorTrigger(Animator, ViewHelper::Show, "Show");
}

void CommonHeroItemBigCardView::Refresh() {
    const CommonHeroItemBigCardModelView& model = ModelView();
    // HeroMVO is created by the model's UpdateInternalData and is null before that. ShowStars
    // dereferences it without a check of its own and relies on this return.
    if (!model.HeroMVO || !model.HeroData) return;
    const HeroMVOBase& hero = *model.HeroMVO;

    // The ordinary and the special row both get the ascension count; the switches at the end of
    // the method decide which of them is seen.
    Utility::ShowNodeCount(&Steps, hero.Ascend);
    Utility::ShowNodeCount(&SpSteps, hero.Ascend);
    Utility::ShowNodeCount(&MaxSteps, hero.MaxAscend);

    card_sprites::Put(PortraitImage, _portraitSprite);
    card_sprites::Put(PortraitBgImage, _portraitBgSprite);
    card_sprites::Put(BorderImage0, _borderSprite);
    card_sprites::Put(BottomBg, _bottomSprite);

    Utility::SetTextContent(LvlText, I18N::GetString("hero_level_n", {hero.CurrentLevel}));
    Utility::SetTextContent(PowerNumText, hero.Power);
    Utility::SetTextContent(HeroNameText, hero.HeroDisplayName);
    Utility::SetActive(IsXpHeroNode, model.IsXpHero);

    // GrowTimes is the last digit of GrowStar: 43 gives 3 and the badge reads "+3", while 40 gives
    // 0 and hides it. A skill jade has no badge whatever its step.
    const bool showGrowTimes = model.GrowTimes >= 1 && model.HeroType != "2";
    Utility::SetActive(ShowGrowStarTimes, showGrowTimes);
    if (showGrowTimes) {
        const size_t colour = static_cast<size_t>(model.Element) - 1;
        engine::Node* badge = ShowGrowStarTimes.Get();
        engine::Image* image = badge ? badge->GetComponent<engine::Image>() : nullptr;
        // Elements run from 1; an element without a colour keeps the template's.
        if (image && model.Element != ElementEnum::None && colour < ShowGrowStarTimesColors.size())
            image->color = ShowGrowStarTimesColors[colour];
    }
    Utility::SetTextContent(GrowStarTimes, base::Format("+{0}", model.GrowTimes));

    ShowStars();

    const bool hasRealm = model.RealmEnum != ::RealmEnum::RealmNone;
    Utility::SetActive(ShowRealm, hasRealm);
    if (hasRealm) card_sprites::Put(Realm, _realmSprite);
    Utility::SetTextContent(RealmNameText, I18N::GetString(RealmNameKey(model.RealmEnum)));

    // The record's default talent comes from its design: a hero the table lacks shows no talent badge.
    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get())
        talent->SetData(hero.GdsHero ? model.HeroData->TalentLevel() : 0);

    // The last two StarQuality nodes are reserved, the last for special heroes and the one before
    // it for switched heroes; the nodes ahead of them go by design star. With seven nodes, a
    // special hero gets index 6, a switched hero index 5 and an ordinary 4-star hero index 3. The
    // order of the tests matters: a special hero that is also switched keeps the special badge.
    const int32_t badges = static_cast<int32_t>(StarQuality.size());
    if (model.IsSpHero) {
        Utility::ShowOneNode(&StarQuality, badges - 1);
    } else if (!model.Switch.empty()) {
        Utility::ShowOneNode(&StarQuality, badges - 2);
    } else if (model.HeroType == "1") {
        // No node has index -1, so an experience hero is given no quality badge.
        Utility::ShowOneNode(&StarQuality, -1);
    } else {
        Utility::ShowOneNode(&StarQuality, model.GdsStar - 1);
    }
    // Exactly one of the two star and ascension layouts is visible. Both sides are set on each
    // refresh, so a card reused for the other kind of hero switches over completely.
    Utility::SetActive(StarsContent, !model.IsSpHero);
    Utility::SetActive(AscensionsContent, !model.IsSpHero);
    Utility::SetActive(SpStarsContent, model.IsSpHero);
    Utility::SetActive(SpAscensionsContent, model.IsSpHero);
}

// Works out two counts, the slots to show and the stars to fill, and applies them to both star
// layouts.
void CommonHeroItemBigCardView::ShowStars() {
    const CommonHeroItemBigCardModelView& model = ModelView();
    const int32_t star = model.HeroMVO->Star;
    // Below 3 stars and for experience heroes the stars are the hero's own; otherwise as many empty stars as
    // the hero can reach and as many filled as it has grown.
    int32_t slots = star;
    int32_t filled = star;
    // GrowStar and the ceiling both hold stars times ten plus a step, so the integer division
    // drops the step. A 4-star hero with GrowStar 43 and a ceiling of 50 shows five slots with
    // four filled.
    if (star >= 3 && model.HeroType != "1") {
        slots = HeroCard::GrowStarCeiling(star, "CommonHeroItemBigCardView") / 10;
        filled = model.GrowStar / 10;
    }
    // Slots are numbered from 0, so a count of 4 switches on indices 0 to 3 and switches off the
    // rest, including those left on by a previous hero.
    auto show = [](const HeroCard::StarList& slot, int32_t i, int32_t slotCount, int32_t filledCount) {
        Utility::SetActive(slot.Star, i < slotCount);
        Utility::SetActive(slot.StarImage, i < filledCount);
    };
    for (size_t i = 0; i < StarLists.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        show(StarLists[i], index, slots, filled);
        // The special row may be shorter than the ordinary one, hence the bound check.
        if (i < SpStarLists.size()) show(SpStarLists[i], index, slots, filled);
    }
}

void CommonHeroItemBigCardView::ButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    const CommonHeroItemBigCardModelView& model = ModelView();
    // A skill jade has no detail page, and a card with no hero has nothing to show.
    if (model.HeroType == "2" || !model.HeroData) return;
    auto param = std::make_shared<HeroDetailPageViewIps>(HeroDetailShowType::ObserveMode, std::string(), false);
    // Observe mode gets the hero and equipment this card was given, which may belong to another
    // player.
    param->ShowObserveMode(model.HeroData, model.EquipmentDataList, false);
    UiManager* manager = UiManager::Instance();
    if (!manager) {
        engine::Log::Error("CommonHeroItemBigCardView: no UI manager; HeroDetailPage is not opened");
        return;
    }
    manager->ShowUi("HeroDetailPage", std::shared_ptr<UiViewParam>(std::move(param)));
}
