/*
 * Shows the watch tower's stock and lets the player collect it, either directly or through a
 * pop-up that offers an advertisement. The tower screen draws from its model and owns the actual
 * collection in OnCollectWithoutAd. The pop-up receives the amounts when it is opened, gets its
 * multiplied rewards from the opening callback, and reports a plain collection back through a
 * static event. Subscriptions of both screens live from enable to disable and are tracked by
 * tokens, with 0 meaning not attached.
 */
#include "features/buildings/screens/BuildingWatchTowerView.h"

#include <memory>
#include <string>

#include "features/buildings/city/BuildingView.h"
#include "features/shop/ads/AdViewSettings.h"
#include "features/shop/ads/AdsManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/MallViewIps.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The sprite arrives through a callback, which holds its own copy of the icon reference, so it
// does not depend on the caller's argument still existing.
void LoadResourceIcon(const engine::Ref<engine::Image>& icon, PlayerResourceEnum resource) {
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        resource, [icon](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(icon, sprite); },
        icon.Get());
}

// The image provides both the node and the sprite of the flight, so without it no animation is
// started. The end points are passed on as they are, even if unset.
void Fly(const engine::Ref<engine::Image>& icon, const engine::NodeRef& start, const engine::NodeRef& end) {
    const engine::Image* image = icon.Get();
    if (!image) return;
    CollectFlyAnimationManager::FlyBetweenUi(image->GetNode(), image->sprite, start.Get(), end.Get(),
                                             FlyType::BaseResource);
}

}  // namespace

std::string BuildingWatchTowerView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingWatchTowerView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Normal); }

void BuildingWatchTowerView::SetData(const std::any& param) {
    // A parameter that is not a string leaves the current tower in place.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void BuildingWatchTowerView::OnStart() {
    UiViewComponent::OnStart();
    // Hands over the change types bound in RegisterType, after the base class has started.
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(UserDataCommandTypeEnums);
}

void BuildingWatchTowerView::BeforeBaseOnEnable() {
    // Each listener is guarded by its own token, so a repeated enable does not attach it twice and
    // one press cannot collect twice through a doubled handler.
    if (!_collectToken)
        _collectToken = PlinthUtils::Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
    if (!_adCollectToken)
        _adCollectToken =
            PlinthUtils::Utility::AddButtonClickListener(AdCollectButton, [this] { AdCollectButtonClick(); });
    if (!_storeToken) _storeToken = PlinthUtils::Utility::AddButtonClickListener(StoreButton, [] { StoreButtonClick(); });
    // The event is static and belongs to the pop-up's class, so the two screens need no pointer to
    // each other. It is answered only while this screen is enabled.
    if (!_withoutAdToken)
        _withoutAdToken = WatchTowerCollectResPopView::OnCollectResWithoutAd.Add([this] { OnCollectWithoutAd(); });
    // The advertisement collection shows only while an advertisement is loaded.
    if (!_adLoadToken) _adLoadToken = AdsManager::OnAdLoadSuccess.Add([this] { ModelView().ForceInvokeDataChangeEvent(); });
}

void BuildingWatchTowerView::BeforeBaseOnDisable() {
    // Most of these handlers capture this screen, and the two events outlive it, so a handler left
    // attached could be called on a destroyed view. Buttons are released with the same token they
    // were attached with.
    if (_collectToken) PlinthUtils::Utility::RemoveButtonClickListener(CollectButton, _collectToken);
    if (_adCollectToken) PlinthUtils::Utility::RemoveButtonClickListener(AdCollectButton, _adCollectToken);
    if (_storeToken) PlinthUtils::Utility::RemoveButtonClickListener(StoreButton, _storeToken);
    if (_withoutAdToken) WatchTowerCollectResPopView::OnCollectResWithoutAd.Remove(_withoutAdToken);
    if (_adLoadToken) AdsManager::OnAdLoadSuccess.Remove(_adLoadToken);
    _collectToken = _adCollectToken = _storeToken = _withoutAdToken = _adLoadToken = 0;
}

