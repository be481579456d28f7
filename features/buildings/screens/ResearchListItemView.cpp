/*
 * Draws one entry of the research list and turns its buttons into building commands. The model
 * derives a status from the entry and the server time; Refresh maps that status to texts and
 * visible buttons, and the click handlers read the same status to decide what to do. While work
 * runs, OnUpdate keeps passing the time to the model. The rows share the current building held by
 * ResearchListPageModelView, and the handlers that need a building do nothing without one.
 * Listeners live from OnEnable to OnDisable.
 */
#include "features/buildings/screens/ResearchListItemView.h"

#include <algorithm>
#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/commands/BuildingCancelCraftOrTrainCommand.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/equipment/bag/RepeatHold.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/RepeatButton.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

using R = ResearchListItemStatusEnum;
using T = GdsEnumTaskType;

constexpr const char* CostViewName = "ResearchOrCraftCostView";

// A widget that is not assigned is skipped, so a row may lack some of them.
template <class C>
void Show(const engine::Ref<C>& widget, bool shown) {
    if (C* component = widget.Get()) component->GetNode()->SetActive(shown);
}

// A missing widget counts as hidden.
template <class C>
bool Shown(const engine::Ref<C>& widget) {
    const C* component = widget.Get();
    return component && component->GetNode()->ActiveSelf();
}

// The 1-based place of the entry in the complete plan list of its kind; 0 when it is not listed.
int32_t PlanPosition(bool forge, const std::string& id) {
    // The third id in the list is found at offset 2 and gives 3. A missing list gives 0, as an
    // unknown id does.
    const std::vector<std::string>* plans = forge ? GdsManager::FullCraftItemPlans : GdsManager::FullTrainHeroPlans;
    if (!plans) return 0;
    const auto found = std::ranges::find(*plans, id);
    return found == plans->end() ? 0 : static_cast<int32_t>(found - plans->begin()) + 1;
}

// The states whose display depends on the clock; OnUpdate recomputes the row in these only.
bool Running(R status) { return status == R::IsResearching || status == R::IsCrafting || status == R::IsTraining; }

}  // namespace

const std::string& ResearchListItemView::BuildingId() const {
    // Static, because the method returns a reference that must stay valid after the call when
    // there is no current building.
    static const std::string none;
    const std::shared_ptr<BuildingData>& building = ResearchListPageModelView::CurrentBuilding;
    return building ? building->Id : none;
}

// Points the row at another entry. The time is set last so that the model works out the state for
// the new id and not for the previous one.
void ResearchListItemView::SetData(const std::string& id) {
    ResearchListItemModelView& model = ModelView();
    model.Id = id;
    GetNode()->SetName(std::string(ComponentName) + id);
    if (LabelButton* bottom = BottomBtn.Get()) bottom->GetNode()->SetName("ResearchButton" + id);
    if (engine::Button* research = ResearchBtn.Get()) research->GetNode()->SetName("ToResearchButton" + id);
    model.SetTime(Foundation::Utility::GetServerTimeStamp());
}

