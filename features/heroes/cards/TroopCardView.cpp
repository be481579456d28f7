/*
 * Draws one troop card and reacts to its clicks according to the card type. SetData stores the
 * type, selection list, slot power and team, then hands the id to the model view; Refresh later
 * reads all of these together with the model. ShowView is a separate path that writes a given
 * record straight to the widgets. Listeners are joined in OnEnable and removed in OnDisable, which
 * also unbinds the troop, so a card that was disabled needs SetData again before Refresh shows
 * anything.
 */
#include "features/heroes/cards/TroopCardView.h"

#include <algorithm>
#include <utility>

#include "features/heroes/cards/CardTeamTip.h"
#include "features/heroes/detail/TroopDetailPageView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/CardSprites.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"

using PlinthUtils::Utility;

namespace {

// Picks the player's team dictionary for an editor mode; modes not listed use the ordinary teams.
// The result is a reference, so a missing team store is answered with a static empty dictionary
// that outlives the call.
const Dict<TeamData>& TeamsOfMode(const UserData& user, EditTeamPageModeEnum mode) {
    static const Dict<TeamData> none;
    switch (mode) {
        case EditTeamPageModeEnum::ArenaDefenceTeam:
            return user.ArenaTeams ? *user.ArenaTeams : none;
        case EditTeamPageModeEnum::ChallengeEventTeam:
            return user.ChallengeEventTeams();
        case EditTeamPageModeEnum::ChallengeBattleTeam:
            return user.ChallengeBattleTeams();
        case EditTeamPageModeEnum::RankArenaTeam:
            return user.RankArenaTeams();
        case EditTeamPageModeEnum::GveTeam:
            return user.GveTeams();
        case EditTeamPageModeEnum::ToLTeam:
            return user.ToLTeams();
        case EditTeamPageModeEnum::TournamentTeam:
            return user.TournamentTeams();
        case EditTeamPageModeEnum::GvgDefense:
        case EditTeamPageModeEnum::GvgAttack:
            return user.GvgTeams();
        case EditTeamPageModeEnum::EventTower:
            return user.EventTowerTeams();
        default:
            return user.Teams ? *user.Teams : none;
    }
}

// Arena defence counts only while the arena type is Tournament; the two other modes count by
// themselves.
bool IsEditorInConstraintMode() {
    const EditTeamPageModeEnum mode = TeamEditorState::Mode;
    return mode == EditTeamPageModeEnum::ChallengeEventTeam || mode == EditTeamPageModeEnum::TournamentTeam ||
           (mode == EditTeamPageModeEnum::ArenaDefenceTeam &&
            TeamEditorState::ArenaType == GdsEnumArenaType::Tournament);
}

void SetTrigger(const engine::Ref<engine::Animator>& animator, int32_t id, const char* name) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger(id, name);
}

}  // namespace

void TroopCardView::SetData(const std::string& id, TroopCardType type, ElementEnum elementEnum,
                            std::shared_ptr<std::vector<std::string>> selectTroopCardList, int32_t selectTroopPower,
                            const std::string& teamId, EditTeamPageModeEnum teamPageModeEnum) {
    GetNode()->SetName("HeroCardV2TroopBig" + id);
    _type = type;
    Nature = elementEnum;
    _selectSlotTroopPower = selectTroopPower;
    _selectTroopCardList = std::move(selectTroopCardList);
    // The edited team is stored in the card because Refresh compares the troop with that team's
    // slots and power.
    if (const std::shared_ptr<UserData> user = TroopCardModelView::UserData())
        if (const TeamData* team = TeamsOfMode(*user, teamPageModeEnum).get(teamId)) _teamData = *team;
    // Refresh sets this tip only for the slot, team display and editor list types, so it is hidden
    // here or a card reused with another type would keep it.
    Utility::SetActive(HighTroopPowerTip, false);
    ClearPreloadResources();
    // The id goes to the model last, so a refresh that follows from it already sees the new type,
    // selection list, slot power and team.
    ModelView().SetId(id);
    if (_type == TroopCardType::TroopListPage) RefreshTroopListPage();
}

