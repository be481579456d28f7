/*
 * Shows the tiers of one fund's kingdom rewards and lets the player collect them. Opening the
 * screen stores the fund id and asks for the purchase count; the model gets the fund id when the
 * count event arrives, and then builds its sorted list of tiers. Each list row receives a (fund
 * id, tier index, count) tuple and looks up its own tier and state again. Tier states live in the
 * shared user data, not in the views, so after a successful collect both the screen and its rows
 * raise a data change and read them afresh.
 */
#include "features/shop/fund/CollectFundRewardView.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "features/shop/fund/FundCommands.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsPrizeSchedule.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "player/UserData.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

namespace {

// The tier's state: none while it has not been reached.
const int32_t* TierState(const std::string& fundId, int32_t index) {
    // Returns a pointer to the stored state, so 0 (collectable) stays distinct from null. Null
    // also covers a missing player, missing reward data or a fund without an entry.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const OrderedMap<int32_t, int32_t>* tiers =
        user && user->kingdomFundRewards ? user->kingdomFundRewards->get(fundId) : nullptr;
    return tiers ? tiers->get(index) : nullptr;
}

}  // namespace

// Follows three links: the player's kingdom id to its record, the fund id to a schedule id in that
// record, and that id to the schedule. The screen passes logMissing as true and the rows pass
// false, so a gap in the design data is not reported again by every row.
const GdsPrizeSchedule* FundPrizeSchedule(const std::string& fundId, bool logMissing) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const std::string kingdomId = user ? user->KingdomId : std::string();
    auto missing = [&](const std::string& what) -> const GdsPrizeSchedule* {
        if (logMissing) engine::Log::Error("The kingdom rewards of fund \"" + fundId + "\" show nothing: " + what);
        return nullptr;
    };
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, kingdomId);
    if (!kingdom) return missing("the kingdom \"" + kingdomId + "\" has no record");
    const std::string* scheduleId = kingdom->KingdomFundPrizeDictionary.get(fundId);
    if (!scheduleId) return missing("the kingdom \"" + kingdomId + "\" maps the fund to no prize schedule");
    const GdsPrizeSchedule* schedule = OptionalRecord(GdsManager::IdPrizeScheduleDictionary, *scheduleId);
    if (!schedule) return missing("the prize schedule \"" + *scheduleId + "\" has no record");
    return schedule;
}

// ---- The screen's model view.

void CollectFundRewardModelView::SetData(const std::string& fundId, int32_t peopleNum) {
    _fundId = fundId;
    _peopleNum = peopleNum;
    // Raised after both fields are stored, because the rebuilt list copies the id and the count
    // into its entries.
    InvokeDataChangeEvent();
}

// With no fund id yet the list is left as it is; with an id but no schedule it ends up empty.
void CollectFundRewardModelView::UpdateInternalData() {
    if (_fundId.empty()) return;
    RewardIndexList.clear();
    const GdsPrizeSchedule* schedule = FundPrizeSchedule(_fundId, true);
    if (!schedule) return;
    const int64_t n = static_cast<int64_t>(schedule->PrizeStructsList.size());
    std::vector<std::pair<int64_t, RewardIndex>> keyed;
    for (int64_t i = 0; i < n; ++i) {
        const int32_t* state = TierState(_fundId, static_cast<int32_t>(i));
        // The weight moves each state into its own band of keys: collectable tiers fall in -4n to
        // -3n-1, unreached ones in -2n to -n-1, collected ones in 0 to n-1. With three tiers in
        // the states 1, 0 and none, the keys are 0, 1-12=-11 and 2-6=-4, so the order is tier 1,
        // tier 2, tier 0. Within a band the tiers keep their schedule order. A state other than 0
        // or 1 is placed with the unreached tiers.
        const int64_t weight = !state ? 2 * n : *state == 0 ? 4 * n : *state == 1 ? 0 : 2 * n;
        keyed.push_back({i - weight, {_fundId, static_cast<int32_t>(i), _peopleNum}});
    }
    std::ranges::stable_sort(keyed, {}, &std::pair<int64_t, RewardIndex>::first);
    for (auto& [key, entry] : keyed) RewardIndexList.push_back(std::move(entry));
}

// ---- The screen.