void ResearchListItemView::Refresh() {
    const ResearchListItemModelView& model = ModelView();
    // Without an icon the entry is taken as not filled in, and the row keeps what it showed
    // before.
    if (model.Icon.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        model.Icon,
        [icon = Icon](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(icon, sprite); },
        Icon.Get() ? static_cast<engine::Object*>(Icon.Get()) : this);
    Utility::SetTextContent(NameText, model.Name);

    // Read before the switch and the Show calls below change them. Comparing the old visibility
    // with the new state tells a real change of state from a repeated refresh, which keeps the
    // tutorial steps from being raised again and again.
    const bool skipWasShown = Shown(SkipBtn);
    const bool bottomWasShown = Shown(BottomBtn);
    const bool forge = model.IsForge();
    const std::string craftLabel = I18N::GetString(forge ? "ui_craft_item" : "ui_train_hero");
    std::string desc = model.Describe;
    std::string unlock;
    std::string label;
    // The starting point is a row with just its bottom button; each state below switches off or on
    // what differs from that.
    bool bottom = true, research = false, skip = false, time = false, plusMinus = false, gray = false, maxCount = false;
    switch (model.Status) {
        case R::Locked:
            bottom = false;
            // The text carries the entry's place in the full plan list: the fourth plan is
            // announced with 4.
            unlock = I18N::GetString("cfg_upgrade_to_level_to_unlock", {PlanPosition(forge, model.Id)});
            break;
        case R::CanResearch:
            bottom = false;
            label = I18N::GetString("ui_act_research");
            research = true;
            break;
        case R::IsResearching:
            desc = I18N::GetString("ui_researching");
            bottom = false;
            skip = time = true;
            break;
        case R::CanCollectResearch:
            desc = I18N::GetString("ui_research_ready");
            label = I18N::GetString("ui_ok");
            break;
        case R::CanCraft:
            label = craftLabel;
            break;
        case R::IsCrafting:
        case R::IsTraining:
            desc = I18N::GetString(model.Status == R::IsCrafting ? "cfg_crafting" : "cfg_training",
                                   {model.CraftingOrTrainingCount});
            bottom = false;
            skip = time = plusMinus = true;
            // The node for the maximum stays hidden when the model gives no positive maximum.
            maxCount = model.MaxCount > 0;
            // A hidden skip button means that the row was not showing running work before this
            // refresh. Crafting raises this step as well as training.
            if (!skipWasShown) BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::StartTraining);
            break;
        case R::CanCollectItem:
            desc = I18N::GetString("ui_crafting_ready");
            label = I18N::GetString("ui_ok");
            // The bottom button is hidden while the queue runs, so its return marks the moment the
            // work was finished.
            if (!bottomWasShown) BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::CraftComplete);
            break;
        case R::CanCollectHero:
            desc = I18N::GetString("ui_train_ready");
            label = I18N::GetString("ui_ok");
            if (!bottomWasShown) BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::TrainingComplete);
            break;
        case R::OtherItemIsResearchingOrCrafting:
            // Another entry keeps the building busy. The row still shows the button it would
            // otherwise offer, production or research, but lies under the mask, and BottomBtnClick
            // has no action for this state.
            if (model.CanToResearch) {
                label = craftLabel;
            } else {
                bottom = false;
                label = I18N::GetString("ui_act_research");
                research = true;
            }
            break;
        case R::CurrentItemIsResearchingInOtherBuilding:
            desc =
                I18N::GetString(forge ? "ui_researching_in_another_forge" : "ui_researching_in_another_training_camp");
            label = craftLabel;
            // Gray also makes the button not interactable below, so the label is shown but cannot
            // be pressed.
            gray = true;
            break;
    }
    // Gray and interactable are written on every refresh, so a row that leaves the gray state
    // becomes usable again.
    if (LabelButton* button = BottomBtn.Get()) {
        button->GetNode()->SetActive(bottom);
        button->SetGray(gray);
        button->SetInteractable(!gray);
        button->SetText(label);
    }
    Show(ResearchBtn, research);
    Show(SkipBtn, skip);
    Show(LeftTimeText, time);
    Show(AddRepeatButton, plusMinus);
    Show(RemoveRepeatButton, plusMinus);
    Utility::SetNodeShow(MaxCountNode, maxCount);
    Utility::SetTextContent(DescText, desc);
    Utility::SetNodeShow(Mask, model.Status == R::Locked || model.Status == R::OtherItemIsResearchingOrCrafting);
    Utility::SetTextContent(UnlockText, unlock);
    Utility::SetTextContent(MaxCountText, std::to_string(model.MaxCount));
    // The owned count is a matter of the forge; for the camp the text is emptied, which also
    // removes a count left from earlier use of the row.
    Utility::SetTextContent(OwnCountText,
                            forge ? I18N::GetString("ui_the_account_of_item", {model.OwnItemCount}) : std::string());
    if (::ShowTimeText* left = LeftTimeText.Get()) left->SetTime(model.LeftTime, false, nullptr, false);
    // The skip price is computed from the model's time, the same moment the remaining time was
    // derived from, so the two agree. Without user data the button keeps its last price.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (CostButton* cost = SkipBtn.Get(); cost && user)
        cost->SetData(PlayerResourceEnum::Gem,
                      UserData::GetSkipBuildingWorkGemNumber(*user, BuildingId(), model.Time()),
                      I18N::GetString("ui_skip"));
}

