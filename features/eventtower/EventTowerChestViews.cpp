/*
 * Draws the chest list, its rows and the package offer from their model views, and turns taps into
 * claims, purchases or a further pop-up. An opening parameter hands the tower id to the model
 * view, whose DataList feeds the list, and each entry then goes to a row, which picks its look
 * from the chest status. A tap on an accepted paid row passes the tower and package ids on to the
 * offer. Button tokens and event subscriptions last from enabling to disabling, so each hook made
 * in one is undone in the other.
 */
#include "features/eventtower/EventTowerChestViews.h"

#include <utility>

#include "features/eventtower/EventTowerQueryCommands.h"
#include "features/shop/billing/ChargeManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/shop/GdsFund.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EventTowerPopupIps.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/AsynchronousLoadSpriteComponent.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using Status = EventTowerChestStatusEnum;

namespace {

// A null reference is skipped. The grey state is set only while showing, so a hidden button keeps
// its old tint until the next call that shows it.
void ShowButton(const engine::Ref<engine::Button>& button, bool show, bool grey) {
    engine::Button* target = button.Get();
    if (!target) return;
    target->GetNode()->SetActive(show);
    if (show) UiEffectHelper::SetImageGray(grey, target->GetNode()->GetComponent<engine::Image>());
}

void ShowNode(const engine::NodeRef& node, bool show) { Utility::SetNodeShow(node, show); }

}  // namespace

// ---- Chest list ----------------------------------------------------------------------------------------------

void EventTowerChestPopupView::SetData(const std::any& param) {
    std::shared_ptr<EventTowerChestPopupViewIps> ips = UiViewParam::ParamAs<EventTowerChestPopupViewIps>(param);
    // A parameter of another type leaves the previous tower in place.
    if (!ips) return;
    // Kept because the claim handler needs the tower id again after this call is over.
    _param = std::move(ips);
    ModelView().SetEventTowerId(_param->EventTowerId);
}

void EventTowerChestPopupView::Refresh() {
    const EventTowerChestPopupModelView& model = ModelView();
    Utility::ListViewRefresh(
        ChestList,
        [this](engine::LoopListView& list, int index) -> engine::Node* {
            // The rows are read from the model view at each call instead of being captured, so the
            // index is checked against the list as it is now. With three rows, 0 to 2 are valid,
            // while -1 or 3 gives no node.
            const auto& rows = ModelView().DataList;
            if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
            const EventTowerChestItemData& row = rows[static_cast<size_t>(index)];
            engine::Node* node = list.NewListViewItem(
                row.EventTowerChestType == EventTowerChestType::Pay ? PayItemTemplate : FreeItemTemplate);
            if (!node) return nullptr;
            // Named by position, so that a row is found by path.
            node->SetName(std::to_string(index));
            if (EventTowerChestItem* item = node->GetComponent<EventTowerChestItem>()) item->SetData(row);
            return node;
        },
        static_cast<int32_t>(model.DataList.size()));
}

void EventTowerChestPopupView::AfterBaseOnEnable() {
    // A claimed free chest may bring its paid row: the list is rebuilt for the same tower.
    claim_ = ModelViewRespondListener::ClaimEventTowerRewardEvent.Subscribe([this](const auto&) {
        // The event's content is not looked at, so a claim reply for any tower reloads the one
        // shown here. Nothing happens before a parameter has been accepted.
        if (_param) ModelView().SetEventTowerId(_param->EventTowerId);
    });
}

// The handler holds a pointer to this view, so its subscription must not outlast the enabled
// state.
void EventTowerChestPopupView::BeforeBaseOnDisable() { claim_.Reset(); }

void EventTowerChestPopupView::Register() {
    // The type is registered with the "View" ending, whereas Name, used for the path and layer
    // lookups, lacks it.
    auto& type = RegisterScreenType<EventTowerChestPopupView>("EventTowerChestPopupView");
    engine::AddField(type, "ChestList", &EventTowerChestPopupView::ChestList);
}

// ---- Chest row -------------------------------------------------------------------------------------------------

