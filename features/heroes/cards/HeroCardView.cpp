/*
 * Draws one hero card and answers its taps and drags, with the card type choosing the marks, masks
 * and actions. SetData binds a hero id to the model view, PreparePreLoadResources requests the
 * sprites of its design, and Refresh puts sprites, texts and marks on the nodes. The CanShow
 * methods are shared tests: Refresh uses them for the masks, RefreshMaskText for the wording and
 * ButtonClick to refuse taps. ShowView is a separate path that fills the card straight from a
 * HeroData without binding an id.
 */
#include "features/heroes/cards/HeroCardView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "features/heroes/cards/CardTeamTip.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/DragItem.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsSpTrainHero.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/HeroTalentLevelView.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

void SetAnimatorTrigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

// The accepted grow-star codes of the design's SP training: the include conditions among its train conditions
// whose id ends with "grow_star" after the last "-". Empty without a training record.
std::vector<std::string> SpTrainGrowStars(const GdsHero& design) {
    std::vector<std::string> list;
    const GdsSpTrainHero* train = OptionalRecord(GdsManager::IdSpTrainHeroDictionary, design.SpTrainHeroId);
    if (!train || !train->TrainCondition) return list;
    for (const auto& item : train->TrainCondition->Items) {
        // Train conditions of any other kind are passed over.
        const auto* include = dynamic_cast<const CostItemInclude*>(item.get());
        if (!include) continue;
        const std::string_view id = include->Id;
        const size_t dash = id.rfind('-');
        // With no "-" the whole id is compared. An id "a-b-grow_star" is accepted, while
        // "a-grow_star-b" is compared as "b" and skipped.
        if (id.substr(dash == std::string_view::npos ? 0 : dash + 1) != "grow_star") continue;
        // Codes of several matching conditions are joined into one list, with repeats kept.
        if (const auto& values = include->GetListValue()) list.insert(list.end(), values->begin(), values->end());
    }
    return list;
}

}  // namespace

bool HeroCardView::IsType(std::initializer_list<HeroCardType> types) const {
    return std::find(types.begin(), types.end(), CardType) != types.end();
}

void HeroCardView::SetData(const std::string& id, HeroCardType cardType,
                           std::shared_ptr<const std::vector<std::string>> selectHeroCardDic) {
    if (engine::Node* node = GetNode()) node->SetName("HeroCardStandard" + id);
    // The type and the selection list are stored before SetId, because SetId announces the change
    // and Refresh reads both.
    CardType = cardType;
    _selectHeroCardDic = std::move(selectHeroCardDic);
    // The sprites of the old hero are let go before the new id is announced, so they cannot be
    // drawn for the new hero.
    ClearPreloadResources();
    ModelView().SetId(id);
}

void HeroCardView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // Emptied first, so that enabling twice does not pile up subscriptions in this list.
    idSubscriptions_.clear();
    // These events are not tied to one card: every enabled card hears them, and the handlers
    // compare the id with their own.
    idSubscriptions_.push_back(
        LevelUpPageView::SelectHeroCardEvent.Subscribe([this](const std::string& id) { SelectThisHero(id); }));
    idSubscriptions_.push_back(
        LevelUpPageView::CancelSelectHeroCardEvent.Subscribe([this](const std::string& id) { CancelThisHero(id); }));
    idSubscriptions_.push_back(SpHeroClickEvent.Subscribe([this](const std::string& id) { SpHeroClick(id); }));
    switchSubscription_ = ViewRespondListener::SwitchSpHeroSuccessEvent.Subscribe(
        [this](const std::pair<std::string, std::string>& ids) { RefreshPower(ids); });
    clickToken_ = Utility::AddButtonClickListener(Button, [this] { ButtonClick(); });
    detailToken_ = Utility::AddButtonClickListener(SmallDetailButton, [this] { SmallDetailBtnClick(); });
    removeToken_ = Utility::AddButtonClickListener(RemoveButton, [this] { RemoveButtonClick(); });
    // Automatic selection goes through the same handler as a tap, so a masked hero is refused here
    // too.
    autoSelectSubscription_ = AutoSelectThisCardEvent.Subscribe([this] { ButtonClick(); });
    dragSubscriptions_.clear();
    if (::DragItem* drag = DragItem.Get()) {
        dragSubscriptions_.push_back(
            drag->DragBeginEvent.Subscribe([this](const engine::PointerEvent& e) { OnBeginDrag(e); }));
        dragSubscriptions_.push_back(
            drag->DragEndEvent.Subscribe([this](const engine::PointerEvent& e) { OnEndDrag(e); }));
        dragSubscriptions_.push_back(drag->DragEvent.Subscribe([this](const engine::PointerEvent& e) { OnDrag(e); }));
    }
}