void CollectFundRewardView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for a parameter of another type, even a const char*,
    // and the screen then keeps what it had.
    const std::string* fundId = std::any_cast<std::string>(&param);
    if (!fundId) return;
    Utility::SetNodeShow(WaitNode, false);
    _fundId = *fundId;
    SendGetPeopleNum();
}

void CollectFundRewardView::SendGetPeopleNum() {
    Utility::SetNodeShow(WaitNode, true);
    std::make_shared<GetFundPurchaseCountCommand>(UserDataUpdateManager::Time, UserDataUpdateManager::UserDataInstance,
                                                  _fundId)
        ->Execute();
}

void CollectFundRewardView::BeforeBaseOnEnable() {
    using V = ViewRespondListener;
    // A collected tier changes its sort band, so the model has to announce a change although the
    // fund and the count are the same.
    _collectToken = V::CollectKingdomFundRewardSuccessEvent.Add([this] { ModelView().InvokeDataChangeEvent(); });
    _waitToken = V::GetCurrentPeopleNumEvent.Add([this](int32_t) { Utility::SetNodeShow(WaitNode, false); });
    _countToken = V::GetCurrentPeopleNumEvent.Add([this](int32_t count) {
        _peopleNum = count;
        // This is where the model first learns the fund id. Until then its DataReady is false and
        // there are no rows to show.
        ModelView().SetData(_fundId, count);
    });
}

void CollectFundRewardView::BeforeBaseOnDisable() {
    using V = ViewRespondListener;
    V::CollectKingdomFundRewardSuccessEvent.Remove(_collectToken);
    V::GetCurrentPeopleNumEvent.Remove(_waitToken);
    V::GetCurrentPeopleNumEvent.Remove(_countToken);
    // Zero marks the tokens as holding no subscription, ready for the next enable.
    _collectToken = _waitToken = _countToken = 0;
}

void CollectFundRewardView::CloseMethod() {
    RefreshRedNumEvent.Invoke();
    AbstractUiViewBase<CollectFundRewardModelView>::CloseMethod();
}

void CollectFundRewardView::Refresh() {
    const CollectFundRewardModelView& model = ModelView();
    Utility::SetTextContent(PeopleNumText, model.PeopleNum());
    const int32_t count = static_cast<int32_t>(model.RewardIndexList.size());
    // The list keeps this callback and may ask for rows later, so it holds a Ref to the view and
    // gives no row once the view is gone.
    Utility::ListViewRefresh(
        RewardList,
        [self = engine::Ref<CollectFundRewardView>(this)](engine::LoopListView& list, int index) -> engine::Node* {
            CollectFundRewardView* view = self.Get();
            if (!view) return nullptr;
            const auto& rows = view->ModelView().RewardIndexList;
            // Rows are read from the model at the time of the call, so the index is checked
            // against the current size and not the count passed below.
            if (index < 0 || static_cast<size_t>(index) >= rows.size()) return nullptr;
            engine::Node* row = list.NewListViewItem(view->ItemTemplateName);
            if (!row) return nullptr;
            if (auto* item = row->GetComponent<CollectFundRewardItemView>())
                item->SetData(rows[static_cast<size_t>(index)]);
            return row;
        },
        count, false);
}

void CollectFundRewardView::RegisterType() {
    using V = CollectFundRewardView;
    // Makes a repeated call harmless: the screen type and its fields are registered once.
    if (engine::ComponentRegistry::Instance().Find(TypeName)) return;
    auto& type = RegisterScreenType<V>(TypeName);
    engine::AddField(type, "PeopleNumText", &V::PeopleNumText);
    engine::AddField(type, "WaitNode", &V::WaitNode);
    engine::AddField(type, "RewardList", &V::RewardList);
    engine::AddField(type, "ItemTemplateName", &V::ItemTemplateName);
    CollectFundRewardItemView::RegisterType();
}

// ---- A row.

void CollectFundRewardItemModelView::SetData(const std::string& fundId, int32_t index) {
    _fundId = fundId;
    _index = index;
    InvokeDataChangeEvent();
}

