/*
 * Runs the page after a won stage fight or a raid, from the star panel to the place the player
 * goes next. SetData stores the page kind and readies the model; Refresh then shows the star panel
 * or goes straight to the result panel, where two routines running side by side reveal resource
 * bars and drop cards. Skipping stops the routines and lays out the result at once. Next and
 * replay both leave through ProcessBeforeClose, which closes the page, picks the destination by
 * page kind and raises the follow-ups. The advice dialogues can outlive the page, so their button
 * closures hold no reference to it.
 */
#include "features/campaign/result/StageWinPageView.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "base/CompositeFormat.h"
#include "battle/board/GateView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/presentation/BattleUiModelView.h"
#include "battle/scene/BattleSceneView.h"
#include "features/campaign/cards/DropCardViews.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/campaign/map/StageResourceConfig.h"
#include "features/campaign/result/DropItemView.h"
#include "features/campaign/result/StageStarConditionItem.h"
#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/history/HistoryStageItemModelView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/CommonData.h"
#include "net/records/BattleLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditTeamPageParam.h"

using PlinthUtils::Utility;

namespace {

// About one frame at 60 frames per second: the pause between widening a grid and scrolling it, so
// that the scroll meets the new layout.
constexpr double kShortWait = 1.0 / 60;
constexpr float kScrollSeconds = 0.2f;

// Switches the whole node and not just the component; a reference that resolves to nothing is
// skipped.
template <class T>
void Show(const engine::Ref<T>& ref, bool shown) {
    if (T* target = ref.Get()) target->GetNode()->SetActive(shown);
}
void Show(const engine::NodeRef& node, bool shown) {
    if (engine::Node* target = node.Get()) target->SetActive(shown);
}

void SetColumns(const engine::Ref<engine::GridLayoutGroup>& grid, int32_t count) {
    if (engine::GridLayoutGroup* layout = grid.Get()) layout->constraintCount = count;
}
// A missing grid counts as 0 columns.
int32_t Columns(const engine::Ref<engine::GridLayoutGroup>& grid) {
    const engine::GridLayoutGroup* layout = grid.Get();
    return layout ? layout->constraintCount : 0;
}

// A move below the first cell (the gem step asks for c - 3) goes to the first.
void ScrollTo(const engine::Ref<SpecialScrollRect>& scroller, int32_t index) {
    if (SpecialScrollRect* rect = scroller.Get()) rect->DropItemMoveToIndex(std::max(index, 0), kScrollSeconds);
}

// The last sibling index is the child count minus one: among 4 children the node goes to index 3.
// A node without a parent stays as it is.
void MoveLast(engine::Node* node) {
    if (node && node->Parent()) node->SetSiblingIndex(static_cast<int>(node->Parent()->ChildCount()) - 1);
}

// The two ends are open: 0, which ItemStar returns for an unknown item, sounds like a normal one,
// and 4 or more like an epic one.
const char* SoundOfStar(int32_t star) {
    if (star <= 1) return "GetNormalItem";
    if (star == 2) return "GetValuableItem";
    if (star == 3) return "GetRareItem";
    return "GetEpicItem";
}

// An item missing from the table gives 0 and not an error; ShowCardsRoutine accepts 0, so its card
// still appears.
int32_t ItemStar(const std::string& itemId) {
    const GdsItem* item = OptionalRecord(GdsManager::IdItemDictionary, itemId);
    return item ? item->Star : 0;
}

void Raise(const std::function<void(bool)>& action, bool value) {
    if (action) action(value);
}

// Raises the camera event with false, whereas leaving a season stage for the map raises it with
// true.
void MoveCameraToNextProvince() {
    Raise(StageWinPageView::CameraAnimationEvent, false);
    ProvinceView::CameraMoveToCurrentProvince(false);
}

std::shared_ptr<UserData> User() { return StageWinPageModelView::UserData(); }

}  // namespace

void StageWinPageView::ResetStaticFields() {
    _stageWinPageEnum = StageWinPageEnum::SeasonStage;
    _isNewDailyQuest = false;
    PlayerOldLevel = 0;
    CameraAnimationEvent = nullptr;
    ProvinceToCityJumpEvent.Clear();
}

// The closure resolves its reference when the key is pressed, so a page destroyed in the meantime
// is not touched.
std::function<void()> StageWinPageView::BeClosedByEscapeBtnEvent() {
    return [ref = engine::Ref<StageWinPageView>(this)] {
        if (StageWinPageView* view = ref.Get()) view->NextButtonClick();
    };
}

void StageWinPageView::SetData(const std::any& param) {
    // Has to come before ReadyToRefresh, because the model's update copies this switch into the
    // resource entries.
    StageWinPageModelView::IsNotShowSlider = false;
    // any_cast matches the exact type only. A pair sets both values, a bare kind also clears the
    // daily-quest flag, and another type keeps the static values of the earlier opening and leaves
    // the common mask alone.
    if (const auto* pair = std::any_cast<std::pair<StageWinPageEnum, bool>>(&param)) {
        _stageWinPageEnum = pair->first;
        _isNewDailyQuest = pair->second;
        ViewHelper::ShowCommonMask(false);
    } else if (const auto* kind = std::any_cast<StageWinPageEnum>(&param)) {
        _stageWinPageEnum = *kind;
        _isNewDailyQuest = false;
        ViewHelper::ShowCommonMask(false);
    }
    // The page kind must be stored by now, since Refresh branches on it.
    ModelView().ReadyToRefresh();
    ForcePopUpManager::CheckFundPopupStageRequirements(CommonData::LastChallengeStageId,
                                                       CommonData::LastChallengeModesDataId);
}

