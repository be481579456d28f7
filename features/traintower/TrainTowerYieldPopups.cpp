/*
 * Runs the two idle-yield pop-ups and the idle-time label. The model views send commands and
 * listen for successes while active, work out their fields from the tower state and its settings,
 * and the pop-ups draw those fields. The collect pop-up waits behind a mask until the server's
 * preview of the reward arrives; the quick one needs no preview and, after a collection, either
 * redraws or asks to be closed when no paid collection is left. Both send the same collect command
 * with a different flag, and the label shares the capped idle time with the collect pop-up.
 */
#include "features/traintower/TrainTowerYieldPopups.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/Conversions.h"
#include "base/NumberFormat.h"
#include "features/traintower/ResetTrainTowerStateCommand.h"
#include "features/traintower/TrainTowerRewardCommands.h"
#include "features/traintower/TrainTowerState.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/records/towers/GdsTrainTowerSetting.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/TrainTower.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/TrainTowerSettingOf.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/CostButton.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;
using train_tower_state::Setting;
using train_tower_state::Tower;

namespace {

constexpr int64_t SecondsPerDay = 86400;
constexpr int64_t Utc8Offset = 28800;  // the tower's calendar hours are those of UTC+8

// The idle seconds since the last collection, capped, computed in single precision as the server does.
int64_t IdleSeconds(const TrainTower& tower, int64_t cap) {
    // The subtraction comes before the narrowing to float. A float holds whole numbers exactly up
    // to 16,777,216, about 194 days of seconds, while a present-day timestamp cast by itself would
    // be rounded to steps of 128 seconds.
    const float since = static_cast<float>(Foundation::Utility::GetServerTimeStamp() - tower.RealCollectTime());
    return base::ToInt64(std::min(since, static_cast<float>(cap)));
}

bool HasItems(const std::shared_ptr<Yield>& reward) { return reward && !reward->Items.empty(); }

// Whether the reward's first item grants an item of the item table.
bool FirstItemIsKnownItem(const std::shared_ptr<Yield>& reward) {
    // A null first entry counts as unknown, which also makes the dereference below valid.
    if (!HasItems(reward) || !reward->Items.front()) return false;
    try {
        // Reading the id can throw for a reward of another kind. Catching it here turns that into
        // a plain "no", so HourlyRate can pass over the entry and go on with the next.
        return OptionalRecord(GdsManager::IdItemDictionary, Yield::GetYieldItemId(*reward->Items.front())) != nullptr;
    } catch (const std::exception&) {
        return false;  // not an item-count reward
    }
}

void SendCollect(bool quick) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // With no user loaded, nothing is sent.
    if (!user) return;
    std::make_shared<CollectTrainTowerRewardCommand>(UserDataUpdateManager::Time, user, quick)->Execute();
}

bool IsResponse(const AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, std::string_view name) {
    // The kind test lets the server's reply through and keeps a local success out. A command
    // without a name does not match either.
    return kind == AbstractCommand::CommandExecuteEnum::Response && command.Name() == std::string(name);
}

}  // namespace

// ---- Collect pop-up ----------------------------------------------------------------------------------------------

void TrainTowerCollectYieldPopupModelView::SetData(int32_t floorLevel) {
    FloorLevel = floorLevel;
    // The notice is raised even when the level is the same as before.
    InvokeDataChangeEvent();
}

void TrainTowerCollectYieldPopupModelView::CollectReward() { SendCollect(false); }

void TrainTowerCollectYieldPopupModelView::Activate() {
    // Subscribed before the request below is executed, so its reply finds the handler in place.
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo& info) {
            if (!IsResponse(command, kind, GetTrainTowerPreRewardCommand::WireName)) return;
            // A reply that carries no Yield leaves null here but still counts as ready: the pop-up
            // then lifts its mask, shows DefaultInfo and disables the collect button.
            OfflineRewardYield = info.As<Yield>();
            IsDataReady = true;
            InvokeDataChangeEvent();
        });
    ModelViewBase::Activate();
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
        std::make_shared<GetTrainTowerPreRewardCommand>(UserDataUpdateManager::Time, user)->Execute();
}

