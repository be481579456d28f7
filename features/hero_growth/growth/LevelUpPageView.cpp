/*
 * Turns clicks on candidate heroes into a pick list, previews what consuming those picks gives the
 * target hero, and hands the list on to the growth screen. Refresh rebuilds the page from the
 * model: it drops the picks, then fills the candidates, the grid and the auto-pick list in that
 * order. Picks come from the grid, the quick-select button or its popup, and all three routes go
 * through the same cost and chance refresh. They share _selectList, _capped and the preview
 * models. The upgrade button checks the food first, then asks about rare picks, then starts the
 * upgrade.
 */
#include "features/hero_growth/growth/LevelUpPageView.h"
#include "features/hero_growth/growth/LevelPulse.h"

#include <algorithm>
#include <utility>

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/growth/HeroSkillLevelUpInfoPopView.h"
#include "features/hero_growth/quick/QuickSelectHeroCardView.h"
#include "features/hero_growth/quick/QuickSelectHeroPopupView.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/heroes/roster/HeroCompareUtils.h"
#include "features/heroes/roster/HeroListPageFilter.h"
#include "features/sound/SoundManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/HeroUtil.h"
#include "ui/cards/SmallSkillRect.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/GrowthPageParams.h"
#include "ui/widgets/NameValueLabel.h"

using PlinthUtils::Utility;

namespace {

// Takes two arguments, the colour and the value, whereas the two food formats below have their
// colour built in and take the value alone.
constexpr const char* WhiteValue = "<color={0}>{1}</color>";
constexpr const char* White = "#FFFFFF";
constexpr const char* FoodShort = "<color=#FF440D>{0}</color>";
constexpr const char* FoodEnough = "<color=#0EFF1A>{0}</color>";
// Heroes of this star and above are worth asking about before they are consumed.
constexpr int32_t RareStar = 3;

void SetLevelUpText(const engine::Ref<engine::Text>& text, const std::string& value) {
    Utility::SetTextContent(text, value);
}

std::string Whitened(int32_t value) { return base::Format(WhiteValue, White, value); }
std::string Plus(int32_t value) { return base::Format("(+{0})", value); }

void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayBaseSound(key);
}

// Goes from an owned hero's id to its record and from the record's BaseId to the design entry. A
// missing dictionary, hero or design gives nullptr, so callers skip that hero instead of failing.
const GdsHero* DesignOf(const Dict<std::shared_ptr<HeroData>>* heroes, const std::string& id) {
    if (!heroes) return nullptr;
    auto it = heroes->find(id);
    return it == heroes->end() || !it->second ? nullptr
                                              : OptionalRecord(GdsManager::IdHeroDictionary, it->second->BaseId);
}

// Unlike DesignOf, a gap here throws: a missing rate would otherwise count silently as a chance of
// 0.
int32_t Lookup(const Gds::StringIntMap* map, const std::string& star, const char* entry) {
    const int32_t* value = map ? map->get(star) : nullptr;
    if (!value)
        throw KeyNotFoundException("The hero settings have no " + std::string(entry) + " entry for star " + star + ".");
    return *value;
}

