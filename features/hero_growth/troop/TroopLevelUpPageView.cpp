/*
 * Lets the player pick troops to consume and animates their effect before the result screen opens.
 * Refresh draws the stored state and clears the picks; card clicks then reach SelectExpTroopCard,
 * which edits the pick list and has RefreshExpPreview total the experience. Two models carry the
 * preview: _finalModel takes the outcome at once and feeds the attribute rows, while the tween
 * moves _previewModel there in steps through StepExpAnimation. _currentAddExp records the
 * experience already given to _previewModel, so ResetPreview resets both together. Subscriptions
 * and tweens capture the page and are ended in BeforeBaseOnDisable.
 */
#include "features/hero_growth/troop/TroopLevelUpPageView.h"
#include "features/hero_growth/growth/LevelPulse.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/NumberParse.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"
#include "features/hero_growth/troop/TroopLevelUpResultView.h"
#include "features/hero_growth/troop/TroopUtil.h"
#include "features/heroes/cards/TroopCardView.h"
#include "features/sound/SoundManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/settings/ExtraAttrItem.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/CommandChangeInfo.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/HeroGrowthParams.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/NameValueLabel.h"

using PlinthUtils::Utility;

namespace {

constexpr const char* FoodShort = "<color=#FF440D>{0}</color>";
constexpr const char* FoodEnough = "<color=#0EFF1A>{0}</color>";
constexpr const char* LevelReached = "<color=#B2F457>{0}</color>";
// The order key of a troop that stands in no team.
constexpr int64_t NoTeamCode = 1000;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) { Utility::SetTextContent(text, value); }
std::string Plus(int64_t value) { return base::Format("(+{0})", value); }
std::string Fraction(int64_t a, int64_t b) { return base::Format("({0}/{1})", a, b); }

// Fill of an experience bar: 30 of 120 gives 0.25. A troop at its top level shows a full bar, and
// the test for a zero MaxExp keeps the division from running on it.
float Ratio(const TroopMVOBase& troop) {
    if (troop.CurrentLevel == troop.MaxLevel || troop.MaxExp == 0) return 1.0f;
    return static_cast<float>(troop.CurrentExp) / static_cast<float>(troop.MaxExp);
}

// Without settings the limit is 0, and since the pick check is "size >= limit", even the first
// pick is then refused.
int32_t PickLimit() {
    const Gds::Troop* settings = TroopUtil::Settings();
    return settings ? settings->LevelupCostMaxTroop : 0;
}

void PlaySound(const char* key) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->PlayBaseSound(key);
}

void ShowTip(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

}  // namespace

// The pointer form of any_cast yields null on another type instead of throwing. The match is
// exact: a string literal stored in the any is a const char* and would be ignored.
void TroopLevelUpPageView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void TroopLevelUpPageView::AfterBaseOnEnable() {
    _cardClick = TroopCardView::ClickEvent.Subscribe([this](TroopCardView* card) { SelectExpTroopCard(card); });
    // All rows start hidden because RefreshAttributes only ever shows rows; one whose attribute
    // the troop lacks would otherwise stay visible.
    for (const AttrChange& row : AttrChanges) Utility::SetActive(row.AttrNode, false);
    if (LevelUpButton.Get())
        _buttons.emplace_back(LevelUpButton,
                              Utility::AddButtonClickListener(LevelUpButton, [this] { LevelUpButtonClick(); }));
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::LevelUpOpen);
    _levelUp = ViewRespondListener::TroopLevelUpEvent.Subscribe(
        [this](const CommandChangeInfo& data) { ModelView().TroopLevelUpEvent(data); });
    // A change in the player's resources redraws the food label alone, for the current number of
    // picks, so the selection and the running preview are kept.
    _ownResource = NotEnoughResourcesForFoodOrIronView::RefreshOwnResourceEvent.Subscribe(
        [this] { RefreshFoodLabel(_selectList.size()); });
}

// Undoes AfterBaseOnEnable: the handlers capture this page, so none may stay registered. Clearing
// the picks also makes a late ShowResult call return without opening anything.
void TroopLevelUpPageView::BeforeBaseOnDisable() {
    _cardClick.Reset();
    _ownResource.Reset();
    _levelUp.Reset();
    for (auto& [button, token] : _buttons) Utility::RemoveButtonClickListener(button, token);
    _buttons.clear();
    _selectList.clear();
    ResetPreview();
}