void TrainTowerCollectYieldPopupModelView::Deactivate() {
    success_.Reset();
    // The old reward stays in its field, but with the flag down the next showing masks it until a
    // fresh reply arrives.
    IsDataReady = false;
    ModelViewBase::Deactivate();
}

std::optional<std::string> TrainTowerCollectYieldPopupModelView::HourlyRate(const GdsTrainTowerSetting& setting,
                                                                            int32_t clearedFloor) {
    const GdsTimeReward* range = nullptr;
    // Both ends of a floor range are inclusive, and the first range that holds the floor wins
    // where ranges overlap.
    for (const std::shared_ptr<GdsTimeReward>& reward : setting.TimeReward)
        if (reward && reward->FloorMin <= clearedFloor && clearedFloor <= reward->FloorMax) {
            range = reward.get();
            break;
        }
    // No range, or no displayed id: the rate stays as it was.
    if (!range || !range->RewardDurationList || !setting.TimeRewardDisplayList ||
        setting.TimeRewardDisplayList->empty())
        return std::nullopt;
    // The first id of the display list is the one shown; further ids play no part in the rate.
    const int32_t id = setting.TimeRewardDisplayList->front();
    for (const std::shared_ptr<GdsRewardDuration>& rate : *range->RewardDurationList) {
        // An entry with the right id but no known item is passed over, so a later entry with the
        // same id can still supply the rate.
        if (!rate || rate->Id != id || !FirstItemIsKnownItem(rate->RewardYield)) continue;
        // Divisors are keyed by the id written as text, so id 3 is looked up as "3".
        const int32_t* divisor = setting.TimeRewardEnergy ? setting.TimeRewardEnergy->get(std::to_string(id)) : nullptr;
        // A zero divisor would give no rate; the rate stays as it was.
        if (!divisor || *divisor == 0) return std::nullopt;
        // Energy is taken per second and scaled to an hour: an Energy of 2 with a divisor of 60
        // gives 2 * 3600 / 60 = 120, printed without decimals.
        return base::FormatFloat(rate->Energy * 3600.0f / static_cast<float>(*divisor), "F0");
    }
    return std::nullopt;
}

void TrainTowerCollectYieldPopupModelView::UpdateInternalData() {
    // Set ahead of the check below, so the title is filled even while settings or tower state are
    // absent.
    FloorTitle = I18N::GetString("ui_trial_tower_floor", {FloorLevel});
    const GdsTrainTowerSetting* setting = Setting();
    const TrainTower* tower = Tower();
    if (!setting || !tower) return;
    OfflineTime = IdleSeconds(*tower, setting->TimeRewardDuration);
    MaxOfflineTime = setting->TimeRewardDuration;
    // The stage level is the floor being tried, so the cleared one lies just below it: stage 12
    // gives 11. With no stage the result is -1.
    const int32_t cleared = (tower->Stage() ? tower->Stage()->StageLevel : 0) - 1;
    if (std::optional<std::string> rate = HourlyRate(*setting, cleared)) EquipCoinProduce = std::move(*rate);
}

void TrainTowerCollectYieldPopup::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing; even an
    // int64_t level does not match.
    if (const int32_t* level = std::any_cast<int32_t>(&param)) ModelView().SetData(*level);
}