void StageWinPageView::BeforeBaseOnEnable() {
    // Each button is kept with its token so that BeforeBaseOnDisable can remove the listener. The
    // closures hold a bare this, so they depend on that removal.
    auto listen = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        listeners_.emplace_back(button, Utility::AddButtonClickListener(button, std::move(action)));
    };
    listen(NextButton, [this] { NextButtonClick(); });
    // Shares its action with NextButton; ShowResultPanel shows one of the two, depending on the
    // page kind.
    listen(QuestNextButton, [this] { NextButtonClick(); });
    listen(ReplayButton, [this] { ReplayButtonClick(); });
    listen(SkipAnimationButton, [this] { SkipAnimation(); });
    listen(ShowResultPanelBtn, [this] { ShowResultPanel(); });
    listen(BattleReplayBtn, [this] { BattleReplayBtnClick(); });
    Show(SkipAnimationButton, true);
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::StageWinPageOpen);
}

void StageWinPageView::BeforeBaseOnDisable() {
    // Destroys the nodes that still exist and empties the list, so the next FillViews does not
    // meet references to dead views.
    auto destroy = [this](auto& views) {
        for (const auto& view : views)
            if (auto* made = view.Get()) GetEngine()->Destroy(made->GetNode());
        views.clear();
    };
    destroy(_dropItemViews);
    destroy(_dropHeroCardViews);
    destroy(_dropTroopCardViews);
    destroy(_dropEquipmentCardViews);
    destroy(_dropItemCardViews);
    for (auto& [button, token] : listeners_) Utility::RemoveButtonClickListener(button, token);
    listeners_.clear();
    // Both panels are hidden on the way out; the next Refresh decides which one comes first.
    Show(StarPanel, false);
    Show(ResultPanel, false);
    Show(StarContent, false);
}

void StageWinPageView::Refresh() {
    const StageWinPageModelView& model = ModelView();
    const bool questLike =
        _stageWinPageEnum == StageWinPageEnum::QuestStage || _stageWinPageEnum == StageWinPageEnum::SpQuestStage;
    // The title names a province and a stage, so the two quest kinds go without it.
    Show(TitleText, !questLike);
    // Province 3 and stage 7 look up the keys province_title_3 and stage_title_7 and join the
    // texts with two spaces.
    if (engine::Text* title = TitleText.Get())
        title->text = I18N::GetString(base::Format("province_title_{0}", model.Province)) + "  " +
                      I18N::GetString(base::Format("stage_title_{0}", model.Stage));
    // An AutoWin page skips the star panel even when the mode has star conditions.
    if (model.ShowStar && _stageWinPageEnum != StageWinPageEnum::AutoWin) {
        Show(StarContent, true);
        ShowStarPanel();
    } else {
        Show(StarContent, false);
        ShowResultPanel();
    }
    if (model.DiscountYieldItem) StartRoutine(ShowDiscountRoutine());
}

engine::Routine StageWinPageView::ShowDiscountRoutine() {
    // The frame's delay lets the current refresh finish before another pop-up opens over the page.
    co_await engine::NextFrame();
    // The offer is read after the wait, from the model as it is then; an item of another class
    // makes the cast null and nothing opens.
    if (auto discount = std::dynamic_pointer_cast<YieldItemCyclePackageDiscount>(ModelView().DiscountYieldItem))
        ViewHelper::ShowCyclePackageDiscountPopup(discount);
}

void StageWinPageView::ShowStarPanel() {
    const StageWinPageModelView& model = ModelView();
    Show(ResultPanel, false);
    Show(StarPanel, true);
    const StageResourceConfig* config = StageResourceConfig::Instance();
    // The images show how many stars are held, filled from the left, while the rows show which
    // ones. With mask 5 (binary 101) over three conditions, images 0 and 1 are full but rows 0 and
    // 2 are marked as earned.
    for (size_t i = 0; i < Stars.size(); ++i) {
        const bool full = static_cast<int32_t>(i) < model.ActiveStarNum;
        if (config)
            GetSpriteUtil::GetSpriteAsync(
                full ? config->StageFullStarPath : config->StageEmptyStarPath,
                [star = Stars[i]](const engine::AssetRef& sprite, engine::Object*) {
                    // The sprite can arrive after the image has gone, so the reference is resolved
                    // only here.
                    if (engine::Image* image = star.Get()) image->sprite = sprite;
                },
                this);
        // Images and rows are paired by index; an image without a row still gets its sprite.
        if (i >= StarConditions.size()) continue;
        // A mode with fewer conditions than star images leaves the extra rows hidden.
        StageStarConditionItem* row = StarConditions[i].Get();
        if (!row) continue;
        row->GetNode()->SetActive(i < model.StarsConfigs.size());
        if (i < model.StarsConfigs.size()) row->SetData(model.StarsConfigs[i]);
    }
}