// Price of consuming that many troops: the per-troop cost for the target's stars and level times
// the count, so 3 picks at 200 cost 600. The product is taken in 64 bits. Callers must check Ready
// first, since Target dereferences the model.
int64_t TroopLevelUpPageView::FoodCost(size_t count) const {
    const TroopMVOBase& target = Target();
    const Gds::Troop* settings = TroopUtil::Settings();
    if (!settings) return 0;
    return int64_t{settings->GetFoodCost(target.Stars, target.CurrentLevel)} * static_cast<int64_t>(count);
}

void TroopLevelUpPageView::Refresh() {
    if (!Ready()) return;
    TroopLevelUpPageModelView& model = ModelView();
    const TroopMVOBase& target = Target();
    if (engine::Node* node = UpgradeCard.Get())
        if (auto* card = node->GetComponentInChildren<TroopCardView>(true))
            card->SetData(model.Id(), TroopCardType::NoType, ElementEnum::None, nullptr, 0, {},
                          EditTeamPageModeEnum::Default);
    SetText(TroopLevel, std::to_string(target.CurrentLevel));
    SetText(Xp, target.CurrentLevel == target.MaxLevel ? I18N::GetString("ui_max_level")
                                                       : Fraction(target.CurrentExp, target.MaxExp));
    _finalModel = model.TroopMVO;
    // The picks are emptied before RefillGrid runs at the end, because each grid card is handed a
    // copy of this list and would otherwise still be drawn as selected.
    _selectList.clear();
    Utility::SetInteractable(LevelUpButton, false);
    Utility::SetSlider(MainExpBar, Ratio(target));
    Utility::SetSlider(PreviewExpBar, Ratio(target));

    ReadReachableLevel();
    SetText(CurrentCanReachLevelDesc, I18N::GetString("cfg_barrack_desc", {_barrackLevel, _reachLevel}));
    SetText(TroopNameText, target.TroopName);

    RefreshAttributes();
    RefreshCandidates();
    RefreshIdleTexts();
    ResetPreview();
    RefillGrid();
}

// Finds the highest level the barrack permits for the target's star count. Both results are zeroed
// first, so each early exit leaves a reachable level of 0. Having no barrack is a normal state and
// returns quietly; a barrack without a matching table entry is logged.
void TroopLevelUpPageView::ReadReachableLevel() {
    const TroopMVOBase& target = Target();
    _barrackLevel = 0;
    _reachLevel = 0;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || user->GetBuildingsByBuildingEnum(BuildingEnum::Barrack).empty()) return;
    _barrackLevel = user->GetBuildingLevelByType(BuildingEnum::Barrack);
    const GdsBuilding* barrack =
        OptionalRecord(GdsManager::IdBuildingDictionary, std::to_string(static_cast<int32_t>(BuildingEnum::Barrack)));
    const ExtraAttrItem* attr = barrack ? barrack->GetExtraAttr(ExtraAttrEnum::TroopMaxLvl) : nullptr;
    const ExtraAttrItem::DictionaryList* levels = attr ? attr->DataListDictionary() : nullptr;
    const int32_t* reach = nullptr;
    // The list is indexed by barrack level and each entry is keyed by the star count as text:
    // barrack level 4 and 3 stars read entry 4, key "3". The index is checked against both ends
    // first.
    if (levels && _barrackLevel >= 0 && static_cast<size_t>(_barrackLevel) < levels->size())
        reach = (*levels)[static_cast<size_t>(_barrackLevel)].get(std::to_string(target.Stars));
    if (reach) {
        _reachLevel = *reach;
        return;
    }
    // Nothing can be picked until the design data names the level.
    engine::Log::Error("The barrack has no troop level entry for level " + std::to_string(_barrackLevel) +
                       " and star " + std::to_string(target.Stars) + ".");
}