void HeroCardView::OnDisable() {
    ViewBaseComponent::OnDisable();
    idSubscriptions_.clear();
    switchSubscription_.Reset();
    // Each listener is removed by the token its registration returned, which is why OnEnable keeps
    // all three.
    Utility::RemoveButtonClickListener(Button, clickToken_);
    Utility::RemoveButtonClickListener(SmallDetailButton, detailToken_);
    Utility::RemoveButtonClickListener(RemoveButton, removeToken_);
    clickToken_ = detailToken_ = removeToken_ = 0;
    autoSelectSubscription_.Reset();
    dragSubscriptions_.clear();
    // A card that is enabled again does not come back with the highlight of its earlier use.
    Utility::SetActive(SelectEffect, false);
}

void HeroCardView::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const HeroMVOBase* hero = ModelView().HeroMVO.get();
    // Without a hero or a design there is no avatar or element to choose sprites by, so none are
    // requested.
    if (!hero || !hero->GdsHero) return;
    const GdsHero& design = *hero->GdsHero;
    // The portrait has no owner and is released by the view base when the card goes.
    _portraitSprite = std::make_shared<SpriteUnit>(design.Avatar, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
    PreloadSpriteUnits.push_back(_portraitSprite);
    auto add = [this](const std::string& address) {
        AddPreloadSprite(address);
        // The unit just added is the last in the list, so it must be read before anything else is
        // appended.
        return PreloadSpriteUnits.back();
    };
    // Frame, background and bottom depend on the element alone, so heroes of one element share
    // them; only the portrait is the design's own.
    _borderSprite = add(HeroResourceConfig::GetHeroCardFrameSpritePathV2(design.Element));
    _portraitBgSprite = add(HeroResourceConfig::GetHeroCardAvatarBgSpritePathV2(design.Element));
    _bottomSprite = add(HeroResourceConfig::GetHeroCardBottomBgSpritePath(design.Element));
}

void HeroCardView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    // These members share ownership with the preload list, so emptying that list alone would keep
    // the old units alive.
    _portraitSprite.reset();
    _portraitBgSprite.reset();
    _borderSprite.reset();
    _bottomSprite.reset();
}

void HeroCardView::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    SetAnimatorTrigger(Animator, ViewHelper::Preparing, "Preparing");
    // Hidden until Refresh knows the real growth step, so a placeholder card shows no step left
    // from an earlier hero.
    Utility::SetActive(ShowGrowStarTimes, false);
}

void HeroCardView::TransFromDefaultDataToRealData() {
    ViewBaseComponent::TransFromDefaultDataToRealData();
    SetAnimatorTrigger(Animator, ViewHelper::Show, "Show");
}

bool HeroCardView::IsInTeam() {
    using T = HeroCardType;
    // On other types, such as a slot of a team display, the tip stays off even when the model
    // reports a team.
    return IsType({T::InHeroCardListPage, T::InLevelUpPage, T::InTeamEditPageList, T::InBreakDownPage}) &&
           ModelView().IsInTeam();
}

bool HeroCardView::CanShowMaskParty() {
    // These are the two pages where a chosen hero is used up, so one that still serves in a team
    // is masked there.
    return IsType({HeroCardType::InLevelUpPage, HeroCardType::InBreakDownPage}) && ModelView().IsInTeam();
}

bool HeroCardView::CanShowMaskFavourite() {
    const HeroMVOBase* hero = HeroMVO();
    // The player's lock guards a hero on the same two pages; elsewhere a locked hero shows no mask
    // for it.
    return hero && hero->HeroData && hero->HeroData->IsLock &&
           IsType({HeroCardType::InLevelUpPage, HeroCardType::InBreakDownPage});
}

bool HeroCardView::CanShowMaskConstraint() {
    if (CardType != HeroCardType::InTeamEditPageList) return false;
    using E = EditTeamPageModelView;
    // Matches the modes whose refresh steps in HeroCardModelView can set the flag; a new
    // constrained mode has to be added in both places. The mode is asked again here because the
    // flag dates from the model's last update.
    const bool constrainedMode = E::IsChallengeEventTeam() || E::IsTournamentTeam() ||
                                 (E::IsArenaDefenseTeam() && E::ArenaType == GdsEnumArenaType::Tournament) ||
                                 E::IsEventTowerTeam();
    return constrainedMode && ModelView().IsLimitedByConstraint;
}

