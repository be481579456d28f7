/*
 * Offers two ways out of a food or iron shortage, buying the missing amount with gems or opening
 * chests, and then resumes the interrupted action. SetData turns the shortfall into a fixed total;
 * after a purchase or a chest the amount held is compared with that total, and Finish runs the
 * stored action and closes once it is reached. Where storage cannot take the resource, the pop-up
 * closes in favour of the storage guide instead. Subscriptions and the pending purchase last only
 * while the screen is enabled.
 */
#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronView.h"

#include <utility>

#include "features/buildings/screens/NotEnoughResourcesForFoodOrIronItemView.h"
#include "features/buildings/screens/ResourceStorageGuide.h"
#include "features/buildings/screens/ShortageGemPurchase.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/AbstractCommand.h"
#include "net/ExchangeResourceWithGemCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/BuildingParams.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

void PlaySound(const char* key) { StartupHooks::PlayBaseSound(key); }

void RebuildNow(engine::Node* node) {
    // Layout references may be unset, so a null node is skipped.
    if (!node) return;
    // Twice, so that nested layouts settle within the call.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*node);
}

}  // namespace

// Read from the user data on every call, so it reflects what a purchase or a chest has just added.
// Without user data it is zero.
int64_t NotEnoughResourcesForFoodOrIronView::Held() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    return user ? user->GetResourceCountByResourceType(ModelView().ResourceEnum) : 0;
}

void NotEnoughResourcesForFoodOrIronView::SetData(const std::any& param) {
    auto record = UiViewParam::ParamAs<NotEnoughResourcesForFoodOrIronViewParam>(param);
    if (!record) return;
    NotEnoughResourcesModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // The parameter carries the shortfall, not the total. With 300 held and 200 missing the total
    // is 500, and it stays 500 while the held amount grows.
    _needTotalNum = record->NeedValue + (user ? user->GetResourceCountByResourceType(record->ResourceEnum) : 0);
    _afterBuyAction = record->AfterBuyAction;
    _afterBuyActionData = record->Data;
    // The resource and the task type are set first so that they are in place when SetNeedValue
    // runs. The shortfall is narrowed to 32 bits there and must fit.
    model.ResourceEnum = record->ResourceEnum;
    model.TaskType = record->TaskType;
    model.SetNeedValue(static_cast<int32_t>(record->NeedValue));
}

void NotEnoughResourcesForFoodOrIronView::Refresh() {
    const NotEnoughResourcesModelView& model = ModelView();
    // What the interrupted action needs in all, beside what is held.
    Utility::SetTextContent(NeedText, std::to_string(_needTotalNum));
    Utility::SetTextContent(OwnText, std::to_string(Held()));
    Utility::SetTextContent(GemPriceText, std::to_string(model.NeedGemCount));
    if (CostButton* button = UseGemButton.Get()) button->SetData(PlayerResourceEnum::Gem, model.NeedGemCount);
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        model.ResourceEnum,
        [icon = ResourceIcon](const engine::AssetRef& sprite, engine::Object*) {
            Utility::SetImageSprite(icon, sprite);
        },
        this);
    // Copied into locals so that the row callback captures plain values instead of the model.
    const PlayerResourceEnum resource = model.ResourceEnum;
    const int64_t need = model.NeedValue;
    // The texts and the price above are already updated; without a template just the chest rows
    // are left out.
    if (!ItemTemplate.Get()) return;
    Utility::RefreshItemList<NotEnoughResourcesForFoodOrIronItemView, std::string>(
        _itemViews, &model.ItemIdList, ItemTemplate.Get(),
        [need, resource](NotEnoughResourcesForFoodOrIronItemView* row, const std::string& id) {
            row->SetData(id, need, resource);
        },
        ItemParent.Get());
    // Runs after the rows are filled, so the layout measures the new content. The extra nodes
    // follow in the order they are listed.
    RebuildNow(ItemParent.Get());
    for (const engine::NodeRef& node : ItemLayoutNodes) RebuildNow(node.Get());
}

void NotEnoughResourcesForFoodOrIronView::AfterBaseOnEnable() {
    if (CostButton* button = UseGemButton.Get())
        _costToken = button->CostAction.Add(
            [this](CostResult result, int32_t, PlayerResourceEnum) { UseGemButtonClick(result); });
    // The yield passed along is ignored, because UseItemSuccess measures progress by the amount
    // held.
    _itemUsed = ViewRespondListener::BagItemUsedSuccessEvent.Subscribe(
        [this](const std::shared_ptr<Yield>&) { UseItemSuccess(); });
    // The event is static and shared by the rows, so one subscription covers them however often
    // the list is rebuilt.
    _resourceExceed = NotEnoughResourcesForFoodOrIronItemView::ResourceExceedEvent.Subscribe(
        [this](PlayerResourceEnum resource) { ShowJumpGuideConfirmDlg(resource); });
}