// Ids compare as decimal integers; an id that is not one sorts as 0.
int64_t BaseIdNumber(const std::string& id) {
    try {
        // Empty text and a number too large for the type both make stoll throw, and so end as 0
        // below.
        return std::stoll(id);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

// Accepts two shapes: a pair whose first part is the target id, or a parameter list that also
// carries the ids to go back with. The pair's flag is not read. A parameter of another type leaves
// the view as it was. _hasReturnList later decides what ReturnCloseMethod hands to the detail
// page.
void LevelUpPageView::SetData(const std::any& param) {
    if (const auto* pair = std::any_cast<std::pair<std::string, bool>>(&param)) {
        _hasReturnList = false;
        ModelView().SetId(pair->first);
        return;
    }
    if (auto list = UiViewParam::ParamAs<LevelUpPageParamList>(param)) {
        _hasReturnList = true;
        _returnList = list->IdList;
        ModelView().SetId(list->HeroId);
    }
}

// Subscribes to the card, sort, resource and popup events and binds the buttons.
// BeforeBaseOnDisable undoes these one by one, so a subscription added here needs its counterpart
// there.
void LevelUpPageView::BeforeBaseOnEnable() {
    // Re-arms the tutorial notice, which LoopGridGetItem sends with the first grid item after each
    // opening.
    _listShown = false;
    _capped = false;
    ModelView().SortMethodEnum = HeroCompareUtils::LevelUpPageHeroLoadSortType();
    _cardClick = HeroCardView::ClickEvent.Subscribe([this](HeroCardView* card) { SelectExpHeroCard(card); });
    _detailClick = HeroCardView::ClickInLevelOrBreakDownEvent.Subscribe([this](const std::string& id) {
        ViewHelper::OpenHeroDetailPage(_candidateList, id, {}, {}, false, false, true);
    });
    _sortChange = HeroOrTroopSortPanel::ChangeSortMethodEvent.Subscribe(
        [this](HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) { ChangeSortMethod(method, panel); });
    // The food held may have changed, so the label is computed again for the current number of
    // picks.
    _ownResource = NotEnoughResourcesForFoodOrIronView::RefreshOwnResourceEvent.Subscribe(
        [this] { RefreshFoodLabel(static_cast<int32_t>(_selectList.size())); });
    // Widgets that are not wired are skipped. The token is stored with its button because removal
    // at disable needs both.
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        if (button.Get()) _buttons.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    bind(LevelUpButton, [this] { LevelUpButtonClick(); });
    bind(SortBtn, [this] {
        if (HeroOrTroopSortPanel* panel = SortPanel.Get()) {
            panel->SetData(ModelView().SortMethodEnum, HeroOrTroopSortPanel::SortEnum::Hero);
            panel->GetNode()->SetActive(true);
        }
    });
    bind(ReturnCloseButton, [this] { ReturnCloseMethod(); });
    bind(LevelUpInfoBtn, [this] { LevelUpInfoBtnClick(); });
    bind(QuickSelectButton, [this] { QuickSelectButtonClick(); });
    _quickCardClick =
        QuickSelectHeroCardView::HeroCardClick.Subscribe([this](const std::string& id) { QuickHeroCardSelect(id); });
    // The popup's confirmation takes the same path as the page's button, food check and rarity
    // questions included.
    _quickConfirm = QuickSelectHeroPopupView::ConfirmLevel.Subscribe([this] { LevelUpButtonClick(); });
    SetLevelUpText(QuickSelectText, I18N::GetString("ui_quick_select"));
    if (HeroListPageFilter* filter = HeroFilter.Get())
        filter->Register([this](HeroFilterColorType color) { ModelView().SetSelectMethod(color); },
                         [this](HeroOrTroopSortMethod method) { ModelView().SetSortMethod(method); });
}

void LevelUpPageView::BeforeBaseOnDisable() {
    // Grid items requested after this point no longer send the tutorial notice.
    _listShown = true;
    _cardClick.Reset();
    _detailClick.Reset();
    _sortChange.Reset();
    _ownResource.Reset();
    _quickCardClick.Reset();
    _quickConfirm.Reset();
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    _selectList.clear();
    // Kills the running tweens, whose callbacks write to this page's widgets, before the model
    // data is dropped.
    ResetPreview();
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->UnRegister();
    ModelView().ClearData();
}

// Empties the target id before closing, so the model no longer points at a hero. ReturnCloseMethod
// avoids this step.
void LevelUpPageView::CloseMethod() {
    ModelView().SetId(std::string());
    AbstractUiViewBase::CloseMethod();
}

// Goes back to the target's detail page. It calls the base close directly, because this class's
// own CloseMethod would clear the id, and it takes the id as a copy since Id() returns a reference
// into the model.
void LevelUpPageView::ReturnCloseMethod() {
    const std::string target = ModelView().Id();
    AbstractUiViewBase::CloseMethod();
    if (_hasReturnList)
        ViewHelper::OpenHeroDetailPage(_returnList, target, {});
    else
        ViewHelper::OpenHeroDetailPage(std::nullopt, target, {});
}

// The price of a single pick, from the target's star, ascension and level. Callers multiply it by
// the number of picks, in 64 bits. Without a design or a record it is 0.
int32_t LevelUpPageView::FoodCost() const {
    const HeroMVOBase& target = Target();
    if (!target.GdsHero || !target.HeroData) return 0;
    return GdsHero::Hero().GetFoodCost(target.GdsHero->Star, target.HeroData->AscensionLevel, target.CurrentLevel);
}

// Redraws the page from the model and starts over with no picks, since a finished growth step may
// have consumed the heroes that were picked. It does nothing until the model has read a target.
void LevelUpPageView::Refresh() {
    LevelUpPageModelView& model = ModelView();
    if (!model.Init || !model.HeroMVO) return;
    const HeroMVOBase& target = Target();
    // At the break level the skill no longer rises by chance but by consuming copies or skill
    // cards, so the tip replaces the rate panel until the skill is at its maximum.
    const bool breakTip = model.IsInBreakLevel && !model.IsGetMaxSkillLevel;
    Utility::SetActive(BreakLevelTipsRoot, breakTip);
    SetLevelUpText(BreakLevelNextLevelText, "0");
    Utility::SetActive(BreakLevelArrowRoot, false);
    Utility::SetActive(BreakLevelNextLevelRoot, false);
    SetLevelUpText(LevelUpTips, I18N::GetString(!model.IsOnlyUpgradeSkill ? "select_heroes_for_level_up"
                                                : breakTip                ? "select_same_hero_for_skill_level_up"
                                                                          : "select_heroes_for_skill_level_up"));
    Utility::SetActive(SkillRatePanel, !model.IsGetMaxSkillLevel && !model.IsInBreakLevel);
    if (engine::Node* node = UpgradeCard.Get())
        if (auto* card = node->GetComponent<HeroCardView>()) card->SetData(model.Id(), HeroCardType::NoType);
    SetLevelUpText(HeroLevel, std::to_string(target.CurrentLevel));
    SetLevelUpText(Xp, model.IsGetMaxLevel ? I18N::GetString("ui_level_max")
                                           : base::Format("({0}/{1})", target.CurrentExp, target.MaxExp));
    SetLevelUpText(Attack, Whitened(target.BaseAttack()));
    SetLevelUpText(Defence, Whitened(target.BaseDefence()));
    SetLevelUpText(Health, Whitened(target.BaseHealth()));
    SetLevelUpText(SkillLevel, std::to_string(target.SkillLevel));
    SetLevelUpText(SkillNameText, I18N::GetString(target.SkillName));

    // Iterates over a copy, so a handler that changes _selectList cannot invalidate the loop.
    for (const std::string& id : std::vector<std::string>(_selectList)) CancelSelectHeroCardEvent.Invoke(id);
    _selectList.clear();
    // Must come before RefillGrid and GetCanAutoEatHeroes, which both read the candidate list
    // built here.
    RefreshExpCard();
    RefillGrid();

    RefreshFakeLevelUpDataText();
    // Stays disabled until RefreshFoodCostAndSkillLevelUpChance sees at least one pick.
    Utility::SetInteractable(LevelUpButton, false);
    if (SmallSkillRect* skill = SkillRect.Get(); skill && target.GdsSkill)
        skill->SetData(*target.GdsSkill, target.HeroNature, target.SkillLevel);
    // A full bar stands for the level cap and also guards the division when MaxExp is 0. Otherwise
    // 30 of 120 gives 0.25.
    const float bar = model.IsGetMaxLevel || target.MaxExp == 0
                          ? 1.0f
                          : static_cast<float>(target.CurrentExp) / static_cast<float>(target.MaxExp);
    Utility::SetSlider(MainExpBar, bar);
    Utility::SetSlider(PreviewExpBar, bar);
    ResetPreview();
    // CannotAutoEatHeros in the next step tests the list filled here, so the order of the two
    // matters.
    GetCanAutoEatHeroes();
    if (engine::Button* quick = QuickSelectButton.Get()) quick->GetNode()->SetActive(!CannotAutoEatHeros());
    // The label's text doubles as the state of the button: QuickSelectButtonClick compares it to
    // choose between selecting and cancelling. As the picks are gone, it has to return to the
    // selecting text.
    if (engine::Text* label = QuickSelectText.Get(); label && label->text == I18N::GetString("ui_cancel_quick_select"))
        SetLevelUpText(QuickSelectText, I18N::GetString("ui_quick_select"));
    if (HeroListPageFilter* filter = HeroFilter.Get()) filter->Refresh(model.FilterColorType(), model.SortMethodEnum);
}

void LevelUpPageView::RefillGrid() {
    if (engine::LoopGridView* grid = HeroLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return LoopGridGetItem(view, index); },
            static_cast<int32_t>(_candidateList.size()));
}

// Supplies the grid with one card per candidate, or nullptr for an index outside the list. The
// card gets its own snapshot of the picks, so later changes to _selectList reach it through the
// select and cancel events, not through this list.
engine::Node* LevelUpPageView::LoopGridGetItem(engine::LoopGridView& grid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _candidateList.size()) return nullptr;
    if (!_listShown) {
        _listShown = true;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::LevelUpOpen);
    }
    engine::Node* item = grid.NewListViewItem(HeroItemTemplate);
    if (HeroCardView* card = item ? item->GetComponentInChildren<HeroCardView>(true) : nullptr)
        card->SetData(_candidateList[static_cast<size_t>(index)], HeroCardType::InLevelUpPage,
                      std::make_shared<const std::vector<std::string>>(_selectList));
    return item;
}