// Writes the bonus at the current level and what the preview would add to it. Without a
// _finalModel both levels are the same, so the gain is 0 and its text is hidden.
void TroopLevelUpPageView::RefreshAttributes() {
    const TroopMVOBase& target = Target();
    const GdsTroopAttributes* table =
        target.GdsTroop ? OptionalRecord(GdsManager::IdTroopAttributesDictionary, target.GdsTroop->Attributes)
                        : nullptr;
    if (!table) return;
    const bool final = _finalModel != nullptr;
    const int32_t afterLevel =
        final && _finalModel->CurrentLevel >= target.CurrentLevel ? _finalModel->CurrentLevel : target.CurrentLevel;
    for (const auto& item : table->Attr) {
        if (!item) continue;
        const auto index = static_cast<size_t>(item->GdsEnumTroopAttr);
        if (index >= AttrChanges.size()) continue;
        const AttrChange& row = AttrChanges[index];
        Utility::SetActive(row.AttrNode, true);
        const int32_t before = item->GetBonusByInt(target.CurrentLevel);
        // The second text shows the difference, not the new total: a bonus of 10 now and 14 at the
        // later level is written as "+10%" and "+4%".
        const int32_t gain = item->GetBonusByInt(afterLevel) - before;
        SetText(row.AttrBeforeNumber, "+" + std::to_string(before) + "%");
        SetText(row.AttrAfterNumber, "+" + std::to_string(gain) + "%");
        if (engine::Text* after = row.AttrAfterNumber.Get()) after->GetNode()->SetActive(final && gain > 0);
    }
}

// Rebuilds the list of consumable troops and sorts it by one combined key, lowest first. The grid
// reads this list by index, so it must be refilled afterwards.
void TroopLevelUpPageView::RefreshCandidates() {
    _candidates.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    _candidates = user->GetElementTroopsExceptThisId(ModelView().Id());
    const Dict<TeamData>* teams = user->Teams ? &*user->Teams : nullptr;
    const Dict<TeamData>* arena = user->ArenaTeams ? &*user->ArenaTeams : nullptr;
    const Dict<Dict<TeamData>>* special = user->SpecialTeams ? &*user->SpecialTeams : nullptr;
    std::vector<std::pair<int64_t, std::shared_ptr<TroopData>>> keyed;
    keyed.reserve(_candidates.size());
    for (const auto& troop : _candidates) {
        int64_t code = NoTeamCode;
        if (auto codes = UserData::GetTroopInTeams(troop->Id, nullptr, teams, arena, special); codes && !codes->empty())
            code = base::TryParseInt32(codes->front()).value_or(NoTeamCode);
        // Higher power lowers the key, and so does standing in a team. A troop of power 300 in
        // team 2 gets -298 and precedes a free one of power 1200 (1000 - 1200 = -200), but a free
        // one of power 1400 gets -400 and comes before both. A team code that is no number counts
        // as no team.
        keyed.emplace_back(code - troop->Power, troop);
    }
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) { return a.first < b.first; });
    // The pairs hold their own shared pointers, so overwriting the old order slot by slot loses no
    // troop.
    for (size_t i = 0; i < keyed.size(); ++i) _candidates[i] = std::move(keyed[i].second);
}

void TroopLevelUpPageView::RefillGrid() {
    if (engine::LoopGridView* grid = TroopLoopGrid.Get())
        Utility::LoopGridRefresh(
            *grid, [this](engine::LoopGridView& view, int index, int, int) { return LoopGridGetItem(view, index); },
            static_cast<int32_t>(_candidates.size()));
}

// Builds the card for one grid position, or returns null for an index outside the list. The card
// gets a snapshot of the picks as they stand now; later changes to a visible card are made by
// SetSelect in SelectExpTroopCard.
engine::Node* TroopLevelUpPageView::LoopGridGetItem(engine::LoopGridView& grid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _candidates.size()) return nullptr;
    engine::Node* item = grid.NewListViewItem(TroopItemTemplate);
    if (TroopCardView* card = item ? item->GetComponentInChildren<TroopCardView>(true) : nullptr)
        card->SetData(_candidates[static_cast<size_t>(index)]->Id, TroopCardType::TroopLevel, ElementEnum::None,
                      std::make_shared<std::vector<std::string>>(_selectList), 0, {}, EditTeamPageModeEnum::Default);
    return item;
}