bool HeroCardView::CanShowInTeamMark() {
    if (CardType != HeroCardType::InTeamEditPageList) return false;
    const std::optional<std::string>& selected = EditTeamPageModelView::CurrentSelectTeam();
    // Relies on FakeTeam as RefreshFakeTeamData last filled it. With no team selected there is no
    // mark.
    return selected && std::find(FakeTeam.begin(), FakeTeam.end(), *selected) != FakeTeam.end();
}

bool HeroCardView::CanShowMaskUsedInActivity() {
    if (CardType != HeroCardType::InTeamEditPageList) return false;
    const HeroMVOBase* hero = HeroMVO();
    if (!hero || !hero->HeroData) return false;
    HeroData& record = *hero->HeroData;
    using E = EditTeamPageModelView;
    // Each mode keeps its own record of used heroes. A mode that is not active, or reports no use,
    // falls through to the next test.
    if (GveMapViewManager::GveId && E::IsGveTeam()) {
        const GdsGveSetting* gve = OptionalRecord(GdsManager::IdGveSettingDictionary, *GveMapViewManager::GveId);
        if (gve && record.GetGveUsed(gve->ActiveType)) return true;
    }
    if (E::IsGvgAttackTeam()) {
        const std::shared_ptr<WarScheduleTime> round =
            GdsAllianceWarSetting::GetAllianceWarTime(Foundation::Utility::GetServerTimeStamp());
        // A use counts against the current round only, from the start of its apply time to the end
        // of its result time; without a round nothing is masked.
        if (round && record.GetGvgActiveUsed(round->ApplyStartTime, round->ResultEndTime)) return true;
    }
    if (E::IsToLTeam()) {
        const std::shared_ptr<::UserData> user = HeroCardModelView::UserData();
        const std::optional<std::string>& selected = E::CurrentSelectTeam();
        // Hard and easy uses are recorded apart. The selected team decides which is asked, and
        // easy is asked when there is no player or no selection.
        const bool hard = user && selected && *selected == user->HardToLTeamId;
        if (record.GetActiveUsed(hard ? GdsEnumHeroUsedType::TavernOfLegendHard
                                      : GdsEnumHeroUsedType::TavernOfLegendEasy))
            return true;
    }
    return false;
}

bool HeroCardView::CanShowMaskCanNotSp() {
    if (CardType != HeroCardType::InSpHero) return false;
    const HeroMVOBase* hero = HeroMVO();
    // A card without a hero or a design has nothing to train.
    if (!hero || !hero->HeroData || !hero->GdsHero) return true;
    const GdsHero& design = *hero->GdsHero;
    const HeroData& record = *hero->HeroData;
    const std::shared_ptr<::UserData> user = HeroCardModelView::UserData();
    // Level 0 is passed while there is no player data.
    const bool canTrain =
        record.CanSpTrain(user ? user->Level : 0, SpTrainGrowStars(design), Foundation::Utility::GetServerTimeStamp());
    // The hero is selectable only when all three hold: it can train, its type is "0", so neither
    // the XP hero "1" nor the skill card "2", and its Switch is still empty.
    return !(canTrain && design.HeroType == "0" && record.Switch.empty());
}

// Collects the ids of the editor's teams that hold this hero. Other card types skip the work, as
// CanShowInTeamMark ignores the list for them.
void HeroCardView::RefreshFakeTeamData() {
    if (CardType != HeroCardType::InTeamEditPageList) return;
    FakeTeam.clear();
    const std::string& id = Id();
    const Dict<TeamData>* teams = EditTeamPageModelView::Teams();
    if (!teams) return;
    for (const auto& [teamId, team] : *teams)
        for (const auto& [slot, heroId] : team.Heroes)
            if (heroId == id) FakeTeam.push_back(teamId);
}