void BuildingWatchTowerView::Refresh() {
    BuildingWatchTowerModelView& model = ModelView();
    // Without a building record the texts and buttons keep their previous state.
    if (!model.BuildingData) return;
    PlinthUtils::Utility::SetTextContent(TitleText, model.TitleStr);
    PlinthUtils::Utility::SetTextContent(FoodTimeText, "x" + std::to_string(model.FoodTimeNum));
    PlinthUtils::Utility::SetTextContent(IronTimeText, "x" + std::to_string(model.IronTimeNum));
    PlinthUtils::Utility::SetTextContent(
        FoodNumText, std::to_string(model.FoodTimeNumCurrent) + "/" + std::to_string(model.FoodTimeNumMax));
    PlinthUtils::Utility::SetTextContent(
        IronNumText, std::to_string(model.IronTimeNumCurrent) + "/" + std::to_string(model.IronTimeNumMax));
    // Returns the slider position, for example 150 of 600 gives 0.25. A tower with no capacity
    // gives 0 instead of dividing by zero.
    const auto fraction = [](int64_t current, int32_t capacity) {
        return capacity > 0 ? static_cast<float>(static_cast<double>(current) / capacity) : 0.0f;
    };
    if (engine::Slider* slider = FoodSlider.Get()) slider->SetValue(fraction(model.FoodTimeNumCurrent, model.FoodTimeNumMax));
    if (engine::Slider* slider = IronSlider.Get()) slider->SetValue(fraction(model.IronTimeNumCurrent, model.IronTimeNumMax));
    LoadResourceIcon(FoodIcon, model.FoodEnum);
    LoadResourceIcon(FoodIcon2, model.FoodEnum);
    LoadResourceIcon(IronIcon, model.IronEnum);
    LoadResourceIcon(IronIcon2, model.IronEnum);
    // The plain button stays visible and merely stops reacting, while the advertisement button
    // below is hidden altogether when it cannot be used.
    if (engine::Button* collect = CollectButton.Get()) collect->interactable = model.CanCollect && !model.IsFull;
    // CanWatch is asked at each refresh, which is why a loaded advertisement has to trigger one
    // through the model's change event.
    if (engine::Button* adCollect = AdCollectButton.Get())
        adCollect->GetNode()->SetActive(model.CanCollect && !model.IsFull &&
                                        AdsManager::CanWatch(AdViewTypeEnum::Watch_Tower));
    // The waiting panel and the full notice exclude each other: a full storage shows the notice
    // even if the tower is still waiting, and a collectable tower shows neither.
    PlinthUtils::Utility::SetNodeShow(NextTimePanel, !model.CanCollect && !model.IsFull);
    PlinthUtils::Utility::SetNodeShow(FullTip, model.IsFull);
    // Must come after the panel has been switched, since the test reads the text's current
    // visibility. A hidden text is not given a time.
    if (::ShowTimeText* next = NextTimeText.Get(); next && next->GetNode()->ActiveInHierarchy())
        next->SetTime(model.NextCollectTime, true, nullptr, false);
}

void BuildingWatchTowerView::CollectButtonClick() { OnCollectWithoutAd(); }

// Shared by the screen's own button and by the pop-up's event, so both routes give the same
// notices, animation and collection.
void BuildingWatchTowerView::OnCollectWithoutAd() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const bool foodFull = user->Food >= user->MaxFood;
    const bool ironFull = user->Iron >= user->MaxIron;
    // Each full resource gets its own notice, so two can appear for one press. The storage is
    // compared before the collection below is started.
    if (foodFull) CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_food_full"), true);
    if (ironFull) CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_iron_full"), true);
    // One resource with room is enough for both icons to fly: food 500/500 and iron 300/500 gives
    // the food notice and two flights. With both full there is no flight.
    if (!foodFull || !ironFull) {
        Fly(FoodIcon, FoodFlyStart, FoodFlyEnd);
        Fly(IronIcon, IronFlyStart, IronFlyEnd);
    }
    // Called in every case once a user exists, also after both notices; the tower is identified by
    // the model's id.
    BuildingView::CollectButtonClickProcess(user, ModelView().Id());
}