// Matches the five view lists to the model's lists, for the animated reveal as well as for the
// skip. Hero, troop and equipment cards share one root, with troops filled before equipment, so
// the callers move the troop cards behind the equipment afterwards.
void StageWinPageView::FillViews() {
    StageWinPageModelView& model = ModelView();
    engine::Node* barRoot = ExpFoodIronRecruitsRoot.Get();
    engine::Node* itemRoot = ItemsRoot.Get();
    engine::Node* heroRoot = HeroesAndTroopRoot.Get();
    RefreshItemList<DropItemView, StageWinPageModelView::ResourceData>(
        _dropItemViews, &model.ExpFoodIronRecruitsList, DropItemViewTemplate.Get(),
        [](DropItemView* view, const StageWinPageModelView::ResourceData& data) {
            ProcessExpFoodIronRecruits(view, data);
        },
        barRoot);
    RefreshItemList<DropItemCardView, std::pair<std::string, int32_t>>(
        _dropItemCardViews, &model.ItemList, DropItemCardViewTemplate.Get(),
        [](DropItemCardView* view, const std::pair<std::string, int32_t>& item) {
            view->SetData(item.first, item.second);
        },
        itemRoot);
    RefreshItemList<DropHeroCardView, std::string>(
        _dropHeroCardViews, &model.HeroList, DropHeroCardViewTemplate.Get(),
        [](DropHeroCardView* view, const std::string& id) { view->SetData(id); }, heroRoot);
    RefreshItemList<DropTroopCardView, std::string>(
        _dropTroopCardViews, &model.TroopList, DropTroopCardViewTemplate.Get(),
        [](DropTroopCardView* view, const std::string& id) { view->SetData(id); }, heroRoot);
    RefreshItemList<DropEquipmentCardView, std::string>(
        _dropEquipmentCardViews, &model.EquipmentList, DropEquipmentCardViewTemplate.Get(),
        [](DropEquipmentCardView* view, const std::string& id) { view->SetData(id); }, heroRoot);
}

void StageWinPageView::ShowResultPanel() {
    Show(StarPanel, false);
    Show(ResultPanel, true);
    // While the page is inactive only the panels are switched; filling the views and starting the
    // routines is left out.
    if (!GetNode()->ActiveInHierarchy()) return;
    StageWinPageModelView& model = ModelView();
    const bool questLike =
        _stageWinPageEnum == StageWinPageEnum::QuestStage || _stageWinPageEnum == StageWinPageEnum::SpQuestStage;
    Show(NextButton, !questLike);
    // Neither a quest nor a running tutorial offers the replay, so the player can't turn off into
    // the team editor there.
    Show(ReplayButton, !questLike && !TutorialManager::IsGuiding);
    Show(QuestNextButton, questLike);
    Show(SkipAnimationButton, true);
    FillViews();
    if (const std::shared_ptr<YieldResult>& reward = StageWinPageModelView::RealYieldResult()) {
        // Avatars among the rewards are gathered into a result of their own and announced by a
        // separate pop-up, which does not open when there are none.
        auto bought = std::make_shared<YieldResult>();
        for (const std::shared_ptr<YieldItem>& item : reward->Items)
            if (item && item->Type && *item->Type == YieldItemType::PlayerAvatar) bought->Items.push_back(item);
        if (!bought->Items.empty()) ViewHelper::ShowChargeYieldPopup(bought);
    }
    // The views are filled first and hidden afterwards: they already hold their data, and the
    // routines only have to switch them on one at a time.
    auto hideAll = [](auto& views) {
        for (const auto& view : views) Show(view, false);
    };
    hideAll(_dropItemViews);
    hideAll(_dropItemCardViews);
    hideAll(_dropHeroCardViews);
    hideAll(_dropTroopCardViews);
    hideAll(_dropEquipmentCardViews);
    Show(NoneHeroOrTroop, model.HeroList.empty() && model.TroopList.empty());
    Show(GemDropItemView, false);
    // The two routines run interleaved, so the bars do not wait for the cards.
    StartRoutine(ShowResourceBarsRoutine());
    StartRoutine(ShowCardsRoutine());
}

// Works out what the player holds and the limit it is measured against, then hands both to the bar
// with the amount won.
void StageWinPageView::ProcessExpFoodIronRecruits(DropItemView* view, const StageWinPageModelView::ResourceData& data) {
    const auto& [kind, amount, notShowSlider] = data;
    // A kind numbered above 9 throws. A kind that passes but has no case below keeps stock 0 and
    // capacity IntMax.
    if (static_cast<int32_t>(kind) > 9) throw std::out_of_range("dropItemEnum");
    int32_t stock = 0;
    int32_t capacity = IntMax;
    const std::shared_ptr<UserData> user = User();
    // Without user data the defaults above stay in force.
    auto held = [&](PlayerResourceEnum resource) {
        if (!user) return;
        stock = static_cast<int32_t>(user->GetResourceCountByResourceType(resource));
        capacity = user->GetStorageCapacity(resource);
    };
    switch (kind) {
        case DropItemEnum::Exp: {
            if (!user) break;
            stock = user->Exp;
            const GdsSetting* setting = GdsManager::GdsSetting();
            // The conditional yields a temporary vector, and binding it to a const reference keeps
            // it alive to the end of this case.
            const auto& perLevel = setting && setting->Player ? setting->Player->ExpPerLevel : std::vector<int32_t>{};
            // The current level is the index: level 3 reads the fourth entry. A level outside the
            // table gives capacity 0 and not a read past the end.
            capacity = user->Level >= 0 && static_cast<size_t>(user->Level) < perLevel.size()
                           ? perLevel[static_cast<size_t>(user->Level)]
                           : 0;
            break;
        }
        case DropItemEnum::Recruits: held(PlayerResourceEnum::Recruits); break;
        case DropItemEnum::Food: held(PlayerResourceEnum::Food); break;
        case DropItemEnum::Iron: held(PlayerResourceEnum::Iron); break;
        case DropItemEnum::ToadCoin: held(PlayerResourceEnum::ToadCoin); break;
        default: break;
    }
    if (view) view->SetData(kind, amount, true, stock, capacity, notShowSlider);
}