void TroopCardView::RefreshTroopListPage() { ShowDetailBtn(false); }

void TroopCardView::ShowView(const TroopData& troopData) {
    const GdsTroop* design = OptionalRecord(GdsManager::IdTroopDictionary, troopData.BaseId);
    if (!design) return;
    // The callback holds a reference to the image, not to the card, so a sprite that arrives late
    // does not reach into a card that is gone.
    GetSpriteUtil::GetTroopSpriteAsync(
        design->Id,
        [image = PortraitImage](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(image, sprite);
        },
        PortraitImage.Get());
    HeroResourceConfig::GetTroopCardFrameSpriteAsyncV2(
        design->Element,
        [image = BorderImage](const engine::AssetRef& sprite) { Utility::SetImageSprite(image, sprite); },
        BorderImage.Get());
    Utility::SetTextContent(TroopNameText, I18N::GetString(design->DisplayName));
    Utility::ShowNodeCount(&Stars, design->Star);
    Utility::SetTextContent(LevelNumber, troopData.Level);
}

void TroopCardView::SetSelect(bool select) { Utility::SetActive(SelectEffect, select); }

void TroopCardView::ShowDetailBtn(bool show) {
    if (engine::Button* button = DetailButton.Get()) button->GetNode()->SetActive(show);
}

void TroopCardView::OnGoDetailView() {
    StartupHooks::PlayNormalButtonClick();
    if (!Id().empty()) ViewHelper::OpenTroopDetailPage(Id(), true, false, false, false, nullptr);
}

// Only the three list types ask the model. The other types report false even for a troop that is
// in a team, which keeps the team mark off in Refresh.
bool TroopCardView::IsInTeam() {
    switch (_type) {
        case TroopCardType::InTeamEditPageList:
        case TroopCardType::TroopListPage:
        case TroopCardType::TroopLevel:
            return ModelView().IsInTeam();
        default:
            return false;
    }
}

bool TroopCardView::CanShowMaskParty() { return _type == TroopCardType::TroopLevel && ModelView().IsInTeam(); }

bool TroopCardView::CanShowMaskFavourite() {
    const TroopMVOBase* troop = TroopMVO();
    return troop && troop->TroopData.IsLock && _type == TroopCardType::TroopLevel;
}

// Needs three things at once: the editor's troop list, an editor mode with constraints, and a
// troop the model reports as limited. The same troop in the same list is not masked in an ordinary
// mode.
bool TroopCardView::CanShowMaskConstraint() {
    return _type == TroopCardType::InTeamEditPageList && IsEditorInConstraintMode() &&
           ModelView().IsLimitedByConstraint;
}

// Looks the id up twice: first as one of the player's troops, then as a design id. Either hit
// gives a newly made record; the design path also works without user data, passing a null user.
std::shared_ptr<TroopData> TroopCardView::OwnedOrDesignRecord() {
    const std::shared_ptr<UserData> user = TroopCardModelView::UserData();
    if (user)
        if (TroopData* owned = user->GetTroopDataById(Id())) return std::make_shared<TroopData>(owned);
    if (OptionalRecord(GdsManager::IdTroopDictionary, Id())) return std::make_shared<TroopData>(Id(), user.get());
    return nullptr;
}

bool TroopCardView::IsSlotTroopOutsideTeam() {
    // The slots hold instance ids, so the instance id is looked for (the design id never matches a slot).
    const std::string& id = ModelView().Id();
    // A team with no slots filled gives true, since nothing in it can match.
    return std::ranges::none_of(_teamData.Troops, [&](const auto& slot) { return slot.second == id; });
}

