/*
 * Draws a province's reward chest on the map and runs the pop-up that a tap on it opens. The chest
 * takes its state from the player's record and redraws when the reward success event fires. The
 * pop-up hands its parameter to the model view, and Refresh updates that model before drawing from
 * it. The free and the paid button both end in BuyButtonClick, which sends the collect command or
 * reports missing gems.
 */
#include "features/coop/coop/GveProvinceRewardViews.h"

#include <algorithm>
#include <memory>

#include "base/Exceptions.h"
#include "features/coop/coop/GveMapViewManager.h"
#include "features/coop/coop/GveUserCommands.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/alliance/GdsGveSeason.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/ModelViewRespondListener.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

// Both status switches end here for a value outside the four they handle, since each handled case
// returns first.
[[noreturn]] void StatusOutOfRange() {
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "status");
}

}  // namespace

// ---- The chest on the map ----

void GveProvinceRewardView::OnEnable() {
    // The click event is shared by all clickables, so this chest also hears taps on other objects;
    // Click filters them out.
    clickSubscription_ = ::Clickable::ClickEvent.Subscribe([this](::Clickable* clicked) { Click(clicked); });
    if (!rewardToken_)
        rewardToken_ = ModelViewRespondListener::GetProvinceRewardSuccess.Add(
            [this](const std::shared_ptr<Yield>&) { SetData(); });
}

// Both callbacks capture this, so neither may outlive the enabled state. The token goes back to 0
// so that the next enable subscribes again.
void GveProvinceRewardView::OnDisable() {
    clickSubscription_.Reset();
    if (rewardToken_) ModelViewRespondListener::GetProvinceRewardSuccess.Remove(rewardToken_);
    rewardToken_ = 0;
}

void GveProvinceRewardView::SetData() {
    // Everything is hidden first, so the switch only has to turn on the one panel that fits the
    // status.
    for (const engine::NodeRef* panel : {&Unaccepted, &Accepted, &Ended, &Collected}) Utility::SetNodeShow(*panel, false);
    UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const GvePlayerData* record =
        user && GveMapViewManager::GveId ? user->GetGvePlayerData(*GveMapViewManager::GveId) : nullptr;
    // With no player data, no map set or no record for the map, the chest is drawn as Unaccepted.
    const ScheduledTaskStatus status =
        record ? record->GetGveProvinceRewardsStatus(ProvinceId) : ScheduledTaskStatus::Unaccepted;
    switch (status) {
        case ScheduledTaskStatus::Unaccepted:
            Utility::SetNodeShow(Unaccepted, true);
            return;
        case ScheduledTaskStatus::Accepted:
            Utility::SetNodeShow(Accepted, true);
            return;
        case ScheduledTaskStatus::Ended:
            Utility::SetNodeShow(Ended, true);
            return;
        case ScheduledTaskStatus::Collected:
            Utility::SetNodeShow(Collected, true);
            return;
    }
    StatusOutOfRange();
}

void GveProvinceRewardView::Click(::Clickable* clickable) {
    // The flag is separate from the reference so that a failed lookup is remembered too and the
    // component is not searched for again on each tap.
    if (!_clickableLooked) {
        _clickable = GetComponent<::Clickable>();
        _clickableLooked = true;
    }
    // The null test must stay: if this node had no Clickable, a null argument would compare equal
    // to the null reference and pass as a tap on this chest.
    if (!clickable || clickable != _clickable.Get()) return;
    if (!::Clickable::NotPointerOverUi() || !GveMapViewManager::CanClick()) return;
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    manager->ShowUi(PopupName, std::make_shared<GveRegionBoxIps>(GveMapViewManager::GveId.value_or(std::string()),
                                                                 SeasonId, ProvinceId));
}

// ---- The pop-up ----

void GveProvinceRewardPopupView::SetData(const std::any& param) {
    const std::shared_ptr<GveRegionBoxIps> ips = UiViewParam::ParamAs<GveRegionBoxIps>(param);
    if (!ips) return;
    ModelView().SetData(ips->GveId, ips->SeasonId, ips->ProvinceId);
}