engine::Routine StageWinPageView::ShowResourceBarsRoutine() {
    // Read once at the start, so the pace stays the same for the whole run. At normal pace the
    // bars begin after 0.5 s and follow every third of a second, so the fifth appears after about
    // 1.8 s.
    const bool quick = StageWinPageModelView::IsNotShowSlider;
    co_await engine::WaitForSeconds(quick ? 0 : 0.5);
    for (size_t i = 0; i < _dropItemViews.size(); ++i) {
        Show(_dropItemViews[i], true);
        co_await engine::WaitForSeconds(quick ? 0 : 1.0 / 3);
    }
}

// Puts the gem bar behind its siblings and fills it, with IntMax as capacity because no storage
// limit applies here. FillViews does not touch it, so both the reveal and the skip call this.
void StageWinPageView::FillGemBar() {
    DropItemView* gem = GemDropItemView.Get();
    if (!gem) return;
    MoveLast(gem->GetNode());
    gem->SetData(DropItemEnum::Gem, ModelView().Gem, false, 0, IntMax, false);
}

engine::Routine StageWinPageView::ShowCardsRoutine() {
    // The reference spans the waits below, while the counts are taken once here. The loops
    // therefore also check the view lists' current size before indexing.
    const StageWinPageModelView& model = ModelView();
    const int32_t items = static_cast<int32_t>(model.ItemList.size());
    const int32_t h = static_cast<int32_t>(model.HeroList.size());
    const int32_t t = static_cast<int32_t>(model.TroopList.size());
    const int32_t e = static_cast<int32_t>(model.EquipmentList.size());
    const int32_t total = h + t + e;
    auto align = [](const engine::Ref<engine::GridLayoutGroup>& grid, bool centred) {
        if (engine::GridLayoutGroup* layout = grid.Get())
            layout->childAlignment = centred ? engine::TextAnchor::UpperCenter : engine::TextAnchor::UpperLeft;
    };
    // Up to five cards are centred; from six on they start at the left.
    align(GridLayoutGroup, items < 6);
    align(HeroAndTroopGridLayoutGroup, total < 6);
    if (::SpecialScrollRect* rect = SpecialScrollRect.Get()) {
        rect->DontDrag = true;
        rect->ChildCount = items;
    }
    if (::SpecialScrollRect* rect = HeroAndTroopSpecialScrollRect.Get()) {
        rect->DontDrag = true;
        rect->ChildCount = total;
    }
    // Up to four items get their final column count at once; with more, the loop below adds a
    // column per card.
    SetColumns(GridLayoutGroup, items <= 4 ? items : 0);
    // The second grid is fixed up to six cards and grows from seven on.
    const bool fixed = total < 7;
    SetColumns(HeroAndTroopGridLayoutGroup, fixed ? total : 0);
    co_await engine::WaitForSeconds(0.5);

    for (int32_t i = 0; i < items && static_cast<size_t>(i) < _dropItemCardViews.size(); ++i) {
        const int32_t star = ItemStar(model.ItemList[static_cast<size_t>(i)].first);
        // With 7 items the count runs from 1 to 7, so the cards stay in a single row that gets
        // longer.
        SetColumns(GridLayoutGroup, items > 4 ? i + 1 : items);
        // From the sixth card on the row is scrolled: i = 5 moves to cell 0 and i = 6 to cell 1,
        // which keeps the newest card the sixth from the scroll position.
        if (i > 4) {
            co_await engine::WaitForSeconds(kShortWait);
            ScrollTo(SpecialScrollRect, i - 5);
        }
        // A star value outside 0 to 5 gets neither sound nor card, but the pause below is still
        // taken.
        if (star >= 0 && star <= 5) {
            StartupHooks::PlayBaseSound(SoundOfStar(star));
            Show(_dropItemCardViews[static_cast<size_t>(i)], true);
        }
        co_await engine::WaitForSeconds(1.0 / 6);
    }

    if (model.Gem != 0) {
        StartupHooks::PlayBaseSound("GetEpicItem");
        FillGemBar();
        // The gem bar takes one more column after the items. With 7 items c is 7, the grid gets 8
        // columns and the scroll goes to cell 4; with 2 items the target is -1, which ScrollTo
        // raises to 0.
        const int32_t c = Columns(GridLayoutGroup);
        SetColumns(GridLayoutGroup, c + 1);
        ScrollTo(SpecialScrollRect, c - 3);
        // The gem bar counts as one more child, so that the scroll range includes it.
        if (::SpecialScrollRect* rect = SpecialScrollRect.Get()) rect->ChildCount = items + 1;
        Show(GemDropItemView, true);
        co_await engine::WaitForSeconds(0.5);
    }

    // Index is the card's place in its own list, position its place in the row shared by heroes,
    // equipment and troops. The lambda is itself a routine that captures by reference, so it has
    // to be awaited here, while this routine's frame keeps those variables alive.
    auto card = [&](auto& views, int32_t index, int32_t position, bool moveLast) -> engine::Routine {
        if (!fixed) SetColumns(HeroAndTroopGridLayoutGroup, position + 1);
        if (moveLast) MoveLast(views[static_cast<size_t>(index)].Get() ? views[static_cast<size_t>(index)]->GetNode()
                                                                         : nullptr);
        if (position > 4) {
            co_await engine::WaitForSeconds(kShortWait);
            ScrollTo(HeroAndTroopSpecialScrollRect, position - 5);
        }
        Show(views[static_cast<size_t>(index)], true);
        co_await engine::WaitForSeconds(1.0 / 3);
    };
    // Heroes come first, then equipment, then troops. With 2 heroes, 1 piece of equipment and 3
    // troops the positions are 0 to 1, 2, and 3 to 5.
    for (int32_t i = 0; i < h && static_cast<size_t>(i) < _dropHeroCardViews.size(); ++i)
        co_await card(_dropHeroCardViews, i, i, false);
    for (int32_t j = 0; j < e && static_cast<size_t>(j) < _dropEquipmentCardViews.size(); ++j)
        co_await card(_dropEquipmentCardViews, j, h + j, false);
    // FillViews fills troops ahead of equipment, so each troop card is moved to the end as it
    // appears, to make the sibling order agree with its position.
    for (int32_t k = 0; k < t && static_cast<size_t>(k) < _dropTroopCardViews.size(); ++k)
        co_await card(_dropTroopCardViews, k, h + e + k, true);
    // Hidden only now, as there is nothing left to skip once the last card is out.
    Show(SkipAnimationButton, false);
}