void ResearchListItemView::OnUpdate() {
    // Running work is recomputed every frame; the state change when it ends shows on the next frame.
    ResearchListItemModelView& model = ModelView();
    // DataReady is asked first, so a row that has no entry yet is left alone.
    if (model.DataReady() && Running(model.Status)) model.SetTime(Foundation::Utility::GetServerTimeStamp());
}

// Serves both the bottom button and the research button; the status decides what a press means.
// Research and production only open the cost screen here, while a finished job is collected at
// once.
void ResearchListItemView::BottomBtnClick() {
    StartupHooks::PlayBaseSound("CostButtonClick");
    const ResearchListItemModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BuildingData>& building = ResearchListPageModelView::CurrentBuilding;
    if (!user || !building) return;
    const bool forge = model.IsForge();
    // Copied, since SetData below writes the model's id and should not be handed a reference to
    // that same string.
    const std::string id = model.Id;
    // Captures by reference, which holds because it is called only before this method returns.
    const auto open = [&](T type) {
        if (UiManager* manager = UiManager::Instance())
            manager->ShowUi(CostViewName, std::shared_ptr<UiViewParam>(
                                              std::make_shared<ResearchOrCraftCostViewParam>(type, id, building->Id)));
    };
    switch (model.Status) {
        case R::CanResearch:
            open(forge ? T::UnlockCraft : T::UnlockTrainHero);
            break;
        case R::CanCraft:
            open(forge ? T::Craft : T::TrainHero);
            break;
        // A forge sends the collect command directly, and so does a camp whose finished work is
        // research. Only a camp with trained heroes takes the other branch.
        case R::CanCollectResearch:
        case R::CanCollectItem:
        case R::CanCollectHero: {
            const std::string buildingId = building->Id;
            // Finished heroes go through the hero capacity check first.
            if (building->BuildingEnum() != BuildingEnum::TrainingCamp || user->BuildingIsResearch(buildingId))
                std::make_shared<BuildingCollectCommand>(Foundation::Utility::GetServerTimeStamp(), user, buildingId, false)->Execute();
            else
                BuildingView::CollectButtonClickProcess(user, buildingId);
            // Sets the same entry again with a fresh server time, so the row is recomputed after
            // the collect and does not wait for OnUpdate, which skips states that are not running.
            SetData(id);
            break;
        }
        default:
            break;
    }
}

// Adds one more unit of the same entry to running production. The status is checked again because
// a held button can call this after the queue has ended.
void ResearchListItemView::AddBtnClick() {
    const ResearchListItemModelView& model = ModelView();
    if (model.Status != R::IsCrafting && model.Status != R::IsTraining) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const bool crafting = model.Status == R::IsCrafting;
    auto command = std::make_shared<BuildingBeginWorkCommand>(Foundation::Utility::GetServerTimeStamp(), user, BuildingId(), model.Id,
                                                              crafting ? T::Craft : T::TrainHero);
    // The command is asked for its result code before it runs: 0 lets it execute, anything else
    // leads to the view of missing materials for this entry's cost.
    if (command->GetResultBuildingCode(false) == 0) {
        command->Execute();
        return;
    }
    const std::shared_ptr<BuildingData>& building = ResearchListPageModelView::CurrentBuilding;
    if (building)
        ViewHelper::ShowInsufficientMaterialsView(
            GdsManager::GetGdsBuildingCraftOrTrainCost(building->BuildingEnum(), model.Id));
    // A held plus stops adding.
    _addBtnCanPress = false;
}