// Maps a cell to the flat item index, counting row by row from 0: with 4 columns, row 2 and column
// 1 give 2 * 4 + 1 = 9. Negative cells and columns beyond the grid give nullptr.
engine::Node* LevelUpPageView::GetNodeByRowAndCol(int32_t row, int32_t col, const std::string&) {
    engine::LoopGridView* grid = HeroLoopGrid.Get();
    if (!grid || row < 0 || col < 0 || col >= grid->ColumnCount()) return nullptr;
    return grid->ShownItemByIndex(row * std::max(grid->ColumnCount(), 1) + col);
}

// Builds the list of heroes that may be consumed: it leaves out the target, heroes without a
// design and those outside the colour filter, applies the growth stage's rule and then sorts. The
// grid and the automatic picks both work from this result.
void LevelUpPageView::RefreshExpCard() {
    LevelUpPageModelView& model = ModelView();
    _candidateList.clear();
    if (!model.HeroDictionary) return;
    const auto& books = model.SkillBooks;
    auto listed = [&](const std::string& baseId) { return std::ranges::find(books, baseId) != books.end(); };
    for (const auto& [id, hero] : *model.HeroDictionary) {
        if (!hero || id == model.Id()) continue;
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        if (!design || !HeroCompareUtils::IsHeroInColor(model.FilterColorType(), *design)) continue;
        // HeroType "2" marks a skill card; such a card is offered only if the target star's
        // settings list it.
        const bool card = design->HeroType == "2";
        bool offered;
        // At the level cap and the break level, nothing but listed cards and copies of the target
        // can still help. With the skill at its maximum, cards are pointless and ordinary heroes
        // remain. In the other stages ordinary heroes and listed cards are both offered.
        if (model.IsOnlyUpgradeSkill && model.IsInBreakLevel)
            offered = (card && listed(hero->BaseId)) || hero->BaseId == model.BaseId;
        else if (model.IsGetMaxSkillLevel)
            offered = !card;
        else
            offered = !card || listed(hero->BaseId);
        if (offered) _candidateList.push_back(id);
    }
    model.SortMethodEnum = _lastSort;
    // The comparison data, including the team pointer set next, has to be in place before the sort
    // runs.
    HeroCompareUtils::CommonHeroSortSetData();
    if (model.UserData && model.UserData->Teams) HeroCompareUtils::HeroSortTeam = &*model.UserData->Teams;
    HeroCompareUtils::CommonHeroSort(_candidateList, model.SortMethodEnum, true);
}

// Counts the picks that are copies of the target or skill cards. At the break level one such pick
// stands for one skill level, which is how the preview and the pick limit use the number.
int32_t LevelUpPageView::SelectedSameCardOrSkillBooks() const {
    const LevelUpPageModelView& model = Model();
    int32_t count = 0;
    for (const std::string& id : _selectList)
        if (const GdsHero* design = DesignOf(model.HeroDictionary, id);
            design && (design->Id == model.BaseId || design->HeroType == "2"))
            ++count;
    return count;
}

// Gives the chance, in percent, that the current picks raise the skill. The result is capped at
// 100 except in the first case, where one pick is worth a full 100, so three picks give 300.
int32_t LevelUpPageView::HeroSkillLevelUpRate() const {
    const LevelUpPageModelView& model = Model();
    if (model.IsOnlyUpgradeSkill && model.IsInBreakLevel) return static_cast<int32_t>(_selectList.size()) * 100;
    const HeroMVOBase& target = Target();
    const Gds::Hero& section = GdsHero::Hero();
    int64_t sum = 0;
    for (const std::string& id : _selectList) {
        const GdsHero* design = DesignOf(model.HeroDictionary, id);
        if (!design) continue;
        if (design->Id == target.HeroId) {
            sum += model.SkillLevelUpRateSameHero;
        } else if (design->HeroType == "2") {
            // Rates are summed in hundredths of a percent, so 10000 is a certain level-up by one
            // card.
            sum += 10000;
        } else {
            // The rate tables are indexed by element match: 1 for the target's own element, 0 for
            // any other. An absent table becomes a null pointer, on which Lookup throws.
            const size_t map = design->Element == target.HeroNature ? 1 : 0;
            const auto& rates = section.SkillLevelUpRate;
            const Gds::StringIntMap* rate = rates && map < rates->size() && (*rates)[map] ? &*(*rates)[map] : nullptr;
            sum += Lookup(rate, std::to_string(design->Star), "SkillLevelUpRate");
        }
    }
    // The division comes after the sum, so small rates add up before the rest is cut: 250 and 130
    // make 380, which gives 3 percent.
    const int64_t percent = sum / 100;
    // A target with level and ascension both at their caps gets the percentage multiplied: with a
    // factor of 2, 30 percent becomes 60, and 70 becomes 100 through the cap.
    if (target.Ascend >= target.MaxAscend && target.CurrentLevel >= target.MaxLevel)
        return static_cast<int32_t>(std::min<int64_t>(int64_t{model.SkillLevelUpRateMax} * percent, 100));
    return static_cast<int32_t>(std::min<int64_t>(percent, 100));
}

