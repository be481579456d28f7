/*
 * Fills the upgrade screen from its model and carries a press of the cost button through to the
 * command that starts the work. The press arrives in CostCallBack, which can stop at the
 * stronghold level or at busy builders; otherwise CheckResourceCondition decides between starting
 * and the shortage pop-up. The screen closes itself before any of these outcomes, so the later
 * steps run from callbacks that hold a checked reference to the view and use the tile id it keeps.
 * OnUpdate separately reports the end of the opening animation to the tutorial.
 */
#include "features/buildings/screens/BuildingUpgradeView.h"

#include <memory>

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/buildings/widgets/BuildingPropertyItem.h"
#include "features/buildings/widgets/BuildingViewUtil.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/events/GdsWanted.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The tile on which the stronghold stands.
constexpr const char* StrongholdTile = "0";

}  // namespace

std::string BuildingUpgradeView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingUpgradeView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

// Stores the id twice: the model uses it to look up what is displayed, and _tileId is what
// DoUpgrade sends with the command.
void BuildingUpgradeView::SetData(const std::any& param) {
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _tileId = *id;
    ModelView().SetId(*id);
}

// The listened change types come from the field bound in RegisterType, so they are handed over at
// start rather than in a constructor, when bound values could not be there yet.
void BuildingUpgradeView::OnStart() {
    UiViewComponent::OnStart();
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(UserDataCommandTypeEnums);
}

void BuildingUpgradeView::BeforeBaseOnEnable() {
    // A non-zero token means the handler is already attached, so enabling twice does not make one
    // press run CostCallBack twice.
    if (::CostButton* cost = CostBtn.Get(); cost && !_costToken)
        _costToken = cost->CostAction.Add(
            [this](CostResult result, int32_t num, PlayerResourceEnum resource) { CostCallBack(result, num, resource); });
}

void BuildingUpgradeView::BeforeBaseOnDisable() {
    if (::CostButton* cost = CostBtn.Get(); cost && _costToken) cost->CostAction.Remove(_costToken);
    // Both values are cleared so that the next enable subscribes afresh and the tutorial step can
    // be announced again for that opening.
    _costToken = 0;
    _appearAnimCompleted = false;
}

// Polls the animator until "PopupAppear" has reached progress 1.0, then broadcasts UpgradeConfirm.
// The flag limits this to one broadcast per enable and spares the later frames the animator query.
void BuildingUpgradeView::OnUpdate() {
    if (_appearAnimCompleted) return;
    if (PlinthUtils::Utility::CheckAnimationStateProgress(Animator, "PopupAppear", 1.0f, 0)) {
        _appearAnimCompleted = true;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::UpgradeConfirm);
    }
}

void BuildingUpgradeView::Refresh() {
    BuildingUpgradeModelView& model = ModelView();
    // With invalid data the method leaves whatever was shown before untouched.
    if (!model.DataValid) return;
    PlinthUtils::Utility::SetTextContent(NextLevelText,
                                         I18N::GetString("cfg_confirm_upgrade_to", {std::to_string(model.NextLevel)}));
    if (::ShowTimeText* time = BuildTimeText.Get()) time->SetTime(model.UpgradeNeedSeconds, false, nullptr, false);
    PlinthUtils::Utility::SetTextContent(UpgradeDescText, model.UpgradeDetail);
    // A level's effect is shown in one of two ways: as a sentence, or as property rows. For the
    // rows the text node is hidden and the dictionary is filled below; for a sentence the
    // dictionary stays empty after the clear, so rows from an earlier refresh are not carried
    // over.
    if (engine::Text* desc = UpgradeDescText.Get()) desc->GetNode()->SetActive(model.UpgradeDetailIsString);
    _propertyDictionary.clear();
    if (!model.UpgradeDetailIsString)
        BuildingViewUtil::RefreshPropertyData(UserDataUpdateManager::UserDataInstance, _propertyDictionary, model.Id(),
                                              true);
    // The row prototype is delivered through a callback, so the view is captured as a reference
    // and checked again inside. The dictionary must be filled before this call because the
    // callback reads it from the view. Cost, stronghold panel and layout are also set in the
    // callback and therefore wait for the prototype.
    BuildingPropertyItem::BuildingPropertyItemTemplateAsync([self = engine::Ref<BuildingUpgradeView>(this)](
                                                                BuildingPropertyItem* prototype) {
        BuildingUpgradeView* view = self.Get();
        if (!view) return;
        BuildingUpgradeModelView& model = view->ModelView();
        // Rows are placed under PropertyParent, or under the screen's own node when that field is
        // unset.
        BuildingPropertyItem::ShowGroups(view->_propertyItems, view->_propertyDictionary, prototype,
                                         view->PropertyParent.Get() ? view->PropertyParent.Get() : view->GetNode());
        if (::CostButton* cost = view->CostBtn.Get())
            cost->SetData(model.CostResourceType, model.CostResourceNum, I18N::GetString("ui_upgrade"));
        // A required level of 0 means there is no stronghold requirement, and the panel is hidden.
        PlinthUtils::Utility::SetNodeShow(view->StrongholdPanel, model.StrongholdLevel != 0);
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        const int32_t held = user ? user->GetBuildingLevelByType(BuildingEnum::Stronghold) : 0;
        PlinthUtils::Utility::SetTextContent(view->StrongholdLevelText, std::to_string(model.StrongholdLevel));
        // Equality counts as enough: holding level 5 with 6 required gives NotEnoughColor, holding
        // 6 gives EnoughColor. Without user data the held level counts as 0.
        if (engine::Text* level = view->StrongholdLevelText.Get())
            level->color = held < model.StrongholdLevel ? view->NotEnoughColor : view->EnoughColor;
        view->RebuildLayout();
    });
}