// Also reached from a dialog answered later, so the user and building are looked up when it runs
// and not when the question was asked.
void ResearchListItemView::CancelOne() {
    std::make_shared<BuildingCancelCraftOrTrainCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance, BuildingId())
        ->Execute();
}

// Takes one unit out of the queue. With more than one left it goes at once, unless the returned
// cost would not fit the player's storage; the last unit is removed only after a confirmation,
// because that ends the work.
void ResearchListItemView::RemoveBtnClick() {
    const ResearchListItemModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BuildingData>& building = ResearchListPageModelView::CurrentBuilding;
    if (!user || !building) return;
    const bool training = model.Status == R::IsTraining;
    const bool crafting = model.Status == R::IsCrafting;
    // The dialog can outlive the row. The Ref is looked up when the player confirms, and nothing
    // is cancelled if the row is gone.
    engine::Ref<ResearchListItemView> self(this);
    // Takes text keys, not finished texts. Only the confirm callback cancels; the other answer has
    // no callback.
    const auto ask = [self](const char* title, const char* text, const char* confirm, const char* cancel) {
        ViewHelper::ShowConfirmDialogT2(
            I18N::GetString(title), I18N::GetString(text),
            [self] {
                if (ResearchListItemView* row = self.Get()) row->CancelOne();
            },
            nullptr, true, I18N::GetString(confirm), I18N::GetString(cancel));
    };
    if (model.CraftingOrTrainingCount > 1) {
        // Checks each resource in one unit's cost against its maximum. With 950 held, 100 to come
        // back and a maximum of 1000, 1050 exceeds the limit and the player is asked; from 900 the
        // sum is exactly 1000 and the unit is cancelled without a question. One resource that does
        // not fit is enough.
        bool overflows = false;
        const std::shared_ptr<Cost> cost =
            GdsManager::GetGdsBuildingCraftOrTrainCost(building->BuildingEnum(), model.Id);
        // An entry without a cost list has nothing that could overflow, so its unit is cancelled
        // directly.
        if (cost && cost->CostResourceList)
            for (const ResourceNumberGroup& line : *cost->CostResourceList) {
                // Recruits have their maximum in a field of their own; the other resources get
                // theirs by type.
                const int64_t max = line.ResourceType == PlayerResourceEnum::Recruits
                                        ? user->MaxRecruits
                                        : user->GetResourceMaxCountByResourceType(line.ResourceType);
                if (user->GetResourceCountByResourceType(line.ResourceType) + line.ResourceNumber > max)
                    overflows = true;
            }
        if (!overflows) {
            CancelOne();
        } else if (training) {
            ask("ui_train_stop_title", "train_stop_resource_abandon", "ui_train_stop_button_0",
                "ui_train_stop_button_1");
        } else if (crafting) {
            ask("ui_craft_stop_title", "craft_stop_resource_abandon", "ui_craft_stop_button_0",
                "ui_craft_stop_button_1");
        }
        return;
    }
    // Stops a held minus at the last unit, so that holding it does not keep asking.
    _removeBtnCanPress = false;
    // A row that is neither training nor crafting has nothing to remove; it logs an error and
    // cancels nothing.
    if (training)
        ask("ui_train_stop_title", "ui_train_stop_info", "ui_train_stop_button_0", "ui_train_stop_button_1");
    else if (crafting)
        ask("ui_craft_stop_title", "ui_craft_stop_info", "ui_craft_stop_button_0", "ui_craft_stop_button_1");
    else
        engine::Log::Error("Error:Status is incorrect!");
}