void LevelUpPageView::ShowTip(const std::string& key) {
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false);
}

// Toggles one grid card. Removing a pick needs no further test; adding one passes the count limit
// and then the rules of the growth stage, where a refusal shows a tip and leaves the picks
// unchanged. An accepted change updates the preview and the cost.
void LevelUpPageView::SelectExpHeroCard(HeroCardView* card) {
    if (!card || card->CardType != HeroCardType::InLevelUpPage) return;
    LevelUpPageModelView& model = ModelView();
    if (!model.Init || !model.HeroMVO) return;
    const std::string id = card->Id();
    // A card left over from a hero gone meanwhile (decomposed from its detail page) is no pick.
    if (!model.UserData || !model.UserData->GetHeroDataByGuid(id)) {
        std::erase(_selectList, id);
        return;
    }
    if (auto at = std::ranges::find(_selectList, id); at != _selectList.end()) {
        _selectList.erase(at);
        card->SetSelect(false);
        SetLevelUpText(QuickSelectText, I18N::GetString("ui_quick_select"));
    } else {
        const Gds::Hero& section = GdsHero::Hero();
        // The limit is tested before the pick is added, so the list can reach the limit but not
        // pass it.
        if (static_cast<int64_t>(_selectList.size()) >= section.LevelupCostMaxHero)
            return ShowTip("ui_hero_select_full");
        const GdsHero* design = DesignOf(model.HeroDictionary, id);
        const bool copyOrCard = design && (design->Id == model.BaseId || design->HeroType == "2");
        if (model.IsInBreakLevel) {
            if (!model.IsGetMaxSkillLevel && copyOrCard) {
                // The picks made so far already count as levels. With skill 8 of 10 and one such
                // pick the sum is 9, so another is accepted; with two it is 10 and the next is
                // refused.
                if (Target().SkillLevel + SelectedSameCardOrSkillBooks() >= model.MaxSkillLevel)
                    return ShowTip("select_heroes_for_break_skill_level_up_too_much");
            } else if (_capped || (model.IsGetMaxLevel && model.IsGetMaxSkillLevel)) {
                return ShowTip("hero_level_maxed_info");
            }
        } else {
            // When the picks can no longer add levels, a chance of 100 leaves nothing more to gain
            // from another hero.
            if ((model.IsOnlyUpgradeSkill || _capped) && HeroSkillLevelUpRate() == 100)
                return ShowTip("select_heroes_for_skill_level_up_full_tips");
            // Level and skill are both exhausted, either already or through the previewed
            // experience, so the pick would have no effect.
            if ((_capped || model.IsGetMaxLevel) && model.IsGetMaxSkillLevel) return ShowTip("hero_level_maxed_info");
        }
        _selectList.push_back(id);
        card->SetSelect(true);
    }
    // Created with the first pick and then advanced by the animation; RefreshExpRelatedInfo
    // dereferences it without a check.
    if (!_previewModel) {
        _previewModel = std::make_shared<HeroMVOBase>();
        _previewModel->UpdateFrom(model.Id(), false);
    }
    // A target at its level cap gains no experience, so the bar animation is left out.
    if (Target().CurrentLevel != Target().MaxLevel) RefreshExpRelatedInfo();
    RefreshFoodCostAndSkillLevelUpChance(static_cast<int32_t>(_selectList.size()));
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::HeroSelected);
}

// Computes the outcome of the picks at once, while StepExpAnimation moves the visible bar towards
// it. It sets _totalAddExp as the animation's goal and _capped for the pick rules; an empty list
// resets both and restores the target's own values.
void LevelUpPageView::AddHeroExp(const std::vector<std::shared_ptr<HeroMVOBase>>& selectList) {
    const HeroMVOBase& target = Target();
    if (selectList.empty()) {
        _capped = false;
        _totalAddExp = 0;
        SetLevelUpText(Xp, base::Format("({0}/{1})", target.CurrentExp, target.MaxExp));
        SetLevelUpText(Attack, Whitened(target.BaseAttack()));
        SetLevelUpText(Defence, Whitened(target.BaseDefence()));
        SetLevelUpText(Health, Whitened(target.BaseHealth()));
        RefreshFakeLevelUpDataText();
        return;
    }
    // Experience beyond the level cap is cut off: if the target can take 500 and the picks are
    // worth 620, the total is 500.
    _totalAddExp = std::min(HeroUtil::GetMaxCanGainExp(target), HeroUtil::CalculateTotalExp(target, selectList));
    if (!_finalModel) _finalModel = std::make_shared<HeroMVOBase>();
    _finalModel->UpdateFrom(ModelView().Id(), false);
    _finalModel->RefreshWithExp(_totalAddExp);
    // Tells the pick rules that the current picks already bring the target to its maximum level,
    // before anything is consumed.
    _capped = _finalModel->CurrentLevel >= _finalModel->MaxLevel;
    if (_totalAddExp < 1)
        SetLevelUpText(XpChangeNumber, "");
    else
        SetLevelUpText(XpChangeNumber, Plus(_totalAddExp));
    // Attack, defence and health are shown as raised once the final level is higher; experience
    // within the same level leaves them as they are.
    if (_finalModel->CurrentLevel > target.CurrentLevel) {
        SetLevelUpText(Attack, std::to_string(_finalModel->BaseAttack()));
        SetLevelUpText(Defence, std::to_string(_finalModel->BaseDefence()));
        SetLevelUpText(Health, std::to_string(_finalModel->BaseHealth()));
        SetLevelUpText(AttackChange, Plus(_finalModel->BaseAttack() - target.BaseAttack()));
        SetLevelUpText(DefenceChange, Plus(_finalModel->BaseDefence() - target.BaseDefence()));
        SetLevelUpText(HealthChange, Plus(_finalModel->BaseHealth() - target.BaseHealth()));
    } else {
        SetLevelUpText(Attack, Whitened(target.BaseAttack()));
        SetLevelUpText(Defence, Whitened(target.BaseDefence()));
        SetLevelUpText(Health, Whitened(target.BaseHealth()));
        SetLevelUpText(AttackChange, "");
        SetLevelUpText(DefenceChange, "");
        SetLevelUpText(HealthChange, "");
        SetLevelUpText(LevelChangeNumber, "");
    }
}