void HeroCardView::Refresh() {
    HeroCardModelView& model = ModelView();
    if (!model.HeroMVO) return;
    const HeroMVOBase& hero = *model.HeroMVO;
    const GdsHero* design = hero.GdsHero;
    const std::string& id = model.Id();

    // Without a selection list the highlight stays as the select and cancel events last set it.
    if (_selectHeroCardDic)
        Utility::SetActive(SelectEffect, std::find(_selectHeroCardDic->begin(), _selectHeroCardDic->end(), id) !=
                                             _selectHeroCardDic->end());

    if (::HeroTalentLevelView* talent = HeroTalentLevelView.Get()) {
        // An SP hero shows talent level 0 until ascension, skill and level have all reached their
        // maximum; at skill 9 of 10 it still shows 0.
        const bool spNotComplete = design && design->IsSpHero &&
                                   !(hero.Ascend >= hero.MaxAscend && hero.SkillLevel >= hero.MaxSkillLevel &&
                                     hero.CurrentLevel >= hero.MaxLevelAttainable);
        talent->SetData(spNotComplete || !hero.HeroData || !design ? 0 : hero.HeroData->TalentLevel());
    }

    if (::DragItem* drag = DragItem.Get()) drag->SetEnabled(CardType == HeroCardType::InEditTeamTopHeroSlot);
    // Has to run before CanShowInTeamMark below, which reads the list filled here.
    RefreshFakeTeamData();

    Utility::ShowNodeCount(&Steps, hero.Ascend);
    Utility::ShowNodeCount(&MaxSteps, hero.MaxAscend);

    card_sprites::Put(PortraitImage, _portraitSprite);
    card_sprites::Put(PortraitBgImage, _portraitBgSprite);
    card_sprites::Put(BorderImage0, _borderSprite);
    card_sprites::Put(BottomBg, _bottomSprite);

    Utility::SetTextContent(LvlText, I18N::GetString("hero_level_n", {hero.CurrentLevel}));
    Utility::SetTextContent(PowerNumText, hero.Power);
    Utility::SetTextContent(HeroNameText, hero.HeroDisplayName);
    Utility::SetActive(IsXpHeroNode, model.IsXpHero);

    const bool inTeamMark = CanShowInTeamMark();
    Utility::SetActive(MaskObject, CanShowMaskParty() || CanShowMaskFavourite() || CanShowMaskConstraint() ||
                                       CanShowMaskUsedInActivity() || inTeamMark);
    Utility::SetActive(SpMaskObject, CanShowMaskCanNotSp());
    Utility::SetActive(InTeamMark, inTeamMark);
    // Comes after the selection list was applied above, so a hero already in the selected team
    // loses its highlight in favour of the mark.
    if (inTeamMark) Utility::SetActive(SelectEffect, false);

    RefreshMaskText();

    Utility::SetActive(ArenaDefenceTeamFlag, model.IsInArenaTeam);
    Utility::SetActive(TeamTip, IsInTeam());

    using T = HeroCardType;
    // A factor of 1 changes nothing and gives an empty text; a factor of 2 reads "2x". Types
    // outside the three also get the empty text, which clears an older one.
    const bool showBoost =
        model.SpecialRuleBoostValue > 1 && IsType({T::InTeamItemView, T::InTeamEditPageList, T::InEditTeamTopHeroSlot});
    Utility::SetTextContent(SpecialRuleBoostText,
                            showBoost ? base::Format("{0}x", model.SpecialRuleBoostValue) : std::string());

    // The text is set whether or not the tip is visible; IsInTeam alone decides that.
    Utility::SetTextContent(TeamTipText,
                            CardTeamTip(model.IsInNormalTeam, model.Teams, model.IsInArenaTeam, model.IsInSpecialTeam));

    const std::shared_ptr<::UserData> user = HeroCardModelView::UserData();
    Utility::SetActive(HeroRedPoint, CardType == T::InHeroCardListPage && user && user->CheckNewHero(id));
    Utility::SetTextContent(HeroRedPointText, I18N::GetString("ui_new"));

    // Only switches the button on; for other types it keeps the state it had.
    if (IsType({T::InLevelUpPage, T::InTeamEditPageList, T::InBreakDownPage})) ShowDetailBtn(true);

    Utility::SetActive(ShowGrowStarTimes, model.GrowTimes > 0);
    Utility::SetTextContent(GrowStarTimes, base::Format("+{0}", model.GrowTimes));
    Utility::SetActive(StarListsContent, true);
    Utility::SetActive(StepsContent, true);

    if (::HeroCardViewHelper* helper = CardViewHelper.Get())
        helper->SetI18NImgs(design, hero.HeroData ? hero.HeroData->Switch : std::string());

    // Without a design the empty type makes ShowStars use the plain star count.
    ShowStars(hero.Star, hero.GrowStar, design ? design->HeroType : std::string());
}

