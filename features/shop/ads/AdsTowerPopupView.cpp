/*
 * Draws the model's values and passes the player's clicks back to it. Enabling the view logs the
 * window and subscribes to the buttons, the chest reward and the advertisement events; disabling
 * it undoes these subscriptions. Refresh hides the parts that depend on the watch state and then
 * shows either the watch button or the countdown. When the countdown ends it calls the model,
 * whose data change leads to the next drawing. A watch runs from the confirm click through the
 * model to AdsManager, and its failure or close comes back through events.
 */
#include "features/shop/ads/AdsTowerPopupView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/analytics/DataLogTypes.h"
#include "features/analytics/DataLogUtility.h"
#include "features/shop/ads/AdViewSettings.h"
#include "features/shop/ads/AdsManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

void Toast(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

// A normal tip beside the control, aligned bottom-left.
void ShowTip(const engine::Ref<engine::Button>& at, std::string title, std::string desc) {
    // The callback keeps the node as a NodeRef and resolves it only when it runs; an unset button
    // gives an empty place.
    const engine::NodeRef place(at.Get() ? at.Get()->GetNode() : nullptr);
    ViewHelper::ShowNormalFloatWindow(
        FloatViewType::Normal, [place, title = std::move(title), desc = std::move(desc)](FloatView* view) {
            if (view) view->NormalSetData(place.Get(), title, desc, FloatViewAlignmentType::BottomLeft, 0, 0);
        });
}

}  // namespace

void AdsTowerPopupView::LogWindow(const char* kind) {
    const std::shared_ptr<Halvorn::Ads::Common::IAdBoxAd> description = AdsManager::GetAdBoxAd();
    const AdView* record = PlayerAdView(AdViewTypeEnum::Ad_Tower);
    DataLogUtility::UploadAdLog(kind, static_cast<int32_t>(AdViewTypeEnum::Ad_Tower), description->GetSlotId(),
                                description->GetFloorPrice(), description->GetProvider(),
                                record ? record->AdRemainTimes : 0);
}

engine::Node* AdsTowerPopupView::CountdownPanel() const {
    const ::ShowTimeText* text = CountdownText.Get();
    return text ? text->GetNode()->Parent() : nullptr;
}

void AdsTowerPopupView::Refresh() {
    AdsTowerPopupModelView& model = ModelView();
    // 1.-3. The chest's progress, the remind-me tick and the chest's can-open look.
    if (engine::Slider* bar = RewardedBoxProgress.Get()) {
        bar->minValue = 0;
        bar->maxValue = static_cast<float>(model.MaxBoxCount);
        // The range is set before the value, and the value is set without notification because
        // this is a drawing and not a player's drag.
        bar->SetValueWithoutNotify(static_cast<float>(model.CurrentBoxCount));
    }
    Utility::SetTextContent(RewardedBoxProgressText, base::Format("{0}/{1}", model.CurrentBoxCount, model.MaxBoxCount));
    Utility::SetNodeShow(RemindMeSelectedFlag, model.AdShowFlag);
    // The same comparison decides in OnRewardBoxClick whether a click claims, so look and action
    // must change together. With a size of 5, a count of 4 is closed while 5 and 7 are open.
    Utility::SetNodeShow(RewardBoxCanOpenState, model.CurrentBoxCount >= model.MaxBoxCount);
    // 4.-5. The chest's reward and its info line.
    if (::UiYield* rewards = DisplayRewards.Get()) rewards->Init(model.AdRewardYield, false, nullptr, true);
    Utility::SetTextContent(BoxInfoText, I18N::GetString(BoxInfoKey, {model.MaxBoxCount}));
    // 6.
    Utility::SetNodeShow(DisableImage, false);
    // Everything tied to the watch state is hidden first, so the branches below only switch on
    // what they need and nothing remains from an earlier drawing. This also removes the waiting
    // sign left by OnConfirmClick.
    Utility::SetNodeShow(WaitingObject, false);
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(false);
    engine::Node* panel = CountdownPanel();
    if (panel) panel->SetActive(false);
    // 7.-8. The watch button, or the countdown to the next view or the refill.
    if (model.CanWatchAd) {
        if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(true);
        // The button stays shown under the cover while no advertisement is ready; if a click still
        // arrives, OnConfirmClick answers it with the waiting tip.
        Utility::SetNodeShow(DisableImage, !AdsManager::IsAdReady);
        return;
    }
    if (panel) panel->SetActive(true);
    // The callback runs after this method has returned, so it holds a Ref and checks it instead of
    // capturing this.
    if (::ShowTimeText* text = CountdownText.Get())
        text->SetTime(
            model.CountdownTime, true,
            [self = engine::Ref<AdsTowerPopupView>(this)] {
                if (AdsTowerPopupView* view = self.Get()) view->ModelView().CountdownEnded();
            },
            false);
}

void AdsTowerPopupView::OnConfirmClick() {
    // Logged before the readiness check, so a click that only brings up the tip is counted too.
    LogWindow(AdDataLog::ClickStartButton);
    if (!AdsManager::IsAdReady || AdsManager::IsShowing) {
        Toast(WaitingTipKey);
        return;
    }
    // The sign stays until the show fails, the advertisement closes or the next Refresh hides it.
    Utility::SetNodeShow(WaitingObject, true);
    ModelView().RequestWatchToken();
}