// Recomputes the outcome and restarts the bar animation towards it. The caller must have created
// _previewModel beforehand.
void LevelUpPageView::RefreshExpRelatedInfo() {
    std::vector<std::shared_ptr<HeroMVOBase>> picks;
    for (const std::string& id : _selectList) {
        auto pick = std::make_shared<HeroMVOBase>();
        pick->UpdateFrom(id, false);
        picks.push_back(std::move(pick));
    }
    AddHeroExp(picks);
    // The old tween is stopped so that two of them do not drive the same bar. _currentAddExp is
    // kept, and the new tween carries on from where the bar stands.
    if (_expTween) _expTween->Kill();
    if (_pulse) _pulse->Kill();
    _expTween.reset();
    _pulse.reset();
    // A pulse that was cut short may leave the level text enlarged, so its scale is put back.
    if (engine::Text* level = HeroLevel.Get()) level->GetNode()->Rect().localScale = {1, 1, 1};
    _lastLevel = _previewModel->CurrentLevel;
    const HeroMVOBase& target = Target();
    // Starting from the target's own values the motion eases in and out; when it takes over from
    // an earlier preview it eases out only, which avoids a slow restart.
    const bool untouched =
        _previewModel->CurrentLevel == target.CurrentLevel && _previewModel->CurrentExp == target.CurrentExp;
    // The tweened number is the total experience added so far, not the amount per frame. Both
    // lambdas use this page, which is why ResetPreview has to kill the tween when the page is
    // disabled.
    auto tween =
        engine::Tweens::To<float>([this] { return static_cast<float>(_currentAddExp); },
                                  [this](const float& value) { StepExpAnimation(static_cast<int32_t>(value)); },
                                  static_cast<float>(_totalAddExp), ExpAnimationTime);
    tween->SetEase(untouched ? engine::Ease::InOutQuad : engine::Ease::OutQuad);
    tween->OnComplete([this] { _expTween.reset(); });
    _expTween = tween;
}

// Moves the preview model by the difference to the last step, since RefreshWithExp adds to what
// the model already holds. Going from 120 to 150 feeds it 30; after a pick is removed the total
// falls and the difference is negative.
void LevelUpPageView::StepExpAnimation(int32_t value) {
    const int32_t step = value - _currentAddExp;
    _currentAddExp = value;
    if (!_previewModel) return;
    // Values are cut to whole numbers, so neighbouring frames can give the same total; those steps
    // leave the model alone.
    if (step != 0) _previewModel->RefreshWithExp(step);
    const HeroMVOBase& preview = *_previewModel;
    const HeroMVOBase& target = Target();
    const bool reached = preview.CurrentLevel == preview.MaxLevel;
    SetLevelUpText(
        Xp, reached ? I18N::GetString("ui_max_level") : base::Format("({0}/{1})", preview.CurrentExp, preview.MaxExp));
    Utility::SetSlider(PreviewExpBar, reached || preview.MaxExp == 0 ? 1.0f
                                                                     : static_cast<float>(preview.CurrentExp) /
                                                                           static_cast<float>(preview.MaxExp));
    // While the preview stays on the target's level, the main bar keeps the real experience and
    // the preview bar shows the gain. Past that level the main bar is emptied, because the
    // experience shown then belongs to a later level.
    if (preview.CurrentLevel <= target.CurrentLevel) {
        Utility::SetSlider(MainExpBar, target.MaxExp == 0
                                           ? 1.0f
                                           : static_cast<float>(target.CurrentExp) / static_cast<float>(target.MaxExp));
        SetLevelUpText(LevelChangeNumber, "");
        SetLevelUpText(HeroLevel, std::to_string(target.CurrentLevel));
    } else {
        Utility::SetSlider(MainExpBar, 0.0f);
        SetLevelUpText(LevelChangeNumber, Plus(preview.CurrentLevel - target.CurrentLevel));
        SetLevelUpText(HeroLevel, base::Format("<color=#B2F457>{0}</color>", preview.CurrentLevel));
        engine::Text* level = HeroLevel.Get();
        // Compares with the level of the previous step, so the text pulses when a level is gained
        // and stays still while the total falls.
        if (preview.CurrentLevel > _lastLevel && level)
            PlayLevelPulse(*level, _pulse, LevelPulseScale, LevelPulseUpTime, LevelPulseDownTime);
    }
    _lastLevel = preview.CurrentLevel;
}