void EventTowerChestItem::Refresh() {
    const EventTowerChestItemModelView& model = ModelView();
    // Until SetData has supplied a chest, the row stays as it is.
    if (!model.EventTowerChestItemData) return;
    const EventTowerChestItemData& data = *model.EventTowerChestItemData;
    const Status status = model.ChestStatusStatus;
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.Yield, false, nullptr, true);
    // The buttons, mark and glow are hidden first and then shown by status, so a row drawn again
    // with another status or type keeps none of its former look.
    ShowButton(FreeButton, false, false);
    ShowButton(StoreButton, false, false);
    ShowNode(ClaimedMark, false);
    ShowNode(Glow, false);
    if (data.EventTowerChestType == EventTowerChestType::Pay) {
        // PayAccepted shows the button in normal colour and UnAccepted shows it grey; PayCollected
        // and PayOutOfDate leave it hidden.
        ShowButton(StoreButton, status == Status::PayAccepted || status == Status::UnAccepted,
                   status == Status::UnAccepted || status == Status::PayOutOfDate);
        // An out-of-date paid chest still glows, although its button and bubble are hidden.
        ShowNode(Glow,
                 status == Status::PayAccepted || status == Status::PayCollected || status == Status::PayOutOfDate);
        // The parent of the text is switched, not the text alone, so whatever else sits under that
        // parent appears and disappears with it.
        if (engine::Text* bubble = BubbleText.Get())
            if (engine::Node* parent = bubble->GetNode()->Parent())
                parent->SetActive(status == Status::PayAccepted || status == Status::PayCollected);
        Utility::SetTextContent(BubbleText, model.BubbleKey);
        Utility::SetTextContent(PriceText, model.AchievementPackagePrice);
    } else {
        // FreeAccepted gives a normal button and UnAccepted a grey one. FreeCollected gives none,
        // and the claimed mark below takes over.
        ShowButton(FreeButton, status == Status::FreeAccepted || status == Status::UnAccepted,
                   status == Status::UnAccepted);
    }
    ShowNode(ClaimedMark, status == Status::FreeCollected || status == Status::PayCollected);
    if (AsynchronousLoadSpriteComponent* image = ChestImage.Get()) image->LoadSpriteByPath(model.ChestImage);
    Utility::SetTextContent(NameText, I18N::GetString(NameKey, {data.StagesCleared}));
}

void EventTowerChestItem::OnFreeButtonClick() {
    const EventTowerChestItemModelView& model = ModelView();
    // The button is also shown, in grey, for a chest not yet earned, so the status is checked
    // again here and such a tap does nothing.
    if (model.ChestStatusStatus != Status::FreeAccepted || !model.EventTowerChestItemData) return;
    StartupHooks::PlayBaseSound("NormalButtonClick");
    // Raised before Execute, so that whatever lifts the mask during or after the command comes
    // later; the other way round, it could cover the screen once the claim is over.
    ViewHelper::ShowCommonMask(true);
    // The tower id and the chest index together identify the claim; a stashed claim is rebuilt
    // from the same pair, as "base_id" and "reward_index".
    auto command = std::make_shared<ClaimEventTowerRewardCommand>(
        Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance,
        model.EventTowerChestItemData->EventTowerId, model.EventTowerChestItemData->Index);
    command->Execute();
}

void EventTowerChestItem::OnStoreButtonClick() {
    const EventTowerChestItemModelView& model = ModelView();
    // The tap does nothing without a package, a store item in that package or a charge manager.
    if (!model.AchievementPackage || !model.AchievementPackage->Sku || !ChargeManager::Instance) return;
    // The package id goes along with the store item here, whereas the offer pop-up passes none.
    ChargeManager::Instance->Purchase(*model.AchievementPackage->Sku, model.AchievementPackageId);
}

void EventTowerChestItem::OnPackageButtonClick() {
    const EventTowerChestItemModelView& model = ModelView();
    // Only a paid chest that can be bought now opens the offer; the other statuses ignore the tap.
    if (model.ChestStatusStatus != Status::PayAccepted || !model.EventTowerChestItemData) return;
    // FloorChestPopupView::SetData takes the tower and package ids from this object to fill its
    // own model view.
    auto ips = std::make_shared<FloorChestPopupViewIps>();
    ips->EventTowerId = model.EventTowerChestItemData->EventTowerId;
    ips->AchievementPackageId = model.AchievementPackageId;
    ips->SkuId = model.SkuId;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(FloorChestPopupViewIps::ViewName, ips);
}