void AdsTowerPopupView::OnInfoClick() {
    const AdsTowerPopupModelView& model = ModelView();
    // Held at 0 once the reset time has passed: a reset at 5000 read at 5200 gives 0, not -200.
    const int64_t left = std::max<int64_t>(0, model.AdResetTime - UserDataUpdateManager::Time);
    ShowTip(AdInfoButton, I18N::GetString(InfoTitleKey),
            I18N::GetString(InfoDescKey, {model.WatchAdTimePurDay, Foundation::Utility::SecondsFormat(left, 2)}));
}

void AdsTowerPopupView::OnRewardBoxClick() {
    AdsTowerPopupModelView& model = ModelView();
    // A full chest sends the claim and shows nothing yet; the reward window opens from OnBoxReward
    // when the reply arrives. Otherwise the tip tells the current count.
    if (model.CurrentBoxCount >= model.MaxBoxCount) {
        model.ClaimRewardBox();
        return;
    }
    ShowTip(RewardBoxButton, I18N::GetString(ChestTitleKey), I18N::GetString(ChestDescKey, {model.CurrentBoxCount}));
}

// Sends the opposite of the flag last read into the model, so the tick follows the stored record
// and is not toggled here.
void AdsTowerPopupView::OnRemindMeClick() { ModelView().RemindMeStateChange(!ModelView().AdShowFlag); }

void AdsTowerPopupView::CloseMethod() {
    // Logged before the base class closes the view.
    LogWindow(AdDataLog::CloseAdWindow);
    UiViewComponent::CloseMethod();
}

void AdsTowerPopupView::OnAdShowFailed() {
    Utility::SetNodeShow(WaitingObject, false);
    Toast(ShowFailedKey);
}

void AdsTowerPopupView::OnAdClosed() { Utility::SetNodeShow(WaitingObject, false); }

void AdsTowerPopupView::OnBoxReward(const std::shared_ptr<Yield>& reward) {
    // A reply without a reward opens no window.
    if (!reward) return;
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi("CommonReceivePopupView", reward);
}

void AdsTowerPopupView::BeforeBaseOnEnable() {
    LogWindow(AdDataLog::ShowAdWindow);
    // A non-empty list means the buttons are already connected, so enabling twice does not make
    // one click run its handler twice. Buttons that are not set are skipped.
    if (_buttonTokens.empty()) {
        const auto listen = [this](const engine::Ref<engine::Button>& button, void (AdsTowerPopupView::*handler)()) {
            if (button.Get())
                _buttonTokens.emplace_back(
                    button, Utility::AddButtonClickListener(button, [this, handler] { (this->*handler)(); }));
        };
        listen(ConfirmButton, &AdsTowerPopupView::OnConfirmClick);
        listen(RewardBoxButton, &AdsTowerPopupView::OnRewardBoxClick);
        listen(RemindMeCheckBox, &AdsTowerPopupView::OnRemindMeClick);
        listen(AdInfoButton, &AdsTowerPopupView::OnInfoClick);
    }
    // Each of the three events has its own token as a guard, with 0 meaning not subscribed.
    if (!_boxToken)
        _boxToken = ModelView().BoxRewardEvent.Add([this](std::shared_ptr<Yield> reward) { OnBoxReward(reward); });
    if (!_showFailedToken) _showFailedToken = AdsManager::OnAdShowFailed.Add([this] { OnAdShowFailed(); });
    if (!_closedToken) _closedToken = AdsManager::OnAdClosed.Add([this] { OnAdClosed(); });
}

void AdsTowerPopupView::BeforeBaseOnDisable() {
    // Each token is removed from the button it was issued for, which is why the list stores them
    // in pairs.
    for (auto& [button, token] : _buttonTokens) Utility::RemoveButtonClickListener(button, token);
    _buttonTokens.clear();
    if (_boxToken) ModelView().BoxRewardEvent.Remove(_boxToken);
    if (_showFailedToken) AdsManager::OnAdShowFailed.Remove(_showFailedToken);
    if (_closedToken) AdsManager::OnAdClosed.Remove(_closedToken);
    // Back to 0, so that the next enable subscribes again; with the old values left in place the
    // guards would skip it.
    _boxToken = _showFailedToken = _closedToken = 0;
}

void AdsTowerPopupView::Register() {
    using V = AdsTowerPopupView;
    // A repeated call finds the type by its name and leaves the first registration as it is.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
// The member's name is also the text it is registered under, so renaming a member changes the
// field's registered name.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(ConfirmButton);
    PL_FIELD(RewardedBoxProgress);
    PL_FIELD(RewardedBoxProgressText);
    PL_FIELD(RemindMeCheckBox);
    PL_FIELD(RemindMeSelectedFlag);
    PL_FIELD(RewardBoxButton);
    PL_FIELD(RewardBoxCanOpenState);
    PL_FIELD(DisplayRewards);
    PL_FIELD(BoxInfoText);
    PL_FIELD(AdInfoButton);
    PL_FIELD(DisableImage);
    PL_FIELD(WaitingObject);
    PL_FIELD(CountdownText);
#undef PL_FIELD
}