// Stops the animation and forgets the preview. The tweens go first because their steps use the
// preview model, and _currentAddExp returns to 0 together with that model, since the two must
// describe the same amount.
void LevelUpPageView::ResetPreview() {
    if (_expTween) _expTween->Kill();
    if (_pulse) _pulse->Kill();
    _expTween.reset();
    _pulse.reset();
    if (engine::Text* level = HeroLevel.Get()) level->GetNode()->Rect().localScale = {1, 1, 1};
    _totalAddExp = 0;
    _currentAddExp = 0;
    _previewModel.reset();
    _finalModel.reset();
}

// Sets the texts that depend on picks to their state for an empty selection: no gains, a chance of
// 0%, a food cost of 0 and a count of 0.
void LevelUpPageView::RefreshFakeLevelUpDataText() {
    for (auto* text : {&XpChangeNumber, &AttackChange, &DefenceChange, &HealthChange, &LevelChangeNumber})
        SetLevelUpText(*text, "");
    SetLevelUpText(SkillLevelUpChance, ModelView().IsGetMaxSkillLevel ? I18N::GetString("error_herolvl_ready") : "0%");
    RefreshBreakLevelShow();
    RefreshFoodLabel(0);
    SetLevelUpText(SelectNumber, base::Format("({0}/{1})", 0, GdsHero::Hero().LevelupCostMaxHero));
}

// Shows the skill level that the picks will reach at the break level: skill 5 with two copies or
// cards shows 7. With no such pick the arrow and the number are hidden.
void LevelUpPageView::RefreshBreakLevelShow() {
    const LevelUpPageModelView& model = ModelView();
    const int32_t n = model.IsInBreakLevel && !model.IsGetMaxSkillLevel ? SelectedSameCardOrSkillBooks() : 0;
    Utility::SetActive(BreakLevelArrowRoot, n > 0);
    Utility::SetActive(BreakLevelNextLevelRoot, n > 0);
    if (n > 0) SetLevelUpText(BreakLevelNextLevelText, std::to_string(Target().SkillLevel + n));
}

void LevelUpPageView::RefreshFoodLabel(int32_t count) {
    NameValueLabel* label = FoodCostPropLabel.Get();
    const LevelUpPageModelView& model = ModelView();
    if (!label || !model.HeroMVO) return;
    const int64_t held = model.UserData ? model.UserData->Food : 0;
    // Widened to 64 bits before the multiplication. At 300 per pick, four picks cost 1200; with
    // 900 held the cost is drawn in the colour for a shortage, followed by "/900".
    const int64_t cost = int64_t{FoodCost()} * count;
    label->SetContent("/" + std::to_string(held), base::Format(held < cost ? FoodShort : FoodEnough, cost));
}

// Updates what depends on the number of picks: the button, the chance, the break-level preview,
// the counter and the food. The callers change _selectList first, because the chance and the break
// preview read that list rather than the count passed in.
void LevelUpPageView::RefreshFoodCostAndSkillLevelUpChance(int32_t count) {
    Utility::SetInteractable(LevelUpButton, count > 0);
    SetLevelUpText(SkillLevelUpChance, ModelView().IsGetMaxSkillLevel ? I18N::GetString("error_herolvl_ready")
                                                                      : std::to_string(HeroSkillLevelUpRate()) + "%");
    RefreshBreakLevelShow();
    SetLevelUpText(SelectNumber, base::Format("({0}/{1})", count, GdsHero::Hero().LevelupCostMaxHero));
    RefreshFoodLabel(count);
}

// Collects the candidates that quick select may consume without the player choosing them one by
// one, then orders them by preference. It reads the filtered candidate list, so heroes hidden by
// the colour filter are not taken.
void LevelUpPageView::GetCanAutoEatHeroes() {
    const LevelUpPageModelView& model = ModelView();
    _autoEatList.clear();
    if (!model.HeroMVO || !model.UserData) return;
    const HeroMVOBase& target = Target();
    // One scratch model is refilled for each candidate, so the entry stores copies of the values
    // it needs.
    HeroMVOBase scratch;
    for (const std::string& id : _candidateList) {
        scratch.UpdateFrom(id, false);
        if (!scratch.GdsHero || !scratch.HeroData) continue;
        const auto type = static_cast<int32_t>(BaseIdNumber(scratch.GdsHero->HeroType));
        const bool sameElement = scratch.HeroNature == target.HeroNature;
        const HeroData& hero = *scratch.HeroData;
        // Type 1 heroes are taken if they share the target's element, and not while the skill
        // alone can grow.
        const bool expHero = type == 1 && sameElement && !model.IsOnlyUpgradeSkill;
        // Type 0 heroes qualify when they are barely developed: at most 2 stars, ascension 1 and
        // level 1. Copies of the target are left for the player to decide on.
        const bool lowHero = type == 0 && scratch.Star <= 2 && hero.AscensionLevel <= 1 && hero.Level <= 1 &&
                             hero.BaseId != model.BaseId;
        // Locked heroes and members of a team are never picked automatically.
        if (!(expHero || lowHero) || hero.IsLock || HeroHelper::IsHeroInTeam(*model.UserData, id)) continue;
        _autoEatList.push_back({id, sameElement ? 1 : 0, type, scratch.Star, hero.BaseId});
    }
    // Same element comes first, then type 1 before type 0, then fewer stars, then the lower base
    // id. Base ids compare as numbers, so 9 precedes 10. The stable sort keeps the candidate order
    // among equals.
    std::ranges::stable_sort(_autoEatList, [](const AutoEatHero& a, const AutoEatHero& b) {
        if (a.SameElement != b.SameElement) return a.SameElement > b.SameElement;
        if (a.HeroType != b.HeroType) return a.HeroType > b.HeroType;
        if (a.Star != b.Star) return a.Star < b.Star;
        return BaseIdNumber(a.BaseId) < BaseIdNumber(b.BaseId);
    });
}