void TrainTowerCollectYieldPopup::Refresh() {
    const TrainTowerCollectYieldPopupModelView& model = ModelView();
    // Hidden first, so the no-reward notice does not show while the reply is still awaited.
    Utility::SetNodeShow(DefaultInfo, false);
    if (!model.IsDataReady) {
        ViewHelper::ShowCommonMask(true);
        return;
    }
    ViewHelper::ShowCommonMask(false);
    Utility::SetTextContent(RateText, I18N::GetString("afk_yield_per_hour", {model.EquipCoinProduce}));
    // Whole hours, rounded down: 43200 seconds give 12, and so do 45000.
    Utility::SetTextContent(MaxTimeText, I18N::GetString("ui_afkmax_times", {model.MaxOfflineTime / 3600}));
    const bool hasReward = HasItems(model.OfflineRewardYield);
    Utility::SetNodeShow(DefaultInfo, !hasReward);
    Utility::SetTextContent(TitleText, model.FloorTitle);
    if (ShowTimeText* counter = OfflineTimeText.Get()) {
        counter->SetMaxTime(model.MaxOfflineTime);
        counter->SetTime(model.OfflineTime, true, nullptr, true);
    }
    // The button follows the previewed reward, so an empty preview cannot be collected from here.
    if (engine::Button* collect = CollectButton.Get()) collect->interactable = hasReward;
    if (!hasReward) return;
    if (UiYield* rewards = RewardList.Get()) rewards->Init(model.OfflineRewardYield, false, nullptr, true);
}

void TrainTowerCollectYieldPopup::OnCollectButtonClick() {
    // The command goes out before the pop-up closes, and closing does not wait for the reply.
    ModelView().CollectReward();
    CloseMethod();
}

void TrainTowerCollectYieldPopup::AfterBaseOnEnable() {
    // A token of 0 means no listener is held, which keeps repeated enabling from adding another.
    if (collectToken_ == 0)
        collectToken_ = Utility::AddButtonClickListener(CollectButton, [this] { OnCollectButtonClick(); });
}

void TrainTowerCollectYieldPopup::BeforeBaseOnDisable() {
    Utility::RemoveButtonClickListener(CollectButton, collectToken_);
    collectToken_ = 0;
}

void TrainTowerCollectYieldPopup::Register() {
    using engine::AddField;
    using V = TrainTowerCollectYieldPopup;
    // ViewPath and ViewLayer look the screen up by this same Name, so the registration must use it
    // too.
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "RateText", &V::RateText);
    AddField(type, "MaxTimeText", &V::MaxTimeText);
    AddField(type, "OfflineTimeText", &V::OfflineTimeText);
    AddField(type, "DefaultInfo", &V::DefaultInfo);
    AddField(type, "RewardList", &V::RewardList);
    AddField(type, "CollectButton", &V::CollectButton);
}

// ---- Quick collect pop-up ----------------------------------------------------------------------------------------

void TrainTowerQuickCollectPopupModelView::CollectReward() { SendCollect(true); }

int64_t TrainTowerQuickCollectPopupModelView::GetTimeDelta(int32_t hour) {
    // The clock is read here alone; the other overload works purely from its arguments and can be
    // run for a chosen moment.
    return GetTimeDelta(hour, Foundation::Utility::GetServerTimeStamp());
}

int64_t TrainTowerQuickCollectPopupModelView::GetTimeDelta(int32_t hour, int64_t now) {
    // Adding the offset makes the day begin at midnight in UTC+8. At 08:00 there, second 28800 of
    // the day, hour 10 gives 36000 - 28800 = 7200, while hour 5 has passed and gives 18000 + 86400
    // - 28800 = 75600.
    const int64_t local = now + Utc8Offset;
    // In C++ the remainder takes the sign of the dividend, so the second step brings a negative
    // one back into 0 to 86399.
    const int64_t secondOfDay = ((local % SecondsPerDay) + SecondsPerDay) % SecondsPerDay;
    const int64_t target = static_cast<int64_t>(hour) * 3600;
    // In the reset hour itself the next reset is a day on.
    return secondOfDay / 3600 < hour ? target - secondOfDay : target + SecondsPerDay - secondOfDay;
}