void CollectFundRewardItemModelView::UpdateInternalData() {
    if (_fundId.empty()) return;
    // Cleared first because a row can be given another tier; a missing schedule, an index out of
    // range or a null tier then shows 0 and no reward instead of the previous tier's values.
    AchieveNum = 0;
    rewardYield.reset();
    if (const GdsPrizeSchedule* schedule = FundPrizeSchedule(_fundId, false);
        schedule && _index >= 0 && static_cast<size_t>(_index) < schedule->PrizeStructsList.size())
        if (const auto& tier = schedule->PrizeStructsList[static_cast<size_t>(_index)]) {
            AchieveNum = tier->Progress;
            rewardYield = tier->RewardYield;
        }
    const int32_t* state = TierState(_fundId, _index);
    // Must agree with the sort weights of the screen's model: no state is unreached, 0
    // collectable, 1 collected, and another value counts as unreached. The leading :: is needed
    // because the member CollectEnum hides the enum of the same name.
    CollectEnum = !state        ? ::CollectEnum::CanNotCollect
                  : *state == 0 ? ::CollectEnum::CanCollect
                  : *state == 1 ? ::CollectEnum::HaveCollect
                                : ::CollectEnum::CanNotCollect;
}

void CollectFundRewardItemModelView::Deactivate() {
    // Without the id DataReady is false, so a deactivated row has nothing to show until SetData
    // names a tier again.
    _fundId.clear();
    ModelViewBase::Deactivate();
}

void CollectFundRewardItemView::SetData(const CollectFundRewardModelView::RewardIndex& entry) {
    // Unpacks by position, so the order must match RewardIndex. The count is stored before the
    // model's SetData raises its change event, since Refresh takes it from this view and not from
    // the model.
    std::tie(_fundId, _index, _peopleNum) = entry;
    Utility::SetNodeShow(WaitCollect, false);
    ModelView().SetData(_fundId, _index);
}

void CollectFundRewardItemView::OnEnable() {
    ViewBase<CollectFundRewardItemModelView>::OnEnable();
    // The event does not say which tier was collected, so each enabled row drops its wait
    // indicator and reads its state again.
    _collectToken = ViewRespondListener::CollectKingdomFundRewardSuccessEvent.Add([this] {
        Utility::SetNodeShow(WaitCollect, false);
        ModelView().InvokeDataChangeEvent();
    });
    _clickToken = Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
}

void CollectFundRewardItemView::OnDisable() {
    ViewRespondListener::CollectKingdomFundRewardSuccessEvent.Remove(_collectToken);
    // A zero token means there is no click listener to remove.
    if (_clickToken) Utility::RemoveButtonClickListener(CollectButton, _clickToken);
    _collectToken = _clickToken = 0;
    ViewBase<CollectFundRewardItemModelView>::OnDisable();
}

void CollectFundRewardItemView::CollectButtonClick() {
    // Shown before Execute, so that a success event raised during the call would still be the last
    // to set the indicator.
    Utility::SetNodeShow(WaitCollect, true);
    std::make_shared<CollectKingdomFundRewardCommand>(UserDataUpdateManager::Time,
                                                      UserDataUpdateManager::UserDataInstance, _fundId, _index)
        ->Execute();
}

void CollectFundRewardItemView::Refresh() {
    const CollectFundRewardItemModelView& model = ModelView();
    // 1.
    Utility::SetTextContent(TitleText, I18N::GetString(RequirementText, {model.AchieveNum}));
    // 2.
    if (engine::Text* progress = processText.Get())
        progress->GetNode()->SetActive(model.CollectEnum == CollectEnum::CanNotCollect);
    // The progress text, the button and the collected mark depend on one enum value, so at most
    // one of them is shown for a tier.
    if (engine::Button* button = CollectButton.Get())
        button->GetNode()->SetActive(model.CollectEnum == CollectEnum::CanCollect);
    Utility::SetNodeShow(HaveCollect, model.CollectEnum == CollectEnum::HaveCollect);
    // 3.
    Utility::SetTextContent(processText, base::Format("{0}/{1}", _peopleNum, model.AchieveNum));
    // 4.
    if (::UiYield* rewards = UiYield.Get()) rewards->Init(model.rewardYield, false, nullptr, true);
}

void CollectFundRewardItemView::RegisterType() {
    using V = CollectFundRewardItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame);
// The macro registers each field under its member's own name, so renaming a member also changes
// the name it is registered by.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(TitleText);
    PL_FIELD(UiYield);
    PL_FIELD(processText);
    PL_FIELD(CollectButton);
    PL_FIELD(HaveCollect);
    PL_FIELD(WaitCollect);
#undef PL_FIELD
}