void StageWinPageView::SkipAnimation() {
    // Comes first, because a reveal still running would go on changing the columns and the scroll
    // position set below.
    StopAllRoutines();
    const StageWinPageModelView& model = ModelView();
    const int32_t items = static_cast<int32_t>(model.ItemList.size());
    Show(GemDropItemView, model.Gem != 0);
    SetColumns(GridLayoutGroup, model.Gem != 0 ? items + 1 : items);
    SetColumns(HeroAndTroopGridLayoutGroup, static_cast<int32_t>(model.HeroList.size() + model.TroopList.size()));
    Show(SkipAnimationButton, false);
    FillViews();
    // Moving the troop cards to the end one after another keeps their own order and puts them
    // behind the equipment, as the animated reveal does.
    for (const auto& troop : _dropTroopCardViews)
        if (DropTroopCardView* view = troop.Get()) MoveLast(view->GetNode());
    // Clamped for the jump to the end, so that the scroll does not spring past the edge;
    // SkipScrollRoutine restores the elastic movement afterwards.
    if (::SpecialScrollRect* rect = SpecialScrollRect.Get()) rect->movementType = engine::ScrollRect::MovementType::Clamped;
    StartRoutine(SkipScrollRoutine());
    // Comes after FillViews, so that the gem bar ends up behind the siblings that are there by
    // then.
    if (model.Gem != 0) FillGemBar();
}

engine::Routine StageWinPageView::SkipScrollRoutine() {
    // A frame passes first, so that the grid has its new size when the right edge is looked up.
    co_await engine::NextFrame();
    if (::SpecialScrollRect* rect = SpecialScrollRect.Get()) {
        rect->MoveToRight();
        rect->movementType = engine::ScrollRect::MovementType::Elastic;
    }
}

void StageWinPageView::NextButtonClick() { ProcessBeforeClose(); }