void TroopCardView::PreparePreLoadResources() {
    ViewBaseComponent::PreparePreLoadResources();
    const TroopMVOBase* troop = TroopMVO();
    if (!troop || !troop->GdsTroop) return;
    // The callback adds one sprite to the base class's preload list and returns the unit just
    // appended, so the sprite set and the preload list refer to the same units. Nothing is
    // prepared without a design, because the frame path depends on its element.
    _sprites.Prepare(
        [this](const std::string& address) {
            AddPreloadSprite(address);
            return PreloadSpriteUnits.back();
        },
        *troop->GdsTroop, HeroResourceConfig::GetTroopCardFrameSpritePathV2(troop->GdsTroop->Element));
}

void TroopCardView::ShowDefaultData() {
    ViewBaseComponent::ShowDefaultData();
    SetTrigger(Animator, ViewHelper::Preparing, "Preparing");
}

void TroopCardView::TransFromDefaultDataToRealData() {
    ViewBaseComponent::TransFromDefaultDataToRealData();
    SetTrigger(Animator, ViewHelper::Show, "Show");
}

void TroopCardView::ClearPreloadResources() {
    ViewBaseComponent::ClearPreloadResources();
    // The sprite set holds units from the base class's preload list, so it is emptied along with
    // that list.
    _sprites.Clear();
}