// Says whether automatic picking is pointless at this moment. Below the level cap, a non-empty
// list is enough to allow it. At the cap, real or previewed, it is allowed if ascension is
// complete and the skill can still rise, or if the target is in its skill-only stage.
bool LevelUpPageView::CannotAutoEatHeros() const {
    const LevelUpPageModelView& model = Model();
    if (_autoEatList.empty()) return true;
    if (model.IsOnlyUpgradeSkill) return false;
    const HeroMVOBase& target = Target();
    if (_capped || target.CurrentLevel >= target.MaxLevel)
        return target.Ascend < target.MaxAscend || model.IsGetMaxSkillLevel;
    return false;
}

// Brings the preview in line with _selectList after a quick pick. Below the level cap this
// restarts the animation; at the cap it just recomputes the numbers, as the bar has nowhere to go.
void LevelUpPageView::PreviewPicks() {
    if (!_previewModel) {
        _previewModel = std::make_shared<HeroMVOBase>();
        _previewModel->UpdateFrom(ModelView().Id(), false);
    }
    if (Target().CurrentLevel < Target().MaxLevel) {
        RefreshExpRelatedInfo();
        return;
    }
    std::vector<std::shared_ptr<HeroMVOBase>> picks;
    for (const std::string& id : _selectList) {
        auto pick = std::make_shared<HeroMVOBase>();
        pick->UpdateFrom(id, false);
        picks.push_back(std::move(pick));
    }
    AddHeroExp(picks);
}

void LevelUpPageView::QuickSelectButtonClick() {
    LevelUpPageModelView& model = ModelView();
    if (!model.Init || !model.HeroMVO) return;
    // A hero gone since the page listed it (decomposed from its own page, opened from this grid) is no pick.
    const auto recorded = [&model](const std::string& id) {
        return model.UserData && model.UserData->GetHeroDataByGuid(id) != nullptr;
    };
    // Dropped before counting, so heroes that are gone take no place under the limit.
    std::erase_if(_selectList, [&](const std::string& id) { return !recorded(id); });
    engine::Text* label = QuickSelectText.Get();
    if (!label || label->text == I18N::GetString("ui_quick_select")) {
        int64_t count = static_cast<int64_t>(_selectList.size());
        // Picks made by hand count too: with a limit of 10 and 4 heroes already chosen, at most 6
        // are added.
        const int64_t limit = GdsHero::Hero().LevelupCostMaxHero;
        // Works on a copy, so the loop stays valid if a handler rebuilds the list.
        for (const AutoEatHero& entry : std::vector<AutoEatHero>(_autoEatList)) {
            // Each added hero moves the preview, so availability is asked again before every entry.
            if (CannotAutoEatHeros()) break;
            if (std::ranges::find(_selectList, entry.Id) != _selectList.end()) continue;
            if (count >= limit) break;
            if (!recorded(entry.Id)) continue;
            SelectHeroCardEvent.Invoke(entry.Id);
            _selectList.push_back(entry.Id);
            // Updates _capped, which the availability test at the top of the loop reads; without
            // this step the loop would go on past the level cap.
            PreviewPicks();
            RefreshFoodCostAndSkillLevelUpChance(static_cast<int32_t>(count + 1));
            ++count;
        }
        // Reached with nothing to offer, neither automatic nor earlier picks, so the popup is not
        // opened and the label keeps its selecting text.
        if (_selectList.empty()) return ShowTip("ui_item_no_target");
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(QuickSelectHeroPopupView::Name, std::vector<std::string>(_selectList));
        SetLevelUpText(QuickSelectText, I18N::GetString("ui_cancel_quick_select"));
        return;
    }
    // The label showed the cancelling text: all picks are released, those made by hand included.
    for (const std::string& id : std::vector<std::string>(_selectList)) CancelSelectHeroCardEvent.Invoke(id);
    _selectList.clear();
    // With no picks the preview returns to the target's own values.
    if (!_previewModel) {
        _previewModel = std::make_shared<HeroMVOBase>();
        _previewModel->UpdateFrom(model.Id(), false);
    }
    // With an empty list the goal is 0, so the bar runs back from the experience shown to the
    // target's own.
    RefreshExpRelatedInfo();
    RefreshFoodCostAndSkillLevelUpChance(0);
    SetLevelUpText(QuickSelectText, I18N::GetString("ui_quick_select"));
}

// Toggles one hero from the quick-select popup. The event lets the cards show the change, and the
// preview and cost follow the new list.
void LevelUpPageView::QuickHeroCardSelect(const std::string& heroId) {
    LevelUpPageModelView& model = ModelView();
    if (!model.Init || !model.HeroMVO) return;
    if (auto at = std::ranges::find(_selectList, heroId); at != _selectList.end()) {
        _selectList.erase(at);
        CancelSelectHeroCardEvent.Invoke(heroId);
    } else {
        SelectHeroCardEvent.Invoke(heroId);
        _selectList.push_back(heroId);
    }
    PreviewPicks();
    RefreshFoodCostAndSkillLevelUpChance(static_cast<int32_t>(_selectList.size()));
}

// Checks the food before anything else. If it falls short, the player is offered the missing
// amount, for example 300 when 1200 are needed and 900 held; otherwise the confirmation starts at
// once.
void LevelUpPageView::LevelUpButtonClick() {
    LevelUpPageModelView& model = ModelView();
    if (!model.HeroMVO || !model.UserData) return;
    const int64_t cost = int64_t{FoodCost()} * static_cast<int64_t>(_selectList.size());
    const int64_t held = model.UserData->Food;
    if (held < cost) {
        PlaySound("ErrorButtonClick");
        // The hand-over after a purchase asks the same questions as the button does.
        ViewHelper::ShowNotEnoughResourcesView(
            PlayerResourceEnum::Food, cost - held,
            [ref = engine::Ref<LevelUpPageView>(this)](const std::any&) {
                if (LevelUpPageView* page = ref.Get()) page->ConfirmUpgrade();
            },
            {}, GdsEnumTaskType::HeroLevelUp);
        return;
    }
    PlaySound("CostButtonClick");
    ConfirmUpgrade();
}