// The way out shared by next and replay. The page closes before anything else opens, so the new
// views do not stack on top of it. The members are still used after CloseMethod, here and in
// ReplayButtonClick, so closing must not destroy this object on the spot.
void StageWinPageView::ProcessBeforeClose() {
    ViewHelper::CloseBattleUiView();
    CloseMethod();
    UiManager* manager = UiManager::Instance();
    const bool history = EditTeamPageModelView::IsHistoryTeam();
    // Without a UI manager nothing opens, but the scene switches and the follow-ups still run.
    auto open = [manager](const std::string& name, const std::any& param = {}) {
        if (manager) manager->ShowUi(name, param);
    };
    auto openBook = [&] { open("BookView", HistoryStageItemModelView::SelectProvinceIndex); };
    switch (_stageWinPageEnum) {
        // This kind changes no scene; only a history team gets its book reopened, at the selected
        // province.
        case StageWinPageEnum::AutoWin:
            if (history) openBook();
            break;
        case StageWinPageEnum::SeasonStage:
            if (history) {
                SceneController::SwitchToScene(SceneEnum::City);
                // The HUD is told about the city only when the hook is set and a HUD is in the
                // stack.
                if (BattleFeatureHooks::HudSwitchToCityOrMap && manager && manager->CheckUiExistInStack("Hud"))
                    BattleFeatureHooks::HudSwitchToCityOrMap(SceneEnum::City);
                openBook();
            } else {
                SceneController::SwitchToScene(SceneEnum::Map);
                Raise(CameraAnimationEvent, true);
            }
            break;
        case StageWinPageEnum::QuestStage:
            SceneController::SwitchToScene(SceneEnum::City);
            // The flag stored by SetData decides which quest list the player returns to.
            open(_isNewDailyQuest ? "DailyQuestStageListView" : "QuestStageListView");
            break;
        case StageWinPageEnum::SpQuestStage:
            SceneController::SwitchToScene(SceneEnum::City);
            open("SpQuestStageListBoardView", SpQuestStageItemModelView::BoardParam());
            break;
    }
    const std::shared_ptr<UserData> user = User();
    // PlayerOldLevel is compared with the level as it is now: old level 7 and current level 8 open
    // the pop-up with 7. A tutorial that forbids upgrades holds back both this and the resource
    // advice.
    if (user && PlayerOldLevel != user->Level && TutorialManager::CanShowUpgrade())
        ViewHelper::ShowPlayerLevelUpPopupView(PlayerOldLevel);
    if (TutorialManager::CanShowUpgrade())
        ResourceFullDlgCheck(StageWinPageModelView::IsIronFull(), StageWinPageModelView::IsFoodFull(),
                             StageWinPageModelView::IsRecruitsFull());
    if (StageWinPageModelView::ProvinceUnlock) {
        MoveCameraToNextProvince();
        // Used up here, so that the next win does not move the camera again.
        StageWinPageModelView::ProvinceUnlock = false;
    }
    if (TutorialManager::IsGuiding && TutorialManager::CurTutorial) {
        const GdsSetting* setting = GdsManager::GdsSetting();
        const std::string& id = TutorialManager::CurTutorial->Id();
        // The camera also moves on when the running tutorial's id is not in the settings' list; an
        // id found there leaves it in place.
        if (setting && std::find(setting->TutorialIds.begin(), setting->TutorialIds.end(), id) ==
                           setting->TutorialIds.end())
            MoveCameraToNextProvince();
    }
    // Announced last, after the scene switch and the pop-ups, and for season stages only.
    if (_stageWinPageEnum == StageWinPageEnum::SeasonStage)
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::StageWinPageClose);
}

void StageWinPageView::ReplayButtonClick() {
    // The page leaves in the usual way first, so the team editor opens after the views and pop-ups
    // of that step.
    ProcessBeforeClose();
    // Keeps "0" as the team id when there is no user data or no world team entry.
    _teamId = "0";
    if (const std::shared_ptr<UserData> user = User(); user && user->TeamTypeDictionary)
        if (const std::string* team = user->TeamTypeDictionary->get(GdsEnumTeamType::WorldTeam)) _teamId = *team;
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("EditTeamPage",
                        std::make_shared<EditTeamPageParam>(EditTeamPageModelView::EditTeamPageMode(),
                                                            CommonData::LastChallengeStageId,
                                                            EditTeamPageModelView::ModesDataId.value_or(""), _teamId,
                                                            static_cast<GdsEnumArenaType>(-1), std::nullopt,
                                                            std::nullopt, false));
    StageWinPageModelView::IsNotShowSlider = true;
}

void StageWinPageView::BattleReplayBtnClick() { StartRoutine(WaitForBattleReplayRoutine()); }

engine::Routine StageWinPageView::WaitForBattleReplayRoutine() {
    // No battle scene takes a replay (the page a raid opens in the city has no fight to show): the mask would wait
    // for it forever, so nothing is done.
    if (BattleSceneView::ReplayBattleEvent.Empty()) co_return;
    // The gates are reset before the replay is requested, so that it does not start from the
    // finished fight's state.
    GateView::BattleResetEvent.Invoke();
    // Without a battle log this stays null and the replay receives the text "null".
    nlohmann::ordered_json log = nullptr;
    if (const std::shared_ptr<BattleLog> battleLog = BattleUiModelView::GetBattleLog()) log = *battleLog;
    // Copied for the closure, which reopens the page by name when the replay calls it back; by
    // then this page has been closed.
    const StageWinPageEnum kind = _stageWinPageEnum;
    BattleSceneView::ReplayBattleEvent.Invoke(log.dump(), [kind] {
        if (UiManager* manager = UiManager::Instance()) manager->ShowUi(Name, kind);
    });
    // The mask covers the loading and comes off only when the replay's resources are ready; the
    // page stays open beneath it until then.
    ViewHelper::ShowCommonMask(true);
    co_await engine::WaitUntil([] { return BattleSceneView::BattleReplayResourceReady; });
    ViewHelper::ShowCommonMask(false);
    CloseMethod();
}

// ---- Resource-full advice ----------------------------------------------------------------------------------