// Opens the pop-up with the amounts shown at the moment of the press. They are copied into locals,
// so a later update of this model does not alter what the pop-up displays.
void BuildingWatchTowerView::AdCollectButtonClick() {
    const BuildingWatchTowerModelView& model = ModelView();
    const GdsAdViewSetting* setting = FirstAdViewSetting(AdViewTypeEnum::Watch_Tower);
    // Without a setting for the watch tower the ratio is 0, and both rewards are shown as +0.
    const int64_t ratio = setting ? setting->ResourcesRatio : 0;
    const int64_t food = model.FoodTimeNumCurrent, iron = model.IronTimeNumCurrent;
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    const std::shared_ptr<UiViewParam> info = std::make_shared<WatchTowerInfo>(food, iron, model.Id());
    // The amounts travel in two ways: the current stock goes in the parameter object that SetData
    // unpacks, and the rewards are written by this callback once it is given the view.
    manager->ShowUi(WatchTowerCollectResPopView::Name, info, true, false, nullptr, [food, iron, ratio](IView* view) {
        // The cast also yields null for a null view, so one test covers a failed opening and a
        // view of another type.
        auto* popup = dynamic_cast<WatchTowerCollectResPopView*>(view);
        if (!popup) return;
        WatchTowerCollectResPopModelView& shown = popup->ModelView();
        // With 120 food and a ratio of 2 the pop-up shows +240. This value is for display; the
        // press below passes no amount to the advertisement.
        shown.RewardFoodCount = food * ratio;
        shown.RewardIronCount = iron * ratio;
        // Stored in the model so that the pop-up can start the advertisement without knowing which
        // kind it belongs to.
        shown.OnAdRewardStart = [] { AdsManager::ShowRewardAd(AdViewTypeEnum::Watch_Tower); };
        // The rewards are plain fields whose assignment announces nothing, so the redraw has to be
        // requested after they are all set.
        shown.ForceInvokeDataChangeEvent();
    });
}

// Uses no state of the screen, and its click handler captures nothing.
void BuildingWatchTowerView::StoreButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowStorePage(MallPage::CyclePackage);
}

void BuildingWatchTowerView::RegisterType() {
    using engine::AddField;
    // Asks for no extra phase, as this screen is redrawn by model changes and not by a frame
    // update.
    auto& type = RegisterScreenType<BuildingWatchTowerView>(Name);
    AddField(type, "TitleText", &BuildingWatchTowerView::TitleText);
    AddField(type, "FoodTimeText", &BuildingWatchTowerView::FoodTimeText);
    AddField(type, "IronTimeText", &BuildingWatchTowerView::IronTimeText);
    AddField(type, "FoodSlider", &BuildingWatchTowerView::FoodSlider);
    AddField(type, "IronSlider", &BuildingWatchTowerView::IronSlider);
    AddField(type, "FoodNumText", &BuildingWatchTowerView::FoodNumText);
    AddField(type, "IronNumText", &BuildingWatchTowerView::IronNumText);
    AddField(type, "NextTimeText", &BuildingWatchTowerView::NextTimeText);
    AddField(type, "CollectButton", &BuildingWatchTowerView::CollectButton);
    AddField(type, "AdCollectButton", &BuildingWatchTowerView::AdCollectButton);
    AddField(type, "FoodIcon", &BuildingWatchTowerView::FoodIcon);
    AddField(type, "FoodIcon2", &BuildingWatchTowerView::FoodIcon2);
    AddField(type, "IronIcon", &BuildingWatchTowerView::IronIcon);
    AddField(type, "IronIcon2", &BuildingWatchTowerView::IronIcon2);
    AddField(type, "NextTimePanel", &BuildingWatchTowerView::NextTimePanel);
    AddField(type, "StoreButton", &BuildingWatchTowerView::StoreButton);
    AddField(type, "FullTip", &BuildingWatchTowerView::FullTip);
    AddField(type, "FoodFlyStart", &BuildingWatchTowerView::FoodFlyStart);
    AddField(type, "FoodFlyEnd", &BuildingWatchTowerView::FoodFlyEnd);
    AddField(type, "IronFlyStart", &BuildingWatchTowerView::IronFlyStart);
    AddField(type, "IronFlyEnd", &BuildingWatchTowerView::IronFlyEnd);
    AddField(type, "UserDataCommandTypeEnums", &BuildingWatchTowerView::UserDataCommandTypeEnums);
}