void TroopLevelUpPageView::RefreshIdleTexts() {
    RefreshAttributes();
    SetText(XpChangeNumber, "");
    SetText(LevelChangeNumber, "");
    if (NameValueLabel* label = FoodCostPropLabel.Get()) {
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        label->SetContent("/" + std::to_string(user ? user->Food : 0), base::Format(FoodEnough, 0));
    }
    SetText(SelectNumber, Fraction(0, PickLimit()));
}

// Stops both tweens but leaves the experience counters alone, so a new tween can carry on from the
// amount shown. The scale is put back by hand because a pulse killed halfway would leave the level
// text enlarged.
void TroopLevelUpPageView::StopAnimations() {
    if (_expTween) _expTween->Kill();
    if (_pulse) _pulse->Kill();
    _expTween.reset();
    _pulse.reset();
    if (engine::Text* level = TroopLevel.Get()) level->GetNode()->Rect().localScale = {1, 1, 1};
}

// The tween is stopped first, since its setter writes _currentAddExp and _previewModel. Zeroing
// the counter while keeping the model, or the reverse, would make the next steps add the wrong
// amount.
void TroopLevelUpPageView::ResetPreview() {
    StopAnimations();
    _totalAddExp = 0;
    _currentAddExp = 0;
    _previewModel.reset();
    _finalModel.reset();
}