void HeroCardView::RefreshMaskText() {
    // When several masks apply, the first test that holds gives the text, and the constraint comes
    // first.
    if (CanShowMaskConstraint()) {
        const HeroCardModelView& model = ModelView();
        switch (model.ConstraintReasonEnum) {
            case ConstraintReasonEnum::Star:
                Utility::SetTextContent(MaskText, I18N::GetString("stage_star_limit_info", {model.ConstraintStar}));
                return;
            case ConstraintReasonEnum::None:
            case ConstraintReasonEnum::Element:
            case ConstraintReasonEnum::Realm:
                Utility::SetTextContent(MaskText, I18N::GetString("stage_star_limit_info"));
                return;
            case ConstraintReasonEnum::ItemType:
                return;
        }
        // Every case above returns, so only a value without a case gets here.
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.",
                                          "ConstraintReasonEnum");
    }
    // A hero that is both in a team and locked gets the team text.
    if (CanShowMaskParty()) {
        Utility::SetTextContent(MaskText, I18N::GetString("ui_hero_in_team"));
    } else if (CanShowMaskFavourite()) {
        Utility::SetTextContent(MaskText, I18N::GetString("ui_hero_locked"));
    } else if (CanShowMaskUsedInActivity()) {
        Utility::SetTextContent(MaskText, I18N::GetString("ui_gve_heroes_dormant_info"));
    }
}

void HeroCardView::ShowStars(int32_t star, int32_t growStar, const std::string& heroType) {
    // From three stars up, a type "0" hero counts its stars from the tens of growStar: star 5 with
    // growStar 63 shows 6, and the 3 is left to the growth text. With star 2, or any other type,
    // star itself is shown.
    const int32_t count = star < 3 || heroType != "0" ? star : growStar / 10;
    Utility::ShowNodeCount(&StarLists, count);
}

// Draws a hero from its record and design alone, leaving the model view untouched. If either is
// missing, the card stays as it was.
void HeroCardView::ShowView(const std::shared_ptr<HeroData>& heroData) {
    if (!heroData) return;
    const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, heroData->BaseId);
    if (!design) return;
    if (::DragItem* drag = DragItem.Get()) drag->SetEnabled(false);

    Utility::ShowNodeCount(&Steps, heroData->AscensionLevel);
    Utility::ShowNodeCount(&MaxSteps, design->GetMaxAscend());

    auto into = [](const engine::Ref<engine::Image>& image) {
        // The callback keeps its own copy of the reference and resolves it when the sprite
        // arrives, so an image that is gone by then is skipped.
        return [image](const engine::AssetRef& sprite) {
            if (engine::Image* target = image.Get()) target->sprite = sprite;
        };
    };
    GetSpriteUtil::GetHeroAvatarAsync(
        heroData->BaseId, [portrait = into(PortraitImage)](const engine::AssetRef& s, engine::Object*) { portrait(s); },
        PortraitImage.Get());
    HeroResourceConfig::GetHeroCardAvatarBgSpriteAsyncV2(design->Element, into(PortraitBgImage), PortraitBgImage.Get());
    HeroResourceConfig::GetHeroCardFrameSpriteAsyncV2(design->Element, into(BorderImage0), BorderImage0.Get());

    Utility::SetTextContent(LvlText, I18N::GetString("hero_level_n", {heroData->Level}));
    // There is no display model to read the power from on this path, so it is worked out from the
    // design and the record's ascension, level, skill and growth.
    Utility::SetTextContent(PowerNumText,
                            base::Format("{0}", design->GetPower(heroData->AscensionLevel, heroData->Level,
                                                                 heroData->SkillLevel, heroData->GrowStar)));
    Utility::SetTextContent(HeroNameText, I18N::GetString(design->DisplayName));

    // These marks depend on a bound hero's teams and modes, so they are switched off in case the
    // card showed such a hero before.
    for (const engine::NodeRef* node : {&MaskObject, &InTeamMark, &ArenaDefenceTeamFlag, &TeamTip, &HeroRedPoint})
        Utility::SetActive(*node, false);
    Utility::SetTextContent(TeamTipText, std::string());
    ShowDetailBtn(false);

    const int32_t growTimes = heroData->GrowStar % 10;
    Utility::SetActive(ShowGrowStarTimes, growTimes > 0);
    Utility::SetTextContent(GrowStarTimes, base::Format("+{0}", growTimes));
    Utility::SetActive(StarListsContent, true);
    Utility::SetActive(StepsContent, true);
    if (::HeroCardViewHelper* helper = CardViewHelper.Get()) helper->SetI18NImgs(design, heroData->Switch);

    // The base star comes from the design here, while Refresh takes it from the display model.
    ShowStars(design->Star, heroData->GrowStar, design->HeroType);
}