void TrainTowerQuickCollectPopupModelView::Activate() {
    success_ = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            const std::optional<std::string> name = command.Name();
            // The daily reset puts the used count back to 0, so an open pop-up has to redraw with
            // the refilled count.
            if (name == std::string(ResetTrainTowerStateCommand::WireName)) {
                InvokeDataChangeEvent();
                return;
            }
            if (name != std::string(CollectTrainTowerRewardCommand::WireName)) return;
            // Both the local success and the reply.
            const GdsTrainTowerSetting* setting = Setting();
            const TrainTower* tower = Tower();
            // One price stands for one paid collection a day: three prices and two used leave 1,
            // so the pop-up redraws, and a third use leaves 0 and closes it. Missing settings or
            // tower state also count as 0.
            const int64_t left = setting && tower
                                     ? static_cast<int64_t>(setting->QuickRewardPrice.size()) - tower->QuickCollectTimes
                                     : 0;
            if (left > 0)
                InvokeDataChangeEvent();
            else
                ClosePopEvent.Invoke();
        });
    ModelViewBase::Activate();
}

void TrainTowerQuickCollectPopupModelView::Deactivate() {
    success_.Reset();
    ModelViewBase::Deactivate();
}

void TrainTowerQuickCollectPopupModelView::UpdateInternalData() {
    const GdsTrainTowerSetting* setting = Setting();
    const TrainTower* tower = Tower();
    if (!setting || !tower) return;
    const std::vector<std::shared_ptr<Cost>>& prices = setting->QuickRewardPrice;
    const int64_t used = tower->QuickCollectTimes;
    // Goes below zero when more collections are recorded than there are prices, so users of this
    // field test for less than 1 rather than for 0.
    RemindCount = base::CheckedToInt32(static_cast<int64_t>(prices.size()) - used);
    ResetDuration = GetTimeDelta(setting->QuickRewardResetTime);
    // Division by 60 drops the remainder: 7200 becomes 120.
    RewardDuration = setting->QuickRewardDuration / 60;
    // The next price; the last one once none are left. A count beyond the list shows the last price, and an
    // empty list shows none.
    CollectCost = nullptr;
    if (!prices.empty()) {
        // With three prices, one use gives index 1, the second price. Three uses leave none, so
        // index 2 keeps the last price on show, and five uses give 4, which the clamp brings back
        // to 2.
        int64_t index = RemindCount < 1 ? used - 1 : used;
        index = std::clamp<int64_t>(index, 0, static_cast<int64_t>(prices.size()) - 1);
        CollectCost = prices[static_cast<size_t>(index)];
    }
    // Just the first item of the price is shown and checked. The emptiness test matters because
    // front() on an empty vector is undefined.
    CostGemItem = CollectCost && !CollectCost->Items.empty() ? CollectCost->Items.front() : nullptr;
}

void TrainTowerQuickCollectPopup::Refresh() {
    const TrainTowerQuickCollectPopupModelView& model = ModelView();
    Utility::SetTextContent(InfoText, I18N::GetString("ui_afk_yield_quick_collect_info", {model.RewardDuration}));
    CostButton* button = CollectCostButton.Get();
    if (button) {
        if (model.CostGemItem) button->SetData(model.CostGemItem, std::string());
        // Written on each redraw, so a button that last read "ui_in_cooldown" gets its normal
        // label back after a reset.
        Utility::SetTextContent(button->BtnText, I18N::GetString("ui_collect"));
    }
    if (ShowTimeText* countdown = ResetTimeText.Get()) countdown->SetTime(model.ResetDuration, true, nullptr, false);
    Utility::SetTextContent(RemindCountText, model.RemindCount);
    // The countdown and the remaining count do not depend on the button, so they are drawn before
    // this return.
    if (!button) return;
    if (engine::Button* buy = button->BuyBtn.Get()) buy->interactable = model.RemindCount > 0;
    if (model.RemindCount <= 0) {
        // Must follow the normal label above, since the last write is the one that stays.
        Utility::SetTextContent(button->BtnText, I18N::GetString("ui_in_cooldown"));
        Utility::SetTextContent(button->CostResourceNum, "???");
    }
}