// Toggles a card in the pick list and restarts the preview. Clicks on cards of another type, and
// on troops that are locked, in a team or no longer held, are ignored without a tip.
void TroopLevelUpPageView::SelectExpTroopCard(TroopCardView* card) {
    if (!card || card->CardType() != TroopCardType::TroopLevel || !Ready()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string id = card->Id();
    const TroopData* troop = user ? user->GetTroopDataById(id) : nullptr;
    if (!troop || troop->IsLock || TroopHelper::IsTroopInTeam(*user, id)) return;
    TroopLevelUpPageModelView& model = ModelView();
    const TroopMVOBase& target = Target();
    if (auto at = std::ranges::find(_selectList, id); at != _selectList.end()) {
        _selectList.erase(at);
        card->SetSelect(false);
    } else {
        if (static_cast<int64_t>(_selectList.size()) >= PickLimit())
            return ShowTip("barrack_troop_lvl_max_number_info");
        // The check uses the experience of the picks made so far, so the last pick may pass the reachable level.
        TroopMVOBase fresh;
        // Judges the limit on a fresh copy with the full total, not on the animated model, which
        // may still be catching up after a quick click. With a reachable level of 10, picks that
        // lead to level 9 still allow another, even one that leads to 12; the next is then
        // refused.
        fresh.UpdateFrom(model.Id());
        fresh.RefreshWithExp(_totalAddExp);
        if (fresh.CurrentLevel >= _reachLevel || target.CurrentLevel == target.MaxLevel)
            return ShowTip("barrack_troop_max_level_info");
        card->SetSelect(true);
        _selectList.push_back(id);
    }
    // Made once and kept across picks, because the animation only adds differences to it. It must
    // exist before RefreshExpPreview, which reads it without a check.
    if (!_previewModel) {
        _previewModel = std::make_shared<TroopMVOBase>();
        _previewModel->UpdateFrom(model.Id());
    }
    model.Init = true;
    RefreshExpPreview();
    RefreshCostTexts(_selectList.size());
}

void TroopLevelUpPageView::RefreshExpPreview() {
    TroopLevelUpPageModelView& model = ModelView();
    const TroopMVOBase& target = Target();
    std::vector<std::shared_ptr<TroopMVOBase>> picks;
    for (const std::string& id : _selectList) {
        auto pick = std::make_shared<TroopMVOBase>();
        pick->UpdateFrom(id);
        picks.push_back(std::move(pick));
    }
    if (!picks.empty()) {
        // The total is capped at what the target can still gain: picks worth 620 for a target with
        // room for 500 count as 500.
        _totalAddExp = std::min(TroopUtil::GetMaxCanGainExp(target), TroopUtil::CalculateTotalExp(target, picks));
        // A model of its own: the target's display model must keep its values.
        if (!_finalModel || _finalModel == model.TroopMVO) _finalModel = std::make_shared<TroopMVOBase>();
        // Refilled from the stored troop each time because _totalAddExp covers all picks. Applied
        // on top of the previous preview, totals of 100 and then 250 would add up to 350.
        _finalModel->UpdateFrom(model.Id());
        _finalModel->RefreshWithExp(_totalAddExp);
        SetText(XpChangeNumber, _totalAddExp < 1 ? std::string() : Plus(_totalAddExp));
        // Only the clearing is done at once; a level gain is written by StepExpAnimation when the
        // animated level gets there.
        if (_finalModel->CurrentLevel <= target.CurrentLevel) SetText(LevelChangeNumber, "");
        RefreshAttributes();
    } else {
        SetText(Xp, Fraction(target.CurrentExp, target.MaxExp));
        // With nothing picked the rows return to the troop's own values, as the other texts do.
        _finalModel.reset();
        RefreshIdleTexts();
        _totalAddExp = 0;
    }
    // The new tween starts from _currentAddExp: if a second pick raises the total to 250 while the
    // first has reached 60, it runs from 60 to 250. After a pick is removed it runs downwards, to
    // 0 when none is left.
    StopAnimations();
    const bool untouched =
        _previewModel->CurrentLevel == target.CurrentLevel && _previewModel->CurrentExp == target.CurrentExp;
    _lastLevel = _previewModel->CurrentLevel;
    auto tween =
        engine::Tweens::To<float>([this] { return static_cast<float>(_currentAddExp); },
                                  [this](const float& value) { StepExpAnimation(static_cast<int32_t>(value)); },
                                  static_cast<float>(_totalAddExp), ExpAnimationTime);
    tween->SetEase(untouched ? engine::Ease::InOutQuad : engine::Ease::OutQuad);
    tween->OnComplete([this] { _expTween.reset(); });
    _expTween = tween;
}

// Turns the tween's running total into a difference for the preview model: totals of 12 and then
// 30 add 12 and then 18. Whole numbers are kept in _currentAddExp, so the fractions cut off in the
// setter do not build up. Steps are negative while the total shrinks.
void TroopLevelUpPageView::StepExpAnimation(int32_t value) {
    const int32_t step = value - _currentAddExp;
    _currentAddExp = value;
    if (!_previewModel || !Ready()) return;
    if (step != 0) _previewModel->RefreshWithExp(step);
    const TroopMVOBase& preview = *_previewModel;
    const TroopMVOBase& target = Target();
    SetText(Xp, preview.CurrentLevel == preview.MaxLevel ? I18N::GetString("ui_max_level")
                                                         : Fraction(preview.CurrentExp, preview.MaxExp));
    Utility::SetSlider(PreviewExpBar, Ratio(preview));
    if (preview.CurrentLevel <= target.CurrentLevel) {
        Utility::SetSlider(MainExpBar, Ratio(target));
        SetText(LevelChangeNumber, "");
        SetText(TroopLevel, std::to_string(target.CurrentLevel));
    } else {
        // Past the target's level, the main bar, which stands for the experience really held, is
        // emptied and the preview bar alone shows progress within the new level.
        Utility::SetSlider(MainExpBar, 0.0f);
        SetText(LevelChangeNumber, Plus(preview.CurrentLevel - target.CurrentLevel));
        SetText(TroopLevel, base::Format(LevelReached, preview.CurrentLevel));
        engine::Text* level = TroopLevel.Get();
        // Pulses only on a step that raises the level, not on every step above the target's level;
        // _lastLevel remembers the level of the step before.
        if (preview.CurrentLevel > _lastLevel && level)
            PlayLevelPulse(*level, _pulse, LevelPulseScale, LevelPulseUpTime, LevelPulseDownTime);
    }
    _lastLevel = preview.CurrentLevel;
}

void TroopLevelUpPageView::RefreshCostTexts(size_t count) {
    SetText(SelectNumber, Fraction(static_cast<int64_t>(count), PickLimit()));
    Utility::SetInteractable(LevelUpButton, count > 0);
    RefreshFoodLabel(count);
}

// Shows the cost of the given picks against the food held. Holding exactly the cost counts as
// enough, matching the test in LevelUpButtonClick.
void TroopLevelUpPageView::RefreshFoodLabel(size_t count) {
    NameValueLabel* label = FoodCostPropLabel.Get();
    if (!label || !Ready()) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const int64_t held = user ? user->Food : 0;
    const int64_t cost = FoodCost(count);
    label->SetContent("/" + std::to_string(held), base::Format(held < cost ? FoodShort : FoodEnough, cost));
}

// Opens the result screen if the food suffices, otherwise the shortage screen with the missing
// amount: a cost of 900 with 650 held asks for 250. The cost is worked out again here, as the food
// may have changed since the label was drawn.
void TroopLevelUpPageView::LevelUpButtonClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!Ready() || !user || _selectList.empty()) return;
    const int64_t cost = FoodCost(_selectList.size());
    const int64_t held = user->Food;
    if (held < cost) {
        PlaySound("ErrorButtonClick");
        // The callback can run after this page is gone, so it holds a Ref and checks it instead of
        // capturing the raw pointer.
        ViewHelper::ShowNotEnoughResourcesView(
            PlayerResourceEnum::Food, cost - held,
            [ref = engine::Ref<TroopLevelUpPageView>(this)](const std::any&) {
                if (TroopLevelUpPageView* page = ref.Get()) page->ShowResult();
            },
            {}, GdsEnumTaskType::TroopLevelUp);
        return;
    }
    PlaySound("CostButtonClick");
    ShowResult();
}