void HeroCardView::ShowDetailBtn(bool show) {
    if (engine::Button* button = SmallDetailButton.Get()) button->GetNode()->SetActive(show);
}

void HeroCardView::SetSelect(bool select) { Utility::SetActive(SelectEffect, select); }

void HeroCardView::SelectThisHero(const std::string& id) {
    // Cards of other heroes keep their state, so several can be highlighted at once.
    if (id == Id()) SetSelect(true);
}

void HeroCardView::CancelThisHero(const std::string& id) {
    if (id == Id()) SetSelect(false);
}

// Unlike the two handlers above, a card with another id is switched off here, which leaves at most
// one hero highlighted.
void HeroCardView::SpHeroClick(const std::string& id) { Utility::SetActive(SelectEffect, id == Id()); }

// Rebuilds the model's data at once; nothing in this call redraws the card.
void HeroCardView::RefreshHeroMVO() { ModelView().UpdateInternalData(); }

void HeroCardView::RefreshPower(const std::pair<std::string, std::string>& ids) {
    // The pair holds the id before the switch and the id after it. Only the card bound to the
    // first moves on to the second, and it drops its sprites because the new id may need others.
    if (ids.first != Id()) return;
    ClearPreloadResources();
    HeroCardModelView& model = ModelView();
    model.SetId(ids.second);
    model.RefreshData();
}

void HeroCardView::ButtonClick() {
    // A hero held by a team, locked or outside the mode's constraint cannot be chosen, and the tap is silent.
    if (CanShowMaskConstraint() || CanShowMaskFavourite() || CanShowMaskParty()) return;
    StartupHooks::PlayNormalButtonClick();
    // This refusal, unlike the silent ones above, plays the click sound and tells the player why.
    if (CanShowMaskCanNotSp()) {
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("your_hero_cannot_SP"), false);
        return;
    }
    ClickEvent.Invoke(this);
    // Read after ClickEvent, so if a handler rebinds the card the calls below use the new id. The
    // copy keeps it fixed while they run.
    const std::string id = Id();
    if (CardType == HeroCardType::InSpHero) SpHeroClickEvent.Invoke(id);
    if (CardType == HeroCardType::InPlayerInfo) ViewHelper::OpenHeroDetailPage(std::nullopt, id, {});
}

void HeroCardView::SmallDetailBtnClick() {
    StartupHooks::PlayNormalButtonClick();
    const std::string id = Id();
    // On these two pages the card only reports the id and leaves the response to the event's
    // listeners; elsewhere it opens the detail page itself.
    if (IsType({HeroCardType::InLevelUpPage, HeroCardType::InBreakDownPage}))
        ClickInLevelOrBreakDownEvent.Invoke(id);
    else
        ViewHelper::OpenHeroDetailPage(std::nullopt, id, {});
}

void HeroCardView::RemoveButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    RemoveBtnClickEvent.Invoke();
    // Asked after the remove event has run, so it sees any change of selection the listeners made.
    // The editor's action runs only when the selected hero is this card's and an action is set.
    const std::optional<std::string> selected = EditTeamPageModelView::CurrentSelectHeroId();
    if (selected && *selected == Id() && EditTeamPageView::SelectedHeroRemovedAction)
        EditTeamPageView::SelectedHeroRemovedAction();
}

void HeroCardView::OnBeginDrag(const engine::PointerEvent& e) {
    if (CardType != HeroCardType::InEditTeamTopHeroSlot) return;
    // While dragged, the card lets pointer raycasts through, so the slot under it can be found;
    // OnEndDrag turns them on again.
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->blocksRaycasts = false;
    DragBeginEvent.Invoke(e);
}

void HeroCardView::OnDrag(const engine::PointerEvent& e) {
    if (CardType != HeroCardType::InEditTeamTopHeroSlot) return;
    DragEvent.Invoke(e);
}

void HeroCardView::OnEndDrag(const engine::PointerEvent& e) {
    if (CardType != HeroCardType::InEditTeamTopHeroSlot) return;
    // Restored before the end event goes out, so listeners already find the card able to take
    // pointer input.
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->blocksRaycasts = true;
    DragEndEvent.Invoke(e);
}