void NotEnoughResourcesForFoodOrIronView::BeforeBaseOnDisable() {
    // Undoes the three registrations of AfterBaseOnEnable; left in place, their callbacks would
    // still reach this screen through the captured pointer.
    if (CostButton* button = UseGemButton.Get()) button->CostAction.Remove(_costToken);
    _costToken = 0;
    _itemUsed.Reset();
    _resourceExceed.Reset();
    // A closed pop-up no longer waits for its purchase.
    _purchase.Stop();
}

// Storage is checked before the gem result, so a player without room is led to the storage guide
// even when the gems would not suffice either. With 900 of 1000 food and 200 needed, 1100 exceeds
// the maximum and nothing is bought.
void NotEnoughResourcesForFoodOrIronView::UseGemButtonClick(CostResult result) {
    NotEnoughResourcesModelView& model = ModelView();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The storage must hold what is bought.
    if (model.ResourceEnum == PlayerResourceEnum::Food && user->Food + model.NeedValue > user->MaxFood)
        return ShowJumpGuideConfirmDlg(PlayerResourceEnum::Food);
    if (model.ResourceEnum == PlayerResourceEnum::Iron && user->Iron + model.NeedValue > user->MaxIron)
        return ShowJumpGuideConfirmDlg(PlayerResourceEnum::Iron);
    if (result == CostResult::Success) {
        PlaySound("CostButtonClick");
        _purchase.Send(user, model, [this](AbstractCommand& sent) { OnRequestSent(sent); });
        return;
    }
    // Every result other than Success is treated as a lack of gems.
    PlaySound("ErrorButtonClick");
    ViewHelper::ShowGemNotEnoughResourceView(0, nullptr);
    CloseMethod();
}

void NotEnoughResourcesForFoodOrIronView::OnRequestSent(AbstractCommand& command) {
    ViewHelper::ShowCommonMask(false);
    // Compared as strings, so the text decides and not the pointer. Other commands get no further
    // than hiding the mask.
    if (command.Name() != std::string(ExchangeResourceWithGemCommand::WireName)) return;
    _purchase.Stop();
    // Decided by what is now held, not by the reply itself; below the total the pop-up stays open.
    if (Held() >= _needTotalNum) Finish();
}

void NotEnoughResourcesForFoodOrIronView::UseItemSuccess() {
    ViewHelper::ShowCommonMask(false);
    const int64_t held = Held();
    // With a total of 500 and 450 held after a chest, the need drops to 50 and the pop-up stays
    // open for the rest.
    if (held < _needTotalNum) {
        ModelView().SetNeedValue(static_cast<int32_t>(_needTotalNum - held));
        return;
    }
    Finish();
}

void NotEnoughResourcesForFoodOrIronView::Finish() {
    // Taken first: closing drops the screen's data.
    auto action = std::move(_afterBuyAction);
    std::any data = std::move(_afterBuyActionData);
    // A moved-from callable may still hold something, so it is emptied explicitly. A second call
    // then finds no action and merely closes.
    _afterBuyAction = nullptr;
    // Runs while the pop-up is still open, on the local copies, so the action may itself close or
    // reopen screens without losing its data.
    if (action) action(data);
    CloseMethod();
}

void NotEnoughResourcesForFoodOrIronView::ShowJumpGuideConfirmDlg(PlayerResourceEnum resource) {
    // Closes before the guide's dialog opens. The after-buy action is not run on this path, since
    // the shortage remains.
    CloseMethod();
    ResourceStorageGuide::ShowJumpGuideConfirmDlg(resource, IsToCity);
}

void NotEnoughResourcesForFoodOrIronView::CloseMethod() {
    // Raised before the base class closes the screen. Finish, the storage guide and the gem
    // shortage close through here, so listeners hear of each.
    RefreshOwnResourceEvent.Invoke();
    AbstractUiViewBase::CloseMethod();
}

void NotEnoughResourcesForFoodOrIronView::Register() {
    using engine::AddField;
    using V = NotEnoughResourcesForFoodOrIronView;
    auto& type = RegisterScreenType<V>(Name);
    // The strings are separate from the member names and have to be kept in step by hand when a
    // member is renamed.
    AddField(type, "ResourceIcon", &V::ResourceIcon);
    AddField(type, "NeedText", &V::NeedText);
    AddField(type, "OwnText", &V::OwnText);
    AddField(type, "GemPriceText", &V::GemPriceText);
    AddField(type, "UseGemButton", &V::UseGemButton);
    AddField(type, "ItemParent", &V::ItemParent);
    AddField(type, "ItemTemplate", &V::ItemTemplate);
    AddField(type, "ItemLayoutNodes", &V::ItemLayoutNodes);
}