// Repeats the empty check because the shortage screen's callback comes here directly, and the
// picks may have been cleared in the meantime.
void TroopLevelUpPageView::ShowResult() {
    if (_selectList.empty()) return;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(TroopLevelUpResultView::Name,
                        std::shared_ptr<UiViewParam>(std::make_shared<TroopLevelUpResultViewParam>(
                            ViewType::TroopLevelUp, ModelView().Id(), _selectList, nullptr)));
}

void TroopLevelUpPageView::OnUpdate() {
    AbstractUiViewBase::OnUpdate();
    engine::Node* panel = ChangeSortPanel.Get();
    engine::Engine* engine = GetEngine();
    // The pointer position is converted only on a frame with a press while the panel is shown. If
    // the conversion fails, the panel stays as it is.
    if (!panel || !panel->ActiveSelf() || !engine || !engine->GetInput().PointerDown()) return;
    engine::Vector2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            panel->Rect(), engine->GetInput().PointerPosition(), ViewHelper::UiCamera(), local))
        return;
    const engine::Rect rect = panel->Rect().GetRect();
    if (std::fabs(local.x) > rect.width || std::fabs(local.y) > rect.height) panel->SetActive(false);
}

void TroopLevelUpPageView::Register() {
    using engine::AddField;
    using V = TroopLevelUpPageView;
    // The field keys below are plain strings, so renaming a member does not change its key.
    // OnUpdate depends on the update phase being added to the type here.
    auto& type = RegisterScreenType<V>(Name);
    // The outside press that hides the sort panel is watched every frame.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "TroopLevel", &V::TroopLevel);
    AddField(type, "LevelChangeNumber", &V::LevelChangeNumber);
    AddField(type, "Xp", &V::Xp);
    AddField(type, "XpChangeNumber", &V::XpChangeNumber);
    AddField(type, "SelectNumber", &V::SelectNumber);
    AddField(type, "FoodCostPropLabel", &V::FoodCostPropLabel);
    AddField(type, "UpgradeCard", &V::UpgradeCard);
    AddField(type, "LevelUpButton", &V::LevelUpButton);
    AddField(type, "MainExpBar", &V::MainExpBar);
    AddField(type, "PreviewExpBar", &V::PreviewExpBar);
    AddField(type, "ChangeSortPanel", &V::ChangeSortPanel);
    AddField(type, "CurrentCanReachLevelDesc", &V::CurrentCanReachLevelDesc);
    AddField(type, "TroopNameText", &V::TroopNameText);
    AddField(type, "AttrChanges", &V::AttrChanges);
    AddField(type, "TroopLoopGrid", &V::TroopLoopGrid);
}