void GveProvinceRewardPopupView::Refresh() {
    GveProvinceRewardModelView& model = ModelView();
    // Must come before the first read of a model field, because the status, price, fight flag and
    // counts used below are taken as this update leaves them.
    model.UpdateInternalData();
    const GdsGveProvince* province = OptionalRecord(GdsManager::IdGveProvinceDictionary, model.ProvinceId);
    // A province without a design record passes a null reward list instead of stopping the redraw.
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(province ? province->Rewards : nullptr, false, nullptr, false);
    // Each case below only turns on what it needs, so the panels and both buttons are switched off
    // first; otherwise a redraw after a status change would keep parts of the old state.
    for (const engine::NodeRef* panel : {&CanCollectPanel, &LockPanel, &EndPanel, &FightTip})
        Utility::SetNodeShow(*panel, false);
    ::CostButton* buy = BuyButton.Get();
    engine::Button* free = FreeButton.Get();
    if (buy) buy->GetNode()->SetActive(false);
    if (free) free->GetNode()->SetActive(false);
    switch (model.RewardStatus) {
        case ScheduledTaskStatus::Unaccepted:
            Utility::SetNodeShow(LockPanel, true);
            return;
        case ScheduledTaskStatus::Accepted: {
            Utility::SetNodeShow(CanCollectPanel, true);
            Utility::SetNodeShow(FightTip, !model.HaveFight);
            // Collecting needs a fight on this map and a collection left. With a limit of 3, a
            // player who has fought can press at 2 used, with 1 shown as remaining, but not at 3
            // used.
            const bool clickable = model.HaveFight && model.CurrentBuyTimes < model.MaxBuyTimes;
            // A price below 1 means this collection is free. Just one of the two buttons is turned
            // on, and the paid one also receives the price to display.
            if (model.GemNeedNumber < 1) {
                if (free) {
                    free->GetNode()->SetActive(true);
                    Utility::SetInteractable(FreeButton, clickable);
                }
            } else if (buy) {
                buy->GetNode()->SetActive(true);
                buy->SetData(PlayerResourceEnum::Gem, model.GemNeedNumber);
                Utility::SetInteractable(buy->BuyBtn, clickable);
            }
            // The clamp keeps a count above the limit from showing as negative: 4 used of 3 shows
            // 0.
            Utility::SetTextContent(RemainText, std::to_string(std::max(0, model.MaxBuyTimes - model.CurrentBuyTimes)));
            return;
        }
        case ScheduledTaskStatus::Ended:
            Utility::SetNodeShow(EndPanel, true);
            return;
        case ScheduledTaskStatus::Collected:
            // Collected reuses the collect panel, but with the free button disabled and a fixed
            // remainder of 0, whatever the model's counts say.
            Utility::SetNodeShow(CanCollectPanel, true);
            if (free) {
                free->GetNode()->SetActive(true);
                Utility::SetInteractable(FreeButton, false);
            }
            Utility::SetTextContent(RemainText, std::string_view("0"));
            return;
    }
    StatusOutOfRange();
}

// Takes the same route as a paid collection by working out the cost result itself. A price of 0
// succeeds even with 0 gems or no player data. For a price of 50 with 30 gems held, it passes
// Failed and a shortfall of 20.
void GveProvinceRewardPopupView::FreeButtonClick() {
    const GveProvinceRewardModelView& model = ModelView();
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    const int64_t gems = user ? user->GetResourceCountByResourceType(PlayerResourceEnum::Gem) : 0;
    const bool enough = gems >= model.GemNeedNumber;
    BuyButtonClick(enough ? CostResult::Success : CostResult::Failed,
                   static_cast<int32_t>(model.GemNeedNumber - gems), PlayerResourceEnum::Gem);
}

// The number is read only when the result is not Success, and goes to the shortage window as it
// is. The resource argument is ignored, because this pop-up charges gems alone.
void GveProvinceRewardPopupView::BuyButtonClick(CostResult result, int32_t number, PlayerResourceEnum) {
    const GveProvinceRewardModelView& model = ModelView();
    if (result == CostResult::Success) {
        std::make_shared<GetProvinceRewardCommand>(Foundation::Utility::GetServerTimeStamp(), UserDataUpdateManager::UserDataInstance,
                                                   model.GveId, model.ProvinceId)
            ->Execute();
        return;
    }
    ViewHelper::ShowGemNotEnoughResourceView(number);
}

void GveProvinceRewardPopupView::ShowRate(FloatViewAlignmentType alignment, float disX, float disY) {
    ::FloatTarget* target = FloatTarget.Get();
    if (!target) return;
    // The window callback copies this reference, the texts and the offsets, and captures neither
    // the view nor the raw target pointer, so it does not depend on them if it runs after this
    // method returns.
    engine::NodeRef place(target->GetNode());
    const std::string title = I18N::GetString("gve_province_rewards_rate_title");
    const std::string desc = I18N::GetString(ModelView().Desc);
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(place.Get(), title, desc, alignment, disX, disY);
    });
}

void GveProvinceRewardPopupView::BeforeBaseOnEnable() {
    // The token is taken only if the button exists, so 0 reliably means there is nothing to remove
    // on disable.
    if (::CostButton* buy = BuyButton.Get(); buy && !costToken_)
        costToken_ = buy->CostAction.Add([this](CostResult result, int32_t number, PlayerResourceEnum resource) {
            BuyButtonClick(result, number, resource);
        });
    if (!freeToken_) freeToken_ = Utility::AddButtonClickListener(FreeButton, [this] { FreeButtonClick(); });
    // This is a single callback slot, not a listener list: enabling again overwrites it, so it
    // needs no token, and disabling clears it because the callback captures this.
    if (::FloatTarget* target = FloatTarget.Get())
        target->ClickDownEvent = [this](FloatViewAlignmentType a, float x, float y) { ShowRate(a, x, y); };
}

void GveProvinceRewardPopupView::BeforeBaseOnDisable() {
    if (::CostButton* buy = BuyButton.Get(); buy && costToken_) buy->CostAction.Remove(costToken_);
    if (freeToken_) Utility::RemoveButtonClickListener(FreeButton, freeToken_);
    if (::FloatTarget* target = FloatTarget.Get()) target->ClickDownEvent = nullptr;
    costToken_ = freeToken_ = 0;
}

void GveProvinceRewardPopupView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(Name)) return;
    using V = GveProvinceRewardPopupView;
    auto& type = RegisterScreenType<V>(Name);
// The member's name serves as both the registered field name and the member pointer, so renaming a
// member also renames its registered field.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(UiYield);
    PL_FIELD(CanCollectPanel);
    PL_FIELD(FightTip);
    PL_FIELD(LockPanel);
    PL_FIELD(EndPanel);
    PL_FIELD(RemainText);
    PL_FIELD(BuyButton);
    PL_FIELD(FreeButton);
    PL_FIELD(FloatTarget);
#undef PL_FIELD
}