void TrainTowerQuickCollectPopup::OnBuyButtonClick() {
    TrainTowerQuickCollectPopupModelView& model = ModelView();
    if (model.RemindCount <= 0) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    // A price with no user to pay it counts as unaffordable and opens the gem view instead of
    // sending the command. When there is no cost item the check is skipped and the command is
    // sent.
    if (model.CostGemItem && (!user || !model.CostGemItem->Check(user.get(), nullptr))) {
        ViewHelper::ShowGemNotEnoughResourceView(model.CostGemItem->RequireValue);
        return;
    }
    model.CollectReward();
}

void TrainTowerQuickCollectPopup::AfterBaseOnEnable() {
    // If the cost button is absent the token stays 0, so a later enabling tries again.
    if (buyToken_ == 0)
        if (CostButton* button = CollectCostButton.Get())
            buyToken_ = Utility::AddButtonClickListener(button->BuyBtn, [this] { OnBuyButtonClick(); });
    // The model decides when to close but knows nothing of the screen, so the request travels
    // through this event.
    if (closeToken_ == 0) closeToken_ = ModelView().ClosePopEvent.Add([this] { CloseMethod(); });
}

void TrainTowerQuickCollectPopup::BeforeBaseOnDisable() {
    if (CostButton* button = CollectCostButton.Get()) Utility::RemoveButtonClickListener(button->BuyBtn, buyToken_);
    buyToken_ = 0;
    // The handler captures this pop-up, so it is taken off the model's event before the pop-up is
    // disabled.
    ModelView().ClosePopEvent.Remove(closeToken_);
    closeToken_ = 0;
}

void TrainTowerQuickCollectPopup::Register() {
    using engine::AddField;
    using V = TrainTowerQuickCollectPopup;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "InfoText", &V::InfoText);
    AddField(type, "CollectCostButton", &V::CollectCostButton);
    AddField(type, "ResetTimeText", &V::ResetTimeText);
    AddField(type, "RemindCountText", &V::RemindCountText);
}

// ---- Idle-time label ---------------------------------------------------------------------------------------------

namespace train_tower_idle {

// Both parameters are taken by value, because the coroutine must own them across its waits;
// references could dangle once the caller has returned.
engine::Routine IdleTimeLabel(engine::Ref<engine::Text> label, std::function<int32_t()> stageLevel) {
    const GdsTrainTowerSetting* setting = Setting();
    if (!setting) co_return;
    const int64_t cap = setting->TimeRewardDuration;
    for (;;) {
        // Resolved anew after each wait, since the label may have gone in the meantime; the
        // routine then ends.
        engine::Text* text = label.Get();
        if (!text) co_return;
        engine::Node* parent = text->GetNode()->Parent();
        // Fetched again in each round rather than held across the wait, so a replaced tower state
        // is picked up.
        const TrainTower* tower = Tower();
        if (!tower || stageLevel() < setting->RewardRequiredFloor || tower->RealCollectTime() == 0) {
            if (parent) parent->SetActive(false);
            // Hiding ends the routine, so the label does not come back by itself when the floor is
            // reached; the routine has to be started again.
            co_return;
        }
        if (parent) parent->SetActive(true);
        const int64_t seconds = IdleSeconds(*tower, cap);
        // IdleSeconds already limits its result to the cap, so a full tower shows up as equality.
        // Counting after a later collection takes a new start of the routine.
        if (seconds >= cap) {
            text->text = I18N::GetString("ui_full");
            co_return;
        }
        text->text = Foundation::Utility::SecondsFormat(seconds, 3);
        co_await engine::WaitForSecondsRealtime(0.5f);
    }
}

}  // namespace train_tower_idle