// The checks run from the requirement that cannot be bought off here to the one that can. The cost
// result is not looked at until the last step, so a missing stronghold level is reported even when
// the resources are short as well.
void BuildingUpgradeView::CostCallBack(CostResult result, int32_t num, PlayerResourceEnum resourceEnum) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int32_t required = ModelView().StrongholdLevel;
    if (user->StrongHoldLevel() < required) {
        CloseMethod();
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        ViewHelper::ShowCommonDialogue(
            I18N::GetString("ui_insufficient_stronghold_level"),
            I18N::GetString("cfg_insufficient_stronghold_level_desc", {required}), I18N::GetString("error_popup"),
            I18N::GetString("ui_cancel"), true, [] {
                // Captures nothing from this screen, which is already closing. If the stronghold's
                // tile has no live view, confirming the dialogue has no further effect here.
                auto& views = BuildingView::BuildingViewDictionary();
                if (auto found = views.find(StrongholdTile); found != views.end())
                    if (BuildingView* stronghold = found->second.Get()) stronghold->Click(true);
            });
        return;
    }
    // Packs the three callback arguments into one value, because the busy pop-up passes a single
    // std::any on to its continuation.
    const BuildingUpgradeCostResult costResult{result, num, resourceEnum};
    if (const std::optional<BusyBuilderOffer> offer = BuildingBusyPopUpView::EveryBuilderBusyOffer(*user)) {
        CloseMethod();
        StartupHooks::PlayBaseSound("ErrorButtonClick");
        ViewHelper::ShowBuildingBusyPopupView(
            offer->BuildingId,
            [self = engine::Ref<BuildingUpgradeView>(this)](const std::any& data) {
                // Continues with the resource check using the result of the original press; the
                // builder check is not run again.
                if (BuildingUpgradeView* view = self.Get()) view->CheckResourceCondition(data);
            },
            costResult, offer->IsVip);
        return;
    }
    CheckResourceCondition(costResult);
}

// Reached directly from CostCallBack or later from the busy pop-up. In the second case the screen
// was already closed once, and CloseMethod is called again. A payload of another type returns
// before anything is closed.
void BuildingUpgradeView::CheckResourceCondition(const std::any& data) {
    const auto* costResult = std::any_cast<BuildingUpgradeCostResult>(&data);
    if (!costResult) return;
    CloseMethod();
    if (costResult->Result == CostResult::Success) {
        StartupHooks::PlayBaseSound("Building");
        DoUpgrade({});
        return;
    }
    StartupHooks::PlayBaseSound("ErrorButtonClick");
    ViewHelper::ShowNotEnoughResourcesView(
        costResult->ResourceEnum, costResult->Num,
        [self = engine::Ref<BuildingUpgradeView>(this)](const std::any& after) {
            // The shortage pop-up continues straight into DoUpgrade, without a second look at the
            // amounts on this side.
            if (BuildingUpgradeView* view = self.Get()) view->DoUpgrade(after);
        },
        {}, GdsEnumTaskType::UpgradeBuilding);
}

// The argument is ignored; it is there so the method fits the pop-up's std::any callback. The
// command is stamped with the server time and names the tile kept in _tileId. No task kind beyond
// UpgradeBuilding is chosen, and the optional argument is left empty.
void BuildingUpgradeView::DoUpgrade(const std::any&) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    std::make_shared<BuildingBeginWorkCommand>(Foundation::Utility::GetServerTimeStamp(), user, _tileId, std::nullopt,
                                               GdsEnumTaskType::UpgradeBuilding)
        ->Execute();
}

void BuildingUpgradeView::RegisterType() {
    auto& type = RegisterScreenType<BuildingUpgradeView>(Name);
    // Adds the update phase to whatever RegisterScreenType set, because OnUpdate has to poll the
    // animation. Assigning instead of or-ing would drop the other phases.
    type.phases |= engine::PhaseUpdate;
    engine::AddField(type, "EnoughColor", &BuildingUpgradeView::EnoughColor);
    engine::AddField(type, "NotEnoughColor", &BuildingUpgradeView::NotEnoughColor);
    engine::AddField(type, "NextLevelText", &BuildingUpgradeView::NextLevelText);
    engine::AddField(type, "UpgradeDescText", &BuildingUpgradeView::UpgradeDescText);
    engine::AddField(type, "BuildTimeText", &BuildingUpgradeView::BuildTimeText);
    engine::AddField(type, "StrongholdPanel", &BuildingUpgradeView::StrongholdPanel);
    engine::AddField(type, "StrongholdLevelText", &BuildingUpgradeView::StrongholdLevelText);
    engine::AddField(type, "CostBtn", &BuildingUpgradeView::CostBtn);
    engine::AddField(type, "PropertyParent", &BuildingUpgradeView::PropertyParent);
    engine::AddField(type, "UserDataCommandTypeEnums", &BuildingUpgradeView::UserDataCommandTypeEnums);
    engine::AddField(type, "Animator", &BuildingUpgradeView::Animator);
}