// Asks at most one question, for the most important kind of rare pick. A skill card of 3 stars or
// more ends the search at once, whatever was found before it; next comes a rare hero, and last a
// hero of type "1". Without any of these the upgrade starts directly.
void LevelUpPageView::ConfirmUpgrade() {
    const LevelUpPageModelView& model = ModelView();
    bool rareHero = false, rareTrainer = false;
    for (const std::string& id : _selectList) {
        const GdsHero* design = DesignOf(model.HeroDictionary, id);
        if (!design || design->Star < RareStar) continue;
        if (design->HeroType == "2") return AskThenUpgrade("tip_eat_skill_book");
        if (design->HeroType == "1")
            rareTrainer = true;
        else
            rareHero = true;
    }
    if (rareHero) return AskThenUpgrade("tip_eat_rare_hero");
    if (rareTrainer) return AskThenUpgrade("tip_eat_rare_trainer");
    DoUpgrade();
}

// Runs the upgrade if the player confirms; cancelling has no handler, so the picks stay as they
// are.
void LevelUpPageView::AskThenUpgrade(const std::string& key) {
    ViewHelper::ShowConfirmDialogT2(
        I18N::GetString("error_popup_title"), I18N::GetString(key),
        [ref = engine::Ref<LevelUpPageView>(this)] {
            if (LevelUpPageView* page = ref.Get()) page->DoUpgrade();
        },
        nullptr, false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
}

// Hands over a copy of the picks, so that a Refresh that clears _selectList cannot change what was
// submitted. _capped goes along to say that the picks reach the maximum level.
void LevelUpPageView::DoUpgrade() {
    ViewHelper::ShowHeroLevelUpViewAsync(ViewType::HeroLevelUp, ModelView().Id(), std::vector<std::string>(_selectList),
                                         nullptr, std::nullopt, nullptr, _capped);
}

void LevelUpPageView::LevelUpInfoBtnClick() {
    const LevelUpPageModelView& model = ModelView();
    if (!model.HeroMVO) return;
    // The number of skill levels to preview: 0 at the maximum, and 1 where the level-up depends on
    // chance. At the break level it is the number of copies and cards picked, but at least 1, so
    // the popup has a next level to show even without picks.
    const int32_t levels = model.IsGetMaxSkillLevel ? 0
                           : model.IsInBreakLevel   ? std::max(SelectedSameCardOrSkillBooks(), 1)
                                                    : 1;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(
            HeroSkillLevelUpInfoPopView::Name,
            HeroSkillLevelUpInfoParam{model.HeroMVO, levels, model.IsGetMaxSkillLevel, model.IsInBreakLevel});
}

void LevelUpPageView::ChangeSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel) {
    // The event is shared by all sort panels, so those of other panels are ignored, as is choosing
    // the current order again.
    if (panel != SortPanel.Get() || method == _lastSort) return;
    // Set before the rebuild, because RefreshExpCard takes the order from this field.
    _lastSort = method;
    ModelView().SetSortMethod(method);
    RefreshExpCard();
    RefillGrid();
}

// Makes the screen type and its widget fields known to the engine by name. A field added to the
// class needs its line here, and the text names must match those used by the screen's layout.
void LevelUpPageView::Register() {
    using engine::AddField;
    using V = LevelUpPageView;
    auto& type = RegisterScreenType<V>(Name);
    // Registers the interface separately, so the view can also be found as a guide table, whose
    // cells GetNodeByRowAndCol resolves.
    engine::AddInterface<IGuideHandlerTableView>(type, "IGuideHandlerTableView");
    AddField(type, "HeroLevel", &V::HeroLevel);
    AddField(type, "LevelChangeNumber", &V::LevelChangeNumber);
    AddField(type, "Xp", &V::Xp);
    AddField(type, "XpChangeNumber", &V::XpChangeNumber);
    AddField(type, "Attack", &V::Attack);
    AddField(type, "Defence", &V::Defence);
    AddField(type, "Health", &V::Health);
    AddField(type, "AttackChange", &V::AttackChange);
    AddField(type, "DefenceChange", &V::DefenceChange);
    AddField(type, "HealthChange", &V::HealthChange);
    AddField(type, "SkillLevel", &V::SkillLevel);
    AddField(type, "SkillLevelUpChance", &V::SkillLevelUpChance);
    AddField(type, "SelectNumber", &V::SelectNumber);
    AddField(type, "FoodCostPropLabel", &V::FoodCostPropLabel);
    AddField(type, "UpgradeCard", &V::UpgradeCard);
    AddField(type, "ExpHeroCardContent", &V::ExpHeroCardContent);
    AddField(type, "LevelUpButton", &V::LevelUpButton);
    AddField(type, "SkillRect", &V::SkillRect);
    AddField(type, "MainExpBar", &V::MainExpBar);
    AddField(type, "PreviewExpBar", &V::PreviewExpBar);
    AddField(type, "SortPanel", &V::SortPanel);
    AddField(type, "SortBtn", &V::SortBtn);
    AddField(type, "SkillNameText", &V::SkillNameText);
    AddField(type, "SkillRatePanel", &V::SkillRatePanel);
    AddField(type, "QuickSelectButton", &V::QuickSelectButton);
    AddField(type, "QuickSelectText", &V::QuickSelectText);
    AddField(type, "HeroLoopGrid", &V::HeroLoopGrid);
    AddField(type, "ReturnCloseButton", &V::ReturnCloseButton);
    AddField(type, "LevelUpTips", &V::LevelUpTips);
    AddField(type, "BreakLevelArrowRoot", &V::BreakLevelArrowRoot);
    AddField(type, "BreakLevelNextLevelRoot", &V::BreakLevelNextLevelRoot);
    AddField(type, "BreakLevelTipsRoot", &V::BreakLevelTipsRoot);
    AddField(type, "BreakLevelNextLevelText", &V::BreakLevelNextLevelText);
    AddField(type, "LevelUpInfoBtn", &V::LevelUpInfoBtn);
    AddField(type, "HeroFilter", &V::HeroFilter);
}