void EventTowerChestItem::OnEnable() {
    // Token 0 means that no listener is attached. The test keeps a repeated enabling from adding a
    // second one, which would run the handler twice per tap.
    if (freeToken_ == 0) freeToken_ = Utility::AddButtonClickListener(FreeButton, [this] { OnFreeButtonClick(); });
    if (storeToken_ == 0) storeToken_ = Utility::AddButtonClickListener(StoreButton, [this] { OnStoreButtonClick(); });
    if (packageToken_ == 0)
        packageToken_ = Utility::AddButtonClickListener(PackageButton, [this] { OnPackageButtonClick(); });
    ViewBase<EventTowerChestItemModelView>::OnEnable();
}

void EventTowerChestItem::OnDisable() {
    // The base is disabled first and the listeners go afterwards, the reverse of OnEnable.
    ViewBase<EventTowerChestItemModelView>::OnDisable();
    Utility::RemoveButtonClickListener(FreeButton, freeToken_);
    Utility::RemoveButtonClickListener(StoreButton, storeToken_);
    Utility::RemoveButtonClickListener(PackageButton, packageToken_);
    // Back to 0, or the next OnEnable would take the buttons for attached and leave them dead.
    freeToken_ = storeToken_ = packageToken_ = 0;
}

void EventTowerChestItem::RegisterType() {
    using engine::AddField;
    using V = EventTowerChestItem;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call finds the type and returns, so it is registered once and its fields are not
    // added again.
    if (registry.Find("EventTowerChestItem")) return;
    auto& type = registry.Register<V>("EventTowerChestItem", engine::PhaseEndOfFrame);
    AddField(type, "NameText", &V::NameText);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "FreeButton", &V::FreeButton);
    AddField(type, "StoreButton", &V::StoreButton);
    AddField(type, "PackageButton", &V::PackageButton);
    AddField(type, "ClaimedMark", &V::ClaimedMark);
    AddField(type, "Glow", &V::Glow);
    AddField(type, "ChestImage", &V::ChestImage);
    AddField(type, "BubbleText", &V::BubbleText);
    AddField(type, "PriceText", &V::PriceText);
}

// ---- Floor-chest offer -------------------------------------------------------------------------------------------

void FloorChestPopupView::SetData(const std::any& param) {
    // Unlike the chest list, this view keeps no copy of its parameter; both ids live on in the
    // model view.
    if (std::shared_ptr<FloorChestPopupViewIps> ips = UiViewParam::ParamAs<FloorChestPopupViewIps>(param))
        ModelView().SetData(ips->EventTowerId, ips->AchievementPackageId);
}

void FloorChestPopupView::Refresh() {
    const FloorChestPopupModelView& model = ModelView();
    Utility::SetTextContent(DiscountText, model.DiscountRichText);
    Utility::SetTextContent(TitleText, model.TitleRichText);
    Utility::SetTextContent(PriceText, model.PackagePrice);
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.Yield, false, nullptr, true);
}

void FloorChestPopupView::OnBuyButtonClick() {
    // A copy, so the id that was checked is the id that is bought, even if the model view changes
    // in between.
    const std::string sku = ModelView().SkuId;
    // Without a store item there is nothing to buy, and no mask that only a confirmation would lift.
    if (sku.empty() || !ChargeManager::Instance) return;
    // Raised before Purchase, so that a success reported from within that call finds the mask up
    // and can lower it.
    ViewHelper::ShowCommonMask(true);
    ChargeManager::Instance->Purchase(sku, std::nullopt);
}

void FloorChestPopupView::AfterBaseOnEnable() {
    if (buyToken_ == 0) buyToken_ = Utility::AddButtonClickListener(BuyButton, [this] { OnBuyButtonClick(); });
    // The event carries no data, so any successful platform charge lowers the mask and closes this
    // offer while it is enabled.
    charge_ = ViewRespondListener::PlatformChargeSuccessEvent.Subscribe([this] {
        ViewHelper::ShowCommonMask(false);
        CloseMethod();
    });
}

void FloorChestPopupView::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(BuyButton, buyToken_);
    // Cleared so that the next enabling attaches the buy button again.
    buyToken_ = 0;
    charge_.Reset();
}

void FloorChestPopupView::Register() {
    using engine::AddField;
    using V = FloorChestPopupView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "DiscountText", &V::DiscountText);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "BuyButton", &V::BuyButton);
    AddField(type, "PriceText", &V::PriceText);
    AddField(type, "RewardList", &V::RewardList);
}