void TroopCardView::Refresh() {
    TroopCardModelView& model = ModelView();
    if (model.Id().empty() || !model.TroopMVO) return;
    const TroopMVOBase& troop = *model.TroopMVO;
    const std::shared_ptr<UserData> user = TroopCardModelView::UserData();

    // Without a shared list the selection effect is left as it is, so screens that call SetSelect
    // themselves are not overruled.
    if (_selectTroopCardList)
        SetSelect(std::ranges::find(*_selectTroopCardList, model.Id()) != _selectTroopCardList->end());

    _sprites.Put(PortraitImage, PortraitBgImage, BorderImage, BottomBg, SmallPortraitBgImage);
    Utility::SetTextContent(TroopNameText, troop.TroopName);
    Utility::SetTextContent(PowerNumText, troop.Power);

    if (_type == TroopCardType::InEditTeamTopTroopSlot || _type == TroopCardType::InTeamItemView) {
        // The tip on a slot means a stronger choice exists. It needs a slot power other than -1, a
        // bound troop that is not in the stored team, and power below the value from
        // GetCurrentElementMaxPower. With power 900 against 1200 it shows; at 1200 against 1200 it
        // does not.
        const bool stronger = _selectSlotTroopPower != -1 && IsSlotTroopOutsideTeam() && user &&
                              troop.Power < user->GetCurrentElementMaxPower(troop.TroopNature, _teamData);
        Utility::SetActive(HighTroopPowerTip, stronger);
    }

    // A troop that is not visible has no ability rows to show, so the first three rows name
    // attack, defence and health instead. With five rows in the template, rows 0 to 2 are shown
    // and rows 3 and 4 are hidden.
    if (!troop.Visible) {
        constexpr GdsEnumTroopAttr placeholders[] = {GdsEnumTroopAttr::Attack, GdsEnumTroopAttr::Defence,
                                                     GdsEnumTroopAttr::Health};
        // A recycled card must not keep the rows of the troop it showed before.
        for (size_t i = 0; i < AttributeItemViews.size(); ++i) {
            AttributeItemView* row = AttributeItemViews[i].Get();
            if (!row) continue;
            const bool shown = i < std::size(placeholders);
            row->GetNode()->SetActive(shown);
            if (!shown) continue;
            row->SetData(placeholders[i]);
            row->GetAttrName(placeholders[i]);
        }
        // One star and level 1 are filled in only when the caller passed an element to SetData.
        if (Nature != ElementEnum::None) {
            Utility::ShowNodeCount(&Stars, 1);
            Utility::SetTextContent(LevelNumber, "1");
        }
        return;
    }

    for (size_t i = 0; i < AttributeItemViews.size(); ++i) {
        AttributeItemView* row = AttributeItemViews[i].Get();
        if (!row) continue;
        // Rows beyond the troop's abilities are hidden, so a reused card does not keep old ones.
        // With two abilities and four rows, the last two go dark.
        const bool shown = i < troop.Abilities.size();
        row->GetNode()->SetActive(shown);
        if (shown) row->SetData(AttributeData{troop.Abilities[i], TroopCardModelView::LevelNumber});
    }

    Utility::ShowNodeCount(&Stars, troop.Stars);
    Utility::SetTextContent(LevelNumber, troop.CurrentLevel);
    Utility::SetActive(ArenaDefenceTeamFlag, model.IsInArenaTeam);
    Utility::SetActive(InTeamIndexObj, IsInTeam());

    // The first two masks apply to the level-up page and the third to the editor's list, so every
    // other type ends up unmasked and clickable here. A masked card also loses its click, which is
    // what blocks the choice.
    const bool masked = CanShowMaskParty() || CanShowMaskFavourite() || CanShowMaskConstraint();
    Utility::SetActive(MaskObj, masked);
    Utility::SetInteractable(ClickButton, !masked);
    RefreshMaskText();

    Utility::SetTextContent(TeamText,
                            CardTeamTip(model.IsInNormalTeam, model.Teams, model.IsInArenaTeam, model.IsInSpecialTeam));

    if (_type == TroopCardType::InTeamEditPageList) {
        // In the list the tip marks the troop worth picking: strictly stronger than the one in the
        // slot and at least the value from GetCurrentElementMaxPower. With a slot power of 800 and
        // a maximum of 1200, a troop of 1200 gets the tip and one of 1000 does not. A slot power
        // of -1 turns it off.
        const bool stronger = _selectSlotTroopPower != -1 && _selectSlotTroopPower < troop.Power && user &&
                              troop.Power >= user->GetCurrentElementMaxPower(troop.TroopNature, _teamData);
        Utility::SetActive(HighTroopPowerTip, stronger);
        ShowDetailBtn(true);
    }

    if (_type == TroopCardType::TroopLevel) {
        ShowDetailBtn(true);
        const std::shared_ptr<TroopData> record = OwnedOrDesignRecord();
        if (!record) return;
        // This comes after the selection list was applied above and overrides it: a locked troop
        // or one in a team is not shown as selected for consumption, even if its id is in the
        // list.
        if (record->IsLock || model.IsInTeam()) SetSelect(false);
    }

    // The element's value is used as an index, so it is checked against the configured colours
    // first. An element without an entry leaves the splitter's colour unchanged.
    const auto element = static_cast<size_t>(troop.TroopNature);
    if (engine::Image* splitter = SplitterImage.Get(); splitter && element < SplitterColorConfig.size())
        splitter->color = SplitterColorConfig[element];

    // Only the player's troops can be unseen.
    const bool unseen = _type == TroopCardType::TroopListPage && user && user->GetTroopDataById(model.Id()) &&
                        user->CheckNewTroop(model.Id());
    Utility::SetActive(TroopRedPoint, unseen);
    // The label's sprite is requested only when the red point is shown and the optional image
    // exists, which spares most cards the load.
    if (unseen)
        if (engine::Image* label = TroopRedPointImg.Get())
            GetSpriteUtil::GetSpriteAsync(
                HeroResourceConfig::HeroCardNewImgPath() + HeroResourceConfig::LanguageSuffix(),
                [image = TroopRedPointImg](const engine::AssetRef& sprite, engine::Object*) {
                    Utility::SetImageSprite(image, sprite);
                },
                label);
}

// Follows the same three conditions as the mask and leaves the text alone when none holds. Being
// in a team is tested before the lock, so a troop with both reads as equipped.
void TroopCardView::RefreshMaskText() {
    TroopCardModelView& model = ModelView();
    if (CanShowMaskConstraint()) {
        // The required star count is inserted into the localised text.
        if (model.ConstraintReasonEnum == ConstraintReasonEnum::Star)
            Utility::SetTextContent(MaskText, I18N::GetString("stage_star_limit_info", {model.ConstraintStar}));
    } else if (CanShowMaskParty()) {
        Utility::SetTextContent(MaskText, I18N::GetString("ui_troop_equipped"));
    } else if (CanShowMaskFavourite()) {
        Utility::SetTextContent(MaskText, I18N::GetString("ui_troop_locked"));
    }
}