std::string WatchTowerCollectResPopView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum WatchTowerCollectResPopView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

// A parameter of another type is ignored and the model keeps its earlier contents.
void WatchTowerCollectResPopView::SetData(const std::any& param) {
    const std::shared_ptr<WatchTowerInfo> info = UiViewParam::ParamAs<WatchTowerInfo>(param);
    if (!info) return;
    WatchTowerCollectResPopModelView& model = ModelView();
    model.CurFoodCount = info->FoodCount;
    model.CurIronCount = info->IronCount;
    model.SetId(info->BuildingId);
    // Requested explicitly because the counts are plain fields: reopening for the same tower with
    // new amounts would leave the id unchanged.
    model.ForceInvokeDataChangeEvent();
}

// Attaches the plain collect button. The advertisement handlers are instead exposed by name in
// RegisterType.
void WatchTowerCollectResPopView::BeforeBaseOnEnable() {
    if (!_collectToken)
        _collectToken = PlinthUtils::Utility::AddButtonClickListener(CollectButton, [this] { OnCollectButtonClick(); });
}

void WatchTowerCollectResPopView::BeforeBaseOnDisable() {
    if (_collectToken) PlinthUtils::Utility::RemoveButtonClickListener(CollectButton, _collectToken);
    _collectToken = 0;
}

// Draws from the model alone. The rewards read +0 on a new model until the opening callback has
// filled them in, after which it asks for another refresh.
void WatchTowerCollectResPopView::Refresh() {
    const WatchTowerCollectResPopModelView& model = ModelView();
    PlinthUtils::Utility::SetTextContent(CurFoodText, std::to_string(model.CurFoodCount));
    PlinthUtils::Utility::SetTextContent(CurIronText, std::to_string(model.CurIronCount));
    PlinthUtils::Utility::SetTextContent(RewardFoodText, "+" + std::to_string(model.RewardFoodCount));
    PlinthUtils::Utility::SetTextContent(RewardIronText, "+" + std::to_string(model.RewardIronCount));
}

// Closes first and then raises the event, so notices and flying icons come after the close
// request. The pop-up does no collecting itself; the tower screen's listener does.
void WatchTowerCollectResPopView::OnCollectButtonClick() {
    CloseMethod();
    OnCollectResWithoutAd.Invoke();
}

// The function is empty until the tower screen's opening callback sets it, and calling an empty
// std::function would throw, hence the test.
void WatchTowerCollectResPopView::OnAdRewardStart() {
    if (const std::function<void()>& start = ModelView().OnAdRewardStart) start();
}

// Kept apart from OnAdStarted although both just close, because each is registered under its own
// name.
void WatchTowerCollectResPopView::OnAdStart() { CloseMethod(); }

void WatchTowerCollectResPopView::OnAdStarted() { CloseMethod(); }

void WatchTowerCollectResPopView::RegisterType() {
    using engine::AddField;
    auto& type = RegisterScreenType<WatchTowerCollectResPopView>(Name);
    AddField(type, "CurFoodText", &WatchTowerCollectResPopView::CurFoodText);
    AddField(type, "CurIronText", &WatchTowerCollectResPopView::CurIronText);
    AddField(type, "RewardFoodText", &WatchTowerCollectResPopView::RewardFoodText);
    AddField(type, "RewardIronText", &WatchTowerCollectResPopView::RewardIronText);
    AddField(type, "AdButton", &WatchTowerCollectResPopView::AdButton);
    AddField(type, "CollectButton", &WatchTowerCollectResPopView::CollectButton);
    // These names are text bindings to the methods, so renaming a method in C++ does not rename
    // its binding.
    engine::AddMethod(type, "OnAdRewardStart", &WatchTowerCollectResPopView::OnAdRewardStart);
    engine::AddMethod(type, "OnAdStart", &WatchTowerCollectResPopView::OnAdStart);
    engine::AddMethod(type, "OnAdStarted", &WatchTowerCollectResPopView::OnAdStarted);
}