namespace {

// Texts for one full resource. The advice number indexes both arrays: 0 is to build a storage, 1
// to upgrade one, 2 to upgrade the stronghold.
struct AdviceRow {
    PlayerResourceEnum resource;
    const char* title;
    const char* messages[3];
    const char* buttons[3];
    const char* second;  // null: one button
};

// Iron with advice 1, for example, shows ui_iron_full_info_0 over the button
// ui_upgrade_iron_storage. Only the Recruits row has a second button.
const AdviceRow kAdviceRows[] = {
    {PlayerResourceEnum::Food, "ui_food_full_title",
     {"ui_food_full_info", "ui_food_full_info_0", "ui_food_full_info_1"},
     {"ui_build_food_storage", "ui_upgrade_food_storage", "ui_upgrade_stronghold"}, nullptr},
    {PlayerResourceEnum::Iron, "ui_iron_full_title",
     {"ui_iron_full_info", "ui_iron_full_info_0", "ui_iron_full_info_1"},
     {"ui_build_iron_storage", "ui_upgrade_iron_storage", "ui_upgrade_stronghold"}, nullptr},
    {PlayerResourceEnum::Recruits, "ui_house_full_title",
     {"ui_house_full_info", "ui_house_full_info_0", "ui_house_full_info_1"},
     {"ui_build_house", "ui_upgrade_house", "ui_upgrade_stronghold"}, "ui_train_heroes"},
};

// A resource without a row falls back to the first one, Food. ResourceFullDlgShow then builds its
// buttons from the row's resource, so that text and action still agree.
const AdviceRow& RowOf(PlayerResourceEnum resource) {
    for (const AdviceRow& row : kAdviceRows)
        if (row.resource == resource) return row;
    return kAdviceRows[0];
}

// Building is asked first: if another storage can be built the advice is 0, even when a standing
// one could be upgraded. After that it is 2 when all of them are at their top level, otherwise 1.
int32_t StorageAdvice(UserData& user, BuildingEnum storage) {
    if (user.CanBuildBuilding(storage)) return 0;
    return user.IsAllThatBuildingReachMaxLevel(storage) ? 2 : 1;
}

// Closes the history book, then makes sure the HUD listens (opening it when nothing does) and raises the
// jump; advice 2 only raises it when something already listens.
void RunJump(std::optional<std::string> buildingId, bool onlyWhenAttached) {
    UiManager* manager = UiManager::Instance();
    if (EditTeamPageModelView::IsHistoryTeam() && manager) manager->PopUi("BookView", UiLayerEnum::Normal);
    // Sends the fixed id "0" and does not read buildingId; with nobody listening the HUD is not
    // opened for it.
    if (onlyWhenAttached) {
        if (!StageWinPageView::ProvinceToCityJumpEvent.Empty()) StageWinPageView::ProvinceToCityJumpEvent.Invoke("0");
        return;
    }
    if (StageWinPageView::ProvinceToCityJumpEvent.Empty()) {
        if (manager) {
            manager->PopUi("EditTeamPage", UiLayerEnum::Normal);
            manager->ShowUi("Hud");
        }
        // Opening the HUD is meant to attach a listener, so the event is tested again; if it is
        // still empty the jump is dropped.
        if (StageWinPageView::ProvinceToCityJumpEvent.Empty()) return;
    }
    // A building that does not stand sends an empty id: the HUD then only goes to the city.
    StageWinPageView::ProvinceToCityJumpEvent.Invoke(buildingId.value_or(""));
}

// Empty both without user data and when the lookup finds no such building.
std::optional<std::string> LowestLevel(BuildingEnum kind) {
    const std::shared_ptr<UserData> user = User();
    return user ? user->GetMinLevelBuildingByBuildingEnum(kind) : std::nullopt;
}

}  // namespace