void TroopCardView::TroopCardClick() {
    StartupHooks::PlayNormalButtonClick();
    switch (_type) {
        case TroopCardType::TroopLevel: {
            // The click reads the record again instead of relying on the model, so the lock is
            // checked as it stands at the moment of the tap.
            const std::shared_ptr<TroopData> record = OwnedOrDesignRecord();
            if (!record) return;
            const std::shared_ptr<UserData> user = TroopCardModelView::UserData();
            if (record->IsLock) {
                Utility::SetActive(MaskObj, true);
                Utility::SetTextContent(MaskText, I18N::GetString("ui_troop_locked"));
                // Deselecting happens before the event is raised, so listeners meet a card whose
                // mask, text and selection effect are already settled.
                SetSelect(false);
            } else if (user && TroopHelper::IsTroopInTeam(*user, Id())) {
                Utility::SetActive(MaskObj, true);
                Utility::SetTextContent(MaskText, I18N::GetString("ui_troop_equipped"));
                SetSelect(false);
            } else {
                Utility::SetActive(MaskObj, false);
            }
            // The event is raised for blocked troops too; a listener that collects troops to
            // consume has to check the lock and team membership itself.
            ClickEvent.Invoke(this);
            return;
        }
        case TroopCardType::TroopListPage:
            ClickEvent.Invoke(this);
            return;
        default:
            // Listeners run before any page opens, and the type and id are read again after them.
            // A listener that rebinds the card therefore changes what opens next.
            ClickEvent.Invoke(this);
            if (_type == TroopCardType::InMilitaryCamp) {
                if (UiManager* manager = UiManager::Instance()) manager->ShowUi("TroopLevelUpPageView", Id());
            } else if (_type == TroopCardType::InPlayerInfo) {
                if (!Id().empty()) ViewHelper::OpenTroopDetailPage(Id(), true, false, false, false, nullptr);
            }
            return;
    }
}

void TroopCardView::OnEnable() {
    ViewBaseComponent::OnEnable();
    // The lock lives in the troop record, so the model is rebuilt before the card refreshes.
    lockChangeToken_ = TroopDetailPageView::TroopLockChange.Add([this] { ModelView().InvokeDataChangeEvent(); });
    // The returned tokens are kept because OnDisable needs them to remove exactly these listeners.
    // Without that removal, enabling the card again would make one tap run the click twice.
    clickToken_ = Utility::AddButtonClickListener(ClickButton, [this] { TroopCardClick(); });
    if (DetailButton) detailToken_ = Utility::AddButtonClickListener(DetailButton, [this] { OnGoDetailView(); });
    // A card starts out unselected; Refresh turns the effect back on if the shared list holds its
    // id.
    Utility::SetActive(SelectEffect, false);
}

void TroopCardView::OnDisable() {
    // Unbinding the troop makes a later Refresh return at once, so a pooled card does not redraw
    // its old troop.
    ModelView().SetId("");
    ViewBaseComponent::OnDisable();
    // The lock event is static and outlives the card, and its callback captures this card, so it
    // must be removed before the card can go away.
    TroopDetailPageView::TroopLockChange.Remove(lockChangeToken_);
    Utility::RemoveButtonClickListener(ClickButton, clickToken_);
    Utility::RemoveButtonClickListener(DetailButton, detailToken_);
    lockChangeToken_ = clickToken_ = detailToken_ = 0;
    ModelView().IsSelect = false;
    // Mask and selection are cleared so that the next user of a pooled card does not briefly see
    // the previous troop's state.
    Utility::SetActive(MaskObj, false);
    Utility::SetActive(SelectEffect, false);
}