// Success opens the gem confirmation for the building; this method itself spends nothing. Any
// other result plays the error sound and shows the gem shortage view.
void ResearchListItemView::CostCallBack(CostResult result) {
    if (result == CostResult::Success) {
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::Building, BuildingId(), WantedType::None, 0, nullptr, {});
        return;
    }
    StartupHooks::PlayBaseSound("ErrorButtonClick");
    ViewHelper::ShowGemNotEnoughResourceView(0, nullptr);
}

// Both press flags start as allowed again, since AddBtnClick and RemoveBtnClick may have cleared
// them before the row was disabled.
void ResearchListItemView::OnEnable() {
    ViewBase::OnEnable();
    _addBtnCanPress = _removeBtnCanPress = true;
    // A token other than 0 means the listener is already in place, so a repeated enable does not
    // add a second one and a click is not handled twice.
    if (LabelButton* bottom = BottomBtn.Get(); bottom && !_bottomToken)
        _bottomToken = Utility::AddButtonClickListener(bottom->Btn, [this] { BottomBtnClick(); });
    if (!_researchToken) _researchToken = Utility::AddButtonClickListener(ResearchBtn, [this] { BottomBtnClick(); });
    if (CostButton* skip = SkipBtn.Get(); skip && !_skipToken)
        _skipToken =
            skip->CostAction.Add([this](CostResult result, int32_t, PlayerResourceEnum) { CostCallBack(result); });
    // The plus and minus bindings keep separate press flags but put their subscriptions into one
    // vector, which OnDisable empties for both.
    if (RepeatButton* add = AddRepeatButton.Get())
        BindRepeatHold(
            *add, _addBtnPress, _addBtnCanPress, [this] { AddBtnClick(); },
            [] { StartupHooks::PlayBaseSound("CostButtonClick"); }, _repeatSubscriptions);
    if (RepeatButton* remove = RemoveRepeatButton.Get())
        BindRepeatHold(
            *remove, _removeBtnPress, _removeBtnCanPress, [this] { RemoveBtnClick(); },
            [] { StartupHooks::PlayBaseSound("NormalButtonClick"); }, _repeatSubscriptions);
}

// Removes what OnEnable added, with the base class called last, the reverse of the order there.
void ResearchListItemView::OnDisable() {
    if (LabelButton* bottom = BottomBtn.Get(); bottom && _bottomToken)
        Utility::RemoveButtonClickListener(bottom->Btn, _bottomToken);
    if (_researchToken) Utility::RemoveButtonClickListener(ResearchBtn, _researchToken);
    if (CostButton* skip = SkipBtn.Get(); skip && _skipToken) skip->CostAction.Remove(_skipToken);
    // Zero marks the listeners as absent; without this reset the next OnEnable would skip adding
    // them and the buttons would stay dead.
    _bottomToken = _researchToken = _skipToken = 0;
    _repeatSubscriptions.clear();
    ViewBase::OnDisable();
}

void ResearchListItemView::RegisterType() {
    using engine::AddField;
    using V = ResearchListItemView;
    // The update phase is requested along with the end of the frame because the row has work to do
    // in OnUpdate on each frame.
    auto& type =
        engine::ComponentRegistry::Instance().Register<V>(ComponentName, engine::PhaseEndOfFrame | engine::PhaseUpdate);
    AddField(type, "Icon", &V::Icon);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "DescText", &V::DescText);
    AddField(type, "BottomBtn", &V::BottomBtn);
    AddField(type, "Mask", &V::Mask);
    AddField(type, "UnlockText", &V::UnlockText);
    AddField(type, "AddRepeatButton", &V::AddRepeatButton);
    AddField(type, "RemoveRepeatButton", &V::RemoveRepeatButton);
    AddField(type, "LeftTimeText", &V::LeftTimeText);
    AddField(type, "SkipBtn", &V::SkipBtn);
    AddField(type, "MaxCountNode", &V::MaxCountNode);
    AddField(type, "MaxCountText", &V::MaxCountText);
    AddField(type, "OwnCountText", &V::OwnCountText);
    AddField(type, "ResearchBtn", &V::ResearchBtn);
}