void StageWinPageView::ResourceFullDlgCheck(bool ironFull, bool foodFull, bool recruitsFull) {
    const std::shared_ptr<UserData> user = User();
    // The player's "popup" setting switches the advice off altogether.
    if (!user || !user->GetPlayerSetting("popup")) return;
    // A building kind the design tables lack is logged and shows no advice: leaving the page goes on.
    try {
        // At most one advice is shown, in the order iron, food, recruits: with all three full,
        // only iron is mentioned.
        if (ironFull) {
            ResourceFullDlgShow(PlayerResourceEnum::Iron, StorageAdvice(*user, BuildingEnum::IronStorage));
        } else if (foodFull) {
            // Below stronghold level 2 the advice is to upgrade the stronghold, without asking
            // about the food storage at all.
            ResourceFullDlgShow(PlayerResourceEnum::Food,
                                user->StrongHoldLevel() < 2 ? 2 : StorageAdvice(*user, BuildingEnum::FoodStorage));
        } else if (recruitsFull) {
            ResourceFullDlgShow(PlayerResourceEnum::Recruits, StorageAdvice(*user, BuildingEnum::House));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void StageWinPageView::ResourceFullDlgShow(const std::any& resource, int32_t advice) {
    // The value has to hold exactly this enum type; anything else shows no dialogue.
    const auto* kind = std::any_cast<PlayerResourceEnum>(&resource);
    if (!kind) return;
    if (advice == 2) {
        const std::shared_ptr<UserData> user = User();
        const GdsBuilding* stronghold = GdsManager::GetGdsBuilding(BuildingEnum::Stronghold);
        // With the stronghold at its top level advice 2 has nothing left to suggest, so no
        // dialogue opens.
        if (user && stronghold && user->StrongHoldLevel() >= stronghold->MaxLevel) return;
    }
    const AdviceRow& row = RowOf(*kind);
    const size_t index = advice >= 0 && advice <= 2 ? static_cast<size_t>(advice) : 0;
    // Stays empty for rows without a second text.
    std::optional<std::string> second;
    if (row.second) second = I18N::GetString(row.second);
    auto param = std::make_shared<CommonDialogueViewParam>(
        I18N::GetString(row.title), I18N::GetString(row.messages[index]), I18N::GetString(row.buttons[index]),
        second, ResourceFullDlgButton0Click(row.resource, advice), ResourceFullDlgButton1Click(row.resource), true,
        false);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi("CommonFullResourcePopup", std::static_pointer_cast<UiViewParam>(param));
}

// Returns what the first button does. The closures capture at most a building kind, and the
// building itself is looked up at the click, so the choice matches the state at that moment. An
// advice other than 0, 1 or 2 has no action.
std::function<void()> StageWinPageView::ResourceFullDlgButton0Click(PlayerResourceEnum resource, int32_t advice) {
    // Building new leads to a Ruin, the one with the lowest level, and not to an existing storage.
    if (advice == 0) return [] { RunJump(LowestLevel(BuildingEnum::Ruin), false); };
    if (advice == 2) return [] { RunJump("0", true); };
    if (advice != 1) return nullptr;
    // Left unset on purpose: each case assigns it, and the default returns before it is read.
    BuildingEnum target;
    switch (resource) {
        case PlayerResourceEnum::Food: target = BuildingEnum::FoodStorage; break;
        case PlayerResourceEnum::Iron: target = BuildingEnum::IronStorage; break;
        case PlayerResourceEnum::Recruits: target = BuildingEnum::House; break;
        default: return nullptr;
    }
    return [target] { RunJump(LowestLevel(target), false); };
}

std::function<void()> StageWinPageView::ResourceFullDlgButton1Click(PlayerResourceEnum resource) {
    if (resource != PlayerResourceEnum::Recruits) return nullptr;
    return [] {
        // Prefers the training camp with the lowest level; without one the jump goes to a Plain
        // instead.
        std::optional<std::string> camp = LowestLevel(BuildingEnum::TrainingCamp);
        RunJump(camp ? camp : LowestLevel(BuildingEnum::Plain), false);
    };
}

// Binds the members to their field names in the registry; the names are plain strings, so renaming
// a member does not change them.
void StageWinPageView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<StageWinPageView>("StageWinPageView");
    AddField(type, "TitleText", &StageWinPageView::TitleText);
    AddField(type, "NextButton", &StageWinPageView::NextButton);
    AddField(type, "ReplayButton", &StageWinPageView::ReplayButton);
    AddField(type, "QuestNextButton", &StageWinPageView::QuestNextButton);
    AddField(type, "SpecialScrollRect", &StageWinPageView::SpecialScrollRect);
    AddField(type, "GridLayoutGroup", &StageWinPageView::GridLayoutGroup);
    AddField(type, "SkipAnimationButton", &StageWinPageView::SkipAnimationButton);
    AddField(type, "NoneHeroOrTroop", &StageWinPageView::NoneHeroOrTroop);
    AddField(type, "HeroAndTroopSpecialScrollRect", &StageWinPageView::HeroAndTroopSpecialScrollRect);
    AddField(type, "HeroAndTroopGridLayoutGroup", &StageWinPageView::HeroAndTroopGridLayoutGroup);
    AddField(type, "ResultPanel", &StageWinPageView::ResultPanel);
    AddField(type, "StarPanel", &StageWinPageView::StarPanel);
    AddField(type, "StarContent", &StageWinPageView::StarContent);
    AddField(type, "Stars", &StageWinPageView::Stars);
    AddField(type, "StarConditions", &StageWinPageView::StarConditions);
    AddField(type, "ShowResultPanelBtn", &StageWinPageView::ShowResultPanelBtn);
    AddField(type, "BattleReplayBtn", &StageWinPageView::BattleReplayBtn);
    AddField(type, "DropItemViewTemplate", &StageWinPageView::DropItemViewTemplate);
    AddField(type, "DropHeroCardViewTemplate", &StageWinPageView::DropHeroCardViewTemplate);
    AddField(type, "DropTroopCardViewTemplate", &StageWinPageView::DropTroopCardViewTemplate);
    AddField(type, "DropItemCardViewTemplate", &StageWinPageView::DropItemCardViewTemplate);
    AddField(type, "DropEquipmentCardViewTemplate", &StageWinPageView::DropEquipmentCardViewTemplate);
    AddField(type, "GemDropItemView", &StageWinPageView::GemDropItemView);
    AddField(type, "ExpFoodIronRecruitsRoot", &StageWinPageView::ExpFoodIronRecruitsRoot);
    AddField(type, "ItemsRoot", &StageWinPageView::ItemsRoot);
    AddField(type, "HeroesAndTroopRoot", &StageWinPageView::HeroesAndTroopRoot);
}
