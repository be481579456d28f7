/*
 * Shows a resource shortfall and lets the player buy the missing amount with gems, go to the gem
 * store or give up. SetData stores the shortfall in the model and the interrupted action in the
 * view, and Refresh draws from the model. A press on the cost button is first checked against
 * storage room, then sent as a purchase. OnRequestSent resumes the interrupted action once the
 * exchange command is reported.
 */
#include "features/buildings/screens/NotEnoughResourcesView.h"

#include <utility>

#include "features/buildings/screens/ResourceStorageGuide.h"
#include "features/buildings/screens/ShortageGemPurchase.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/MallViewIps.h"

using PlinthUtils::Utility;

void NotEnoughResourcesView::SetData(const std::any& param) {
    auto record = UiViewParam::ParamAs<NotEnoughResourceViewParam>(param);
    // The food-and-iron parameter is turned away even where it converts to the general type.
    if (!record || dynamic_cast<const NotEnoughResourcesForFoodOrIronViewParam*>(record.get())) return;
    NotEnoughResourcesModelView& model = ModelView();
    _afterBuyAction = record->AfterBuyAction;
    _afterBuyActionData = record->Data;
    model.ResourceEnum = record->ResourceEnum;
    model.TaskType = record->TaskType;
    // Set last because this call announces the change: whoever reacts to it must already find the
    // new resource and task type in the model.
    model.SetNeedValue(static_cast<int32_t>(record->NeedValue));
}

void NotEnoughResourcesView::BeforeBaseOnEnable() {
    // These texts do not depend on the shortfall, so they are written on the first enable only.
    if (_staticTextsSet) return;
    _staticTextsSet = true;
    Utility::SetTextContent(TitleText, I18N::GetString("ui_insufficient_resources"));
    Utility::SetTextContent(GemDescText, I18N::GetString("ui_get_more_with_gems"));
    Utility::SetTextContent(GemCountLabelText, I18N::GetString("ui_you_have"));
    if (LabelButton* notNow = NotNowButton.Get()) notNow->SetText(I18N::GetString("ui_think"));
}

void NotEnoughResourcesView::Refresh() {
    const NotEnoughResourcesModelView& model = ModelView();
    Utility::SetTextContent(
        ResourceDescText,
        I18N::GetString(model.ResourceEnum == PlayerResourceEnum::Food ? "ui_food_not_enough" : "ui_iron_not_enough"));
    // The callback holds a Ref to the image and not the view itself, as the sprite may arrive
    // later.
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        model.ResourceEnum,
        [icon = ResourceIcon](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(icon, sprite);
        },
        this);
    Utility::SetTextContent(GemCountText, std::to_string(model.OwnGemCount));
    if (CostButton* button = CostBtn.Get())
        button->SetData(PlayerResourceEnum::Gem, model.NeedGemCount, I18N::GetString("ui_get_more_with_gems"));
}

void NotEnoughResourcesView::AfterBaseOnEnable() {
    if (CostButton* button = CostBtn.Get())
        _costToken =
            button->CostAction.Add([this](CostResult result, int32_t, PlayerResourceEnum) { CostBtnCallBack(result); });
    if (LabelButton* notNow = NotNowButton.Get())
        _notNowToken = Utility::AddButtonClickListener(notNow->Btn, [this] { CloseMethod(); });
    _addGemsToken = Utility::AddButtonClickListener(AddGemsButton, [this] { AddGemsButtonClick(); });
}

// Undoes AfterBaseOnEnable, so that a view enabled again does not answer one click twice.
void NotEnoughResourcesView::BeforeBaseOnDisable() {
    if (CostButton* button = CostBtn.Get()) button->CostAction.Remove(_costToken);
    if (LabelButton* notNow = NotNowButton.Get(); notNow && _notNowToken)
        Utility::RemoveButtonClickListener(notNow->Btn, _notNowToken);
    if (_addGemsToken) Utility::RemoveButtonClickListener(AddGemsButton, _addGemsToken);
    _costToken = _notNowToken = _addGemsToken = 0;
    // A closed pop-up no longer waits for its purchase.
    _purchase.Stop();
}

// Room in the storage is checked before the button's result, so a player short of both room and
// gems is sent to the storage guide and not to the gem pop-up. With 900 food, a maximum of 1000
// and 200 needed, 1100 exceeds 1000 and nothing is bought; needing 100 fills the storage exactly
// and passes.
void NotEnoughResourcesView::CostBtnCallBack(CostResult result) {
    NotEnoughResourcesModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The storage must hold what is bought.
    const PlayerResourceEnum resource = model.ResourceEnum;
    if ((resource == PlayerResourceEnum::Food && user->Food + model.NeedValue > user->MaxFood) ||
        (resource == PlayerResourceEnum::Iron && user->Iron + model.NeedValue > user->MaxIron)) {
        // The guide gets the local copy of the resource, since the model's own value becomes None
        // on Deactivate.
        CloseMethod();
        ResourceStorageGuide::ShowJumpGuideConfirmDlg(resource, IsToCity);
        return;
    }
    if (result == CostResult::Success) {
        StartupHooks::PlayBaseSound("CostButtonClick");
        _purchase.Send(user, model, [this](AbstractCommand& sent) { OnRequestSent(sent); });
        return;
    }
    StartupHooks::PlayBaseSound("ErrorButtonClick");
    ViewHelper::ShowGemNotEnoughResourceView(0, nullptr);
    CloseMethod();
}

// Handles the commands reported by the purchase. One with another name is ignored and the wait
// goes on.
void NotEnoughResourcesView::OnRequestSent(AbstractCommand& command) {
    if (command.Name() != std::string(ExchangeResourceWithGemCommand::WireName)) return;
    _purchase.Stop();
    // Taken first: closing drops the screen's data.
    auto action = std::move(_afterBuyAction);
    std::any data = std::move(_afterBuyActionData);
    // A moved-from std::function has an unspecified state; setting it to null makes sure that a
    // second report cannot run the action again.
    _afterBuyAction = nullptr;
    if (action) action(data);
    CloseMethod();
}

// Closes this pop-up and clears the rest of the popup layer before the store page is shown.
void NotEnoughResourcesView::AddGemsButtonClick() {
    CloseMethod();
    if (UiManager* manager = UiManager::Instance()) manager->ClearUi(UiLayerEnum::Popup);
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void NotEnoughResourcesView::RegisterType() {
    using engine::AddField;
    using V = NotEnoughResourcesView;
    // Pairs each widget member with a field name; a widget added to the class needs its own entry
    // here to be reachable by name.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ResourceDescText", &V::ResourceDescText);
    AddField(type, "ResourceIcon", &V::ResourceIcon);
    AddField(type, "GemDescText", &V::GemDescText);
    AddField(type, "GemCountText", &V::GemCountText);
    AddField(type, "GemCountLabelText", &V::GemCountLabelText);
    AddField(type, "NotNowButton", &V::NotNowButton);
    AddField(type, "CostBtn", &V::CostBtn);
    AddField(type, "AddGemsButton", &V::AddGemsButton);
}
